// The drawing time of a title frame and a character-select frame in a real
// window (under Xvfb, Mesa's software rasteriser), measured as the fight
// frame is: from the start of the per-frame routine to the end of its
// drawing, median and 99th percentile over a few thousand frames. Both
// screens draw every frame; a frame has 15 ms at 65 frames a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/window/window_bench.h"
#include "core/flow_state.h"
#include "game/game.h"
#include "screens/screens.h"

namespace {

// Times `frames` frames of a screen; `hold` runs before each frame to keep
// the screen from timing out.
template <typename Hold>
void Time_Frames(benchmark::State& state, int mode, Hold hold) {
    constexpr int frames = 3000;
    std::vector<double> ms;
    ms.reserve(frames);
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < frames; ++i) {
            hold();
            ms.push_back(window_bench::Timed_Frame());
            if (game_mode != mode) {
                state.SkipWithError("the screen was left");
                return;
            }
        }
    }
    window_bench::Report(state, ms);
}

void Title_Frame_In_Window(benchmark::State& state) {
    bench::In_Pack in_pack;
    window_bench::Open_Window_Once();
    window_bench::Set_Up_Game(bench::No_Keys);
    game_mode = MODE_TITLE;
    title_setup_pending = 1;
    Idle_Frame();
    Time_Frames(state, MODE_TITLE, [] { title_idle_frames = 0; });
}
BENCHMARK(Title_Frame_In_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

void Select_Frame_In_Window(benchmark::State& state) {
    bench::In_Pack in_pack;
    window_bench::Open_Window_Once();
    window_bench::Set_Up_Game(bench::No_Keys);
    is_human = {1, 0};
    selection = {0, 9};
    character_id = {0, 9};
    player_decided = {0, 0};
    game_mode = MODE_SELECT;
    select_setup_pending = 1;
    Idle_Frame();
    Time_Frames(state, MODE_SELECT, [] { select_countdown = select_countdown_start; });
}
BENCHMARK(Select_Frame_In_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
