// Skeleton files, and the refit of a small shared motion to what they hold.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "fight/fight.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A few shared keyframes with turned bones, so the refit does real sums.
    fighters[0].preload_last_keyframe = 3;
    for (int k = 0; k <= 3; ++k) {
        for (auto& bone : preload_rotations[k]) bone = {0, 500, 0, -500, 0, 0, 0, 0, 500};
    }
    if (Parse_Skeleton(data, size, "fuzz.bsc") == 1) Refit_Preload_Positions(0);
    return 0;
}
