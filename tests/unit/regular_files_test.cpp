// Something other than a regular file where the game expects one of its
// files (a FIFO, a device, a directory) must count as a missing file at once:
// an open that waits for a FIFO's writer, or a read of /dev/zero that never
// ends, would hang the game for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;

// Ends the whole test program when a case has not come back long after it
// should have: a hung read cannot be interrupted, and a test binary stuck for
// ever reports nothing.
class Hang_Guard {
public:
    // The watcher thread starts here, in the member initializer list. This is sound only because
    // watcher_ is declared last: members are built in declaration order, so what_, mutex_, wake_
    // and done_ already exist when Watch runs.
    explicit Hang_Guard(std::string what) : what_(std::move(what)), watcher_([this] { Watch(); }) {}
    // Sets done_ under the lock, then wakes and joins the watcher. The predicate given to wait_for
    // sees done_ even if the notify comes before the watcher starts waiting, so the destructor
    // never blocks for the full minute.
    ~Hang_Guard() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        watcher_.join();
    }
    Hang_Guard(const Hang_Guard&) = delete;
    Hang_Guard& operator=(const Hang_Guard&) = delete;

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        // wait_for with a predicate returns true as soon as done_ is set. It returns false only
        // when the 60 seconds run out with done_ still false.
        if (wake_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) return;
        std::fprintf(stderr, "hung: %s\n", what_.c_str());
        // std::_Exit ends the process at once, without unwinding or joining. The test thread that
        // is stuck in a read is simply left behind.
        std::_Exit(1);
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watcher_;
};

// link_to_file is not in hostile_nodes. Only the scratch-name test uses it, where a link to a real
// file is one of the cases.
enum class Node { fifo, directory, zero_device, null_device, link_to_file };

struct Node_Kind {
    const char* what;
    Node node;
};

// The four nodes that every reader, and the save, must treat as not being a regular file.
constexpr Node_Kind hostile_nodes[] = {
    {"a FIFO", Node::fifo},
    {"a directory", Node::directory},
    {"a link to /dev/zero", Node::zero_device},
    {"a link to /dev/null", Node::null_device},
};

// Names are relative, so nodes land in the per-test directory that SetUp made current. ASSERT_EQ
// in the FIFO case returns from this void function when mkfifo fails.
void Make_Node(const fs::path& name, Node node) {
    switch (node) {
        case Node::fifo:
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0) << name;
            break;
        case Node::directory:
            fs::create_directory(name);
            break;
        case Node::zero_device:
            fs::create_symlink("/dev/zero", name);
            break;
        case Node::null_device:
            fs::create_symlink("/dev/null", name);
            break;
        case Node::link_to_file: {
            // Gives the link a real target holding four known bytes. A later check that they are
            // unchanged shows that nothing wrote through the link.
            std::ofstream("target.bin", std::ios::binary) << "kept";
            fs::create_symlink("target.bin", name);
            break;
        }
    }
}

// Counts the entries in /proc/self/fd. The directory iterator's own descriptor is among them, but
// it appears in both counts alike, so the before/after comparison still holds.
int Open_Descriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

