// The root anchor across a move change, and the start of a super move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/assets.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"

namespace {

// The fixture rewrites only this bone's pose and box, and it lies inside the range of bones 2 to
// 20 that Reset gives each fighter.
constexpr int box_bone = 4;
// Here 4 - 2 = 2, so bone 4's entries sit in slot 2 of each bank.
constexpr std::size_t box_slot = box_bone - 2;  // pose banks start at bone 2

// A one-frame fixture: every fighter stands on timeline frame 1, whose
// keyframe 0 poses bone 4 as a point box at the root plus `root_z` along
// the body's forward axis (the fighter's facing turns it onto world x).
class Anchors : public ::testing::Test {
protected:
    // Saves and then clears only the globals the fixture overwrites: timeline frame 1, bone 4's
    // keyframe-0 position and its box corners for both players, plus one rotation key. TearDown
    // can then put them back. The trig tables are built first because the anchor math and the
    // expected values both read sin_table.
    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        for (std::size_t p = 0; p < 2; ++p) {
            saved_timeline_[p] = motion_timeline[p][1];
            saved_positions_[p] = preload_positions[p][0][box_slot];
            saved_corners_[p] = knights[p].bone_box_corners[box_bone];
            motion_timeline[p][1] = {};
            preload_positions[p][0][box_slot] = {};
            knights[p].bone_box_corners[box_bone] = {};
        }
        // The rotation bank is not indexed by player, so a single entry is saved and cleared
        // outside the loop.
        saved_rotation_ = preload_rotations[0][box_slot];
        preload_rotations[0][box_slot] = {};
        // Reset runs after the clearing, so every test starts from the same two fighters and an
        // empty scene.
        Reset();
    }
    // Restores what SetUp saved. pose_matrix is never saved, so it is zeroed instead of restored.
    void TearDown() override {
        for (std::size_t p = 0; p < 2; ++p) {
            motion_timeline[p][1] = saved_timeline_[p];
            preload_positions[p][0][box_slot] = saved_positions_[p];
            knights[p].bone_box_corners[box_bone] = saved_corners_[p];
        }
        preload_rotations[0][box_slot] = saved_rotation_;
        Reset();
        pose_matrix = {};
    }
    // Player 0 stands at x -5 facing 90 and player 1 at x 5 facing 270, so each faces the other,
    // both on timeline frame 1. The sound queue and spark pool are emptied so that later counts
    // start at zero.
    static void Reset() {
        fighters = {};
        body_centre = {};
        bone_box_centre = {};
        right_facing_player = 0;
        left_facing_player = 1;
        darken_state = 0;
        sound_queue = {};
        hit_sparks = {};
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            f.frame_cursor = 1;
            f.first_bone = 2;
            f.last_bone = 20;
            f.facing = p == 0 ? 90 : 270;
            f.facing_to_opponent = f.facing;
            f.pos = {p == 0 ? -5.0f : 5.0f, 3.2f, 0.0f};
        }
    }
    // Only the forward component is set. The fighter's facing turns it onto world x through
    // sin_table[facing].
    static void Set_Root_Forward(int p, float root_z) {
        motion_timeline[static_cast<std::size_t>(p)][1].timeline_root = {0.0f, 0.0f, root_z};
    }

private:
    std::array<Timeline_Frame, 2> saved_timeline_{};
    std::array<std::array<std::int16_t, 3>, 2> saved_positions_{};
    std::array<Box_Corners, 2> saved_corners_{};
    Rotation_Key saved_rotation_{};
};

// body_centre differs from pos.x on purpose, so any use of it by Apply or Reanchor without a save
// would show up as a change in x.
TEST_F(Anchors, ApplyWithoutSaveLeavesPosAndReanchorOnlyZeroesZ) {
    Fighter& f = fighters[0];
    f.pos = {-2.0f, 3.2f, 0.6f};
    body_centre[0] = {1.0f, 4.0f, 0.0f};
    Apply_Root_Anchor(0);
    EXPECT_FLOAT_EQ(f.pos.x, -2.0f);
    EXPECT_EQ(f.anchor_mode, 0);
    Reanchor_After_Move(0);
    EXPECT_FLOAT_EQ(f.pos.x, -2.0f);
    EXPECT_EQ(f.pos.z, 0.0f);
}

// A save while one is still pending is ignored, so anchor_pos keeps 1.0 and not 2.0. Apply clears
// the pending flag and sets anchor_mode to 1, after which a new save records again.
TEST_F(Anchors, TheOldestSavedPositionWinsUntilApplied) {
    Fighter& f = fighters[0];
    f.pos.x = 1.0f;
    Save_Root_Anchor(0);
    f.pos.x = 2.0f;
    Save_Root_Anchor(0);
    EXPECT_FLOAT_EQ(f.anchor_pos.x, 1.0f);
    EXPECT_EQ(f.anchor_saved, 1);
    Apply_Root_Anchor(0);
    EXPECT_EQ(f.anchor_saved, 0);
    EXPECT_EQ(f.anchor_mode, 1);
    f.pos.x = 3.0f;
    Save_Root_Anchor(0);
    EXPECT_FLOAT_EQ(f.anchor_pos.x, 3.0f);
}

// One row of the move-change table below.
struct Anchor_Case {
    int player;
    int right_facing;  // right_facing_player
    bool faces_opponent;
    float apply_shift;  // pos x after Apply, from the old body centre
};

