// Motion files: the shared preload motion and each character's own motion.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "core/byte_cursor.h"
#include "fight/fighter.h"

namespace {

constexpr int last_motion_bone = 21;
constexpr std::size_t plain_record_size = 24;
constexpr std::size_t packed_record_size = 18;

// Twice a file that fills a bank's every keyframe with every bone slot in
// the larger record: a longer file holds far more than the bank can take
// and is refused before it is read.
constexpr std::size_t Motion_File_Size_Limit(int keyframe_capacity) {
    return 2 * (4 + static_cast<std::size_t>(keyframe_capacity) * motion_bone_slots * plain_record_size);
}

// Bones 17 and 18 copy bones 7 and 13, bone 21 rides on bone 3, and only the
// X kind stores bones 19 and 20. Bones past 21 may be on file; they are read
// past and never stored.
bool Bone_Has_Data(int bone, Motion_Kind kind) {
    if (bone == 17 || bone == 18 || bone == last_motion_bone) return false;
    if (bone == 19 || bone == 20) return kind.has_bones_19_20;
    return true;
}

// How many of the bones 2..`last_bone` have a record on file.
std::size_t Bones_On_File(int last_bone, Motion_Kind kind) {
    std::size_t bones = 0;
    if (last_bone >= 2) bones += static_cast<std::size_t>(std::min(last_bone, 16) - 1);  // bones 2..16
    if (kind.has_bones_19_20) bones += (last_bone >= 19 ? 1u : 0u) + (last_bone >= 20 ? 1u : 0u);
    if (last_bone > last_motion_bone) bones += static_cast<std::size_t>(last_bone - last_motion_bone);
    return bones;
}

// Three matrix entries as base-1000 digits with a bias of 500.
void Unpack_Entries(std::int32_t n, std::int16_t* out) {
    out[0] = static_cast<std::int16_t>(n % 1000 - 500);
    out[1] = static_cast<std::int16_t>((n / 1000) % 1000 - 500);
    out[2] = static_cast<std::int16_t>(n / 1000000 - 500);
}

Bone_Motion Read_Bone_Record(Byte_Cursor& cursor, Motion_Kind kind) {
    Bone_Motion record{};
    if (kind.plain) {
        for (int i = 0; i < 9; ++i) record[i] = cursor.S16();
    } else {
        for (int i = 0; i < 3; ++i) Unpack_Entries(cursor.S32(), &record[3 * i]);
    }
    for (int i = 9; i < 12; ++i) record[i] = cursor.S16();
    return record;
}

// Where one keyframe's bones go: the preload banks (rotations shared,
// positions into both players' copies) or one player's own motion.
struct Preload_Target {
    void Put(int keyframe, int slot, const Bone_Motion& record) {
        std::copy_n(record.begin(), 9, preload_rotations[keyframe][slot].begin());
        for (auto& player_positions : preload_positions) {
            std::copy_n(record.begin() + 9, 3, player_positions[keyframe][slot].begin());
        }
    }
    Bone_Motion Get(int keyframe, int slot) const {
        Bone_Motion record{};
        std::copy_n(preload_rotations[keyframe][slot].begin(), 9, record.begin());
        std::copy_n(preload_positions[0][keyframe][slot].begin(), 3, record.begin() + 9);
        return record;
    }
};

struct Own_Target {
    void Put(int keyframe, int slot, const Bone_Motion& record) { knights[player].own_motion[keyframe][slot] = record; }
    Bone_Motion Get(int keyframe, int slot) const { return knights[player].own_motion[keyframe][slot]; }
    int player;
};

// Parses a motion image into `target`; keyframes from `capacity` on and
// bones past 21 are read past, with a warning. Returns the last keyframe
// stored, or -1 (nothing stored) for a file cut short.
template <typename Target>
int Parse_Motion(const std::uint8_t* data, std::size_t size, const char* file_name, const char* loader,
                 Motion_Kind kind, Target& target, int capacity) {
    Byte_Cursor cursor(data, size);
    if (!cursor.Has(4)) return -1;
    const int last_keyframe = cursor.U16();
    const int last_bone = cursor.U16();
    const std::size_t record_size = kind.plain ? plain_record_size : packed_record_size;
    const std::size_t keyframe_size = Bones_On_File(last_bone, kind) * record_size;
    {
        Byte_Cursor probe = cursor;
        if (!probe.Skip(static_cast<std::size_t>(last_keyframe) + 1, keyframe_size)) return -1;
    }
    if (last_keyframe >= capacity) std::printf("%s ERROR(%s): max_keyframe is too large!!!\r\n", loader, file_name);
    if (last_bone > last_motion_bone) std::printf("%s ERROR(%s): max_bone is too large!!!\r\n", loader, file_name);
    const int stored_last = last_keyframe < capacity ? last_keyframe : capacity - 1;

    // Bones past 21 and keyframes past the bank are read past in one step
    // each: the counts are 16-bit, and a file of a few bytes may claim tens
    // of thousands of empty ones.
    const int last_stored_bone = std::min(last_bone, last_motion_bone);
    const std::size_t bones_past =
        last_bone > last_motion_bone ? static_cast<std::size_t>(last_bone - last_motion_bone) : 0;
    for (int k = 0; k <= stored_last; ++k) {
        for (int bone = 2; bone <= last_stored_bone; ++bone) {
            if (bone == 17 || bone == 18) {
                target.Put(k, bone - 2, target.Get(k, bone == 17 ? 5 : 11));
            } else if ((bone == 19 || bone == 20) && !kind.has_bones_19_20) {
                Bone_Motion record{};
                const Bone_Motion source = target.Get(k, bone == 19 ? 5 : 11);
                std::copy_n(source.begin() + 9, 3, record.begin() + 9);
                target.Put(k, bone - 2, record);
            } else if (Bone_Has_Data(bone, kind)) {
                target.Put(k, bone - 2, Read_Bone_Record(cursor, kind));
            }
        }
        cursor.Skip(bones_past, record_size);
    }
    cursor.Skip(static_cast<std::size_t>(last_keyframe - stored_last), keyframe_size);
    return stored_last;
}

}  // namespace

