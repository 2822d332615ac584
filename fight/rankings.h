// The ranking tables: top ten and one row pushed out, best first; kept while
// the program runs, never saved. The fight enters wins and times; the
// ranking screen shows them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int ranking_rows = 11;
extern std::array<std::int16_t, ranking_rows> wins_ranking_character;
extern std::array<std::int16_t, ranking_rows> wins_ranking_wins;
extern std::array<std::int16_t, ranking_rows> time_ranking_character;
extern std::array<std::int16_t, ranking_rows> time_ranking_time;
// Enters the player's win streak and clears it.
void Rank_Wins(int player);
// Enters the round time; the rank 1..5 it took, or 0.
int Rank_Time(int player);
