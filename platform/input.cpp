// Player input: held keys and joysticks into the two input records.
#include "platform/platform.h"

std::array<Player_Input, 2> player_input{};

void Init_Input() {}
void Read_Player_Input(int /*player*/) {}
