// Instant replay: every live fight frame is written into one slot of a ring
// of 250; playback copies slots back into the live state.
#pragma once

#include <array>

#include "fight/effects.h"
#include "fight/fighter.h"

inline constexpr int replay_slot_count = 250;
inline constexpr int replay_part_count = fighter_bone_slots;  // body parts kept per player, by bone number

struct Replay_Slot {
    std::array<Position_3, 2> pos;
    std::array<float, 2> height_offset;
    std::array<int, 2> body_pitch, facing, body_roll;
    std::array<std::array<int, 3>, 2> lean;
    std::array<int, 2> frame_cursor, move;
    std::array<int, 2> crouching, action_lock, airborne, getting_up;
    std::array<std::array<int, replay_part_count>, 2> trail_active, trail_age, trail_kind;
    struct Spark {
        int active, age, type, facing;
        float x, y, z;
    };
    std::array<Spark, hit_spark_count> sparks;
    struct Shot {
        int active, age, kind, angle;
        float x, y, z;
    };
    std::array<Shot, projectile_count> projectiles;
    int sound_count;
    struct Sound_Entry {
        int channel, id;
    };
    std::array<Sound_Entry, sound_queue_capacity> sounds;
    int darken_state, scene_brightness, white_flash_frames;
    std::array<int, 2> super_active, super_banner;
    int model_flash_kind, model_flash_countdown;
    struct Debris_Burst {
        int flag, side;
        float x, y, z;
    };
    Debris_Burst debris;
};

extern std::array<Replay_Slot, replay_slot_count> replay_ring;
extern int replay_pos;  // the slot of the current frame, 0..249
extern int replay_end;  // where a playback stops

inline Replay_Slot& Current_Replay_Slot() {
    return replay_ring[static_cast<std::size_t>(((replay_pos % replay_slot_count) + replay_slot_count) %
                                                replay_slot_count)];
}

void Save_Fighter_Snapshot(int player);
void Save_Effects_Snapshot();
void Restore_Fighter_Snapshot(int player);
void Restore_Effects_Snapshot();
