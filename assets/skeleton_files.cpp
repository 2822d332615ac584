// Skeleton files (".bsc") and the refit of the shared motion to a skeleton.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "assets/assets.h"
#include "core/byte_cursor.h"
#include "fight/fighter.h"
#include "graphics/graphics.h"

// Offsets indexed by bone number. A parse writes only bones 2 up to the file's last bone below
// capacity; every other entry keeps what an earlier load left in it.
std::array<Bone_Offset, bone_offset_capacity> bone_offset{};

// Parent before child, so a child's refit sees its parent's refitted place.
const std::array<Bone_Link, 17> bone_links{{{3, 5},
                                            {3, 11},
                                            {3, 4},
                                            {5, 6},
                                            {6, 7},
                                            {11, 12},
                                            {12, 13},
                                            {4, 8},
                                            {8, 9},
                                            {9, 10},
                                            {4, 14},
                                            {14, 15},
                                            {15, 16},
                                            {6, 17},
                                            {7, 19},
                                            {13, 18},
                                            {12, 20}}};

namespace {

// Each bone's record is three 32-bit floats, x, y and z.
constexpr std::size_t offset_record_size = 12;
// The last bone is a signed 16-bit field, so no skeleton needs more than this.
constexpr std::size_t skeleton_file_size_limit = 2 + offset_record_size * 32766;

// Toward zero into 16 bits; what does not fit (or is not a number, from a
// hostile skeleton) is held to the nearest 16-bit value.
std::int16_t Truncate_To_16(float value) {
    // A NaN fails every comparison below and has no integer value, so it is mapped to 0 first.
    if (std::isnan(value)) return 0;
    if (value >= 32767.0f) return std::numeric_limits<std::int16_t>::max();
    if (value <= -32768.0f) return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

// Stored entries are scaled by 1/500, so 500 on file stands for 1.0. Rotations come from the
// shared bank and positions from the given player's copy.
Matrix_3x4 Preload_Matrix(int player, int keyframe, int slot) {
    Matrix_3x4 m;
    for (int i = 0; i < 9; ++i) m.m[i] = preload_rotations[keyframe][slot][i] / 500.0f;
    for (int i = 0; i < 3; ++i) m.m[9 + i] = preload_positions[player][keyframe][slot][i] / 500.0f;
    return m;
}

}  // namespace

// The whole length is checked on a copy of the cursor before anything is stored, so a file cut
// short leaves every offset unchanged. For example, last bone 21 needs 20 records, which is 240
// bytes after the 2-byte count. Bones at or past capacity are read past with a warning.
int Parse_Skeleton(const std::uint8_t* data, std::size_t size, const char* file_name) {
    Byte_Cursor cursor(data, size);
    if (!cursor.Has(2)) return 0;
    const int last_bone = cursor.S16();
    if (last_bone < 0) return 0;
    // A last bone of 0 or 1 means no records follow.
    const std::size_t bones_on_file = last_bone > 1 ? static_cast<std::size_t>(last_bone - 1) : 0;
    if (!Byte_Cursor(cursor).Skip(bones_on_file, offset_record_size)) return 0;
    if (last_bone >= bone_offset_capacity) {
        std::printf("Load_Skeleton ERROR(%s): max_bone is too large!!!\r\n", file_name);
    }
    for (int bone = 2; bone <= last_bone; ++bone) {
        Bone_Offset offset{};
        offset.x = cursor.F32();
        offset.y = cursor.F32();
        offset.z = cursor.F32();
        if (bone < bone_offset_capacity) bone_offset[bone] = offset;
    }
    return 1;
}

int Load_Skeleton(const char* file_name) {
    std::vector<std::uint8_t> bytes;
    if (!Read_File_Bytes(file_name, skeleton_file_size_limit, bytes)) return 0;
    return Parse_Skeleton(bytes.data(), bytes.size(), file_name);
}

// Load_Skeleton must run first so bone_offset holds the new skeleton, as Load_Motion does. For
// each keyframe and each link in parent-first order, the child's offset is placed once through the
// parent's matrix and once through the child's. The child's position is then moved by the
// difference.
void Refit_Preload_Positions(int player) {
    if (player < 0 || player > 1) return;
    // The clamp keeps the keyframe index inside the banks even when the stored last keyframe is
    // larger.
    const int last = std::min(fighters[player].preload_last_keyframe, preload_keyframe_capacity - 1);
    for (int k = 0; k <= last; ++k) {
        for (const Bone_Link& link : bone_links) {
            const Bone_Offset& offset = bone_offset[link.child];
            float p1[3];
            float p2[3];
            Transform_Point(Preload_Matrix(player, k, link.parent - 2), offset.x, offset.y, offset.z, p1[0], p1[1],
                            p1[2]);
            Transform_Point(Preload_Matrix(player, k, link.child - 2), offset.x, offset.y, offset.z, p2[0], p2[1],
                            p2[2]);
            Position_Key& position = preload_positions[player][k][link.child - 2];
            for (int axis = 0; axis < 3; ++axis) {
                // Worked example: a stored 250 is 0.5. Adding a difference of 0.2 gives 0.7, which
                // is stored back as 350. Results out of 16-bit range are held at its ends.
                position[axis] = Truncate_To_16((position[axis] / 500.0f + (p1[axis] - p2[axis])) * 500.0f);
            }
        }
    }
}
