// Frame tables (".tbl", "PRELOAD.TBL"): the move tables and the motion
// timeline, and the one guarded way to read the timeline.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "assets/assets.h"
#include "core/byte_cursor.h"
#include "fight/fighter.h"


namespace {

constexpr std::size_t move_tables_size = 8000;
constexpr std::size_t table_header_size = 8004;
constexpr std::size_t frame_record_size = 18;  // keyframe, root x y z, event, attack
// The frame count is a 16-bit field, so no table needs more than this.
constexpr std::size_t table_file_size_limit = table_header_size + frame_record_size * 65536;

constexpr int last_cue = 204;
constexpr int last_bone = 21;
constexpr int last_attack_level = 7;  // levels 6 and 7 pick face pictures
constexpr int last_attack_kind = 43;

std::int16_t Checked_Event(std::int16_t event) { return event >= -last_cue && event <= last_bone ? event : 0; }

// -1 marks the frames after an attack (the sequencer looks for it). It has
// no kind, so it is kept only on a frame that starts or carries no attack
// (event code below 2), where no kind is looked up.
constexpr std::int16_t attack_over = -1;
constexpr std::int16_t first_attack_part = 2;

std::int16_t Checked_Attack(std::int16_t value, std::int16_t event) {
    if (value == attack_over && event < first_attack_part) return value;
    const bool usable = value >= 0 && value / 100 <= last_attack_level && value % 100 <= last_attack_kind;
    return usable ? value : 0;
}

// Reads `frames` frames of the four blocks; file frame j goes to timeline
// frame `first` + j while that lies on the timeline. A keyframe number that
// is not in the banks, or an event or attack value with no meaning, is
// stored as 0. Events come before attack values on file, so each attack
// value is checked against its own frame's event.
void Read_Frames(Byte_Cursor& cursor, int player, int first, std::int64_t frames, int keyframe_base) {
    auto& timeline = motion_timeline[player];
    auto on_timeline = [&](std::int64_t j) { return first + j < timeline_frame_count; };
    for (std::int64_t j = 0; j < frames; ++j) {
        const int keyframe = cursor.S16() + keyframe_base;
        if (!on_timeline(j)) continue;
        timeline[first + j].timeline_keyframe =
            Keyframe_In_Banks(player, keyframe) ? static_cast<std::int16_t>(keyframe) : std::int16_t{0};
    }
    for (std::int64_t j = 0; j < frames; ++j) {
        Root_Offset root;
        root.x = cursor.F32() * 10.0f;
        root.y = cursor.F32() * 10.0f;
        root.z = cursor.F32() * 10.0f;
        if (on_timeline(j)) timeline[first + j].timeline_root = root;
    }
    for (std::int64_t j = 0; j < frames; ++j) {
        const std::int16_t event = Checked_Event(cursor.S16());
        if (on_timeline(j)) timeline[first + j].timeline_event = event;
    }
    for (std::int64_t j = 0; j < frames; ++j) {
        const std::int16_t attack = cursor.S16();
        if (!on_timeline(j)) continue;
        Timeline_Frame& frame = timeline[first + j];
        frame.timeline_attack = Checked_Attack(attack, frame.timeline_event);
    }
}

bool Frames_Present(const Byte_Cursor& cursor, std::int64_t frames) {
    return Byte_Cursor(cursor).Skip(static_cast<std::size_t>(frames), frame_record_size);
}

}  // namespace

int Keyframe_In_Banks(int player, int keyframe) {
    const int preload_last = fighters[std::clamp(player, 0, 1)].preload_last_keyframe;
    if (keyframe < 0) return 0;
    if (keyframe <= preload_last) return keyframe < preload_keyframe_capacity ? 1 : 0;
    return keyframe - (preload_last + 1) < own_motion_capacity ? 1 : 0;
}

int Parse_Preload_Table(const std::uint8_t* data, std::size_t size, const char* file_name, int player) {
    if (player < 0 || player > 1 || size < table_header_size) return 0;
    Byte_Cursor header(data + move_tables_size, size - move_tables_size);
    const int last_frame = header.S16();
    header.U16();
    if (last_frame < 0 || !Frames_Present(header, std::int64_t{last_frame} + 1)) return 0;

    // The shared table's ranges go in as they are: a first frame below 1 or
    // a last frame past the timeline marks a move the character lacks.
    Byte_Cursor cursor(data, size);
    for (int move = 0; move < move_table_entries; ++move) {
        const int first = cursor.S16();
        const int last = cursor.S16();
        Set_Move_Range(player, move, first, last);
    }
    for (int move = 0; move < move_table_entries; ++move) {
        const int a = cursor.S16();
        const int b = cursor.S16();
        Set_Move_Range_Alt(player, move, a, b);
    }
    if (last_frame >= timeline_frame_count) {
        std::printf("Load_Preload_Table ERROR(%s): max_frame is too large!!!\r\n", file_name);
    }
    Read_Frames(header, player, 0, std::int64_t{last_frame} + 1, 0);
    fighters[player].preload_last_frame = std::min(last_frame, timeline_frame_count - 1);
    return 1;
}

int Parse_Character_Table(const std::uint8_t* data, std::size_t size, const char* file_name, int player) {
    if (player < 0 || player > 1 || size < table_header_size) return 0;
    Byte_Cursor header(data + move_tables_size, size - move_tables_size);
    const std::int64_t frames = std::int64_t{header.U16()} + 1;
    header.U16();
    if (!Frames_Present(header, frames)) return 0;

    const Fighter& fighter = fighters[player];
    const int base = std::clamp(fighter.preload_last_frame, -1, timeline_frame_count - 1);
    const int keyframe_base = fighter.preload_last_keyframe + 1;
    // A character's range replaces the shared one only when it is a real
    // range that lands on the timeline after the shared frames.
    auto usable = [&](int first, int last) {
        return first > 0 && last > 0 && last >= first && last + base + 1 < timeline_frame_count;
    };
    Byte_Cursor cursor(data, size);
    for (int move = 0; move < move_table_entries; ++move) {
        const int first = cursor.S16();
        const int last = cursor.S16();
        if (usable(first, last)) Set_Move_Range(player, move, first + base + 1, last + base + 1);
    }
    for (int move = 0; move < move_table_entries; ++move) {
        const int a = cursor.S16();
        const int b = cursor.S16();
        if (usable(a, b)) Set_Move_Range_Alt(player, move, a + base + 1, b + base + 1);
    }
    if (base + frames >= timeline_frame_count) {
        std::printf("Load_Character_Table ERROR(%s): max_frame is too large!!!\r\n", file_name);
    }
    Read_Frames(header, player, base + 1, frames, keyframe_base);
    return 1;
}

int Load_Preload_Table(const char* file_name, int player) {
    std::vector<std::uint8_t> bytes;
    if (!Read_File_Bytes(file_name, table_file_size_limit, bytes)) return 0;
    return Parse_Preload_Table(bytes.data(), bytes.size(), file_name, player);
}

int Load_Character_Table(const char* file_name, int player) {
    std::vector<std::uint8_t> bytes;
    if (!Read_File_Bytes(file_name, table_file_size_limit, bytes)) return 0;
    return Parse_Character_Table(bytes.data(), bytes.size(), file_name, player);
}
