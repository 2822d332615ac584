// Swing chains: the links lag behind the body, the swing angle eases
// quickly one way and slowly the other within its limits, a few moves hold
// it still, and every link's matrices land in the slots the drawer reads.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/assets.h"
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "tests/support/fight_state_hash.h"

namespace {

// The timeline frame the fighter reads; SetUp clears motion_timeline[0][1] and TearDown restores
// it.
constexpr int cursor = 1;
constexpr int pelvis_bone = 4;
constexpr int chest_bone = 3;

using Link_Frame = std::array<float, 12>;

// Builds a link frame as a 3x4 matrix: the rotation about x sits in elements 0..8 and the origin
// in 9..11.
Link_Frame Frame_Of(int rotate_x_degrees, float ox, float oy, float oz) {
    Matrix_3x4 m;
    Matrix_Rotate_X(m, rotate_x_degrees);
    m.m[9] = ox;
    m.m[10] = oy;
    m.m[11] = oz;
    return m.m;
}

// Maps a point through a link frame, which is how the tests check where a link's ends lie.
Point_3 Through(const Link_Frame& frame, float x, float y, float z) {
    Matrix_3x4 m;
    m.m = frame;
    Point_3 out;
    Transform_Point(m, x, y, z, out.x, out.y, out.z);
    return out;
}

class Swing_Chains : public ::testing::Test {
protected:
    std::array<Rotation_Key, motion_bone_slots> saved_rotations = preload_rotations[0];
    std::array<Position_Key, motion_bone_slots> saved_positions = preload_positions[0][0];
    Timeline_Frame saved_frame = motion_timeline[0][cursor];

    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Reset_Fight_World();
        character_id = {0, 0};
        Matrix_Identity(view_matrix);
        // Bones 3 and 4 stand unturned at the body origin; the anchor then
        // moves exactly with the timeline's root offset and the height offset.
        for (int bone : {chest_bone, pelvis_bone}) {
            // Preload arrays start at bone 2, as first_bone does, so bone 4 uses slot 2 and bone 3
            // uses slot 1.
            const auto slot = static_cast<std::size_t>(bone - 2);
            preload_rotations[0][slot] = {500, 0, 0, 0, 500, 0, 0, 0, 500};
            preload_positions[0][0][slot] = {0, 0, 0};
        }
        motion_timeline[0][cursor] = Timeline_Frame{};
        Fighter& f = fighters[0];
        f.frame_cursor = cursor;
        f.first_bone = 2;
        f.last_bone = 21;
        // A facing of 90 turns body space when the world matrices are built; the slot test depends
        // on it.
        f.facing = 90;
        Swing_Chain& chain = f.swing_chains[0];
        chain.chain_active = 1;
        chain.chain_bone = pelvis_bone;
        // Limits of ±100 are wide enough that only the limit test clamps the angle.
        chain.chain_angle_min = -100;
        chain.chain_angle_max = 100;
        // Links 0..2 use frames 1..3, and link 1 and link 2 each hang one unit down in y.
        chain.chain_last_link = 2;
        chain.chain_rest_y = {0.0f, -1.0f, -1.0f, 0.0f, 0.0f};
        for (std::size_t k = 1; k <= 3; ++k) chain.chain_frame[k] = Frame_Of(0, 0, 0, 0);
    }
    void TearDown() override {
        preload_rotations[0] = saved_rotations;
        preload_positions[0][0] = saved_positions;
        motion_timeline[0][cursor] = saved_frame;
        Reset_Fight_World();
        world_matrix = {};
        bone_view_matrix = {};
    }

    static Swing_Chain& Chain(std::size_t c = 0) { return fighters[0].swing_chains[c]; }
    // Moves the anchor to (0, dy, dz) in body space.
    static void Place_Anchor(float dy, float dz) {
        fighters[0].height_offset = dy;
        motion_timeline[0][cursor].timeline_root.z = dz;
    }
    // An anchor movement along z that the chain reads as n degrees.
    static float Z_For_Degrees(int n) { return (static_cast<float>(n) + (n < 0 ? -0.5f : 0.5f)) * 0.005f; }
};

TEST_F(Swing_Chains, AStillBodyKeepsTheChainAtRest) {
    // With no anchor movement the target stays 0, so repeated updates must change neither the
    // angle nor any frame.
    for (int n = 0; n < 5; ++n) Update_Swing_Chains(0);
    EXPECT_EQ(Chain().chain_angle, 0);
    for (std::size_t k = 1; k <= 3; ++k) EXPECT_EQ(Chain().chain_frame[k], Frame_Of(0, 0, 0, 0)) << k;
}

