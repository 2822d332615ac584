// Fight effects: hit sparks, the ground flash, projectiles, the debris burst
// and body-part trails.
#include "fight/effects.h"

std::array<Hit_Spark, hit_spark_count> hit_sparks{};
Ground_Flash ground_flash{};
std::array<Projectile, projectile_count> projectiles{};
std::array<Debris, debris_count> debris{};
std::array<int, hit_spark_types> spark_life{};
int trail_length = 0;
std::array<std::array<float, 2>, 4> effect_quad_uv{};

void Init_Effect_Frame_Counts() {}
void Spawn_Hit_Spark(int /*player*/, float /*x*/, float /*y*/, float /*z*/, int /*type*/, int /*age*/) {}
void Spawn_Ground_Flash(float /*x*/, float /*y*/, float /*z*/, int /*kind*/) {}
void Spawn_Projectile(int /*owner*/, float /*x*/, float /*y*/, int /*hit_class*/, int /*damage*/, int /*kind*/) {}
void Spawn_Debris(int /*side*/, float /*x*/, float /*y*/, float /*z*/) {}
void Clear_Effects() {}
void Draw_Fight_Effects() {}
