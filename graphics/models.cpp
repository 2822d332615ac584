// The records the drawing reads, empty until the asset loaders fill them.
#include "graphics/models.h"

#include <algorithm>

// Value-initialised, so every count starts at zero and the drawing loops, which run from 1 to the
// count, do nothing until a loader fills the record.
std::array<Knight, 2> knights{};
std::array<Polygon_Sprite, 3> polygon_sprites{};
std::array<std::array<Rotation_Key, motion_bone_slots>, preload_keyframe_capacity> preload_rotations{};
std::array<std::array<std::array<Position_Key, motion_bone_slots>, preload_keyframe_capacity>, 2>
    preload_positions{};
std::array<std::array<Timeline_Frame, timeline_frame_count>, 2> motion_timeline{};
std::array<int, 2> character_id{};

// Both indices are clamped, not checked: player 5 reads side 1, and a frame of -3 reads frame 0.
const Timeline_Frame& Timeline_At(int player, int frame) {
    return motion_timeline[std::clamp(player, 0, 1)][std::clamp(frame, 0, timeline_frame_count - 1)];
}
