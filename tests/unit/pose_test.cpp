// Skeleton pose: keyframe choice, the body height rule, box centres, bone
// points and the facing line.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/assets.h"
#include "fight/fight.h"
#include "graphics/graphics.h"

namespace {

// Fighter 0's last preload keyframe: keyframes up to it come from the preload banks, keyframe 6
// onward from the character's own motion.
constexpr int preload_last = 5;
constexpr int cursor = 100;

class Pose : public ::testing::Test {
protected:
    // Copies of the shared bank entries that the tests overwrite; TearDown writes them back so
    // other suites see them unchanged.
    std::array<Rotation_Key, motion_bone_slots> saved_rotations = preload_rotations[preload_last];
    std::array<Position_Key, motion_bone_slots> saved_positions = preload_positions[0][preload_last];
    Timeline_Frame saved_frame = motion_timeline[0][cursor];

    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        fighters[0] = Fighter{};
        Fighter& f = fighters[0];
        f.preload_last_keyframe = preload_last;
        f.frame_cursor = cursor;
        // Bones 2 through 21 are posed; the bank slots start at bone 2, which is why slot 2 below
        // serves bone 4.
        f.first_bone = 2;
        f.last_bone = 21;
        // Character 1 gives the standing and crouching heights used by the height and bone-point
        // tests.
        character_id[0] = 1;
        knights[0].bone_box_corners = {};
        knights[0].own_motion[0] = {};  // a loaded character's first keyframe may be left here
        pose_matrix[0] = {};
    }
    void TearDown() override {
        preload_rotations[preload_last] = saved_rotations;
        preload_positions[0][preload_last] = saved_positions;
        motion_timeline[0][cursor] = saved_frame;
        knights[0].own_motion[0] = {};
        character_id[0] = 0;
        fighters[0] = Fighter{};
    }

    // Points fighter 0's timeline frame at a keyframe and root offset; keyframe -1 is used to keep
    // matrices that a test has set itself.
    static void Show_Keyframe(int keyframe, Root_Offset root = {0, 0, 0}) {
        motion_timeline[0][cursor].timeline_keyframe = static_cast<std::int16_t>(keyframe);
        motion_timeline[0][cursor].timeline_root = root;
    }
    // Identity rotation in the first nine floats, translation (tx, ty, tz) in the last three.
    static void Set_Identity_Pose(int bone, float tx, float ty, float tz) {
        Matrix_3x4& m = pose_matrix[0][static_cast<std::size_t>(bone)];
        m.m = {1, 0, 0, 0, 1, 0, 0, 0, 1, tx, ty, tz};
    }
};

TEST_F(Pose, TheLastPreloadKeyframeComesFromThePreloadBanksAndTheNextFromTheCharactersOwn) {
    const std::size_t slot = 4 - 2;
    preload_rotations[preload_last][slot] = {500, 0, 0, 0, 250, 0, 0, 0, -500};
    preload_positions[0][preload_last][slot] = {50, -100, 25};
    knights[0].own_motion[0][slot] = {0, 500, 0, -500, 0, 0, 0, 0, 1000, 5, 10, 15};

    Show_Keyframe(preload_last, {1, 2, 3});
    Build_Bone_Pose(0, 4);
    // Preload rotations are divided by 500 and positions by 50 before the root offset is added:
    // 50/50 + 1 = 2, -100/50 + 2 = 0, 25/50 + 3 = 3.5.
    const std::array<float, 12> from_preload{1, 0, 0, 0, 0.5f, 0, 0, 0, -1, 2, 0, 3.5f};
    EXPECT_EQ(pose_matrix[0][4].m, from_preload);

    Show_Keyframe(preload_last + 1, {1, 2, 3});
    Build_Bone_Pose(0, 4);
    // Own keyframes use the same scales, 1000/500 = 2 and 5/50 + 1 = 1.1; these sums are not exact
    // in float, hence EXPECT_FLOAT_EQ.
    const std::array<float, 12> from_own{0, 1, 0, -1, 0, 0, 0, 0, 2, 1.1f, 2.2f, 3.3f};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(pose_matrix[0][4].m[i], from_own[i]) << i;
}

TEST_F(Pose, AKeyframeOutsideTheBanksKeepsTheBonesLastMatrix) {
    Set_Identity_Pose(4, 7, 8, 9);
    const Matrix_3x4 before = pose_matrix[0][4];
    // A negative keyframe, one past the last own keyframe, and the 16-bit maximum all lie outside
    // the banks and must leave the matrix as set.
    for (int keyframe : {-1, preload_last + 1 + own_motion_capacity, 32767}) {
        Show_Keyframe(keyframe);
        Build_Pose(0);
        EXPECT_EQ(pose_matrix[0][4].m, before.m) << keyframe;
    }
    // A preload count past the banks makes no keyframe past them readable.
    fighters[0].preload_last_keyframe = preload_keyframe_capacity + 300;
    // This keyframe is below the inflated preload count but past the preload banks, so it must not
    // be read from them.
    Show_Keyframe(preload_keyframe_capacity + 100);
    Build_Pose(0);
    EXPECT_EQ(pose_matrix[0][4].m, before.m);
}

