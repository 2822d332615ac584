// Attack resolution: guard, counters, throws, damage, reactions, hit-stop
// and effects of a landed attack; projectiles that meet.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/combat.h"
#include "fight/cpu_memory.h"
#include "fight/effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Casts a player index for array indexing. It does no range check, so a negative index becomes a
// huge unsigned value.
constexpr std::size_t At(int index) { return static_cast<std::size_t>(index); }

// A hit_force at or below this counts as a light blow. Apply_Hit resets hit_force to 1.0 on every
// hit, and only the heavy (4.5) and heaviest (6.5) classes raise it above the limit.
constexpr float light_force_limit = 2.0f;
// A guarded mid-class blow with attack_damage of at least this breaks the guard instead of sliding
// the defender into it.
constexpr int guard_break_damage = 50;
// Hit-stop frames for the blow that takes the defender's pending damage to its life.
// Short_Hit_Stop never gives more than 5.
constexpr int knock_out_hit_stop = 30;
// End_Step never lets the defender's down_hold drop below this.
constexpr int down_hold_floor = -20;
// A blow by any move past this one ends a rush's repeats.
constexpr int last_repeating_move = 198;
constexpr float flash_height = -5.65f;

// One landed attack as it is being resolved.
struct Hit {
    // Every field is filled once in Apply_Hit's brace initialiser, so the member order here must
    // match that list.
    int attacker;
    int defender;
    int hit_class;
    int damage;  // a counter hit raises it on the way
    int from_projectile;
    bool from_behind;
    // The defender's pending_damage before this blow. End_Step restores it after a time-up, and
    // Reaction_Tail uses it to tell the blow that crossed the life total from later ones.
    int defender_pending_before;
    // References into the fighters array. A Hit lives only for one Apply_Hit call.
    Fighter& a;
    Fighter& d;
};

// reaction goes on to Reaction_Tail and then End_Step. end skips the tail but still runs End_Step.
// none returns from Apply_Hit with nothing more applied.
enum class Next { reaction, end, none };

// The timeline event at the player's current frame_cursor, read again on every call.
int Event_Code(int player) { return Timeline_At(player, Fighter_Of(player).frame_cursor).timeline_event; }

// Blows by the two hand-held weapon parts ring differently.
int Hit_Sound(int attacker, int otherwise) {
    const int event = Event_Code(attacker);
    return event == 19 || event == 20 ? sound_weapon_hit : otherwise;
}

void Spark_At_Hit(int player, int type) { Spawn_Hit_Spark(player, hit_point.x, hit_point.y, hit_point.z, type, 0); }

// Reads is_human only; test_hooks plays no part in this check.
bool Is_Cpu(int player) { return is_human[At(player)] == 0; }

// Supers and long combos are scaled down; a super's small hits are not.
int Scaled_Damage(const Fighter& a, int n, int super_limit) {
    if (a.super_active == 1) {
        if (a.move == move_guard_cancel) return n / 2;
        if (n < super_limit) return n;
        return 3 * n / 4;
    }
    if (a.combo_count >= 3 && a.combo_count <= 5) return 2 * n / 3;
    if (a.combo_count >= 6) return n / 2;
    return n;
}

// ---------------------------------------------------------------------------
// Guard.

// A person guards by walking back or holding a guard; the CPU guards from
// any standing or crouching rest as well.
bool Guards_Standing(const Fighter& d, bool cpu) {
    if (Is_One_Of(d.move, {move_walk_back_a, move_guard_standing, move_walk_back_b})) return true;
    // move_power_charge appears in both the standing and the crouching lists, so a CPU charging
    // power guards every hit class.
    return cpu && Is_One_Of(d.move, {move_idle_a, move_idle_a_settle, move_idle_b, move_idle_b_settle, move_stand_up,
                                     move_power_charge});
}

bool Guards_Crouching(const Fighter& d, bool cpu) {
    if (d.move == move_guard_crouching) return true;
    return cpu && Is_One_Of(d.move, {move_crouching, move_power_charge});
}

// A high blow needs a standing guard and a low blow a crouching one. Every other class accepts
// either. The rise_guard flags stand in for the move check.
bool Guard_State(int hit_class, const Fighter& d, bool cpu) {
    switch (hit_class) {
    case hit_class_high: return d.rise_guard_stand == 1 || Guards_Standing(d, cpu);
    case hit_class_low:
        return d.rise_guard_crouch == 1 || Guards_Crouching(d, cpu) ||
               (cpu && Is_One_Of(d.move, {move_crouch_down, move_crouched_b}));
    default:
        return d.rise_guard_stand == 1 || d.rise_guard_crouch == 1 || Guards_Standing(d, cpu) ||
               Guards_Crouching(d, cpu);
    }
}

