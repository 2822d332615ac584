// Frame events and the hit test: attacks by body part, sound cues,
// projectiles thrown and landing, the see-through drain, burning parts and
// ground impacts.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/combat.h"
#include "fight/effects.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Converts an int index to the size_t that std::array indexing takes.
constexpr std::size_t At(int index) { return static_cast<std::size_t>(index); }

// Bones 2 to 21 are the only timeline event codes that start or test a blow; lower events mean no
// attack or a sound cue.
constexpr int first_attack_bone = 2;
constexpr int last_attack_bone = 21;
constexpr int last_target_bone = 16;  // parts above it are never hit
constexpr float lying_flat_top = -2.3f;  // a floored body's top below this is out of reach
// Queued on the fighter's effect channel when a ground impact's event is 2, the same frame that
// sets floored.
constexpr int body_to_floor_sound = 156;

// Bone 4's top below this while floored: the body lies flat on the floor.
bool Lies_Flat(const Fighter& f) { return f.floored == 1 && f.bone_box.max_y[body_bone] < lying_flat_top; }

// Codes outside the skeleton's bones are not attacks, whatever the data says.
bool Is_Attack_Bone(int event) { return event >= first_attack_bone && event <= last_attack_bone; }

// Frames that carry one of these values mark something other than an attack
// (a ground impact, a spark, a lit trail).
bool Is_No_Attack_Value(int value) {
    // The whole attack value is compared, not its kind, so only level-0 markers count. These are
    // also the five kinds whose kind_damage entry is damage_unchanged.
    return value == 5 || value == 17 || value == 38 || value == 39 || value == 40;
}

// Kinds run 0..43; Set_Class_And_Damage treats any other kind as a raw hit class.
constexpr int attack_kind_count = 44;

// The hit class a kind gives and whether it sets pull_attack.
struct Kind_Class {
    int hit_class;
    int pulls;
};

// Every kind first maps to a class equal to itself with no pull, and the lists below override
// that. So kinds 6, 16 and 20 keep classes hit_class_stagger, hit_class_heavy and
// hit_class_heaviest, while kind 13, for example, becomes a mid hit that pulls.
constexpr std::array<Kind_Class, attack_kind_count> kind_class = [] {
    std::array<Kind_Class, attack_kind_count> table{};
    for (int kind = 0; kind < attack_kind_count; ++kind) table[At(kind)] = {kind, 0};
    for (int kind : {1, 4, 7, 10, 18, 19, 21, 22, 23, 24, 25, 34, 37, 42, 43}) table[At(kind)] = {1, 0};
    for (int kind : {13, 26, 27, 35, 41}) table[At(kind)] = {1, 1};
    for (int kind : {2, 8, 11, 33}) table[At(kind)] = {2, 0};
    table[14] = {2, 1};
    for (int kind : {3, 9, 12}) table[At(kind)] = {3, 0};
    for (int kind : {15, 36}) table[At(kind)] = {3, 1};
    for (int kind : {28, 29, 30, 31, 32}) table[At(kind)] = {4, 0};
    return table;
}();

// Negative codes, so they cannot be mistaken for a real damage in the table.
constexpr int damage_unchanged = -1;
constexpr int damage_one_or_two = -2;  // 2 one time in three, else 1
constexpr int damage_varied = -3;      // by the frame counter's last digit

// Every kind from 0 to 43 gets an entry, so no kind falls back to the zero fill.
constexpr std::array<int, attack_kind_count> kind_damage = [] {
    std::array<int, attack_kind_count> table{};
    const auto set = [&table](std::initializer_list<int> kinds, int damage) {
        for (int kind : kinds) table[At(kind)] = damage;
    };
    set({18, 19}, 1);
    set({13, 14, 15, 16, 26, 27}, 2);
    set({1, 3, 9, 25, 28}, 3);
    set({0, 2}, 4);
    set({4}, 5);
    set({6, 7, 8, 20, 21, 22, 23, 24, 29, 34, 37, 42}, 7);
    set({41}, 9);
    set({10, 11, 30, 33}, 10);
    set({12}, 12);
    set({31}, 15);
    set({32}, 35);
    set({35, 36}, damage_one_or_two);
    set({43}, damage_varied);
    set({5, 17, 38, 39, 40}, damage_unchanged);
    return table;
}();

