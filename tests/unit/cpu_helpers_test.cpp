// The CPU's decision helpers: gates, presses, jumps, dashes, the approach
// walk, the early answers, the get-up decision and the power charge.
#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "tests/unit/cpu_fixture.h"

namespace {

using Cpu_Helpers_Test = Cpu_Test;

// An idle move 0 passes only once the wait reaches 70. Move 181 is refused even with the wait
// full.
TEST_F(Cpu_Helpers_Test, AttackGateNeedsAFullWait) {
    Start(0, 0, 5);
    cpu_attack_wait[0] = 69;
    EXPECT_EQ(Cpu_Attack_Ready(0), 0);
    cpu_attack_wait[0] = 70;
    EXPECT_EQ(Cpu_Attack_Ready(0), 1);
    Start(0, 181, 5);  // neither free nor a plain attack
    EXPECT_EQ(Cpu_Attack_Ready(0), 0);
}

// Even when the gate refuses, it still runs the free test, and that test clears the crouching and
// attack_started flags as a side effect; the crouching gate clears attack_started the same way.
TEST_F(Cpu_Helpers_Test, AttackGateAsksTheFreeTestEvenWhenItFails) {
    Start(0, 0, 5);
    Fighter_Of(0).crouching = 1;
    Fighter_Of(0).attack_started = 1;
    EXPECT_EQ(Cpu_Attack_Ready(0), 0);
    EXPECT_EQ(Fighter_Of(0).crouching, 0);
    EXPECT_EQ(Fighter_Of(0).attack_started, 0);

    Start(0, 32, 5);
    Fighter_Of(0).attack_started = 1;
    EXPECT_EQ(Cpu_Attack_Ready_Crouching(0), 0);
    EXPECT_EQ(Fighter_Of(0).attack_started, 0);
}

// Offset 5 gives frame 1806, inside the later half, while offset 4 gives 1805, outside it. An
// interval of 50 passes from an empty wait and fills the wait to the interval, while 51 does not.
TEST_F(Cpu_Helpers_Test, ShortIntervalMakesTheLaterHalfOfAPlainAttackReady) {
    struct Case {
        int interval, offset, ready;
    };
    // Move 180 runs 1801..1809: the later half starts after 1809 - 4.
    for (const Case c : {Case{50, 5, 1}, Case{50, 4, 0}, Case{51, 5, 0}}) {
        Start(0, 180, c.offset);
        cpu_attack_interval[0] = c.interval;
        cpu_attack_wait[0] = 0;
        EXPECT_EQ(Cpu_Attack_Ready(0), c.ready) << "interval " << c.interval << " offset " << c.offset;
        EXPECT_EQ(cpu_attack_wait[0], c.ready == 1 ? c.interval : 0);
    }
}

TEST_F(Cpu_Helpers_Test, CrouchingGateNeedsACrouchPastItsFirstFrame) {
    struct Case {
        int move, offset, push, ready;
    };
    // Moves 30, 32 and 35 pass once past their first frame. A push_frames of 1 blocks move 35, and
    // move 0 is not a crouch.
    const Case cases[] = {{32, 1, 0, 1}, {32, 0, 0, 0}, {30, 3, 0, 1}, {35, 2, 0, 1}, {35, 2, 1, 0}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        Start(0, c.move, c.offset);
        Fighter_Of(0).push_frames = c.push;
        cpu_attack_wait[0] = 70;
        EXPECT_EQ(Cpu_Attack_Ready_Crouching(0), c.ready) << "move " << c.move << " offset " << c.offset;
    }
}

TEST_F(Cpu_Helpers_Test, AirGateByAirTimeAndTheOpponentsCrouch) {
    struct Case {
        int air_frames, opponent_move;
        float distance;
        int ready;
    };
    // Move 9 at offset 3 is the airborne state used here. Against move 0 the gate needs at least
    // 16 air frames and a distance below 10. Against moves 37 and 32 a distance of 6.4 passes,
    // while against move 40 a distance of 6.5 fails.
    const Case cases[] = {
        {16, 0, 9.9f, 1}, {15, 0, 5.0f, 0}, {16, 0, 10.0f, 0}, {20, 37, 6.4f, 1}, {20, 40, 6.5f, 0}, {20, 32, 6.4f, 1},
    };
    for (const Case& c : cases) {
        Start(0, 9, 3);
        Fighter_Of(0).air_frames = c.air_frames;
        Fighter_Of(0).air_attack_ready = 1;
        Start(1, c.opponent_move, 2);
        fighter_distance = c.distance;
        EXPECT_EQ(Cpu_Air_Attack_Ready(0), c.ready) << "air " << c.air_frames << " d " << c.distance;
    }
}

TEST_F(Cpu_Helpers_Test, ForwardAndBackFollowTheFacing) {
    struct Case {
        int player, right_facing, move;
        bool forward;
        int left, right;
    };
    // Forward means right for the right-facing player and left for the other side, and back is the
    // reverse. From moves 2, 1, 21 and 4 the listed direction presses nothing.
    const Case cases[] = {
        {0, 0, 0, true, 0, 1},  {0, 0, 0, false, 1, 0}, {1, 0, 0, true, 1, 0}, {1, 0, 0, false, 0, 1},
        {0, 1, 0, true, 1, 0},  {1, 1, 0, true, 0, 1},  {0, 0, 2, true, 0, 0}, {0, 0, 1, false, 0, 0},
        {0, 0, 21, true, 0, 0}, {0, 0, 4, false, 0, 0},
    };
    for (const Case& c : cases) {
        player_input = {};
        right_facing_player = c.right_facing;
        left_facing_player = 1 - c.right_facing;
        Start(c.player, c.move, 2);
        if (c.forward) {
            Cpu_Press_Forward(c.player);
        } else {
            Cpu_Press_Back(c.player);
        }
        SCOPED_TRACE(testing::Message() << "player " << c.player << " right-facing " << c.right_facing << " move "
                                        << c.move << (c.forward ? " forward" : " back"));
        EXPECT_EQ(In(c.player).left_held, c.left);
        EXPECT_EQ(In(c.player).right_held, c.right);
    }
}

TEST_F(Cpu_Helpers_Test, JumpsStartOnlyFromSettledStandingMoves) {
    struct Case {
        int move, offset;
        bool back, jumps;
    };
    // A jump needs a settled move: offset 1 of move 0 is too early, and move 180 or back jumps
    // from 22 and 8 are refused. A jump presses up plus the direction and arms air_attack_ready.
    const Case cases[] = {
        {0, 2, false, true},  {0, 1, false, false}, {35, 4, false, true}, {180, 4, false, false},
        {2, 3, false, true},  {0, 2, true, true},   {22, 2, true, false}, {8, 2, true, false},
    };
    for (const Case& c : cases) {
        player_input = {};
        Start(0, c.move, c.offset);
        Fighter_Of(0).air_attack_ready = 0;
        if (c.back) {
            Cpu_Jump_Back(0);
        } else {
            Cpu_Jump_Forward(0);
        }
        SCOPED_TRACE(testing::Message() << "move " << c.move << " offset " << c.offset << (c.back ? " back" : ""));
        EXPECT_EQ(In(0).up_held, c.jumps ? 1 : 0);
        EXPECT_EQ(Fighter_Of(0).air_attack_ready, c.jumps ? 1 : 0);
        // Player 0 is right-facing, so a back jump holds left and a forward jump holds right.
        EXPECT_EQ(c.back ? In(0).left_held : In(0).right_held, c.jumps ? 1 : 0);
    }
}

TEST_F(Cpu_Helpers_Test, DashesStartFromIdleOnly) {
    struct Case {
        int move, offset;
        bool back;
        int expected;
    };
    // A forward dash from move 0 at offset 2, or from move 23, enters move 3, and a back dash
    // enters move 4. Offset 1 of move 0 and move 22 keep their move.
    const Case cases[] = {{0, 2, false, 3}, {23, 5, false, 3}, {0, 1, false, 0}, {22, 4, false, 22}, {0, 2, true, 4}};
    for (const Case& c : cases) {
        Start(0, c.move, c.offset);
        if (c.back) {
            Cpu_Start_Back_Dash(0);
        } else {
            Cpu_Start_Dash(0);
        }
        EXPECT_EQ(Fighter_Of(0).move, c.expected) << "move " << c.move << " offset " << c.offset;
        if (c.expected != c.move) {
            // A started dash always begins at the first frame of its new move.
            EXPECT_EQ(Fighter_Of(0).frame_cursor, Fighter_Of(0).move_first_frame[At(c.expected)]);
        }
    }
}

// With frame_counter 123, player 0 enters move 1 at its first frame and is given 73 walking
// frames.
TEST_F(Cpu_Helpers_Test, ApproachWalksForwardForItsFramesThenStops) {
    frame_counter = 123;
    Cpu_Start_Approach(0);
    EXPECT_EQ(Fighter_Of(0).move, 1);
    EXPECT_EQ(Fighter_Of(0).frame_cursor, Fighter_Of(0).move_first_frame[1]);
    EXPECT_EQ(cpu_approach[0], 1);
    EXPECT_EQ(cpu_approach_frames[0], 73);

    // In stance 23 a running forward walk keeps its frame.
    Fighter_Of(1).stance = 23;
    Start(1, 25, 4);
    Cpu_Start_Approach(1);
    EXPECT_EQ(Fighter_Of(1).frame_cursor, Fighter_Of(1).move_first_frame[25] + 4);

    // At 12.0 the walk is too far for the close punch. It holds right once per remaining frame, so
    // twice for 2 frames, and the third call ends the approach.
    fighter_distance = 12.0f;
    cpu_approach_frames[0] = 2;
    for (int frame = 0; frame < 3; ++frame) {
        player_input = {};
        Cpu_Continue_Approach(0);
        EXPECT_EQ(In(0).right_held, frame < 2 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(cpu_approach[0], 0);
}

TEST_F(Cpu_Helpers_Test, ApproachEndsWhenTheWalkBreaksOrWithAPunchUpClose) {
    // Move 180 is not the walk, so the approach ends without pressing anything.
    Start(0, 180, 2);
    cpu_approach[0] = 1;
    cpu_approach_frames[0] = 40;
    Cpu_Continue_Approach(0);
    EXPECT_EQ(cpu_approach[0], 0);
    EXPECT_TRUE(Nothing_Pressed(0));

    Start(0, 1, 2);
    cpu_approach[0] = 1;
    // At 5.4 inside the walk, the approach turns into a punch2 and ends.
    fighter_distance = 5.4f;
    Cpu_Continue_Approach(0);
    EXPECT_EQ(Pressed(0, cpu_punch2), 1);
    EXPECT_EQ(cpu_approach[0], 0);
}

TEST_F(Cpu_Helpers_Test, StanceToggles) {
    for (const auto& [from, to] : {std::pair{0, 23}, std::pair{23, 0}, std::pair{7, 0}}) {
        Fighter_Of(0).stance = from;
        // The stance goes 0 to 23 and 23 to 0, and any other stance falls back to 0.
        Cpu_Toggle_Stance(0);
        EXPECT_EQ(Fighter_Of(0).stance, to);
    }
}

TEST_F(Cpu_Helpers_Test, ChainFollowUpsDecodeRealChainRows) {
    // Init_Move_Tables supplies the real chain rows that the cases decode.
    Init_Move_Tables();
    struct Case {
        int character, move, life, random, power;
        int result, command, stance, punch1, kick1;
    };
    const Case cases[] = {
        // Odd sum: the last row from the move, code 12 -> command 3, stance 23, punch1.
        {0, 181, 75, 2, 0, 1, 3, 23, 1, 0},
        // Even sum, odd random: the first row only, code 22 -> command 5, stance 23, kick1.
        {0, 181, 75, 1, 0, 1, 5, 23, 0, 1},
        // Even sum, even random: every row presses, the last post wins.
        {0, 181, 74, 2, 0, 1, 3, 23, 1, 1},
        // A costly code (4) needs the power; the answer is 1 either way.
        {0, 305, 75, 2, 50, 1, -1, 0, 0, 0},
        {0, 305, 75, 2, 100, 1, 1, 23, 1, 0},
        // Walking up, a costly code also needs (interval + life) / 4 = 36 below random % 100.
        {0, 305, 74, 2, 100, 1, 5, 23, 1, 0},
        {0, 305, 74, 38, 100, 1, 1, 23, 1, 0},
        // Code 189 names a move, never pressed; it still ends the walk.
        {9, 188, 75, 2, 300, 1, -1, 0, 0, 0},
        // Code 1 (odd) takes stance 0: command 0, punch1.
        {0, 191, 75, 2, 100, 1, 0, 0, 1, 0},
        // No row from the move.
        {0, 999, 75, 2, 300, 0, -1, 0, 0, 0},
        {0, 999, 74, 2, 300, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Reset_State();
        character_id[0] = c.character;
        Start(0, c.move, 0);
        Fighter& f = Fighter_Of(0);
        // Without in_command_move the routine refuses, as the next test shows.
        f.in_command_move = 1;
        f.life = c.life;
        f.power = c.power;
        f.command_id = -1;
        cpu_random[0] = c.random;
        // Marking the current frame with event 1 makes it the link frame. Event 0 refuses.
        motion_timeline[0][At(f.frame_cursor)].timeline_event = 1;
        SCOPED_TRACE(testing::Message() << "character " << c.character << " move " << c.move << " life " << c.life
                                        << " random " << c.random << " power " << c.power);
        // The result is 1 whenever the move has a chain row, even if nothing ends up pressed, and
        // 0 only when no row exists.
        EXPECT_EQ(Cpu_Respond_From_Table(0), c.result);
        EXPECT_EQ(f.command_id, c.command);
        // The stance is checked only when a command was posted, because the refused rows leave it
        // at the reset value.
        if (c.command >= 0) {
            EXPECT_EQ(f.stance, c.stance);
        }
        EXPECT_EQ(Pressed(0, cpu_punch1), c.punch1);
        EXPECT_EQ(Pressed(0, cpu_kick1), c.kick1);
    }
}

TEST_F(Cpu_Helpers_Test, ChainFollowUpsNeedTheLinkFrameTheFacingAndACommandMove) {
    Init_Move_Tables();
    struct Case {
        int event, facing, in_command;
    };
    // Each case spoils exactly one condition: no link event, facing turned one degree off 90, or
    // not in a command move.
    for (const Case c : {Case{0, 90, 1}, Case{1, 91, 1}, Case{1, 90, 0}}) {
        Reset_State();
        Start(0, 181, 0);
        Fighter& f = Fighter_Of(0);
        f.in_command_move = c.in_command;
        f.facing = c.facing;
        motion_timeline[0][At(f.frame_cursor)].timeline_event = static_cast<std::int16_t>(c.event);
        EXPECT_EQ(Cpu_Respond_From_Table(0), 0);
        EXPECT_TRUE(Nothing_Pressed(0));
    }
}

TEST_F(Cpu_Helpers_Test, EvadeByDistanceAndTheFixedTapSide) {
    struct Case {
        int player, right_facing, random;
        float distance;
        bool jump;
        int down_tap, left_tap, right_tap;
    };
    // At 12.0, random values 0 and 2 jump; at 25.0, 2 jumps and 7 taps; at 25.1, even 0 taps. Up
    // close at 9.9, random 1 taps down and 2 taps to the side. Taps land left when
    // right_facing_player is 0 and right when it is 1, whichever player evades.
    const Case cases[] = {
        {0, 0, 0, 12.0f, true, 0, 0, 0},   {0, 0, 3, 12.0f, false, 0, 1, 0}, {1, 0, 3, 12.0f, false, 0, 1, 0},
        {0, 1, 3, 12.0f, false, 0, 0, 1},  {1, 1, 7, 25.0f, false, 0, 0, 1}, {0, 0, 2, 25.0f, true, 0, 0, 0},
        {1, 0, 0, 25.1f, false, 0, 1, 0},  {0, 0, 1, 9.9f, false, 1, 0, 0},  {0, 0, 2, 9.9f, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Reset_State();
        right_facing_player = c.right_facing;
        left_facing_player = 1 - c.right_facing;
        cpu_random[At(c.player)] = c.random;
        fighter_distance = c.distance;
        Cpu_Evade(c.player);
        const Player_Input& in = In(c.player);
        SCOPED_TRACE(testing::Message() << "player " << c.player << " right-facing " << c.right_facing << " random "
                                        << c.random << " d " << c.distance);
        EXPECT_EQ(in.up_held, c.jump ? 1 : 0);
        EXPECT_EQ(in.down_tap_count, c.down_tap);
        EXPECT_EQ(in.left_tap_count, c.left_tap);
        EXPECT_EQ(in.right_tap_count, c.right_tap);
        // Every evasion that does not jump also presses kick1 and kick2.
        EXPECT_EQ(Pressed(c.player, cpu_kick1), c.jump ? 0 : 1);
        EXPECT_EQ(Pressed(c.player, cpu_kick2), c.jump ? 0 : 1);
    }
}

TEST_F(Cpu_Helpers_Test, EvadesCrouchingAttacksInTheirFirstFrames) {
    struct Case {
        bool crouching;
        int move, cursor_offset_from_40, frames, wait;
        bool ready;
        float distance;
        int result, wait_after;
    };
    // Case 1 (any crouching attack, needs a gate or the frame chance) and
    // case 2 (move 40 alone, sets the wait).
    const Case cases[] = {
        {true, 38, 0, 0, 0, true, 8.0f, 1, 70},     {true, 38, 0, 71, 0, false, 8.0f, 1, 0},
        {true, 38, 0, 70, 0, false, 8.0f, 0, 0},    {true, 38, 0, 0, 0, true, 16.0f, 0, 70},
        {false, 40, 2, 0, 5, false, 8.0f, 1, 70},   {false, 40, 3, 0, 5, false, 8.0f, 0, 5},
        {false, 39, 0, 0, 5, false, 8.0f, 0, 5},
    };
    for (const Case& c : cases) {
        Reset_State();
        if (c.ready) {
            Make_Ready(0);
        } else {
            Start(0, 181, 2);
        }
        cpu_attack_wait[0] = c.ready ? 70 : c.wait;
        frame_counter = c.frames;
        fighter_distance = c.distance;
        Fighter& other = Fighter_Of(1);
        other.crouching = c.crouching ? 1 : 0;
        other.move = c.move;
        // The cursor is set relative to move 40. For any other move, the next line moves it to
        // that move's own first frame.
        other.frame_cursor = other.move_first_frame[40] + c.cursor_offset_from_40;
        if (c.move != 40) other.frame_cursor = other.move_first_frame[At(c.move)];
        SCOPED_TRACE(testing::Message() << "move " << c.move << " frames " << c.frames << " d " << c.distance);
        EXPECT_EQ(Cpu_Evade_Hold(0), c.result);
        EXPECT_EQ(cpu_attack_wait[0], c.wait_after);
        EXPECT_EQ(In(0).down_tap_count, c.result);  // random 0 up close: a down tap
    }
}

// An interval of 200 with an empty wait is the easy setting. Because random runs through 0..99,
// the count of 40 refusals is exact for both the crouching-hold evasion and the projectile dodge.
TEST_F(Cpu_Helpers_Test, EasySidesRefuseFortyEvasionsInAHundred) {
    int hold_refusals = 0;
    int projectile_refusals = 0;
    for (int random = 0; random < 100; ++random) {
        Reset_State();
        cpu_attack_interval[0] = 200;
        cpu_attack_wait[0] = 0;
        cpu_random[0] = random;
        fighter_distance = 8.0f;
        Start(1, 40, 0);
        if (Cpu_Evade_Hold(0) == 0) ++hold_refusals;
        Start(1, 0, 2);
        projectiles[0].active = 1;
        projectiles[0].owner = 1;
        // The shot is 3.0 away from body_centre x 0, well within reach, so refusals come only from
        // the random value.
        projectiles[0].x = 3.0f;
        if (Cpu_Avoid_Projectile(0) == 0) ++projectile_refusals;
    }
    EXPECT_EQ(hold_refusals, 40);
    EXPECT_EQ(projectile_refusals, 40);
}

TEST_F(Cpu_Helpers_Test, AvoidsTheOpponentsProjectilesAndSpecialMoves) {
    struct Case {
        int owner;
        float dx, z;
        int opponent_character, opponent_move, offset;
        int result;
    };
    // A shot counts within a dx of less than 16 on either side, whatever its z. When there is no
    // shot, only the listed character and move pairs count.
    const Case cases[] = {
        {1, 15.9f, 100.0f, 0, 0, 0, 1},  // far in depth still counts
        {1, -15.9f, 0.0f, 0, 0, 0, 1},
        {1, 16.0f, 0.0f, 0, 0, 0, 0},
        {0, 1.0f, 0.0f, 0, 0, 0, 0},     // its own shot
        {-1, 0.0f, 0.0f, 2, 201, 11, 1}, // no shot: the special move's first 12 frames
        {-1, 0.0f, 0.0f, 2, 201, 12, 0},
        {-1, 0.0f, 0.0f, 11, 190, 0, 1},
        {-1, 0.0f, 0.0f, 13, 194, 0, 1},
        {-1, 0.0f, 0.0f, 13, 190, 0, 0},
    };
    for (const Case& c : cases) {
        Reset_State();
        // dx is measured from the CPU's body centre at x -4, so projectile x is -4 plus dx.
        body_centre[0].x = -4.0f;
        fighter_distance = 15.0f;
        if (c.owner >= 0) {
            projectiles[2].active = 1;
            projectiles[2].owner = c.owner;
            projectiles[2].x = -4.0f + c.dx;
            projectiles[2].z = c.z;
        }
        character_id[1] = c.opponent_character;
        Start(1, c.opponent_move, c.offset);
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " dx " << c.dx << " move " << c.opponent_move
                                        << " offset " << c.offset);
        EXPECT_EQ(Cpu_Avoid_Projectile(0), c.result);
        // Every successful avoid fills the wait to 70, and a refusal leaves it at 0.
        EXPECT_EQ(cpu_attack_wait[0], c.result == 1 ? 70 : 0);
    }
}

TEST_F(Cpu_Helpers_Test, PunishesAForwardDashWithALowDoubleKick) {
    struct Case {
        int interval, level, random, opponent_move;
        float distance;
        int result;
    };
    // Interval 70 at level 1: (70 + 3 - 40) / 4 = 8 draws in 100 refuse.
    const Case cases[] = {
        {70, 1, 8, 3, 8.5f, 1}, {70, 1, 7, 3, 8.5f, 0}, {70, 1, 50, 3, 8.6f, 0}, {70, 1, 50, 1, 8.0f, 0},
        {50, 0, 0, 3, 8.0f, 1}, {200, 3, 19, 3, 8.0f, 0}, {200, 3, 20, 3, 8.0f, 1},
    };
    for (const Case& c : cases) {
        Reset_State();
        cpu_attack_interval[0] = c.interval;
        Make_Ready(0);
        game_level = c.level;
        cpu_random[0] = c.random;
        Start(1, c.opponent_move, 2);
        fighter_distance = c.distance;
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " random " << c.random << " d " << c.distance);
        EXPECT_EQ(Cpu_Punish_Dash(0), c.result);
        EXPECT_EQ(In(0).down_tap_count, c.result);
        // A punish is one down tap plus both kicks.
        EXPECT_EQ(Pressed(0, cpu_kick1) + Pressed(0, cpu_kick2), 2 * c.result);
    }
}

TEST_F(Cpu_Helpers_Test, GetUpAttacksOnlyWhenPressedAndGuardsOtherwise) {
    struct Case {
        float distance;
        int power, life, random, airborne, attacking, crouching, opponent_move;
        bool kicks, back, down;
    };
    // Rows 1 and 3 show kicks at power 101 and a guard at 100. Against an airborne opponent,
    // random 2 kicks and 3 guards without down. At 8.5 the fighter only guards. Down is held only
    // against a grounded crouching opponent or move 38.
    const Case cases[] = {
        {8.0f, 101, 29, 1, 0, 1, 0, 0, true, false, false},
        {8.0f, 101, 29, 1, 0, 0, 1, 0, false, true, true},
        {8.0f, 100, 29, 1, 0, 1, 0, 0, false, true, false},
        {8.0f, 176, 30, 2, 1, 0, 0, 0, true, false, false},
        {8.0f, 176, 30, 3, 1, 0, 1, 0, false, true, false},  // an airborne opponent: no down
        {8.5f, 300, 10, 2, 0, 1, 0, 0, false, true, false},
        {9.0f, 0, 75, 0, 0, 0, 0, 38, false, true, true},
    };
    for (const Case& c : cases) {
        Reset_State();
        fighter_distance = c.distance;
        Fighter& self = Fighter_Of(0);
        // Move 56 with getting_up set is the state the down response acts from.
        Start(0, 56, 3);
        self.getting_up = 1;
        self.power = c.power;
        self.life = c.life;
        cpu_random[0] = c.random;
        Fighter& other = Fighter_Of(1);
        Start(1, c.opponent_move, 2);
        other.airborne = c.airborne;
        other.attack_started = c.attacking;
        other.crouching = c.crouching;
        Cpu_Down_Response(0, 1);
        SCOPED_TRACE(testing::Message() << "d " << c.distance << " power " << c.power << " life " << c.life
                                        << " random " << c.random);
        EXPECT_EQ(Pressed(0, cpu_kick1) == 1 && Pressed(0, cpu_kick2) == 1, c.kicks);
        EXPECT_EQ(In(0).left_held == 1, c.back);
        EXPECT_EQ(In(0).down_held == 1, c.down);
    }
}

TEST_F(Cpu_Helpers_Test, PowerChargeAgainstAPersonElseApproach) {
    struct Case {
        int move, random, time, human, power, turn_pending;
        int expected_move;
        bool holds;
        bool approach;
    };
    // Starting a charge from move 0 accepts time_left 1550, random 50, a human opponent and power
    // below 200. A charge already in move 599 keeps all buttons held only from time 1551. Random
    // 51, time 1549 or a CPU opponent turns to the approach, while power 200 or a pending turn
    // does nothing.
    const Case cases[] = {
        {0, 50, 1550, 1, 199, 0, 599, true, false},  {0, 50, 1550, 1, 200, 0, 0, false, false},
        {0, 51, 1550, 1, 0, 0, 1, false, true},      {0, 50, 1549, 1, 0, 0, 1, false, true},
        {0, 50, 1550, 0, 0, 0, 1, false, true},      {0, 50, 1550, 1, 0, 1, 0, false, false},
        {599, 50, 1551, 1, 199, 0, 599, true, false}, {599, 50, 1550, 1, 0, 0, 599, false, false},
        {599, 50, 1551, 1, 200, 0, 599, false, false},
    };
    for (const Case& c : cases) {
        Reset_State();
        Start(0, c.move, 5);
        cpu_random[0] = c.random;
        cpu_attack_wait[0] = 9;
        time_left = c.time;
        is_human[1] = c.human;
        Fighter_Of(0).power = c.power;
        Fighter_Of(0).turn_pending = c.turn_pending;
        Cpu_Charge_Or_Approach(0);
        SCOPED_TRACE(testing::Message() << "move " << c.move << " random " << c.random << " time " << c.time
                                        << " human " << c.human << " power " << c.power);
        EXPECT_EQ(Fighter_Of(0).move, c.expected_move);
        const std::array<std::int16_t, 4> held = c.holds ? std::array<std::int16_t, 4>{1, 1, 1, 1} : std::array<std::int16_t, 4>{};
        EXPECT_EQ(In(0).button_held, held);
        EXPECT_EQ(cpu_approach[0], c.approach ? 1 : 0);
        // Only the approach zeroes the wait; a charge or no action leaves it at 9.
        EXPECT_EQ(cpu_attack_wait[0], c.approach ? 0 : 9);
    }
}

}  // namespace