// The CPU's guard gives way now and then, less at higher levels and never
// against a move it has learnt to read.
bool Guard_Broken(const Hit& h, int hit_class) {
    // With cpu_attack_interval_base of 50 or less, or a move the CPU reads, the guard never
    // breaks. Otherwise, for example interval 80 at game_level 2: high gives (80-60+3)/4 = 5, so
    // it breaks on 5 frames in 100. Mid gives (80-40+3)/3 = 14. Low gives (80-140+3)/7 = -8, so it
    // never breaks. game_level counts only up to 3.
    const auto d = At(h.defender);
    if (cpu_attack_interval_base[d] <= 50) return false;
    if (Cpu_Reads_Action(h.defender, h.a.move) != 0) return false;
    int k = 20, q = 3;
    if (hit_class == hit_class_high) k = 30, q = 4;
    if (hit_class == hit_class_low) k = 70, q = 7;
    return frame_counter % 100 < (cpu_attack_interval[d] - k * std::min(game_level, 3) + 3) / q;
}

// Low blows check action_lock and the break chance for humans and the CPU alike. Other classes
// check a human's guard pose only. For the CPU, a locked defender fails before the break roll is
// taken.
bool Guards(const Hit& h, int hit_class) {
    const bool cpu = Is_Cpu(h.defender);
    if (hit_class == hit_class_low) {
        if (h.d.action_lock != 0) return false;
        if (Guard_Broken(h, hit_class)) return false;
        return Guard_State(hit_class, h.d, cpu);
    }
    if (!cpu) return Guard_State(hit_class, h.d, false);
    if (!Guard_State(hit_class, h.d, true) || h.d.action_lock != 0) return false;
    return !Guard_Broken(h, hit_class);
}

// Already in that guard, the move is not restarted and guard_slide is left as it was.
void Guard_Into(Fighter& d, int move) {
    if (d.move == move) return;
    Start_Move_Directly(d, move);
    d.guard_slide = 1;
}

// The opening of a blow that only one guard stops: guarded, the defender
// slides into that guard and the blow is spent as guarded; otherwise it is
// spent as a hit and the caller picks the reaction.
bool Stopped_By_Guard(Hit& h, int guard_move) {
    // attack_live -1 marks the blow as guarded and 0 marks it as spent as a hit. Reaction_Tail's
    // branch on attack_live != 0 depends on this.
    if (Guards(h, h.hit_class)) {
        h.a.attack_live = -1;
        Guard_Into(h.d, guard_move);
        return true;
    }
    h.a.attack_live = 0;
    return false;
}

// ---------------------------------------------------------------------------
// Counter and throws.

Next Counter_Check(const Hit& h) {
    // The parry counters only in its first 12 frames (cursor up to first frame + 11), and only
    // against a grounded, non-super attacker whose current timeline event is 16 or lower. On a
    // counter, both fighters are locked in their new moves and Next::end skips all damage.
    Fighter& d = h.d;
    Fighter& a = h.a;
    if (d.move != move_parry || d.frame_cursor > d.move_first_frame[move_parry] + 11) return Next::reaction;
    if (a.airborne != 0 || a.super_active != 0 || Event_Code(h.attacker) > 16) return Next::reaction;
    Set_Move(h.defender, move_parry_counter, 1);
    d.in_command_move = 1;
    Start_Move_Directly(a, move_parried);
    a.action_lock = 1;
    a.airborne = 1;
    a.in_command_move = 0;
    Align_For_Throw();
    return Next::end;
}

struct Throw_Row {
    std::array<int, 4> characters;  // -1 pads
    int move;
    int attacker_move;
    int defender_move;
    bool low;              // a crouching-only blow's throw
    bool relaunch = false; // no throw: the row re-launches the attacker instead
    bool in_air = false;   // the one throw that still catches a body held in the air
};

constexpr int relaunch_move = 270;