// Caps the boss stage's raised damage.
constexpr int most_attack_damage = 1000;

// For example, frame_counter 1236 ends in 6 and gives 10.
int Varied_Damage() {
    static constexpr std::array<int, 10> by_digit = {5, 5, 5, 8, 8, 8, 10, 10, 13, 2};
    return by_digit[At(frame_counter % 10)];
}

// For a kind outside 0..43 (a value % 100 of 44..99), the class becomes that number, and
// pull_attack and attack_damage stay as they were.
void Set_Class_And_Damage(Fighter& f, int kind) {
    if (kind < 0 || kind >= attack_kind_count) {
        f.attack_class = kind;
        return;
    }
    f.attack_class = kind_class[At(kind)].hit_class;
    f.pull_attack = kind_class[At(kind)].pulls;
    // A sentinel picks a rule; any other entry is the damage itself.
    switch (const int damage = kind_damage[At(kind)]) {
    case damage_unchanged: break;
    case damage_one_or_two: f.attack_damage = frame_counter % 3 == 0 ? 2 : 1; break;
    case damage_varied: f.attack_damage = Varied_Damage(); break;
    default: f.attack_damage = damage; break;
    }
}

// What a cue plays: a sound on the fighter's voice channel or on its effect
// channel, the attack voice, or nothing.
enum class Cue_Kind { voice, effect, attack_voice, nothing };
struct Cue_Sound {
    Cue_Kind kind;
    int id;
};
// Voice cues go to the player's odd channel, effect cues to its even one (see Play_Cue).
constexpr Cue_Sound Voice(int id) { return {Cue_Kind::voice, id}; }
constexpr Cue_Sound Effect(int id) { return {Cue_Kind::effect, id}; }
constexpr Cue_Sound cue_attack_voice{Cue_Kind::attack_voice, 0};
constexpr Cue_Sound cue_nothing{Cue_Kind::nothing, 0};

// The short cue map.
constexpr Cue_Sound Reduced_Cue_Sound(int cue) {
    if (cue >= 1 && cue <= 6) return Voice(cue - 1);
    if (cue >= 25 && cue <= 27) return Voice(cue - 3);
    if (cue >= 82 && cue <= 85) return Voice(cue - 22);
    switch (cue) {
    case 15: return Voice(14);
    case 23: return Voice(20);
    case 29: return Voice(26);
    case 31: return Voice(28);
    case 32: return Voice(29);
    case 61: return Voice(48);
    case 62: return Voice(49);
    case 64: return Voice(51);
    case 65: return Voice(52);
    case 141: return Voice(92);
    case 161: return Voice(108);
    case 162: return Voice(110);
    case 163: return Voice(113);
    case 185: return Voice(119);
    case 201: return Effect(159);
    case 202: return Effect(158);
    case 204: return Effect(155);
    default: return cue_attack_voice;
    }
}

// The long map of the full voice set: the sound of a range's first cue, the
// next cues taking the next sounds.
constexpr Cue_Sound Full_Cue_Sound(int cue) {
    struct Range {
        int first, last;
        Cue_Sound sound;
    };
    constexpr std::array<Range, 22> ranges = {{
        {1, 15, Voice(0)},      {21, 32, Voice(18)},    {33, 35, Voice(169)},   {41, 49, Voice(34)},
        {61, 68, Voice(48)},    {69, 69, Voice(172)},   {81, 85, Voice(59)},    {101, 105, Voice(66)},
        {106, 106, Voice(173)}, {121, 124, Voice(75)},  {125, 128, Voice(81)},  {129, 130, Voice(86)},
        {131, 131, Voice(85)},  {141, 151, Voice(92)},  {161, 161, Voice(108)}, {162, 162, Voice(110)},
        {163, 164, Voice(113)}, {181, 188, Voice(115)}, {201, 201, Effect(159)}, {202, 202, Effect(158)},
        {204, 204, Effect(155)}, {203, 203, cue_attack_voice},
    }};
    for (const Range& r : ranges)
        if (cue >= r.first && cue <= r.last) return {r.sound.kind, r.sound.id + (cue - r.first)};
    return cue_nothing;
}

