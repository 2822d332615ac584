// The options screen: its rows and their wrap rules, the button swap that
// keeps each player's buttons a permutation, the save on exit and none on ESC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/flow_state.h"
#include "tests/unit/screens_fixture.h"

namespace {

using namespace screens_test;
namespace fs = std::filesystem;
using Masks = std::array<std::uint16_t, 4>;

// Player 0's keys: left D, right G, up R, down F; raw buttons a TAB, b Q, c CAPS, d A.
// Player 1's: the arrows; raw buttons a U, b I, c J, d K.
struct Keys {
    int left, right, up, down;
    // Raw attack buttons a to d in order. They are held through the fake platform by these key
    // codes.
    std::array<int, 4> raw;  // a, b, c, d
};
constexpr std::array<Keys, 2> keys{{
    {'D', 'G', 'R', 'F', {VK_TAB, 'Q', VK_CAPITAL, 'A'}},
    {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, {'U', 'I', 'J', 'K'}},
}};

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> Read_File(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the row by value, so sorting leaves the caller's masks alone. It is true when the masks
// are 0x10, 0x20, 0x40 and 0x80 in any order; for example, {0x80,0x20,0x40,0x10} sorts to that
// list.
bool Is_Permutation(Masks row) {
    std::sort(row.begin(), row.end());
    return row == Masks{0x10, 0x20, 0x40, 0x80};
}

// The screen runs in a scratch copy of the pack, so its save lands there.
class Options_Screen : public Pack_Screen {
protected:
    // Built with an empty list. The working directory moves to its Path, so anything the screen
    // writes lands there and goes away in TearDown.
    std::optional<Pack_Without> scratch;

    void SetUp() override {
        Pack_Screen::SetUp();
        scratch.emplace(std::vector<std::string>{});
        in_pack.reset();
        in_pack.emplace(scratch->Path());
        game_mode = MODE_OPTIONS;
        options_setup_pending = 1;
        // One step uses up options_setup_pending, and the screen then starts with the cursor on
        // row 0.
        Step();  // the set-up frame
        ASSERT_EQ(game_mode, MODE_OPTIONS);
        ASSERT_EQ(options_cursor, 0);
    }
    void TearDown() override {
        options_setup_pending = 0;
        options_cursor = 0;
        Pack_Screen::TearDown();
        scratch.reset();
    }
    fs::path Option_File() const { return scratch->Path() / option_file_name; }
};

TEST_F(Options_Screen, EachSettingStepsAndWrapsAtItsEdges) {
    struct Case {
        int row;
        int* setting;
        int before;
        bool left;
        int after;
    };
    // Each case puts one setting and the cursor on a row, then taps left or right. The ranges are
    // level 1–5, time 6000–9000 by 1000, damage 1–3, rounds 1–3, roster and sound 0/1, coins 1–5
    // and fps 40–80. Leaving a range wraps to the other end; fps 45 left gives 40 and 75 right
    // gives 80.
    const Case cases[] = {
        {0, &game_level, 1, true, 5},        {0, &game_level, 5, false, 1},
        {0, &game_level, 3, true, 2},        {1, &game_time, 6000, true, 9000},
        {1, &game_time, 9000, false, 6000},  {1, &game_time, 7000, false, 8000},
        {2, &damage_level, 1, true, 3},      {2, &damage_level, 3, false, 1},
        {3, &rounds_to_win, 1, true, 3},     {3, &rounds_to_win, 3, false, 1},
        {4, &special_roster, 0, true, 1},    {4, &special_roster, 1, false, 0},
        {5, &sound_on, 1, false, 0},         {5, &sound_on, 0, true, 1},
        {6, &coins_per_credit, 1, true, 5},  {6, &coins_per_credit, 5, false, 1},
        {7, &game_fps, 40, true, 80},        {7, &game_fps, 80, false, 40},
        {7, &game_fps, 45, true, 40},        {7, &game_fps, 75, false, 80},
    };
    for (const Case& c : cases) {
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.before << " player " << p);
            // Defaults are put back before every case, so an earlier case cannot leak into the
            // next.
            Apply_Options(Option_Values{});
            *c.setting = c.before;
            options_cursor = c.row;
            const std::size_t sounds_before = Played_Sound_Ids().size();
            const Keys& k = keys[static_cast<std::size_t>(p)];
            Tap({c.left ? k.left : k.right});
            EXPECT_EQ(*c.setting, c.after);
            EXPECT_EQ(options_cursor, c.row);
            // The cue plays before the change, so turning sound on is silent.
            if (c.row != 5) {
                EXPECT_EQ(Count_Of(Sounds_Since(sounds_before), 148), 1);
            }
        }
    }
}

