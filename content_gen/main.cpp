// Writes the game's content pack into a directory.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/file_names.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::FILE* file = std::fopen((out / preload_motion_file_name).string().c_str(), "wb");
    if (file == nullptr) return 1;
    std::fclose(file);
    return 0;
}
