// The drawing time of a fight frame in a real window (under Xvfb, Mesa's
// software rasteriser): every frame of a scripted fight is timed from the
// start of the per-frame routine to the end of its swap, and the median and
// 99th percentile are reported. A frame has 15 ms at 65 frames a second.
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

namespace {

namespace fs = std::filesystem;

std::uint32_t window_clock = 100000;
int script_frame = 0;

// The left fighter walks in and punches, the right one walks in and kicks.
bool Scripted_Key(int key) {
    const int phase = script_frame % 40;
    if (key == 'G') return phase < 20;
    if (key == VK_TAB) return phase == 22 || phase == 30;
    if (key == VK_LEFT) return phase >= 5 && phase < 18;
    if (key == 'J') return phase == 26;
    return false;
}

void Open_Game_Window() {
    static bool opened = false;
    if (opened) return;
    if (gl::create_window("STEELWIN", "fight_draw", 0, 0, 512, 384, [] {
            std::fprintf(stderr, "no window: run under xvfb-run\n");
            std::exit(1);
        }) == 0) {
        std::exit(1);
    }
    Set_Fixed_Gl_State();
    opened = true;
}

void Load_Match() {
    platform_seams.key_held = Scripted_Key;
    platform_seams.tick_ms = [] { return window_clock; };
    platform_seams.wait_ms = [](std::uint32_t ms) { window_clock += ms; };
    platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
    platform_seams.cd_playing = [] { return true; };
    Init_Move_Tables();
    Init_Scene();
    Init_Trig_Tables();
    Init_Input();
    Set_Scene_Brightness(255);
    Load_Preload_Motion(preload_motion_file_name);
    sound_on = 0;
    is_human = {1, 1};
    selection = {0, 8};
    game_mode = MODE_MATCH_LOAD;
    Idle_Frame();
}

void Fight_Frame_In_Window(benchmark::State& state) {
    const fs::path old = fs::current_path();
    fs::current_path(CONTENT_DIR);
    Open_Game_Window();
    Load_Match();
    constexpr int frames = 1000;
    std::vector<double> ms;
    ms.reserve(frames);
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < frames; ++i) {
            ++script_frame;
            const auto start = std::chrono::steady_clock::now();
            Idle_Frame();
            std::uint8_t pixel[4];
            gl::read_pixels(0, 0, 1, 1, pixel);  // waits for the frame's drawing to end
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (game_mode != MODE_FIGHT) Load_Match();
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    fs::current_path(old);
}
BENCHMARK(Fight_Frame_In_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
