// CPU use of a paced frame loop on the real clock: the pacer's wait must
// sleep, so a screen with little to draw uses a small share of one core.
// Each iteration is one frame; "cpu_share" is process CPU time over wall time.
#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/platform.h"

namespace {

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Pace>
void Run_Paced_Loop(benchmark::State& state, Pace pace) {
    platform_seams = Real_Platform_Seams();
    Set_Frame_Rate(static_cast<int>(state.range(0)));
    const double wall_start = Seconds(CLOCK_MONOTONIC);
    const double cpu_start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) benchmark::DoNotOptimize(pace());
    const double wall = Seconds(CLOCK_MONOTONIC) - wall_start;
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0.0;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PacedScreenFrame(benchmark::State& state) { Run_Paced_Loop(state, [] { return Pace_Frame(); }); }

void BM_UnpacedScreenFrame(benchmark::State& state) {
    Run_Paced_Loop(state, [] {
        Pace_Unpaced_Screen();
        return 1;
    });
}

}  // namespace

BENCHMARK(BM_PacedScreenFrame)->Arg(65)->Arg(40)->Iterations(130)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpacedScreenFrame)->Arg(65)->Arg(58)->Iterations(130)->UseRealTime()->Unit(benchmark::kMillisecond);
