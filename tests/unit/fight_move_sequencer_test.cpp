// The move sequencer: what follows each kind of move end, the jump and
// launch arcs, pushes and pulls, the follow-up window, lying and getting
// up, and the knock-out fall.
#include <cmath>
#include <string>

#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "tests/unit/fight_move_frames_fixture.h"

namespace {

using Move_Sequencer = Move_Frames_Fixture;

// Player 0 is the fighter almost every case here drives; Reset gives it facing 90 and puts it on
// move 22 at Frame_First(22) + 1.
Fighter& Me() { return fighters[0]; }

// One row of the end-rule table: the move is placed on its own last frame, setup runs after Place,
// one Advance_Move follows, then the move and cursor are compared and check runs its extra
// expectations.
struct End_Case {
    int move;
    void (*setup)();
    int expected_move;
    int expected_frame;
    void (*check)();
};

// Empty setup and check for rows that need only the move and frame compared.
void No_Setup() {}
void No_Check() {}

// Each row's lambdas write and read the shared globals, so the rows rely on the loop calling Reset
// before every case.
const End_Case end_cases[] = {
    {0, No_Setup, 0, Frame_First(0), No_Check},
    {22, No_Setup, 0, Frame_First(0), No_Check},
    {1, No_Setup, 1, Frame_First(1), No_Check},
    {26, No_Setup, 26, Frame_First(26), No_Check},
    {13, No_Setup, 13, Frame_Last(13), No_Check},  // the win pose holds
    {18, No_Setup, 18, Frame_First(18), No_Check},
    {24, No_Setup, 23, Frame_First(23), No_Check},
    {34, [] { Me().action_lock = 1; Me().in_command_move = 1; fighters[1].combo_count = 3; }, 32, Frame_First(32),
     [] {
         EXPECT_EQ(Me().crouching, 1);
         EXPECT_EQ(Me().action_lock, 0);
         EXPECT_EQ(Me().in_command_move, 0);
         EXPECT_EQ(fighters[1].combo_count, 0);
     }},
    {41, [] { Me().facing = 200; Me().turn_pending = 1; }, 32, Frame_First(32),
     [] {
         // 90 is the facing_to_opponent Reset gives player 0, so the pending turn is expected to
         // take the fighter back from 200 to face the opponent.
         EXPECT_EQ(Me().facing, 90);
         EXPECT_EQ(Me().turn_pending, 0);
     }},
    {597, [] { cpu_attack_interval[0] = 55; Me().facing = 200; }, 32, Frame_First(32),
     [] {
         // The wait is expected to take the 55 written to cpu_attack_interval[0] in the setup.
         EXPECT_EQ(cpu_attack_wait[0], 55);
         EXPECT_EQ(Me().facing, 90);
     }},
    {39, [] { Me().grab_repeats = 2; Me().hold_repeats = 2; }, 32, Frame_First(32),
     [] {
         EXPECT_EQ(Me().attack_started, 0);
         EXPECT_EQ(Me().hold_repeats, 0);
         EXPECT_EQ(Me().crouching, 1);
     }},
    {38, [] { pending_move[0] = 40; move_pending[0] = 1; }, 40, Frame_First(40),
     [] { EXPECT_EQ(move_pending[0], 0); }},
    {50, No_Setup, 56, Frame_First(56), [] { EXPECT_EQ(Me().getting_up, 1); }},
    {50, [] { Me().down_hold = -3; }, 50, Frame_First(50) - 1, [] { EXPECT_EQ(Me().down_hold, -2); }},
    {51, No_Setup, 57, Frame_First(57), No_Check},
    {57, [] { cpu_attack_wait[0] = 120; }, 22, Frame_First(22), [] { EXPECT_EQ(cpu_attack_wait[0], 80); }},
    {56, [] { cpu_attack_wait[0] = 99; }, 22, Frame_First(22), [] { EXPECT_EQ(cpu_attack_wait[0], 49); }},
    {56, [] { cpu_attack_wait[0] = 200; }, 22, Frame_First(22), [] { EXPECT_EQ(cpu_attack_wait[0], 153); }},
    {182, [] { Me().facing = 200; Me().turn_pending = 1; }, 22, Frame_First(22),
     [] { EXPECT_EQ(Me().facing, 90); }},
    {200,
     [] {
         // The expected camera values are the midpoints of these two points: x (-4 + 6) / 2 = 1
         // and z (1 + 3) / 2 = 2.
         distance_point = {Position_XZ{-4.0f, 1.0f}, Position_XZ{6.0f, 3.0f}};
         camera_preset = 3;
         ko_camera = 1;
         Me().cinematic = 1;
     },
     22, Frame_First(22),
     [] {
         EXPECT_EQ(camera_target.x, 1.0f);
         EXPECT_EQ(camera_focus.z, 2.0f);
         EXPECT_EQ(ko_camera, 0);
         EXPECT_EQ(camera_preset, 0);
         EXPECT_EQ(Me().cinematic, 0);
     }},
    {300, [] { pending_move[0] = 240; move_pending[0] = 1; }, 240, Frame_First(240), No_Check},
    {219, [] { Me().air_frames = 20; Me().air_attack_ready = 1; }, 9, Frame_First(9) + 20,
     [] { EXPECT_EQ(Me().air_attack_ready, 0); }},
    {229, [] { Me().air_frames = 20; }, 21, Frame_First(9) + 20, No_Check},
    {171,
     [] {
         Me().down_hold = -4;
         Me().facing = 200;
         Me().height_offset = 2.0f;
         Me().action_lock = 1;
         Me().airborne = 1;
         Me().jump_direction = 1;
     },
     171, Frame_Last(171) - 1,
     [] {
         // The set facing of 200 turned half a circle: (200 + 180) mod 360 = 20.
         EXPECT_EQ(Me().facing, 20);
         EXPECT_EQ(Me().height_offset, 0.0f);
         EXPECT_EQ(Me().lying, 1);
         EXPECT_EQ(Me().action_lock, 0);
         EXPECT_EQ(Me().airborne, 0);
         EXPECT_EQ(Me().jump_direction, 1);
     }},
    {415, [] { Me().down_hold = -4; Me().turn_pending = 1; Me().jump_direction = 1; }, 415, Frame_Last(415) - 1,
     [] {
         // 270 is half a circle from the facing_to_opponent of 90; the 432 row below expects the
         // same 270 even with facing set to 200.
         EXPECT_EQ(Me().facing, 270);
         EXPECT_EQ(Me().turn_pending, 0);
         EXPECT_EQ(Me().jump_direction, 0);
         EXPECT_EQ(Me().lying, 1);
     }},
    {85, [] { Me().jump_direction = -1; }, 57, Frame_First(57), [] { EXPECT_EQ(Me().jump_direction, 0); }},
    {432, [] { Me().down_hold = -4; Me().facing = 200; }, 432, Frame_Last(432) - 1,
     [] { EXPECT_EQ(Me().facing, 270); }},
    {89, [] { Me().down_hold = -4; }, 89, Frame_Last(89) - 1, [] { EXPECT_EQ(Me().facing, 270); }},
    {82, [] { Me().jump_direction = 1; }, 56, Frame_First(56), [] { EXPECT_EQ(Me().jump_direction, 0); }},
    {6, [] { Me().attack_live = 1; }, 6, Frame_Last(6), [] { EXPECT_EQ(Me().attack_live, 0); }},
    {650, [] { Me().attack_live = 1; }, 650, Frame_Last(650), [] { EXPECT_EQ(Me().attack_live, 0); }},
    {31,
     [] {
         Me().down_hold = -3;
         Me().in_command_move = 1;
         Me().grab_attack = 1;
         player_input[0].right_run_count = 4;
         move_pending[0] = 0;
     },
     22, Frame_First(22),
     [] {
         // The down hold is expected to go from -3 back to 1 as the crouch ends.
         EXPECT_EQ(Me().down_hold, 1);
         EXPECT_EQ(Me().in_command_move, 0);
         EXPECT_EQ(Me().grab_attack, 0);
         EXPECT_EQ(player_input[0].right_run_count, 0);
     }},
    {31, [] { Me().stance = 23; }, 24, Frame_First(24), No_Check},
    {80, [] { Me().facing = 200; Me().turn_pending = 1; }, 22, Frame_First(22),
     [] {
         EXPECT_EQ(Me().facing, 90);
         EXPECT_EQ(Me().turn_pending, 0);
     }},
    {3, [] { Me().facing = 200; Me().turn_pending = 1; }, 7, Frame_First(7), [] { EXPECT_EQ(Me().facing, 200); }},
    {3, [] { Me().turn_pending = 1; }, 22, Frame_First(22), [] { EXPECT_EQ(Me().turn_pending, 0); }},
};

TEST_F(Move_Sequencer, EveryKindOfMoveEndLeadsWhereItShould) {
    for (const End_Case& c : end_cases) {
        // Rows share fighter, camera and CPU globals, so each case starts from a fresh fight
        // state.
        Reset();
        // Placing the cursor on the last frame makes this single Advance_Move run the move's end
        // rule.
        Place(0, c.move, Frame_Last(c.move));
        c.setup();
        Advance_Move(0);
        // The trace is set after the advance, so it labels only the expectations that follow.
        SCOPED_TRACE("move " + std::to_string(c.move));
        // The frame a move ends on is not advanced: the next move starts
        // exactly where the end rule puts it.
        EXPECT_EQ(Me().move, c.expected_move);
        EXPECT_EQ(Me().frame_cursor, c.expected_frame);
        c.check();
    }
}

// 999 lies outside the 0..669 the fixture lays out, so Give supplies its frames like the others;
// every move is given 1000..1010 and placed on 1010.
TEST_F(Move_Sequencer, AMoveWithoutAnEndRuleStaysOnItsLastFrame) {
    for (int move : {6, 32, 650, 999}) {
        Reset();
        Give(0, move, 1000, 1010);
        Place(0, move, 1010);
        for (int frame = 0; frame < 3; ++frame) {
            // Both flags are set again before every advance, so each of the three frames checks
            // that they are cleared on that frame.
            Me().attack_live = 1;
            Me().super_active = 1;
            Advance_Move(0);
            EXPECT_EQ(Me().move, move);
            EXPECT_EQ(Me().frame_cursor, 1010);
            EXPECT_EQ(Me().attack_live, 0) << move;
            EXPECT_EQ(Me().super_active, 0) << move;
        }
    }
}

// Player 1 is used here; moves 9 and 21 share frames 13400..13460, so the landing on move 9
// continues on the same cursor.
TEST_F(Move_Sequencer, TheJumpArcFollowsTheHeightTableAndLandsAtThirtySix) {
    Fighter& f = fighters[1];
    Place(1, 21, Frame_First(21));
    f.air_frames = 0;
    f.air_attack_ready = 1;
    // Only the x part of the step is checked, through the drift below.
    f.jump_step = {0.1f, -0.05f};
    const float start_x = f.pos.x;
    for (int frame = 1; frame <= 36; ++frame) {
        Advance_Move(1);
        ASSERT_EQ(f.air_frames, frame);
        EXPECT_EQ(f.height_offset, jump_height_table[static_cast<std::size_t>(frame)]) << frame;
        if (frame < 36) {
            EXPECT_EQ(f.move, 21) << frame;
        }
    }
    EXPECT_EQ(f.move, 9);
    // 36 air frames end on cursor Frame_First(9) + 37, the landing move picking up one frame past
    // the arc on the shared range.
    EXPECT_EQ(f.frame_cursor, Frame_First(9) + 37);
    EXPECT_EQ(f.air_attack_ready, 0);
    // Drift runs from the sixth frame of the move up to the landing.
    EXPECT_NEAR(f.pos.x - start_x, 31 * 0.1f, 1e-4f);
    // Exactly one sound is expected to be queued over the whole arc.
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{{2, 160}}));

    // The landing runs on past the end of the height table and then stands.
    for (int frame = 0; frame < 100 && f.move == 9; ++frame) {
        Advance_Move(1);
        EXPECT_EQ(f.height_offset, 0.0f);
    }
    EXPECT_EQ(f.move, move_idle_a_settle);
    EXPECT_GT(f.air_frames, 39);
}

