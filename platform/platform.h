// Platform layer and main loop: start-up and shutdown, the per-frame routine
// and its mode dispatch, the system keys, frame pacing, player input, sound
// effects, CD music and the options file.
//
// Everything the game needs from the operating system (held keys, joysticks,
// the millisecond clock, sound, CD audio, debugger output, process exit)
// goes through `platform_seams`, so tests can replace any of it. Only files
// under platform/ include X11, joystick or audio headers.
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Build constants. `windowed_build` is defined by each program (0 full-screen,
// 1 windowed); the rest are the same in both.
extern const int windowed_build;
inline constexpr int free_play = 1;
inline constexpr int cd_music_enabled = 1;

// ---------------------------------------------------------------------------
// Operating-system seams.
struct Joystick_Reading {
    std::uint32_t x = 32767;  // 0..65535, centre 32767
    std::uint32_t y = 32767;
    std::uint32_t buttons = 0;  // bit 0 = button 1 .. bit 3 = button 4
};

struct Platform_Seams {
    std::uint32_t (*tick_ms)();                 // monotonic milliseconds
    void (*wait_ms)(std::uint32_t ms);          // sleeps about that long
    void (*debug_output)(const char* text);     // the debugger stream
    void (*exit_process)(int status);           // ends the process
    bool (*key_held)(int virtual_key);          // the key is down now
    bool (*joystick_read)(int index, Joystick_Reading* out);  // false: no pad
    bool (*display_available)();                // an X display can be opened
};

extern Platform_Seams platform_seams;
// The real implementations, for tests that swap a seam and want it back.
Platform_Seams Real_Platform_Seams();

// Ends the process through the exit seam.
[[noreturn]] void End_Process(int status);
// Writes a fatal three-digit code to the debugger output and ends the process
// with the code's number as its status.
[[noreturn]] void Fatal_Exit(const char* code);
void Debug_Output(const char* text);

// Virtual-key codes the game polls (the numbering its key tables are written in).
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
// Letters use their capital ASCII code ('A' = 0x41 ...).

// ---------------------------------------------------------------------------
// Display mode. This platform never switches the display: the full-screen
// build covers the screen with its window and letterboxes the 4:3 picture.
struct Display_Mode {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
};
extern Display_Mode requested_display_mode;
extern Display_Mode saved_display_mode;
// Reads the current mode of the default screen; 0 when there is no display.
int Read_Current_Display_Mode(Display_Mode* mode);

// ---------------------------------------------------------------------------
// Start-up and shutdown.
extern int game_window;
int Game_Main();
[[noreturn]] void Exit_Game();
// The empty routine called before every fatal exit and by Exit_Game.
void Before_Exit_Hook();

// ---------------------------------------------------------------------------
// Per-frame routine and mode dispatch.
inline constexpr int MODE_STARTUP_NOTICE = -100;
inline constexpr int MODE_TITLE = -1;
inline constexpr int MODE_SELECT = 0;
inline constexpr int MODE_MATCH_LOAD = 1;
inline constexpr int MODE_FIGHT = 2;
inline constexpr int MODE_CONTINUE = 3;
inline constexpr int MODE_BACK_TO_SELECT = 4;
inline constexpr int MODE_OPENING = 5;
inline constexpr int MODE_STAFF_ROLL = 7;
inline constexpr int MODE_RANKING = 8;
inline constexpr int MODE_DEMO_LOAD = 9;
inline constexpr int MODE_OPTIONS = 10;

extern int game_mode;
extern int frame_counter;
extern int fight_frame_counter;
extern int credits;
extern int coins_pending;
extern int coins_inserted;
extern int credits_granted;
extern std::uint8_t coin_latch;
extern int demo_match;
extern int title_idle_frames;
extern int continue_count;
extern int title_setup_pending;
extern int options_setup_pending;
extern int select_setup_pending;
extern std::array<int, 2> player_decided;
extern int versus_stage_side;
extern std::array<int, 2> is_human;

void Idle_Frame();
void Display_Window();
void Reshape_Window(int width, int height);
void Check_System_Keys();
void Fight_Frame_Stub();
// The side whose character's stage and music a match uses.
int Stage_Side();

// ---------------------------------------------------------------------------
// Frame pacing.
extern int frames_per_second;
extern int frame_period_ms;
extern int pace_balance;
extern int last_tick;
extern int pace_now;
int Get_Ticks();
void Set_Frame_Rate(int fps);
int Pace_Frame();

// ---------------------------------------------------------------------------
// Player input.
struct Player_Input {
    std::int16_t left_held, right_held, up_held, down_held;
    std::array<std::int16_t, 4> button_held;
    std::int16_t left_run_count, left_tap_count;
    std::int16_t right_run_count, right_tap_count;
    std::int16_t up_tap_count, down_tap_count;
    std::array<std::int16_t, 4> button_pressed;
    std::int16_t start_held, start_pressed;
    std::array<std::int16_t, 8> key_code;
    std::array<std::int16_t, 2> extra_held;
    std::array<std::int16_t, 2> extra_key_code;
    std::array<std::int16_t, 2> extra_pressed;
};
static_assert(sizeof(Player_Input) == 34 * 2);

extern std::array<Player_Input, 2> player_input;
void Init_Input();
void Read_Player_Input(int player);

// ---------------------------------------------------------------------------
// Sound effects.
int Sound_Startup();
void Sound_Shutdown();

// ---------------------------------------------------------------------------
// Music (CD-audio tracks by number).
struct Cd_Audio {
    int Cd_Play_Track(int track);
    void Cd_Stop();
    int Cd_Is_Playing();
};
extern Cd_Audio cd_audio;
extern std::uint16_t cd_track;
void Play_Cd_Track(int track);
void Play_Cd_Track_2(int track);
void Stop_Cd_Music();
void Stop_Music_For_Exit();

// ---------------------------------------------------------------------------
// Options ("OPTION.CFG").
extern int game_level;
extern int game_time;
extern int damage_level;
extern int rounds_to_win;
extern int special_roster;
extern int sound_on;
extern int coins_per_credit;
extern int game_fps;
extern std::array<std::array<std::uint16_t, 4>, 2> button_masks;
void Load_Options();
void Save_Options();