// voice_cues_reduced == 1 selects the short map; any other value selects the full one. Player 1's
// effects go to channel 2 and its voice to channel 3.
void Play_Cue(int player, int cue) {
    const Cue_Sound sound = voice_cues_reduced == 1 ? Reduced_Cue_Sound(cue) : Full_Cue_Sound(cue);
    switch (sound.kind) {
    case Cue_Kind::nothing: return;
    case Cue_Kind::attack_voice: Attack_Voice(player, 1); break;
    case Cue_Kind::effect: Queue_Sound(2 * player, sound.id); break;
    case Cue_Kind::voice: Queue_Sound(2 * player + 1, sound.id); break;
    }
}

struct Box {
    float min_x, max_x, min_y, max_y, min_z, max_z;
};

Box Box_Of(const Fighter& f, int bone) {
    const auto b = At(bone);
    const Bone_Boxes& boxes = f.bone_box;
    return {boxes.min_x[b], boxes.max_x[b], boxes.min_y[b], boxes.max_y[b], boxes.min_z[b], boxes.max_z[b]};
}

Position_3 Centre_Of(const Box& box) {
    return {(box.min_x + box.max_x) / 2.0f, (box.min_y + box.max_y) / 2.0f, (box.min_z + box.max_z) / 2.0f};
}

// A point exactly on a face does not count as inside.
bool Strictly_Inside(const Position_3& point, const Box& box) {
    return point.x > box.min_x && point.x < box.max_x && point.y > box.min_y && point.y < box.max_y &&
           point.z > box.min_z && point.z < box.max_z;
}

// A point and its six neighbours, one along each axis either way.
std::array<Position_3, 7> Probe_Points(const Position_3& c, float hx, float hy, float hz) {
    // Called with a box's half extents, the six neighbours are the centres of its faces.
    return {{{c.x, c.y, c.z},
             {c.x + hx, c.y, c.z},
             {c.x - hx, c.y, c.z},
             {c.x, c.y + hy, c.z},
             {c.x, c.y - hy, c.z},
             {c.x, c.y, c.z + hz},
             {c.x, c.y, c.z - hz}}};
}

// The parts a blow can land on: from the first bone to 16, without the two
// whose boxes copy others.
bool Is_Target_Bone(int bone) { return bone != 7 && bone != 13; }

// Example: with the move's last frame at 300 and 35 frames, this holds while frame_cursor is below
// 265.
bool In_Move_Before(const Fighter& f, int move, int frames_before_end) {
    return f.move == move && f.frame_cursor < f.move_last_frame[At(move)] - frames_before_end;
}

// Marker values do not arm the blow, but they still overwrite kind, level, class and damage.
void Start_Attack(int player, int bone, int value) {
    Fighter& f = Fighter_Of(player);
    if (!Is_No_Attack_Value(value)) {
        f.attack_live = 1;
        f.attack_started = 1;
        f.power_to_add = 1;
    }
    const int kind = value % 100;
    f.attack_kind = kind;
    f.attack_level = value / 100;
    f.pull_attack = 0;
    Set_Class_And_Damage(f, kind);

    const Box box = Box_Of(f, bone);
    const Position_3 centre = Centre_Of(box);
    // Kind 18 shows spark 4; kinds 17 and 19 show spark 7.
    if (kind == 17 || kind == 18 || kind == 19)
        Spawn_Hit_Spark(player, centre.x, centre.y, centre.z, kind == 18 ? 4 : 7, 0);
    // Kinds 38..40 light the part with trail kinds 0..2 in mode 1; Ignite_Parts uses mode 0.
    if (kind >= 38 && kind <= 40) {
        const auto b = At(bone);
        f.part_trail_active[b] = 1;
        f.part_trail_age[b] = 0;
        f.part_trail_kind[b] = kind - 38;
        f.part_trail_mode[b] = 1;
    }

    // The two light punches alternate between 1 and 2 damage with the frame counter's parity.
    // Level 5 halves by integer division, so 7 becomes 3.
    if (f.move == move_punch1 || f.move == move_crouch_punch1) {
        f.attack_damage = frame_counter % 2 + 1;
    } else if (f.attack_level == 5) {
        f.attack_damage /= 2;
    }
    // The boss stage's harder blows. A marker frame (a landing, a fall, a lit
    // trail) keeps the last damage and raises it again, so over a CPU
    // fighter's landings it compounds: held at a blow that knocks out any
    // full life even halved, it never overflows.
    if (ladder_stage == 10 && is_human[At(player)] == 0) {
        // Example: 7 becomes 10, because 7 * 3 / 2 truncates.
        f.attack_damage = std::min(most_attack_damage, std::min(f.attack_damage, most_attack_damage) * 3 / 2);
    }

    // These kinds turn the blow into a projectile that starts at the part's centre and the bottom
    // of its box. Clearing attack_live first stops the body test from landing the same blow too.
    if ((kind == 24 || kind == 25 || kind == 42 || kind == 43) && f.attack_live == 1) {
        f.attack_live = 0;
        Spawn_Projectile(player, centre.x, box.min_y, f.attack_class, f.attack_damage, kind);
    }
}

