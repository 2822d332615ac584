// Ranking tables and the ranking screen.
#include "screens/screens.h"

std::array<int, 11> time_ranking_time{2000, 2100, 2200, 2300, 2400, 2500, 2520, 2540, 2560, 2580, 2600};
