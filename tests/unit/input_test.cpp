// Player input through the fake keys and joysticks: held, pressed, tap and
// run counters on the fight and screen paths, raw buttons and their masks,
// the joystick thresholds and the counter floor.
#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

class Input : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    // saved_masks copies the global button_masks when the fixture is built, and TearDown writes it
    // back. ButtonMasksMoveTheLogicalButtons overwrites player 1's masks, and without the restore
    // that change would carry into later tests.
    std::array<std::array<std::uint16_t, 4>, 2> saved_masks = button_masks;

    // Init_Input runs after player_input and input_source are cleared, so every test starts from
    // the same freshly set up input state in fight mode with round_state 0.
    void SetUp() override {
        player_input = {};
        input_source = {};
        game_mode = MODE_FIGHT;
        round_state = 0;
        Init_Input();
    }
    void TearDown() override {
        button_masks = saved_masks;
        game_mode = MODE_TITLE;
    }

    // Hold and Release edit the fake held_keys set, so a key stays held across any number of reads
    // until it is released. The looping tests rely on this.
    void Hold(int key) { fake_platform().held_keys.insert(key); }
    void Release(int key) { fake_platform().held_keys.erase(key); }
    // Plug_Pad marks the player's joystick present and then sets its reading.
    // AMissingPadOrAKeyboardOnlySideReadsCentred shows that a reading with no presence flag has no
    // effect.
    void Plug_Pad(int player, Joystick_Reading reading) {
        fake_platform().joystick_present[static_cast<std::size_t>(player)] = true;
        fake_platform().joysticks[static_cast<std::size_t>(player)] = reading;
    }
    // In returns a reference, so tests can also write into player_input, as
    // DownPressZeroesBothRunCounters does with right_run_count.
    Player_Input& In(int player) { return player_input[static_cast<std::size_t>(player)]; }
};

