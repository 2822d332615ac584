// Start-up: brings the game up in its fixed order, opens the window, fixes
// the GL state every drawing relies on, and enters the loop.
#include <cstdio>

#include "assets/assets.h"
#include "core/file_names.h"
#include "fight/fight.h"
#include "fight/rankings.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"

Display_Mode requested_display_mode;
Display_Mode saved_display_mode;

namespace {

constexpr const char* program_name = "STEELWIN";
constexpr const char* window_title = "Steel_Quarrels";
constexpr int window_width = 512;
constexpr int window_height = 384;

// A window that cannot be opened (no display among other causes) ends the
// game with a failure status; the toolkit would otherwise abort on its own.
[[noreturn]] void Window_Open_Failed() {
    std::printf("Error opening a window.\n");
    End_Process(1);
}

void Raise_Time_Ranking_Defaults() {
    const int raise = damage_level == 1 ? 0 : damage_level == 2 ? 1000 : 2000;
    for (std::int16_t& entry : time_ranking_time) entry = static_cast<std::int16_t>(entry + raise);
}

}  // namespace

void Set_Fixed_Gl_State() {
    gl::viewport(0, free_play != 0 ? -27 : 0, window_width, window_height);
    gl::matrix_mode(gl::PROJECTION);
    gl::load_identity();
    gl::matrix_mode(gl::PROJECTION);
    gl::load_identity();
    gl::ortho(0.0, 512.0, -384.0, 0.0, -5120.0, 5120.0);
    gl::matrix_mode(gl::MODELVIEW);
    gl::load_identity();
    gl::clear_color(0.0f, 0.0f, 0.0f, 1.0f);
    Swap_Buffers();

    gl::enable(gl::COLOR_MATERIAL);
    gl::enable(gl::CLIP_PLANE0);
    gl::enable(gl::NORMALIZE);
    gl::clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
    gl::front_face(gl::CCW);
    gl::enable(gl::DEPTH_TEST);
    gl::disable(gl::CULL_FACE);
    gl::depth_func(gl::LEQUAL);
    gl::tex_env_modulate();
    gl::enable(gl::COLOR_MATERIAL);
    gl::shade_model(gl::FLAT);
    gl::clear_color(0.0f, 0.0f, 0.0f, 1.0f);
    gl::enable(gl::BLEND);
    gl::blend_func(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA);
    gl::enable(gl::TEXTURE_2D);
    Swap_Buffers();

    gl::enable_client_state(gl::VERTEX_ARRAY);
    gl::enable_client_state(gl::TEXTURE_COORD_ARRAY);
    gl::vertex_pointer(mesh_vertex_array.data());
    gl::tex_coord_pointer(mesh_texcoord_array.data());
}

int Game_Main() {
    Init_Move_Tables();
    Init_Scene();

    // The display mode is read for the record only: this platform never
    // switches it (the full-screen build covers the screen with its window).
    Read_Current_Display_Mode(&requested_display_mode);
    saved_display_mode = requested_display_mode;
    requested_display_mode.bits_per_pixel = 32;
    requested_display_mode.width = 640;
    requested_display_mode.height = 480;

    if (!platform_seams.display_available()) Window_Open_Failed();
    if (gl::create_window(program_name, window_title, 0, 0, window_width, window_height, Window_Open_Failed) ==
        0) {
        Window_Open_Failed();
    }
    // The toolkit hands us the window it made; no search of the desktop is needed.
    game_window = gl::current_window();
    game_native_window = gl::native_window();
    if (windowed_build == 0) gl::full_screen();

    Set_Fixed_Gl_State();

    if (Load_Preload_Motion(preload_motion_file_name) == 0) {
        std::printf("Preload FX3 Error \n");
        std::fflush(stdout);
        return 1;
    }
    if (Init_Trig_Tables() == 0) End_Process(0);
    Sound_Startup();
    Init_Input();
    Load_Opening_Camera();
    Load_Options();
    game_mode = MODE_OPENING;
    Raise_Time_Ranking_Defaults();
    Load_Startup_Notice_Textures();

    gl::register_callbacks(Idle_Frame, Reshape_Window, Display_Window);
    gl::main_loop();
    // Not reached with this toolkit: its loop never returns, and closing the
    // window ends the process from inside the loop (the sound output closes
    // itself on every way out). Kept for a loop that does return.
    Exit_Game();
}