// Find_Throw takes the first matching row, so row order decides between rows that share a move and
// a character. Only the last two rows are low throws.
constexpr std::array<Throw_Row, 19> throw_rows = {{
    {{8, -1, -1, -1}, 197, 349, 419, false},
    {{8, -1, -1, -1}, 198, 350, 420, false},
    {{8, -1, -1, -1}, 273, 351, 421, false},
    {{7, 12, -1, -1}, 197, 364, 434, false},
    {{7, 12, -1, -1}, 273, 367, 437, false},
    {{10, -1, -1, -1}, 273, 367, 437, false},
    {{2, -1, -1, -1}, 197, 360, 430, false},
    {{2, -1, -1, -1}, 273, 0, 0, false, true},
    {{4, -1, -1, -1}, 273, 369, 439, false},
    {{4, -1, -1, -1}, 274, 370, 440, false},
    {{0, 11, 14, -1}, 273, 341, 411, false, false, true},
    {{0, 11, 14, -1}, 274, 342, 412, false},
    {{0, 11, 12, 14}, 220, 343, 413, false},
    {{0, 11, 12, 14}, 221, 344, 414, false},
    {{9, 13, -1, -1}, 220, 357, 427, false},
    {{9, 13, -1, -1}, 221, 354, 424, false},
    {{3, 10, -1, -1}, 299, 348, 418, false},
    {{0, 11, 14, -1}, 197, 340, 410, true},
    {{9, 13, -1, -1}, 197, 355, 425, true},
}};

// Matches the low flag and the move first, then looks for the character among the four slots.
// Returns null when no row fits.
const Throw_Row* Find_Throw(int character, int move, bool low) {
    for (const Throw_Row& row : throw_rows) {
        if (row.low != low || row.move != move) continue;
        if (std::find(row.characters.begin(), row.characters.end(), character) != row.characters.end()) return &row;
    }
    return nullptr;
}

// The attacker's move goes through Set_Move by player index, while the defender's is started
// directly. The defender is dropped to height 0, locked and marked airborne, so later code treats
// it as held.
void Throw(const Hit& h, const Throw_Row& row) {
    Set_Move(h.attacker, row.attacker_move, 1);
    Start_Move_Directly(h.d, row.defender_move);
    h.d.height_offset = 0.0f;
    h.d.action_lock = 1;
    h.d.airborne = 1;
    Align_For_Throw();
    Hurt_Voice(h.defender, 0);
}

bool In_Wake_Guard(const Fighter& d) { return d.move == move_both_kicks_down || d.move == move_both_kicks_forward; }
bool Held_In_Air(const Fighter& d) { return d.airborne == 1 && d.action_lock == 1; }

// Wake-up guards and unlisted moves fall through to the normal reaction. A body held in the air is
// caught only by the in_air row. The throw fires only on a locked defender or when the body
// centres are less than 4 apart in height. Otherwise the blow lands as an ordinary hit, with
// attack_damage set to 10 and the super cancelled.
Next Throw_Check(const Hit& h) {
    if (In_Wake_Guard(h.d)) return Next::reaction;
    const int character = character_id[At(h.attacker)];
    const Throw_Row* row = Find_Throw(character, h.a.move, false);
    if (row == nullptr) return Next::reaction;
    if (Held_In_Air(h.d) && !row->in_air) return Next::reaction;

    const float height_gap = std::fabs(body_centre[At(h.defender)].y - body_centre[At(h.attacker)].y);
    if (h.d.action_lock == 1 || height_gap < 4.0f) {
        // The relaunch row swaps the attacker's move between anchor calls, so the body stays in
        // place, and then goes on to the normal reaction.
        if (row->relaunch) {
            Apply_Root_Anchor(h.attacker);
            Set_Move(h.attacker, relaunch_move, 1);
            Reanchor_After_Move(h.attacker);
            return Next::reaction;
        }
        Throw(h, *row);
        return Next::end;
    }
    h.a.attack_damage = 10;
    h.a.super_active = 0;
    return Next::reaction;
}

// Unlike Throw_Check there is no height test. A body held in the air is never low-thrown, whatever
// the row.
Next Low_Throw_Check(const Hit& h) {
    if (In_Wake_Guard(h.d) || Held_In_Air(h.d)) return Next::reaction;
    const Throw_Row* row = Find_Throw(character_id[At(h.attacker)], h.a.move, true);
    if (row == nullptr) return Next::reaction;
    Throw(h, *row);
    return Next::end;
}

// ---------------------------------------------------------------------------
// The hit classes.

int Standing_Reaction(int kind) {
    switch (kind) {
    case 21: case 26: return 145;
    case 22: case 27: return 146;
    case 23: return 147;
    case 34: return 143;
    case 37: return 149;
    default: return 150;
    }
}

