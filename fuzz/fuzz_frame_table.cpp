// Frame tables, shared and per character: whatever the bytes, the timeline
// holds only keyframes in the banks and events and attack values with a
// meaning, and the character's ranges land on the timeline.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "assets/assets.h"
#include "fight/fight.h"
#include "fuzz/fuzz_check.h"

namespace {

void Check_Timeline(int player) {
    for (const Timeline_Frame& frame : motion_timeline[player]) {
        FUZZ_CHECK(Keyframe_In_Banks(player, frame.timeline_keyframe) == 1);
        FUZZ_CHECK(frame.timeline_event >= -204 && frame.timeline_event <= 21);
        if (frame.timeline_attack == -1) {
            FUZZ_CHECK(frame.timeline_event < 2);  // an attack's end carries no kind
        } else {
            FUZZ_CHECK(frame.timeline_attack >= 0 && frame.timeline_attack / 100 <= 7 &&
                       frame.timeline_attack % 100 <= 43);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts from an empty timeline: the banks' bounds change with
    // the shared motion's length below.
    std::memset(&motion_timeline[0], 0, sizeof motion_timeline[0]);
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
    Check_Timeline(0);
    return 0;
}