Motion_Kind Motion_Kind_Of(const char* file_name) {
    const char* dot = std::strchr(file_name, '.');
    Motion_Kind kind{false, true};
    if (dot == nullptr) return kind;
    const std::size_t after = std::strlen(dot + 1);
    kind.plain = after >= 3 && dot[3] == '3';
    kind.has_bones_19_20 = !(after >= 2 && (dot[2] == 'A' || dot[2] == 'a'));
    return kind;
}

int Parse_Preload_Motion(const std::uint8_t* data, std::size_t size, const char* file_name, Motion_Kind kind) {
    Preload_Target target;
    const int last =
        Parse_Motion(data, size, file_name, "Load_Preload_Motion", kind, target, preload_keyframe_capacity);
    if (last < 0) return 0;
    for (Fighter& fighter : fighters) {
        fighter.first_bone = 2;
        fighter.preload_last_keyframe = last;
    }
    return 1;
}

int Parse_Own_Motion(const std::uint8_t* data, std::size_t size, const char* file_name, Motion_Kind kind,
                     int player) {
    if (player < 0 || player > 1) return 0;
    Own_Target target{player};
    return Parse_Motion(data, size, file_name, "Load_Motion", kind, target, own_motion_capacity) < 0 ? 0 : 1;
}

int Load_Preload_Motion(const char* file_name) {
    std::vector<std::uint8_t> bytes;
    if (!Read_File_Bytes(file_name, Motion_File_Size_Limit(preload_keyframe_capacity), bytes)) return 0;
    return Parse_Preload_Motion(bytes.data(), bytes.size(), file_name, Motion_Kind_Of(file_name));
}

int Load_Motion(const char* motion_file_name, const char* skeleton_file_name, int player) {
    const Motion_Kind kind = Motion_Kind_Of(motion_file_name);
    Load_Skeleton(skeleton_file_name);  // on failure the previous offsets stay
    Refit_Preload_Positions(player);
    std::vector<std::uint8_t> bytes;
    if (!Read_File_Bytes(motion_file_name, Motion_File_Size_Limit(own_motion_capacity), bytes) ||
        Parse_Own_Motion(bytes.data(), bytes.size(), motion_file_name, kind, player) == 0) {
        std::printf("file open error %s\n", motion_file_name);
        return 0;
    }
    return 1;
}
