// Content files far longer than their kind can hold: every loader must see
// the size before it reads, refuse the file as it refuses a corrupt one of
// its kind (its message, its result or exit code) and never take memory in
// proportion to the file. Each file is a 2 GB sparse file of zeros, which
// without a bound would parse as a valid empty file of its kind, so a
// missing bound shows in the result as well as in the memory used. Each
// case runs in a child process whose address space is held well below the
// file's size.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <utility>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/unit/assets_test_bytes.h"
#include "tests/unit/character_loading_pack.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVERSIZED_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OVERSIZED_UNDER_ASAN 1
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t two_gigabytes = std::uintmax_t{2} << 30;

struct Oversized_Case {
    const char* label;
    const char* file;
    // Runs the load; its result, or the exit status it ended the game with.
    std::function<int()> load;
    int expected;
    const char* message;  // printed on the way, whole ("" for a silent kind)
};

// What a child reports when the load ended in an exception: the game would
// have ended with an uncaught one (std::bad_alloc under the memory limit).
constexpr int threw = 254;

int Exit_Status_Or(const std::function<int()>& load) {
    try {
        return load();
    } catch (const Exit_Requested& exit) {
        return exit.status;
    } catch (...) {
        return threw;
    }
}

void PrintTo(const Oversized_Case& c, std::ostream* out) { *out << c.label; }

std::vector<Oversized_Case> Cases() {
    return {
        {"model", "ban.3dm", [] { Load_3DM("ban.3dm", 0, "dm.bmp", "vc.bmp", 0); return -1; }, 11,
         "open error ban.3dm\n"},
        {"prop", "FAR.3DM", [] { Load_3DSprite("FAR.3DM", 0); return -1; }, 15, "open error FAR.3DM\n"},
        // The real start-up, which cannot go on without the shared motion.
        {"preload_motion", preload_motion_file_name, [] { return Game_Main(); }, 1, "Preload FX3 Error \n"},
        {"own_motion", "ban.fa3", [] { return Load_Motion("ban.fa3", "missing.bsc", 0); }, 0,
         "file open error ban.fa3\n"},
        {"skeleton", "ban.bsc", [] { return Load_Skeleton("ban.bsc"); }, 0, ""},
        {"preload_table", preload_table_file_name, [] { return Load_Preload_Table(preload_table_file_name, 0); }, 0,
         ""},
        {"character_table", "ban.tbl", [] { return Load_Character_Table("ban.tbl", 0); }, 0, ""},
        // Kinds read through a buffer of their own capacity: they never read
        // past it and treat the file as its first bytes.
        {"picture", "t0.bmp",
         [] {
             int width = 0, height = 0, depth = 0;
             return Load_Raw_Image("t0.bmp", width, height, depth);
         },
         0, "Load_Raw_Image ERROR(t0.bmp): the picture size is out of range!!!\n"},
        {"camera_path", opening_camera_eye_file_name, [] { return Load_Camera_Path(opening_camera_eye_file_name, 1, 1); },
         1, ""},
    };
}

#ifndef OVERSIZED_UNDER_ASAN
// Room the child may take beyond what it already maps: ample for any
// bounded load, a quarter of the file.
constexpr rlim_t headroom = rlim_t{512} << 20;

// The bytes the process maps now.
rlim_t Mapped_Bytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}
#endif

struct Child_Outcome {
    bool exited = false;
    int status = -1;
    std::string printed;
};

// Runs `load` in a child with stdout and stderr going to `output`; the
// child's exit code carries the result (+ 1, so that -1 fits). The child
// never returns into the test framework.
Child_Outcome Run_In_Child(const std::function<int()>& load, const fs::path& output) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
#ifndef OVERSIZED_UNDER_ASAN
        // The sanitizer maps terabytes of shadow memory up front, so there
        // only the result shows a missing bound.
        const rlim_t limit = Mapped_Bytes() + headroom;
        const rlimit address_space{limit, limit};
        ::setrlimit(RLIMIT_AS, &address_space);
#endif
        if (std::freopen(output.c_str(), "w", stdout) == nullptr) ::_exit(120);
        ::dup2(::fileno(stdout), 2);
        Install_Fake_Platform();
        platform_seams.debug_output = [](const char* text) {
            std::fputs(text, stdout);
            std::fputc('\n', stdout);
        };
        const int result = Exit_Status_Or(load);
        std::fflush(stdout);
        ::_exit(result + 1);
    }
    Child_Outcome outcome;
    int wait_status = 0;
    if (child < 0 || ::waitpid(child, &wait_status, 0) != child) return outcome;
    outcome.exited = WIFEXITED(wait_status);
    outcome.status = outcome.exited ? WEXITSTATUS(wait_status) - 1 : -1000 - WTERMSIG(wait_status);
    std::ifstream in(output);
    outcome.printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
}