// The fighter is past its current move's first frame during a super's start-up.
bool In_Super_Start(const Fighter& f) {
    return f.super_active == 1 && f.super_startup == 1 && f.in_command_move == 1 &&
           f.frame_cursor >= f.move_first_frame[At(f.move)];
}

// Whether the defender can be reached by the attacker's body at all.
bool Body_Reachable(const Fighter& a, const Fighter& d) {
    // A flat body can be reached only by a cinematic. A floored body that is not flat can be
    // reached only by a command move or a cinematic.
    if (Lies_Flat(d) && a.cinematic == 0) return false;
    if (!(d.floored == 0 || a.in_command_move == 1 || a.cinematic == 1)) return false;
    // Being hit by a super, or attacking at level 4, shields the defender from anything but a
    // super.
    if (d.hit_by_super == 1 && a.super_active == 0) return false;
    if (d.attack_level == 4 && a.super_active == 0) return false;
    if (d.down_invulnerable == 1) return false;
    // These moves give protection until the stated number of frames before their last frame. The
    // forward both-kicks still lets low hits through.
    if (In_Move_Before(d, move_guard_cancel, 35) || In_Move_Before(d, move_wake_up_attack, 25) ||
        In_Move_Before(d, move_both_kicks_down, 15))
        return false;
    if (In_Move_Before(d, move_both_kicks_forward, 15) && a.attack_class != hit_class_low) return false;
    if (d.camera_variant != 0) return false;
    return a.super_active == 1 || !In_Super_Start(d);
}

// Runs every frame with whatever event the frame holds, so the bone check here is what keeps
// non-bone events out.
void Body_Hit_Test(int player, int bone) {
    Fighter& a = Fighter_Of(player);
    const int defender = (player + 1) % 2;
    Fighter& d = Fighter_Of(defender);
    if (a.attack_live != 1 || !Is_Attack_Bone(bone) || !Body_Reachable(a, d)) return;

    const Box box = Box_Of(a, bone);
    const Position_3 c = Centre_Of(box);
    const float hx = box.max_x - c.x, hy = box.max_y - c.y, hz = box.max_z - c.z;

    // A burning blow needs no contact.
    if (a.attack_class == hit_class_burning) {
        hit_point = {c.x, c.y + hy, c.z};
        Apply_Hit(player, defender, hit_class_burning, a.attack_damage, 0);
        a.attack_live = 0;
        if (d.part_trail_active[2] == 0 && a.attack_level >= 1 && a.attack_level <= 3)
            Ignite_Parts(defender, a.attack_level);
        return;
    }

    const auto probes = Probe_Points(c, hx, hy, hz);
    // The defender's boxes are widened by 0.2 in x and z and by 1.5 in y, so a part spanning y
    // 1.0..2.0 is tested as -0.5..3.5. The first bone in order, and its first probe, that falls
    // inside lands the single hit, because attack_live is cleared.
    for (int b = std::max(d.first_bone, 0); b <= last_target_bone; ++b) {
        if (!Is_Target_Bone(b)) continue;
        Box target = Box_Of(d, b);
        target.min_x -= 0.2f;
        target.max_x += 0.2f;
        target.min_y -= 1.5f;
        target.max_y += 1.5f;
        target.min_z -= 0.2f;
        target.max_z += 0.2f;
        for (const Position_3& point : probes) {
            if (Strictly_Inside(point, target)) {
                hit_point = point;
                Apply_Hit(player, defender, a.attack_class, a.attack_damage, 0);
                a.attack_live = 0;
                return;
            }
        }
    }
}

