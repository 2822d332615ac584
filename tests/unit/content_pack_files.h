// Reading the generated content pack in tests: whole files, little-endian
// fields, and running the generator into a scratch directory.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace content_test {

namespace fs = std::filesystem;
using Data = std::vector<std::uint8_t>;

inline const fs::path pack_directory = CONTENT_DIR;

inline Data Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline Data Pack_File(const std::string& name) { return Read(pack_directory / name); }

inline int U16(const Data& d, std::size_t at) { return d.at(at) | (d.at(at + 1) << 8); }
inline int S16(const Data& d, std::size_t at) { return static_cast<std::int16_t>(U16(d, at)); }
inline std::int32_t S32(const Data& d, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(U16(d, at)) | (static_cast<std::uint32_t>(U16(d, at + 2)) << 16));
}
inline float F32(const Data& d, std::size_t at) {
    const std::int32_t bits = S32(d, at);
    float value;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A scratch directory removed at the end of the test.
struct Scratch {
    fs::path path;
    explicit Scratch(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() { fs::remove_all(path); }
};

// Runs the generator; returns its exit status.
inline int Generate(const fs::path& directory, const std::string& options = "") {
    const std::string command = std::string(CONTENT_GEN) + " " + directory.string() + " " + options + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace content_test
