// The two fighter records and the placement globals that go with them.
#include "fight/fight.h"

std::array<Fighter, 2> fighters{};

float fighter_distance = 0.0f;
float height_difference = 0.0f;
Position_3 hit_point{};
Position_XZ arena_centre{};
float arena_radius = 25.0f;
int right_facing_player = 0;
int left_facing_player = 1;
