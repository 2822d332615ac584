// What follows a finished match, the arcade ladder's opponents and
// strengths, and the attract demo's line-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "ai/ai.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"

namespace {

// Fixture for the match-end, ladder and demo tests. Reset runs before and after each test, so
// globals that End_Match, Setup_Cpu_Opponent, Shuffle_Ladder and Setup_Demo_Match change never
// carry from one test into the next.
class Match_End : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Restores every global these tests read to one baseline: no human sides, selections 0 and 9,
    // the ladder in identity order with 10 last, level 2, and attack intervals of 70 on both
    // sides. The strength tests rely on that 70 to tell an untouched side from one that
    // Setup_Cpu_Opponent has set.
    static void Reset() {
        fighters = {};
        is_human = {0, 0};
        selection = {0, 9};
        character_id = {0, 9};
        ladder_stage = 0;
        ladder_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        demo_pair_index = 0;
        demo_match = 0;
        game_level = 2;
        rounds_to_win = 2;
        game_mode = MODE_FIGHT;
        continue_count = 5;
        staff_roll_setup_pending = 0;
        title_setup_pending = 0;
        frame_counter = 0;
        cpu_tick = 0;
        cpu_attack_interval = {70, 70};
        cpu_attack_interval_base = {70, 70};
    }
};

// Each case sets rounds won, the human flags, the ladder stage and the demo flag, then calls
// End_Match. Streaks always start at 2 on the left and 0 on the right. When a human beats a human,
// the left winner's 2 is expected to become 3. When the right challenger wins, the left streak is
// expected to drop to 0 and the right one to become 1.
TEST_F(Match_End, WhatFollowsTheLastRound) {
    struct Case {
        const char* what;
        std::array<int, 2> rounds, humans;
        int stage, demo;
        int mode, stage_after;
        std::array<int, 2> humans_after;
        std::array<int, 2> streaks_after;
        int staff_roll, continue_side;
    };
    const Case cases[] = {
        {"no match point yet: next round", {1, 1}, {1, 0}, 3, 0, MODE_FIGHT, 3, {1, 0}, {2, 0}, 0, -1},
        {"player beats the CPU: next stage", {2, 0}, {1, 0}, 3, 0, MODE_MATCH_LOAD, 4, {1, 0}, {2, 0}, 0, -1},
        {"player on the right beats the CPU", {1, 2}, {0, 1}, 0, 0, MODE_MATCH_LOAD, 1, {0, 1}, {2, 0}, 0, -1},
        {"CPU beats the player: continue", {0, 2}, {1, 0}, 3, 0, MODE_CONTINUE, 3, {1, 0}, {0, 0}, 0, 0},
        {"CPU on the left beats the player", {2, 1}, {0, 1}, 6, 0, MODE_CONTINUE, 6, {0, 1}, {2, 0}, 0, 1},
        {"human beats human: streak, loser is CPU", {2, 1}, {1, 1}, 4, 0, MODE_MATCH_LOAD, 4, {1, 0}, {3, 0}, 0, -1},
        {"challenger wins: streak on the right", {0, 2}, {1, 1}, 4, 0, MODE_MATCH_LOAD, 4, {0, 1}, {0, 1}, 0, -1},
        {"boss beaten: staff roll", {2, 0}, {1, 0}, 10, 0, MODE_STAFF_ROLL, 11, {1, 0}, {2, 0}, 1, -1},
        {"boss beaten from the right", {0, 2}, {0, 1}, 10, 0, MODE_STAFF_ROLL, 11, {0, 1}, {2, 0}, 1, -1},
        {"both at match point: player 0 wins", {2, 2}, {1, 0}, 2, 0, MODE_MATCH_LOAD, 3, {1, 0}, {2, 0}, 0, -1},
        {"demo fight ends on the title", {0, 2}, {0, 0}, 7, 1, MODE_TITLE, 7, {0, 0}, {2, 0}, 0, -1},
        {"demo fight, left side wins", {2, 0}, {0, 0}, 9, 1, MODE_TITLE, 9, {0, 0}, {2, 0}, 0, -1},
    };
    // Reset per case, so that continue_count, staff_roll_setup_pending and title_setup_pending
    // left by an earlier case cannot satisfy a later expectation.
    for (const Case& c : cases) {
        Reset();
        fighters[0].rounds_won = c.rounds[0];
        fighters[1].rounds_won = c.rounds[1];
        fighters[0].win_streak = 2;
        fighters[1].win_streak = 0;
        is_human = c.humans;
        ladder_stage = c.stage;
        demo_match = c.demo;
        // Reset does not cover continue_setup_side, so it is set to -1 here. Every case that does
        // not end in MODE_CONTINUE expects it still to be -1 afterwards.
        continue_setup_side = -1;
        End_Match();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game_mode, c.mode);
        EXPECT_EQ(ladder_stage, c.stage_after);
        EXPECT_EQ(is_human, c.humans_after);
        EXPECT_EQ(fighters[0].win_streak, c.streaks_after[0]);
        EXPECT_EQ(fighters[1].win_streak, c.streaks_after[1]);
        EXPECT_EQ(staff_roll_setup_pending, c.staff_roll);
        EXPECT_EQ(continue_setup_side, c.continue_side);
        if (c.mode == MODE_CONTINUE) {
            // Reset left continue_count at 5, so going to 0 shows that End_Match restarted the
            // continue count.
            EXPECT_EQ(continue_count, 0);
        }
        if (c.mode == MODE_TITLE) {
            EXPECT_EQ(title_setup_pending, 1);
        }
        // The next round starts from scratch: both back at their marks.
        if (c.mode == MODE_FIGHT) {
            // -5.0f is the x position fighter 0 is expected back at once End_Match starts the next
            // round; only that one coordinate is checked.
            EXPECT_FLOAT_EQ(fighters[0].pos.x, -5.0f);
        }
    }
}

