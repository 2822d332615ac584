// Motion files of every kind, into the preload banks and a character's own
// motion, followed by the refit that reads the banks back.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "fight/fight.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const Motion_Kind kind : {Motion_Kind{true, true}, Motion_Kind{true, false}, Motion_Kind{false, true},
                                   Motion_Kind{false, false}}) {
        Parse_Own_Motion(data, size, "fuzz.fx3", kind, 1);
    }
    if (Parse_Preload_Motion(data, size, "PRELOAD.FA", Motion_Kind{false, false}) == 1) {
        for (const Fighter& fighter : fighters) {
            FUZZ_CHECK(fighter.preload_last_keyframe >= 0 &&
                       fighter.preload_last_keyframe < preload_keyframe_capacity);
        }
        Refit_Preload_Positions(0);
    }
    return 0;
}
