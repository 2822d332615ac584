// The per-frame routine: one call of Idle_Frame is one frame of the game.
#include "assets/assets.h"
#include "core/file_names.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "match/match.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace {

constexpr int frame_counter_wrap = 30000;

bool Is_Attract_Mode(int mode) {
    return mode == MODE_OPENING || mode == MODE_STAFF_ROLL || mode == MODE_RANKING || mode == MODE_DEMO_LOAD ||
           mode == MODE_STARTUP_NOTICE;
}

void Load_Props() {
    for (int i = 0; i < 3; ++i) Load_3DSprite(prop_file_names[i], i);
}

void Clear_Twice_To_Black() {
    Clear_Screen_Rgb(0, 0, 0);
    Swap_Buffers();
    Clear_Screen_Rgb(0, 0, 0);
    Swap_Buffers();
}

// The random source never reads 30000, whoever advances it.
void Advance_Frame_Counter() {
    frame_counter += 1;
    if (frame_counter >= frame_counter_wrap) frame_counter = 0;
}

// Winning rounds is reset per match; each reset also advances the random source.
void Reset_Rounds_Won() {
    for (Fighter& fighter : fighters) {
        fighter.rounds_won = 0;
        Advance_Frame_Counter();
    }
}

// A match and a demo match load alike: only who sets the sides up, the stage
// side, the exit codes and the order of the round's start and the wins'
// reset (which both advance the random source) are their own.
void Begin_Match_Load(int demo, void (*set_up_sides)(), const char* fight_textures_code) {
    Stop_Cd_Music();
    demo_match = demo;
    set_up_sides();
    Load_Versus_Textures();
    Show_Versus_Screen();
    if (Load_Fight_Textures() == 0) Fatal_Exit(fight_textures_code);
    game_mode = MODE_FIGHT;
}

void Load_Stage_And_Fighters(int side, const char* first_code, const char* second_code) {
    Load_Stage(side);
    Reset_Fighter_Counters();
    if (Load_Character(0) == 0) Fatal_Exit(first_code);
    if (Load_Character(1) == 0) Fatal_Exit(second_code);
    Load_Props();
}

void Start_Fight_Frames(int side) {
    Play_Character_Music(side);
    Clear_Twice_To_Black();
    fight_frame_counter = frame_counter_wrap;
    Set_Frame_Rate(game_fps);
}

void Load_Match() {
    Begin_Match_Load(0, Setup_Cpu_Opponent, "002");
    const int side = Stage_Side();
    Load_Stage_And_Fighters(side, "003", "004");
    Reset_Rounds_Won();
    Init_Round();
    Start_Fight_Frames(side);
}

void Load_Demo_Match() {
    Begin_Match_Load(1, Setup_Demo_Match, "005");
    Load_Stage_And_Fighters(0, "006", "007");
    Init_Round();
    Reset_Rounds_Won();
    Start_Fight_Frames(0);
}

// The stage music loops for as long as the fight lasts.
void Check_Fight_Music() {
    if (sound_on == 1 && cd_music_enabled == 1 && cd_audio.Cd_Is_Playing() == 0) {
        cd_audio.Cd_Play_Track(cd_track);
    }
}

}  // namespace

void Set_Up_Asked_Continue() {
    if (continue_setup_side < 0) return;
    const int side = continue_setup_side;
    continue_setup_side = -1;
    Enter_Continue(side);
}

int Stage_Side() {
    if (is_human[0] == 0) return 0;
    if (is_human[1] == 0) return 1;
    return versus_stage_side;
}

void Check_System_Keys() {
    if (platform_seams.key_held(VK_F2) && game_mode != MODE_OPTIONS) {
        game_mode = MODE_OPTIONS;
        options_setup_pending = 1;
    }
    const bool coin_down = platform_seams.key_held(VK_F1) ||
                           (free_play == 1 && (player_input[0].start_pressed > 0 || player_input[1].start_pressed > 0));
    if (!coin_down) {
        coin_latch = 0;
    } else {
        if (coin_latch == 1) return;
        coin_latch = 1;
        title_idle_frames = 0;
        coins_inserted += 1;
        coins_pending += 1;
        // At or past: the options may have lowered the price below what is already paid.
        if (coins_pending >= coins_per_credit) {
            credits += 1;
            credits_granted += 1;
            coins_pending = 0;
        }
        continue_count = 0;
        if (Is_Attract_Mode(game_mode) || demo_match == 1) {
            Stop_Cd_Music();
            game_mode = MODE_TITLE;
            title_setup_pending = 1;
        }
    }
    Exit_If_Escape_Held();
}

void Idle_Frame() {
    frame_paced = false;
    if (free_play == 1) credits = 100;
    Check_System_Keys();
    Advance_Frame_Counter();
    fight_frame_counter += 1;
    if (fight_frame_counter >= frame_counter_wrap) fight_frame_counter = 0;

    switch (game_mode) {
        case MODE_STARTUP_NOTICE: Startup_Notice_Mode(); break;
        case MODE_TITLE:
            Title_Mode();
            fighters[0].win_streak = 0;
            fighters[1].win_streak = 0;
            break;
        case MODE_SELECT:
            demo_match = 0;
            Character_Select_Mode();
            break;
        case MODE_MATCH_LOAD: Load_Match(); break;
        case MODE_FIGHT:
            Check_Fight_Music();
            Run_Fight_Screen();
            break;
        case MODE_CONTINUE: Continue_Mode(); break;
        case MODE_BACK_TO_SELECT:
            player_decided = {0, 0};
            game_mode = MODE_SELECT;
            select_setup_pending = 1;
            break;
        case MODE_OPENING: Opening_Demo_Mode(); break;
        case MODE_STAFF_ROLL: Staff_Roll_Mode(round_winner); break;
        case MODE_RANKING: Ranking_Mode(); break;
        case MODE_DEMO_LOAD: Load_Demo_Match(); break;
        case MODE_OPTIONS: Options_Mode(); break;
        default: break;  // 6 and unknown modes only count, poll and wait
    }
    Set_Up_Asked_Continue();
    // Frame-counted timers mean time only when every frame takes its period:
    // a screen that did not pace itself is paced here.
    if (!frame_paced) Pace_Unpaced_Screen();
}

void Display_Window() { gl::flush(); }

void Reshape_Window(int width, int height) {
    gl::disable(gl::SCISSOR_TEST);
    Clear_Screen_Rgb(0, 0, 0);
    Swap_Buffers();
    Clear_Screen_Rgb(0, 0, 0);
    if (windowed_build != 0) {
        gl::viewport(0, 0, width, height);
    } else {
        // Full screen: the 4:3 picture in the middle, black bars beside it.
        // Clears are held to the picture so the bars stay black.
        int area_width = width;
        int area_height = height;
        if (width * 3 > height * 4) {
            area_width = height * 4 / 3;
        } else {
            area_height = width * 3 / 4;
        }
        const int x = (width - area_width) / 2;
        const int y = (height - area_height) / 2;
        gl::viewport(x, y, area_width, area_height);
        gl::scissor(x, y, area_width, area_height);
        gl::enable(gl::SCISSOR_TEST);
    }
    gl::flush();
}
