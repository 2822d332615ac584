// The CPU control driver: random value, tick, dispatch, the three filters,
// the attack wait and the repetition check.
#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "tests/unit/cpu_fixture.h"

namespace {

constexpr int no_routine = 99;

using Cpu_Driver_Test = Cpu_Test;

// The expected values fit (frame_counter + power + round_clock) % 1333, with 1555 added for player
// 1. For example, 29999 + 300 + 9000 = 39299, and 39299 - 29 * 1333 = 642; for player 1, 1000 +
// 300 + 32 = 1332, plus 1555 gives 2887.
TEST_F(Cpu_Driver_Test, RandomValueRangesForBothPlayers) {
    struct Case {
        int player, frames, power, clock, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},          {0, 1332, 0, 0, 1332},     {0, 1333, 0, 0, 0},
        {0, 29999, 300, 9000, 642}, {1, 0, 0, 0, 1555},        {1, 1000, 300, 32, 2887},
        {1, 1333, 0, 0, 1555},
    };
    for (const Case& c : cases) {
        Reset_State();
        frame_counter = c.frames;
        round_clock = c.clock;
        Fighter_Of(c.player).power = c.power;
        Cpu_Control(c.player, no_routine);
        EXPECT_EQ(cpu_random[At(c.player)], c.expected) << "player " << c.player << " frames " << c.frames;
    }
}

// One tick counter is shared by both players, and each Cpu_Control call advances it whichever side
// acts. It reaches 10001, and the next call wraps it to 0 rather than to 10002.
TEST_F(Cpu_Driver_Test, TickCountsActingPassesAndWrapsAfter10001) {
    cpu_tick = 10000;
    Cpu_Control(0, no_routine);
    EXPECT_EQ(cpu_tick, 10001);
    Cpu_Control(1, no_routine);
    EXPECT_EQ(cpu_tick, 0);
    Cpu_Control(0, no_routine);
    EXPECT_EQ(cpu_tick, 1);
}

// Round states 1 and 2, or a fighter in move 3, are the cases where the driver only refreshes the
// random value and clears the input. The random value is 77 because power and clock are zero; the
// tick, the attack wait and the down hold all keep their values even though routine 0 was asked
// for.
TEST_F(Cpu_Driver_Test, KnockOutAndForwardDashOnlyRefreshTheRandomAndClear) {
    struct Case {
        int round, move;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{0, 3}}) {
        Reset_State();
        round_state = c.round;
        Start(0, c.move, 2);
        frame_counter = 77;
        cpu_tick = 5;
        cpu_attack_wait[0] = 3;
        cpu_down_hold[0] = 3;
        In(0).down_held = 1;
        In(0).button_pressed[0] = 1;
        Cpu_Control(0, 0);
        EXPECT_EQ(cpu_random[0], 77);
        EXPECT_TRUE(Nothing_Pressed(0)) << "round " << c.round << " move " << c.move;
        EXPECT_EQ(cpu_tick, 5);
        EXPECT_EQ(cpu_attack_wait[0], 3);
        EXPECT_EQ(cpu_down_hold[0], 3);
    }
}

// Keys held on the CPU side's keyboard half must not spell a command for it.
TEST_F(Cpu_Driver_Test, ClearsTheInputAndTheCommandOfABystander) {
    // Reset_State leaves is_human at {0, 0}, so player 1 is driven by the CPU. Both round states
    // must wipe the held direction, the tap and the button, and put command_id back to -1.
    for (int round : {0, 1}) {
        Reset_State();
        round_state = round;
        In(1).right_held = 1;
        In(1).down_held = 1;
        In(1).right_tap_count = 1;
        In(1).button_pressed[2] = 1;
        Fighter_Of(1).command_id = 5;
        Cpu_Control(1, no_routine);
        EXPECT_EQ(Fighter_Of(1).command_id, -1) << "round " << round;
        EXPECT_TRUE(Nothing_Pressed(1));
    }
}

