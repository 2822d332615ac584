// Attack resolution: guard, counters, throws, damage, reactions, hit-stop
// and effects of a landed attack; projectiles that meet.
#include "fight/combat.h"

void Apply_Hit(int /*attacker*/, int /*defender*/, int /*hit_class*/, int /*damage*/, int /*from_projectile*/) {}
void Check_Projectile_Clash() {}
