// Every screen and fight moment a player sees, each reached by stepping the
// real per-frame routine from a fresh game: the layout check looks at the
// frames of each moment in the recording backend, and the window tests keep
// a picture of each. A moment starts the game somewhere, steps it to just
// before the frames worth looking at, then those frames are stepped one by
// one (with an optional poke before each, for states a scripted fight would
// take long to reach).
#pragma once

#include <array>
#include <span>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/rankings.h"
#include "fight/round_flow.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace screen_moments {

// One Idle_Frame, as the running test steps it.
using Step_Function = void (*)();

// The globals the arcade flow starts from, as after power-on with the
// factory settings.
inline void Reset_Game_State() {
    game_mode = MODE_TITLE;
    frame_counter = 0;
    fight_frame_counter = 0;
    credits = 0;
    coins_pending = coins_inserted = credits_granted = 0;
    coin_latch = 0;
    demo_match = 0;
    title_idle_frames = 0;
    continue_count = 0;
    title_setup_pending = select_setup_pending = options_setup_pending = 0;
    ranking_setup_pending = opening_setup_pending = staff_roll_setup_pending = 0;
    ranking_page = 1;
    attract_step = 1;
    player_decided = {0, 0};
    is_human = {0, 0};
    selection = {0, 9};
    character_id = {0, 9};
    special_roster = 0;
    coins_per_credit = 1;
    rounds_to_win = 2;
    game_level = 2;
    game_time = 6000;
    damage_level = 2;
    sound_on = 1;
    game_fps = 65;
    ladder_stage = 0;
    ladder_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    white_flash_frames = 0;
    player_input = {};
    input_source = {};
    fighters = {};
    model_texture_mode = 0;
    // The rankings as the factory fills them: a quick knock-out in one
    // moment would otherwise set a record every later ranking shows.
    wins_ranking_character = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    wins_ranking_wins = {5, 5, 4, 4, 3, 3, 3, 2, 2, 2, 0};
    time_ranking_character = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
    time_ranking_time = {2000, 2100, 2200, 2300, 2400, 2500, 2520, 2540, 2560, 2580, 2600};
}

struct Moment {
    const char* name;                       // also the window picture's file name
    bool (*in_place)();                     // holds after the look: the moment was reached
    void (*start)(Step_Function step);      // from a fresh game to just before the look
    int look_frames;                        // the frames to look at, one step each
    void (*before_look_frame)(int index);   // a poke before each of them, or nullptr
    int window_frame;                       // the look frame the window test keeps
    int window_swap = -1;                   // within that step, the swap to keep (-1: the last)
};

namespace detail {

inline void Steps(Step_Function step, int n) {
    for (int i = 0; i < n; ++i) step();
}

template <typename Condition>
inline bool Step_Until(Step_Function step, Condition condition, int limit) {
    for (int i = 0; i < limit && !condition(); ++i) step();
    return condition();
}

inline void Enter_Select(std::array<int, 2> humans, std::array<int, 2> selections, Step_Function step) {
    is_human = humans;
    selection = selections;
    character_id = {selections[0] % character_id_count, selections[1] % character_id_count};
    player_decided = {0, 0};
    game_mode = MODE_SELECT;
    select_setup_pending = 1;
    step();
}

inline void Load_Match(std::array<int, 2> humans, std::array<int, 2> selections, int stage, Step_Function step) {
    Init_Move_Tables();
    is_human = humans;
    selection = selections;
    ladder_stage = stage;
    demo_match = 0;
    game_mode = MODE_MATCH_LOAD;
    step();  // the versus intro, then the load
}

// A match past its intro (two people unless told): the first step is a live frame.
inline void Live_Round(Step_Function step, std::array<int, 2> humans = {1, 1}) {
    Load_Match(humans, {0, 1}, 0, step);
    intro_shot = -1;
    intro_counter = 0;
    clock_reset = 1;
    Steps(step, 2);
}

// Player 1 knocked out on the next live frame.
inline void Knock_Out_Right() {
    fighters[1].pending_damage = fighters[1].life;
}

inline void Live_Knock_Out_Of(Step_Function step, std::array<int, 2> humans) {
    Live_Round(step, humans);
    Knock_Out_Right();
    Step_Until(step, [] { return round_state == 1; }, 10);
}

inline void Live_Knock_Out(Step_Function step) { Live_Knock_Out_Of(step, {1, 1}); }

// A one-player match lost on the first stage: the continue screen.
inline void Lost_Match(Step_Function step) {
    Load_Match({1, 0}, {2, selection_unchosen}, 0, step);
    fighters[1].rounds_won = rounds_to_win;
    fighters[0].rounds_won = 1;
    End_Match();
}

inline void Combo_On(int player, int index) {
    fighters[static_cast<std::size_t>(player)].combo_count = 12;
    fighters[static_cast<std::size_t>(1 - player)].combo_count = 0;
    if (index == 0) fighters[static_cast<std::size_t>(player)].combo_display = 26;
}

inline void Ranking_Page(int page, Step_Function step) {
    game_mode = MODE_RANKING;
    ranking_setup_pending = 1;
    ranking_page = page;
    step();
    ranking_frames = 649;  // every line of the top five is in
}

inline void Opening(Step_Function) {
    Load_Opening_Camera();
    game_mode = MODE_OPENING;
    opening_setup_pending = 1;
}

inline void Staff_Roll(Step_Function step) {
    game_mode = MODE_STAFF_ROLL;
    staff_roll_setup_pending = 1;
    step();
}

}  // namespace detail