// Damages 2, 8, 10 and 13 each pick their own spark; any other damage, such as 5, gives spark 15.
int Card_Spark(int damage) {
    switch (damage) {
    case 2: return 19;
    case 8: return 16;
    case 10: return 17;
    case 13: return 18;
    default: return 15;
    }
}

// The damage a projectile takes when its strength drops to 1, so its last touch lands this amount.
constexpr int projectile_last_strength_damage = 10;

// One projectile against the defender's body; true when it touched.
bool Projectile_Meets(int player, Projectile& shot) {
    const int defender = (player + 1) % 2;
    Fighter& d = Fighter_Of(defender);
    const auto probes = Probe_Points({shot.x, shot.y, shot.z}, 1.0f, 1.0f, 1.0f);
    for (int b = std::max(d.first_bone, 0); b <= last_target_bone; ++b) {
        if (!Is_Target_Bone(b)) continue;
        const Box target = Box_Of(d, b);
        for (const Position_3& point : probes) {
            if (!Strictly_Inside(point, target)) continue;
            hit_point = point;
            // A strong projectile lands every third frame it stays in touch.
            if (shot.strength % 3 == 1) {
                Apply_Hit(player, defender, shot.hit_class, shot.damage, 1);
                // These extras apply only when the defender's action_lock is 1 after Apply_Hit.
                // Kind 42 reverses controls; kind 43 puts a card spark at the body centre, no
                // lower than -0.3, and a 2-damage card also sets see_through.
                if (d.action_lock == 1) {
                    if (shot.kind == 42) {
                        reversed_controls[At(defender)] = 1;
                        reversed_controls_frames[At(defender)] = 1;
                    } else if (shot.kind == 43) {
                        const Point_3& centre = body_centre[At(defender)];
                        Spawn_Hit_Spark(player, centre.x, std::max(centre.y, -0.3f), centre.z, Card_Spark(shot.damage),
                                        0);
                        if (shot.damage == 2) d.see_through = 1;
                    }
                }
            }
            shot.strength -= 1;
            if (shot.strength == 1) shot.damage = projectile_last_strength_damage;
            // A spent kind-43 card that hit a locked defender shows no closing spark; every other
            // spent shot shows spark 12.
            if (shot.strength <= 0) {
                shot.active = 0;
                if (!(shot.kind == 43 && d.action_lock == 1))
                    Spawn_Hit_Spark(player, hit_point.x, hit_point.y, hit_point.z, 12, 0);
            }
            return true;
        }
    }
    return false;
}

// Only shots the player owns are tested. The defender's protections here differ from the body
// test's: the whole guard cancel, and a 10-frame window on the wake-up attack.
void Projectile_Hit_Test(int player) {
    const Fighter& a = Fighter_Of(player);
    const Fighter& d = Opponent_Of(player);
    if (d.attack_level == 4 || d.down_invulnerable == 1 || d.move == move_guard_cancel ||
        In_Move_Before(d, move_wake_up_attack, 10))
        return;
    for (Projectile& shot : projectiles) {
        if (shot.active == 0 || shot.owner != player) continue;
        if (In_Move_Before(d, move_both_kicks_down, 15) || In_Move_Before(d, move_both_kicks_forward, 15) ||
            (Lies_Flat(d) && a.cinematic == 0))
            return;
        Projectile_Meets(player, shot);
    }
}

constexpr int see_through_period = 50;

