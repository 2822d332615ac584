// The pelvis box as the fight reads it: the game's loaders and pose pass on
// the generated pack, every model row. A fighter whose pelvis box bottom is
// above -1.0 counts as off the ground (a heavy hit launches it), and one above
// 0.0 can take no light hit, so every pose on the feet must keep it well below
// -1.0, while crouching and lying bodies stay where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/assets.h"
#include "core/file_names.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "tests/unit/character_loading_pack.h"

namespace {

using namespace pack_test;

constexpr int pelvis = 4;
constexpr float round_start_height = 3.2f;
constexpr float floor_height = -5.9f;

class Content_Pelvis : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Release_All_Textures();
        gl::reset_recording();
        fighters = {};
        Working_Directory in_pack(pack_directory);
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
    }
    void TearDown() override {
        Release_All_Textures();
        fighters = {};
        selection = {};
        character_id = {};
    }

    // Loads a model row for player 0 as a match does.
    static void Load_Row(int row) {
        Working_Directory in_pack(pack_directory);
        Release_All_Textures();
        selection = {row, row};
        character_id = {row % 15, row % 15};
        ASSERT_EQ(Load_Character(0), 1);
    }

    // Poses player 0 at a frame of a move standing at the round's start
    // height and returns a bone's world box bottom and top.
    static std::pair<float, float> Box_Height(int move, int frame, bool crouching, int bone = pelvis) {
        Fighter& f = fighters[0];
        f.move = move;
        f.frame_cursor = frame;
        f.crouching = crouching ? 1 : 0;
        f.pos = {0.0f, round_start_height, 0.0f};
        f.height_offset = 0.0f;
        f.facing = 90;
        Build_Pose(0);
        Update_Pose_No_Shadow(0);
        const auto b = static_cast<std::size_t>(bone);
        return {f.bone_box.min_y[b], f.bone_box.max_y[b]};
    }
};

// Idle, walks, the guard, a flinch and the power charge are poses on the feet.
TEST_F(Content_Pelvis, StandingWalkingAndGuardingPelvisIsWellOnTheGround) {
    struct Case {
        int move;
        bool crouching;
    };
    constexpr std::array<Case, 10> on_feet{{{0, false}, {22, false}, {24, false}, {1, false}, {2, false},
                                            {25, false}, {26, false}, {8, false}, {150, false}, {599, false}}};
    for (int row = 0; row < 30; ++row) {
        Load_Row(row);
        const Fighter& f = fighters[0];
        for (const Case& c : on_feet) {
            float highest = -1000.0f;
            for (int frame = f.move_first_frame[c.move]; frame <= f.move_last_frame[c.move]; ++frame) {
                highest = std::max(highest, Box_Height(c.move, frame, c.crouching).first);
            }
            EXPECT_LT(highest, -1.4f) << "row " << row << " move " << c.move;
            // A pelvis reaching into the floor would be a broken body.
            EXPECT_GT(highest, floor_height + 2.0f) << "row " << row << " move " << c.move;
        }
        // The crouch and the crouching guard stay low.
        for (int move : {32, 35}) {
            EXPECT_LT(Box_Height(move, f.move_first_frame[move] + 4, true).first, -2.0f) << "row " << row << " move " << move;
        }
    }
}

// The feet stay on the floor in every pose on the feet.
TEST_F(Content_Pelvis, FeetStayOnTheFloor) {
    for (int row = 0; row < 30; ++row) {
        Load_Row(row);
        const Fighter& f = fighters[0];
        for (int move : {0, 8, 32}) {
            for (int foot : {10, 16}) {
                const float bottom = Box_Height(move, f.move_first_frame[move], move == 32, foot).first;
                EXPECT_NEAR(bottom, floor_height, 0.15f) << "row " << row << " move " << move << " foot " << foot;
            }
        }
    }
}

}  // namespace