TEST_F(Move_Sequencer, CrouchingDownHoldsItsLastFrameAndStandingUpReturnsToIdle) {
    struct Case {
        int move, offset_from_last;
        int expected_move, expected_frame;
        int jiggle_amplitude, jiggle_direction;
    };
    // Worked row: move 30 runs 610..625; offset 3 places it on 622 and one advance puts it on 623,
    // Frame_Last - 2.
    const Case cases[] = {
        {30, 0, 30, Frame_Last(30), 0, 0},  // the interpreter takes it on into 32
        {32, 0, 32, Frame_Last(32), 0, 0},
        {31, 0, 22, Frame_First(22), 0, 0},
        {30, 3, 30, Frame_Last(30) - 2, 60, 1},
        {31, 3, 31, Frame_Last(31) - 2, 60, -1},
        {32, 16, 32, Frame_Last(32) - 15, 0, 0},
        {60, 16, 60, Frame_Last(60) - 15, 70, -1},
    };
    for (const Case& c : cases) {
        Reset();
        // Jiggle is turned on so the rows that expect an amplitude and direction can see them
        // written.
        Me().has_jiggle = 1;
        Place(0, c.move, Frame_Last(c.move) - c.offset_from_last);
        Advance_Move(0);
        SCOPED_TRACE("move " + std::to_string(c.move) + " at last - " + std::to_string(c.offset_from_last));
        EXPECT_EQ(Me().move, c.expected_move);
        EXPECT_EQ(Me().frame_cursor, c.expected_frame);
        EXPECT_EQ(jiggle_amplitude[0], c.jiggle_amplitude);
        EXPECT_EQ(jiggle_direction[0], c.jiggle_direction);
    }
}