inline const std::array<Moment, 28>& Moments() {
    using namespace detail;
    static const std::array<Moment, 28> moments{{
        {"title", [] { return game_mode == MODE_TITLE; },
         [](Step_Function step) {
             game_mode = MODE_TITLE;
             title_setup_pending = 1;
             step();
         },
         128, nullptr, 63},
        {"select_one_player", [] { return game_mode == MODE_SELECT; }, [](Step_Function step) { Enter_Select({1, 0}, {3, 9}, step); }, 40, nullptr, 39},
        // Character 3 in its first costume on the left, its second on the right.
        {"select_two_players_one_character", [] { return game_mode == MODE_SELECT && selection[1] == selection[0] + character_id_count; }, [](Step_Function step) { Enter_Select({1, 1}, {3, 18}, step); }, 40,
         nullptr, 39},
        // The versus intro runs inside the one step of the match load; the
        // window keeps its nineteenth frame, the caption in place.
        {"versus_stage", [] { return game_mode == MODE_FIGHT; }, [](Step_Function) { Init_Move_Tables(); }, 1,
         [](int) {
             is_human = {1, 0};
             selection = {3, 7};
             ladder_stage = 2;
             game_mode = MODE_MATCH_LOAD;
         },
         0, versus_intro_frames - 1},
        {"versus_final_stage", [] { return game_mode == MODE_FIGHT; }, [](Step_Function) { Init_Move_Tables(); }, 1,
         [](int) {
             is_human = {1, 0};
             selection = {3, 7};
             ladder_stage = 10;
             game_mode = MODE_MATCH_LOAD;
         },
         0, versus_intro_frames - 1},
        // The round call and its glow from frame 20 of the intro shot on.
        {"fight_intro_round", [] { return intro_shot != -1; },
         [](Step_Function step) {
             Load_Match({1, 1}, {0, 1}, 0, step);
             Step_Until(step, [] { return intro_shot != -1 && camera_paths[0].current_frame >= 20; }, 600);
         },
         30, nullptr, 10},
        {"fight_intro_final_round", [] { return intro_shot != -1 && fighters[0].rounds_won == 1; },
         [](Step_Function step) {
             Load_Match({1, 1}, {0, 1}, 0, step);
             fighters[0].rounds_won = fighters[1].rounds_won = 1;
             Step_Until(step, [] { return intro_shot != -1 && camera_paths[0].current_frame >= 20; }, 600);
         },
         30, nullptr, 10},
        {"fight_intro_fight", [] { return intro_counter >= 17; },
         [](Step_Function step) {
             Load_Match({1, 1}, {0, 1}, 0, step);
             Step_Until(step, [] { return intro_counter >= 10; }, 1200);
         },
         24, nullptr, 10},
        {"combo_left", [] { return game_mode == MODE_FIGHT && round_state == 0; }, [](Step_Function step) { Live_Round(step); }, 8, [](int i) { Combo_On(0, i); }, 4},
        {"combo_right", [] { return game_mode == MODE_FIGHT && round_state == 0; }, [](Step_Function step) { Live_Round(step); }, 8, [](int i) { Combo_On(1, i); }, 4},
        // The knock-out caption: the winner was hit this round, so no perfect, and
// no record time (a knock-out this quick would be one).
        {"knock_out", [] { return round_state == 1; }, Live_Knock_Out, 40,
         [](int) {
             fighters[0].first_hit_pending = 0;
             time_rank = 0;
         },
         20},
        {"knock_out_perfect", [] { return round_state == 1; }, Live_Knock_Out, 40, [](int) { time_rank = 0; }, 20},
        {"knock_out_record", [] { return round_state == 1; }, Live_Knock_Out, 40, [](int) { time_rank = 1; }, 20},
        {"time_over", [] { return time_up == 1; },
         [](Step_Function step) {
             Live_Round(step);
             round_clock = game_time;
             fighters[1].life = fighters[0].life / 2;
             Step_Until(step, [] { return time_up == 1; }, 10);
         },
         30, nullptr, 15},
        {"win_shot", [] { return round_finished >= 1; },
         [](Step_Function step) {
             // One player against the CPU, so the caption is the player's win.
             Live_Knock_Out_Of(step, {1, 0});
             Step_Until(step, [] { return round_finished >= 1; }, 2000);
         },
         40, nullptr, 30},
        {"lose_shot", [] { return round_finished >= 1; },
         [](Step_Function step) {
             // The CPU knocks the player out: the caption is the player's loss.
             Live_Knock_Out_Of(step, {0, 1});
             Step_Until(step, [] { return round_finished >= 1; }, 2000);
         },
         40, nullptr, 30},
        {"replay", [] { return round_replay_on >= 1 && round_replay_wait >= 50; },
         [](Step_Function step) {
             Live_Knock_Out(step);
             Step_Until(step, [] { return round_replay_on >= 1 && round_replay_wait >= 50; }, 2000);
         },
         24,
         // The label blinks with the frame count: the kept frame shows it.
         [](int i) {
             if (i == 5) frame_counter -= frame_counter % 20;
         },
         5},
        {"demo", [] { return game_mode == MODE_FIGHT && demo_match == 1; },
         [](Step_Function step) {
             game_mode = MODE_TITLE;
             title_setup_pending = 1;
             Step_Until(step, [] { return game_mode == MODE_FIGHT && demo_match == 1; }, 800);
             Steps(step, 400);
         },
         30, nullptr, 29},
        {"continue", [] { return game_mode == MODE_CONTINUE && continue_count < 10; }, Lost_Match, 30, nullptr, 29},
        {"game_over", [] { return game_mode == MODE_CONTINUE && continue_count >= 10; },
         [](Step_Function step) {
             Lost_Match(step);
             continue_count = 9;
             Step_Until(step, [] { return continue_count >= 10; }, 100);
         },
         30, nullptr, 29},
        {"ranking_wins", [] { return game_mode == MODE_RANKING && ranking_page == 0; }, [](Step_Function step) { Ranking_Page(0, step); }, 1, nullptr, 0},
        {"ranking_times", [] { return game_mode == MODE_RANKING && ranking_page == 1; }, [](Step_Function step) { Ranking_Page(1, step); }, 1, nullptr, 0},
        {"options", [] { return game_mode == MODE_OPTIONS; },
         [](Step_Function step) {
             game_mode = MODE_OPTIONS;
             options_setup_pending = 1;
             step();
         },
         3, nullptr, 2},
        {"opening_logo", [] { return game_mode == MODE_OPENING; },
         [](Step_Function step) {
             Opening(step);
             Steps(step, 95);
         },
         10, nullptr, 4},
        {"opening_scene", [] { return game_mode == MODE_OPENING && opening_script_frame > 0; },
         [](Step_Function step) {
             Opening(step);
             Steps(step, 400);
         },
         10, nullptr, 9},
        {"opening_closing", [] { return game_mode == MODE_OPENING && opening_end_frames >= 30; },
         [](Step_Function step) {
             Opening(step);
             Step_Until(step, [] { return opening_end_frames >= 30 || game_mode != MODE_OPENING; }, 4000);
         },
         10, nullptr, 9},
        {"staff_roll_title", [] { return game_mode == MODE_STAFF_ROLL; }, Staff_Roll, 1, [](int) { staff_roll_counter = 60; }, 0},
        // Every picture of the roll at full strength, one a frame.
        {"staff_roll", [] { return game_mode == MODE_STAFF_ROLL; }, Staff_Roll, staff_roll_pictures,
         [](int i) { staff_roll_counter = i * staff_roll_counts_per_picture + 60; }, 14},
    }};
    return moments;
}

// Steps one moment from a fresh game; `look` runs after each look frame
// with its index.
template <typename Look>
void Play(const Moment& moment, Step_Function step, Look look) {
    Reset_Game_State();
    moment.start(step);
    for (int i = 0; i < moment.look_frames; ++i) {
        if (moment.before_look_frame != nullptr) moment.before_look_frame(i);
        step();
        look(i);
    }
}

}  // namespace screen_moments
