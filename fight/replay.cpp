// Instant replay: recording live frames into the ring and playing them back.
// Playback simulates nothing: it copies a slot back into the live fighters,
// effects and screen state, and the frame then only poses, draws, flushes
// the slot's sounds and moves the camera.
#include "fight/replay.h"

#include <algorithm>

#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"

std::array<Replay_Slot, replay_slot_count> replay_ring{};
int replay_pos = 0;
int replay_end = 0;

namespace {

constexpr float flash_ground_height = -5.65f;

std::size_t Index(int player) { return static_cast<std::size_t>(std::clamp(player, 0, 1)); }

Replay_Slot& Next_Replay_Slot() {
    const int next = (((replay_pos + 1) % replay_slot_count) + replay_slot_count) % replay_slot_count;
    return replay_ring[static_cast<std::size_t>(next)];
}

}  // namespace

void Save_Fighter_Snapshot(int player) {
    const std::size_t p = Index(player);
    const Fighter& f = fighters[p];
    Replay_Slot& slot = Current_Replay_Slot();
    slot.pos[p] = f.pos;
    slot.height_offset[p] = f.height_offset;
    slot.body_pitch[p] = f.body_pitch;
    slot.facing[p] = f.facing;
    slot.body_roll[p] = f.body_roll;
    slot.lean[p] = f.lean;
    slot.frame_cursor[p] = f.frame_cursor;
    slot.move[p] = f.move;
    slot.crouching[p] = f.crouching;
    slot.action_lock[p] = f.action_lock;
    slot.airborne[p] = f.airborne;
    slot.getting_up[p] = f.getting_up;
    slot.darken_state = darken_state;
    slot.scene_brightness = scene_brightness;
    slot.white_flash_frames = white_flash_frames;
    slot.super_active[p] = f.super_active;
    slot.super_banner[p] = f.super_banner;
    slot.model_flash_kind = model_flash_kind;
    slot.model_flash_countdown = model_flash_countdown;
}

void Save_Effects_Snapshot() {
    Replay_Slot& slot = Current_Replay_Slot();
    for (std::size_t p = 0; p < 2; ++p) {
        const Fighter& f = fighters[p];
        std::copy_n(f.part_trail_active.begin(), replay_part_count, slot.trail_active[p].begin());
        std::copy_n(f.part_trail_age.begin(), replay_part_count, slot.trail_age[p].begin());
        std::copy_n(f.part_trail_kind.begin(), replay_part_count, slot.trail_kind[p].begin());
    }
    for (std::size_t i = 0; i < slot.sparks.size(); ++i) {
        const Hit_Spark& s = hit_sparks[i];
        slot.sparks[i] = {s.active, s.age, s.type, s.facing, s.x, s.y, s.z};
    }
    for (std::size_t i = 0; i < slot.projectiles.size(); ++i) {
        const Projectile& s = projectiles[i];
        slot.projectiles[i] = {s.active, s.age, s.kind, s.angle, s.x, s.y, s.z};
    }
    // A burst is written into the slot by the frame that throws it; the
    // slot after this one has not been played yet in this recording.
    Next_Replay_Slot().debris.flag = 0;
}

void Restore_Fighter_Snapshot(int player) {
    const std::size_t p = Index(player);
    Fighter& f = fighters[p];
    const Replay_Slot& slot = Current_Replay_Slot();
    f.pos = slot.pos[p];
    f.height_offset = slot.height_offset[p];
    f.body_pitch = slot.body_pitch[p];
    f.facing = slot.facing[p];
    f.body_roll = slot.body_roll[p];
    f.lean = slot.lean[p];
    f.frame_cursor = slot.frame_cursor[p];
    f.move = slot.move[p];
    f.crouching = slot.crouching[p];
    f.action_lock = slot.action_lock[p];
    f.airborne = slot.airborne[p];
    f.getting_up = slot.getting_up[p];

    // The flush that follows plays them again and writes the same list back.
    // A slot never written holds whatever count it was left with: at most a
    // full queue is taken.
    const int count = std::clamp(slot.sound_count, 0, sound_queue_capacity);
    sound_queue.count = count;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        sound_queue.entries[i] = {static_cast<std::int16_t>(slot.sounds[i].channel),
                                  static_cast<std::int16_t>(slot.sounds[i].id)};
    }

    if (darken_state == 0 && slot.darken_state == 1) Start_Super(player);
    darken_state = slot.darken_state;
    scene_brightness = slot.scene_brightness;
    white_flash_frames = slot.white_flash_frames;
    f.super_active = slot.super_active[p];
    f.super_banner = slot.super_banner[p];

    model_flash_kind = slot.model_flash_kind;
    if (model_flash_countdown < 1 && slot.model_flash_countdown >= 1) {
        Hit_Color_Stub(slot.model_flash_kind);
        const int kind = slot.model_flash_kind >= 1 && slot.model_flash_kind <= 3 ? slot.model_flash_kind : 4;
        Spawn_Ground_Flash(hit_point.x, flash_ground_height, 0.0f, kind);
    }
    model_flash_countdown = slot.model_flash_countdown;
}

void Restore_Effects_Snapshot() {
    const Replay_Slot& slot = Current_Replay_Slot();
    // A spark alive now but not in the slot keeps running.
    for (std::size_t i = 0; i < slot.sparks.size(); ++i) {
        const Replay_Slot::Spark& s = slot.sparks[i];
        if (s.active == 0) continue;
        Hit_Spark& live = hit_sparks[i];
        live.active = 1;
        live.age = s.age;
        live.type = s.type;
        live.facing = s.facing;
        live.x = s.x;
        live.y = s.y;
        live.z = s.z;
    }
    for (std::size_t i = 0; i < slot.projectiles.size(); ++i) {
        const Replay_Slot::Shot& s = slot.projectiles[i];
        Projectile& live = projectiles[i];
        if (s.active == 0) {
            live.active = 0;
            continue;
        }
        live.active = 1;
        live.age = s.age;
        live.kind = s.kind;
        live.angle = s.angle;
        live.x = s.x;
        live.y = s.y;
        live.z = s.z;
    }
    for (std::size_t p = 0; p < 2; ++p) {
        Fighter& f = fighters[p];
        for (std::size_t part = 0; part < static_cast<std::size_t>(replay_part_count); ++part) {
            f.part_trail_active[part] = slot.trail_active[p][part];
            if (slot.trail_active[p][part] != 1) continue;
            f.part_trail_age[part] = slot.trail_age[p][part];
            f.part_trail_kind[part] = slot.trail_kind[p][part];
        }
    }
    if (slot.debris.flag == 1) Spawn_Debris(slot.debris.side, slot.debris.x, slot.debris.y, slot.debris.z);
}
