// Fight effects: hit sparks, the ground flash and the debris burst.
#include "fight/fight.h"

std::array<Hit_Spark, hit_spark_count> hit_sparks{};
Ground_Flash ground_flash{};
std::array<Debris, debris_count> debris{};

// The effect lifetimes are set here once the effects themselves are built;
// the scene set-up already calls it in its place.
void Init_Effect_Frame_Counts() {}
