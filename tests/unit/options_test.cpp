// "OPTION.CFG": the image, the round trip, what a bad file leaves in place,
// and a failed save that keeps the old file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "core/file_names.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a missing file gives an empty vector, because the stream
// fails at once.
std::vector<std::uint8_t> Read_Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write_Bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Truncation means a shorter vector leaves a shorter file, which the wrong-size cases need.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The 26-byte image that saving Option_Values{} is expected to produce, compared byte for byte.
const std::vector<std::uint8_t> default_image{0x0D, 0x02, 0x70, 0x17, 0x02, 0x02, 0x00, 0x01, 0x01,
                                              0x41, 0x10, 0x00, 0x20, 0x00, 0x40, 0x00, 0x80, 0x00,
                                              0x10, 0x00, 0x20, 0x00, 0x40, 0x00, 0x80, 0x00};

// Two option sets count as equal when they pack to the same image, so equality covers exactly what
// Pack_Option_Image writes.
bool operator==(const Option_Values& a, const Option_Values& b) {
    return Pack_Option_Image(a) == Pack_Option_Image(b);
}

class Options : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    // Taken when the fixture is built, before SetUp changes directory, so TearDown can go back
    // there.
    fs::path old_directory = fs::current_path();
    fs::path directory;

    void SetUp() override {
        // The process id keeps parallel test processes apart; after the change of directory,
        // option_file_name and option_temp_file_name are looked up inside it.
        directory = fs::temp_directory_path() / ("options_test_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        fs::current_path(directory);
        // Save_Options and Load_Options work on the applied global options, so every test starts
        // from the defaults.
        Apply_Options(Option_Values{});
    }
    void TearDown() override {
        fs::current_path(old_directory);
        // Write permission comes back first, because the failure test can leave the directory
        // read-only and remove_all would then fail.
        fs::permissions(directory, fs::perms::owner_all);
        fs::remove_all(directory);
        Apply_Options(Option_Values{});
    }
};

TEST_F(Options, SavingTheDefaultsWritesTheKnownImage) {
    // A save returns 1 on success and must not leave anything under the temporary name.
    EXPECT_EQ(Save_Options(), 1);
    EXPECT_EQ(Read_Bytes(option_file_name), default_image);
    EXPECT_FALSE(fs::exists(option_temp_file_name));
}

TEST_F(Options, SaveThenLoadRoundTrips) {
    Option_Values changed;
    changed.game_level = 5;
    changed.game_time = 9000;
    changed.damage_level = 3;
    changed.rounds_to_win = 1;
    changed.special_roster = 1;
    changed.sound_on = 0;
    changed.coins_per_credit = 4;
    changed.game_fps = 80;
    changed.button_masks = {{{0x40, 0x80, 0x10, 0x20}, {0x20, 0x10, 0x80, 0x40}}};
    Apply_Options(changed);
    ASSERT_EQ(Save_Options(), 1);
    // Defaults are applied between saving and loading, so the comparison can only pass with values
    // taken from the file.
    Apply_Options(Option_Values{});
    Load_Options();
    EXPECT_TRUE(Current_Options() == changed);
}

TEST_F(Options, WrongSizedOrForeignFilesLeaveEveryDefault) {
    std::vector<std::uint8_t> changed = default_image;
    changed[1] = 4;  // a valid game level, to show nothing was taken
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> short_file(changed.begin(), changed.end() - 1);
    std::vector<std::uint8_t> long_file = changed;
    long_file.push_back(0);
    std::vector<std::uint8_t> other_version = changed;
    other_version[0] = 12;
    // Each file is refused as a whole: one byte short, one byte long, a first byte of 12, or
    // empty; game_level must stay at its default 2 rather than the 4 written.
    const Case cases[] = {{"short", short_file}, {"long", long_file}, {"version", other_version}, {"empty", {}}};
    for (const Case& c : cases) {
        Write_Bytes(option_file_name, c.bytes);
        Apply_Options(Option_Values{});
        Load_Options();
        EXPECT_EQ(game_level, 2) << c.name;
    }
    // With no file at all, loading also leaves every option at its default.
    fs::remove(option_file_name);
    Load_Options();
    EXPECT_TRUE(Current_Options() == Option_Values{});
}