// With D held, left_tap_count reads 4, 3, 2 and left_run_count reads 2, 1, 0 over three reads.
// After the release the tap count keeps falling to 1, 0 while the run count stays at 0.
TEST_F(Input, TapAndRunCountersOfAShortLeftPress) {
    std::vector<int> taps, runs;
    Hold('D');
    for (int i = 0; i < 3; ++i) {
        Read_Player_Input(0);
        EXPECT_EQ(In(0).left_held, 1);
        taps.push_back(In(0).left_tap_count);
        runs.push_back(In(0).left_run_count);
    }
    Release('D');
    for (int i = 0; i < 2; ++i) {
        Read_Player_Input(0);
        EXPECT_EQ(In(0).left_held, 0);
        taps.push_back(In(0).left_tap_count);
        runs.push_back(In(0).left_run_count);
    }
    EXPECT_EQ(taps, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(runs, (std::vector<int>{2, 1, 0, 0, 0}));
}

// Each case rebuilds the input state so counters from the previous key cannot leak. Reading the
// other player afterwards checks that one side's key leaves the other side's held flag at 0.
TEST_F(Input, DirectionsOfBothPlayersReadTheirOwnKeys) {
    struct Case {
        int player;
        int key;
        std::int16_t Player_Input::*held;
        std::int16_t Player_Input::*tap;
    };
    const Case cases[] = {
        {0, 'D', &Player_Input::left_held, &Player_Input::left_tap_count},
        {0, 'G', &Player_Input::right_held, &Player_Input::right_tap_count},
        {0, 'R', &Player_Input::up_held, &Player_Input::up_tap_count},
        {0, 'F', &Player_Input::down_held, &Player_Input::down_tap_count},
        {1, VK_LEFT, &Player_Input::left_held, &Player_Input::left_tap_count},
        {1, VK_RIGHT, &Player_Input::right_held, &Player_Input::right_tap_count},
        {1, VK_UP, &Player_Input::up_held, &Player_Input::up_tap_count},
        {1, VK_DOWN, &Player_Input::down_held, &Player_Input::down_tap_count},
    };
    for (const Case& c : cases) {
        player_input = {};
        input_source = {};
        Init_Input();
        Hold(c.key);
        Read_Player_Input(c.player);
        Read_Player_Input(1 - c.player);
        Release(c.key);
        EXPECT_EQ(In(c.player).*c.held, 1) << c.key;
        EXPECT_EQ(In(c.player).*c.tap, 4) << c.key;
        EXPECT_EQ(In(1 - c.player).*c.held, 0) << c.key;
    }
}

// Setting right_run_count by hand lets a single read show that a down press zeroes the run counter
// of both sides, not only the side being held. down_tap_count starts at 4, like the left tap.
TEST_F(Input, DownPressZeroesBothRunCounters) {
    Hold('D');
    Read_Player_Input(0);
    EXPECT_EQ(In(0).left_run_count, 2);
    In(0).right_run_count = 2;
    Hold('F');
    Read_Player_Input(0);
    EXPECT_EQ(In(0).left_run_count, 0);
    EXPECT_EQ(In(0).right_run_count, 0);
    EXPECT_EQ(In(0).down_tap_count, 4);
}

// The logical index and the pressed slot differ only for Q and Caps Lock. Logical buttons follow
// raw a to d, but pressed slots follow the order punch1, kick1, punch2, kick2.
TEST_F(Input, RawButtonsReachTheirLogicalButtonsAndPressedSlots) {
    // Player 1: Tab = raw a (punch1), Q = raw b (punch2), Caps Lock = raw c
    // (kick1), A = raw d (kick2); pressed slots run punch1, kick1, punch2, kick2.
    struct Case {
        int key;
        int logical;
        int slot;
    };
    const Case cases[] = {{VK_TAB, 0, 0}, {'Q', 1, 2}, {VK_CAPITAL, 2, 1}, {'A', 3, 3}};
    for (const Case& c : cases) {
        input_source = {};
        Hold(c.key);
        Read_Player_Input(0);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(In(0).button_held[static_cast<std::size_t>(b)], b == c.logical ? 1 : 0) << c.key;
            EXPECT_EQ(In(0).button_pressed[static_cast<std::size_t>(b)], b == c.slot ? 1 : 0) << c.key;
        }
        // The second read with the key still held checks that the pressed slot drops to 0 while
        // the held flag stays at 1.
        Read_Player_Input(0);
        EXPECT_EQ(In(0).button_pressed[static_cast<std::size_t>(c.slot)], 0) << "only on the first frame";
        EXPECT_EQ(In(0).button_held[static_cast<std::size_t>(c.logical)], 1);
        Release(c.key);
    }
}

// Player 1's A is raw d. It sets button_held[3] and start together, with start_pressed set on the
// first frame only and start_held kept until the release.
TEST_F(Input, RawButtonDIsAlsoStart) {
    Hold('A');
    Read_Player_Input(0);
    EXPECT_EQ(In(0).start_pressed, 1);
    EXPECT_EQ(In(0).start_held, 1);
    EXPECT_EQ(In(0).button_held[3], 1);
    EXPECT_EQ(raw_pad[0], 0xFFFF & ~0x880);
    Read_Player_Input(0);
    EXPECT_EQ(In(0).start_pressed, 0);
    EXPECT_EQ(In(0).start_held, 1);
    Release('A');
    Read_Player_Input(0);
    EXPECT_EQ(In(0).start_held, 0);
}

// With the masks changed so that logical 0 sits on raw d, holding A lights button_held[0] and
// still gives start. Tab, which is raw a, now lights button_held[3] with no start. Start therefore
// follows raw d, not logical kick2.
TEST_F(Input, ButtonMasksMoveTheLogicalButtons) {
    button_masks[0] = {0x80, 0x20, 0x40, 0x10};  // punch1 on d, kick2 on a
    Hold('A');
    Read_Player_Input(0);
    EXPECT_EQ(In(0).button_held[0], 1);
    EXPECT_EQ(In(0).button_held[3], 0);
    EXPECT_EQ(In(0).start_pressed, 1);
    Release('A');
    Hold(VK_TAB);
    Read_Player_Input(0);
    EXPECT_EQ(In(0).button_held[3], 1);
    EXPECT_EQ(In(0).start_held, 0);
}

