// Front-end screens: start-up notices, title and attract cycle, character
// select, versus screen, continue countdown, rankings, options, opening demo
// and the staff roll. Each mode handler runs one frame of its screen.
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Mode handlers.
void Startup_Notice_Mode();
void Title_Mode();
void Character_Select_Mode();
void Continue_Mode();
void Opening_Demo_Mode();
void Staff_Roll_Mode(int round_winner);
void Ranking_Mode();
void Options_Mode();

// ---------------------------------------------------------------------------
// Versus screen (runs inside the match load).
void Show_Versus_Screen();

// ---------------------------------------------------------------------------
// Continue screen set-up, for the side that lost.
void Enter_Continue(int loser);

// ---------------------------------------------------------------------------
// Title screen and the attract cycle.
inline constexpr int title_idle_limit = 700;  // idle frames before the next attract screen
extern int attract_step;  // next attract screen: 0 opening, 1 demo fight, 2 ranking, 3 demo fight
void Enter_Title();
void Update_Title();
void Draw_Title_Picture();
void Draw_Title_Prompt();

// ---------------------------------------------------------------------------
// Character select. A selection is the character plus 15 for the second
// costume; 100 marks a side nobody plays.
inline constexpr int selection_unchosen = 100;
inline constexpr int select_countdown_start = 20;
extern int roster_size;          // 10, or 14 with the special roster
extern int select_countdown;     // seconds left; below 0 forces the choice
extern int select_exit_frames;   // frames for which both sides have been decided
extern std::array<int, 2> select_slide;               // 5 after a move left, -5 after a move right
extern std::array<int, 2> select_previous_character;  // shown before the last move
bool Enter_Character_Select();
void Update_Character_Select();
void Render_Character_Select();
void Draw_Character_Select(int countdown);

// ---------------------------------------------------------------------------
// Versus intro: 19 frames drawn in one call, then the versus music while the
// finished picture stays up.
inline constexpr int versus_intro_frames = 19;
inline constexpr int versus_music_track = 16;
// How long the finished picture stays up once the versus music plays.
inline constexpr int versus_hold_ms = 1500;
void Play_Versus_Intro();

// ---------------------------------------------------------------------------
// Continue screen: 9 down to 0, then the game-over picture until 13.
inline constexpr int continue_game_over_count = 10;
inline constexpr int continue_end_count = 13;
extern int continue_side;             // the losing side shown
extern int continue_zoom_frames;      // frames since entry, held at 500
extern int continue_warning_pending;  // 1 until the warning at count 10 has sounded
extern int second_tick_count;
// The one-second tick of select and continue: 1 counts a frame and is true
// once every 65; 0 restarts the second.
bool Second_Tick(int count);
void Draw_Continue_Prompt(int digit);
void Draw_Game_Over();
void Draw_Continue_Background(int level);

// ---------------------------------------------------------------------------
// Ranking screen: one table per visit over a panning stage.
extern int ranking_setup_pending;  // 1: the next frame sets the screen up
extern int ranking_frames;         // 1..900
extern int ranking_page;           // 0 the wins table, 1 the time table; the title flips it per visit
inline constexpr int ranking_screen_frames = 900;
void Draw_Wins_Ranking(int frames);
void Draw_Time_Ranking(int frames);

// ---------------------------------------------------------------------------
// Options screen: eight settings, both players' buttons and the exit row.
inline constexpr int options_row_count = 13;
inline constexpr int options_exit_row = 12;
extern int options_cursor;  // the highlighted row 0..12
void Enter_Options();
void Update_Options();
// Gives logical button `row_button` the raw button of `pressed_button`; the
// button that had it takes the old one, so each raw button stays assigned once.
void Assign_Option_Button(int player, int row_button, int pressed_button);
void Draw_Options_Menu(int cursor);

// ---------------------------------------------------------------------------
// Opening demo: the logo page, the scripted scene, the flash and the closing.
extern int opening_setup_pending;  // 1: the next frame sets the demo up
extern int opening_logo_frames;    // 0..260
extern int opening_flash_level;    // 0, or the rising closing flash
extern int opening_end_frames;     // 0 during the script; 1..150 after the flash
// The scene's frame on camera path 1 as last read; held through the flash
// and the closing.
extern int opening_script_frame;
// Frames in a row the pacer skipped; a late machine still draws every fifth.
extern int opening_skipped_frames;
inline constexpr int opening_logo_length = 260;
inline constexpr int opening_closing_length = 150;
void Setup_Opening_Demo();
void Draw_Logo_Screen();
void Draw_Title_Logo_Zoom(int n);

// ---------------------------------------------------------------------------
// Staff roll: 24 pictures of 150 counts, a count every second frame.
extern int staff_roll_counter;  // 0..3600
inline constexpr int staff_roll_pictures = 24;
inline constexpr int staff_roll_counts_per_picture = 150;
inline constexpr int staff_roll_length = staff_roll_pictures * staff_roll_counts_per_picture;
struct Staff_Roll_Place {
    std::int16_t x, y, w, h;
};
extern const std::array<Staff_Roll_Place, staff_roll_pictures> staff_roll_layout;
void Enter_Staff_Roll();

// ---------------------------------------------------------------------------
// Start-up notices: two pictures with fades, then the opening.
extern int notice_frames;  // 1..520
// 1: the next frame starts the notices from their first frame; whoever
// enters the screen sets it (it starts at 1 and is set again on leaving).
extern int notice_setup_pending;
inline constexpr int notice_length = 520;
void Draw_Notice_Header();
void Draw_Notice_Hardware();