TEST_F(Options, EachOutOfRangeFieldKeepsItsDefaultAndTheRestLoad) {
    // Start from a file whose every field differs from its default.
    Option_Values changed;
    changed.game_level = 4;
    changed.game_time = 8000;
    changed.damage_level = 1;
    changed.rounds_to_win = 3;
    changed.special_roster = 1;
    changed.sound_on = 0;
    changed.coins_per_credit = 2;
    changed.game_fps = 45;
    changed.button_masks = {{{0x20, 0x10, 0x40, 0x80}, {0x80, 0x40, 0x20, 0x10}}};
    // Each case patches this good image at one field's offset; that field must read back as its
    // default and every other field as changed, so fields are checked one by one.
    const Option_Image good = Pack_Option_Image(changed);
    struct Case {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        // The member the patch hits, used to copy only that field from the defaults into the
        // expected set.
        int Option_Values::*field;
    };
    // Two-byte fields go low byte first, so {0x00, 0x90} is 0x9000, negative as a signed 16-bit
    // value; 0xFF and 0xC4 are negative as signed bytes.
    const Case cases[] = {
        {"level 0", 1, {0}, &Option_Values::game_level},
        {"level 6", 1, {6}, &Option_Values::game_level},
        {"time negative", 2, {0x00, 0x90}, &Option_Values::game_time},
        {"damage 4", 4, {4}, &Option_Values::damage_level},
        {"rounds 0", 5, {0}, &Option_Values::rounds_to_win},
        {"roster 2", 6, {2}, &Option_Values::special_roster},
        {"sound -1", 7, {0xFF}, &Option_Values::sound_on},
        {"coins 6", 8, {6}, &Option_Values::coins_per_credit},
        {"fps 0", 9, {0}, &Option_Values::game_fps},
        {"fps negative", 9, {0xC4}, &Option_Values::game_fps},
        {"fps 85", 9, {85}, &Option_Values::game_fps},
    };
    for (const Case& c : cases) {
        Option_Image image = good;
        for (std::size_t i = 0; i < c.bytes.size(); ++i) image[c.offset + i] = c.bytes[i];
        Option_Values read;
        // Unpacking still succeeds with an out-of-range field; only that field falls back.
        ASSERT_TRUE(Unpack_Option_Image(image, &read)) << c.name;
        Option_Values expected = changed;
        expected.*c.field = Option_Values{}.*c.field;
        EXPECT_TRUE(read == expected) << c.name;
    }
}

TEST_F(Options, AValueBetweenTheScreensStepsIsTakenAtTheNearestStep) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        int Option_Values::*field;
        int expected;
    };
    // Values between steps go to the nearest step, a tie going up: 6499 lies 499 from 6000 and
    // gives 6000, 6500 lies 500 from both and gives 7000; fps 42 is 2 from 40 and 3 from 45, 43
    // the reverse, and 65 is itself a step.
    const Case cases[] = {
        {"time 6499", 2, {0x63, 0x19}, &Option_Values::game_time, 6000},
        {"time 6500", 2, {0x64, 0x19}, &Option_Values::game_time, 7000},
        {"time 8999", 2, {0x27, 0x23}, &Option_Values::game_time, 9000},
        {"fps 42", 9, {42}, &Option_Values::game_fps, 40},
        {"fps 43", 9, {43}, &Option_Values::game_fps, 45},
        {"fps 79", 9, {79}, &Option_Values::game_fps, 80},
        {"fps 65", 9, {65}, &Option_Values::game_fps, 65},
    };
    for (const Case& c : cases) {
        // Starting from the default image each time means only the patched field differs.
        Option_Image image = Pack_Option_Image(Option_Values{});
        for (std::size_t i = 0; i < c.bytes.size(); ++i) image[c.offset + i] = c.bytes[i];
        Option_Values read;
        ASSERT_TRUE(Unpack_Option_Image(image, &read)) << c.name;
        EXPECT_EQ(read.*c.field, c.expected) << c.name;
    }
}