TEST_F(Options_Screen, ButtonRowsAndExitIgnoreSidewaysButSoundTheCursor) {
    // Rows 8 to 12, where 12 is the row the cursor wraps to from 0. Left and right leave the
    // packed option image unchanged but still play sound 148 once per tap.
    for (int row = 8; row <= 12; ++row) {
        options_cursor = row;
        const Option_Values before = Current_Options();
        const std::size_t sounds_before = Played_Sound_Ids().size();
        Tap({keys[0].left});
        Tap({keys[0].right});
        const Option_Values after = Current_Options();
        EXPECT_EQ(Pack_Option_Image(after), Pack_Option_Image(before)) << "row " << row;
        EXPECT_EQ(Count_Of(Sounds_Since(sounds_before), 148), 2) << "row " << row;
    }
}

TEST_F(Options_Screen, CursorWrapsAndBothPlayersMoveIt) {
    // Up from 0 wraps to 12, and down from 12 wraps to 0. Each player's press counts on its own,
    // so both pressing up in one frame move 0 to 11.
    Tap({keys[0].up});
    EXPECT_EQ(options_cursor, 12);
    Tap({keys[1].down});
    EXPECT_EQ(options_cursor, 0);
    Tap({keys[0].up, keys[1].up});
    EXPECT_EQ(options_cursor, 11) << "two presses in one frame move two rows";
    Tap({keys[0].down, keys[1].down});
    EXPECT_EQ(options_cursor, 0);
}