// Ids 10 to 14 reuse the routines of lower ids, while 15, 29 and -1 map to nullptr, so Cpu_Control
// must cope with a missing routine.
TEST_F(Cpu_Driver_Test, DispatchesCharacterIdsToTheirRoutines) {
    const std::pair<int, Cpu_Routine> cases[] = {
        {0, Cpu_Think_Ban},     {1, Cpu_Think_Hana},    {2, Cpu_Think_Kaiden}, {3, Cpu_Think_Eunyu},
        {4, Cpu_Think_Bruce},   {5, Cpu_Think_Honoka},  {6, Cpu_Think_Rabalt}, {7, Cpu_Think_Reimei},
        {8, Cpu_Think_Robot},   {9, Cpu_Think_Crow},    {10, Cpu_Think_Eunyu}, {11, Cpu_Think_Ban},
        {12, Cpu_Think_Reimei}, {13, Cpu_Think_Crow},   {14, Cpu_Think_Ban},   {15, nullptr},
        {29, nullptr},          {-1, nullptr},
    };
    for (const auto& [id, routine] : cases) EXPECT_EQ(Cpu_Routine_Of(id), routine) << "id " << id;
}

// Id 15 has no routine, yet the down hold still re-presses down and counts from 2 to 1. The attack
// wait also grows by one, from 10 to 11, toward the interval.
TEST_F(Cpu_Driver_Test, AnIdWithoutRoutineStillRunsTheFiltersAndTheWait) {
    cpu_down_hold[0] = 2;
    cpu_attack_wait[0] = 10;
    Cpu_Control(0, 15);
    EXPECT_EQ(In(0).down_held, 1);
    EXPECT_EQ(cpu_down_hold[0], 1);
    EXPECT_EQ(cpu_attack_wait[0], 11);
}

// The first call sees the fighter's own down press and starts the hold. The next three calls press
// down again on input that was cleared, and the fourth stops, so one press covers four frames.
TEST_F(Cpu_Driver_Test, ADownPressLastsFourFrames) {
    In(0).down_held = 1;
    Cpu_Hold_Down(0);
    for (int frame = 1; frame <= 4; ++frame) {
        In(0) = {};
        Cpu_Hold_Down(0);
        EXPECT_EQ(In(0).down_held, frame <= 3 ? 1 : 0) << "frame " << frame;
    }
}

