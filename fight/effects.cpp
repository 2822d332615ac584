// Fight effects: hit sparks, the ground flash, projectiles, the debris burst
// and body-part trails. They advance only when drawn, so a frame the pacer
// skips moves none of them.
#include "fight/effects.h"

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "fight/fighter.h"
#include "fight/replay.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

// Fixed pool that Spawn_Hit_Spark fills at its first free slot; when every slot is active a new
// spark is dropped without a trace.
std::array<Hit_Spark, hit_spark_count> hit_sparks{};
Ground_Flash ground_flash{};
std::array<Projectile, projectile_count> projectiles{};
std::array<Debris, debris_count> debris{};
// Life in drawn frames per spark type, filled by Init_Effect_Frame_Counts. While it is still all
// zero, a spark spawned at age 0 is drawn once and a delayed one is never drawn.
std::array<int, hit_spark_types> spark_life{};
// Frames a flame trail (kind 0) or a trail of kind 2 or above runs before it ends or restarts;
// Init_Effect_Frame_Counts sets it to 16.
int trail_length = 0;
// Init_Effect_Frame_Counts sets it to the unit square's corners in the order (0,0), (1,0), (1,1),
// (0,1).
std::array<std::array<float, 2>, 4> effect_quad_uv{};

namespace {

// A shot ends when its age reaches 60 unfrozen drawn frames but still moves on that last frame, so
// it travels 60 steps of 2.5, which is 150 units.
constexpr int projectile_life = 60;
constexpr int debris_life = 50;
// Scales the step_sin and step_cos entries of the owner's facing into the shot's per-frame x and z
// velocity.
constexpr float projectile_speed = 2.5f;
// Trail sparks take the shot's x but this fixed y and a z of 0, whatever the shot's own y and z
// are.
constexpr float projectile_trail_height = -5.6f;
// Trail sparks are type 0 and start at age 4, so with type 0's life of 16 each one is drawn for 12
// frames.
constexpr int projectile_trail_spark_age = 4;
// A spark of a type with no life entry goes off after the common life.
constexpr int common_spark_life = 16;

// Debris start velocities by fragment, before scaling.
constexpr std::array<float, debris_count> debris_table_x{
    0.0f, 1.0f,  1.3f, 10.0f, 12.0f, 11.0f, 13.0f, 7.5f,  9.5f,  8.5f,   11.0f, 7.5f,
    3.0f, 10.5f, 9.0f, -7.0f, -9.0f, -11.0f, -9.0f, -8.5f, -10.0f, -6.0f, -3.5f};
// Spawn_Debris divides these by 20, so fragment 2 (20.0) moves 1.0 in z per frame.
constexpr std::array<float, debris_count> debris_table_z{
    0.0f,   15.0f, 20.0f, 3.0f,   4.0f,   9.0f,   12.0f, 2.0f,  3.0f, 0.0f, 0.0f, -3.0f,
    -10.0f, -5.0f, -9.0f, -4.0f, -17.0f, -20.0f, -8.0f,  -2.0f, 6.0f, 9.0f, 15.0f};
// Spawn_Debris divides these by 50, so fragment 2 (19.5) rises 0.39 per frame. Advance_Debris adds
// no gravity, so each fragment keeps to a straight line.
constexpr std::array<float, debris_count> debris_table_y{
    15.0f, 16.5f, 19.5f, 17.0f, 18.0f, 13.5f, 9.0f, 4.0f, 3.0f,  2.0f,  1.0f,  0.0f,
    -1.0f, -4.5f, -4.5f, -4.0f, -4.5f, -5.3f, 1.5f, 10.0f, 16.0f, 11.0f, 10.0f};

// Guards the spawners against owner indices other than 0 and 1.
bool Is_Player(int player) { return player == 0 || player == 1; }

// frame_counter stays 0..29999, but a modulo that can never go negative
// keeps every texture slot and angle in range whatever it holds.
int Cycle(int value, int period) { return ((value % period) + period) % period; }

// How a spark type looks: a billboard of `base` (+ age mod 16 when
// animated) at a fixed size; types 5, 6 and the cards size themselves.
struct Spark_Look {
    // First texture slot of the type.
    int base;
    bool animated;
    // Fixed billboard size; 0 for the types whose size Draw_Spark works out from age.
    float size;
};
// Indexed by spark type 0 to 14 only; types from first_card_type up take the card branch of
// Draw_Spark and never read this table.
constexpr std::array<Spark_Look, 15> spark_looks{{
    {77, true, 4.0f},   // 0 dust
    {45, true, 4.0f},   // 1
    {45, true, 4.0f},   // 2
    {61, true, 4.0f},   // 3 guard
    {93, true, 4.0f},   // 4
    {44, false, 0.0f},  // 5 shrinking flare
    {191, true, 0.0f},  // 6 ground wave
    {109, true, 5.0f},  // 7
    {137, true, 5.0f},  // 8
    {153, true, 4.0f},  // 9
    {205, true, 5.0f},  // 10
    {221, true, 5.0f},  // 11
    {237, true, 5.0f},  // 12
    {269, true, 5.0f},  // 13
    {269, true, 7.0f},  // 14
}};
// A card of type t draws slot first_card_slot + t - first_card_type, so type 17 draws slot 303.
constexpr int first_card_type = 15;
constexpr int first_card_slot = 301;
constexpr int ground_wave_type = 6;
constexpr int ground_wave_frames = 15;
constexpr int flare_type = 5;

// Each type's branch returns at once, so a card, the ground wave and the flare never reach the
// common billboard at the end.
void Draw_Spark(int index, const Hit_Spark& s) {
    const int age = s.age;
    if (s.type >= first_card_type) {
        // Cards grow 0.35 per frame for their first 12 frames, from 2.0 to 6.2, then hold; age 4
        // gives 3.4.
        const float size = 2.0f + 0.35f * static_cast<float>(std::min(age, 12));
        Draw_Spark_Billboard(index, first_card_slot + s.type - first_card_type, size);
        return;
    }
    const Spark_Look& look = spark_looks[static_cast<std::size_t>(s.type)];
    if (s.type == ground_wave_type) {
        Set_Blend_Layer(43);
        // The texture cycles every 15 frames and the size is age + 3, so over its 15-frame life
        // the wave grows from 3 to 17 and plays its cycle once.
        Draw_Spark_Ground_Quad(index, look.base + age % ground_wave_frames, static_cast<float>(age + 3));
        return;
    }
    if (s.type == flare_type) {
        // One texture whose size is 20 - age, shrinking from 20 to 1 over the flare's 20-frame
        // life.
        Draw_Spark_Billboard(index, look.base, static_cast<float>(20 - age));
        return;
    }
    // A 16-slot cycle from base: type 3 at age 18 shows slot 63.
    Draw_Spark_Billboard(index, look.base + age % 16, look.size);
}

// The spark is drawn before it ages, so its last drawn frame is at age life - 1.
void Advance_Sparks() {
    for (int i = 0; i < hit_spark_count; ++i) {
        Hit_Spark& s = hit_sparks[static_cast<std::size_t>(i)];
        if (s.active == 0) continue;
        // A spark of an unknown type is never drawn and ends after common_spark_life frames.
        const bool known_type = s.type >= 0 && s.type < hit_spark_types;
        // A delayed spark (age below 0) counts up unseen.
        if (s.age >= 0 && known_type) Draw_Spark(i, s);
        ++s.age;
        const int life = known_type ? spark_life[static_cast<std::size_t>(s.type)] : common_spark_life;
        if (s.age >= life) s.active = 0;
    }
}

// spin steps 10 degrees per drawn frame and turns fully every 36 frames. Kinds 24, 25, 42, -300
// and 43 return from the switch; any other kind, including -100 and -200 from Spawn_Projectile, is
// drawn as an axe.
void Draw_Projectile(const Projectile& shot) {
    const int f = frame_counter;
    const int spin = Cycle(f, 36) * 10;
    switch (shot.kind) {
        case 24:
            Draw_Polygon_Sprite(0, shot.x, shot.y, shot.z, spin, shot.angle, 0, 1.4f);
            return;
        case 25:
            Draw_Polygon_Sprite(0, shot.x, shot.y, shot.z, spin, shot.angle, 0, 1.6f);
            return;
        case 42:
        case -300:
            Draw_Polygon_Sprite(1, shot.x, shot.y, shot.z, spin, shot.angle, 0, 1.7f);
            return;
        case 43:
            Draw_Polygon_Sprite(1, shot.x, shot.y, shot.z, 0, shot.angle, spin, 1.4f);
            return;
        default:
            break;
    }
    // The thrown axes turn end over end, the other way round when flying
    // from the right.
    const bool small_axe = shot.kind == -100;
    // The small axe turns 30 degrees a frame, a full turn every 12 frames; any other kind here
    // turns 20 degrees a frame, every 18 frames.
    const int turn = small_axe ? Cycle(f, 12) * 30 : Cycle(f, 18) * 20;
    // Facing 90 mirrors the turn: a turn of 60 becomes 299.
    const int roll = shot.angle == 90 ? 359 - turn : turn;
    Set_Blend_Layer(40);
    Draw_Polygon_Sprite(2, shot.x, shot.y, shot.z, 90, roll, 90, small_axe ? 1.2f : 1.7f);
    // This restores the layer 41 additive state that Draw_Fight_Effects sets, so shots later in
    // the same loop draw as the first one did.
    Set_Blend_Layer(41);
    Blend_Add();
}

// True during hit stop or while either fighter's freezes_opponent is set.
bool Fight_Frozen() {
    return hit_stop >= 1 || fighters[0].freezes_opponent != 0 || fighters[1].freezes_opponent != 0;
}

// The shot is drawn before the freeze check, so a frozen shot keeps its age, trail and position.
void Advance_Projectiles() {
    for (Projectile& shot : projectiles) {
        if (shot.active == 0) continue;
        Draw_Projectile(shot);
        // Frozen shots hang in the air but stay in view.
        if (Fight_Frozen()) continue;
        ++shot.age;
        if (shot.age >= projectile_life) shot.active = 0;
        // The trail follows frame_counter, not the shot's age, so sparks land on every fourth
        // clock frame, and frozen frames leave none.
        if (Cycle(frame_counter, 4) == 0) {
            Spawn_Hit_Spark(shot.owner, shot.x, projectile_trail_height, 0.0f, 0, projectile_trail_spark_age);
        }
        shot.x += shot.velocity_x;
        shot.y += shot.velocity_y;
        shot.z += shot.velocity_z;
    }
}

// Each fragment is drawn before it moves and ends after 50 drawn frames.
void Advance_Debris() {
    for (int i = 0; i < debris_count; ++i) {
        Debris& d = debris[static_cast<std::size_t>(i)];
        if (d.active == 0) continue;
        Draw_Debris_Billboard(i, 94, 0.5f);
        d.x += d.velocity_x;
        d.y += d.velocity_y;
        d.z += d.velocity_z;
        ++d.age;
        if (d.age >= debris_life) d.active = 0;
    }
}

// Whether a fighter's move runs on for more than `margin` frames, so a trail
// is worth starting again.
bool Move_Runs_Past(const Fighter& f, int margin) {
    // A move outside the tables never lets a trail restart.
    if (f.move < 0 || f.move >= move_count) return false;
    // With a last frame of 40 and a margin of 16, a trail restarts only while frame_cursor is
    // below 24.
    return f.frame_cursor < f.move_last_frame[static_cast<std::size_t>(f.move)] - margin;
}

// Each active part's trail is drawn at the centre of that part's bone box; a negative age delays
// it without drawing.
void Advance_Trails(int player) {
    Fighter& f = Fighter_Of(player);
    const Bone_Boxes& box = f.bone_box;
    for (std::size_t part = 0; part < fighter_bone_slots; ++part) {
        if (f.part_trail_active[part] == 0) continue;
        int& age = f.part_trail_age[part];
        const int kind = f.part_trail_kind[part];
        const int mode = f.part_trail_mode[part];
        if (age >= 0) {
            const float x = (box.min_x[part] + box.max_x[part]) / 2.0f;
            const float y = (box.min_y[part] + box.max_y[part]) / 2.0f;
            const float z = (box.min_z[part] + box.max_z[part]) / 2.0f;
            // Kinds 0 and 2 index by raw age, so their slot range grows with trail_length; kind 1
            // wraps every 16 slots over its 32-frame run.
            if (kind == 0) Draw_Billboard_At(253 + age, 3.0f, x, y, z, f.facing);
            if (kind == 1) Draw_Billboard_At(285 + age % 16, 4.0f, x, y, z, f.facing);
            if (kind == 2) Draw_Billboard_At(205 + age, 3.0f, x, y, z, f.facing);
        }
        ++age;
        // Flames lit by a burning hit keep burning while the fighter is still
        // locked in the move; a trail lit by the move's own frames keeps going
        // for the whole move.
        if (kind == 0 && age >= trail_length) {
            // A flame restarts only when the fighter's action_lock is 1, its mode is 0 and the
            // move has more than 16 frames left.
            const bool again = f.action_lock == 1 && mode == 0 && Move_Runs_Past(f, 16);
            if (again) {
                age = 0;
            } else {
                f.part_trail_active[part] = 0;
            }
        } else if (kind == 1 && age >= 32) {
            // Kind 1 also restarts in mode 1 whatever the lock is, as long as more than 32 frames
            // of the move remain.
            const bool again = ((f.action_lock == 1 && mode == 0) || mode == 1) && Move_Runs_Past(f, 32);
            if (again) {
                age = 0;
            } else {
                f.part_trail_active[part] = 0;
            }
        } else if (kind != 0 && kind != 1 && age >= trail_length) {
            f.part_trail_active[part] = 0;
        }
    }
}

}  // namespace

