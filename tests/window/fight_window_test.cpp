// A fight between two generated characters in a real window: the round
// intro, a scripted exchange with the HUD, and a knock-out replay, each kept
// as a picture under the build directory (test_artifacts/).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_names.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/window/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using picture_file::Frame;

int Changed_Pixels(const Frame& a, const Frame& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++changed;
    }
    return changed;
}

class Fight_Window : public game_fixture::Game_Window {
protected:
    void SetUp() override {
        Game_Window::SetUp();
        is_human = {1, 1};
        selection = {0, 8};
        game_mode = MODE_MATCH_LOAD;
        Idle_Frame();
        ASSERT_EQ(game_mode, MODE_FIGHT);
    }

    // Steps the frames and reads the picture of the last: that frame keeps
    // its picture in the back buffer instead of swapping it out (as the
    // first frame after a round reset does).
    static Frame Step_And_Read(int frames) {
        for (int i = 1; i < frames; ++i) Idle_Frame();
        skip_next_swap = 1;
        Idle_Frame();
        return picture_file::Read_Frame();
    }
};

TEST_F(Fight_Window, AMatchPlaysItsIntroAnExchangeAndAKnockOutReplay) {
    const Frame intro = Step_And_Read(40);
    picture_file::Write_Png(picture_file::Artifact_Path("fight_intro.png"), 512, 384, intro.rgba);
    const Frame intro_later = Step_And_Read(5);
    EXPECT_GT(Changed_Pixels(intro, intro_later), 1000) << "the intro shot moves the camera";

    // Play on through the intro, then walk in and trade blows.
    for (int i = 0; i < 400 && (intro_shot != -1 || intro_counter != 0); ++i) Idle_Frame();
    ASSERT_EQ(intro_shot, -1);
    game_fixture::held_keys = {'G', VK_LEFT};
    Step_And_Read(25);
    game_fixture::held_keys = {VK_TAB};
    Step_And_Read(2);
    game_fixture::held_keys.clear();
    const Frame exchange = Step_And_Read(6);
    picture_file::Write_Png(picture_file::Artifact_Path("fight_mid_round.png"), 512, 384, exchange.rgba);
    const Frame exchange_later = Step_And_Read(3);
    EXPECT_GT(Changed_Pixels(exchange, exchange_later), 100);

    // A knock-out by a super move plays the short replay.
    fighters[0].super_active = 1;
    fighters[1].pending_damage = fighters[1].life;
    for (int i = 0; i < 5 && ko_replay_pass == 0; ++i) Idle_Frame();
    ASSERT_GE(ko_replay_pass, 1);
    const Frame replay = Step_And_Read(12);
    picture_file::Write_Png(picture_file::Artifact_Path("fight_ko_replay.png"), 512, 384, replay.rgba);
    EXPECT_GT(Changed_Pixels(exchange_later, replay), 1000);
}

// Reimei's second win pose is shot from the front at knee height: he sits
// down for it, and the picture of its closest frame shows his face.
TEST_F(Fight_Window, ReimeisLowWinShotShowsHisFace) {
    selection = {7, 8};
    game_mode = MODE_MATCH_LOAD;
    Idle_Frame();
    ASSERT_EQ(game_mode, MODE_FIGHT);
    intro_shot = -1;
    intro_counter = 0;
    round_state = 2;
    round_winner = 0;
    fighters[0].rounds_won = 1;
    frame_counter = 1;  // the front shot
    Start_Win_Pose();
    ASSERT_EQ(win_pose_kind, 3);
    ASSERT_EQ(fighters[0].move, move_win_pose_b);
    round_finished = 1;
    // The shot opens on the whole figure, closes in until its 90th frame
    // and holds there.
    picture_file::Write_Png(picture_file::Artifact_Path("reimei_win_shot_start.png"), 512, 384,
                            Step_And_Read(2).rgba);
    const Frame shot = Step_And_Read(89);
    const auto artifact = picture_file::Artifact_Path("reimei_win_shot.png");
    picture_file::Write_Png(artifact, 512, 384, shot.rgba);
    const Bone_Boxes& boxes = fighters[0].bone_box;
    float x = 0, y = 0, z = 0;
    Transform_Point(view_matrix, (boxes.min_x[2] + boxes.max_x[2]) / 2, (boxes.min_y[2] + boxes.max_y[2]) / 2,
                    (boxes.min_z[2] + boxes.max_z[2]) / 2, x, y, z);
    ASSERT_GT(z, 1.0f);
    const int sx = static_cast<int>(x * 819.2f / z + 256.0f), sy = static_cast<int>(192.0f - y * 819.2f / z);
    ASSERT_TRUE(sx > 20 && sx < 492 && sy > 20 && sy < 364) << "head centre at " << sx << ", " << sy;

    // The same shot with the winner lifted out of it: the head covered what
    // lies behind it.
    fighters[0].pos.y += 100.0f;
    const Frame empty = Step_And_Read(1);
    int covered = 0;
    for (int py = sy - 20; py < sy + 20; ++py) {
        for (int px = sx - 20; px < sx + 20; ++px) {
            const auto a = shot.At(px, py), b = empty.At(px, py);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++covered;
        }
    }
    EXPECT_GT(covered, 1200) << "the head hardly shows; see " << artifact;
}

}  // namespace
