// Spacing and facing: the distance points, the ring, the push-apart, turning,
// the side swap, the lean and the throw line-up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "graphics/graphics.h"

namespace {

// The fixture builds the trig tables, resets every global the spacing code reads, and places
// player 0 at x -3 and player 1 at x 3, six apart. Tests that loop over cases call Reset and Place
// again for each case, because the globals persist between iterations.
class Spacing : public ::testing::Test {
protected:
    void SetUp() override {
        Init_Trig_Tables();
        Init_Degree_Trig_Tables();
        Reset();
        Place(0, -3.0f);
        Place(1, 3.0f);
    }
    void TearDown() override { Reset(); }

    // Both character ids are set to 0, and the ring has radius 25 and is centred on the origin.
    // Player 0 is the right-facing player, and every round, replay and view flag is zeroed so
    // state from an earlier test cannot change a measurement.
    static void Reset() {
        fighters = {};
        body_centre = {};
        distance_point = {};
        turn_block_frames = {};
        character_id = {0, 0};
        arena_centre = {0.0f, 0.0f};
        arena_radius = 25.0f;
        right_facing_player = 0;
        left_facing_player = 1;
        round_finished = 0;
        round_replay_on = 0;
        ko_replay_pass = 0;
        view_base_angle = 0;
        fighter_distance = 0.0f;
        height_difference = 0.0f;
    }

