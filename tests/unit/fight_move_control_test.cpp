// Starting moves by number, the move-state predicates, the voices, and the
// knock-down and get-up routines.
#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "tests/unit/fight_move_frames_fixture.h"

namespace {

using Move_Control = Move_Frames_Fixture;
using Sounds = std::vector<std::pair<int, int>>;

// Move 500 is the move these tests ask for when it must count as missing. Each test either removes
// its frames or gives it frames that make it missing.
constexpr int absent_move = 500;

// Each case presses some buttons this frame and then asks for the missing move. The result is the
// replacement the buttons choose. For example, kick2 and punch1 pressed together give 180, because
// punch1 is checked ahead of the other buttons. With nothing pressed, the move stays 500.
TEST_F(Move_Control, AMissingMoveIsReplacedByTheButtonPressedThisFrame) {
    struct Case {
        std::vector<int> pressed;
        int expected;
    };
    const Case cases[] = {
        {{pressed_punch1}, 180},
        {{pressed_punch2}, 240},
        {{pressed_kick1}, 210},
        {{pressed_kick2}, 290},
        {{pressed_kick2, pressed_punch1}, 180},  // punch1 wins over everything
        {{pressed_kick2, pressed_kick1}, 210},
        {{}, absent_move},                       // nothing pressed: the move stays
    };
    for (const Case& c : cases) {
        Reset();
        // The fixture gives every move frames, so 500 has to be removed here. Otherwise it would
        // start normally and no replacement would be tested.
        Remove(0, absent_move);
        for (int button : c.pressed) Input(0).button_pressed[static_cast<std::size_t>(button)] = 1;
        Set_Move(0, absent_move, 1);
        EXPECT_EQ(fighters[0].move, c.expected) << "first pressed " << (c.pressed.empty() ? -1 : c.pressed[0]);
        // When the move is kept, the cursor stays at 0. The missing move supplies no start frame
        // from its empty range.
        EXPECT_EQ(fighters[0].frame_cursor, c.expected == absent_move ? 0 : Frame_First(c.expected));
    }
}

// Both calls give 500 a first frame of 100 and differ only in the last frame. Ending one frame
// past last_timeline_frame makes the move missing, so punch2 replaces it with 240. Ending exactly
// on last_timeline_frame keeps it, which makes the bound inclusive.
TEST_F(Move_Control, MissingMeansNoFirstFrameOrAnEndPastTheTimeline) {
    Input(0).button_pressed[pressed_punch2] = 1;
    Give(0, absent_move, 100, last_timeline_frame + 1);
    Set_Move(0, absent_move, 1);
    EXPECT_EQ(fighters[0].move, 240);

    Give(0, absent_move, 100, last_timeline_frame);
    Set_Move(0, absent_move, 1);
    EXPECT_EQ(fighters[0].move, absent_move);
}

TEST_F(Move_Control, AMissingReplacementIsTriedAtMostThreeTimesThenUsed) {
    // Punch1 always answers 180, which is missing too: an unbounded search
    // would never end.
    Input(0).button_pressed[pressed_punch1] = 1;
    // Both the asked move and punch1's answer, 180, are removed. So every replacement the search
    // could try is missing too.
    Remove(0, absent_move);
    Remove(0, 180);
    Set_Move(0, absent_move, 1);
    // The search gives up and keeps 180. The cursor stays 0 because the removed move has no first
    // frame to start from.
    EXPECT_EQ(fighters[0].move, 180);
    EXPECT_EQ(fighters[0].frame_cursor, 0);
}

// In stance 23, the heavy buttons' moves 240 and 290 become 241 and 242 when those variants have
// real frames. A variant whose first frame is 0 or 1 counts as absent, and the asked move is kept.
// Stance 0, or a wanted move of 210, never switches.
TEST_F(Move_Control, StanceTwentyThreeTakesItsOwnHeavyButtonMoves) {
    struct Case {
        int stance, wanted, own_first, expected;
    };
    const Case cases[] = {
        {23, 240, Frame_First(241), 241},
        {23, 290, Frame_First(242), 242},
        {23, 240, 1, 240},  // a variant starting at frame 1 counts as absent
        {23, 290, 0, 290},
        {0, 240, Frame_First(241), 240},
        {0, 290, Frame_First(242), 290},
        {23, 210, Frame_First(241), 210},
    };
    for (const Case& c : cases) {
        Reset();
        fighters[0].stance = c.stance;
        // The variant given frames is 242 for a wanted 290 and 241 otherwise. In the 210 case, 241
        // therefore exists but must still be ignored.
        Give(0, c.wanted == 290 ? 242 : 241, c.own_first, c.own_first + 15);
        Set_Move(0, c.wanted, 1);
        EXPECT_EQ(fighters[0].move, c.expected) << c.stance << " " << c.wanted;
        EXPECT_EQ(fighters[0].frame_cursor, Frame_First(c.expected));
    }
    // The stance variant also applies to a replacement for a missing move.
    Reset();
    fighters[0].stance = 23;
    Remove(0, absent_move);
    Input(0).button_pressed[pressed_punch2] = 1;
    // Punch2 first replaces the missing 500 with 240. Stance 23 then turns 240 into 241, so the
    // stance check runs on the replacement too.
    Set_Move(0, absent_move, 1);
    EXPECT_EQ(fighters[0].move, 241);
}

// The alt frame is used only when from_first is 0, an alt frame exists and no super is active. In
// every other case the cursor starts at the move's first frame.
TEST_F(Move_Control, TheStartFrameIsTheAltFrameOnlyInModeZeroOutsideASuper) {
    struct Case {
        int from_first, alt, super_active, expected_offset;
    };
    const Case cases[] = {
        {1, 7, 0, 0},
        {0, 7, 0, 7},
        {0, 0, 0, 0},
        {0, 7, 1, 0},
    };
    for (const Case& c : cases) {
        Reset();
        // The fifth argument is an absolute frame, here Frame_First(190) + 7, and 0 means the move
        // has no alt frame. The third case shows that a zero alt is never jumped to.
        Give(0, 190, Frame_First(190), Frame_Last(190), c.alt == 0 ? 0 : Frame_First(190) + c.alt);
        fighters[0].super_active = c.super_active;
        Set_Move(0, 190, c.from_first);
        EXPECT_EQ(fighters[0].frame_cursor, Frame_First(190) + c.expected_offset)
            << c.from_first << " " << c.alt << " " << c.super_active;
    }
}

// Each case sets player 1's character, the frame counter and the length of the move's frame range.
// It then checks the camera preset and variant chosen. For example, move 80 at length 100 gives
// preset 3, while length 79 gives preset 1, except for character 2. Move 345 switches framing at
// lengths 80/81 and 100/101.
TEST_F(Move_Control, CinematicMovesChooseTheCameraFraming) {
    struct Case {
        int move, length, character, counter;
        int preset, variant;
    };
    const Case cases[] = {
        {80, 100, 0, 4, 3, 0},   // random wide framing
        {80, 79, 0, 4, 1, 0},    // a short throw is framed close
        {80, 79, 2, 4, 3, 0},    // except for two characters
        {104, 50, 3, 5, 4, 0},
        {118, 80, 0, 0, 2, 0},
        {81, 100, 6, 0, 3, 2},
        {81, 50, 0, 0, 1, 0},
        {345, 80, 0, 4, 1, 1},   // supers by length
        {345, 81, 0, 3, 2, 3},
        {345, 100, 0, 4, 3, 1},
        {345, 101, 0, 6, 2, 3},
        {340, 150, 0, 6, 3, 3},  // and the moves with a fixed framing
        {343, 50, 0, 0, 1, 4},
        {344, 150, 0, 6, 2, 2},
        {361, 150, 0, 1, 2, 2},
        {370, 150, 0, 1, 4, 2},
    };
    for (const Case& c : cases) {
        Reset();
        character_id[1] = c.character;
        frame_counter = c.counter;
        // This is set to a nonzero count so the expected 0 shows that a cinematic start resets it.
        camera_preset_frames = 9;
        Give(1, c.move, 1000, 1000 + c.length);
        // Player 0 is moved off the fight line so the later check can see it pulled back to z 0.
        fighters[0].pos.z = 0.5f;
        Set_Move(1, c.move, 1);
        const std::string label = std::to_string(c.move) + " length " + std::to_string(c.length);
        EXPECT_EQ(camera_preset, c.preset) << label;
        EXPECT_EQ(fighters[1].camera_variant, c.variant) << label;
        EXPECT_EQ(camera_preset_frames, 0) << label;
        EXPECT_EQ(fighters[1].cinematic, 1) << label;
        // The other fighter is put back on the fight line for the scene.
        EXPECT_EQ(fighters[0].pos.z, 0.0f) << label;
    }
}

// Player 1 starts with attack_damage 10. Throw moves add bonus A (3) or bonus B (5), giving 13 or
// 15. Moves 242, 522 and 0 leave the damage at 10. Each expected sound is a channel and sound
// pair, in queue order.
TEST_F(Move_Control, ShoutsThrowSoundsAndThrowBonuses) {
    struct Case {
        int move, character;
        Sounds sounds;
        int damage;
    };
    // Player 1: voice channel 3, effect channel 2; bonus A 3, bonus B 5.
    const Case cases[] = {
        {37, 1, {{2, 159}}, 13},
        {180, 1, {{2, 159}}, 13},
        {38, 1, {{2, 159}}, 15},
        {210, 1, {{2, 159}}, 15},
        {39, 1, {{2, 158}}, 13},
        {250, 1, {{2, 158}}, 13},
        {40, 1, {{3, 31}, {2, 158}}, 15},
        {290, 1, {{2, 158}}, 15},
        {240, 1, {{3, 30}, {2, 158}}, 13},
        {289, 1, {{3, 30}, {2, 158}}, 15},
        {242, 1, {{3, 31}}, 10},
        {522, 8, {{3, 111}}, 10},
        {240, 14, {{2, 158}}, 13},  // the boss has no voice
        {0, 1, {}, 10},
    };
    for (const Case& c : cases) {
        // Reset runs per case because Set_Move changes attack_damage and queues sounds. Without
        // it, one case's values would carry into the next.
        Reset();
        character_id[1] = c.character;
        fighters[1].attack_damage = 10;
        fighters[1].throw_bonus_a = 3;
        fighters[1].throw_bonus_b = 5;
        Set_Move(1, c.move, 1);
        EXPECT_EQ(Queued(), c.sounds) << c.move;
        EXPECT_EQ(fighters[1].attack_damage, c.damage) << c.move;
    }
}

// Successive moves are set on the same fighter, and each call checks only the flags its move
// touches. Move 37 keeps the crouch and push_frames. Move 180 ends the crouch, and move 60 zeroes
// push_frames.
TEST_F(Move_Control, PerMoveFlags) {
    Fighter& f = fighters[0];
    f.crouching = 1;
    f.push_frames = 5;
    Set_Move(0, 37, 1);
    EXPECT_EQ(f.crouching, 1);  // the crouching buttons keep the crouch
    EXPECT_EQ(f.hold_repeats, 1);
    EXPECT_EQ(f.push_frames, 5);
    EXPECT_EQ(f.attack_started, 1);

    Set_Move(0, 180, 1);
    EXPECT_EQ(f.crouching, 0);
    EXPECT_EQ(f.grab_repeats, 1);
    Set_Move(0, 535, 1);
    EXPECT_EQ(f.grab_attack, 1);
    Set_Move(0, 60, 1);
    EXPECT_EQ(f.push_frames, 0);

    // in_command_move is cleared before each call, so each listed move has to set it on its own.
    // Move 190 shows that not every move does.
    for (int m : {181, 188, 189, 211, 216, 217}) {
        f.in_command_move = 0;
        Set_Move(0, m, 1);
        EXPECT_EQ(f.in_command_move, 1) << m;
    }
    f.in_command_move = 0;
    Set_Move(0, 190, 1);
    EXPECT_EQ(f.in_command_move, 0);
}

// While the fighter is airborne, starting a move leaves both the pending turn and the facing
// untouched. On the ground, the same call snaps facing to 90 and clears the pending flag.
TEST_F(Move_Control, APendingTurnSnapsOnTheGroundOnly) {
    Fighter& f = fighters[0];
    f.turn_pending = 1;
    f.facing = 200;
    f.airborne = 1;
    Set_Move(0, 180, 1);
    EXPECT_EQ(f.facing, 200);
    EXPECT_EQ(f.turn_pending, 1);
    f.airborne = 0;
    Set_Move(0, 180, 1);
    EXPECT_EQ(f.facing, 90);
    EXPECT_EQ(f.turn_pending, 0);
}

// Every move is tried with the standing and the crouching predicate. A yes clears airborne,
// getting_up and attack_started and sets jump_direction to 0. A no leaves them set. For example,
// move 9 is not free at air_frames 37 but is at 38. Move 8 stops being free once push_frames is 3.
TEST_F(Move_Control, TheFreePredicatesAnswerAndClearTheMoveFlags) {
    struct Case {
        int move, air_frames, push_frames;
        int free, crouch_free;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0},   {1, 0, 0, 1, 0},   {2, 0, 0, 1, 0},  {22, 0, 0, 1, 0}, {26, 0, 0, 1, 0},
        {9, 37, 0, 0, 0},  {9, 38, 0, 1, 0},  {21, 38, 0, 1, 0}, {3, 0, 0, 1, 0}, {4, 0, 0, 1, 0},
        {10, 0, 0, 1, 0},  {11, 0, 0, 1, 0},  {31, 0, 0, 1, 0}, {8, 0, 0, 1, 0},  {8, 0, 3, 0, 0},
        {30, 0, 0, 0, 1},  {32, 0, 0, 0, 1},  {35, 0, 0, 0, 1}, {35, 0, 2, 0, 0}, {7, 0, 0, 0, 0},
        {180, 0, 0, 0, 0}, {50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int crouch_form = 0; crouch_form < 2; ++crouch_form) {
            Reset();
            Fighter& f = fighters[0];
            f.move = c.move;
            f.air_frames = c.air_frames;
            f.push_frames = c.push_frames;
            // All flags start at 1, and jump_direction at -1, so both clearing and leaving can be
            // seen.
            f.crouching = f.airborne = f.getting_up = f.attack_started = 1;
            f.jump_direction = -1;
            const int answer = crouch_form == 0 ? Is_Free_To_Act(0) : Is_Free_To_Act_Crouching(0);
            const int expected = crouch_form == 0 ? c.free : c.crouch_free;
            EXPECT_EQ(answer, expected) << c.move << " crouching form " << crouch_form;
            const int cleared = expected == 1 ? 0 : 1;
            EXPECT_EQ(f.airborne, cleared) << c.move;
            EXPECT_EQ(f.getting_up, cleared) << c.move;
            EXPECT_EQ(f.attack_started, cleared) << c.move;
            EXPECT_EQ(f.jump_direction, expected == 1 ? 0 : -1) << c.move;
            // Only the standing answer ends a crouch.
            EXPECT_EQ(f.crouching, crouch_form == 0 ? cleared : 1) << c.move;
        }
    }
}

