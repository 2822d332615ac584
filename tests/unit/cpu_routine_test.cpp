// The shared character routine: the order of its situations and the rules
// only some characters have, on a small fight.
#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "tests/unit/cpu_fixture.h"

namespace {

// SetUp plants 77 in side 0's last command as a marker: a routine that ends on a post leaves it at
// 77, one that falls through to its tail runs the repetition check and changes it.
class Cpu_Routine_Test : public Cpu_Test {
protected:
    void SetUp() override {
        Cpu_Test::SetUp();
        cpu_last_command[0] = 77;  // shows whether the repetition check ran
    }
    // Free and ready at distance d.
    static void Free_And_Ready(float d) {
        Start(0, 0, 5);
        // An attack wait equal to the interval counts as ready; tests that call Start without this
        // line leave the side waiting.
        cpu_attack_wait[0] = cpu_attack_interval[0];
        fighter_distance = d;
    }
    // cpu_random for a sum S (life 75 + random + interval 70) of s >= 145.
    static void Set_S(int s) { cpu_random[0] = s - 75 - 70; }
    // All three must hold at once: the stance the post set, its command id, and a single press of
    // the button.
    static bool Posted(int stance, int command, int button) {
        const Fighter& f = Fighter_Of(0);
        return f.stance == stance && f.command_id == command && Pressed(0, button) == 1;
    }
};

// While getting up the routine only holds left: no down tap at the opponent's dash, and the
// unchanged marker shows it never reached the repetition check.
TEST_F(Cpu_Routine_Test, GettingUpOnlyAnswersTheGetUp) {
    Start(0, 56, 3);
    Fighter_Of(0).getting_up = 1;
    cpu_attack_wait[0] = 70;
    fighter_distance = 8.0f;
    Start(1, 3, 2);  // a dash a ready side would punish
    Cpu_Think_Ban(0);
    EXPECT_EQ(In(0).left_held, 1);
    EXPECT_EQ(In(0).down_tap_count, 0);
    EXPECT_EQ(cpu_last_command[0], 77);
}

// Both distances are under 16, so Ban answers the started attack with its guard far cell (23,3,p1)
// and holds left, instead of the spacing row's Dash that S = 149 draws (149 mod 5 = 4).
TEST_F(Cpu_Routine_Test, AnAttackWithinSixteenIsGuardedNotSpacedOut) {
    for (float d : {13.0f, 15.9f}) {
        Reset_State();
        Free_And_Ready(d);
        Set_S(149);  // spacing would dash
        Fighter_Of(1).attack_started = 1;
        Start(1, 210, 2);
        Cpu_Think_Ban(0);
        EXPECT_EQ(In(0).left_held, 1) << d;
        EXPECT_EQ(Fighter_Of(0).move, 0) << d;
        EXPECT_TRUE(Posted(23, 3, cpu_punch1)) << d;
    }
}

// Hana with 150 power against a command move holds left and down and presses both kicks in one
// frame; the marker stays at 77 because this answer returns before the repetition check.
TEST_F(Cpu_Routine_Test, CommandMoveAnswerSkipsTheRepetitionCheck) {
    Free_And_Ready(8.0f);
    Fighter_Of(0).power = 150;
    Fighter& other = Fighter_Of(1);
    Start(1, 181, 2);
    other.attack_started = 1;
    other.in_command_move = 1;
    other.attack_class = 3;
    other.life = 9;
    Cpu_Think_Hana(0);
    EXPECT_EQ(In(0).left_held, 1);
    EXPECT_EQ(In(0).down_held, 1);
    EXPECT_EQ(Pressed(0, cpu_kick1) + Pressed(0, cpu_kick2), 2);
    EXPECT_EQ(cpu_last_command[0], 77);
}

// A power post is made only when the character has a move for it and the
// repeat filter lets it through; otherwise the routine goes on as if the
// power post had drawn nothing. Each dead end used to end the routine every
// frame with nothing pressed: the side stood still while its power lasted.
TEST_F(Cpu_Routine_Test, PowerPostWithoutAMoveOrDroppedAsARepeatFallsThrough) {
    struct Case {
        const char* what;
        int character, stance;
        float d;
        int interval, random;
        std::array<int, 3> posted;
        int command, button;  // the power post drawn
        bool posts;
    };
    // No slot equals command 0 or 1, so the repeat filter passes every fresh case; {0,0,0} and
    // {1,1,1} repeat the drawn command three times and drop it.
    constexpr std::array<int, 3> fresh = {5, 5, 5};
    // Rabalt's power key is the interval: 70 is even and draws remainder 0, (-,1,p1) in stance 0
    // and (-,0,k1) in stance 23, while 71 draws (-,0,p1). The others key on the random draw: for
    // Kaiden far, 400 draws (0,1,p1) and 401 draws (23,0,k1).
    const Case cases[] = {
        {"rabalt, even interval, stance 0: slot 5 is empty", 6, 0, 11.0f, 70, 400, fresh, 1, cpu_punch1, false},
        {"rabalt, the same near", 6, 0, 8.0f, 70, 400, fresh, 1, cpu_punch1, false},
        {"rabalt, even interval, stance 23", 6, 23, 11.0f, 70, 400, fresh, 0, cpu_kick1, true},
        {"rabalt, odd interval", 6, 0, 11.0f, 71, 400, fresh, 0, cpu_punch1, true},
        {"rabalt, odd interval, posted three times", 6, 0, 11.0f, 71, 400, {0, 0, 0}, 0, cpu_punch1, false},
        {"kaiden far, random even: slot 5 is empty", 2, 0, 11.0f, 70, 400, fresh, 1, cpu_punch1, false},
        {"kaiden far, random odd: slot 3 is empty", 2, 0, 11.0f, 70, 401, fresh, 0, cpu_kick1, false},
        {"kaiden near", 2, 0, 8.0f, 70, 400, fresh, 0, cpu_punch1, true},
        {"hana far, random odd: slot 7 is empty", 1, 0, 11.0f, 70, 401, fresh, 1, cpu_kick1, false},
        {"hana near, stance 23: slot 7 is empty", 1, 23, 8.0f, 70, 400, fresh, 1, cpu_kick1, false},
        {"hana near, stance 0", 1, 0, 8.0f, 70, 400, fresh, 1, cpu_punch1, true},
        {"ban far, posted three times", 0, 0, 11.0f, 70, 400, {1, 1, 1}, 1, cpu_punch1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_State();
        Init_Move_Tables();
        character_id = {c.character, 4};
        Free_And_Ready(c.d);
        Fighter& self = Fighter_Of(0);
        self.stance = c.stance;
        self.power = 250;  // wants a power post whatever the draw
        cpu_attack_interval[0] = cpu_attack_wait[0] = c.interval;
        frame_counter = c.random - self.power;  // Cpu_Control draws frame + power + clock
        cpu_posted_commands[0] = c.posted;
        cpu_command_history[0] = {9, 9, 9};  // the tail's repetition check drops nothing
        cpu_last_command[0] = 77;
        Cpu_Control(0, c.character);
        // The draw must come out as the case assumes (frame 150 plus power 250 gives 400 for most
        // cases); otherwise the cell being judged is not the one named.
        ASSERT_EQ(cpu_random[0], c.random);
        const bool posted = self.command_id == c.command && Pressed(0, c.button) == 1;
        EXPECT_EQ(posted, c.posts);
        // A post ends the routine; falling through reaches the tail.
        EXPECT_EQ(cpu_last_command[0] == 77, c.posts);
        if (!c.posts) {
            EXPECT_EQ(self.stance, c.stance) << "a post that was not made changed the stance";
        }
    }
}

// Expected posts follow each sheet's punish row. Ban at stage 10 uses its last stage cell (0,4,p1)
// at 12.9 but not at 13.0; at stage 0 with direction 1 it posts its far cell (0,5,k1) from 10.1 to
// 14.4 and nothing at 9.9 or 10.0; with direction 0 it posts its near cell (23,4,k1). Hana has no
// last stage cell, so stage 10 still posts (0,4,p1); Crow posts nothing at 14.5.
TEST_F(Cpu_Routine_Test, AirborneOpponentIsPunishedByLadderStage) {
    struct Case {
        Cpu_Routine routine;
        int stage, direction;
        float d;
        int stance, command, button;  // command -1: no punish
    };
    const Case cases[] = {
        {Cpu_Think_Ban, 10, 1, 12.9f, 0, 4, cpu_punch1},
        {Cpu_Think_Ban, 10, 1, 13.0f, 0, -1, 0},
        {Cpu_Think_Ban, 0, 1, 10.0f, 0, -1, 0},
        {Cpu_Think_Ban, 0, 1, 10.1f, 0, 5, cpu_kick1},
        {Cpu_Think_Ban, 0, 1, 14.4f, 0, 5, cpu_kick1},
        {Cpu_Think_Ban, 0, 0, 9.9f, 23, 4, cpu_kick1},
        {Cpu_Think_Ban, 0, 1, 9.9f, 0, -1, 0},
        {Cpu_Think_Hana, 0, 1, 9.9f, 0, 4, cpu_punch1},
        {Cpu_Think_Hana, 10, 1, 14.4f, 0, 4, cpu_punch1},
        {Cpu_Think_Crow, 0, 1, 10.0f, 0, 5, cpu_kick1},
        {Cpu_Think_Crow, 0, 0, 9.0f, 23, 4, cpu_punch1},
        {Cpu_Think_Crow, 0, 1, 14.5f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        Reset_State();
        cpu_last_command[0] = 77;
        Free_And_Ready(c.d);
        ladder_stage = c.stage;
        Start(1, 21, 4);
        Fighter_Of(1).airborne = 1;
        Fighter_Of(1).jump_direction = c.direction;
        c.routine(0);
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " direction " << c.direction << " d " << c.d);
        // No punish: the marker changed, so the routine went on to its tail, and neither punish
        // command was posted.
        if (c.command < 0) {
            EXPECT_NE(cpu_last_command[0], 77);  // went on to the tail
            EXPECT_NE(Fighter_Of(0).command_id, 4);
            EXPECT_NE(Fighter_Of(0).command_id, 5);
        } else {
            EXPECT_TRUE(Posted(c.stance, c.command, c.button));
            EXPECT_EQ(cpu_last_command[0], 77);
        }
    }
}

// At 25 the routine sets move 1 without holding up; at 24.9 it holds up and right instead.
// cpu_random 0 and a CPU opponent fix the inputs.
TEST_F(Cpu_Routine_Test, FarBandsChargeOrApproachAtTwentyFiveAndJumpBelow) {
    Free_And_Ready(25.0f);
    cpu_random[0] = 0;
    is_human[1] = 0;
    Cpu_Think_Ban(0);
    EXPECT_EQ(Fighter_Of(0).move, 1);
    EXPECT_EQ(In(0).up_held, 0);

    Reset_State();
    Free_And_Ready(24.9f);
    Cpu_Think_Ban(0);
    EXPECT_EQ(In(0).up_held, 1);
    EXPECT_EQ(In(0).right_held, 1);
}

// S = 150 draws remainder 0 of Ban's stance 0 middle far row, the LJ cell. At 12 the frame count
// decides: 3 jumps, 4 holds down and presses k2; at 11.5 it presses k2 without down.
TEST_F(Cpu_Routine_Test, LowOrJumpKick) {
    struct Case {
        float d;
        int frames;
        bool jump, down, kick2;
    };
    for (const Case c : {Case{12.0f, 3, true, false, false}, Case{12.0f, 4, false, true, true},
                         Case{11.5f, 3, false, false, true}}) {
        Reset_State();
        Free_And_Ready(c.d);
        frame_counter = c.frames;
        Set_S(150);  // stance 0 table, remainder 0
        Cpu_Think_Ban(0);
        SCOPED_TRACE(testing::Message() << "d " << c.d << " frames " << c.frames);
        EXPECT_EQ(In(0).up_held == 1, c.jump);
        EXPECT_EQ(In(0).down_held == 1, c.down);
        EXPECT_EQ(Pressed(0, cpu_kick2) == 1, c.kick2);
    }
}

TEST_F(Cpu_Routine_Test, MiddleRangeDrawsBanCells) {
    struct Case {
        float d;
        int stance, s;
        int command, button, move;
        bool down;
    };
    // Near cells are Ban's middle near row, S mod 5: 150 gives p2/k2 (p2 at 7, k2 at 9), 151 p1,
    // 152 D+p2, 153 M181, 154 (0,1,k1). At 12 in stance 0, 152 mod 5 = 2 gives (-,6,k1); the
    // six-cell stance 23 row gives (-,5,p1) for 153 and (0,3,p1) for 155. Plain presses leave
    // command_id at -1.
    const Case cases[] = {
        {7.0f, 0, 150, -1, cpu_punch2, 0, false}, {9.0f, 0, 150, -1, cpu_kick2, 0, false},
        {7.0f, 0, 151, -1, cpu_punch1, 0, false}, {7.0f, 0, 152, -1, cpu_punch2, 0, true},
        {7.0f, 0, 153, -1, -1, 181, false},       {7.0f, 23, 154, 1, cpu_kick1, 0, false},
        {12.0f, 0, 152, 6, cpu_kick1, 0, false},  {12.0f, 23, 153, 5, cpu_punch1, 0, false},
        {12.0f, 23, 155, 3, cpu_punch1, 0, false},
    };
    for (const Case& c : cases) {
        Reset_State();
        Free_And_Ready(c.d);
        Fighter_Of(0).stance = c.stance;
        Set_S(c.s);
        Cpu_Think_Ban(0);
        SCOPED_TRACE(testing::Message() << "d " << c.d << " stance " << c.stance << " S " << c.s);
        EXPECT_EQ(Fighter_Of(0).command_id, c.command);
        if (c.button >= 0) {
            EXPECT_EQ(Pressed(0, c.button), 1);
        }
        EXPECT_EQ(In(0).down_held == 1, c.down);
        if (c.move != 0) {
            EXPECT_EQ(Fighter_Of(0).move, c.move);
        }
    }
}

// Life -1000 makes the sum negative, so no remainder is drawn: nothing is pressed, the move stays
// 0 and no command is set.
TEST_F(Cpu_Routine_Test, NegativeSumPicksNothingFromTheTables) {
    Free_And_Ready(7.0f);
    Fighter_Of(0).life = -1000;
    Cpu_Think_Ban(0);
    EXPECT_TRUE(Nothing_Pressed(0));
    EXPECT_EQ(Fighter_Of(0).move, 0);
    EXPECT_EQ(Fighter_Of(0).command_id, -1);
}

// Without Free_And_Ready's full attack wait the side holds left at 9.1 but not at 9.3 in move 0,
// and still holds left at 9.5 when its move is 26 or 2.
TEST_F(Cpu_Routine_Test, BacksOffToTenWhileWaiting) {
    struct Case {
        float d;
        int move;
        bool back;
    };
    for (const Case c : {Case{9.1f, 0, true}, Case{9.3f, 0, false}, Case{9.5f, 26, true}, Case{9.5f, 2, true}}) {
        Reset_State();
        Start(0, c.move, 5);
        fighter_distance = c.d;
        Cpu_Think_Ban(0);
        EXPECT_EQ(In(0).left_held == 1, c.back) << "d " << c.d << " move " << c.move;
    }
}

// Side 1 has an active projectile at x 5 with the fighters 20 apart: Ban taps left once, Honoka
// does not.
TEST_F(Cpu_Routine_Test, OnlyHonokaIgnoresProjectiles) {
    for (const auto& [routine, evades] : {std::pair<Cpu_Routine, bool>{Cpu_Think_Ban, true}, std::pair<Cpu_Routine, bool>{Cpu_Think_Honoka, false}}) {
        Reset_State();
        Start(0, 0, 5);
        fighter_distance = 20.0f;
        cpu_random[0] = 3;  // a tap, not a jump
        projectiles[0].active = 1;
        projectiles[0].owner = 1;
        projectiles[0].x = 5.0f;
        routine(0);
        EXPECT_EQ(In(0).left_tap_count == 1, evades);
    }
}

// Opponent in move 2 at distance 7: Eunyu, whose sheet says dash at retreat yes, changes to move
// 3; Ban, whose sheet says no, does not.
TEST_F(Cpu_Routine_Test, RetreatingOpponentDrawsADashFirst) {
    for (const auto& [routine, dashes] : {std::pair<Cpu_Routine, bool>{Cpu_Think_Eunyu, true}, std::pair<Cpu_Routine, bool>{Cpu_Think_Ban, false}}) {
        Reset_State();
        Free_And_Ready(7.0f);
        Set_S(150);
        Start(1, 2, 3);
        routine(0);
        EXPECT_EQ(Fighter_Of(0).move == 3, dashes);
    }
}

TEST_F(Cpu_Routine_Test, RabaltJumpsAtACrouchingOpponentWithoutAnchors) {
    struct Case {
        float d;
        int random;
        bool jump;
    };
    // Odd random values: the even low kick does not come first.
    for (const Case c : {Case{12.0f, 3, true}, Case{14.4f, 9, true}, Case{14.5f, 3, false}, Case{12.0f, 1, false},
                         Case{9.0f, 3, false}}) {
        Reset_State();
        Free_And_Ready(c.d);
        cpu_random[0] = c.random;
        Fighter_Of(1).crouching = 1;
        Start(1, 32, 3);
        Cpu_Think_Rabalt(0);
        SCOPED_TRACE(testing::Message() << "d " << c.d << " random " << c.random);
        EXPECT_EQ(In(0).up_held == 1, c.jump);
        EXPECT_EQ(In(0).right_held == 1, c.jump);
        // Without the jump, at 10 or more Rabalt posts (0,3,p1), its mid and far low answer; under
        // 10 it takes its near low answer, move 188.
        if (!c.jump && c.d >= 10.0f) {
            EXPECT_TRUE(Posted(0, 3, cpu_punch1));
        }
        if (c.d < 10.0f) {
            EXPECT_EQ(Fighter_Of(0).move, 188);
        }
    }
}

// Kept as designed: the routine's own down hold plus the driver's refreshes
// the hold every frame, so a crouch once pressed lasts as long as the
// routine keeps reaching its tail.
TEST_F(Cpu_Routine_Test, CrowKeepsHoldingDownAfterOnePress) {
    // Ban (0) holds down only for the 4 frames preset in cpu_down_hold; Crow (9), whose profile
    // holds down in the tail, holds it for all 20 frames.
    for (const auto& [character, frames_down] : {std::pair{0, 4}, std::pair{9, 20}}) {
        Reset_State();
        Start(0, 181, 2);  // busy: nothing to press, straight to the tail
        fighter_distance = 20.0f;
        cpu_down_hold[0] = 4;
        int held = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Cpu_Control(0, character);
            held += In(0).down_held;
        }
        EXPECT_EQ(held, frames_down) << "character " << character;
    }
}

}  // namespace