// Both stances charge the same way; only the move that follows the charge depends on the stance.
TEST_F(Move_Sequencer, ThePowerChargeAddsPowerEveryThirdFrameUntilItEnds) {
    for (int stance : {0, 23}) {
        Reset();
        Me().stance = stance;
        Place(0, 599, Frame_First(599));
        for (int frame = 0; frame < frames_move_length; ++frame) {
            // Counters 3000..3014 hold five multiples of three (3000, 3003, 3006, 3009, 3012),
            // which gives the expected 5.
            frame_counter = 3000 + frame;
            Advance_Move(0);
            EXPECT_EQ(Me().move, move_power_charge);
        }
        EXPECT_EQ(Me().power_to_add, 5);
        Advance_Move(0);
        // Stance 23 ends on move 24; any other stance here ends on move 22.
        EXPECT_EQ(Me().move, stance == 23 ? 24 : 22);
    }
}

TEST_F(Move_Sequencer, TheLyingMoveHoldsUntilTheDownHoldRunsOut) {
    Place(0, 50, Frame_First(50));
    Me().lying = 1;
    // Four advances take the down hold from -3 up to 1 while the cursor stays on the first lying
    // frame.
    Me().down_hold = -3;
    for (int frame = 0; frame < 4; ++frame) {
        Advance_Move(0);
        EXPECT_EQ(Me().move, move_lying);
        EXPECT_EQ(Me().frame_cursor, Frame_First(50));
    }
    EXPECT_EQ(Me().down_hold, 1);
    Advance_Move(0);
    EXPECT_EQ(Me().move, 56);
    // The rise runs on its own frames, not the lying move's.
    EXPECT_EQ(Me().frame_cursor, Frame_First(56) + 1);
    EXPECT_EQ(Me().lying, 0);
    EXPECT_EQ(Me().getting_up, 1);
}

