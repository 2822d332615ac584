// Two generated characters fighting on the generated pack, driven by keys
// through the real input record and stepped by the real per-frame routine:
// walking, jumping, spacing, a command move, and the exchanges of a fight
// (a punch that lands, one that is guarded, a throw, a projectile that hits,
// the knock-out fall).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fight/fight_names.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

const Key_Map& k0 = keys[0];
const Key_Map& k1 = keys[1];

class Fight_On_Pack : public Pack_Fight {
protected:
    void SetUp() override { Load_Match(0, 8); }

    static Fighter& F(int p) { return fighters[static_cast<std::size_t>(p)]; }
    static bool Idle(int p) { return F(p).move == move_idle_a || F(p).move == move_idle_a_settle; }

    // Player 0 walks in until the fighters stand `distance` apart, then
    // both stand still until they are free again.
    static void Close_In(float distance) {
        Hold({k0.right});
        Step();
        ASSERT_TRUE(Step_Until([&] { return fighter_distance <= distance; }, 200)) << fighter_distance;
        Release_All();
        ASSERT_TRUE(Step_Until([] { return Idle(0) && Idle(1); }, 60));
    }

    // The command-table slot of character `c` whose move throws a projectile.
    static int Projectile_Slot(int c) {
        for (int slot = 12; slot < 32; ++slot) {
            const int move = command_table[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)];
            if (move == no_command_move) continue;
            const Fighter& f = F(0);
            for (int frame = f.move_first_frame[static_cast<std::size_t>(move)];
                 frame <= f.move_last_frame[static_cast<std::size_t>(move)]; ++frame) {
                const int kind = Timeline_At(0, frame).timeline_attack % 100;
                if (kind == 24 || kind == 25 || kind == 42 || kind == 43) return slot;
            }
        }
        return -1;
    }
};

TEST_F(Fight_On_Pack, WalkingMovesForwardAndBackAndStopsInTheStanceIdle) {
    const float start = F(0).pos.x;
    Hold({k0.right});
    Step(20);
    EXPECT_EQ(F(0).move, 1);
    EXPECT_GT(F(0).pos.x, start + 3.0f);
    Release_All();
    Step(2);
    EXPECT_EQ(F(0).move, move_idle_a_settle);
    const float forward = F(0).pos.x;
    Hold({k0.left});
    Step(10);
    EXPECT_EQ(F(0).move, 2);
    EXPECT_LT(F(0).pos.x, forward - 1.0f);
}

TEST_F(Fight_On_Pack, FightersWalkingIntoEachOtherStopAtTheirSpacing) {
    Hold({k0.right, k1.left});
    Step(80);
    // The push-apart works on the last pose's body centres, so walking
    // fighters settle a step inside its 4.0.
    const float gap = std::fabs(body_centre[0].x - body_centre[1].x);
    EXPECT_GE(gap, 3.0f);
    EXPECT_LT(body_centre[0].x, body_centre[1].x);
    EXPECT_EQ(F(0).facing_to_opponent, 90);
    EXPECT_EQ(F(1).facing_to_opponent, 270);
}

TEST_F(Fight_On_Pack, AJumpRisesByTheJumpTableAndLands) {
    Tap({k0.up});
    EXPECT_EQ(F(0).move, 9);
    EXPECT_EQ(F(0).airborne, 1);
    float highest = 0.0f;
    ASSERT_TRUE(Step_Until(
        [&] {
            highest = std::max(highest, F(0).height_offset);
            return F(0).air_frames >= 36;
        },
        60));
    EXPECT_FLOAT_EQ(highest, 10.1f);
    ASSERT_TRUE(Step_Until([] { return F(0).move == move_idle_a_settle; }, 60));
    EXPECT_EQ(F(0).height_offset, 0.0f);
    EXPECT_EQ(F(0).airborne, 0);
}

TEST_F(Fight_On_Pack, CrouchingGoesDownHoldsAndStandsUp) {
    Hold({k0.down});
    Step();
    EXPECT_EQ(F(0).move, 30);
    ASSERT_TRUE(Step_Until([] { return F(0).move == 32; }, 30));
    EXPECT_EQ(F(0).crouching, 1);
    Release_All();
    Step();
    EXPECT_EQ(F(0).move, 31);
    ASSERT_TRUE(Step_Until([] { return F(0).move == move_idle_a_settle; }, 30));
}