TEST_F(Swing_Chains, SwingEasesQuicklyOneWayAndSlowlyTheOther) {
    struct Case {
        int mirrored, start, wanted, after;
    };
    // Each row gives the side, the start angle, the target and the angle after one update. For
    // example, plain from -40 toward -75 moves the full 30 to -70, and mirrored from 40 toward 45
    // reaches 45 because the gap is under 30.
    const Case cases[] = {
        // Mirrored: up to 30 a frame upward, 7 a frame downward, small falls ignored.
        {1, 0, 50, 30},
        {1, 0, 20, 20},
        {1, 0, -5, 0},
        {1, 0, -20, -7},
        {1, 40, 45, 45},
        // Plain: the other way round.
        {0, 0, 50, 10},
        {0, 0, 5, 0},
        {0, 0, -20, -20},
        {0, 0, -50, -30},
        {0, -40, -75, -70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << " from " << c.start << " wanting " << c.wanted);
        Chain().chain_flip = c.mirrored;
        Chain().chain_angle = c.start;
        // With the anchor at zero, the placed z is the whole movement the chain reads.
        Chain().chain_anchor = {0, 0, 0};
        Place_Anchor(0.0f, Z_For_Degrees(c.wanted));
        Update_Swing_Chains(0);
        EXPECT_EQ(Chain().chain_angle, c.after);
        // The anchor is updated to the new position, so the next frame measures movement from
        // here.
        EXPECT_EQ(Chain().chain_anchor.z, Z_For_Degrees(c.wanted));
    }
}

// A rise of 20 degrees' worth moves a plain chain up by its capped step of 10, but a mirrored
// chain down by its capped step of 7, as a -20 target would.
TEST_F(Swing_Chains, AVerticalMoveSwingsAMirroredChainTheOtherWay) {
    struct Case {
        int mirrored, after;
    };
    for (const Case& c : {Case{0, 10}, Case{1, -7}}) {
        Chain().chain_flip = c.mirrored;
        Chain().chain_angle = 0;
        Chain().chain_anchor = {0, 0, 0};
        Place_Anchor(Z_For_Degrees(20), 0.0f);  // the anchor rises by 20 degrees' worth
        Update_Swing_Chains(0);
        EXPECT_EQ(Chain().chain_angle, c.after) << c.mirrored;
    }
}

// With limits -10..15 a pull toward 50 gives 10, then 20 clamped to 15, then 15 again. A pull
// toward -50 from 15 steps down 30 to -15, which clamps to -10.
TEST_F(Swing_Chains, TheAngleStaysWithinItsLimits) {
    Chain().chain_angle_min = -10;
    Chain().chain_angle_max = 15;
    // A steady pull: 10 a frame, stopped at the top.
    for (int expected : {10, 15, 15}) {
        Chain().chain_anchor = {0, 0, 0};
        Place_Anchor(0.0f, Z_For_Degrees(50));
        Update_Swing_Chains(0);
        EXPECT_EQ(Chain().chain_angle, expected);
    }
    Chain().chain_anchor = {0, 0, 0};
    Place_Anchor(0.0f, Z_For_Degrees(-50));
    Update_Swing_Chains(0);
    EXPECT_EQ(Chain().chain_angle, -10);
}

TEST_F(Swing_Chains, SomeMovesHoldAPelvisChainAtAFixedAngle) {
    struct Case {
        int move, floored, bone, mirrored, angle;
    };
    // Only the pelvis chain, when not floored, in moves 410 and 425 takes a held angle (-60 or 5).
    // The other rows get the limit value -20 from an angle that did not move.
    const Case cases[] = {
        {410, 0, pelvis_bone, 1, -60}, {425, 0, pelvis_bone, 0, 5}, {425, 0, pelvis_bone, 1, -60},
        {410, 1, pelvis_bone, 1, -20}, {410, 0, chest_bone, 1, -20}, {411, 0, pelvis_bone, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " floored " << c.floored << " bone " << c.bone);
        fighters[0].move = c.move;
        fighters[0].floored = c.floored;
        Chain().chain_bone = c.bone;
        Chain().chain_flip = c.mirrored;
        Chain().chain_angle_min = -20;  // outside the held angles, which the limits do not touch
        Chain().chain_angle_max = -20;
        Chain().chain_angle = 0;
        Chain().chain_anchor = {0, 0, 0};
        Place_Anchor(0.0f, 0.0f);
        Update_Swing_Chains(0);
        EXPECT_EQ(Chain().chain_angle, c.angle);
    }
}

// Link 2's rotation moves a quarter of the way toward the root, and link 3's toward link 2's
// rotation from before this update, not the new one.
TEST_F(Swing_Chains, LinksLagAQuarterBehindTheirParentsAndStayJoined) {
    Swing_Chain& chain = Chain();
    chain.chain_rest_z = {0.0f, 0.5f, 0.25f, 0.0f, 0.0f};
    chain.chain_frame[2] = Frame_Of(40, 0.0f, 0.3f, 0.0f);
    chain.chain_frame[3] = Frame_Of(80, 1.0f, 0.0f, 0.0f);
    const Link_Frame root = Frame_Of(0, 0, 0, 0);
    const Link_Frame old2 = chain.chain_frame[2];
    const Link_Frame old3 = chain.chain_frame[3];
    Update_Swing_Chains(0);
    // The turn lags; the origins are then moved to keep the links joined.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(chain.chain_frame[2][i], old2[i] + (root[i] - old2[i]) / 4.0f) << i;
        EXPECT_FLOAT_EQ(chain.chain_frame[3][i], old3[i] + (old2[i] - old3[i]) / 4.0f) << i;
    }
    // The angle is 0 and the anchor does not move, so the root stays at the untouched frame.
    EXPECT_EQ(chain.chain_frame[1], root);
    // The end of each link, its rest offset taken through its own frame, must be the same point as
    // that offset taken through the next link's frame.
    for (std::size_t l = 1; l <= 2; ++l) {
        const Point_3 end = Through(chain.chain_frame[l], 0.0f, chain.chain_rest_y[l], chain.chain_rest_z[l]);
        const Point_3 start = Through(chain.chain_frame[l + 1], 0.0f, chain.chain_rest_y[l], chain.chain_rest_z[l]);
        EXPECT_NEAR(start.x, end.x, 1e-5f) << l;
        EXPECT_NEAR(start.y, end.y, 1e-5f) << l;
        EXPECT_NEAR(start.z, end.z, 1e-5f) << l;
    }
}