TEST_F(Options, AButtonRowThatIsNotAPermutationKeepsItsDefault) {
    Option_Values changed;
    changed.button_masks = {{{0x20, 0x10, 0x40, 0x80}, {0x80, 0x40, 0x20, 0x10}}};
    // None of these is an ordering of 0x10, 0x20, 0x40 and 0x80: one repeats 0x10, one has 0x00,
    // one has 0x800.
    const std::array<std::uint16_t, 4> bad_rows[] = {
        {0x10, 0x10, 0x40, 0x80}, {0x00, 0x20, 0x40, 0x80}, {0x10, 0x20, 0x40, 0x800}};
    for (const auto& bad : bad_rows) {
        Option_Values with_bad = changed;
        with_bad.button_masks[0] = bad;
        Option_Values read;
        // The bad row goes through packing as written; unpacking resets only row 0, while row 1
        // keeps its non-default order.
        ASSERT_TRUE(Unpack_Option_Image(Pack_Option_Image(with_bad), &read));
        EXPECT_EQ(read.button_masks[0], Option_Values{}.button_masks[0]);
        EXPECT_EQ(read.button_masks[1], changed.button_masks[1]);
    }
}

// Saves, and gives the result with what the save wrote to stderr. The
// report goes through a pipe, which a file size limit does not bind.
std::pair<int, std::string> Save_Reporting() {
    int ends[2];
    // Without a pipe the save still runs, and the report "no pipe" makes any check on the message
    // fail.
    if (::pipe(ends) != 0) return {Save_Options(), "no pipe"};
    // Flushing before fd 2 is swapped keeps earlier stderr output out of the pipe.
    std::fflush(stderr);
    const int saved_stderr = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    // Closing the write end above leaves fd 2 as the only writer, so after fd 2 is restored the
    // read loop reaches end of file instead of waiting.
    const int result = Save_Options();
    // Pushes anything the save left buffered for stderr into the pipe before fd 2 is pointed back.
    std::fflush(stderr);
    ::dup2(saved_stderr, 2);
    ::close(saved_stderr);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    return {result, report};
}

// A failed save says so in one line of its own; a good one says nothing.
void Expect_Failure_Line(const std::pair<int, std::string>& saved, const char* what) {
    // A failed save must return 0 and print exactly this one line, naming option_file_name.
    EXPECT_EQ(saved.first, 0) << what;
    EXPECT_EQ(saved.second,
              std::string("Save_Options ERROR(") + option_file_name + "): the options could not be saved; the old file is kept\n")
        << what;
}

TEST_F(Options, AFailedSaveKeepsTheOldFileAndReportsFailure) {
    // A known old file for comparison after each failed save; game level 5 makes a later good save
    // show in byte 1.
    Write_Bytes(option_file_name, default_image);
    game_level = 5;

    // The temporary file's name is taken by a directory.
    fs::create_directory(option_temp_file_name);
    // A directory under the temporary name means the temporary file cannot be opened for writing.
    Expect_Failure_Line(Save_Reporting(), "temporary name taken");
    EXPECT_EQ(Read_Bytes(option_file_name), default_image);
    fs::remove(option_temp_file_name);

    // A full disk: no file may grow beyond 10 bytes.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 10;
    // At a 10-byte soft limit the 26-byte image cannot be written; SIGXFSZ is ignored first,
    // because its default action ends the process, so the write fails with an error instead.
    setrlimit(RLIMIT_FSIZE, &small);
    const auto full_disk = Save_Reporting();
    // Limit and signal are restored before any check, so a failed expectation cannot leave them in
    // force for later tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, SIG_DFL);
    Expect_Failure_Line(full_disk, "full disk");
    EXPECT_EQ(Read_Bytes(option_file_name), default_image);
    // The failed write must not leave its partial temporary file behind.
    EXPECT_FALSE(fs::exists(option_temp_file_name));

    // A read-only directory (a user that the permissions bind).
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe can be written despite the mode, as for root, the read-only case is skipped
    // instead of reported as a failure.
    if (std::FILE* probe = std::fopen("probe", "wb")) {
        std::fclose(probe);
        std::remove("probe");
    } else {
        Expect_Failure_Line(Save_Reporting(), "read-only folder");
        EXPECT_EQ(Read_Bytes(option_file_name), default_image);
    }
    fs::permissions(directory, fs::perms::owner_all);

    // And the same save goes through, silently, once the disk is fine again.
    EXPECT_EQ(Save_Reporting(), std::make_pair(1, std::string()));
    // Byte 1 holds the game level 5 set earlier, showing the retried save wrote the current
    // values.
    EXPECT_EQ(Read_Bytes(option_file_name)[1], 5);
}

}  // namespace
