// Shared by every fuzz target. The game prints a warning for each count it
// clamps and each file it finds odd; at tens of thousands of inputs a second
// those lines fill the disk in minutes and bury the fuzzer's report. They go
// nowhere here. The fuzzer, the sanitizers and FUZZ_CHECK write to stderr,
// which stays.
#include <cstdio>

#include "platform/platform.h"

namespace {
void Discard_Debug_Output(const char*) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A failed reopen leaves stdout closed, which is just as quiet.
    static_cast<void>(std::freopen("/dev/null", "w", stdout));
    platform_seams.debug_output = Discard_Debug_Output;
    return 0;
}