// The limits pin the angle at 30. chain_anchor is preset to where the still bone puts the rest
// point, so no movement is read.
TEST_F(Swing_Chains, TheRootSitsOnTheAnchorTurnedByTheSwing) {
    Swing_Chain& chain = Chain();
    chain.chain_rest_x[0] = 0.5f;
    chain.chain_rest_y[0] = 2.0f;
    chain.chain_rest_z[0] = -1.0f;
    chain.chain_angle = 30;
    chain.chain_angle_min = chain.chain_angle_max = 30;
    Place_Anchor(0.0f, 0.0f);
    chain.chain_anchor = {0.5f, 2.0f, -1.0f};
    Update_Swing_Chains(0);
    const Link_Frame& root = chain.chain_frame[1];
    const Link_Frame turned = Frame_Of(30, 0, 0, 0);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(root[i], turned[i], 1e-6f) << i;
    // The root turns by the swing about its rest point: that point maps onto itself.
    const Point_3 on = Through(root, 0.5f, 2.0f, -1.0f);
    EXPECT_NEAR(on.x, 0.5f, 1e-6f);
    EXPECT_NEAR(on.y, 2.0f, 1e-6f);
    EXPECT_NEAR(on.z, -1.0f, 1e-6f);
}

// Chain 1 copies chain 0 and chain 0 is switched off, so only chain 1's tags are written. The
// markers in slots 30 and 38, on either side, must stay untouched.
TEST_F(Swing_Chains, LinkMatricesLandInTheSlotsOfTheirTags) {
    // Chain 1, links 0..2: tags 35, 36, 37.
    fighters[0].swing_chains[1] = Chain();
    Chain().chain_active = 0;
    fighters[0].pos = {2.0f, 3.0f, 4.0f};
    Matrix_3x4 marker;
    marker.m.fill(7.0f);
    world_matrix[0][30] = world_matrix[0][38] = marker;
    Update_Swing_Chains(0);
    for (std::size_t slot = 35; slot <= 37; ++slot) {
        SCOPED_TRACE(slot);
        // Facing 90: the body's x axis turns onto -z.
        EXPECT_NEAR(world_matrix[0][slot].m[0], 0.0f, 1e-6f);
        EXPECT_NEAR(world_matrix[0][slot].m[2], -1.0f, 1e-6f);
        EXPECT_NEAR(world_matrix[0][slot].m[6], 1.0f, 1e-6f);
        // view_matrix is the identity, so each bone's view origin equals the fighter's position
        // (2, 3, 4).
        EXPECT_FLOAT_EQ(bone_view_matrix[0][slot].m[9], 2.0f);
        EXPECT_FLOAT_EQ(bone_view_matrix[0][slot].m[10], 3.0f);
        EXPECT_FLOAT_EQ(bone_view_matrix[0][slot].m[11], 4.0f);
    }
    EXPECT_EQ(world_matrix[0][30].m, marker.m);
    EXPECT_EQ(world_matrix[0][38].m, marker.m);
}

// A stale anchor one unit away in z reads as a large downward movement, so a plain chain steps the
// full 30 down to -30.
TEST_F(Swing_Chains, AfterARoundStartTheAnchorIsTakenFromThePoseFound) {
    // The anchor left by the last round lies a whole unit away.
    const auto stale = [] {
        Chain().chain_anchor = {0.0f, 0.0f, 1.0f};
        Chain().chain_angle = 0;
    };
    stale();
    Update_Swing_Chains(0);
    EXPECT_EQ(Chain().chain_angle, -30);

    stale();
    // Settling takes the anchor from the current pose, so the next update sees no movement and
    // keeps angle 0.
    Settle_Swing_Chains(0);
    Update_Swing_Chains(0);
    EXPECT_EQ(Chain().chain_angle, 0);
    // Only the first update after it: movement swings the chain again.
    Place_Anchor(0.0f, Z_For_Degrees(-20));
    Update_Swing_Chains(0);
    // A -20 movement lies within one 30-degree downward step, so it is reached in a single update.
    EXPECT_EQ(Chain().chain_angle, -20);
}

}  // namespace