// Order matters: guard, then parry counter, then throw, then reaction. A guard break still leaves
// attack_live at -1, so Reaction_Tail handles it as guarded. A crouching defender hit by a super
// is stood up before reacting.
Next Guardable_Hit(Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    if (Guards(h, hit_class_mid)) {
        a.attack_live = -1;
        if (a.attack_damage < guard_break_damage) {
            Guard_Into(d, d.crouching == 1 ? move_guard_crouching : move_guard_standing);
        } else {
            Start_Move_Directly(d, move_guard_break);
        }
        return Next::reaction;
    }
    if (Counter_Check(h) == Next::end) return Next::end;
    if (Throw_Check(h) == Next::end) return Next::end;
    if (d.crouching == 1 && a.super_active == 0) {
        Start_Move_Directly(d, move_hit_crouching);
    } else {
        d.crouching = 0;
        Start_Move_Directly(d, Standing_Reaction(a.attack_kind));
    }
    a.attack_live = 0;
    return Next::reaction;
}

// Unlike a mid blow, a high blow has no throw check.
Next High_Hit(Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    if (Stopped_By_Guard(h, move_guard_standing)) return Next::reaction;
    if (Counter_Check(h) == Next::end) return Next::end;
    if (a.attack_kind == attack_kind_high_fell) {
        Start_Move_Directly(d, move_fall_high_blow);
    } else if (a.airborne == 1) {
        Start_Move_Directly(d, move_hit_high);
    } else {
        d.crouching = 0;
        Start_Move_Directly(d, move_hit_body);
    }
    return Next::reaction;
}

// Damage of 8 or more knocks the defender down whether it stands or crouches.
Next Low_Hit(Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    if (Stopped_By_Guard(h, move_guard_crouching)) return Next::reaction;
    // A low sweep passes under a jump.
    if ((a.move == move_crouch_punch1 || a.move == move_crouch_kick1) && Is_Air_Attack(d.move)) return Next::none;
    if (Low_Throw_Check(h) == Next::end) return Next::end;
    if (h.damage >= 8) {
        Start_Move_Directly(d, move_fall_low_blow);
    } else if (a.attack_kind == attack_kind_low_stand_up) {
        d.crouching = 0;
        Start_Move_Directly(d, move_hit_body);
    } else if (d.crouching == 0) {
        Start_Move_Directly(d, move_hit_legs);
    } else {
        Start_Move_Directly(d, move_hit_crouching);
    }
    return Next::reaction;
}

// Grab and stagger classes cannot be guarded. Heavy and heaviest set hit_force before the guard
// check, so a guarded one still carries the raised force.
Next By_Class(Hit& h) {
    switch (h.hit_class) {
    case hit_class_grab:
        h.a.attack_live = 0;
        Start_Move_Directly(h.d, h.d.crouching == 1 ? move_hit_crouching : move_hit_high);
        return Next::reaction;
    case hit_class_mid: return Guardable_Hit(h);
    case hit_class_high: return High_Hit(h);
    case hit_class_low: return Low_Hit(h);
    case hit_class_stagger:
        h.a.attack_live = 0;
        Start_Move_Directly(h.d, move_stagger);
        return Next::reaction;
    case hit_class_heavy:
        h.a.hit_force = 4.5f;
        return Guardable_Hit(h);
    case hit_class_heaviest:
        h.a.hit_force = 6.5f;
        return Guardable_Hit(h);
    default:
        // The attack stays live, so what follows treats it as guarded.
        return Next::reaction;
    }
}

// ---------------------------------------------------------------------------
// Reactions.

bool Alive(const Fighter& f) { return f.pending_damage < f.life; }

// Returns false when the reaction already sent the defender down for good
// (a blow from behind), with no launch to follow.
bool Heavy_Reaction(const Hit& h) {
    const Fighter& a = h.a;
    Fighter& d = h.d;
    const int n = h.damage;
    const int c = h.hit_class;
    const bool light_force = a.hit_force <= light_force_limit;
    if (d.turn_pending == 1 || h.from_behind) {
        Start_Move_Directly(d, move_knock_down_from_behind);
        d.airborne = 1;
        d.action_lock = 1;
        return false;
    }
    if (d.crouching == 1) {
        Start_Move_Directly(d, light_force ? move_knock_down : move_launch_high);
    } else if (Alive(d)) {
        if (n >= 16 && (c == hit_class_mid || c == hit_class_high)) {
            if (d.move != move_fall_high_blow) Start_Move_Directly(d, move_fall_blown_away);
        } else if (n >= 10 && c == hit_class_low) {
            Start_Move_Directly(d, move_fall_low_heavy);
        } else if (d.airborne == 1 || a.hit_force >= light_force_limit) {
            Start_Move_Directly(d, light_force ? move_fall_spinning : move_launch_high);
        } else if (d.move != move_fall_high_blow) {
            Start_Move_Directly(d, c == hit_class_high ? move_fall_spinning : move_fall_heavy);
        }
    } else if (d.airborne == 0) {
        if (a.attack_damage < 5 && a.in_command_move == 0) {
            Start_Move_Directly(d, move_knock_out_fall);
        } else if (c == hit_class_high || (a.attack_damage > 9 && a.in_command_move == 1) || a.super_active == 1) {
            Start_Move_Directly(d, move_fall_spinning);
        } else {
            Start_Move_Directly(d, move_knock_down);
        }
    } else if (light_force) {
        Start_Move_Directly(d, move_knock_down);
    } else {
        d.move = move_launch_high;
        d.frame_cursor = d.move_first_frame[move_launch_high] + 14;
    }
    return true;
}