    // A standing fighter at x with its body centre over its root, facing the
    // other side (player 0 on the left).
    static void Place(int p, float x) {
        Fighter& f = Fighter_Of(p);
        f.life = 100;
        f.pos = {x, 3.2f, 0.0f};
        // Player 0 faces 90 and player 1 faces 270, the two headings along the x line toward each
        // other.
        f.facing = p == 0 ? 90 : 270;
        f.facing_to_opponent = f.facing;
        f.move = 22;
        // Every move ends at frame 100 here, so frame_cursor 90 is the first of a move's last 10
        // frames. The throw and cinematic cases below depend on this.
        for (int m = 0; m < move_count; ++m) f.move_last_frame[static_cast<std::size_t>(m)] = 100;
        f.frame_cursor = 1;
        Sync_Body(p);
    }
    // Sync_Body sets the body centre exactly on the root, so root and body measurements agree
    // until a test moves a body.
    static void Sync_Body(int p) {
        const Fighter& f = Fighter_Of(p);
        body_centre[static_cast<std::size_t>(p)] = {f.pos.x, f.pos.y, f.pos.z};
    }
    // Measures on the ground plane only (x and z); height does not count.
    static float Separation() {
        return std::hypot(fighters[0].pos.x - fighters[1].pos.x, fighters[0].pos.z - fighters[1].pos.z);
    }
};

// ---------------------------------------------------------------------------
// Distance points.

struct Distance_Case {
    std::string name;
    std::function<void()> set_up;
    float distance;
};

TEST_F(Spacing, DistanceMeasuresRootOrBodyByState) {
    // Bodies lean off the roots by different amounts so every choice of
    // points gives its own separation: roots 6.0, body 0 only 5.5, body 1
    // only 6.25, both bodies 5.75.
    auto f0 = [] { return &fighters[0]; };
    // Each lambda looks up its fighter when called, so a case's set_up acts on the fighters only
    // after Reset and Place have run for that case.
    auto f1 = [] { return &fighters[1]; };
    // Replays, camera variant 1, a cinematic or move 116 switch both sides to body centres. A
    // lock, move 3, 4 or 598 on player 0 switches only player 0. Push frames or a command move on
    // player 1 switch only player 1. The rush cases list the character and move pairs that keep
    // the roots; id 9 in 306 is not one of them, and a replay overrides the exception.
    const std::vector<Distance_Case> cases = {
        {"idle", [] {}, 6.0f},
        {"round replay", [] { round_replay_on = 1; }, 5.75f},
        {"knock-out replay", [] { ko_replay_pass = 1; }, 5.75f},
        {"camera variant 1", [&] { f1()->camera_variant = 1; }, 5.75f},
        {"cinematic", [&] { f0()->cinematic = 1; }, 5.75f},
        {"grab scene 116", [&] { f1()->move = 116; }, 5.75f},
        {"locked", [&] { f0()->action_lock = 1; }, 5.5f},
        {"guard hit 3", [&] { f0()->move = 3; }, 5.5f},
        {"guard hit 4", [&] { f0()->move = 4; }, 5.5f},
        {"throw 598", [&] { f0()->move = 598; }, 5.5f},
        {"pushed back", [&] { f1()->push_frames = 3; }, 6.25f},
        {"command move", [&] { f1()->in_command_move = 1; }, 6.25f},
        {"rush of id 0 in 306",
         [&] {
             character_id[0] = 0;
             f0()->move = 306;
             f0()->in_command_move = 1;
         },
         6.0f},
        {"id 9 only excepts 305",
         [&] {
             character_id[0] = 9;
             f0()->move = 306;
             f0()->in_command_move = 1;
         },
         5.5f},
        {"rush of id 13 in 305",
         [&] {
             character_id[0] = 13;
             f0()->move = 305;
             f0()->in_command_move = 1;
         },
         6.0f},
        {"rush of id 10 in 226",
         [&] {
             character_id[1] = 10;
             f1()->move = 226;
             f1()->in_command_move = 1;
         },
         6.0f},
        {"replay beats the rush exception",
         [&] {
             character_id[0] = 14;
             f0()->move = 305;
             round_replay_on = 1;
         },
         5.75f},
    };
    for (const Distance_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Place(0, -3.0f);
        Place(1, 3.0f);
        // The bodies are moved off the roots before the case's change, so each choice of points
        // gives its own expected value.
        body_centre[0] = {-2.5f, -1.0f, 0.7f};
        body_centre[1] = {3.25f, 2.5f, -0.4f};
        c.set_up();
        Update_Fighter_Distance();
        // Only the x gaps make up the expected distances, so the bodies' z offsets of 0.7 and -0.4
        // are expected not to count. For the height, body 0's -1 is lifted to 0 and body 1 is at
        // 2.5, giving 2.5 even in the idle case. The roots, both at 3.2, would give 0.
        EXPECT_FLOAT_EQ(fighter_distance, c.distance);
        // Heights below the floor count as the floor.
        EXPECT_FLOAT_EQ(height_difference, 2.5f);
    }
}

// ---------------------------------------------------------------------------
// Push-apart.

TEST_F(Spacing, OverlappingFightersArePushedApartToFour) {
    // The starting gaps run from 0.5 up to exactly 4, centred on x 1. For example, a start of 2
    // places them at 0 and 2, and they must end at -1 and 3: 4 apart with the midpoint still at 1.
    for (const float start : {0.5f, 2.0f, 3.9f, 4.0f}) {
        SCOPED_TRACE(start);
        Reset();
        Place(0, 1.0f - start / 2);
        Place(1, 1.0f + start / 2);
        Resolve_Spacing();
        EXPECT_NEAR(Separation(), 4.0f, 1e-3f);
        // Each backs off by half the overlap.
        EXPECT_NEAR(fighters[0].pos.x + fighters[1].pos.x, 2.0f, 1e-3f);
        EXPECT_EQ(right_facing_player, 0);
    }
    // Six apart is already clear of 4, so neither fighter moves.
    Reset();
    Place(0, -3.0f);
    Place(1, 3.0f);
    Resolve_Spacing();
    EXPECT_FLOAT_EQ(fighters[0].pos.x, -3.0f);
    EXPECT_FLOAT_EQ(fighters[1].pos.x, 3.0f);
}

TEST_F(Spacing, AFighterFacingAwayStillBacksOff) {
    // From 2 apart each fighter backs off by 1, even though player 0 faces 270, away from its
    // opponent.
    Place(0, -1.0f);
    Place(1, 1.0f);
    fighters[0].facing = 270;  // back to the opponent
    Resolve_Spacing();
    EXPECT_NEAR(fighters[0].pos.x, -2.0f, 1e-3f);
    EXPECT_NEAR(fighters[1].pos.x, 2.0f, 1e-3f);
}

struct Push_Case {
    std::string name;
    std::function<void(Fighter&, Fighter&)> set_up;
    bool pushed;
};

TEST_F(Spacing, PushApartRulesInTheAirAndInScenes) {
    // Air frame 12 falls between the take-off case at 5 and the landing case at 30, and both of
    // those still push.
    auto mid_jump = [](Fighter& f) {
        f.airborne = 1;
        f.air_frames = 12;
    };
    // The push is skipped for a single fighter in mid-jump, a jump over a knocked-out body, a
    // cinematic, and a throw of move 597 before frame 90. Pushed cases end 4 apart; the others
    // stay at the starting 2.
    const std::vector<Push_Case> cases = {
        {"both grounded", [](Fighter&, Fighter&) {}, true},
        {"take-off frames 5", [](Fighter& a, Fighter&) { a.airborne = 1, a.air_frames = 5; }, true},
        {"landing frames 30", [](Fighter& a, Fighter&) { a.airborne = 1, a.air_frames = 30; }, true},
        {"one in mid-jump", [&](Fighter& a, Fighter&) { mid_jump(a); }, false},
        {"both in the air at one height", [&](Fighter& a, Fighter& b) { mid_jump(a), b.airborne = 1; }, true},
        {"jumping onto a guard slide", [&](Fighter& a, Fighter& b) { mid_jump(a), b.guard_slide = 1; }, true},
        {"a locked fighter jumps onto one", [&](Fighter& a, Fighter& b) { mid_jump(b), a.action_lock = 1; }, true},
        {"over a knocked-out body",
         [&](Fighter& a, Fighter& b) { mid_jump(a), b.action_lock = 1, b.life = 0; },
         false},
        {"cinematic", [](Fighter& a, Fighter&) { a.cinematic = 1; }, false},
        {"throw before its last 10 frames", [](Fighter&, Fighter& b) { b.move = 597, b.frame_cursor = 89; }, false},
        {"throw in its last 10 frames", [](Fighter&, Fighter& b) { b.move = 597, b.frame_cursor = 90; }, true},
    };
    for (const Push_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Place(0, -1.0f);
        Place(1, 1.0f);
        c.set_up(fighters[0], fighters[1]);
        Resolve_Spacing();
        EXPECT_NEAR(Separation(), c.pushed ? 4.0f : 2.0f, 1e-3f);
    }
}

// ---------------------------------------------------------------------------
// The ring.

struct Ring_Case {
    std::string name;
    std::function<void(Fighter&)> set_up;
};

TEST_F(Spacing, AFighterPastTheRingIsPulledBackIn) {
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        Reset();
        const float side = p == 0 ? -1.0f : 1.0f;
        // The fighter 26 from the centre is pulled back to the radius of 25 while the ring stays
        // at the origin. It is then 5 from the other fighter at 20, which fighter_distance must
        // already show.
        Place(p, 26.0f * side);
        Place(1 - p, 20.0f * side);
        Resolve_Spacing();
        EXPECT_NEAR(Fighter_Of(p).pos.x, 25.0f * side, 1e-3f);
        EXPECT_FLOAT_EQ(arena_centre.x, 0.0f);
        EXPECT_FLOAT_EQ(arena_centre.z, 0.0f);
        // The pull-back is measured again at once.
        EXPECT_NEAR(fighter_distance, 5.0f, 1e-3f);
    }
}

