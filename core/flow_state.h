// The game's flow state: the mode the per-frame routine dispatches on, the
// frame counter every random choice reads, the credits, who plays each side,
// and the set-up flags by which one mode hands over to the next. The game
// flow, the screens and the fight's match end all set them, so they sit
// below every one of those layers.
#pragma once

#include <array>
#include <cstdint>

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
extern std::array<int, 2> player_decided;
extern int versus_stage_side;
extern std::array<int, 2> is_human;

// Set-up flags: 1 makes the mode's next frame set its screen up.
extern int title_setup_pending;
extern int options_setup_pending;
extern int select_setup_pending;
extern int staff_roll_setup_pending;
// -1, or the side that lost a match to the CPU: the game flow sets the
// continue screen up for it at the end of the frame the match ended in.
extern int continue_setup_side;
