// The ranking tables and their entry: a match records the wins of a streak
// that ends and the time of a round won, best first.
#include "fight/rankings.h"

#include <cstddef>
#include <cstdint>

#include "fight/fighter.h"
#include "fight/round_flow.h"
#include "graphics/models.h"

std::array<std::int16_t, ranking_rows> wins_ranking_character{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
std::array<std::int16_t, ranking_rows> wins_ranking_wins{5, 5, 4, 4, 3, 3, 3, 2, 2, 2, 0};
std::array<std::int16_t, ranking_rows> time_ranking_character{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
std::array<std::int16_t, ranking_rows> time_ranking_time{2000, 2100, 2200, 2300, 2400, 2500, 2520, 2540, 2560, 2580, 2600};

namespace {

constexpr int shown_rows = 10;

// Rows row..9 move down one (row 9 into the spare row 10), both tables together.
void Make_Room(std::array<std::int16_t, ranking_rows>& values, std::array<std::int16_t, ranking_rows>& characters,
               int row) {
    for (int r = shown_rows; r > row; --r) {
        const auto to = static_cast<std::size_t>(r);
        values[to] = values[to - 1];
        characters[to] = characters[to - 1];
    }
}

std::int16_t Character_Of(int player) {
    return static_cast<std::int16_t>(character_id[static_cast<std::size_t>(player)]);
}

// The value entered into a table of 16-bit entries: anything beyond what
// the table holds stays at the table's limit.
std::int16_t Table_Value(int value) {
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(value);
}

}  // namespace

void Rank_Wins(int player) {
    Fighter& fighter = Fighter_Of(player);
    const int v = fighter.win_streak;
    int row = -1;
    for (int r = shown_rows - 1; r >= 0; --r) {
        if (v < wins_ranking_wins[static_cast<std::size_t>(r)]) break;
        row = r;
    }
    if (row >= 0) {
        Make_Room(wins_ranking_wins, wins_ranking_character, row);
        wins_ranking_wins[static_cast<std::size_t>(row)] = Table_Value(v);
        wins_ranking_character[static_cast<std::size_t>(row)] = Character_Of(player);
    }
    fighter.win_streak = 0;
}

int Rank_Time(int player) {
    const int t = round_clock;
    int row = -1;
    for (int r = shown_rows - 1; r >= 0; --r) {
        if (t > time_ranking_time[static_cast<std::size_t>(r)]) break;
        row = r;
    }
    if (row < 0) return 0;
    Make_Room(time_ranking_time, time_ranking_character, row);
    time_ranking_time[static_cast<std::size_t>(row)] = Table_Value(t);
    time_ranking_character[static_cast<std::size_t>(row)] = Character_Of(player);
    return row < 5 ? row + 1 : 0;
}