class Scratch_Directory : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("oversized_" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    fs::path directory_;
};

class Oversized_Files : public Scratch_Directory, public ::testing::WithParamInterface<Oversized_Case> {};

using Oversized_Files_Bounds = Scratch_Directory;

TEST_P(Oversized_Files, AreRefusedAsCorruptWithoutReadingThem) {
    const Oversized_Case& c = GetParam();
    {
        std::ofstream create(directory_ / c.file, std::ios::binary);
    }
    fs::resize_file(directory_ / c.file, two_gigabytes);  // sparse: no disk taken

    const fs::path output = directory_ / "printed.txt";
    Child_Outcome outcome;
    {
        pack_test::Working_Directory inside(directory_);
        outcome = Run_In_Child(c.load, output);
    }
    ASSERT_TRUE(outcome.exited) << c.label << " was killed (status " << outcome.status << "), printed:\n"
                                << outcome.printed;
    ASSERT_NE(outcome.status, threw) << c.label << " ended in an exception, printed:\n" << outcome.printed;
    EXPECT_EQ(outcome.status, c.expected) << c.label << ", printed:\n" << outcome.printed;
    if (c.message[0] != '\0') {
        EXPECT_NE(outcome.printed.find(c.message), std::string::npos)
            << c.label << ": expected \"" << c.message << "\" in:\n"
            << outcome.printed;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Oversized_Files, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Oversized_Case>& param_info) { return param_info.param.label; });

// The bounds must never refuse a file its kind can use: the largest one of
// each kind (every count at the most its field or the arrays allow, every
// record present) still loads. Each load runs in a child, as above, so the
// banks it fills are not left to the other tests.
TEST_F(Oversized_Files_Bounds, TheLargestUsableFileOfEachKindStillLoads) {
    // Records of zero bytes after the counts: the sizes are what matters.
    auto write = [this](const char* name, std::initializer_list<std::uint16_t> counts, std::size_t records) {
        Test_Bytes bytes;
        for (std::uint16_t count : counts) bytes.U16(count);
        bytes.Zeros(records).Write((directory_ / name).string());
    };
    constexpr std::size_t keyframe = 17 * 24;  // bones 2..16, 19 and 20 in plain records
    constexpr std::size_t frame = 18;
    write("PRELOAD.FX3", {preload_keyframe_capacity - 1, 21}, preload_keyframe_capacity * keyframe);
    write("own.fx3", {own_motion_capacity - 1, 21}, own_motion_capacity * keyframe);
    write("s.bsc", {32767}, std::size_t{12} * 32766);
    write("PRELOAD.TBL", {}, 8000 + 4 + frame * 32768);
    write("c.tbl", {}, 8000 + 4 + frame * 65536);
    // The tables' counts, in place: 32767 (signed) and 65535.
    for (const auto& [name, count] : {std::pair{"PRELOAD.TBL", 32767}, std::pair{"c.tbl", 65535}}) {
        std::fstream table(directory_ / name, std::ios::in | std::ios::out | std::ios::binary);
        table.seekp(8000);
        const char bytes[2] = {static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
        table.write(bytes, 2);
    }
    struct Largest {
        const char* label;
        std::function<int()> load;
    };
    const Largest cases[] = {
        {"preload motion", [] { return Load_Preload_Motion("PRELOAD.FX3"); }},
        {"own motion", [] { return Load_Motion("own.fx3", "missing.bsc", 0); }},
        {"skeleton", [] { return Load_Skeleton("s.bsc"); }},
        {"preload table", [] { return Load_Preload_Table("PRELOAD.TBL", 0); }},
        {"character table", [] { return Load_Character_Table("c.tbl", 0); }},
    };
    pack_test::Working_Directory inside(directory_);
    for (const Largest& c : cases) {
        const Child_Outcome outcome = Run_In_Child(c.load, directory_ / "printed.txt");
        EXPECT_TRUE(outcome.exited) << c.label;
        EXPECT_EQ(outcome.status, 1) << c.label << ", printed:\n" << outcome.printed;
    }
}

}  // namespace
