// The two fighter records.
#include "fight/fight.h"

std::array<Fighter, 2> fighters{};