TEST_F(Pose, OnlyTheBonesFromFirstToLastArePosed) {
    // Bone 5 is past last_bone and keeps its matrix; bone 4 is posed from the zeroed own keyframe
    // with a zero root, giving an all-zero matrix.
    fighters[0].last_bone = 4;
    Set_Identity_Pose(5, 7, 8, 9);
    const Matrix_3x4 before = pose_matrix[0][5];
    Show_Keyframe(preload_last + 1);
    Build_Pose(0);
    EXPECT_EQ(pose_matrix[0][5].m, before.m);
    EXPECT_EQ(pose_matrix[0][4].m, Matrix_3x4{}.m);  // posed from the (empty) keyframe
}

TEST_F(Pose, BodyHeightRule) {
    // Character 1: standing -0.4, crouching -0.1; the height offset 0.5.
    constexpr float h = 0.5f, S = -0.4f, C = -0.1f;
    struct Case {
        const char* name;
        int crouching, action_lock, airborne, getting_up, move, frame;
        int first, last;  // bounds of the move
        int lying;
        float amount;
    };
    // Getting up scales the standing height by progress through the move, (205 - 200) / (210 -
    // 200) = 0.5 giving h + S/2; crouching down (move 30) runs from S to C and standing up (move
    // 31) from C to S; a move whose first and last frames coincide takes its end value at once;
    // lying gives 0 and a locked airborne body gives h alone.
    const Case cases[] = {
        {"standing", 0, 0, 0, 0, 22, 0, 0, 0, 0, h + S},
        {"crouching", 1, 0, 0, 0, 32, 0, 0, 0, 0, h + C},
        {"airborne without lock stands", 0, 0, 1, 0, 40, 0, 0, 0, 0, h + S},
        {"thrown through the air", 0, 1, 1, 0, 40, 0, 0, 0, 0, h},
        {"thrown while getting up", 0, 1, 1, 1, 40, 0, 0, 0, 0, h},
        {"knocked down", 0, 1, 0, 0, 40, 0, 0, 0, 1, 0},
        {"lying move while crouched", 1, 0, 0, 0, 170, 0, 0, 0, 1, 0},
        {"getting up, half way", 0, 0, 0, 1, 60, 205, 200, 210, 0, h + S / 2},
        {"getting up, one frame", 0, 0, 0, 1, 60, 200, 200, 200, 0, h + S},
        {"crouching down, first frame", 0, 0, 0, 0, 30, 300, 300, 310, 0, h + S},
        {"crouching down, half way", 1, 0, 0, 0, 30, 305, 300, 310, 0, h + (S + C) / 2},
        {"crouching down, last frame", 1, 0, 0, 0, 30, 310, 300, 310, 0, h + C},
        {"crouching down, one frame", 1, 0, 0, 0, 30, 300, 300, 300, 0, h + C},
        {"standing up, first frame", 1, 0, 0, 0, 31, 320, 320, 330, 0, h + C},
        {"standing up, last frame", 0, 0, 0, 0, 31, 330, 320, 330, 0, h + S},
        {"standing up, one frame", 0, 0, 0, 0, 31, 320, 320, 320, 0, h + S},
    };
    for (const Case& c : cases) {
        Fighter& f = fighters[0];
        f.height_offset = h;
        f.crouching = c.crouching;
        f.action_lock = c.action_lock;
        f.airborne = c.airborne;
        f.getting_up = c.getting_up;
        f.move = c.move;
        f.frame_cursor = c.frame;
        f.move_first_frame[static_cast<std::size_t>(c.move)] = c.first;
        f.move_last_frame[static_cast<std::size_t>(c.move)] = c.last;
        EXPECT_EQ(Body_Is_Lying(0), c.lying) << c.name;
        // The finite check matters most for the one-frame moves, where progress through the move
        // has a zero span.
        const float amount = Body_Height_Amount(0);
        EXPECT_TRUE(std::isfinite(amount)) << c.name;
        EXPECT_NEAR(amount, c.amount, 1e-6) << c.name;
    }
}