// Must run before any spark is spawned. The flare's 20 matches its 20 - age size reaching 1, and
// the ground wave's 15 matches its 15-frame cycle.
void Init_Effect_Frame_Counts() {
    spark_life.fill(16);
    spark_life[5] = 20;
    spark_life[6] = 15;
    for (int type = first_card_type; type < hit_spark_types; ++type) spark_life[static_cast<std::size_t>(type)] = 20;
    trail_length = 16;
    effect_quad_uv = {{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}};
}

// Sparks from an index other than 0 or 1 are ignored. The spark keeps the player's facing at
// spawn, and a negative age delays it by that many frames.
void Spawn_Hit_Spark(int player, float x, float y, float z, int type, int age) {
    if (!Is_Player(player)) return;
    for (Hit_Spark& s : hit_sparks) {
        if (s.active != 0) continue;
        s = Hit_Spark{1, age, type, Fighter_Of(player).facing, x, y, z};
        return;
    }
}

// There is a single flash: a new one replaces the current one even while it is still showing.
void Spawn_Ground_Flash(float x, float y, float z, int kind) { ground_flash = Ground_Flash{1, 0, kind, x, y, z}; }

// Shots start at z 0 with no vertical velocity, so they fly level at the given y. Only the kind-25
// path gives strength 10; every other shot gets 1.
void Spawn_Projectile(int owner, float x, float y, int hit_class, int damage, int kind) {
    if (!Is_Player(owner)) return;
    for (Projectile& shot : projectiles) {
        if (shot.active != 0) continue;
        const int character = character_id[static_cast<std::size_t>(owner)];
        int strength = 1;
        if (kind == 25) {
            // Character 6's kind 25 becomes -300 and is drawn like kind 42; character 13's becomes
            // -200 and falls to the large axe. Kind 25 from any other character keeps its kind.
            if (character == 13) kind = -200;
            if (character == 6) kind = -300;
            strength = 10;
        } else if (character == 13) {
            kind = -100;
        }
        const int angle = Fighter_Of(owner).facing;
        const auto a = static_cast<std::size_t>(Wrap_Degrees(angle));
        // Clears whatever the slot's previous shot left in the fields not set below.
        shot = Projectile{};
        shot.active = 1;
        shot.owner = owner;
        shot.hit_class = hit_class;
        shot.angle = angle;
        shot.damage = damage;
        shot.age = 0;
        shot.kind = kind;
        shot.x = x;
        shot.y = y;
        shot.z = 0.0f;
        shot.velocity_x = step_sin[a] * projectile_speed;
        shot.velocity_y = 0.0f;
        shot.velocity_z = step_cos[a] * projectile_speed;
        shot.strength = strength;
        return;
    }
}

