// Frame tables, shared and per character: whatever the bytes, the timeline
// holds only keyframes in the banks and events and attack values with a
// meaning, and the character's ranges land on the timeline.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "assets/assets.h"
#include "fight/fight.h"
#include "fuzz/fuzz_check.h"

namespace {

void Check_Frame(int player, const Timeline_Frame& frame) {
    FUZZ_CHECK(Keyframe_In_Banks(player, frame.timeline_keyframe) == 1);
    FUZZ_CHECK(frame.timeline_event >= -204 && frame.timeline_event <= 21);
    if (frame.timeline_attack == -1) {
        FUZZ_CHECK(frame.timeline_event < 2);  // an attack's end carries no kind
    } else {
        FUZZ_CHECK(frame.timeline_attack >= 0 && frame.timeline_attack / 100 <= 7 &&
                   frame.timeline_attack % 100 <= 43);
    }
}

// An input writes a run of frames from the start of the timeline: the
// shared table's, then the character's right after them. Checking and
// clearing all 13,500 on each input held the target to a few hundred inputs
// a second, so both stop after the last block that is not all zero bytes:
// every frame past it is byte for byte the zero frame, which is checked
// once.
constexpr int block_frames = 250;
const std::array<Timeline_Frame, block_frames> zero_block{};

int Written_End(const std::array<Timeline_Frame, timeline_frame_count>& timeline) {
    int end = timeline_frame_count;
    while (end > 0) {
        const int start = end > block_frames ? end - block_frames : 0;
        const auto bytes = static_cast<std::size_t>(end - start) * sizeof(Timeline_Frame);
        if (std::memcmp(&timeline[static_cast<std::size_t>(start)], zero_block.data(), bytes) != 0) break;
        end = start;
    }
    return end;
}

// Checks every frame; gives the end of the frames that are not all zero.
int Check_Timeline(int player) {
    const auto& timeline = motion_timeline[player];
    const int end = Written_End(timeline);
    for (int i = 0; i < end; ++i) Check_Frame(player, timeline[static_cast<std::size_t>(i)]);
    Check_Frame(player, zero_block[0]);
    return end;
}

// Frames [0, dirty_end) of player 0 may hold what the last input wrote.
int dirty_end = timeline_frame_count;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts from an empty timeline: the banks' bounds change with
    // the shared motion's length below.
    std::memset(&motion_timeline[0], 0, sizeof(Timeline_Frame) * static_cast<std::size_t>(dirty_end));
    fighters[0].preload_last_keyframe = static_cast<int>(size % preload_keyframe_capacity);
    if (Parse_Preload_Table(data, size, "PRELOAD.TBL", 0) == 1) {
        FUZZ_CHECK(fighters[0].preload_last_frame >= 0 && fighters[0].preload_last_frame < timeline_frame_count);
    }
    const Fighter before = fighters[0];
    if (Parse_Character_Table(data, size, "fuzz.tbl", 0) == 1) {
        for (int move = 0; move < move_count; ++move) {
            if (fighters[0].move_first_frame[move] != before.move_first_frame[move]) {
                FUZZ_CHECK(fighters[0].move_last_frame[move] < timeline_frame_count);
            }
        }
    }
    dirty_end = Check_Timeline(0);
    return 0;
}