// A body struck while off the floor is thrown up again.
void Relaunch_Reaction(const Hit& h) {
    const Fighter& a = h.a;
    Fighter& d = h.d;
    const bool turned = d.turn_pending == 1 || h.from_behind;
    const bool light_force = a.hit_force <= light_force_limit;
    if (Alive(d) && d.move != move_launch_light && d.move != move_launch_high) {
        if (turned) {
            Start_Move_Directly(d, move_knock_down_from_behind);
        } else if (!light_force || a.super_active == 1) {
            Start_Move_Directly(d, move_launch_high);
        } else {
            const bool light = h.damage < 10 && a.attack_kind != attack_kind_smash;
            Start_Move_Directly(d, light ? move_launch_light : move_knock_down);
        }
    } else if (!light_force || a.super_active == 1) {
        Start_Move_Directly(d, move_launch_high);
    } else {
        Start_Move_Directly(d, turned ? move_knock_down_from_behind : move_knock_down);
    }
}

// The arc the sequencer flies a launched body along. The values stay with
// the player after the arc: the sequencer's lift of the launcher moves
// 194..196 and 270..272 reuses whatever this player was last launched with.
void Launch(const Hit& h) {
    Fighter& d = h.d;
    const Fighter& a = h.a;
    const auto p = At(h.defender);
    d.airborne = 1;
    const float body_low = d.bone_box.min_y[body_bone];
    if (body_low <= -1.0f) {
        // Just above zero, so tests such as Reaction_Tail's height_offset <= 0 treat the body as
        // off the floor.
        d.height_offset = 0.0001f;
    } else {
        d.height_offset = body_low + 1.0f;
        Relaunch_Reaction(h);
    }
    launch_time[p] = 0.0f;
    const auto m = static_cast<float>(std::min(h.damage, 3));
    const auto angle = At(Wrap_Degrees(d.facing_to_opponent));
    float step_x = m * step_sin[angle] / 10.0f;
    float step_z = m * step_cos[angle] / 10.0f;
    launch_base_height[p] = d.height_offset;
    if (a.hit_force <= light_force_limit) {
        if (d.turn_pending == 1 || h.from_behind) {
            step_x *= 1.5f;
            step_z *= 1.5f;
        }
        launch_rise[p] = m / 10.0f;
    } else {
        launch_rise[p] = m / 2.0f;
        step_x /= 4.0f;
        step_z /= 4.0f;
    }
    launch_step_x[p] = step_x;
    launch_step_z[p] = step_z;
    launch_force[p] = a.hit_force;
}