// Every fragment is refilled at once, so a new burst restarts any burst still in flight.
void Spawn_Debris(int side, float x, float y, float z) {
    // The burst flies mostly away from the side named.
    const bool toward_left = side == right_facing_player;
    for (std::size_t i = 0; i < debris_count; ++i) {
        // The table's x is mirrored for the left-flying side. Fragment 3 (10.0) gives base 0.2 and
        // moves 0.8 per frame on the other side, or -0.8 here.
        const float base = (toward_left ? -debris_table_x[i] : debris_table_x[i]) / 50.0f;
        const float forward_weight = toward_left ? 1.5f : 4.0f;
        const float backward_weight = toward_left ? 4.0f : 1.5f;
        Debris& d = debris[i];
        d.active = 1;
        d.age = 0;
        d.x = x;
        d.y = y;
        d.z = z;
        d.velocity_x = base * (base >= 0.0f ? forward_weight : backward_weight);
        d.velocity_y = debris_table_y[i] / 50.0f;
        d.velocity_z = debris_table_z[i] / 20.0f;
    }
    // The burst is written to the current replay slot only while ko_replay_pass and
    // round_replay_on are both below 1.
    if (ko_replay_pass < 1 && round_replay_on < 1) {
        Current_Replay_Slot().debris = Replay_Slot::Debris_Burst{1, side, x, y, z};
    }
}