TEST_F(Options_Screen, AButtonRowTakesThePressedRawButtonAndSwaps) {
    struct Case {
        int player;
        Masks before;
        int row;
        std::vector<int> raw;  // raw buttons pressed together, 0..3 for a..d
        Masks after;
    };
    // Row 8+i edits entry i of the pressing player's masks. The mask of the pressed raw button is
    // looked up in the current entries and swapped with entry i. For example, row 10 with raw b on
    // {0x20,0x10,0x80,0x40}: 0x20 is in entry 0, so entries 0 and 2 swap, giving
    // {0x80,0x10,0x20,0x40}.
    const Case cases[] = {
        // kick2 takes punch1's raw a; punch1 gets kick2's d.
        {0, {0x10, 0x20, 0x40, 0x80}, 11, {0}, {0x80, 0x20, 0x40, 0x10}},
        // kick2's own button changes nothing.
        {0, {0x10, 0x20, 0x40, 0x80}, 11, {3}, {0x10, 0x20, 0x40, 0x80}},
        // A press is read through the current map: raw a is kick1 here.
        {1, {0x40, 0x20, 0x10, 0x80}, 8, {0}, {0x10, 0x20, 0x40, 0x80}},
        {1, {0x10, 0x80, 0x20, 0x40}, 9, {2}, {0x10, 0x40, 0x20, 0x80}},
        {0, {0x20, 0x10, 0x80, 0x40}, 10, {1}, {0x80, 0x10, 0x20, 0x40}},
        // Two at once: punch2 comes before kick1.
        {0, {0x10, 0x20, 0x40, 0x80}, 8, {1, 2}, {0x20, 0x10, 0x40, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " row " << c.row);
        const auto p = static_cast<std::size_t>(c.player);
        // The other player's masks are saved to check that a swap never changes them.
        const Masks other = button_masks[1 - p];
        button_masks[p] = c.before;
        options_cursor = c.row;
        std::set<int> held;
        for (int raw : c.raw) held.insert(keys[p].raw[static_cast<std::size_t>(raw)]);
        // The raw keys are held directly for one frame and then released. The masks are read after
        // the release frame.
        fake_platform().held_keys = held;
        Step();
        Release_All();
        Step();
        EXPECT_EQ(button_masks[p], c.after);
        EXPECT_TRUE(Is_Permutation(button_masks[p]));
        EXPECT_EQ(button_masks[1 - p], other);
        EXPECT_EQ(game_mode, MODE_OPTIONS);
    }
}

TEST_F(Options_Screen, AnAttackButtonOnASettingRowDoesNothing) {
    for (int row = 0; row < 8; ++row) {
        options_cursor = row;
        const Option_Image before = Pack_Option_Image(Current_Options());
        // Player 0's raw a and player 1's raw c together on rows 0 to 7 leave every option and the
        // mode unchanged, and no save file appears.
        Tap({keys[0].raw[0], keys[1].raw[2]});
        EXPECT_EQ(Pack_Option_Image(Current_Options()), before) << "row " << row;
        EXPECT_EQ(game_mode, MODE_OPTIONS);
    }
    EXPECT_FALSE(fs::exists(Option_File()));
}

TEST_F(Options_Screen, ExitSavesTheSettingsAndGoesToTheTitle) {
    // The default level is 2, so one right tap leaves 3 in memory before the exit.
    Tap({keys[0].right});  // game level 2 -> 3
    button_masks[1] = {0x80, 0x40, 0x20, 0x10};
    options_cursor = options_exit_row;
    const std::size_t sounds_before = Played_Sound_Ids().size();
    // Any raw button on the exit row leaves for the title in the same step, plays sound 147 once
    // and writes the file.
    Hold({keys[1].raw[1]});
    Step();
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(title_setup_pending, 1);
    EXPECT_EQ(Count_Of(Sounds_Since(sounds_before), 147), 1);
    // The saved file is compared byte for byte, so any change to the save layout fails here.
    // Loading it after the defaults then proves the level and masks round-trip.
    const std::vector<std::uint8_t> expected{0x0D, 0x03, 0x70, 0x17, 0x02, 0x02, 0x00, 0x01, 0x01,
                                             0x41, 0x10, 0x00, 0x20, 0x00, 0x40, 0x00, 0x80, 0x00,
                                             0x80, 0x00, 0x40, 0x00, 0x20, 0x00, 0x10, 0x00};
    EXPECT_EQ(Read_File(Option_File()), expected);
    // A fresh start reads it back.
    Apply_Options(Option_Values{});
    Load_Options();
    EXPECT_EQ(game_level, 3);
    EXPECT_EQ(button_masks[1], (Masks{0x80, 0x40, 0x20, 0x10}));
}

TEST_F(Options_Screen, EscapeEndsTheProgramWithoutSaving) {
    const std::vector<std::uint8_t> old_file{0x0D, 0x05, 0x28, 0x23, 0x03, 0x01, 0x01, 0x00, 0x02,
                                             0x32, 0x10, 0x00, 0x20, 0x00, 0x40, 0x00, 0x80, 0x00,
                                             0x10, 0x00, 0x20, 0x00, 0x40, 0x00, 0x80, 0x00};
    // An earlier save is written first, so the test can show that ESC leaves it unchanged.
    std::ofstream(Option_File(), std::ios::binary)
        .write(reinterpret_cast<const char*>(old_file.data()), static_cast<std::streamsize>(old_file.size()));
    Tap({keys[0].left});  // game level 2 -> 1, in memory only
    EXPECT_EQ(game_level, 1);
    Hold({VK_ESCAPE});
    // Step_Frame returns 0 here, where a normal frame gives -1. The old file is unchanged, and no
    // option_temp_file_name file is left behind.
    EXPECT_EQ(Step_Frame(), 0);
    EXPECT_EQ(Read_File(Option_File()), old_file);
    EXPECT_FALSE(fs::exists(scratch->Path() / option_temp_file_name));
}

TEST_F(Options_Screen, F2InAFightOpensTheOptionsInsteadOfTheFightFrame) {
    game_mode = MODE_FIGHT;
    // Clears the recording, so only frames from this test are inspected.
    gl::reset_recording();
    Hold({VK_F2});
    // F2 in the fight mode switches to the options and runs their set-up in the same step, drawing
    // sprite 0 once.
    Step();
    EXPECT_EQ(game_mode, MODE_OPTIONS);
    EXPECT_EQ(options_setup_pending, 0) << "the options set themselves up in the same frame";
    EXPECT_EQ(Quads_Of(0), 1) << "the options background";
    Step();
    EXPECT_EQ(game_mode, MODE_OPTIONS) << "F2 held in the options does not enter them again";
    Release_All();
    options_cursor = options_exit_row;
    // Raw a on the exit row then leaves for the title.
    Tap({keys[0].raw[0]});
    EXPECT_EQ(game_mode, MODE_TITLE);
}

}  // namespace