TEST_F(Spacing, TheRingFollowsAFighterThatCannotBePushed) {
    // Player 0 at -26.5 is 1.5 past the radius of 25. Because it cannot be moved, the centre
    // shifts to -1.5 and the fighter keeps its place.
    const std::vector<Ring_Case> cases = {
        {"locked", [](Fighter& f) { f.action_lock = 1; }},
        {"guard slide", [](Fighter& f) { f.guard_slide = 1; }},
        {"cinematic", [](Fighter& f) { f.cinematic = 1; }},
        {"getting up", [](Fighter& f) { f.getting_up = 1; }},
        {"jumping", [](Fighter& f) { f.jump_direction = 1; }},
        {"knocked out", [](Fighter& f) { f.life = 0; }},
        {"move 3", [](Fighter& f) { f.move = 3; }},
        {"move 116", [](Fighter& f) { f.move = 116; }},
        {"move 117", [](Fighter& f) { f.move = 117; }},
        {"move 597", [](Fighter& f) { f.move = 597; }},
        {"move 598", [](Fighter& f) { f.move = 598; }},
    };
    for (const Ring_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Place(0, -26.5f);
        Place(1, -20.0f);
        c.set_up(fighters[0]);
        Resolve_Spacing();
        EXPECT_FLOAT_EQ(fighters[0].pos.x, -26.5f);
        EXPECT_NEAR(arena_centre.x, -1.5f, 1e-3f);
    }
}

// ---------------------------------------------------------------------------
// Turning.

