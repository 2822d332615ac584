// Hooks that only tests set, kept at this seam rather than in the logic that
// reads them (as the operating system's services are kept behind
// platform_seams). The game itself never changes them.
#pragma once

struct Test_Hooks {
    // 1 lets the CPU play the human sides too (the long headless runs).
    int cpu_plays_human_sides = 0;
};
extern Test_Hooks test_hooks;