// Runs after By_Class has chosen the reaction. It applies chip or full damage, pushback, sounds
// and sparks, then the heavy fall and launch. A guarded blow returns before any damage scaling.
void Reaction_Tail(Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;

    if (h.from_projectile == 1 && Is_Guard(d.move)) {
        d.pending_damage += 1;
        d.power_to_add = d.pending_damage;
        a.power_to_add = 2 * d.pending_damage;
        a.attack_live = d.pending_damage < d.life ? -1 : 0;
    } else if (Is_Guard(d.move) && a.super_active == 1) {
        // A guarded super still chips, in eighths of a point.
        a.chip_eighths += h.damage * 3 / 2;
        if (a.chip_eighths >= 8) {
            d.pending_damage += a.chip_eighths / 8;
            a.chip_eighths %= 8;
        }
    }
    d.push_strength = std::max(h.damage, 5);

    // Either marker of a guard sends the blow down the guarded path. This covers attack_live -1
    // from a guard and a live attack left by an unhandled class.
    if (a.attack_live != 0 || Is_Guard(d.move)) {
        d.pull_frames = 0;
        d.push_frames = 14;
        Queue_Sound(2 * h.attacker, sound_guarded_hit);
        Spark_At_Hit(h.attacker, a.super_active == 1 ? 10 : h.damage < 5 ? 9 : 3);
        d.power_to_add = h.damage / 3;
        a.power_to_add = h.damage / 2;
        return;
    }

    if (d.airborne == 1) Track_Facing();
    a.attack_live = 0;
    if (a.pull_attack == 1) {
        d.push_frames = 0;
        d.pull_frames = 10;
    } else {
        // Crouching and leg hits push one frame longer.
        d.push_frames = d.move == move_hit_crouching || d.move == move_hit_legs ? 15 : 14;
        d.pull_frames = 0;
    }
    // Clears any move the defender had queued, so it cannot start out of the hit.
    move_pending[At(h.defender)] = 0;
    // A trade: if the defender's own attack was live, a third of its damage is added to this blow.
    // A super is excluded.
    if (d.attack_live == 1 && a.super_active == 0) {
        h.damage += d.attack_damage / 3;
        d.attack_live = 0;
    }
    d.pending_damage += Scaled_Damage(a, h.damage, 3);
    d.power_to_add = 2 * d.pending_damage;
    a.power_to_add = d.pending_damage;

    const int n = h.damage;
    // A light hit needs every one of: under 10 damage, not a smash, light force, body low enough,
    // not risen off the floor, and either still alive or a pull attack. The two light-fall moves
    // count as light whatever the numbers.
    const bool light = (n < 10 && a.attack_kind != attack_kind_smash && a.hit_force <= light_force_limit &&
                        d.bone_box.min_y[body_bone] <= 0.0f && (d.airborne != 1 || d.height_offset <= 0.0f) &&
                        (Alive(d) || a.pull_attack != 0)) ||
                       d.move == move_light_fall_a || d.move == move_light_fall_b;
    if (light) {
        Queue_Sound(2 * h.attacker, Hit_Sound(h.attacker, sound_light_hit));
        Hurt_Voice(h.defender, 0);
        Spark_At_Hit(h.attacker, 8);
        if (n >= 6 && d.turn_pending == 0 && d.move == move_hit_high) Start_Move_Directly(d, move_hit_high_reel);
    } else {
        d.push_frames = 0;
        Queue_Sound(2 * h.attacker, Hit_Sound(h.attacker, sound_heavy_hit));
        if (Alive(d)) {
            Hurt_Voice(h.defender, 0);
        } else if (h.defender_pending_before < d.life) {
            Hurt_Voice(h.defender, 1);
        }
        if (a.attack_level == 0) Spark_At_Hit(h.attacker, frame_counter % 3 == 0 ? 11 : 2);
        if ((n > 9 && h.hit_class != hit_class_low) || a.attack_kind == attack_kind_smash)
            Spawn_Debris(h.attacker, hit_point.x, hit_point.y, hit_point.z);
        // A blow from behind has already locked the defender, so the launch and the lock below are
        // skipped.
        if (!Heavy_Reaction(h)) return;
        Launch(h);
    }
    d.action_lock = 1;
}

// ---------------------------------------------------------------------------
// The end step, guarded or hit.

void Cpu_Tuning(const Hit& h) {
    const Fighter& a = h.a;
    const auto ap = At(h.attacker);
    if (Is_Cpu(h.attacker) && Is_Air_Kick(a.move)) cpu_attack_wait[ap] = cpu_attack_interval[ap];
    if (!Is_Cpu(h.defender)) return;
    const auto dp = At(h.defender);
    const int n = h.damage;
    int& interval = cpu_attack_interval[dp];
    if (n < 4 && a.in_command_move == 0) interval -= 1;
    if (n >= 4 && a.in_command_move == 1) interval += 1;
    if (n >= 10 && a.in_command_move == 0) interval -= 1;
    const int base = cpu_attack_interval_base[dp];
    if (interval > base) interval = base;
    if (interval < base - 30) interval = std::max(20, base - 30);
    cpu_attack_wait[dp] = a.in_command_move == 1 && a.attack_class == hit_class_mid ? 0 : cpu_attack_wait[dp] / 2;
}

// 0 damage gives 2 frames, 8 gives 4, and 12 or more gives the cap of 5.
int Short_Hit_Stop(int n) { return std::min(n / 4 + 2, 5); }

