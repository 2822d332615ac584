// The fighter record: the per-player state of a fight, two of them, zero at
// program start. Everything that fights, poses, draws or thinks reads and
// writes them by player index; the opponent of p is (p + 1) % 2.
#pragma once

#include <array>
#include <cstddef>

inline constexpr int move_count = 1000;          // move numbers 0..999
inline constexpr int fighter_bone_slots = 22;    // indexed by bone number 0..21
inline constexpr int body_bone = 4;              // its box is the body: centre, floor contact
inline constexpr int swing_chain_count = 5;
inline constexpr int swing_chain_links = 5;
inline constexpr int command_ring_length = 20;

struct Position_3 {
    float x, y, z;
};
struct Position_XZ {
    float x, z;
};

// One swing chain of loose parts (hair, cloth) hung from a bone.
struct Swing_Chain {
    int chain_active;
    int chain_bone;
    int chain_flip;
    int chain_angle_min;
    int chain_angle_max;
    int chain_last_link;
    int chain_spare_flag;  // kept with the chain, read by nothing
    std::array<float, swing_chain_links> chain_rest_x;
    std::array<float, swing_chain_links> chain_rest_y;
    std::array<float, swing_chain_links> chain_rest_z;
    Position_3 chain_anchor;
    int chain_angle;
    // Lagging link frames 1..last link + 1 (slot 0 unused): three axis rows
    // and an origin row.
    std::array<std::array<float, 12>, swing_chain_links + 1> chain_frame;
};

// World boxes of the posed body parts, by bone number.
struct Bone_Boxes {
    std::array<float, fighter_bone_slots> min_x, max_x, min_y, max_y, min_z, max_z;
};

struct Fighter {
    // Match and gauge state.
    int rounds_won;
    int win_streak;
    int life;
    int pending_damage;
    int drain_delay;
    int power;
    int power_to_add;
    int power_to_spend;
    int combo_count;
    int combo_display;
    int first_hit_pending;
    int has_jiggle;

    // Body-part trails by bone number. Attacking parts run up to bone 21,
    // so the arrays cover every bone number.
    std::array<int, fighter_bone_slots> part_trail_active;
    std::array<int, fighter_bone_slots> part_trail_age;
    std::array<int, fighter_bone_slots> part_trail_kind;
    std::array<int, fighter_bone_slots> part_trail_mode;

    // Move and placement.
    int move;
    int stance;
    int step_timer;
    Position_3 pos;
    float height_offset;
    Position_3 anchor_pos;
    float anchor_body_x;
    int body_pitch;
    int facing;
    int body_roll;

    // Move tables (timeline frame numbers by move), filled at match load.
    std::array<int, move_count> move_first_frame;
    std::array<int, move_count> move_last_frame;
    std::array<int, move_count> move_alt_first_frame;
    std::array<int, move_count> move_followup_frame;

    // Timeline position and geometry.
    int frame_cursor;
    int first_bone;
    int last_bone;
    int facing_to_opponent;
    std::array<int, 3> lean;
    Bone_Boxes bone_box;
    int anchor_saved;
    int anchor_mode;
    int grab_repeats;
    int hold_repeats;

    // Move-state flags.
    int airborne;
    int jump_direction;
    int air_attack_ready;
    int air_frames;
    int crouching;
    int turn_pending;
    int guard_slide;
    int see_through;
    int action_lock;
    int lying;
    int floored;
    int down_invulnerable;
    int getting_up;
    int rise_guard_stand;
    int rise_guard_crouch;
    int cinematic;
    int camera_variant;
    int in_command_move;
    int super_active;
    int super_banner;
    int hit_by_super;
    int chip_eighths;
    int super_startup;
    int chain_queued;
    int grab_attack;
    int freezes_opponent;
    int throw_bonus_a;
    int throw_bonus_b;
    int attack_live;
    int attack_started;
    int projectile_live;
    int attack_damage;
    int attack_class;
    int attack_level;
    int attack_kind;
    int pull_attack;
    int push_frames;
    int pull_frames;
    int push_strength;
    float hit_force;
    Position_XZ jump_step;
    int rush_repeats;
    int down_hold;

    // Command recognition and loading.
    int command_ring_pos;
    int command_id;
    std::array<int, command_ring_length> command_ring;
    int preload_last_keyframe;
    int preload_last_frame;

    std::array<Swing_Chain, swing_chain_count> swing_chains;
};
extern std::array<Fighter, 2> fighters;

extern float fighter_distance;
extern float height_difference;
extern Position_3 hit_point;
extern Position_XZ arena_centre;
extern float arena_radius;
extern int right_facing_player;
extern int left_facing_player;


// Store one move's frame range in table A or B of a player's move tables
// (the frame-table loaders fill them).
void Set_Move_Range(int player, int move, int first, int last);
void Set_Move_Range_Alt(int player, int move, int a, int b);

inline Fighter& Fighter_Of(int player) { return fighters[static_cast<std::size_t>(player)]; }
inline Fighter& Opponent_Of(int player) { return fighters[static_cast<std::size_t>((player + 1) % 2)]; }
