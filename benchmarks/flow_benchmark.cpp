// Headless speed of the whole game: the attract cycle with nobody at the
// keys (opening, title, demo fight, ranking and round again) and a match of
// the CPU against itself, each a frame of the per-frame routine at a time
// against the recording backend. Their frame rates bound how long a long
// headless run takes: a million frames at 20,000 a second is under a minute.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <set>

#include "ai/ai.h"
#include "benchmarks/bench_support.h"
#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {


struct Ended {
    int status;
};

// Nobody at the keys, no sound device, no CD, and a clock that moves only
// when the game waits, so a frame costs only its own work.
std::uint32_t flow_clock = 100000;

void Install_Flow_Seams() {
    platform_seams.key_held = [](int) { return false; };
    platform_seams.tick_ms = [] { return flow_clock; };
    platform_seams.wait_ms = [](std::uint32_t ms) { flow_clock += ms; };
    platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
    platform_seams.debug_output = [](const char*) {};
    platform_seams.display_available = [] { return true; };
    platform_seams.exit_process = [](int status) { throw Ended{status}; };
    platform_seams.audio_open = [] { return false; };
    platform_seams.cd_read_tracks = [](std::array<std::uint16_t, 101>*) { return 0; };
    platform_seams.cd_open = [] { return false; };
    platform_seams.cd_playing = [] { return false; };
}

// The real start-up: the recording backend's main loop returns at once, so
// start-up ends through the exit seam, leaving the game in the opening.
bool Start_Game() {
    Install_Flow_Seams();
    gl::reset_recording();
    try {
        Game_Main();
    } catch (const Ended&) {
    }
    return game_mode == MODE_OPENING;
}

// The recording keeps deleted textures' pixels for the tests that ask; a
// long run lets them go, as a real context frees them.
void Drop_Deleted_Textures() {
    auto& textures = gl::recording().textures;
    for (auto it = textures.begin(); it != textures.end();) {
        it = it->second.deleted ? textures.erase(it) : std::next(it);
    }
}

long Resident_Kilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// One iteration is one whole attract cycle: from the opening through the
// title, the demo and the ranking until the opening comes round again.
void Attract_Cycle(benchmark::State& state) {
    bench::In_Pack in_pack;
    if (!Start_Game()) {
        state.SkipWithError("start-up did not reach the opening");
        return;
    }
    constexpr long frame_limit = 200000;  // a cycle that never closes is a fault, not a figure
    long frames = 0, cycles = 0;
    long resident_after_first = 0, resident_after_last = 0;
    std::set<int> modes;
    for (auto _ : state) {
        long cycle_frames = 0;
        bool left_opening = false;
        while (cycle_frames < frame_limit) {
            Idle_Frame();
            ++cycle_frames;
            modes.insert(game_mode);
            if (game_mode != MODE_OPENING) left_opening = true;
            if (left_opening && game_mode == MODE_OPENING) break;
        }
        if (cycle_frames == frame_limit) {
            state.SkipWithError("the attract cycle did not come round to the opening");
            break;
        }
        frames += cycle_frames;
        ++cycles;
        state.PauseTiming();
        Drop_Deleted_Textures();
        resident_after_last = Resident_Kilobytes();
        if (cycles == 1) resident_after_first = resident_after_last;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(frames);
    // Memory that grows from cycle to cycle shows here; the first cycle
    // loads everything the cycle uses.
    state.counters["resident_growth_kb"] = static_cast<double>(resident_after_last - resident_after_first);
    state.counters["frames_per_cycle"] = cycles > 0 ? static_cast<double>(frames) / static_cast<double>(cycles) : 0;
    state.counters["modes_seen"] = static_cast<double>(modes.size());
    gl::reset_recording();
}
BENCHMARK(Attract_Cycle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A CPU-against-CPU match, round intros and all; a new match is loaded
// whenever one ends.
void Cpu_Against_Cpu_Frame(benchmark::State& state) {
    bench::In_Pack in_pack;
    bench::Load_Cpu_Match();
    if (game_mode != MODE_FIGHT) {
        state.SkipWithError("the match did not load");
        return;
    }
    long matches = 1;
    for (auto _ : state) {
        Idle_Frame();
        if (game_mode != MODE_FIGHT) {
            state.PauseTiming();
            bench::Load_Cpu_Match();
            ++matches;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["matches"] = static_cast<double>(matches);
    gl::reset_recording();
}
BENCHMARK(Cpu_Against_Cpu_Frame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