TEST_F(Move_Sequencer, AKnockedOutFighterLyingDownStartsTheRoundEndReplay) {
    Place(0, 51, Frame_First(51));
    Me().down_hold = 1;
    // Round state 1 with a lying knocked-out fighter is expected to move the round on to state 2.
    round_state = 1;
    replay_pos = 77;
    round_replay_wait = 9;
    Advance_Move(0);
    EXPECT_EQ(round_state, 2);
    // The replay end is expected to take the replay position of 77 set above.
    EXPECT_EQ(replay_end, 77);
    EXPECT_EQ(round_replay_on, 1);
    EXPECT_EQ(round_replay_wait, 0);
    EXPECT_EQ(Me().move, 51);
    Advance_Move(0);
    EXPECT_EQ(Me().move, 51);  // round over: nobody gets up
}

TEST_F(Move_Sequencer, DownMovesHoldTheirLastFramesAfterAKnockOut) {
    // The move is given 1000..1020 and placed on 1018, two frames before its end.
    Give(0, 143, 1000, 1020);
    Place(0, 143, 1018);
    round_state = 1;
    ko_countdown = 200;
    fighters[1].combo_count = 4;
    for (int frame = 0; frame < 5; ++frame) {
        Advance_Move(0);
        EXPECT_EQ(Me().frame_cursor, 1018);
    }
    EXPECT_EQ(ko_countdown, 70);
    EXPECT_EQ(fighters[1].combo_count, 0);

    // In a live round the hold lasts as long as the down hold.
    Reset();
    Give(0, 143, 1000, 1020);
    Place(0, 143, 1018);
    Me().down_hold = -2;
    int frames_on_1018 = 0;
    // The count stops when the fighter leaves move 143, and the bound of 10 keeps a hold that
    // never ends from running on.
    for (int frame = 0; frame < 10 && Me().move == 143; ++frame) {
        if (Me().frame_cursor == 1018) ++frames_on_1018;
        Advance_Move(0);
    }
    EXPECT_EQ(frames_on_1018, 4);
    EXPECT_EQ(Me().down_invulnerable, 0);
}