// One ladder for a player who picked `own` on side `side`: the opponents'
// selections, stage by stage.
std::array<int, ladder_length> Climb(int side, int own) {
    std::array<int, ladder_length> met{};
    // Only `side` is human, so Setup_Cpu_Opponent picks for the other side at every stage.
    is_human = {side == 0 ? 1 : 0, side == 1 ? 1 : 0};
    selection[static_cast<std::size_t>(side)] = own;
    // Walks stages 0 to ladder_length - 1. The caller reads met[10], so that index is the boss
    // stage.
    for (int stage = 0; stage < ladder_length; ++stage) {
        ladder_stage = stage;
        // Clearing the opponent's selection before each stage makes Setup_Cpu_Opponent choose
        // anew, instead of the previous stage's pick being read back.
        selection[static_cast<std::size_t>(1 - side)] = selection_unchosen;
        Setup_Cpu_Opponent();
        met[static_cast<std::size_t>(stage)] = selection[static_cast<std::size_t>(1 - side)];
    }
    return met;
}

// Over 40 reshuffles, both sides and four own picks, stages 0 to 9 must each meet a different one
// of characters 0 to 9 (selection % 15), and stage 10 must always be selection 14.
TEST_F(Match_End, TheLadderMeetsTenDifferentCharactersThenTheBoss) {
    // Shuffled any number of times, at any frame count, the ladder stays a
    // permutation of the ten regular characters.
    for (int shuffles = 0; shuffles < 40; ++shuffles) {
        for (int side = 0; side < 2; ++side) {
            // 3 and 0 lie in the first costume range, 18 and 24 in the second. For 18 and 24 the
            // `s % 15 == own` test below can never hold, so those runs expect the first costume at
            // every stage.
            for (int own : {3, 18, 0, 24}) {
                const std::array<int, ladder_length> met = Climb(side, own);
                std::set<int> characters;
                for (int stage = 0; stage < 10; ++stage) {
                    const int s = met[static_cast<std::size_t>(stage)];
                    ASSERT_TRUE(s >= 0 && s < 30) << "stage " << stage << " selection " << s;
                    EXPECT_LT(s % 15, 10);
                    EXPECT_NE(s, own) << "the opponent never wears the player's own costume";
                    EXPECT_EQ(s >= 15, s % 15 == own) << "the second costume only on a clash";
                    characters.insert(s % 15);
                }
                EXPECT_EQ(characters.size(), 10u) << "after " << shuffles << " shuffles";
                EXPECT_EQ(met[10], 14);
            }
        }
        // Steps the frame count by 7919, kept within 0 to 29999, so each Shuffle_Ladder call sees
        // a different frame and so a different number of swaps.
        frame_counter = (frame_counter + 7919) % 30000;
        Shuffle_Ladder();
    }
}

