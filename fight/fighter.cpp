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

// The loaders only pass move numbers 0..999; anything else is ignored rather
// than written past the tables.
void Set_Move_Range(int player, int move, int first, int last) {
    if (player < 0 || player > 1 || move < 0 || move >= move_count) return;
    Fighter& fighter = fighters[player];
    fighter.move = move;
    fighter.move_first_frame[move] = first;
    fighter.move_last_frame[move] = last;
}

void Set_Move_Range_Alt(int player, int move, int a, int b) {
    if (player < 0 || player > 1 || move < 0 || move >= move_count) return;
    Fighter& fighter = fighters[player];
    fighter.move = move;
    fighter.move_alt_first_frame[move] = a;
    fighter.move_followup_frame[move] = b;
}
