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

}  // namespace