TEST_F(Pose, BoxCentreIsTheMiddleOfThePlacedCorners) {
    Fighter& f = fighters[0];
    f.pos = {10, 20, 30};
    f.height_offset = 0.5f;
    Show_Keyframe(-1);  // keep the pose set here
    struct Case {
        const char* name;
        Box_Corners corners;
        int facing;
        Point_3 centre;
    };
    Box_Corners point{};
    // All eight corners, three floats each, sit at (1, 2, 3).
    for (std::size_t c = 0; c < 8; ++c) point[3 * c] = 1, point[3 * c + 1] = 2, point[3 * c + 2] = 3;
    Box_Corners box{};
    for (std::size_t c = 0; c < 8; ++c) {
        // Corner c takes x from bit 0, y from bit 1 and z from bit 2, so the box spans -1..1, 0..4
        // and 1..3 around the middle (0, 2, 2).
        box[3 * c] = (c & 1) ? 1.0f : -1.0f;
        box[3 * c + 1] = (c & 2) ? 4.0f : 0.0f;
        box[3 * c + 2] = (c & 4) ? 3.0f : 1.0f;
    }
    // Centres add pos (10, 20, 30) and 0.5 on y: the point gives (10 + 1, 20 + 2 + 0.5, 30 + 3);
    // facing 180 negates the x and z offsets; facing 90 turns the middle's z of 2 into x, giving
    // (12, 22.5, 30).
    const Case cases[] = {
        {"coinciding corners", point, 0, {11, 22.5f, 33}},
        {"coinciding corners turned round", point, 180, {9, 22.5f, 27}},
        {"box", box, 0, {10, 22.5f, 32}},
        {"box turned a quarter", box, 90, {12, 22.5f, 30}},
    };
    for (const Case& c : cases) {
        knights[0].bone_box_corners[6] = c.corners;
        f.facing = c.facing;
        Set_Identity_Pose(6, 0, 0, 0);
        Bone_Box_Center(0, 6);
        EXPECT_NEAR(bone_box_centre[0].x, c.centre.x, 1e-4) << c.name;
        EXPECT_NEAR(bone_box_centre[0].y, c.centre.y, 1e-4) << c.name;
        EXPECT_NEAR(bone_box_centre[0].z, c.centre.z, 1e-4) << c.name;
    }
}

TEST_F(Pose, ABonePointStaysInBodySpaceWithTheLeanOnTheHeadAndTheHeightRule) {
    Fighter& f = fighters[0];
    f.pos = {100, 100, 100};
    f.facing = 90;
    f.height_offset = 0.5f;
    f.lean = {90, 0, 0};
    Show_Keyframe(-1);
    Set_Identity_Pose(2, 0, 1, 0);
    Set_Identity_Pose(3, 0, 1, 0);
    // Standing lift for character 1, 0.5 - 0.4 = 0.1, added to y; position and facing are not
    // applied, so results stay near the origin.
    const float lift = 0.5f - 0.4f;  // standing, character 1
    float x = 0, y = 0, z = 0;
    // Bone 2 carries the lean: (0, 1, 0) turned 90 degrees by the first lean angle becomes (0, 0,
    // 1), and the bone's translation (0, 1, 0) gives (0, 1, 1) before the lift.
    Bone_Point_To_World(0, 2, 0, 1, 0, x, y, z);
    EXPECT_NEAR(x, 0, 1e-5);
    EXPECT_NEAR(y, 1 + lift, 1e-5);
    EXPECT_NEAR(z, 1, 1e-5);
    // Bone 3 has no lean: (0, 1, 0) plus its translation gives y 2 and z 0.
    Bone_Point_To_World(0, 3, 0, 1, 0, x, y, z);
    EXPECT_NEAR(y, 2 + lift, 1e-5);
    EXPECT_NEAR(z, 0, 1e-5);
    // Lying: the drawing passes place the body by its foot box instead.
    f.action_lock = 1;
    // action_lock alone makes the body count as lying, so the lift drops to 0 and y is 2 exactly.
    Bone_Point_To_World(0, 3, 0, 1, 0, x, y, z);
    EXPECT_NEAR(y, 2, 1e-5);
}

TEST_F(Pose, SnappedPointsLieOnTheFacingLineThroughTheAnchor) {
    Fighter& f = fighters[0];
    f.anchor_pos = {1.5f, 0, -2};
    // For each whole degree, (4, 7) is moved onto the line through the anchor (1.5, -2) that runs
    // along (sin, cos) of the facing.
    for (int facing = 0; facing < 360; ++facing) {
        f.facing = facing;
        float x = 4, z = 7;
        Snap_To_Facing_Line(0, x, z);
        // Only one coordinate moves: x where the line runs mostly along z.
        const bool moves_x = facing <= 44 || (facing >= 135 && facing <= 224) || facing >= 315;
        EXPECT_EQ(x != 4.0f, moves_x) << facing;
        EXPECT_EQ(z != 7.0f, !moves_x) << facing;
        const double along_x = step_sin[static_cast<std::size_t>(facing)];
        const double along_z = step_cos[static_cast<std::size_t>(facing)];
        // The 2D cross product of the offset from the anchor with the line's direction is zero
        // only on the line; z + 2.0 subtracts the anchor's z of -2.
        const double cross = (x - 1.5) * along_z - (z + 2.0) * along_x;
        EXPECT_NEAR(cross, 0.0, 1e-5) << facing;
    }
}

}  // namespace