// For player 0 facing the opponent at 90 degrees, sin is 1. Apply puts the root at 1.5 + 0.25 =
// 1.75, and the new pose would put the body at 1.75 + 0.75 = 2.5. That gives d = 1.5 - 2.5 = -1.0,
// and Reanchor moves pos to 0.75, so the body lands back on 1.5. Facing away, both the apply shift
// and d change sign.
TEST_F(Anchors, TheBodyStaysPutAcrossAMoveChange) {
    // New pose: the body 0.75 ahead of the root along the facing.
    const std::vector<Anchor_Case> cases = {
        {0, 0, true, 0.25f},  {0, 0, false, -0.25f}, {1, 0, true, -0.25f},
        {1, 0, false, 0.25f}, {0, 1, true, -0.25f},  {1, 1, true, 0.25f},
    };
    for (const Anchor_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " right-facing " << c.right_facing
                                        << (c.faces_opponent ? " facing" : " facing away"));
        Reset();
        right_facing_player = c.right_facing;
        left_facing_player = 1 - c.right_facing;
        Fighter& f = Fighter_Of(c.player);
        // Turning 180 degrees makes the fighter face away while facing_to_opponent keeps its old
        // value.
        if (!c.faces_opponent) f.facing = (f.facing + 180) % 360;
        f.pos.z = 0.4f;
        const float old_body = 1.5f;
        body_centre[static_cast<std::size_t>(c.player)] = {old_body, 4.0f, 0.0f};
        // Reanchor must recompute bone_box_centre from the new pose, so this value must not
        // survive into the check below.
        bone_box_centre[static_cast<std::size_t>(c.player)] = {99.0f, 99.0f, 99.0f};  // stale
        Set_Root_Forward(c.player, 0.75f);

        Save_Root_Anchor(c.player);
        Apply_Root_Anchor(c.player);
        EXPECT_FLOAT_EQ(f.pos.x, old_body + c.apply_shift);

        // Where the new pose puts the body from that root.
        const float ahead = 0.75f * sin_table[static_cast<std::size_t>(f.facing)];
        const float new_body = f.pos.x + ahead;
        const float d = old_body - new_body;
        Reanchor_After_Move(c.player);
        EXPECT_NEAR(bone_box_centre[static_cast<std::size_t>(c.player)].x, new_body, 1e-5f);
        EXPECT_NEAR(f.pos.x, old_body + c.apply_shift + (c.faces_opponent ? d : -d), 1e-5f);
        EXPECT_EQ(f.anchor_mode, 0);
        EXPECT_EQ(f.pos.z, 0.0f);
        // A second Reanchor changes nothing more.
        const float settled = f.pos.x;
        Reanchor_After_Move(c.player);
        EXPECT_FLOAT_EQ(f.pos.x, settled);
    }
}

// Player 0's freeze flag is set beforehand to show that Start_Super(1) clears the opponent's flag
// while setting its own. The super also queues one sound, adds two type-5 sparks at the body
// centre, and flashes two black frames: two color clears and two swaps, with no depth clear and
// nothing drawn.
TEST_F(Anchors, StartSuperFreezesTheOpponentAndFlashesBlack) {
    gl::reset_recording();
    fighters[0].freezes_opponent = 1;
    // An unusual facing, so the check can see that each spark copies the fighter's facing.
    fighters[1].facing = 250;
    body_centre[1] = {2.0f, 4.5f, 1.0f};
    Start_Super(1);

    EXPECT_EQ(darken_state, 1);
    const Fighter& f = fighters[1];
    EXPECT_EQ(f.freezes_opponent, 1);
    EXPECT_EQ(f.super_active, 1);
    EXPECT_EQ(f.super_startup, 1);
    EXPECT_EQ(fighters[0].freezes_opponent, 0);

    ASSERT_EQ(sound_queue.count, 1);
    EXPECT_EQ(sound_queue.entries[0].channel, 2);
    EXPECT_EQ(sound_queue.entries[0].id, 161);

    std::vector<Hit_Spark> sparks;
    for (const Hit_Spark& s : hit_sparks)
        if (s.active == 1) sparks.push_back(s);
    ASSERT_EQ(sparks.size(), 2u);
    for (const Hit_Spark& s : sparks) {
        EXPECT_EQ(s.type, 5);
        EXPECT_EQ(s.age, 0);
        EXPECT_EQ(s.facing, 250);
        EXPECT_FLOAT_EQ(s.x, 2.0f);
        EXPECT_FLOAT_EQ(s.y, 4.5f);
    }
    // The two sparks sit 0.2 either side of body_centre z = 1.0, the first one in front.
    EXPECT_FLOAT_EQ(sparks[0].z, 1.2f);
    EXPECT_FLOAT_EQ(sparks[1].z, 0.8f);

    const gl::Recording& r = gl::recording();
    EXPECT_EQ(r.color_clears, 2);
    EXPECT_EQ(r.swaps, 2);
    EXPECT_EQ(r.depth_clears, 0);
    EXPECT_EQ(r.clear_color, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(r.last_frame.empty());
}

// Every spark slot is already active, so no spark is replaced (all keep type 1). The flags, the
// sound and the two-frame flash still happen. Player 0's sound goes on channel 0, where player 1's
// went on channel 2.
TEST_F(Anchors, StartSuperWithAFullSparkPoolStillSetsEveryFlag) {
    for (Hit_Spark& s : hit_sparks) s = Hit_Spark{1, 3, 1, 0, 0.0f, 0.0f, 0.0f};
    gl::reset_recording();
    Start_Super(0);
    for (const Hit_Spark& s : hit_sparks) EXPECT_EQ(s.type, 1);
    EXPECT_EQ(fighters[0].super_active, 1);
    EXPECT_EQ(fighters[0].super_startup, 1);
    EXPECT_EQ(fighters[0].freezes_opponent, 1);
    EXPECT_EQ(darken_state, 1);
    ASSERT_EQ(sound_queue.count, 1);
    EXPECT_EQ(sound_queue.entries[0].channel, 0);
    EXPECT_EQ(gl::recording().swaps, 2);
}

}  // namespace
