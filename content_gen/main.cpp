// Writes the game's content pack into a directory.
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::FILE* file = std::fopen((out / "PRELOAD.FA").string().c_str(), "wb");
    if (file == nullptr) return 1;
    std::fclose(file);
    return 0;
}