// The ground flash and the trails' kind and mode are left as they are; only the active flags and
// trail ages are reset.
void Clear_Effects() {
    for (Hit_Spark& s : hit_sparks) s.active = 0;
    for (Projectile& shot : projectiles) shot.active = 0;
    for (Debris& d : debris) d.active = 0;
    for (Fighter& f : fighters) {
        f.part_trail_active.fill(0);
        f.part_trail_age.fill(0);
    }
}

// A spark index out of range draws nothing.
void Draw_Spark_Billboard(int spark, int slot, float size) {
    if (spark < 0 || spark >= hit_spark_count) return;
    const Hit_Spark& s = hit_sparks[static_cast<std::size_t>(spark)];
    Draw_Billboard_Depth_At(slot, size, s.x, s.y, s.z, s.facing);
}

void Draw_Debris_Billboard(int fragment, int slot, float size) {
    if (fragment < 0 || fragment >= debris_count) return;
    const Debris& d = debris[static_cast<std::size_t>(fragment)];
    Draw_Debris_Billboard_At(slot, size, d.x, d.y, d.z, d.age);
}

void Draw_Spark_Ground_Quad(int spark, int slot, float size) {
    if (spark < 0 || spark >= hit_spark_count) return;
    const Hit_Spark& s = hit_sparks[static_cast<std::size_t>(spark)];
    Draw_Ground_Quad_At(slot, size, s.x, s.y, s.z);
}

void Draw_Ground_Flash(int flash) {
    // Any index but 0 draws nothing.
    if (flash != 0) return;  // there is one flash
    Draw_Ground_Flash_At(ground_flash.x, ground_flash.y, ground_flash.z, ground_flash.kind);
}

// Effects advance only here, so this must run once per drawn frame. Sparks and projectiles draw on
// layer 41, debris on 46 and trails on 43, each with additive blending; the power-charge ground
// quad cycles through 20 slots.
void Draw_Fight_Effects() {
    Set_Blend_Layer(41);
    Blend_Add();
    for (int player = 0; player < 2; ++player) {
        if (Fighter_Of(player).move == move_power_charge) {
            Draw_Player_Ground_Quad(player, 169 + Cycle(frame_counter, 20), 15.0f);
        }
    }
    Advance_Sparks();
    Advance_Projectiles();
    Set_Blend_Layer(46);
    Blend_Add();
    Advance_Debris();
    Set_Blend_Layer(43);
    Blend_Add();
    Advance_Trails(0);
    Advance_Trails(1);
}
