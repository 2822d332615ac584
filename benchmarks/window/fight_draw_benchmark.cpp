// The drawing time of a fight frame in a real window (under Xvfb, Mesa's
// software rasteriser): every frame of a scripted fight is timed from the
// start of the per-frame routine to the end of its drawing. A frame has
// 15 ms at 65 frames a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/window/window_bench.h"
#include "core/flow_state.h"
#include "game/game.h"

namespace {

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

void Load_Match() {
    window_bench::Set_Up_Game(Scripted_Key);
    is_human = {1, 1};
    selection = {0, 8};
    game_mode = MODE_MATCH_LOAD;
    Idle_Frame();
}

void Fight_Frame_In_Window(benchmark::State& state) {
    bench::In_Pack in_pack;
    window_bench::Open_Window_Once();
    Load_Match();
    constexpr int frames = 1000;
    std::vector<double> ms;
    ms.reserve(frames);
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < frames; ++i) {
            ++script_frame;
            ms.push_back(window_bench::Timed_Frame());
            if (game_mode != MODE_FIGHT) Load_Match();
        }
    }
    window_bench::Report(state, ms);
}
BENCHMARK(Fight_Frame_In_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