// A defender worn down through the guard falls only while round_state is 0. A guarded super ends
// here, with its banner raised.
void Guarded_End(const Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    hit_stop = Short_Hit_Stop(h.damage);
    model_flash_kind = 3;
    model_flash_countdown = 26;
    Spawn_Ground_Flash(hit_point.x, flash_height, 0.0f, 3);
    if (d.life <= d.pending_damage && round_state == 0) {
        // Worn down through the guard.
        Hurt_Voice(h.defender, 1);
        Apply_Root_Anchor(h.defender);
        Start_Move_Directly(d, move_knock_out_fall);
        d.action_lock = 1;
        d.airborne = 1;
    }
    if (a.super_active == 1) {
        a.super_active = 0;
        a.super_banner = 1;
    }
}

// Records the attacker's move in the defender's action history, and its command history if it was
// starting a plain attack. Flash kind follows damage: 10 or more gives 4, 6 or more gives 1, else
// 2.
void Hit_End(const Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    const int n = h.damage;
    Push_Action_History(h.defender, a.move);
    if (d.attack_started == 1) {
        if (d.in_command_move != 1) Push_Command_History(h.defender);
        d.attack_started = 0;
    }
    if (a.super_active == 1) d.hit_by_super = 1;
    if (a.attack_level >= 1 && a.attack_level <= 3) Ignite_Parts(h.defender, a.attack_level);
    Cpu_Tuning(h);
    if (d.drain_delay == 0) d.drain_delay = 7;
    model_flash_kind = n >= 10 ? 4 : n >= 6 ? 1 : 2;
    model_flash_countdown = 32;
    Hit_Color_Stub(model_flash_kind);
    Spawn_Ground_Flash(hit_point.x, flash_height, 0.0f, model_flash_kind);
    // Captions store the player plus 1, so 0 means none shown yet. The reversal caption shows only
    // after the first-attack caption has been taken.
    if (first_attack_caption == 0) {
        first_attack_caption = h.attacker + 1;
        first_attack_caption_frames = 0;
    } else if (a.move == move_wake_up_attack) {
        reversal_caption = h.attacker + 1;
        reversal_caption_frames = 0;
    }
    a.combo_count += 1;
    // Below 21 the display is set to 30, from 21 to 24 it is set to 25, and from 25 up it is left
    // alone.
    if (a.combo_display < 25) a.combo_display = a.combo_display < 21 ? 30 : 25;
    d.in_command_move = 0;
    d.super_active = 0;
    if (Alive(d) || round_state != 0) {
        hit_stop = Short_Hit_Stop(n);
    } else {
        hit_stop = knock_out_hit_stop;
        if (a.super_active == 1) {
            a.super_active = 0;
            if (n < 10) a.super_banner = 1;
        }
        // first_hit_pending picks the knock-out call for a winner that was never hurt. End_Step
        // clears the flag for every fighter with pending damage before this runs.
        Play_Sound(announcer_channel, a.first_hit_pending == 1 ? sound_unhurt_knock_out : sound_knock_out);
    }
    if (((n >= 10 && a.in_command_move == 1) || a.super_active == 1) && a.camera_variant != 0)
        ko_camera = frame_counter % 2 + 1;
}

// Example of down_hold: a cinematic attacker dealing 25 to a defender at 0 gives -25, clamped to
// -20. Any other attacker sets -4. An unlocked defender means no hit reaction was started, so the
// blow ends as guarded.
void End_Step(const Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    d.down_hold = std::max(a.cinematic == 1 ? d.down_hold - h.damage : -4, down_hold_floor);
    for (Fighter& f : fighters)
        if (f.pending_damage > 0) f.first_hit_pending = 0;
    if (a.super_active == 1 || a.move == move_wake_up_attack) a.power_to_add = 0;
    // Between a time-up and the judgement no blow can change the result.
    if (time_up == 1) d.pending_damage = h.defender_pending_before;
    if (d.action_lock == 0) {
        Guarded_End(h);
    } else {
        Hit_End(h);
    }
    // Apply uses any saved anchor, Reanchor shifts by the bone box and puts z back to 0, then Save
    // records the new x for the next move change. Save stores only because Apply has just cleared
    // the flag.
    Apply_Root_Anchor(h.defender);
    Reanchor_After_Move(h.defender);
    Save_Root_Anchor(h.defender);
    camera_high = 0;
}

