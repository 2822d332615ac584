// The options and "OPTION.CFG".
#include "platform/platform.h"

int game_level = 2;
int game_time = 6000;
int damage_level = 2;
int rounds_to_win = 2;
int special_roster = 0;
int sound_on = 1;
int coins_per_credit = 1;
int game_fps = 65;
std::array<std::array<std::uint16_t, 4>, 2> button_masks{{{0x10, 0x20, 0x40, 0x80}, {0x10, 0x20, 0x40, 0x80}}};

void Load_Options() {}
void Save_Options() {}
