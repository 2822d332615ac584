// Writes the game's content pack into a directory:
//   content_gen DIRECTORY [--omit NAME]... [--malformed KIND]... 
//   content_gen --list-malformed
// The pack is byte-identical on every run. --omit leaves a file out and
// --malformed replaces one file by a malformed variant, for negative tests.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content_gen/pack.h"
#include "fight/fight.h"

namespace {

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s DIRECTORY [--omit NAME]... [--malformed KIND]...\n       %s --list-malformed\n",
                 program, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list-malformed") {
        for (const Malformation& m : Malformations()) std::printf("%-34s %-14s %s\n", m.kind, m.file, m.what);
        return 0;
    }
    if (argc < 2) return Usage(argv[0]);
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> omit, malformed;
    std::string directory;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--omit" || arg == "--malformed") && i + 1 < argc) {
            (arg == "--omit" ? omit : malformed).push_back(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && directory.empty()) {
            directory = arg;
        } else {
            return Usage(argv[0]);
        }
    }
    if (directory.empty()) return Usage(argv[0]);
    for (const std::string& kind : malformed) {
        bool known = false;
        for (const Malformation& m : Malformations()) known = known || kind == m.kind;
        if (!known) {
            std::fprintf(stderr, "content_gen: unknown malformed kind %s (see --list-malformed)\n", kind.c_str());
            return 2;
        }
    }

    std::filesystem::create_directories(directory);
    Pack pack(directory);
    for (const std::string& name : omit) {
        pack.Omit(name);
        std::filesystem::remove(pack.Directory() / name);  // a left-out file must really be absent
    }
    Init_Move_Tables();  // the characters' moves come from the game's own command tables

    Write_Screen_Pictures(pack);
    Write_Stage_Pictures(pack);
    Write_Characters(pack);
    Write_Props(pack);
    Write_Opening_Demo(pack);
    Write_Camera_Paths(pack);
    Write_Sound_Effects(pack);
    Write_Music(pack);
    Check_Manifest(pack);
    Write_Picture_Manifest(pack);
    for (const std::string& name : omit) {
        if (!pack.Written().contains(name)) Generator_Fault("--omit names no file of the pack: " + name);
    }
    for (const std::string& kind : malformed) Apply_Malformation(pack, kind);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("content pack: %zu files, %.1f MB in %.2f s\n", pack.Written().size() - pack.Omitted().size(),
                static_cast<double>(pack.Total_Bytes()) / 1e6, seconds);
    return 0;
}