// Damage of a throw or a grab continuation, with its three special endings.
void Throw_Damage(Hit& h) {
    Fighter& a = h.a;
    Fighter& d = h.d;
    d.pending_damage += Scaled_Damage(a, h.damage, 2);
    d.power_to_add = 2 * d.pending_damage;
    a.power_to_add = d.pending_damage;
    if (a.attack_level == 0) Spark_At_Hit(h.attacker, 1);
    Queue_Sound(2 * h.attacker, Hit_Sound(h.attacker, sound_light_hit));
    a.attack_live = 0;

    if (a.move == move_throw_a && character_id[At(h.attacker)] == 1 && d.life <= d.pending_damage) {
        Apply_Root_Anchor(h.defender);
        Apply_Root_Anchor(h.attacker);
        Start_Move_Directly(d, move_knock_down);
        Start_Move_Directly(a, a.stance == stance_b ? move_idle_b_settle : move_idle_a_settle);
        Reanchor_After_Move(h.defender);
        Reanchor_After_Move(h.attacker);
        return;
    }
    // The hold starts only if the defender is not already in it, so later blows of the same rush
    // do not restart it.
    const int held = a.move == move_grab_rush_b && d.move != move_held_by_rush_b   ? move_held_by_rush_b
                     : a.move == move_grab_rush_a && d.move != move_held_by_rush_a ? move_held_by_rush_a
                                                                                   : 0;
    if (held != 0) {
        Apply_Root_Anchor(h.defender);
        Apply_Root_Anchor(h.attacker);
        Start_Move_Directly(d, held);
        d.action_lock = 1;
        d.airborne = 1;
        Reanchor_After_Move(h.defender);
        Reanchor_After_Move(h.attacker);
        Align_For_Throw();
    }
}

}  // namespace

// The entry point for a landed attack. It always runs End_Step, except for a low sweep passing
// under a jump.
void Apply_Hit(int attacker, int defender, int hit_class, int damage, int from_projectile) {
    Fighter& a = Fighter_Of(attacker);
    Fighter& d = Fighter_Of(defender);

    if (d.air_frames > 0) d.air_frames = 0;
    if (d.action_lock == 0 || d.move == move_power_charge) {
        d.part_trail_active = {};
        d.part_trail_age = {};
    }
    // A turning or rising defender is snapped to face the attacker first. That sets facing equal
    // to facing_to_opponent, so such a defender is never struck from behind.
    if (d.move == move_turn || d.move == move_turn_crouching || d.getting_up == 1) {
        d.facing = d.facing_to_opponent;
        d.turn_pending = 0;
        d.getting_up = 0;
        Track_Facing();
    }
    // Angles are compared as they stand, without folding round 360.
    const bool from_behind = std::abs(d.facing - d.facing_to_opponent) >= 121;

    Hit h{attacker, defender, hit_class, damage, from_projectile, from_behind, d.pending_damage, a, d};
    // Force and super start-up are reset before resolution, so only the heavy classes raise the
    // force for this hit.
    a.hit_force = 1.0f;
    a.super_startup = 0;

    // Grabs and cinematic moves skip guard, counter and class resolution, and go straight to
    // damage.
    if (a.grab_attack == 1 || a.cinematic == 1) {
        Throw_Damage(h);
        End_Step(h);
        return;
    }

    if (a.move > last_repeating_move) a.rush_repeats = 0;
    switch (By_Class(h)) {
    case Next::none: return;
    case Next::end: break;
    case Next::reaction: Reaction_Tail(h); break;
    }
    End_Step(h);
}

// Every call first clears projectile_live, then sets it for the owner of each shot still active at
// its turn. Two foes' shots within 2 units on every axis both lose 1 strength and go inactive at
// 0. Each active shot takes its own turn, so a pair of strength-3 shots can drop to 1 in one call.
void Check_Projectile_Clash() {
    for (Fighter& f : fighters) f.projectile_live = 0;
    const auto weaken = [](Projectile& shot) {
        shot.strength -= 1;
        if (shot.strength <= 0) shot.active = 0;
    };
    for (Projectile& mine : projectiles) {
        if (mine.active == 0) continue;
        for (Projectile& theirs : projectiles) {
            if (theirs.active == 0 || theirs.owner == mine.owner) continue;
            if (std::fabs(mine.x - theirs.x) > 2.0f || std::fabs(mine.y - theirs.y) > 2.0f ||
                std::fabs(mine.z - theirs.z) > 2.0f)
                continue;
            Spawn_Hit_Spark(mine.owner, mine.x, mine.y, mine.z, 3, 0);
            Spawn_Hit_Spark(theirs.owner, theirs.x, theirs.y, theirs.z, 3, 0);
            weaken(mine);
            weaken(theirs);
            Queue_Sound(0, sound_guarded_hit);
            break;
        }
        // This is set for the owner even if the clash just made this shot inactive.
        Fighter_Of(mine.owner).projectile_live = 1;
    }
}
