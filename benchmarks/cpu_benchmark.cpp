// The CPU opponent's per-frame decision for one side, in the situations of a
// real CPU-against-CPU match on the generated pack. The demo runs it twice a
// frame, in a frame of 15 ms.
//
// The situations are recorded from the live frames of the match; each timed
// batch starts from one of them and calls Cpu_Control again and again,
// putting back the few fields a call changes in between (a few hundred
// bytes), so every call decides the same recorded situation afresh. The
// reported time is per call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/ai.h"
#include "ai/cpu_internal.h"
#include "assets/assets.h"
#include "benchmarks/bench_support.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {


// Everything the CPU reads or writes that changes from frame to frame.
struct Situation {
    std::array<Fighter, 2> fighter;
    std::array<Player_Input, 2> input;
    std::array<int, 2> random, wait, interval, interval_base, down_hold, last_command, last_stance, approach,
        approach_frames;
    Cpu_History posted, action_history, command_history, stance_history;
    int tick, frame, round, clock, left, right_facing, left_facing;
    float distance;
    std::array<Point_3, 2> centres;
    std::array<Projectile, projectile_count> shots;
    Sound_Queue queue;

    static Situation Take() {
        return {fighters,
                player_input,
                cpu_random,
                cpu_attack_wait,
                cpu_attack_interval,
                cpu_attack_interval_base,
                cpu_down_hold,
                cpu_last_command,
                cpu_last_stance,
                cpu_approach,
                cpu_approach_frames,
                cpu_posted_commands,
                cpu_action_history,
                cpu_command_history,
                cpu_stance_history,
                cpu_tick,
                frame_counter,
                round_state,
                round_clock,
                time_left,
                right_facing_player,
                left_facing_player,
                fighter_distance,
                body_centre,
                projectiles,
                sound_queue};
    }
    void Put_Back() const {
        fighters = fighter;
        player_input = input;
        cpu_random = random, cpu_attack_wait = wait, cpu_attack_interval = interval;
        cpu_attack_interval_base = interval_base, cpu_down_hold = down_hold, cpu_last_command = last_command;
        cpu_last_stance = last_stance, cpu_approach = approach, cpu_approach_frames = approach_frames;
        cpu_posted_commands = posted, cpu_action_history = action_history;
        cpu_command_history = command_history, cpu_stance_history = stance_history;
        cpu_tick = tick, frame_counter = frame, round_state = round, round_clock = clock, time_left = left;
        right_facing_player = right_facing, left_facing_player = left_facing, fighter_distance = distance;
        body_centre = centres, projectiles = shots, sound_queue = queue;
    }
};

// What one call may change: its side's input, decision fields, move and
// anchor, its CPU state, and the sound queue.
struct Call_Outputs {
    Player_Input input;
    int move, frame_cursor, stance, command_id, facing, turn_pending, crouching, airborne, jump_direction;
    int getting_up, attack_started, air_attack_ready, in_command_move, cinematic, camera_variant, grab_attack;
    int push_frames, hold_repeats, grab_repeats, attack_damage, anchor_saved, anchor_mode;
    Position_3 pos, anchor_pos;
    int random, wait, down_hold, last_command, last_stance, approach, approach_frames, tick;
    std::array<int, cpu_history_length> posted;
    Sound_Queue queue;
    int preset, preset_frames;

    static Call_Outputs Take(std::size_t p) {
        const Fighter& f = fighters[p];
        return {player_input[p], f.move, f.frame_cursor, f.stance, f.command_id, f.facing, f.turn_pending,
                f.crouching, f.airborne, f.jump_direction, f.getting_up, f.attack_started, f.air_attack_ready,
                f.in_command_move, f.cinematic, f.camera_variant, f.grab_attack, f.push_frames, f.hold_repeats,
                f.grab_repeats, f.attack_damage, f.anchor_saved, f.anchor_mode, f.pos, f.anchor_pos, cpu_random[p],
                cpu_attack_wait[p], cpu_down_hold[p], cpu_last_command[p], cpu_last_stance[p], cpu_approach[p],
                cpu_approach_frames[p], cpu_tick, cpu_posted_commands[p], sound_queue, camera_preset,
                camera_preset_frames};
    }
    void Put_Back(std::size_t p) const {
        Fighter& f = fighters[p];
        player_input[p] = input;
        f.move = move, f.frame_cursor = frame_cursor, f.stance = stance, f.command_id = command_id;
        f.facing = facing, f.turn_pending = turn_pending, f.crouching = crouching, f.airborne = airborne;
        f.jump_direction = jump_direction, f.getting_up = getting_up, f.attack_started = attack_started;
        f.air_attack_ready = air_attack_ready, f.in_command_move = in_command_move, f.cinematic = cinematic;
        f.camera_variant = camera_variant, f.grab_attack = grab_attack, f.push_frames = push_frames;
        f.hold_repeats = hold_repeats, f.grab_repeats = grab_repeats, f.attack_damage = attack_damage;
        f.anchor_saved = anchor_saved, f.anchor_mode = anchor_mode, f.pos = pos, f.anchor_pos = anchor_pos;
        cpu_random[p] = random, cpu_attack_wait[p] = wait, cpu_down_hold[p] = down_hold;
        cpu_last_command[p] = last_command, cpu_last_stance[p] = last_stance, cpu_approach[p] = approach;
        cpu_approach_frames[p] = approach_frames, cpu_tick = tick, cpu_posted_commands[p] = posted;
        sound_queue = queue, camera_preset = preset, camera_preset_frames = preset_frames;
    }
};

// Kaiden against Bruce, both played by the CPU, as the demo sets them up:
// every eighth live frame of the first 3000 is a situation.
std::vector<Situation> Record_Cpu_Match() {
    bench::Load_Cpu_Match();
    bench::Skip_Round_Intro();
    std::vector<Situation> recorded;
    for (int frame = 0; frame < 3000 && game_mode == MODE_FIGHT; ++frame) {
        Idle_Frame();
        if (frame % 8 == 0 && round_state == 0 && intro_shot == -1 && intro_counter < 1) {
            recorded.push_back(Situation::Take());
        }
    }
    gl::reset_recording();
    return recorded;
}

void Cpu_Control_One_Side(benchmark::State& state) {
    bench::In_Pack in_pack;
    const std::vector<Situation> situations = Record_Cpu_Match();
    if (situations.empty()) {
        state.SkipWithError("the match had no live frame");
        return;
    }
    const int player = static_cast<int>(state.range(0));
    const auto p = static_cast<std::size_t>(player);
    constexpr int calls_per_batch = 16;
    std::size_t next = 0;
    for (auto _ : state) {
        situations[next].Put_Back();
        next = (next + 1) % situations.size();
        const Call_Outputs before = Call_Outputs::Take(p);
        const int character = character_id[p];
        const auto start = std::chrono::steady_clock::now();
        for (int call = 0; call < calls_per_batch; ++call) {
            Cpu_Control(player, character);
            before.Put_Back(p);
        }
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / calls_per_batch);
    }
    state.counters["situations"] = static_cast<double>(situations.size());
    game_mode = MODE_STARTUP_NOTICE;
}
BENCHMARK(Cpu_Control_One_Side)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace
