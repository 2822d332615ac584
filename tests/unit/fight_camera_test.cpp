// The fight camera: intro shots, the live follow camera and its easing,
// knock-out close-ups, move-driven and eye-point presets, the win shot, the
// eye/look-at conversion and recorded camera paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

class Fight_Camera : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    Camera_Path saved_path = camera_paths[1];

    void SetUp() override {
        // Both trig tables are filled before any camera call, since the angles the tests expect
        // come from these tables.
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        // The camera state lives in globals, so it is reset both here and in TearDown to keep one
        // test's values from reaching the next.
        Reset();
        fighters[0].pos = {-5.0f, 3.2f, 0.0f};
        fighters[1].pos = {5.0f, 3.2f, 0.0f};
        fighters[0].facing = 90;
        fighters[1].facing = 270;
        fighters[0].life = fighters[1].life = 85;
        // These hold the same 10-unit separation as the two positions above: (-5, 0) to (5, 0).
        distance_point = {Position_XZ{-5.0f, 0.0f}, Position_XZ{5.0f, 0.0f}};
        fighter_distance = 10.0f;
    }
    void TearDown() override {
        Reset();
        camera_paths[1] = saved_path;
    }
    // Sets every global the camera code reads or writes in these tests to a known value. The
    // distance of 15 is also the value the intro hand-over restores, and intro_shot -1 is the
    // value it writes when no shot is running.
    static void Reset() {
        fighters = {};
        camera_focus = camera_target = camera_eye = {};
        camera_pitch = camera_yaw = camera_pitch_target = camera_yaw_target = 0;
        camera_distance = camera_distance_copy = 15.0f;
        camera_wanted_distance = 20.0f;
        camera_view_yaw = camera_preset = camera_preset_frames = ko_camera = camera_high = view_base_angle = 0;
        camera_paths[0].current_frame = 0;
        camera_paths[0].frame_count = 0;
        distance_point = {};
        body_centre = {};
        fighter_distance = height_difference = 0.0f;
        arena_centre = {0.0f, 0.0f};
        arena_radius = 25.0f;
        round_state = round_finished = round_winner = win_pose_kind = 0;
        intro_shot = -1;
        intro_counter = 0;
        ko_replay_pass = round_replay_on = round_replay_wait = darken_state = 0;
        demo_match = 0;
        frame_counter = 0;
        character_id = {0, 0};
        is_human = {0, 0};
        player_input = {};
        last_channel_sound = {};
    }
};

// ---------------------------------------------------------------------------
// Intro shots

