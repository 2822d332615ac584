// A fight between two generated characters in a real window: the round
// intro, a scripted exchange with the HUD, and a knock-out replay, each kept
// as a picture under the build directory (test_artifacts/).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "assets/assets.h"
#include "assets/file_names.h"
#include "fight/fight.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/window/graphics_window.h"
#include "tests/window/picture_file.h"

namespace {

namespace fs = std::filesystem;
using picture_file::Frame;

// A clock that moves only when the game waits, so every frame is drawn;
// and the keys the script holds.
std::uint32_t window_clock = 100000;
std::set<int> held_keys;

int Changed_Pixels(const Frame& a, const Frame& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++changed;
    }
    return changed;
}

class Fight_Window : public ::testing::Test {
protected:
    fs::path old_directory = fs::current_path();
    Platform_Seams old_seams = platform_seams;

    void SetUp() override {
        graphics_window::Open_Window();
        graphics_window::Set_Drawing_State();
        gl::enable_client_state(gl::VERTEX_ARRAY);
        gl::enable_client_state(gl::TEXTURE_COORD_ARRAY);
        gl::vertex_pointer(mesh_vertex_array.data());
        gl::tex_coord_pointer(mesh_texcoord_array.data());
        platform_seams.key_held = [](int key) { return held_keys.count(key) != 0; };
        platform_seams.tick_ms = [] { return window_clock; };
        platform_seams.wait_ms = [](std::uint32_t ms) { window_clock += ms; };
        platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
        platform_seams.cd_playing = [] { return true; };
        Init_Move_Tables();
        Init_Scene();
        Init_Trig_Tables();
        Init_Input();
        Set_Scene_Brightness(255);
        fs::current_path(CONTENT_DIR);
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
        sound_on = 0;
        is_human = {1, 1};
        selection = {0, 8};
        game_mode = MODE_MATCH_LOAD;
        Idle_Frame();
        ASSERT_EQ(game_mode, MODE_FIGHT);
    }
    void TearDown() override {
        held_keys.clear();
        Release_All_Textures();
        platform_seams = old_seams;
        game_mode = MODE_STARTUP_NOTICE;
        fighters = {};
        is_human = {};
        fs::current_path(old_directory);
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
    held_keys = {'G', VK_LEFT};
    Step_And_Read(25);
    held_keys = {VK_TAB};
    Step_And_Read(2);
    held_keys.clear();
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