// By the case comments, joystick bits 0 to 3 map to raw a, c, b and d. In 0xF3 only bits 0 and 1
// fall inside those four, so only punch1 and kick1 are held.
TEST_F(Input, JoystickButtonsMapToRawButtonsAndOnlyTheFirstFourCount) {
    struct Case {
        std::uint32_t buttons;
        std::array<std::int16_t, 4> held;
        std::int16_t start;
    };
    const Case cases[] = {
        {0x1, {1, 0, 0, 0}, 0},  // button 1: raw a, punch1
        {0x2, {0, 0, 1, 0}, 0},  // button 2: raw c, kick1
        {0x4, {0, 1, 0, 0}, 0},  // button 3: raw b, punch2
        {0x8, {0, 0, 0, 1}, 1},  // button 4: raw d, kick2 and start
        {0x9, {1, 0, 0, 1}, 1},
        {0x10, {0, 0, 0, 0}, 0},   // a fifth button is not the game's
        {0xF3, {1, 0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        input_source = {};
        Init_Input();
        // Both axes at 32767 read centred, so in these cases only the buttons change.
        Plug_Pad(1, Joystick_Reading{32767, 32767, c.buttons});
        Read_Player_Input(1);
        EXPECT_EQ(In(1).button_held, c.held) << c.buttons;
        EXPECT_EQ(In(1).start_held, c.start) << c.buttons;
    }
}

// Traced from the cases, x up to 255 reads left and 256 through 36000 reads centred. From 36001 it
// reads right. The y axis works the same way, with 0 reading up and 36001 reading down.
TEST_F(Input, JoystickAxisThresholds) {
    struct Case {
        std::uint32_t x, y;
        int left, right, up, down;
    };
    const Case cases[] = {
        {255, 32767, 1, 0, 0, 0}, {256, 32767, 0, 0, 0, 0},   {30000, 32767, 0, 0, 0, 0},
        {36000, 32767, 0, 0, 0, 0}, {36001, 32767, 0, 1, 0, 0}, {32767, 0, 0, 0, 1, 0},
        {32767, 36001, 0, 0, 0, 1}, {65535, 65535, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Plug_Pad(0, Joystick_Reading{c.x, c.y, 0});
        Read_Player_Input(0);
        EXPECT_EQ(In(0).left_held, c.left) << c.x << "," << c.y;
        EXPECT_EQ(In(0).right_held, c.right) << c.x << "," << c.y;
        EXPECT_EQ(In(0).up_held, c.up) << c.x << "," << c.y;
        EXPECT_EQ(In(0).down_held, c.down) << c.x << "," << c.y;
    }
}

// Axes at 0 with buttons 0xF would read as up, left and all four buttons if the pad counted.
// Unplugged, it gives nothing, and a plugged pad on a keyboard-only side is ignored too.
TEST_F(Input, AMissingPadOrAKeyboardOnlySideReadsCentred) {
    fake_platform().joysticks[0] = Joystick_Reading{0, 0, 0xF};  // not plugged in
    Read_Player_Input(0);
    EXPECT_EQ(In(0).left_held, 0);
    EXPECT_EQ(In(0).button_held, (std::array<std::int16_t, 4>{0, 0, 0, 0}));

    Plug_Pad(0, Joystick_Reading{0, 0, 0xF});
    input_source[0].device = input_device_keyboard_only;
    Read_Player_Input(0);
    EXPECT_EQ(In(0).up_held, 0);
    EXPECT_EQ(In(0).start_held, 0);
}

// W is player 1's extra key 0 and L is player 2's extra key 1. Each is pressed on its first held
// read only, while extra_held stays set.
TEST_F(Input, ExtraKeysArePressedOnTheirFirstFrameOnly) {
    Hold('W');
    Read_Player_Input(0);
    EXPECT_EQ(In(0).extra_pressed[0], 1);
    EXPECT_EQ(In(0).extra_held[0], 1);
    Read_Player_Input(0);
    EXPECT_EQ(In(0).extra_pressed[0], 0);
    EXPECT_EQ(In(0).extra_held[0], 1);
    Hold('L');
    Read_Player_Input(1);
    EXPECT_EQ(In(1).extra_pressed[1], 1);
}

TEST_F(Input, CountersStopAtTheirFloorInsteadOfWrapping) {
    // Over 32,768 reads without a press a 16-bit counter would wrap round
    // to a large positive value and read as a fresh tap.
    Hold('G');
    for (int i = 0; i < 40000; ++i) Read_Player_Input(0);
    EXPECT_EQ(In(0).right_run_count, input_counter_floor);
    Release('G');
    // After the release all four tap counters, including right, which was held at first, must also
    // settle at input_counter_floor rather than wrap.
    for (int i = 0; i < 40000; ++i) Read_Player_Input(0);
    for (std::int16_t count : {In(0).left_tap_count, In(0).right_tap_count, In(0).up_tap_count,
                               In(0).down_tap_count}) {
        EXPECT_EQ(count, input_counter_floor);
    }
}

// Calling Clear_Player_Input before each read follows the screen path. With K and up held
// throughout, the up tap and start_pressed show only on the first of the three reads.
TEST_F(Input, ScreenPathSeesATapOnlyOnTheFrameThePressBegins) {
    Hold('K');  // player 2's raw d: start
    Hold(VK_UP);
    std::vector<int> taps, starts;
    for (int i = 0; i < 3; ++i) {
        Clear_Player_Input(1);
        Read_Player_Input(1);
        taps.push_back(In(1).up_tap_count >= 1 ? 1 : 0);
        starts.push_back(In(1).start_pressed);
    }
    EXPECT_EQ(taps, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(starts, (std::vector<int>{1, 0, 0}));
}

// One read followed by a clear shows which fields the clear zeroes. It zeroes held flags, tap
// counts, button_held and start_pressed, but keeps left_run_count at 2, start_held, extra_held and
// key_code[0].
TEST_F(Input, ClearLeavesRunCountersStartHeldExtrasAndKeyCodes) {
    Hold('D');
    Hold('A');
    Hold('W');
    Read_Player_Input(0);
    Clear_Player_Input(0);
    const Player_Input& in = In(0);
    EXPECT_EQ(in.left_held, 0);
    EXPECT_EQ(in.left_tap_count, 0);
    EXPECT_EQ(in.button_held[3], 0);
    EXPECT_EQ(in.start_pressed, 0);
    EXPECT_EQ(in.left_run_count, 2);
    EXPECT_EQ(in.start_held, 1);
    EXPECT_EQ(in.extra_held[0], 1);
    EXPECT_EQ(in.key_code[0], 'D');
}

// Outside MODE_SELECT each command read moves command_ring_pos on by one, for example from 5 to 6
// under MODE_TITLE. In MODE_SELECT the position is left at 5.
TEST_F(Input, TheCommandRingIsFedEverywhereButCharacterSelect) {
    fighters[0].command_ring_pos = 5;
    game_mode = MODE_SELECT;
    Read_Command_Input(0);
    EXPECT_EQ(fighters[0].command_ring_pos, 5);
    game_mode = MODE_TITLE;
    Read_Command_Input(0);
    EXPECT_EQ(fighters[0].command_ring_pos, 6);
}

// With round_state 1 and round_winner 1, player 0's Tab reads as neither held nor pressed. Player
// 1's U still reads as pressed.
TEST_F(Input, AfterAKnockOutTheLosersButtonsReadAsReleased) {
    round_state = 1;
    round_winner = 1;
    Hold(VK_TAB);
    Hold('U');
    Read_Command_Input(0);
    Read_Command_Input(1);
    EXPECT_EQ(In(0).button_pressed[0], 0);
    EXPECT_EQ(In(0).button_held[0], 0);
    EXPECT_EQ(In(1).button_pressed[0], 1);
    round_state = 0;
}

}  // namespace
