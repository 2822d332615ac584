// Combat: a frame's events (attacks by body part, sound cues, projectiles,
// the see-through drain), the hit test of the attacking part's probe points
// against the defender's boxes, and what a landed attack does.
#pragma once

void Process_Frame_Events(int player);
void Ignite_Parts(int player, int kind);
void Ground_Impact(int player);
void Apply_Hit(int attacker, int defender, int hit_class, int damage, int from_projectile);
void Check_Projectile_Clash();
