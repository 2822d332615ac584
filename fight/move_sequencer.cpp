// The move sequencer: one frame along a fighter's move, and what follows
// when the move ends.
#include "fight/moves.h"

const std::array<float, 16> push_profile{};
const std::array<float, 40> jump_height_table{};
std::array<float, 2> launch_time{};
std::array<float, 2> launch_step_x{};
std::array<float, 2> launch_step_z{};
std::array<float, 2> launch_base_height{};
std::array<float, 2> launch_rise{};
std::array<float, 2> launch_force{};

void Advance_Move(int /*player*/) {}
