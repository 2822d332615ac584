// Frame pacing: a balance of milliseconds on a 15-bit tick.
#include "platform/platform.h"

int frames_per_second = 65;
int frame_period_ms = 1000 / 65;
int pace_balance = 0;
int last_tick = 0;
int pace_now = 0;

int Get_Ticks() { return static_cast<int>(platform_seams.tick_ms() & 0x7fffu); }

void Set_Frame_Rate(int fps) {
    if (fps <= 0) return;
    frames_per_second = fps;
    frame_period_ms = 1000 / fps;
    pace_balance = 0;
    pace_now = 0;
    last_tick = Get_Ticks();
}

int Pace_Frame() { return 1; }
