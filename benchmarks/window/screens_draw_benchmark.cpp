// The drawing time of a title frame and a character-select frame in a real
// window (under Xvfb, Mesa's software rasteriser), measured as the fight
// frame is: from the start of the per-frame routine to the end of its
// drawing, median and 99th percentile over a few thousand frames. Both
// screens draw every frame; a frame has 15 ms at 65 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "assets/assets.h"
#include "assets/file_names.h"
#include "fight/fight.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t screen_clock = 100000;

// One window for the whole program: the toolkit may be started only once,
// and the fight benchmark beside this one may have opened it already (its
// context is then current).
void Open_Window_Once() {
    if (gl::native_window() != 0) return;
    if (gl::create_window("STEELWIN", "screens_draw", 0, 0, 512, 384, [] {
            std::fprintf(stderr, "no window: run under xvfb-run\n");
            std::exit(1);
        }) == 0) {
        std::exit(1);
    }
    Set_Fixed_Gl_State();
}

// Nobody at the keys, and a clock that moves only when the game waits.
void Set_Up_Game() {
    platform_seams.key_held = [](int) { return false; };
    platform_seams.tick_ms = [] { return screen_clock; };
    platform_seams.wait_ms = [](std::uint32_t ms) { screen_clock += ms; };
    platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
    platform_seams.cd_playing = [] { return true; };
    Init_Move_Tables();
    Init_Scene();
    Init_Trig_Tables();
    Init_Input();
    Set_Scene_Brightness(255);
    Load_Preload_Motion(preload_motion_file_name);
    sound_on = 0;
}

// Times `frames` frames of the per-frame routine, each until its drawing has
// ended; `hold` runs before each frame to keep the screen from timing out.
template <typename Hold>
void Time_Frames(benchmark::State& state, int mode, Hold hold) {
    constexpr int frames = 3000;
    std::vector<double> ms;
    ms.reserve(frames);
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < frames; ++i) {
            hold();
            const auto start = std::chrono::steady_clock::now();
            Idle_Frame();
            std::uint8_t pixel[4];
            gl::read_pixels(0, 0, 1, 1, pixel);  // waits for the frame's drawing to end
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (game_mode != mode) {
                state.SkipWithError("the screen was left");
                return;
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
}

void Title_Frame_In_Window(benchmark::State& state) {
    const fs::path old = fs::current_path();
    fs::current_path(CONTENT_DIR);
    Open_Window_Once();
    Set_Up_Game();
    game_mode = MODE_TITLE;
    title_setup_pending = 1;
    Idle_Frame();
    Time_Frames(state, MODE_TITLE, [] { title_idle_frames = 0; });
    fs::current_path(old);
}
BENCHMARK(Title_Frame_In_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

void Select_Frame_In_Window(benchmark::State& state) {
    const fs::path old = fs::current_path();
    fs::current_path(CONTENT_DIR);
    Open_Window_Once();
    Set_Up_Game();
    is_human = {1, 0};
    selection = {0, 9};
    character_id = {0, 9};
    player_decided = {0, 0};
    game_mode = MODE_SELECT;
    select_setup_pending = 1;
    Idle_Frame();
    Time_Frames(state, MODE_SELECT, [] { select_countdown = select_countdown_start; });
    fs::current_path(old);
}
BENCHMARK(Select_Frame_In_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