// Every 50th frame of see_through adds one pending point. It is withheld when it would leave life
// at 1 or less while the fighter is airborne or either side is cinematic; life 10 with pending 9
// while airborne adds nothing.
void See_Through_Drain(int player) {
    Fighter& f = Fighter_Of(player);
    const Fighter& o = Opponent_Of(player);
    if (f.see_through != 1 || frame_counter % see_through_period != 0) return;
    // After a time-up the judgement decides the round; the drain must not
    // knock anyone out behind its back.
    if (time_up != 1) {
        const bool last_point = f.life - f.pending_damage <= 1;
        const bool spared = f.airborne == 1 || f.cinematic == 1 || o.cinematic == 1;
        if (!(last_point && spared)) f.pending_damage += 1;
    }
    // The knock-out check runs even after a time-up, but only while round_state is 0.
    if (f.life <= f.pending_damage && round_state == 0) {
        Hurt_Voice(player, 1);
        Apply_Root_Anchor(player);
        Start_Move_Directly(f, move_knock_out_fall);
        f.action_lock = 1;
        f.airborne = 1;
    }
}

}  // namespace

// An event below 2, or one held from the previous frame, only refreshes kind and level, so a blow
// starts just on the frame its bone first appears. A negative event is a sound cue.
void Process_Frame_Events(int player) {
    Fighter& f = Fighter_Of(player);
    const Timeline_Frame& frame = Timeline_At(player, f.frame_cursor);
    const int event = frame.timeline_event;
    const int previous = Timeline_At(player, f.frame_cursor - 1).timeline_event;
    const int value = frame.timeline_attack;

    if (event < 2 || event == previous) {
        f.attack_kind = value % 100;
        f.attack_level = value / 100;
        // Leaving attack events disarms a live blow and clears its super start-up and level.
        if (f.attack_live == 1 && event < 2) {
            f.attack_live = 0;
            f.super_startup = 0;
            f.attack_level = 0;
        }
        if (event < 0) Play_Cue(player, -event);
    } else if (Is_Attack_Bone(event) && f.action_lock != 1 && f.lying != 1) {
        Start_Attack(player, event, value);
    }

    // These run after the start so a blow can land on the frame it starts. They run every frame,
    // whatever the event.
    Body_Hit_Test(player, event);
    Projectile_Hit_Test(player);
    See_Through_Drain(player);
}

// Bones 7, 10, 13 and 16 and parts already trailing are skipped. A kind outside 1..3 lights the
// part but keeps its previous trail kind.
void Ignite_Parts(int player, int kind) {
    Fighter& f = Fighter_Of(player);
    for (int bone = std::max(f.first_bone, 0); bone <= last_target_bone; ++bone) {
        if (bone == 7 || bone == 10 || bone == 13 || bone == 16) continue;
        const auto b = At(bone);
        if (f.part_trail_active[b] != 0) continue;
        f.part_trail_active[b] = 1;
        // Staggered so the flames do not flicker in step.
        f.part_trail_age[b] = -2 * ((frame_counter + bone) % 4);
        f.part_trail_mode[b] = 0;
        if (kind >= 1 && kind <= 3) f.part_trail_kind[b] = kind - 1;
    }
}

void Ground_Impact(int player) {
    const Fighter& f = Fighter_Of(player);
    if (Opponent_Of(player).cinematic == 1) camera_shake = 1;
    const int event = Timeline_At(player, f.frame_cursor).timeline_event;
    if (event == 2 || event == 3) {
        if (event == 2) Fighter_Of(player).floored = 1;
        for (int bone = std::max(f.first_bone, 0); bone <= last_target_bone; ++bone) {
            if (bone != 2 && bone != 3 && bone != 4 && bone != 6 && bone != 9 && bone != 12 && bone != 15) continue;
            const Position_3 centre = Centre_Of(Box_Of(f, bone));
            Spawn_Hit_Spark(player, centre.x, -5.6f, centre.z, 0, -2 * ((frame_counter + bone) % 4));
        }
        // Event 3 stops here. Every other event, including 2, adds spark 6 under the body centre.
        if (event == 3) return;
    }
    const Point_3& centre = body_centre[At(player)];
    Spawn_Hit_Spark(player, centre.x, -5.65f, centre.z, 6, 0);
    if (event == 2) Queue_Sound(2 * player, body_to_floor_sound);
}
