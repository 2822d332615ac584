// The fight on the generated pack: one logic step of two fighters (the pose
// pass, input, interpretation, frame events, moves, spacing), the same step
// on a frame where a hit lands (box tests, reaction, sparks, sounds), and a
// whole frame of the per-frame routine (logic and drawing into the
// recording backend), whose rate is what long headless runs get.
//
// The game runs at 65 frames a second: a frame has 15 ms; the logic should
// take a tiny part of it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ai/ai.h"
#include "benchmarks/bench_support.h"
#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "match/match.h"
#include "platform/platform.h"

namespace {

// The key script: the left fighter walks in and punches, the right one
// walks in and kicks.
int bench_frame = 0;

bool Scripted_Key(int key) {
    const int phase = bench_frame % 40;
    if (key == 'G') return phase < 20;                // player 0 forward
    if (key == VK_TAB) return phase == 22 || phase == 30;
    if (key == VK_LEFT) return phase >= 5 && phase < 18;  // player 1 forward
    if (key == 'J') return phase == 26;
    return false;
}

// Loads Ban against the robot as two people, with the round intro skipped.
void Load_Bench_Match() {
    bench::Load_Match({0, 8}, Scripted_Key);
    bench::Skip_Round_Intro();
}

// Everything a logic step changes, to run the same step again and again.
struct Fight_Snapshot {
    std::array<Fighter, 2> fighters_copy;
    int hit_stop_copy, round_state_copy, replay_pos_copy, ko_countdown_copy;
    std::array<Hit_Spark, hit_spark_count> sparks;
    std::array<Projectile, projectile_count> shots;
    std::array<Debris, debris_count> fragments;
    Ground_Flash flash;
    Sound_Queue queue;
    std::array<int, 2> pending, waiting;
    std::array<Player_Input, 2> inputs;
    std::array<Input_Source, 2> sources;
    std::array<Point_3, 2> centres;

    void Take() {
        fighters_copy = fighters;
        hit_stop_copy = hit_stop, round_state_copy = round_state, replay_pos_copy = replay_pos;
        ko_countdown_copy = ko_countdown;
        sparks = hit_sparks, shots = projectiles, fragments = debris, flash = ground_flash, queue = sound_queue;
        pending = pending_move, waiting = move_pending, inputs = player_input, centres = body_centre;
        sources = input_source;
    }
    void Put_Back() const {
        fighters = fighters_copy;
        hit_stop = hit_stop_copy, round_state = round_state_copy, replay_pos = replay_pos_copy;
        ko_countdown = ko_countdown_copy;
        hit_sparks = sparks, projectiles = shots, debris = fragments, ground_flash = flash, sound_queue = queue;
        pending_move = pending, move_pending = waiting, player_input = inputs, body_centre = centres;
        input_source = sources;
    }
};

void Logic_Step() {
    for (int p = 0; p < 2; ++p) {
        Build_Pose(p);
        Update_Pose_No_Shadow(p);
    }
    Fight_Frame();
}

// One logic step a frame of a running fight.
void Fight_Logic_Step(benchmark::State& state) {
    bench::In_Pack in_pack;
    Load_Bench_Match();
    for (auto _ : state) {
        ++bench_frame;
        Logic_Step();
        if (round_state != 0) {
            state.PauseTiming();
            fighters[0].pending_damage = fighters[1].pending_damage = 0;
            Init_Round();
            intro_shot = -1;
            state.ResumeTiming();
        }
    }
    gl::reset_recording();
}
BENCHMARK(Fight_Logic_Step)->Unit(benchmark::kMicrosecond);

// The same step on a frame where a punch lands: found by playing the script
// until the defender's damage rises, then replayed from the frame before.
void Fight_Logic_Hit_Frame(benchmark::State& state) {
    bench::In_Pack in_pack;
    Load_Bench_Match();
    Fight_Snapshot before;
    bool found = false;
    for (int frame = 0; frame < 4000 && !found; ++frame) {
        before.Take();
        const int damage = fighters[0].pending_damage + fighters[1].pending_damage;
        const int bench_frame_before = bench_frame;
        ++bench_frame;
        Logic_Step();
        if (fighters[0].pending_damage + fighters[1].pending_damage > damage) {
            found = true;
            bench_frame = bench_frame_before;
        }
        if (round_state != 0) Init_Round(), intro_shot = -1;
    }
    if (!found) {
        state.SkipWithError("no hit landed");
        return;
    }
    const int bench_frame_before = bench_frame;
    before.Put_Back();
    const int damage = fighters[0].pending_damage + fighters[1].pending_damage;
    bench_frame = bench_frame_before + 1;
    Logic_Step();
    if (fighters[0].pending_damage + fighters[1].pending_damage <= damage) {
        state.SkipWithError("the replayed frame did not hit");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        before.Put_Back();
        bench_frame = bench_frame_before + 1;
        state.ResumeTiming();
        Logic_Step();
    }
    gl::reset_recording();
}
BENCHMARK(Fight_Logic_Hit_Frame)->Unit(benchmark::kMicrosecond);

// A whole frame of the per-frame routine in a fight: drawing into the
// recording backend, then the logic and the camera. Its rate is the speed
// of a headless match.
void Fight_Whole_Frame(benchmark::State& state) {
    bench::In_Pack in_pack;
    Load_Bench_Match();
    for (auto _ : state) {
        ++bench_frame;
        Idle_Frame();
        if (game_mode != MODE_FIGHT) {
            state.PauseTiming();
            Load_Bench_Match();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    gl::reset_recording();
}
BENCHMARK(Fight_Whole_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