TEST_F(Move_Sequencer, AFighterWithNoLifeLeftFallsOnceFree) {
    struct Case {
        int move, life, state;
        bool falls;
    };
    // A fighter falls only in the rows with life at or below 0, a round state of 1 or 2, and a
    // move of 22, 32 or 8; move 180, move 9, life 1 and round state 0 keep it standing.
    const Case cases[] = {
        {22, 0, 1, true}, {22, -3, 2, true}, {32, 0, 1, true},   {8, 0, 1, true},
        {22, 1, 1, false}, {22, 0, 0, false}, {180, 0, 1, false}, {9, 0, 1, false},
    };
    for (const Case& c : cases) {
        Reset();
        Place(0, c.move, Frame_First(c.move) + 1);
        Me().life = c.life;
        round_state = c.state;
        Advance_Move(0);
        SCOPED_TRACE("move " + std::to_string(c.move) + " life " + std::to_string(c.life));
        EXPECT_EQ(Me().move == move_knock_out_fall, c.falls);
        if (c.falls) {
            // The fall is expected to start on the first frame of move 170.
            EXPECT_EQ(Me().frame_cursor, Frame_First(170));
            EXPECT_EQ(Me().action_lock, 1);
            EXPECT_EQ(Me().airborne, 1);
        }
    }
}

TEST_F(Move_Sequencer, PushesAndPullsUseTheProfileBeforeEachDecrement) {
    // Profile entries 1..14 and 1..10 summed.
    constexpr float push_14 = 1.51616f;
    constexpr float pull_10 = 0.14116f;
    // Backward moves are scaled by step_sin[270]; the pull rows use the opposite sign.
    const float back_step = step_sin[270];  // player 0 faces +x: backward is -x
    struct Case {
        int move, facing, action_lock, push_frames, pull_frames, frames;
        float expected_dx;
    };
    // The row with 20 push frames counts the six frames above 14 at 0.6 each; move 8 scales the
    // same push by 1.3.
    const Case cases[] = {
        {60, 90, 0, 14, 0, 14, back_step * 10 * push_14},
        {60, 270, 1, 14, 0, 14, back_step * 10 * push_14},  // facing away still goes back
        {60, 90, 0, 20, 0, 20, back_step * 10 * (push_14 + 6 * 0.6f)},
        {60, 90, 1, 0, 10, 10, -back_step * 10 * pull_10},
        {60, 90, 0, 0, 10, 10, 0.0f},  // only a held fighter is pulled
        {8, 90, 0, 14, 0, 14, back_step * 10 * push_14 * 1.3f},
    };
    for (const Case& c : cases) {
        Reset();
        // Frames 1000..1040 keep the move from ending within the 20 frames the longest row runs.
        Give(0, c.move, 1000, 1040);
        Place(0, c.move, 1002);
        Me().facing = c.facing;
        Me().action_lock = c.action_lock;
        Me().push_frames = c.push_frames;
        Me().pull_frames = c.pull_frames;
        Me().push_strength = 10;
        const float start_x = Me().pos.x;
        for (int frame = 0; frame < c.frames; ++frame) Advance_Move(0);
        SCOPED_TRACE("move " + std::to_string(c.move) + " push " + std::to_string(c.push_frames));
        EXPECT_NEAR(Me().pos.x - start_x, c.expected_dx, 1e-4f);
        EXPECT_EQ(Me().push_frames, 0);
        EXPECT_EQ(Me().pull_frames, 0);
        if (c.move == 8) {
            // The guard frame holds while the guard slides.
            EXPECT_EQ(Me().guard_slide, 1);
            EXPECT_LE(Me().frame_cursor, 1005);
        }
    }
}