TEST_F(Fight_Camera, EachIntroShotRunsItsFramesThenHandsOverToTheCount) {
    // first_frame is the path frame the shot starts from. calls is the number of updates up to and
    // including the one that hands over, so the shot itself runs calls - 1 frames.
    struct Case {
        int shot, first_frame, calls;
        float first_distance;
        int first_pitch, first_yaw;
    };
    // Shot 0 turns its yaw target only: the yaw follows one frame later.
    const Case cases[] = {{0, 0, 60, 25.0f, 0, 0}, {1, 0, 60, 45.0f, 0, 0}, {2, -30, 90, 25.0f, 90, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        intro_shot = c.shot;
        intro_counter = 0;
        camera_paths[0].current_frame = c.first_frame;
        // The first update must set the distance and its copy together, along with the shot's
        // opening angles.
        Update_Fight_Camera();
        EXPECT_FLOAT_EQ(camera_distance, c.first_distance);
        EXPECT_FLOAT_EQ(camera_distance_copy, c.first_distance);
        EXPECT_EQ(camera_pitch, c.first_pitch);
        EXPECT_EQ(camera_yaw, c.first_yaw);
        // The loop starts at 2 because the first update has already run, so calls - 1 updates run
        // before the hand-over.
        for (int n = 2; n < c.calls; ++n) Update_Fight_Camera();
        EXPECT_EQ(intro_shot, c.shot) << "still running after " << c.calls - 1 << " frames";
        EXPECT_EQ(intro_counter, 0);
        Update_Fight_Camera();
        EXPECT_EQ(intro_shot, -1);
        EXPECT_EQ(intro_counter, 1);
        // Each shot ends on path frame 60: shots 0 and 1 run 0 + 60, and shot 2 runs -30 + 90.
        EXPECT_EQ(camera_paths[0].current_frame, 60);
        EXPECT_EQ(camera_pitch, 0);
        EXPECT_EQ(camera_yaw, 0);
        EXPECT_EQ(camera_pitch_target, 0);
        EXPECT_EQ(camera_yaw_target, 0);
        if (c.shot != 0) {
            EXPECT_FLOAT_EQ(camera_distance, 15.0f);
        }
    }
}

// Shot 0 adds 2 degrees a frame to the yaw target from 240, so after 59 updates it reaches 240 +
// 116 = 356. The distance falls linearly from 25 and is about 15.33 at that point.
TEST_F(Fight_Camera, IntroShotZeroSwingsItsYawTargetRoundFrom240) {
    intro_shot = 0;
    Update_Fight_Camera();
    EXPECT_EQ(camera_yaw_target, 240);
    for (int n = 0; n < 58; ++n) Update_Fight_Camera();
    EXPECT_EQ(camera_yaw_target, 240 + 2 * 58);
    EXPECT_NEAR(camera_distance, 25.0f - 10.0f * 58.0f / 60.0f, 1e-5f);
}

// ---------------------------------------------------------------------------
// Live follow camera

TEST_F(Fight_Camera, LiveYawTakesTheShortWayRoundWithoutAJump) {
    // The yaw the camera aims for is 359 - view_base_angle, so each case sets view_base_angle from
    // the wanted target.
    struct Case {
        int start, target;
    };
    const Case cases[] = {{10, 350}, {350, 10}, {300, 20}, {20, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        camera_yaw = c.start;
        view_base_angle = 359 - c.target;
        // The short way round is the smaller of the direct gap and 360 minus it. For 10 -> 350
        // that is 20, not 340.
        const int short_way = std::min(std::abs(c.start - c.target), 360 - std::abs(c.start - c.target));
        int travelled = 0;
        // The 200-update cap stops the loop if the yaw never lands on the target.
        for (int n = 0; n < 200 && camera_yaw != c.target; ++n) {
            const int before = camera_yaw;
            Update_Fight_Camera();
            ASSERT_GE(camera_yaw, 0);
            ASSERT_LT(camera_yaw, 360);
            // Each step must be at least 1 degree and at most a tenth of the short way. The total
            // travelled must equal the short way, so the yaw neither goes round the long way nor
            // overshoots.
            const int step = std::min(std::abs(camera_yaw - before), 360 - std::abs(camera_yaw - before));
            ASSERT_GE(step, 1);
            ASSERT_LE(step, std::max(1, short_way / 10));
            travelled += step;
        }
        EXPECT_EQ(camera_yaw, c.target);
        EXPECT_EQ(travelled, short_way);
    }
}

TEST_F(Fight_Camera, LivePitchEasesATenthOfTheWayWithoutWrapping) {
    struct Case {
        // high picks the pitch target: 20 when camera_high is 1, 0 otherwise. For example, 350
        // toward 0 moves -35, and -5 toward 0 would move 0.5, which is raised to the 1-degree
        // minimum.
        int start, high, after_one;
    };
    const Case cases[] = {
        {0, 1, 2},       // raised after a hit: toward 20
        {30, 0, 27},     // back down from a replay angle
        {-5, 0, -4},     // at least one degree
        {350, 0, 315},   // no wrap: the long way down, a tenth at a time
        {19, 1, 20},     // never past the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        camera_pitch = c.start;
        camera_high = c.high;
        Update_Fight_Camera();
        EXPECT_EQ(camera_pitch, c.after_one);
    }
}

// A separation of 20 wants a distance of 21. The copy jumps there at once while the distance moves
// a ninth of the 6-unit gap.
TEST_F(Fight_Camera, LiveFocusAndDistanceEaseANinthOfTheWayAndSnapWhenClose) {
    body_centre[0].y = body_centre[1].y = 2.0f;
    fighter_distance = 20.0f;  // backs off to 21
    Update_Fight_Camera();
    EXPECT_FLOAT_EQ(camera_wanted_distance, 21.0f);
    EXPECT_FLOAT_EQ(camera_distance, 15.0f + 6.0f / 9.0f);
    EXPECT_FLOAT_EQ(camera_distance_copy, 21.0f);
    // The higher distance raises the look-at by (21 - 15) / 2.6.
    const float target_y = 2.0f + 6.0f / 2.6f;
    EXPECT_FLOAT_EQ(camera_target.y, target_y);
    EXPECT_FLOAT_EQ(camera_focus.y, target_y / 9.0f);
    // After enough updates the focus and distance are compared exactly, so they must snap onto
    // their targets rather than creep toward them forever.
    for (int n = 0; n < 100; ++n) Update_Fight_Camera();
    EXPECT_EQ(camera_focus.y, target_y);
    EXPECT_EQ(camera_distance, 21.0f);

    // Far apart the distance stops at 45; a jump drops the look-at to 0.
    fighter_distance = 80.0f;
    fighters[0].airborne = 1;
    Update_Fight_Camera();
    EXPECT_FLOAT_EQ(camera_wanted_distance, 45.0f);
    EXPECT_FLOAT_EQ(camera_target.y, 30.0f / 2.6f);
}

TEST_F(Fight_Camera, LiveFocusStaysInsideTheRing) {
    // Both distance points lie far outside the radius-25 ring centred on (2, 1). The focus ends at
    // (19, 18), 17 from the centre on each axis and about 24.04 away in all.
    distance_point = {Position_XZ{40.0f, 30.0f}, Position_XZ{44.0f, -30.0f}};
    camera_focus = {42.0f, 0.0f, 30.0f};
    arena_centre = {2.0f, 1.0f};
    Update_Fight_Camera();
    EXPECT_FLOAT_EQ(camera_focus.x, 2.0f + 17.0f);
    EXPECT_FLOAT_EQ(camera_focus.z, 1.0f + 17.0f);
    // A preset frames the scene wherever it is.
    camera_preset = 1;
    camera_focus = {42.0f, 0.0f, 30.0f};
    Update_Fight_Camera();
    EXPECT_GT(camera_focus.x, 19.0f);
}

// ---------------------------------------------------------------------------
// Knock-out close-ups

TEST_F(Fight_Camera, KnockOutCloseUpsFrameTheStandingOrTheFallenFighter) {
    struct Case {
        int knocked_out, ko_camera, framed, view_yaw;
        float distance;
    };
    // The framed fighter's facing sets view_yaw. Camera 1 frames the standing fighter from 45
    // degrees round at distance 9, and camera 2 frames the fallen one head-on at 13. In the first
    // case fighter 1 faces 270, and 270 + 45 wraps to 315.
    const Case cases[] = {
        {0, 1, 1, (270 + 45) % 360, 9.0f},
        {1, 1, 0, 90 + 45, 9.0f},
        {0, 2, 0, 90, 13.0f},
        {1, 2, 1, 270, 13.0f},
    };
    body_centre[0] = {-4.0f, 1.5f, 0.5f};
    body_centre[1] = {6.0f, 2.5f, -0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "out " << c.knocked_out << " camera " << c.ko_camera);
        // Lives are restored on each pass, so only the pending damage, equal to the full 85,
        // decides who is out.
        fighters[0].life = fighters[1].life = 85;
        fighters[static_cast<std::size_t>(c.knocked_out)].pending_damage = 85;
        fighters[static_cast<std::size_t>(1 - c.knocked_out)].pending_damage = 0;
        round_state = 1;
        ko_camera = c.ko_camera;
        // fighter_distance is reset each pass because the close-up overwrites it with the close-up
        // distance.
        fighter_distance = 10.0f;
        Update_Fight_Camera();
        EXPECT_EQ(camera_view_yaw, c.view_yaw);
        EXPECT_EQ(camera_yaw_target, 359 - c.view_yaw);
        EXPECT_EQ(fighter_distance, c.distance);
        EXPECT_EQ(camera_wanted_distance, c.distance);
        const Point_3& centre = body_centre[static_cast<std::size_t>(c.framed)];
        EXPECT_EQ(camera_target.x, centre.x);
        EXPECT_EQ(camera_target.z, centre.z);
    }
    // Before the knock-out the close-up choice is not used.
    round_state = 0;
    Update_Fight_Camera();
    EXPECT_EQ(camera_view_yaw, 0);
    EXPECT_FLOAT_EQ(camera_target.x, 0.0f);
}

// ---------------------------------------------------------------------------
// Move-driven presets

TEST_F(Fight_Camera, MovePresetsSetTheirAnglesAndPushTheDistance) {
    struct Case {
        int preset, pitch_after, yaw_target;
        float wanted;
    };
    // The pitch is set by the preset, then eased toward the level target.
    const Case cases[] = {
        {1, 0, 359, 15.0f},
        {2, -4, 359 - 315, 15.0f + 4.9f},
        {3, 41, 359 - 315, 15.0f + 4.9f},
        {4, 18, 359 - 75, 15.0f + 4.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // A variant of -1 on both fighters keeps cinematic framing out of these cases; the next
        // test shows positive variants changing the result.
        fighters[0].camera_variant = fighters[1].camera_variant = -1;
        camera_preset = c.preset;
        camera_preset_frames = 0;
        camera_pitch = 0;
        Update_Fight_Camera();
        EXPECT_EQ(camera_preset_frames, 1);
        EXPECT_EQ(camera_pitch, c.pitch_after);
        EXPECT_EQ(camera_yaw_target, c.yaw_target);
        EXPECT_FLOAT_EQ(camera_wanted_distance, c.wanted);
    }
    // The push shrinks as the preset runs and turns into a pull at 50 frames.
    camera_preset = 2;
    camera_preset_frames = 149;
    Update_Fight_Camera();
    EXPECT_FLOAT_EQ(camera_wanted_distance, 10.0f);
}

// A height difference of 5 adds 4 to the wanted distance, giving 19. The look-at rises by (19 -
// 15) / 2.6 and does not take in the body height of 3.
TEST_F(Fight_Camera, PresetOneAddsTheHeightDifference) {
    fighters[0].camera_variant = fighters[1].camera_variant = -1;
    camera_preset = 1;
    height_difference = 5.0f;
    body_centre[0].y = body_centre[1].y = 3.0f;
    Update_Fight_Camera();
    EXPECT_FLOAT_EQ(camera_wanted_distance, 19.0f);
    EXPECT_FLOAT_EQ(camera_target.y, 4.0f / 2.6f);
    EXPECT_EQ(camera_pitch_target, 0);
}

TEST_F(Fight_Camera, CinematicFramingTiltsUpUntilItHandsOver) {
    // Variants summing to 2 tilt the camera up by 2.5 x the height; past 80
    // it levels out and the framing moves on to variant 1.
    camera_preset = 1;
    fighters[1].camera_variant = 2;
    body_centre[1].y = 20.0f;
    Update_Fight_Camera();
    // With variant 2 and a body height of 20, the wanted distance comes out at 10 + 8 + 5 = 23.
    EXPECT_FLOAT_EQ(camera_wanted_distance, 10.0f + 8.0f + 5.0f);
    EXPECT_EQ(camera_preset_frames, 1);
    EXPECT_EQ(camera_pitch, 45);  // 0 + 50, then eased toward level
    EXPECT_EQ(fighters[1].camera_variant, 2);
    body_centre[1].y = 40.0f;
    // A body height of 40 tilts the pitch to 100, which is over 80. The fighter's variant steps
    // down to 1, the other's becomes 0, the target levels to 0 and the pitch stays at 90.
    Update_Fight_Camera();  // 0 + 100: over 80
    EXPECT_EQ(fighters[1].camera_variant, 1);
    EXPECT_EQ(fighters[0].camera_variant, 0);
    EXPECT_EQ(camera_pitch_target, 0);
    EXPECT_EQ(camera_pitch, 90);

    // Variant sum 4 turns with the frames left in the cinematic move.
    Reset();
    camera_preset = 1;
    fighters[1].camera_variant = 4;
    fighters[1].cinematic = 1;
    fighters[1].move = 300;
    // The cinematic move 300 ends at frame 500 and the cursor is at 470, leaving 30 frames. With
    // view_base_angle 10 this gives view yaw 340 and yaw target 359 - 340 = 19.
    fighters[1].move_last_frame[300] = 500;
    fighters[1].frame_cursor = 470;
    view_base_angle = 10;
    Update_Fight_Camera();
    EXPECT_EQ(camera_view_yaw, 340);
    EXPECT_EQ(camera_yaw_target, 19);
}

TEST_F(Fight_Camera, EyePointPresetLooksFromBehindTheFighters) {
    fighters[0].camera_variant = fighters[1].camera_variant = -1;
    camera_preset = 5;
    body_centre[0].y = 2.0f;
    body_centre[1].y = 3.0f;
    distance_point = {Position_XZ{-5.0f, 0.0f}, Position_XZ{5.0f, 0.0f}};
    fighter_distance = 10.0f;
    Update_Fight_Camera();
    EXPECT_FLOAT_EQ(camera_target.y, 2.0f);
    EXPECT_FLOAT_EQ(camera_eye.x, 0.0f);
    EXPECT_FLOAT_EQ(camera_eye.y, 0.0f);
    EXPECT_FLOAT_EQ(camera_eye.z, 25.0f);
    // The eye sits 25 behind on +z and the look-at 2 above the floor. The wanted distance is 1.1 ×
    // sqrt(25² + 2²), about 27.59.
    EXPECT_NEAR(camera_wanted_distance, 1.1f * std::sqrt(625.0f + 4.0f), 1e-4f);
    // Straight down +z at the table's last step is 178; 2 units up at 27.6 is 4 degrees.
    EXPECT_EQ(camera_yaw, 178);
    // view_yaw is 359 minus the yaw, here 359 - 178 = 181.
    EXPECT_EQ(camera_view_yaw, 181);
    EXPECT_EQ(camera_pitch, -4);
    EXPECT_EQ(camera_pitch_target, -4);

    // During a grab continuation the look-at follows the distance instead.
    fighters[1].grab_attack = 1;
    // The yaw is moved off 178 before the grab case, so the update runs from a different heading.
    camera_yaw = 100;
    Update_Fight_Camera();
    EXPECT_EQ(camera_pitch_target, 0);
    EXPECT_FLOAT_EQ(camera_target.y, 0.0f);
}

// ---------------------------------------------------------------------------
// Replays and the demo

TEST_F(Fight_Camera, ReplayDistanceFollowsTheSeparation) {
    struct Case {
        float distance, height, wanted;
    };
    // A gap of 5 still wants 11 and 42 caps at 45. At gap 11, a height of 0.5 leaves 11 while 3
    // raises it to 13, and a height of 60 lifts a gap of 8 to 70.
    const Case cases[] = {{5.0f, 0.0f, 11.0f},  {11.0f, 0.5f, 11.0f}, {11.0f, 3.0f, 13.0f},
                          {21.0f, 0.0f, 22.0f}, {42.0f, 0.0f, 45.0f}, {8.0f, 60.0f, 70.0f}};
    for (const Case& c : cases) {
        fighter_distance = c.distance;
        height_difference = c.height;
        EXPECT_FLOAT_EQ(Camera_Distance_From_Separation(), c.wanted) << c.distance << " " << c.height;
    }
}

TEST_F(Fight_Camera, ReplaysUseFixedAnglesSetAtOnce) {
    view_base_angle = 0;
    // The second knock-out replay pass sets pitch 30, yaw 150 and distance 14 in a single update,
    // with no easing.
    ko_replay_pass = 2;
    Update_Fight_Camera();
    EXPECT_EQ(camera_pitch, 30);
    EXPECT_EQ(camera_yaw, 150);
    EXPECT_FLOAT_EQ(camera_wanted_distance, 14.0f);

    ko_replay_pass = 0;
    round_replay_on = 1;
    round_replay_wait = 50;
    struct Case {
        int frame, pitch, yaw;
    };
    // During a round replay the frame counter picks the shot. Pitch and yaw are expected exactly
    // after one update at each frame, so they are set at once.
    const Case cases[] = {{0, 15, 30}, {300, 30, 300}, {1100, 15, 30}, {1300, -4, 30}, {1749, -4, 330}};
    for (const Case& c : cases) {
        frame_counter = c.frame;
        Update_Fight_Camera();
        EXPECT_EQ(camera_pitch, c.pitch) << c.frame;
        EXPECT_EQ(camera_yaw, c.yaw) << c.frame;
    }
}

// ---------------------------------------------------------------------------
// Win shot

TEST_F(Fight_Camera, WinShotOrbitsTheWinnerByItsKind) {
    struct Case {
        int kind, character, move;
        float height, distance_at_10;
        int pitch, yaw_at_10;
    };
    // height is the focus height expected for that kind, character and move. Kind 4's yaw is frame
    // + facing + 270, wrapped: 10 + 90 + 270 = 370, which is 10.
    const Case cases[] = {
        {2, 5, 12, 1.8f, 9.0f, 355, 90 + 55},
        {3, 12, 13, 1.3f, 13.5f, 0, 90 + 20},
        {4, 7, 12, 2.5f, 6.0f, 0, (10 + 90 + 270) % 360},
        {4, 8, 13, 4.5f, 6.0f, 0, (10 + 90 + 270) % 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // round_finished 1 starts the win shot. The first update moves it to 2 and then counts up
        // one per frame alongside the path frame.
        round_finished = 1;
        round_winner = 0;
        win_pose_kind = c.kind;
        character_id[0] = c.character;
        fighters[0].move = c.move;
        fighters[0].pos = {-3.0f, 3.2f, 1.0f};
        camera_paths[0].current_frame = 10;
        Update_Fight_Camera();
        EXPECT_EQ(round_finished, 2);
        EXPECT_EQ(camera_focus.x, -3.0f);
        EXPECT_EQ(camera_focus.z, 1.0f);
        EXPECT_EQ(camera_focus.y, c.height);
        EXPECT_EQ(camera_pitch, c.pitch);
        EXPECT_EQ(camera_yaw, c.yaw_at_10);
        EXPECT_FLOAT_EQ(camera_distance, c.distance_at_10);
        EXPECT_EQ(camera_paths[0].current_frame, 11);
    }
}

TEST_F(Fight_Camera, WinShotEndsTheMatchAfter180FramesOrWhenStartCutsIt) {
    // Neither side has won the match yet: ending it starts the next round.
    const int saved_rounds_to_win = rounds_to_win;
    rounds_to_win = 2;
    fighters[1].rounds_won = 1;
    round_finished = 1;
    round_winner = 1;
    win_pose_kind = 4;
    // After 179 updates the path frame is 179 and round_finished has counted from 1 up to 180. The
    // next update ends the shot.
    for (int n = 0; n < 179; ++n) Update_Fight_Camera();
    EXPECT_EQ(camera_paths[0].current_frame, 179);
    EXPECT_EQ(round_finished, 180);
    Update_Fight_Camera();
    EXPECT_EQ(round_finished, 0);
    // With neither side at two rounds, ending the shot starts another round, whose intro shot is
    // frame_counter modulo 2.
    EXPECT_EQ(intro_shot, frame_counter % 2);  // a later round's shot

    struct Case {
        int presser;
        int winner_human;
        bool cuts;
    };
    // The shot is cut unless the loser, player 0, presses while the winner is human. A computer
    // winner lets player 0's press cut it.
    const Case cases[] = {{1, 1, true}, {1, 0, true}, {0, 0, true}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "presser " << c.presser << " winner human " << c.winner_human);
        round_finished = 1;
        intro_shot = -1;
        camera_paths[0].current_frame = 20;
        is_human = {1, c.winner_human};
        player_input = {};
        player_input[static_cast<std::size_t>(c.presser)].start_pressed = 1;
        Update_Fight_Camera();
        EXPECT_EQ(round_finished, c.cuts ? 0 : 2);
        if (!c.cuts) {
            EXPECT_EQ(camera_paths[0].current_frame, 21);
            // Uncut, the shot still advances: fighter 1 faces 270, so the yaw is 20 + 270 + 270 =
            // 560, which wraps to 200.
            EXPECT_EQ(camera_yaw, (20 + 270 + 270) % 360);
        }
        // Only the winner's press is taken.
        EXPECT_EQ(player_input[1].start_pressed, 0);
        // Player 1's start flag is cleared after each update. Player 0's flag stays set whenever
        // player 0 pressed, even in the cases where that press cut the shot.
        EXPECT_EQ(player_input[0].start_pressed, c.presser == 0 ? 1 : 0);
    }
    rounds_to_win = saved_rounds_to_win;
}

TEST_F(Fight_Camera, CuttingTheWinShotStopsTheFightSounds) {
    Load_Fake_Sounds();
    round_finished = 1;
    round_winner = 0;
    // Four last channel sounds are recorded, so cutting the shot should stop at least four voices.
    // The uncut update stops none.
    last_channel_sound = {10, 11, 12, 13};
    Update_Fight_Camera();
    EXPECT_TRUE(fake_platform().stopped_voices.empty());
    player_input[0].start_pressed = 1;
    Update_Fight_Camera();
    EXPECT_GE(fake_platform().stopped_voices.size(), 4u);
}

// ---------------------------------------------------------------------------
// Eye and look-at points; recorded paths

TEST_F(Fight_Camera, EyeAndLookAtTurnIntoAnglesAndDistance) {
    struct Case {
        Point_3 eye;
        int yaw, pitch;
        float distance;
    };
    // An eye 10 to the side and 10 up or down from the look-at is sqrt(200) away. The call returns
    // 1.1 times the true distance, as the 10 → 11 cases show.
    const float up = 1.1f * std::sqrt(200.0f);
    const Case cases[] = {
        {{0, 0, 10}, 178, 0, 11.0f},   // +z: the last step of the table is 88
        {{0, 0, -10}, 2, 0, 11.0f},    // -z
        {{10, 0, 0}, 90, 0, 11.0f},    // +x
        {{-10, 0, 0}, 270, 0, 11.0f},  // -x
        {{0, 10, 10}, 178, 40, up},    // above, looking down
        {{0, -10, 10}, 178, -40, up},  // below, looking up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eye.x << " " << c.eye.y << " " << c.eye.z);
        // The look-at is at the origin, so each eye point is also the offset the angles are read
        // from.
        camera_target = {};
        camera_eye = c.eye;
        EXPECT_NEAR(Camera_From_Eye_Look_At(), c.distance, 1e-4f);
        EXPECT_EQ(camera_yaw, c.yaw);
        EXPECT_EQ(camera_pitch, c.pitch);
    }
}

TEST_F(Fight_Camera, EyeOnTheLookAtPointKeepsTheAngles) {
    // With the eye on the look-at point the call returns 0 and leaves both angles as they were.
    camera_target = camera_eye = {3.0f, 1.0f, -2.0f};
    camera_yaw = 123;
    camera_pitch = 17;
    EXPECT_EQ(Camera_From_Eye_Look_At(), 0.0f);
    EXPECT_EQ(camera_yaw, 123);
    EXPECT_EQ(camera_pitch, 17);

    // Straight above: no heading, but the pitch is still known.
    camera_eye = {3.0f, 11.0f, -2.0f};
    EXPECT_NEAR(Camera_From_Eye_Look_At(), 11.0f, 1e-5f);
    EXPECT_EQ(camera_yaw, 123);
    EXPECT_EQ(camera_pitch, 65);
}

TEST_F(Fight_Camera, CameraPathPlaysAroundTheFighterThenEndsTheShot) {
    Camera_Path& path = camera_paths[1];
    // Each path frame holds an x, y and z pair. Here the first of each pair is the look-at offset
    // (1, 2 + f... only y varies in the second) and the second is the eye offset, both taken from
    // the fighter's position.
    path.frame_count = 3;
    path.current_frame = 0;
    for (std::size_t f = 0; f < 3; ++f) {
        path.x[f] = {1.0f, 1.0f};
        path.y[f] = {2.0f, 2.0f + static_cast<float>(f)};
        path.z[f] = {0.0f, 10.0f};
    }
    fighters[1].pos = {4.0f, 3.0f, 0.0f};
    fighters[1].facing = 90;  // turned by 0: the path as recorded
    intro_shot = 0;
    // The first argument picks the path and the second the fighter. The look-at is fighter 1's (4,
    // 3, 0) plus (1, 2, 0), giving (5, 5, 0). The eye is 10 away on +z, so the distance is 11 and
    // the yaw is 178.
    EXPECT_EQ(Play_Camera_Path(1, 1, 0), 0);
    EXPECT_EQ(camera_target.x, 5.0f);
    EXPECT_EQ(camera_target.y, 5.0f);
    EXPECT_EQ(camera_target.z, 0.0f);
    EXPECT_EQ(camera_focus.z, camera_target.z);
    EXPECT_EQ(camera_eye.z, 10.0f);
    EXPECT_FLOAT_EQ(camera_distance, 11.0f);
    EXPECT_EQ(camera_yaw, 178);
    EXPECT_EQ(camera_yaw_target, camera_yaw);
    EXPECT_EQ(path.current_frame, 1);
    EXPECT_EQ(Play_Camera_Path(1, 1, 0), 0);
    EXPECT_EQ(intro_shot, 0);
    // The third frame reaches frame_count 3, so the call returns 1 and hands over the way an intro
    // shot does: no shot, counter 1, level angles and distance 15.
    EXPECT_EQ(Play_Camera_Path(1, 1, 0), 1);
    EXPECT_EQ(intro_shot, -1);
    EXPECT_EQ(intro_counter, 1);
    EXPECT_EQ(camera_yaw, 0);
    EXPECT_EQ(camera_pitch, 0);
    EXPECT_EQ(camera_distance, 15.0f);
    EXPECT_EQ(camera_distance_copy, 15.0f);

    // Facing 180 turns the path a quarter round about the fighter.
    path.current_frame = 0;
    fighters[1].facing = 180;
    // Facing 180 turns the path 90 degrees about the fighter, so the (1, 0) offset becomes (0, -1)
    // and the look-at lands at x 4, z -1.
    Play_Camera_Path(1, 1, 1);
    EXPECT_NEAR(camera_target.x, 4.0f, 1e-5f);
    EXPECT_NEAR(camera_target.z, -1.0f, 1e-5f);
}

TEST_F(Fight_Camera, CameraPathOutsideItsRoomEndsInsteadOfReading) {
    Camera_Path& path = camera_paths[1];
    path.frame_count = 2000;
    // A frame at the capacity limit ends the path with 1 before reading, as does fighter 2, path 2
    // or path -1. In every case the look-at is left untouched.
    path.current_frame = camera_path_capacity;
    camera_target = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Play_Camera_Path(1, 0, 2), 1);
    EXPECT_EQ(camera_target.x, 1.0f);
    path.current_frame = 0;
    EXPECT_EQ(Play_Camera_Path(1, 2, 2), 1);
    EXPECT_EQ(Play_Camera_Path(2, 0, 2), 1);
    EXPECT_EQ(Play_Camera_Path(-1, 0, 2), 1);
    EXPECT_EQ(camera_target.x, 1.0f);
}

}  // namespace
