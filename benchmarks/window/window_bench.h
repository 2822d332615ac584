// What the real-window benchmarks share: one window for the whole program
// (the toolkit may be started only once), and frames timed from the start
// of the per-frame routine to the end of their drawing, reported as the
// median and the 99th percentile.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "benchmarks/bench_support.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace window_bench {

inline void Open_Window_Once() {
    if (gl::native_window() != 0) return;
    if (gl::create_window("STEELWIN", "draw_benchmark", 0, 0, 512, 384, [] {
            std::fprintf(stderr, "no window: run under xvfb-run\n");
            std::exit(1);
        }) == 0) {
        std::exit(1);
    }
    Set_Fixed_Gl_State();
}

// The tables and the shared motion every screen needs, with the seams of a
// game nobody watches.
inline void Set_Up_Game(bool (*key_held)(int)) {
    bench::Install_Seams(key_held);
    Init_Move_Tables();
    Init_Scene();
    Init_Trig_Tables();
    Init_Input();
    Set_Scene_Brightness(255);
    Load_Preload_Motion(preload_motion_file_name);
    sound_on = 0;
}

// One frame of the per-frame routine, in milliseconds, until its drawing ended.
inline double Timed_Frame() {
    const auto start = std::chrono::steady_clock::now();
    Idle_Frame();
    std::uint8_t pixel[4];
    gl::read_pixels(0, 0, 1, 1, pixel);  // waits for the frame's drawing to end
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
}

}  // namespace window_bench