TEST_F(Fight_On_Pack, APunchInReachLands) {
    ASSERT_NO_FATAL_FAILURE(Close_In(5.0f));
    Tap({k0.punch1});
    EXPECT_EQ(F(0).move, 180);
    ASSERT_TRUE(Step_Until([] { return F(1).pending_damage > 0 || F(1).life < 85; }, 30));
    EXPECT_EQ(F(1).action_lock, 1);
    EXPECT_GE(F(0).combo_count, 1);
}

TEST_F(Fight_On_Pack, APunchAgainstAFighterHoldingBackIsGuarded) {
    ASSERT_NO_FATAL_FAILURE(Close_In(5.0f));
    Hold({k0.punch1, k1.right});
    Step();
    Hold({k1.right});
    // A guarded blow pushes the defender back without damage.
    ASSERT_TRUE(Step_Until([] { return F(1).push_frames > 0 || F(1).pending_damage > 0; }, 30));
    EXPECT_TRUE(F(1).move == move_guard_standing || F(1).move == move_guard_crouching) << F(1).move;
    EXPECT_EQ(F(1).pending_damage, 0);
    EXPECT_EQ(F(1).life, 85);
}

TEST_F(Fight_On_Pack, ATwoButtonThrowAtCloseRangeThrowsTheOpponent) {
    ASSERT_NO_FATAL_FAILURE(Close_In(5.0f));
    ASSERT_LE(fighter_distance, 5.5f);
    Tap({k0.punch2});
    EXPECT_EQ(F(0).move, 80);
    EXPECT_EQ(F(1).move, 82);  // the reaction to the first character's throw
    EXPECT_EQ(F(1).action_lock, 1);
    EXPECT_FLOAT_EQ(std::fabs(F(0).pos.x - F(1).pos.x), 5.0f);
    ASSERT_TRUE(Step_Until([] { return F(1).pending_damage > 0 || F(1).life < 85; }, 200));
}

TEST_F(Fight_On_Pack, AProjectileFromAMotionCommandFliesAndHits) {
    const int slot = Projectile_Slot(0);
    ASSERT_GE(slot, 12) << "the pack gives the first character a projectile";
    const int command = slot / 4;
    const int variant = slot % 4;
    // The motions of the command ids 3..7, oldest first, for a fighter
    // facing right.
    std::vector<std::set<int>> motion;
    switch (command) {
        case 3: motion = {{k0.down}, {k0.down, k0.right}}; break;
        case 4: motion = {{k0.right}, {k0.down}, {k0.down, k0.right}}; break;
        case 5: motion = {{k0.down}, {k0.down, k0.left}}; break;
        case 6: motion = {{}, {k0.left}, {k0.right}}; break;
        default: motion = {{k0.left}, {k0.down}, {k0.down, k0.left}}; break;
    }
    const std::array<int, 4> button{k0.punch2, k0.punch1, k0.kick2, k0.kick1};
    for (const std::set<int>& held : motion) {
        fake_platform().held_keys = held;
        Step(2);
    }
    Hold({button[static_cast<std::size_t>(variant)]});
    Step();
    Release_All();
    EXPECT_EQ(F(0).move, command_table[0][static_cast<std::size_t>(slot)]);
    EXPECT_EQ(F(0).in_command_move, 1);
    ASSERT_TRUE(Step_Until([] { return projectiles[0].active == 1 || projectiles[1].active == 1; }, 40));
    ASSERT_TRUE(Step_Until([] { return F(1).pending_damage > 0 || F(1).life < 85; }, 120));
}

TEST_F(Fight_On_Pack, AKnockedOutFighterFallsOnceItsLifeDrainsBelowOne) {
    ASSERT_NO_FATAL_FAILURE(Close_In(5.0f));
    F(1).life = 1;
    Tap({k0.punch1});
    ASSERT_TRUE(Step_Until([] { return round_state == 1; }, 30));
    EXPECT_EQ(round_winner, 0);
    ASSERT_TRUE(Step_Until([] { return F(1).life < 1; }, 60));
    ASSERT_TRUE(Step_Until([] { return F(1).move == move_knock_out_fall || F(1).lying == 1 || round_state == 2; }, 200));
    EXPECT_EQ(F(1).life, 0);
}

}  // namespace