struct Turn_Case {
    // Each case gives the start facing, the target, the move, the getting-up flag and the facing
    // expected after one Track_Facing call.
    int facing, target, move, getting_up, expected;
};

TEST_F(Spacing, FightersTurnTheShortWayAtTheirRate) {
    // Going from 355 to 270 is a gap of 85 downward, giving 345. While getting up, going from 355
    // to 90 wraps up through 0: 355 plus 15 is 370, which becomes 10.
    const std::vector<Turn_Case> cases = {
        {60, 90, 22, 0, 70},     // 10 a frame
        {85, 90, 22, 0, 90},     // stops on the target
        {100, 90, 22, 0, 90},
        {200, 90, 22, 0, 190},   // 110 away: still turns
        {5, 270, 22, 0, 5},      // 265 away: cannot turn
        {355, 270, 22, 0, 345},
        {60, 90, 7, 0, 60},      // moves that hold their facing
        {60, 90, 36, 0, 60},
        {60, 90, 598, 0, 60},
        {60, 90, 22, 1, 75},     // getting up: 15 a frame
        {80, 90, 22, 1, 90},
        {270, 90, 22, 1, 255},   // 180 away: directly
        {300, 90, 22, 1, 315},   // 210 away: round through 360
        {355, 90, 22, 1, 10},
    };
    for (const Turn_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " -> " << c.target << " move " << c.move
                                        << (c.getting_up ? " getting up" : ""));
        Reset();
        Place(0, -3.0f);
        Place(1, 3.0f);
        fighters[0].facing = c.facing;
        fighters[0].facing_to_opponent = c.target;
        fighters[0].move = c.move;
        fighters[0].getting_up = c.getting_up;
        Track_Facing();
        EXPECT_EQ(fighters[0].facing, c.expected);
        // Player 1 already faces its target of 270, so it must not move.
        EXPECT_EQ(fighters[1].facing, 270);
    }
}

TEST_F(Spacing, AWideGapTurnsTheOtherWayRoundThroughZero) {
    // A throw line-up can leave a target off the 90/270 line; a gap over 270
    // is then crossed through 0/360.
    Place(0, -3.0f);
    fighters[0].facing = 20;
    fighters[0].facing_to_opponent = 300;
    Track_Facing();
    EXPECT_EQ(fighters[0].facing_to_opponent, 300);  // no clean half turn: kept
    // From 20 toward 300 the gap is 280, over 270, so the turn goes downward 10 a frame: 10, then
    // 0, then it wraps to 350.
    EXPECT_EQ(fighters[0].facing, 10);
    Track_Facing();
    EXPECT_EQ(fighters[0].facing, 0);
    Track_Facing();
    EXPECT_EQ(fighters[0].facing, 350);
}

