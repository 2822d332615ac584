// Running the game's loaders on the generated content pack, whole or with
// files left out, under the fake platform.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace pack_test {

namespace fs = std::filesystem;

inline const fs::path pack_directory = CONTENT_DIR;

// The pack with some files left out: a scratch directory of links to every
// other file of the generated pack.
class Pack_Without {
public:
    explicit Pack_Without(const std::vector<std::string>& omitted)
        : path_(fs::temp_directory_path() / ("pack_without_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const fs::directory_entry& entry : fs::directory_iterator(pack_directory)) {
            const std::string name = entry.path().filename().string();
            bool left_out = false;
            for (const std::string& o : omitted) left_out = left_out || o == name;
            if (!left_out) fs::create_symlink(entry.path(), path_ / name);
        }
        for (const std::string& o : omitted) {
            EXPECT_TRUE(fs::exists(pack_directory / o)) << o << " is no file of the pack";
        }
    }
    ~Pack_Without() { fs::remove_all(path_); }
    Pack_Without(const Pack_Without&) = delete;
    Pack_Without& operator=(const Pack_Without&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Runs the test in a directory and comes back at its end.
class Working_Directory {
public:
    explicit Working_Directory(const fs::path& path) : old_(fs::current_path()) { fs::current_path(path); }
    ~Working_Directory() { fs::current_path(old_); }
    Working_Directory(const Working_Directory&) = delete;
    Working_Directory& operator=(const Working_Directory&) = delete;

private:
    fs::path old_;
};

// Runs `load`; the exit status it ended the program with, or -1.
template <typename Load>
int Exit_Status_Of(Load load) {
    try {
        load();
    } catch (const Exit_Requested& exit) {
        return exit.status;
    }
    return -1;
}

}  // namespace pack_test
