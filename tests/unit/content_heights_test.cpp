// The generated fighters against the cameras that show them, through the
// game's own pose, camera and projection code: at the live camera a standing
// or guarding fighter stays below the round lamps at the top of the window
// (so the life bars and names over it are never covered), and in every win
// shot the winner's face is in the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <cstdio>
#include <set>
#include <string>

#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/round_flow.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

Fighter& F(int p) { return fighters[static_cast<std::size_t>(p)]; }

// Window rows above this belong to the round lamps and the life bars.
constexpr int lamp_bottom = 64;
constexpr int head_tag = 2;
constexpr int bruce = 4;
constexpr int reimei = 7;

class Content_Heights : public Pack_Fight {
protected:
    // Poses player p at a frame and projects its model with the current
    // camera, as a fight frame draws it.
    static void Draw_At(int p, int move, int frame) {
        Fighter& f = F(p);
        f.move = move;
        f.frame_cursor = frame;
        Set_Camera();
        Build_Pose(p);
        Draw_Shadow_And_Pose(p);
        Rest_Swing_Chains(p);
        Draw_Knight(p);
    }
    // The highest projected row of the model (a small number is high).
    static int Highest_Row(int p) {
        const Knight& k = knights[static_cast<std::size_t>(p)];
        int highest = 100000;
        for (int n = 1; n <= std::min(k.max_vtx, mesh_array_capacity - 1); ++n) {
            const auto i = static_cast<std::size_t>(n);
            if (view_xyz[i].z < nearest_projected_depth) continue;
            highest = std::min(highest, projected_y[i]);
        }
        return highest;
    }
    // The middle of the projected head box.
    static std::pair<float, float> Head_Centre(int p) {
        const Knight& k = knights[static_cast<std::size_t>(p)];
        float x = 0, y = 0;
        int count = 0;
        for (int n = 1; n <= std::min(k.max_vtx, mesh_array_capacity - 1); ++n) {
            const auto i = static_cast<std::size_t>(n);
            if (k.vertex[i].tag != head_tag) continue;
            x += static_cast<float>(projected_x[i]);
            y += static_cast<float>(projected_y[i]);
            ++count;
        }
        return {x / static_cast<float>(std::max(count, 1)), y / static_cast<float>(std::max(count, 1))};
    }
    // The world height of the head box top in the idle pose.
    static float Head_Top(int p) {
        Draw_At(p, 0, F(p).move_first_frame[0]);
        return F(p).bone_box.max_y[head_tag];
    }
};

// Both costumes of every character stand, guard and wait in the other
// stance at the live camera: distance 15, focus at height 0.
TEST_F(Content_Heights, StandingAndGuardingFightersStayUnderTheRoundLamps) {
    float lowest_top = 1e9f, highest_top = -1e9f;
    int highest_row = 100000, lowest_row = -1;
    for (int row = 0; row < 15; ++row) {
        Load_Match(row, row + 15);
        Step(90);  // the camera settles on the two idle fighters
        ASSERT_NEAR(camera_distance, 15.0f, 0.05f);
        // The live camera never aims below height 0; a pair whose body
        // centres stand higher raises it, which only lowers them on screen.
        ASSERT_GE(camera_focus.y, 0.0f);
        camera_focus.y = 0.0f;
        ASSERT_EQ(camera_pitch, 0);
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE("row " + std::to_string(selection[static_cast<std::size_t>(p)]));
            const float top = Head_Top(p);
            lowest_top = std::min(lowest_top, top);
            highest_top = std::max(highest_top, top);
            int highest = 100000;
            for (int move : {0, 24, 1, 2, 8}) {
                for (int frame = F(p).move_first_frame[static_cast<std::size_t>(move)];
                     frame <= F(p).move_last_frame[static_cast<std::size_t>(move)]; ++frame) {
                    Draw_At(p, move, frame);
                    highest = std::min(highest, Highest_Row(p));
                }
            }
            highest_row = std::min(highest_row, highest);
            lowest_row = std::max(lowest_row, highest);
            EXPECT_GE(highest, lamp_bottom);
            F(p).move = 0;
            F(p).frame_cursor = F(p).move_first_frame[0];
        }
        TearDown();
    }
    std::printf("  idle head top world y %.2f..%.2f; highest projected row at the live camera %d..%d\n", lowest_top,
                highest_top, highest_row, lowest_row);
}

// Every win shot the game can choose, from its first frame to its closest
// one: the middle of the winner's head lies inside the window. The shots are
// the ones the game's own win pose start picks over the three kinds and both
// parities of the rounds won. Two are never picked: Reimei's raised fist is
// always shot orbiting (the front shot that would aim at it hands it to the
// orbit), and Bruce's crossed arms are always shot from the front (the orbit
// that would circle them hands them to the front shot).
TEST_F(Content_Heights, EveryWinShotShowsTheWinnersFace) {
    struct Shot {
        int kind, move;
        auto operator<=>(const Shot&) const = default;
    };
    const std::set<Shot> all_shots{{2, move_win_pose_a}, {3, move_win_pose_b}, {4, move_win_pose_a}, {4, move_win_pose_b}};
    for (int row = 0; row < 15; ++row) {
        Load_Match(row, (row + 1) % 15);
        std::set<Shot> chosen;
        for (int kind_seed = 0; kind_seed < 3; ++kind_seed) {
            for (int rounds : {1, 2}) {
                frame_counter = kind_seed;
                round_winner = 0;
                F(0).rounds_won = rounds;
                Start_Win_Pose();
                chosen.insert({win_pose_kind, F(0).move});
            }
        }
        std::set<Shot> expected = all_shots;
        if (row == reimei) expected.erase({2, move_win_pose_a});
        if (row == bruce) expected.erase({4, move_win_pose_b});
        EXPECT_EQ(chosen, expected) << "row " << row;
        for (const Shot& shot : chosen) {
            round_finished = 1;
            round_winner = 0;
            win_pose_kind = shot.kind;
            F(0).move = shot.move;  // the orbit reads the height row from the winner's move
            for (int s : {0, 45, 90, 135, 178}) {
                SCOPED_TRACE("row " + std::to_string(row) + " kind " + std::to_string(shot.kind) + " move " +
                             std::to_string(shot.move) + " shot frame " + std::to_string(s));
                camera_paths[0].current_frame = s;
                Update_Fight_Camera();
                ASSERT_EQ(camera_paths[0].current_frame, s + 1);
                const int frame = std::min(F(0).move_first_frame[static_cast<std::size_t>(shot.move)] + s,
                                           F(0).move_last_frame[static_cast<std::size_t>(shot.move)]);
                Draw_At(0, shot.move, frame);
                const auto [x, y] = Head_Centre(0);
                EXPECT_TRUE(x > 0 && x < 512 && y > 0 && y < 384) << "head centre at " << x << ", " << y;
            }
        }
        round_finished = 0;
        TearDown();
    }
}

}  // namespace
