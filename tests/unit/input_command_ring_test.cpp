// The command ring fed by the input reads: direction codes relative to the
// fighter's facing, motion patterns into command ids, reversed controls.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

class Command_Ring : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void SetUp() override {
        player_input = {};
        input_source = {};
        Init_Input();
        input_source[0].device = input_device_keyboard_only;
        game_mode = MODE_FIGHT;
        round_state = 0;
        right_facing_player = 0;
        reversed_controls = {0, 0};
        fighters[0].command_ring = {};
        fighters[0].command_ring_pos = 0;
    }
    void TearDown() override { game_mode = MODE_TITLE; }

    // One read per letter of player 1's held directions: n neutral, u up,
    // f forward (right), b back (left), d down, x down-forward, y down-back.
    int Read_Motion(const std::string& motion) {
        for (char step : motion) {
            std::set<int>& keys = fake_platform().held_keys;
            keys.clear();
            if (step == 'u') keys.insert('R');
            if (step == 'f' || step == 'x') keys.insert('G');
            if (step == 'b' || step == 'y') keys.insert('D');
            if (step == 'd' || step == 'x' || step == 'y') keys.insert('F');
            Read_Command_Input(0);
        }
        return fighters[0].command_id;
    }
    int Newest_Code() const {
        return fighters[0].command_ring[static_cast<std::size_t>(fighters[0].command_ring_pos)];
    }
};

TEST_F(Command_Ring, MotionsGiveTheirCommandIds) {
    struct Case {
        std::string motion;
        int id;
    };
    const std::string quiet(16, 'n');
    const Case cases[] = {
        {"dxdx", 0},
        {"dnnxnndnnx", 0},  // neutral reads may lie between
        {"dydy", 1},
        {"bfb", 2},
        {"dxf", 3},  // down, down-forward matches before down-forward, forward
        {"fdx", 4},
        {"dy", 5},
        {"yb", 5},
        {"bdy", 7},
        {"nbf", 6},
        {"n", -1},
        {"f", -1},
        {"dx" + quiet + "dx", 0},        // 20 reads: the whole motion fits
        {"dx" + quiet + "ndx", 3},       // 21 reads: the first half fell out
    };
    for (const Case& c : cases) {
        fighters[0].command_ring = {};
        EXPECT_EQ(Read_Motion(c.motion), c.id) << c.motion;
    }
}

TEST_F(Command_Ring, CodesFollowTheFacingAndUpOverridesAll) {
    Read_Motion("f");
    EXPECT_EQ(Newest_Code(), 2);
    right_facing_player = 1;
    Read_Motion("f");
    EXPECT_EQ(Newest_Code(), 1);
    Read_Motion("x");
    EXPECT_EQ(Newest_Code(), 4);
    fake_platform().held_keys = {'R', 'G', 'F'};
    Read_Command_Input(0);
    EXPECT_EQ(Newest_Code(), -2);
}

TEST_F(Command_Ring, ReversedControlsSwapTheRecordUntilTheirTimeRunsOut) {
    reversed_controls[0] = 1;
    reversed_controls_frames[0] = 1;
    Read_Motion("f");
    EXPECT_EQ(Newest_Code(), 1);
    EXPECT_EQ(player_input[0].left_held, 1);
    EXPECT_EQ(player_input[0].right_held, 0);
    reversed_controls_frames[0] = 299;
    Read_Motion("f");  // the 300th counted read leaves the record as read
    EXPECT_EQ(reversed_controls[0], 0);
    EXPECT_EQ(player_input[0].right_held, 1);
    EXPECT_EQ(Newest_Code(), 2);
}

TEST_F(Command_Ring, ClearingTheRingFillsItWithNeutral) {
    Read_Motion("dxdx");
    Clear_Command_Ring(0);
    EXPECT_EQ(fighters[0].command_ring_pos, 0);
    for (int code : fighters[0].command_ring) EXPECT_EQ(code, -2);
    EXPECT_EQ(Read_Motion("x"), -1);
}

}  // namespace