// Down-and-alive needs move 50 or 51, a nonzero down_hold and life above 0. Air attacks need move
// 9 or 21, air_frames from 4 to 35, and air_attack_ready set. There is no Reset between cases
// because each case sets every field the predicate reads.
TEST_F(Move_Control, DownAndAirPredicates) {
    struct Down_Case {
        int move, down_hold, life, expected;
    };
    for (const Down_Case& c : {Down_Case{50, 1, 10, 1}, Down_Case{51, 2, 1, 1}, Down_Case{50, 0, 10, 0},
                               Down_Case{50, 1, 0, 0}, Down_Case{170, 1, 10, 0}}) {
        fighters[0].move = c.move;
        fighters[0].down_hold = c.down_hold;
        fighters[0].life = c.life;
        EXPECT_EQ(Is_Down_And_Alive(0), c.expected) << c.move << " " << c.down_hold << " " << c.life;
    }
    struct Air_Case {
        int move, air_frames, ready, expected;
    };
    for (const Air_Case& c : {Air_Case{9, 4, 1, 1}, Air_Case{21, 35, 1, 1}, Air_Case{9, 3, 1, 0},
                              Air_Case{9, 36, 1, 0}, Air_Case{9, 10, 0, 0}, Air_Case{219, 10, 1, 0}}) {
        fighters[0].move = c.move;
        fighters[0].air_frames = c.air_frames;
        fighters[0].air_attack_ready = c.ready;
        EXPECT_EQ(Can_Attack_In_Air(0), c.expected) << c.move << " " << c.air_frames << " " << c.ready;
    }
}

