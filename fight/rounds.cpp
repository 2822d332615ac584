// Fight set-up, round timer and round end; match end, the arcade ladder and
// the demo line-up.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/cpu_memory.h"
#include "fight/effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/rankings.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

int round_winner = 0;
int round_state = 0;
int round_finished = 0;
int intro_shot = -1;
int intro_counter = 0;
int joining_player = 0;
int join_countdown = 0;
int white_flash_frames = 0;
int skip_next_swap = 0;
int darken_state = 0;
int scene_brightness = 255;
int ko_countdown = 0;
int record_after_ko = 0;
int ko_replay_pass = 0;
int round_replay_on = 0;
int round_replay_wait = 0;
int replay_camera_setup = 0;
int win_pose_kind = 0;
int hit_stop = 0;
int time_rank = 0;
std::array<Ko_Copy, 2> ko_copy{};
int round_clock = 0;
int time_left = 0;
int clock_reset = 0;
int time_up = 0;
int time_up_frames = 0;
int first_attack_caption = 0;
int first_attack_caption_frames = 0;
int reversal_caption = 0;
int reversal_caption_frames = 0;
int ladder_stage = 0;
std::array<int, ladder_length> ladder_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
int demo_pair_index = 0;

namespace {

// Does no range check; every caller in this file passes 0 or 1.
std::size_t Index(int player) { return static_cast<std::size_t>(player); }

// The model row every CPU side gets at the last ladder stage, in place of a ladder_order pick.
constexpr int boss_row = 14;

struct Row_Pair {
    int first, second;
};

// The ladder is shuffled by swapping these pairs of stages, 5 to 19 of them.
constexpr std::array<Row_Pair, 19> ladder_swap_pairs{{
    {2, 9}, {4, 5}, {7, 1}, {5, 9}, {8, 3}, {3, 1}, {9, 1}, {6, 2}, {7, 0}, {8, 9},
    {5, 6}, {7, 8}, {9, 0}, {1, 2}, {2, 3}, {4, 9}, {5, 8}, {3, 7}, {3, 8},
}};

// The model rows of the attract demo's fighters, player 0 and player 1.
constexpr std::array<Row_Pair, 30> demo_pairs{{
    {0, 2}, {9, 1}, {4, 5}, {6, 3}, {7, 8}, {1, 3}, {0, 4}, {5, 6}, {7, 2}, {8, 9},
    {3, 5}, {2, 6}, {7, 8}, {9, 4}, {0, 1}, {7, 9}, {6, 0}, {1, 2}, {3, 5}, {4, 8},
    {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {0, 5}, {1, 6}, {2, 7}, {3, 8}, {4, 9},
}};

// Known damage levels 1..3 give 75, 85 or 103; any other value falls back to 85.
int Starting_Life() {
    switch (damage_level) {
        case 1: return 75;
        case 2: return 85;
        case 3: return 103;
        default: return 85;
    }
}

// Clears the per-round state only: rounds_won, win_streak and power are left alone, and Init_Round
// sets position and facing after this.
void Reset_Fighter_For_Round(Fighter& f) {
    f.height_offset = 0.0f;
    f.life = Starting_Life();
    f.pending_damage = 0;
    f.drain_delay = 0;
    // Set for every fighter each round; Judge_Round_End clears it only for the round's winner.
    f.first_hit_pending = 1;
    Start_Move_Directly(f, move_idle_a);
    f.stance = stance_a;
    f.grab_repeats = f.hold_repeats = f.turn_pending = f.lying = f.see_through = 0;
    f.action_lock = f.crouching = f.airborne = f.jump_direction = f.getting_up = f.floored = 0;
    f.down_invulnerable = f.attack_live = f.camera_variant = f.in_command_move = f.chain_queued = 0;
    f.freezes_opponent = f.super_active = f.super_banner = f.chip_eighths = f.super_startup = 0;
    f.hit_by_super = f.attack_level = f.cinematic = f.grab_attack = f.anchor_saved = f.anchor_mode = 0;
    // The one flag here that starts at 1 rather than 0.
    f.down_hold = 1;
    f.combo_count = 0;
    f.combo_display = 0;
    f.body_pitch = 0;
    f.body_roll = 0;
    f.lean = {0, 0, 0};
}

// Both sides leave the match: back to the title.
void Both_Go_Out() {
    game_mode = MODE_TITLE;
    title_setup_pending = 1;
    is_human = {0, 0};
    // Each call enters that side's streak into the wins table and zeroes it, so both streaks are
    // recorded before leaving.
    Rank_Wins(0);
    Rank_Wins(1);
    round_finished = 0;
    Stop_Cd_Music();
}

bool Is_Model_Row(int row) { return row >= 0 && row < 2 * second_costume; }

// The interval between the CPU's attacks at a ladder stage: shorter as the
// ladder climbs, with a gentler first stage on the easier levels.
void Set_Cpu_Strength(int player) {
    // Example: level 4 at stage 3 gives 170 - 60 = 110; from stage 6 on the subtraction is capped
    // at 120, so 50. Level 5 reaches 50 at stage 5. Levels 1 to 3 use 200 or 180 only at stage 0.
    // Unknown levels leave both intervals as they were.
    const int s = ladder_stage;
    int interval = 0;
    switch (game_level) {
        case 1:
        case 2: interval = s == 0 ? 200 : 170 - std::min(120, 20 * s); break;
        case 3: interval = s == 0 ? 180 : 170 - std::min(120, 20 * s); break;
        case 4: interval = 170 - std::min(120, 20 * s); break;
        case 5: interval = 170 - std::min(120, 25 * s); break;
        default: return;
    }
    cpu_attack_interval[Index(player)] = interval;
    cpu_attack_interval_base[Index(player)] = interval;
}

// The match is over for `winner`; what comes next depends on who won.
void Match_Won_By(int winner) {
    const int loser = (winner + 1) % 2;
    // Human against human: the winner's streak grows and the loser's is ranked and cleared. Human
    // against CPU: the ladder advances. In both cases the loser's side becomes CPU and the next
    // match loads.
    if (is_human[Index(winner)] == 1) {
        if (is_human[Index(loser)] == 1) {
            Fighter_Of(winner).win_streak += 1;
            Rank_Wins(loser);
        } else {
            ladder_stage += 1;
        }
        is_human[Index(loser)] = 0;
        game_mode = MODE_MATCH_LOAD;
    } else {
        // A CPU win sends the losing side to the continue screen with its streak ranked.
        game_mode = MODE_CONTINUE;
        continue_count = 0;
        continue_setup_side = loser;
        Rank_Wins(loser);
    }
    // Checked after every outcome, but only a human win over the CPU moves the ladder, so the
    // staff roll follows a win at stage 10 (10 + 1 = 11).
    if (ladder_stage == ladder_length) {
        game_mode = MODE_STAFF_ROLL;
        staff_roll_setup_pending = 1;
    }
}

}  // namespace

// The replay is on from its first frame, but counts as playing only once the wait reaches 50.
bool Round_Replay_Playing() { return round_replay_on >= 1 && round_replay_wait >= 50; }

int Rounds_Played() { return fighters[0].rounds_won + fighters[1].rounds_won; }

bool Is_Final_Round() {
    const int r = Rounds_Played();
    // With two rounds to win, the round after two played (1-1) is final; with three, the one after
    // four played (2-2); a single-round match is always final.
    return rounds_to_win == 1 || (rounds_to_win == 2 && r == 2) || (rounds_to_win == 3 && r == 4);
}

void Reset_Fighter_Counters() {
    // The character load that follows sets the jiggle and chain flags again.
    for (Fighter& fighter : fighters) {
        for (Swing_Chain& chain : fighter.swing_chains) chain.chain_active = 0;
        fighter.has_jiggle = 0;
        fighter.power = 100;
        fighter.power_to_spend = 0;
    }
}

void Init_Round() {
    for (int p = 0; p < 2; ++p) {
        Fighter& f = Fighter_Of(p);
        Reset_Fighter_For_Round(f);
        Settle_Swing_Chains(p);
        move_pending[Index(p)] = 0;
        pending_move[Index(p)] = 0;
        // A lift in this round must not run on the last round's hit.
        launch_time[Index(p)] = launch_step_x[Index(p)] = launch_step_z[Index(p)] = 0.0f;
        launch_base_height[Index(p)] = launch_rise[Index(p)] = launch_force[Index(p)] = 0.0f;
    }
    // The fighters start 10 units apart on the x axis, facing 90 and 270 degrees, toward each
    // other.
    fighters[0].pos = {-5.0f, 3.2f, 0.0f};
    fighters[0].facing = 90;
    fighters[0].facing_to_opponent = 90;
    fighters[1].pos = {5.0f, 3.2f, 0.0f};
    fighters[1].facing = 270;
    fighters[1].facing_to_opponent = 270;

    camera_paths[0].current_frame = 0;
    camera_paths[1].current_frame = 0;
    // Later rounds and demo matches pick intro shot 0 or 1 from the frame counter; a real match's
    // first round uses shot 2, with camera path 0 starting 30 frames before its 60-frame run.
    if (fighters[0].rounds_won + fighters[1].rounds_won > 0 || demo_match != 0) {
        intro_shot = frame_counter % 2;
    } else {
        intro_shot = 2;
        camera_paths[0].current_frame = -30;
        camera_paths[0].frame_count = 60;
    }

    camera_focus = {};
    camera_target = {};
    camera_pitch = camera_yaw = 0;
    camera_pitch_target = camera_yaw_target = 0;
    camera_distance = 15.0f;
    camera_distance_copy = 15.0f;

    round_state = round_replay_on = round_replay_wait = round_finished = time_up = ko_replay_pass = 0;
    first_attack_caption = first_attack_caption_frames = 0;
    reversal_caption = reversal_caption_frames = 0;
    right_facing_player = 0;
    left_facing_player = 1;
    arena_centre = {0.0f, 0.0f};
    arena_radius = 25.0f;
    ko_camera = camera_high = camera_preset = view_base_angle = 0;
    time_rank = 0;
    replay_camera_setup = 0;
    darken_state = 0;
    scene_brightness = 255;
    Set_Scene_Brightness(255);
    hit_stop = 0;
    skip_next_swap = 1;
    model_flash_kind = 0;
    model_flash_countdown = 0;
    Clear_Effects();
    Clear_Model_Flag();
    cpu_attack_wait = {0, 0};
    reversed_controls = {0, 0};
}

void Update_Round_Timer() {
    // While a reset is pending or an intro is running, the clock is held at 0; otherwise it gains
    // 2 hundredths each frame.
    if (clock_reset == 1 || intro_counter != 0 || intro_shot != -1) {
        // The pacer restarts with the clock, not on every frame the intro
        // holds it at 0: a reset forgives the frame its wait, and an intro
        // reset each frame would run unpaced.
        if (clock_reset == 1 || round_clock != 0) Set_Frame_Rate(game_fps);
        clock_reset = 0;
        round_clock = 0;
    } else {
        // Example: with game_time 6000 the clock passes it on the 3001st counting frame.
        round_clock += 2;
    }
    if (round_clock <= game_time) {
        // Once time is up, time_left reads 0 even though the clock has restarted.
        time_left = time_up == 1 ? 0 : game_time - round_clock;
        return;
    }
    // Time out: clock_reset makes the next call restart the clock and the pacer, and the supers in
    // progress are cancelled.
    time_left = 0;
    clock_reset = 1;
    time_up = 1;
    time_up_frames = 1;
    Play_Sound(announcer_channel, 145);
    for (Fighter& f : fighters) f.super_active = f.super_banner = 0;
    // A demo match ends on time out and returns to the title.
    if (demo_match == 1) {
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
        Stop_Cd_Music();
    }
}

void Judge_Round_End() {
    if (time_up != 1) return;
    time_up_frames += 1;
    // time_up_frames starts at 1 when time runs out, so the judgement waits for 59 calls.
    if (time_up_frames < 60) return;

    time_up_frames = 0;
    round_replay_on = round_replay_wait = 0;
    round_finished = 1;
    time_up = 0;
    darken_state = 0;
    Set_Scene_Brightness(255);
    for (Fighter& f : fighters) {
        f.height_offset = 0.0f;
        f.super_active = f.super_banner = f.floored = 0;
    }
    Clear_Model_Flag_And_Count();
    Clear_Effects();
    win_pose_kind = frame_counter % 3 + 2;
    camera_paths[0].current_frame = 0;

    Fighter& f0 = fighters[0];
    Fighter& f1 = fighters[1];
    // The side with more life takes the round.
    if (f0.life != f1.life) {
        round_winner = f0.life > f1.life ? 0 : 1;
        Fighter_Of(round_winner).rounds_won += 1;
    } else {
        // A draw gives both sides a round. If neither has reached rounds_to_win, the round is
        // replayed. If only one has, that side wins: for example, with two to win, 1-0 becomes
        // 2-1.
        f0.rounds_won += 1;
        f1.rounds_won += 1;
        const bool done_0 = f0.rounds_won >= rounds_to_win;
        const bool done_1 = f1.rounds_won >= rounds_to_win;
        if (!done_0 && !done_1) {
            Init_Round();
            return;
        }
        if (done_0 != done_1) {
            round_winner = done_0 ? 0 : 1;
        } else if (is_human[0] == 0 || is_human[1] == 0) {
            // The CPU side takes a drawn match point.
            round_winner = is_human[0] == 0 ? 0 : 1;
            // Player 0 is preferred when both sides are CPU; the loser's extra round is taken back
            // so only the winner holds the match score.
            Opponent_Of(round_winner).rounds_won -= 1;
        } else if (f0.win_streak >= 1 || f1.win_streak >= 1) {
            // With two humans, a side holding a streak wins the tie; player 0 is preferred if both
            // have one.
            round_winner = f0.win_streak >= 1 ? 0 : 1;
            Opponent_Of(round_winner).rounds_won -= 1;
        } else {
            Both_Go_Out();
            return;
        }
    }
    // Start_Win_Pose chooses win_pose_kind again and rewinds camera path 0, as the lines above
    // did.
    Start_Win_Pose();
    Fighter_Of(round_winner).first_hit_pending = 0;
    round_state = 2;
}

void Accept_Challenger() {
    // joining_player holds the side index plus one, so 0 gives -1 and nothing happens.
    const int side = joining_player - 1;
    if (side != 0 && side != 1) return;
    is_human[Index(side)] = 1;
    versus_stage_side = side;
    player_decided = {0, 0};
    game_mode = MODE_SELECT;
    select_setup_pending = 1;
    joining_player = 0;
}

void End_Match() {
    // The attract demo never reaches the continue screen, the ladder or the
    // ending: when it ends, the title takes over.
    if (demo_match == 1) {
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
        Stop_Cd_Music();
        return;
    }
    const bool won_0 = fighters[0].rounds_won >= rounds_to_win;
    const bool won_1 = fighters[1].rounds_won >= rounds_to_win;
    // Neither side has reached rounds_to_win, so the match continues with a new round.
    if (!won_0 && !won_1) {
        Init_Round();
        return;
    }
    // If both sides have reached it, player 0 is taken as the winner.
    Match_Won_By(won_0 ? 0 : 1);
}

// The winner strikes its win pose and the loser lies down.
void Start_Win_Pose() {
    // Kind 2 plays pose a and kind 3 plays pose b; kind 4 alternates them by whether the winner's
    // round count is even.
    win_pose_kind = frame_counter % 3 + 2;
    camera_paths[0].current_frame = 0;
    const int w = round_winner;
    Fighter& winner = Fighter_Of(w);
    Fighter& loser = Opponent_Of(w);
    int move = win_pose_kind == 2 ? move_win_pose_a : move_win_pose_b;
    if (win_pose_kind == 4) move = winner.rounds_won % 2 == 0 ? move_win_pose_a : move_win_pose_b;
    // For character ids 7 and 4, the kind is rewritten to match the move chosen.
    if (character_id[Index(w)] == 7 && move == move_win_pose_a) win_pose_kind = 4;
    if (character_id[Index(w)] == 4 && move == move_win_pose_b) win_pose_kind = 3;
    Start_Move_Directly(winner, move);
    winner.action_lock = 0;
    Start_Move_Directly(loser, move_lying);
}

void Setup_Cpu_Opponent() {
    // Only the first CPU side gets its attack interval set here; the loops below start from it.
    int first_cpu = -1;
    for (int p = 0; p < 2; ++p) {
        if (is_human[Index(p)] == 0) {
            first_cpu = p;
            break;
        }
    }
    if (first_cpu < 0) return;
    Set_Cpu_Strength(first_cpu);
    if (ladder_stage == final_stage) {
        for (int p = first_cpu; p < 2; ++p) {
            if (is_human[Index(p)] == 0) selection[Index(p)] = boss_row;
        }
        return;
    }
    const int m = ladder_order[static_cast<std::size_t>(std::clamp(ladder_stage, 0, ladder_length - 1))];
    // The stage's opponent for the first CPU side; a second CPU side that
    // nobody chose for must still load a model row, so it gets the same pick.
    for (int p = first_cpu; p < 2; ++p) {
        if (is_human[Index(p)] != 0) continue;
        if (p != first_cpu && Is_Model_Row(selection[Index(p)])) continue;
        const int other = (p + 1) % 2;
        // Example: with m = 3 and the other side on row 3, this side takes 3 + second_costume, so
        // the two never share a row.
        selection[Index(p)] = selection[Index(other)] == m ? m + second_costume : m;
    }
}

void Setup_Demo_Match() {
    for (int p = 0; p < 2; ++p) {
        // ladder_stage is rewritten for each side and only used for the interval; player 1's value
        // is the one left afterwards.
        ladder_stage = p == 0 ? (frame_counter + 6) % 10 : (cpu_tick + 4) % 10;
        const Row_Pair& pair = demo_pairs[static_cast<std::size_t>(std::clamp(demo_pair_index, 0, 29))];
        int m = p == 0 ? pair.first : pair.second;
        // Costume two is taken when r is 0, decided by the frame counter, with the divisor 5 for
        // the first 21 pairs and 3 after.
        const int r = (frame_counter + p) % (demo_pair_index < 21 ? 5 : 3);
        if (r == 0) m += second_costume;
        // The interval runs from 90 at stage 0 down to 50 from stage 8 on.
        const int interval = 90 - std::min(40, 5 * ladder_stage);
        cpu_attack_interval[Index(p)] = interval;
        cpu_attack_interval_base[Index(p)] = interval;
        // Avoids a mirror match by flipping player 1 to the other costume of the same row.
        if (p == 1 && m == selection[0]) m = m < second_costume ? m + second_costume : m - second_costume;
        selection[Index(p)] = m;
    }
    demo_pair_index += 1;
    // After all 30 pairs the list restarts somewhere in its first ten.
    if (demo_pair_index == 30) demo_pair_index = frame_counter % 10;
}

void Shuffle_Ladder() {
    // From 5 to 19 swaps; the result depends only on the frame counter at the time of the call.
    const int swaps = frame_counter % 15 + 5;
    for (int i = 0; i < swaps; ++i) {
        const Row_Pair& pair = ladder_swap_pairs[static_cast<std::size_t>(i)];
        std::swap(ladder_order[static_cast<std::size_t>(pair.first)], ladder_order[static_cast<std::size_t>(pair.second)]);
    }
}

int Final_Boss_Fade(int player) {
    constexpr int boss_fade_start = 100;
    if (player < 0 || player > 1) return model_solid;
    if (is_human[Index(player)] != 0 || ladder_stage != final_stage || round_clock < boss_fade_start) return model_solid;
    // Example: at round_clock 800 with no pending damage, 255 - 700 / 7 = 155; each point of
    // pending damage adds 20. The 64-bit sum keeps large clocks or damage from overflowing before
    // the clamp to 32..255.
    const std::int64_t alpha =
        255 - (std::int64_t{round_clock} - boss_fade_start) / 7 + 20 * std::int64_t{Fighter_Of(player).pending_damage};
    return static_cast<int>(std::clamp<std::int64_t>(alpha, 32, 255));
}
