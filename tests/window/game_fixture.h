// A fixture for running the real game in a real window: the window with the
// game's drawing state, seams that make every frame a drawn one (a clock
// that moves only when the game waits) and hold the keys a test names, the
// start-up tables, and the content pack as the working directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/window/graphics_window.h"
#include "tests/window/picture_file.h"

namespace game_fixture {

inline std::uint32_t clock_ms = 100000;
inline std::set<int> held_keys;

class Game_Window : public ::testing::Test {
protected:
    std::filesystem::path old_directory = std::filesystem::current_path();
    Platform_Seams old_seams = platform_seams;

    void SetUp() override {
        graphics_window::Open_Window();
        graphics_window::Set_Drawing_State();
        gl::enable_client_state(gl::VERTEX_ARRAY);
        gl::enable_client_state(gl::TEXTURE_COORD_ARRAY);
        gl::vertex_pointer(mesh_vertex_array.data());
        gl::tex_coord_pointer(mesh_texcoord_array.data());
        held_keys.clear();
        platform_seams.key_held = [](int key) { return held_keys.count(key) != 0; };
        platform_seams.tick_ms = [] { return clock_ms; };
        platform_seams.wait_ms = [](std::uint32_t ms) { clock_ms += ms; };
        platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
        platform_seams.cd_playing = [] { return true; };
        Init_Move_Tables();
        Init_Scene();
        Init_Trig_Tables();
        Init_Input();
        Set_Scene_Brightness(255);
        sound_on = 0;
        std::filesystem::current_path(CONTENT_DIR);
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
    }
    void TearDown() override {
        held_keys.clear();
        Release_All_Textures();
        platform_seams = old_seams;
        game_mode = MODE_STARTUP_NOTICE;
        fighters = {};
        is_human = {};
        sound_on = 1;
        std::filesystem::current_path(old_directory);
    }
};

}  // namespace game_fixture
