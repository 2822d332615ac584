// The game's flow state, zero or its first mode at program start.
#include "core/flow_state.h"

int game_mode = MODE_STARTUP_NOTICE;
int frame_counter = 0;
int fight_frame_counter = 0;
int credits = 0;
int coins_pending = 0;
int coins_inserted = 0;
int credits_granted = 0;
std::uint8_t coin_latch = 0;
int demo_match = 0;
int title_idle_frames = 0;
int continue_count = 0;
std::array<int, 2> player_decided{};
int versus_stage_side = 0;
std::array<int, 2> is_human{};

int title_setup_pending = 1;
int options_setup_pending = 0;
int select_setup_pending = 1;
int staff_roll_setup_pending = 1;
int continue_setup_side = -1;
