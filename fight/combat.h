// Combat: a frame's events (attacks by body part, sound cues, projectiles,
// the see-through drain), the hit test of the attacking part's probe points
// against the defender's boxes, and what a landed attack does.
//
// How the damage of a hit is decided, step by step:
//  1. Base damage: the attack value of the striking frame names an attack
//     kind, and the kind sets the damage (kind_damage, Set_Class_And_Damage
//     in frame_events.cpp); Start_Attack then sets the neutral punches' one
//     or two points, halves level-5 attacks and raises a CPU's blows on the
//     boss stage.
//  2. Scaling: Apply_Hit (attack_resolution.cpp) adds a counter hit's third
//     of the defender's own attack, then Scaled_Damage cuts supers and long
//     combos, and the result goes into the defender's pending_damage (throws
//     and grab continuations through Throw_Damage, with a lower super
//     limit). A guarded blow adds only a projectile's point or a super's chip
//     in eighths; a blow after time-up adds nothing.
//  3. The drain: Update_Gauges (gauges.cpp) moves pending_damage into life a
//     point per drawn frame once the hit's drain_delay has run out.
#pragma once

void Process_Frame_Events(int player);
void Ignite_Parts(int player, int kind);
void Ground_Impact(int player);
void Apply_Hit(int attacker, int defender, int hit_class, int damage, int from_projectile);
void Check_Projectile_Clash();