TEST_F(Spacing, TurnPendsAfterFourBlockedFrames) {
    // A standing fighter does not turn across a gap of 180. The block count climbs by one per call
    // to 5, turn_pending comes on from the fourth call, and the facing stays at 270.
    fighters[0].facing = 270;  // back to the opponent
    for (int frame = 1; frame <= 5; ++frame) {
        Track_Facing();
        EXPECT_EQ(fighters[0].turn_pending, frame >= 4 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(turn_block_frames[0], 5);
    EXPECT_EQ(fighters[0].facing, 270);
    // A cinematic scene clears it for both.
    fighters[1].cinematic = 1;
    Track_Facing();
    EXPECT_EQ(fighters[0].turn_pending, 0);
    // Facing the opponent again starts the count afresh.
    fighters[1].cinematic = 0;
    // Back on 90, the block count drops to 0.
    fighters[0].facing = 90;
    Track_Facing();
    EXPECT_EQ(turn_block_frames[0], 0);
}

TEST_F(Spacing, GettingUpFacingTheOpponentDropsThePendingTurn) {
    // A gap of 10 closes at 15 a frame without overshooting, so one call reaches 90 and the
    // pending turn is dropped.
    fighters[0].facing = 80;
    fighters[0].getting_up = 1;
    fighters[0].turn_pending = 1;
    Track_Facing();
    EXPECT_EQ(fighters[0].facing, 90);
    EXPECT_EQ(fighters[0].turn_pending, 0);
}

// ---------------------------------------------------------------------------
// Side swap.

// Player 0 walks at player 1 half a unit a frame for 24 frames, in mid-jump
// or on the ground; returns the frame the sides swapped (0: never) and
// checks that it is the frame the body centres first crossed.
int Walk_Into(bool jumping) {
    int swapped_at = 0;
    int crossed_at = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        // In jumping mode the fighter is held at air frame 10 on every step, between the take-off
        // and landing frame counts used in the push cases.
        fighters[0].pos.x += 0.5f;
        if (jumping) {
            fighters[0].airborne = 1;
            fighters[0].air_frames = 10;
        }
        // The body centres are copied from the roots before spacing runs, so the crossing check
        // sees this frame's walk and not the push that follows it.
        for (int p = 0; p < 2; ++p) {
            const Fighter& f = Fighter_Of(p);
            body_centre[static_cast<std::size_t>(p)] = {f.pos.x, f.pos.y, f.pos.z};
        }
        if (crossed_at == 0 && body_centre[0].x > body_centre[1].x) crossed_at = frame;
        Resolve_Spacing();
        if (swapped_at == 0 && right_facing_player == 1) swapped_at = frame;
    }
    EXPECT_EQ(swapped_at, crossed_at);
    return swapped_at;
}

TEST_F(Spacing, SidesSwapOnlyWhenAJumpCarriesOneOverTheOther) {
    // On the ground the push keeps player 0 from passing, so both the crossing frame and the swap
    // frame stay 0.
    EXPECT_EQ(Walk_Into(false), 0);
    EXPECT_LT(fighters[0].pos.x, fighters[1].pos.x);
    EXPECT_EQ(fighters[0].facing_to_opponent, 90);

    Reset();
    Place(0, -3.2f);
    Place(1, 3.0f);
    EXPECT_EQ(Walk_Into(true), 13);  // -3.2 + 13 x 0.5 passes 3
    EXPECT_EQ(right_facing_player, 1);
    EXPECT_EQ(left_facing_player, 0);
    EXPECT_EQ(fighters[0].facing_to_opponent, 270);
    EXPECT_EQ(fighters[1].facing_to_opponent, 90);
}

TEST_F(Spacing, ACinematicSceneHoldsTheSidesUntilItsLastFrames) {
    // Body 0 is placed past body 1 at x 4. The first call keeps both the sides and the view angle
    // of 30. Once player 1's frame_cursor reaches 90, inside the last 10 of its 100 frames, the
    // swap goes through.
    fighters[0].cinematic = 1;
    body_centre[0].x = 4.0f;  // crossed
    view_base_angle = 30;
    Track_Facing();
    EXPECT_EQ(right_facing_player, 0);
    EXPECT_EQ(view_base_angle, 30);
    fighters[1].frame_cursor = 90;  // one fighter inside its last 10 frames
    Track_Facing();
    EXPECT_EQ(right_facing_player, 1);
    EXPECT_EQ(fighters[0].facing_to_opponent, 270);
}

TEST_F(Spacing, NothingButTheLeanMovesOnceTheRoundIsOver) {
    // The fighters start 0.5 apart, well inside 4, yet neither moves once round_finished is set.
    Place(0, 0.5f);
    Place(1, 1.0f);
    round_finished = 1;
    Resolve_Spacing();
    EXPECT_FLOAT_EQ(fighters[0].pos.x, 0.5f);
    EXPECT_FLOAT_EQ(fighters[1].pos.x, 1.0f);
}

// ---------------------------------------------------------------------------
// Lean.

void Set_Chest(int p, float x, float y) {
    // Bone box 2 becomes a unit cube centred at (x, y, 0), so only its centre matters to the lean.
    Bone_Boxes& b = Fighter_Of(p).bone_box;
    b.min_x[2] = x - 0.5f, b.max_x[2] = x + 0.5f;
    b.min_y[2] = y - 0.5f, b.max_y[2] = y + 0.5f;
    b.min_z[2] = -0.5f, b.max_z[2] = 0.5f;
}

TEST_F(Spacing, LeanStepsTowardTheOpponentsHeight) {
    // The opponent's chest 1 up and 1 across: 45 degrees of elevation, past
    // every step a standing fighter looks at, so the cap of 25.
    Set_Chest(0, 0.0f, 0.0f);
    Set_Chest(1, 1.0f, 1.0f);
    // lean starts at {0, 7, 0}. lean[0] moves 2 per call (-2, -4, -6), and the non-zero lean[1]
    // must already be 0 after the first call.
    fighters[0].lean = {0, 7, 0};
    for (const int expected : {-2, -4, -6}) {
        Update_Lean(0);
        EXPECT_EQ(fighters[0].lean[0], expected);
        EXPECT_EQ(fighters[0].lean[1], 0);
    }
    // Twenty more steps of 2 would reach -46, so ending at -25 shows the cap.
    for (int i = 0; i < 20; ++i) Update_Lean(0);
    EXPECT_EQ(fighters[0].lean[0], -25);
    // Looking down from above leans the other way; a crouch caps at 15.
    fighters[1].crouching = 1;
    fighters[1].move = 32;
    for (int i = 0; i < 30; ++i) Update_Lean(1);
    EXPECT_EQ(fighters[1].lean[0], 15);
    // Moves outside the lean set stand straight.
    fighters[0].move = 100;
    Update_Lean(0);
    EXPECT_EQ(fighters[0].lean[0], 0);
}

TEST_F(Spacing, ChestsAtOnePointGiveNoLean) {
    Set_Chest(0, 1.0f, 2.0f);
    Set_Chest(1, 1.0f, 2.0f);
    // With the chests at one point there is nothing to look at, so lean[0] steps back 2 per call:
    // 4, then 2, then 0, where it stays.
    fighters[0].lean = {4, 0, 0};
    Update_Lean(0);
    EXPECT_EQ(fighters[0].lean[0], 2);
    Update_Lean(0);
    Update_Lean(0);
    EXPECT_EQ(fighters[0].lean[0], 0);
}

// ---------------------------------------------------------------------------
// Throw line-up.

struct Throw_Case {
    // Each case gives the start x of each player and which player is thrown.
    float x0, x1;
    int thrown;
};

TEST_F(Spacing, ThrowLineUpLeavesFiveApartOnTheLine) {
    // The cases cover either player on the left, either as the victim, starts closer and farther
    // than 5 apart, and the start {2, 1}, one apart with player 1 on the left.
    const std::vector<Throw_Case> cases = {
        {-3.0f, 3.0f, 0}, {-1.0f, 1.5f, 1}, {-10.0f, -2.0f, 0}, {4.0f, -4.5f, 1}, {2.0f, 1.0f, 0},
    };
    for (const Throw_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << " " << c.x1 << " thrown " << c.thrown);
        Reset();
        const bool zero_left = c.x0 < c.x1;
        Place(0, c.x0);
        Place(1, c.x1);
        fighters[0].facing_to_opponent = zero_left ? 90 : 270;
        fighters[1].facing_to_opponent = zero_left ? 270 : 90;
        // Facings and z offsets are scrambled, so the test shows Align_For_Throw overwrites them:
        // z goes to 0, the thrower takes its target facing and the victim the opposite one.
        fighters[0].facing = 10;  // wherever they looked
        fighters[1].facing = 200;
        fighters[0].pos.z = 1.5f;
        fighters[1].pos.z = -0.75f;
        Fighter& victim = Fighter_Of(c.thrown);
        Fighter& thrower = Opponent_Of(c.thrown);
        victim.action_lock = 1;
        victim.turn_pending = 1;
        const int thrower_target = thrower.facing_to_opponent;
        Align_For_Throw();
        // For example, -1 and 1.5 keep their midpoint of 0.25 and end at -2.25 and 2.75.
        EXPECT_FLOAT_EQ(std::fabs(fighters[0].pos.x - fighters[1].pos.x), 5.0f);
        EXPECT_EQ(fighters[0].pos.z, 0.0f);
        EXPECT_EQ(fighters[1].pos.z, 0.0f);
        EXPECT_EQ(thrower.facing, thrower_target);
        // Adding 180 and taking the result mod 360 keeps the victim's facing in 0 to 359, so a
        // thrower target of 270 gives the victim 90.
        EXPECT_EQ(victim.facing, (thrower_target + 180) % 360);
        EXPECT_EQ(victim.facing_to_opponent, victim.facing);
        EXPECT_EQ(victim.turn_pending, 0);
        // Centred where they were and still on their sides.
        EXPECT_NEAR(fighters[0].pos.x + fighters[1].pos.x, c.x0 + c.x1, 1e-5f);
        EXPECT_EQ(fighters[0].pos.x < fighters[1].pos.x, zero_left);
    }
}

}  // namespace