TEST_F(Move_Sequencer, AQueuedFollowUpStartsOnlyInsideItsWindow) {
    constexpr int link = 1005;
    struct Case {
        int cursor;
        bool started;
        int still_pending;
    };
    // Only cursors link through link + 4 start the queued move; at link + 5 it is dropped without
    // starting, and both link - 1 and link + 6 leave it pending.
    const Case cases[] = {
        {link - 1, false, 1}, {link, true, 0}, {link + 4, true, 0}, {link + 5, false, 0}, {link + 6, false, 1},
    };
    for (const Case& c : cases) {
        Reset();
        Give(0, 180, 1000, 1015, 0, link);
        Place(0, 180, c.cursor);
        pending_move[0] = 240;
        move_pending[0] = 1;
        Advance_Move(0);
        SCOPED_TRACE("cursor link + " + std::to_string(c.cursor - link));
        EXPECT_EQ(Me().move == 240, c.started);
        if (c.started) {
            EXPECT_EQ(Me().frame_cursor, Frame_First(240) + 1);
        }
        EXPECT_EQ(move_pending[0], c.still_pending);
    }
}

TEST_F(Move_Sequencer, TheOpponentFreezeEndsAtTheAltFrame) {
    // Alt frame 1006 sits two frames past the cursor of 1004.
    Give(0, 350, 1000, 1015, 1006, 0);
    Place(0, 350, 1004);
    Me().freezes_opponent = 1;
    // The freeze is expected to hold over the first two advances and to clear on the third.
    Advance_Move(0);
    EXPECT_EQ(Me().freezes_opponent, 1);
    Advance_Move(0);
    EXPECT_EQ(Me().freezes_opponent, 1);
    Advance_Move(0);
    EXPECT_EQ(Me().freezes_opponent, 0);
}

TEST_F(Move_Sequencer, TheLaunchArcHoldsTheMoveUntilTheFighterLands) {
    Give(0, 194, 1000, 1010);
    Place(0, 194, 1007);
    Me().height_offset = 1.0f;
    launch_force[0] = 1.0f;
    launch_rise[0] = 5.0f;
    launch_time[0] = 0.5f;
    launch_base_height[0] = 2.0f;
    launch_step_x[0] = 0.25f;
    const float start_x = Me().pos.x;
    Advance_Move(0);
    // Height is rise * time + base - 4.9 * time squared with the time before its step: 2.5 + 2 -
    // 1.225 = 3.275.
    EXPECT_NEAR(Me().height_offset, 5.0f * 0.5f + 2.0f - 4.9f * 0.25f, 1e-5f);
    // The launch time is expected to step by 0.07 on each advance, from 0.5 to 0.57.
    EXPECT_NEAR(launch_time[0], 0.57f, 1e-6f);
    EXPECT_EQ(Me().frame_cursor, 1008);  // held at last - 2 at most, then stepped
    // Each airborne advance adds launch_step_x to the x position.
    EXPECT_EQ(Me().pos.x, start_x + 0.25f);

    int airborne_frames = 1;
    // Counting airborne frames with a bound of 100 turns a fighter that never lands into a failure
    // instead of an endless loop.
    while (Me().height_offset > 0.0f && airborne_frames < 100) {
        Advance_Move(0);
        ++airborne_frames;
        ASSERT_EQ(Me().move, 194);
        ASSERT_LE(Me().frame_cursor, 1009);
    }
    EXPECT_EQ(Me().height_offset, 0.0f);  // never below the floor
    EXPECT_LT(airborne_frames, 100);
    // On the ground the move runs out and ends.
    Advance_Move(0);
    Advance_Move(0);
    // Two advances on the ground take the cursor past the last frame of 1010, so the launch move
    // is expected to have ended.
    EXPECT_NE(Me().move, 194);
}

}  // namespace
