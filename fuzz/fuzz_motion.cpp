// Motion files of every kind, into the preload banks and a character's own
// motion, followed by the refit that reads the banks back.
//
// The game takes a motion file's kind from its name; here the first byte of
// the input picks it (bit 0 plain, bit 1 bones 19 and 20) and the rest is the
// file, so each input is parsed once per bank rather than once per kind.
// scripts/fuzz writes its seeds in this form.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "fight/fight.h"
#include "fuzz/fuzz_check.h"

namespace {
constexpr int refit_keyframe_limit = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Motion_Kind kind{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const std::uint8_t* file = data + 1;
    const std::size_t file_size = size - 1;
    Parse_Own_Motion(file, file_size, "fuzz.fx3", kind, 1);
    if (Parse_Preload_Motion(file, file_size, "PRELOAD.FA", kind) == 1) {
        for (const Fighter& fighter : fighters) {
            FUZZ_CHECK(fighter.preload_last_keyframe >= 0 &&
                       fighter.preload_last_keyframe < preload_keyframe_capacity);
        }
        // The refit does the same sums for every keyframe, and how far it
        // goes is the count just checked. A file of bone-less keyframes is a
        // few bytes that claim thousands of them, and refitting those on each
        // input held the fuzzer to a few hundred inputs a second.
        if (fighters[0].preload_last_keyframe < refit_keyframe_limit) Refit_Preload_Positions(0);
    }
    return 0;
}