// Shuffle_Ladder is expected to apply the first frame % 15 + 5 pairs of a fixed swap list to
// ladder_order. Frame 14 gives 19 swaps, the whole list, and frame 15 wraps back to 5. Frame 29999
// gives 29999 % 15 = 14, so again 19.
TEST_F(Match_End, ShuffleSwapsFiveToNineteenPairsAndNeverTheBossEntry) {
    struct Case {
        int frame, swaps;
    };
    // frame % 15 + 5 swaps of the fixed pair list.
    const Case cases[] = {{0, 5}, {14, 19}, {15, 5}, {29999, 19}};
    for (const Case& c : cases) {
        // Shuffle_Ladder permutes ladder_order in place, so each case starts again from the
        // identity order.
        ladder_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        frame_counter = c.frame;
        Shuffle_Ladder();
        std::array<int, ladder_length> by_hand{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Every index in the pairs lies in 0 to 9, which is why entry 10, the boss, stays put.
        constexpr std::array<std::array<int, 2>, 19> pairs{{{2, 9}, {4, 5}, {7, 1}, {5, 9}, {8, 3}, {3, 1}, {9, 1},
                                                            {6, 2}, {7, 0}, {8, 9}, {5, 6}, {7, 8}, {9, 0}, {1, 2},
                                                            {2, 3}, {4, 9}, {5, 8}, {3, 7}, {3, 8}}};
        for (int i = 0; i < c.swaps; ++i) {
            const auto& pair = pairs[static_cast<std::size_t>(i)];
            std::swap(by_hand[static_cast<std::size_t>(pair[0])], by_hand[static_cast<std::size_t>(pair[1])]);
        }
        EXPECT_EQ(ladder_order, by_hand) << "frame " << c.frame;
        EXPECT_EQ(ladder_order[10], 10);
    }
}

// In these cases the interval starts at 200 (levels 1 and 2), 180 (level 3) or 170 (levels 4 and
// 5) and drops with each stage, never below 50. Level 3 stage 2 gives 130, and level 4 stage 9 and
// level 5 stage 5 are both held at 50.
TEST_F(Match_End, CpuStrengthByLevelAndStage) {
    struct Case {
        int level, stage, interval;
    };
    const Case cases[] = {
        {1, 0, 200}, {2, 0, 200}, {2, 1, 150}, {1, 6, 50},  {3, 0, 180}, {3, 2, 130}, {4, 0, 170},
        {4, 3, 110}, {4, 9, 50},  {5, 0, 170}, {5, 2, 120}, {5, 5, 50},  {5, 10, 50}, {2, 10, 50},
        {0, 3, 70},  {6, 3, 70},  // a level the options cannot set leaves the strength alone
    };
    for (const Case& c : cases) {
        for (int side = 0; side < 2; ++side) {
            Reset();
            game_level = c.level;
            ladder_stage = c.stage;
            // `side` is the CPU index here: the other side is the human.
            is_human = {side == 0 ? 0 : 1, side == 0 ? 1 : 0};
            Setup_Cpu_Opponent();
            const auto cpu = static_cast<std::size_t>(side);
            EXPECT_EQ(cpu_attack_interval[cpu], c.interval) << "level " << c.level << " stage " << c.stage;
            EXPECT_EQ(cpu_attack_interval_base[cpu], c.interval) << "level " << c.level << " stage " << c.stage;
            // 70 is Reset's value, so the human side must come out unchanged.
            EXPECT_EQ(cpu_attack_interval[1 - cpu], 70) << "the human side is left alone";
        }
    }
}

// Stages 0, 4 and 9 are regular stages and 10 is the boss stage, which is exempt from the
// distinct-selection check below.
TEST_F(Match_End, EverySideOfAMatchLoadHoldsAModelRow) {
    // Two CPU sides (nobody chose for either): both must still load a model
    // row, and they never share one.
    for (int stage : {0, 4, 9, 10}) {
        Reset();
        ladder_stage = stage;
        is_human = {0, 0};
        selection = {selection_unchosen, selection_unchosen};
        Setup_Cpu_Opponent();
        for (int s : selection) EXPECT_TRUE(s >= 0 && s < 30) << "stage " << stage << " selection " << s;
        if (stage != 10) {
            EXPECT_NE(selection[0], selection[1]) << "stage " << stage;
        }
    }
    // Two humans: nobody's choice is touched.
    is_human = {1, 1};
    // With both sides human, Setup_Cpu_Opponent must return these two selections as they stand.
    selection = {4, 19};
    Setup_Cpu_Opponent();
    EXPECT_EQ(selection, (std::array<int, 2>{4, 19}));
}

// Over 200 calls with varied frame_counter and cpu_tick, both demo selections must be distinct
// regular characters. Each attack interval must lie in 50 to 90 and match its base value.
TEST_F(Match_End, TheDemoLineUpNeverPutsOneSelectionOnBothSides) {
    for (int round = 0; round < 200; ++round) {
        frame_counter = (round * 37) % 30000;
        cpu_tick = round * 11;
        // demo_pair_index is captured before the call, because the expectation below is computed
        // from its old value.
        const int index = demo_pair_index;
        Setup_Demo_Match();
        SCOPED_TRACE(round);
        EXPECT_NE(selection[0], selection[1]);
        for (int p = 0; p < 2; ++p) {
            const int s = selection[static_cast<std::size_t>(p)];
            EXPECT_TRUE(s >= 0 && s < 30) << s;
            EXPECT_LT(s % 15, 10);
            const int interval = cpu_attack_interval[static_cast<std::size_t>(p)];
            EXPECT_TRUE(interval >= 50 && interval <= 90) << interval;
            EXPECT_EQ(cpu_attack_interval_base[static_cast<std::size_t>(p)], interval);
        }
        // The last stage drawn (player 1's) stays, and sets player 1's strength.
        EXPECT_EQ(ladder_stage, (cpu_tick + 4) % 10);
        // The stage comes from cpu_tick: round 2 has cpu_tick 22, so the stage is (22 + 4) % 10 =
        // 6 and player 1's interval is 90 - min(40, 30) = 60.
        EXPECT_EQ(cpu_attack_interval[1], 90 - std::min(40, 5 * ladder_stage));
        // The pair index counts up by one and wraps after 29 to frame_counter % 10. In round 29
        // the index is 29 and the frame is 29 * 37 = 1073, so the next index is 3.
        EXPECT_EQ(demo_pair_index, index == 29 ? frame_counter % 10 : index + 1);
    }
}

// Tracing the comment's rule: frame 5 row 0 gives (5 + 0) % 5 = 0, so player 0 switches to 15
// while player 1 keeps 2. Frame 3 row 21 gives (3 + 0) % 3 = 0, so player 0 becomes 17 while
// player 1, at 4 % 3, keeps 3.
TEST_F(Match_End, TheFirstDemoPairAndItsCostumes) {
    struct Case {
        int frame, index;
        std::array<int, 2> expected;
    };
    // Row 0 is (0, 2); the second costume comes when (frame + p) % 5 is 0,
    // from row 21 on when (frame + p) % 3 is 0.
    const Case cases[] = {{1, 0, {0, 2}}, {5, 0, {15, 2}}, {4, 0, {0, 17}}, {3, 21, {17, 3}}, {2, 21, {2, 18}}};
    for (const Case& c : cases) {
        frame_counter = c.frame;
        demo_pair_index = c.index;
        Setup_Demo_Match();
        EXPECT_EQ(selection, c.expected) << "frame " << c.frame << " row " << c.index;
    }
}

}  // namespace