// Each character queues two attack voices and a hurt cry, all on channel 1. Characters 10 to 13
// reuse the voices of 3, 0, 7 and 9.
TEST_F(Move_Control, VoicesByCharacter) {
    struct Case {
        int character, attack_0, attack_1, hurt_0;
    };
    const Case cases[] = {
        {0, 16, 16, 17},    {1, 30, 31, 57},    {2, 43, 45, 46},    {3, 56, 56, 57},   {4, 61, 64, 64},
        {5, 71, 72, 73},    {6, 89, 90, 91},    {7, 103, 104, 105}, {8, 109, 111, 112}, {9, 123, 124, 125},
        {10, 56, 56, 57},   {11, 16, 16, 17},   {12, 103, 104, 105}, {13, 123, 124, 125},
    };
    for (const Case& c : cases) {
        // There is no Reset in this loop, so the queue is emptied by hand to compare only this
        // character's sounds.
        sound_queue = {};
        character_id[0] = c.character;
        Attack_Voice(0, 0);
        Attack_Voice(0, 1);
        Hurt_Voice(0, 0);
        Hurt_Voice(0, 1);  // the knock-out cry plays the first cry
        EXPECT_EQ(Queued(), (Sounds{{1, c.attack_0}, {1, c.attack_1}, {1, c.hurt_0}, {1, c.hurt_0}})) << c.character;
    }
    // Characters 14, 15 and -1 queue nothing. After the loop, voice kinds 2 and -1 also queue
    // nothing, even for a voiced character.
    for (int character : {14, 15, -1}) {
        sound_queue = {};
        character_id[0] = character;
        Attack_Voice(0, 0);
        Hurt_Voice(0, 0);
        EXPECT_TRUE(Queued().empty()) << character;
    }
    sound_queue = {};
    character_id[0] = 1;
    Attack_Voice(0, 2);
    Hurt_Voice(0, -1);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(Move_Control, GettingUpRollsFirstForDirectionMinusOne) {
    struct Case {
        int direction, turn_pending, expected;
    };
    // Direction -1 rolls with move 55 whether or not a turn is pending. Direction 1 rises with 56.
    // Direction 0 with a pending turn rises turning with 57.
    for (const Case& c : {Case{-1, 0, 55}, Case{-1, 1, 55}, Case{1, 0, 56}, Case{0, 1, 57}}) {
        Reset();
        Fighter& f = fighters[0];
        Place(0, 50, Frame_First(50));
        f.lying = 1;
        f.turn_pending = c.turn_pending;
        f.facing = c.turn_pending == 1 ? 270 : 90;
        Start_Get_Up(0, c.direction, 180);
        EXPECT_EQ(f.move, c.expected) << c.direction << " " << c.turn_pending;
        EXPECT_EQ(f.frame_cursor, Frame_First(c.expected));
        EXPECT_EQ(f.lying, 0);
        EXPECT_EQ(f.getting_up, 1);
        // Neither the rise after the roll nor the button follow-up queues:
        // the fighter is not in a command move.
        EXPECT_EQ(move_pending[0], 0);
    }
}

// The first call, with down_hold -1, steps the cursor back one frame to +9. It also sets the hold
// to 0, clears floored and sets down_invulnerable. Later calls raise the hold to 1 and keep it
// there. By the third call the cursor is at +8 and invulnerability has ended.
TEST_F(Move_Control, HoldDownFrameRepeatsTheFrameWhileTheHoldLasts) {
    Fighter& f = fighters[0];
    Place(0, 143, Frame_First(143) + 10);
    f.down_hold = -1;
    f.floored = 1;
    Hold_Down_Frame(0);
    EXPECT_EQ(f.down_hold, 0);
    EXPECT_EQ(f.frame_cursor, Frame_First(143) + 9);
    EXPECT_EQ(f.floored, 0);
    EXPECT_EQ(f.down_invulnerable, 1);
    Hold_Down_Frame(0);
    EXPECT_EQ(f.down_hold, 1);
    Hold_Down_Frame(0);
    EXPECT_EQ(f.down_hold, 1);
    EXPECT_EQ(f.frame_cursor, Frame_First(143) + 8);
    EXPECT_EQ(f.down_invulnerable, 0);
}

// With round_state 0, a hold of -2 steps back one frame and becomes -1, while a hold of 1 rises
// with 56, or 57 when turning. With state 1, the loser stays lying and the round-end replay
// starts, moving the state to 2. In a demo match the state stays 1 instead. State 2 only keeps the
// fighter lying.
TEST_F(Move_Control, DownGetUpWaitsRisesOrEndsTheKnockOut) {
    struct Case {
        int state, down_hold, turning;
        int move, frame, hold_after, state_after, replay_on;
        int demo = 0;
    };
    const int lying_frame = Frame_First(50) + 2;
    const Case cases[] = {
        {0, -2, 0, 50, lying_frame - 1, -1, 0, 0},
        {0, 1, 0, 56, Frame_First(56), 1, 0, 0},
        {0, 1, 1, 57, Frame_First(57), 1, 0, 0},
        {1, -2, 0, 50, lying_frame, -2, 2, 1},  // the round-end replay starts
        {2, 1, 0, 50, lying_frame, 1, 2, 0},
        {1, -2, 0, 50, lying_frame, -2, 1, 0, 1},  // the demo ends by its countdown instead
    };
    for (const Case& c : cases) {
        Reset();
        demo_match = c.demo;
        Fighter& f = fighters[0];
        Place(0, 50, lying_frame);
        f.lying = 1;
        f.down_hold = c.down_hold;
        round_state = c.state;
        // These start values let the replay case show replay_end taking the replay position and
        // the wait being reset to 0.
        replay_pos = 123;
        round_replay_wait = 5;
        if (c.turning == 1) Down_Get_Up_Turning(0);
        else Down_Get_Up(0);
        const std::string label = "state " + std::to_string(c.state) + " hold " + std::to_string(c.down_hold);
        EXPECT_EQ(f.move, c.move) << label;
        EXPECT_EQ(f.frame_cursor, c.frame) << label;
        EXPECT_EQ(f.down_hold, c.hold_after) << label;
        EXPECT_EQ(f.lying, c.move == move_lying ? 1 : 0) << label;
        EXPECT_EQ(f.getting_up, c.move == move_lying ? 0 : 1) << label;
        EXPECT_EQ(round_state, c.state_after) << label;
        EXPECT_EQ(round_replay_on, c.replay_on) << label;
        if (c.replay_on == 1) {
            EXPECT_EQ(replay_end, 123);
            EXPECT_EQ(round_replay_wait, 0);
        }
    }
    // The demo flag is cleared after the loop so the last case's setting does not outlast this
    // test.
    demo_match = 0;
}

}  // namespace