// Input is rebuilt each frame as a fresh post of command 5. The first three posts fill the history
// with 5s, and on the fourth both the button and the down direction are withdrawn.
TEST_F(Cpu_Driver_Test, OneCommandIsPostedAtMostThreeTimesRunning) {
    Fighter_Of(0).command_id = 5;
    for (int frame = 1; frame <= 4; ++frame) {
        In(0) = {};
        In(0).button_pressed[1] = 1;
        In(0).down_held = 1;
        Cpu_Avoid_Repeat(0);
        EXPECT_EQ(Pressed(0, cpu_kick1), frame <= 3 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(In(0).down_held, 0);
    EXPECT_EQ(cpu_posted_commands[0], (std::array<int, 3>{5, 5, 5}));
}

// The filter records a command only when a button is pressed with it, and a press with command -1
// passes untouched.
TEST_F(Cpu_Driver_Test, RepeatFilterIgnoresPlainPressesAndUnpressedCommands) {
    cpu_posted_commands[0] = {4, 4, 4};
    Fighter_Of(0).command_id = 4;
    Cpu_Avoid_Repeat(0);  // no button
    EXPECT_EQ(cpu_posted_commands[0], (std::array<int, 3>{4, 4, 4}));
    Fighter_Of(0).command_id = -1;
    In(0).button_pressed[0] = 1;
    Cpu_Avoid_Repeat(0);
    EXPECT_EQ(Pressed(0, cpu_punch1), 1);
}

// Kept as the histories start: all zeros, so command 0 counts as posted
// three times until another command has been posted.
TEST_F(Cpu_Driver_Test, ZeroStartedHistoryDropsCommandZero) {
    Fighter_Of(0).command_id = 0;
    In(0).button_pressed[0] = 1;
    // The history starts as three zeros, so this first post of command 0 already looks like a
    // fourth repeat and its punch1 is dropped.
    Cpu_Avoid_Repeat(0);
    EXPECT_EQ(Pressed(0, cpu_punch1), 0);
    // Posting command 3 pushes a non-zero entry into the history, so it no longer holds three
    // zeros.
    Fighter_Of(0).command_id = 3;
    In(0).button_pressed[0] = 1;
    Cpu_Avoid_Repeat(0);
    // The punch1 press set before the command-3 post is still in the input. With a 3 now in the
    // history, command 0 goes through.
    Fighter_Of(0).command_id = 0;
    Cpu_Avoid_Repeat(0);
    EXPECT_EQ(Pressed(0, cpu_punch1), 1);
}

TEST_F(Cpu_Driver_Test, LowLifeCancelsCommandMovesAgainstAStandingOpponent) {
    struct Case {
        int life, base, opponent_move, command;
        float distance;
        bool cancelled;
        bool swapped_to_low_kick;
    };
    // Life must be strictly below the bound to cancel. Against opponent move 22 the cancel also
    // turns into down plus kick2 when the distance is under 11.5, as the 11.4 and 11.5 rows show.
    const Case cases[] = {
        {74, 70, 0, 3, 12.0f, true, false},    // (220 - 70) / 2 = 75
        {75, 70, 0, 3, 12.0f, false, false},
        {9, 200, 26, 7, 12.0f, true, false},   // bound 10
        {10, 200, 26, 7, 12.0f, false, false},
        {74, 70, 180, 3, 12.0f, false, false}, // the opponent attacks
        {74, 70, 0, 2, 12.0f, false, false},   // a super command
        {74, 70, 22, 3, 11.4f, true, true},
        {74, 70, 22, 3, 11.5f, true, false},
    };
    for (const Case& c : cases) {
        Reset_State();
        Fighter_Of(0).life = c.life;
        cpu_attack_interval_base[0] = c.base;
        Start(1, c.opponent_move, 2);
        fighter_distance = c.distance;
        Fighter_Of(0).command_id = c.command;
        In(0).button_pressed[0] = 1;
        Cpu_Cancel_Command(0);
        SCOPED_TRACE(testing::Message() << "life " << c.life << " base " << c.base << " move " << c.opponent_move
                                        << " command " << c.command << " d " << c.distance);
        // A cancelled command loses both its id and its punch1. The swap to a low kick adds kick2
        // and down after the cancel.
        EXPECT_EQ(Fighter_Of(0).command_id, c.cancelled ? -1 : c.command);
        EXPECT_EQ(Pressed(0, cpu_punch1), c.cancelled ? 0 : 1);
        EXPECT_EQ(Pressed(0, cpu_kick2), c.swapped_to_low_kick ? 1 : 0);
        EXPECT_EQ(In(0).down_held, c.swapped_to_low_kick ? 1 : 0);
    }
}

// The wait climbs by one per call until it reaches the interval and then stays there.
TEST_F(Cpu_Driver_Test, AttackWaitFillsToTheIntervalAndAnyPressEmptiesIt) {
    cpu_attack_interval[0] = 3;
    for (int expected : {1, 2, 3, 3, 3}) {
        Cpu_Update_Attack_Wait(0);
        EXPECT_EQ(cpu_attack_wait[0], expected);
    }
    cpu_attack_wait[0] = 50;  // the interval shrank below it
    Cpu_Update_Attack_Wait(0);
    EXPECT_EQ(cpu_attack_wait[0], 3);
    // Each of the four buttons on its own resets a full wait to zero.
    for (int button = 0; button < 4; ++button) {
        In(0) = {};
        cpu_attack_wait[0] = 3;
        In(0).button_pressed[At(button)] = 1;
        Cpu_Update_Attack_Wait(0);
        EXPECT_EQ(cpu_attack_wait[0], 0) << "button " << button;
    }
}

// The 70 rows are refills to the full wait the other tests also reach. The 11 rows only show the
// usual growth by one from 10, which happens for offset 7 (frame 1808), for stage 3, and for move
// 181.
TEST_F(Cpu_Driver_Test, PlainAttackPastItsMiddleRefillsTheWaitFromStageFour) {
    struct Case {
        int stage, move, offset, expected_wait;
    };
    // Move 180 runs 1801..1809: past the middle means beyond 1805 + 3.
    const Case cases[] = {
        {4, 180, 8, 70}, {4, 180, 7, 11}, {3, 180, 8, 11}, {10, 40, 8, 70}, {10, 181, 8, 11},
    };
    for (const Case& c : cases) {
        Reset_State();
        ladder_stage = c.stage;
        Start(0, c.move, c.offset);
        cpu_attack_wait[0] = 10;
        Cpu_Control(0, no_routine);
        EXPECT_EQ(cpu_attack_wait[0], c.expected_wait) << "stage " << c.stage << " move " << c.move;
    }
}

// Cpu_Check_Repetition matches command 4 with stance 23 at one history entry. Because random runs
// through 0..999, the drop counts are exact: a match in entry 0 drops 800 of them, entry 1 drops
// 500 and entry 2 drops 300.
TEST_F(Cpu_Driver_Test, RepetitionDropsBeatenCommandsEightFiveAndThreeInTen) {
    struct Case {
        int entry;
        int expected_drops;
    };
    for (const Case c : {Case{0, 800}, Case{1, 500}, Case{2, 300}}) {
        int drops = 0;
        for (int random = 0; random < 1000; ++random) {
            In(0) = {};
            cpu_command_history[0] = {1, 1, 1};
            cpu_stance_history[0] = {0, 0, 0};
            cpu_command_history[0][At(c.entry)] = 4;
            cpu_stance_history[0][At(c.entry)] = 23;
            cpu_random[0] = random;
            Fighter_Of(0).command_id = 4;
            Fighter_Of(0).stance = 23;
            In(0).button_pressed[0] = 1;
            Cpu_Check_Repetition(0);
            if (Pressed(0, cpu_punch1) == 0) {
                ++drops;
            } else {
                // A press that survives is remembered as the last command and stance.
                EXPECT_EQ(cpu_last_command[0], 4);
                EXPECT_EQ(cpu_last_stance[0], 23);
            }
        }
        EXPECT_EQ(drops, c.expected_drops) << "entry " << c.entry;
    }
}

// Entry 0 has the command but a different stance, and entries 1 and 2 differ in both, so nothing
// counts as a repeat.
TEST_F(Cpu_Driver_Test, RepetitionMatchesCommandAndStanceTogether) {
    cpu_command_history[0] = {4, 9, 9};
    cpu_stance_history[0] = {0, 9, 9};
    cpu_random[0] = 9;
    Fighter_Of(0).command_id = 4;
    Fighter_Of(0).stance = 23;
    In(0).button_pressed[0] = 1;
    Cpu_Check_Repetition(0);
    EXPECT_EQ(Pressed(0, cpu_punch1), 1);
}

TEST_F(Cpu_Driver_Test, NegativeDrawValuesPickNothing) {
    Cpu_Table table;
    table.modulus = 5;
    for (auto& entry : table.entries) entry.act = Cpu_Act::dash;
    // Negative values pick nothing, including one near the int minimum, while 0 picks the first
    // entry.
    for (int value : {-1, -5, -7, -2147483647}) EXPECT_EQ(Cpu_Draw(table, value).act, Cpu_Act::nothing) << value;
    EXPECT_EQ(Cpu_Draw(table, 0).act, Cpu_Act::dash);
    // A zero modulus makes every draw pick nothing.
    table.modulus = 0;
    EXPECT_EQ(Cpu_Draw(table, 3).act, Cpu_Act::nothing);
    table.modulus = 11;  // more than the table holds
    EXPECT_EQ(Cpu_Draw(table, 10).act, Cpu_Act::nothing);

    // A negative random value drops nothing in the repetition check.
    cpu_random[0] = -3;
    Fighter_Of(0).command_id = 0;
    In(0).button_pressed[0] = 1;
    Cpu_Check_Repetition(0);
    EXPECT_EQ(Pressed(0, cpu_punch1), 1);
}

}  // namespace