std::vector<std::uint8_t> Read_Bytes(const fs::path& path) {
    // A file that cannot be opened leaves the stream failed, so the iterator pair is empty and the
    // result is an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit status of a fatal stop, or what the reader returned.
int Outcome(const std::function<int()>& read) {
    try {
        return read();
    } catch (const Exit_Requested& exit) {
        return exit.status;
    }
}

class Regular_Files : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    // Captured when the fixture is constructed, before SetUp changes the current path; TearDown
    // changes back to it.
    fs::path old_directory = fs::current_path();
    fs::path directory;
    Sound_Device device;

    void SetUp() override {
        // The process id keeps simultaneous runs of this binary apart. The remove_all that follows
        // clears anything left by an earlier run that died.
        directory = fs::temp_directory_path() / ("regular_files_test_" + std::to_string(::getpid()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        fs::current_path(directory);
        device.Sound_Device_Create(0);
        Apply_Options(Option_Values{});
    }
    void TearDown() override {
        device.Sound_Device_Release();
        // Puts these graphics globals back to zero, so that what a model load in one case set does
        // not carry into later tests.
        model_texture_mode = 0;
        texture_count = 0;
        Apply_Options(Option_Values{});
        fs::current_path(old_directory);
        fs::remove_all(directory);
    }

    // Empties the directory without removing it, since it stays the current path for the rest of
    // the test.
    void Clear_Directory() {
        for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
    }
};

TEST_F(Regular_Files, EveryReaderTakesANonRegularFileForAMissingOne) {
    struct Reader {
        const char* what;
        const char* file;
        // For the model, 11 cannot be a return value because its lambda always returns -1. It can
        // only come from a fatal stop with status 11, so a model load that returns normally fails
        // the check.
        int missing;  // the outcome with no file at all: a return value or an exit status
        std::function<int()> read;
    };
    const Reader readers[] = {
        {"skeleton", "BODY.BSC", 0, [] { return Load_Skeleton("BODY.BSC"); }},
        {"model", "HERO.3DM", 11,
         [] {
             Load_3DM("HERO.3DM", 0, "DM.bmp", "VC.bmp", 0);
             return -1;
         }},
        {"picture", "PIC.BMP", 0,
         [] {
             int width = 0, height = 0, bytes_per_pixel = 0;
             return Load_Raw_Image("PIC.BMP", width, height, bytes_per_pixel);
         }},
        {"camera path", "PATH.CAM", 0, [] { return Load_Camera_Path("PATH.CAM", 0, 0); }},
        {"sound effect", "HIT.WAV", 0,
         [this] {
             Sound sound;
             return sound.Sound_Init(&device, "HIT.WAV", 1);
         }},
        {"music track", "TRACK01.WAV", 0,
         [] {
             std::array<std::uint16_t, 101> seconds{};
             return Real_Platform_Seams().cd_read_tracks(&seconds);
         }},
        {"options", option_file_name, 0,
         [] {
             Option_Image image{};
             return Load_Option_File(image.data(), image.size());
         }},
    };

    // Baseline taken before any reader runs, so a descriptor left open by any refused file shows
    // up at the end.
    const int descriptors = Open_Descriptors();
    for (const Reader& reader : readers) {
        // The first pass has no file at all. It checks that the missing outcome is what the table
        // says, and each node below must then give the same result.
        Clear_Directory();
        {
            // The guard lives in its own block so it is destroyed, and its watcher joined, before
            // the node cases begin.
            Hang_Guard guard(std::string(reader.what) + " with no file");
            EXPECT_EQ(Outcome(reader.read), reader.missing) << reader.what;
        }
        for (const Node_Kind& kind : hostile_nodes) {
            Clear_Directory();
            Make_Node(reader.file, kind.node);
            const std::string what = std::string(reader.what) + " on " + kind.what;
            // Destroyed at the end of each loop pass, so every node kind gets a fresh 60 seconds.
            Hang_Guard guard(what);
            EXPECT_EQ(Outcome(reader.read), reader.missing) << what;
        }
    }
    EXPECT_EQ(Open_Descriptors(), descriptors) << "a refused file was left open";
}

TEST_F(Regular_Files, ASaveNeverReplacesWhatIsNotASettingsFile) {
    for (const Node_Kind& kind : hostile_nodes) {
        Clear_Directory();
        Make_Node(option_file_name, kind.node);
        // symlink_status looks at the name itself, not at a link's target, so a link counts as a
        // link here.
        const fs::file_type before = fs::symlink_status(option_file_name).type();
        Hang_Guard guard(std::string("save over ") + kind.what);
        // A return of 0 means the save refused. The checks that follow show the node was neither
        // replaced nor followed.
        EXPECT_EQ(Save_Options(), 0) << kind.what;
        EXPECT_EQ(fs::symlink_status(option_file_name).type(), before) << kind.what;
        // Checking through symlink_status also catches a scratch link that was left dangling.
        EXPECT_FALSE(fs::exists(fs::symlink_status(option_temp_file_name))) << kind.what;
    }
}

TEST_F(Regular_Files, WhateverStandsAtTheScratchNameNeitherHangsNorIsWrittenThrough) {
    // SetUp applied default options, so a successful save must produce exactly the packed default
    // image.
    const Option_Image image = Pack_Option_Image(Option_Values{});
    const std::vector<std::uint8_t> expected(image.begin(), image.end());
    struct Case {
        const char* what;
        Node node;
        int saved;
    };
    const Case cases[] = {
        {"a FIFO", Node::fifo, 1},
        {"a link to /dev/zero", Node::zero_device, 1},
        {"a link to a file", Node::link_to_file, 1},
        {"a directory", Node::directory, 0},  // not ours to empty: the save fails cleanly
    };
    for (const Case& c : cases) {
        Clear_Directory();
        Make_Node(option_temp_file_name, c.node);
        {
            Hang_Guard guard(std::string("save with the scratch name taken by ") + c.what);
            // A return of 1 means the settings file was saved despite whatever held the scratch
            // name; 0 means it was refused.
            EXPECT_EQ(Save_Options(), c.saved) << c.what;
        }
        if (c.saved == 1) {
            // The save replaced the scratch node and renamed it into place, so the settings file
            // holds the full image and the scratch name is gone.
            EXPECT_EQ(Read_Bytes(option_file_name), expected) << c.what;
            EXPECT_FALSE(fs::exists(fs::symlink_status(option_temp_file_name))) << c.what;
        } else {
            // The refused save leaves no settings file behind.
            EXPECT_FALSE(fs::exists(option_file_name)) << c.what;
        }
        if (c.node == Node::link_to_file) {
            // The link's target still reads "kept", so the save replaced the link instead of
            // writing through it.
            EXPECT_EQ(Read_Bytes("target.bin"), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
        }
    }
}

}  // namespace
