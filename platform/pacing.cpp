// Frame pacing: a balance of milliseconds on a 15-bit tick. Below 0 the game
// is ahead of its schedule and waits; a frame more than one period behind is
// updated without drawing until the debt is paid.
#include "platform/platform.h"

int frames_per_second = 65;
int frame_period_ms = 1000 / 65;
int pace_balance = 0;
int last_tick = 0;
int pace_now = 0;
bool frame_paced = false;

namespace {

constexpr int tick_period = 0x8000;

// Milliseconds since the last pacing step, across the tick's wrap.
int Elapsed_Since_Last_Step() {
    pace_now = Get_Ticks();
    int elapsed = pace_now - last_tick;
    if (elapsed < 0) elapsed += tick_period;
    return elapsed;
}

void Wait_Out_Balance() {
    platform_seams.wait_ms(static_cast<std::uint32_t>(-pace_balance));
    last_tick = Get_Ticks();
}

}  // namespace

int Get_Ticks() { return static_cast<int>(platform_seams.tick_ms() & 0x7fffu); }

void Set_Frame_Rate(int fps) {
    if (fps <= 0) return;
    frames_per_second = fps;
    frame_period_ms = 1000 / fps;
    pace_balance = 0;
    pace_now = 0;
    last_tick = Get_Ticks();
}

int Pace_Frame() {
    frame_paced = true;
    pace_balance += Elapsed_Since_Last_Step();
    if (pace_balance < 0) {
        Wait_Out_Balance();
        pace_balance = -frame_period_ms;
        return 1;
    }
    pace_balance -= frame_period_ms;
    last_tick = pace_now;
    return pace_balance < 0 ? 1 : 0;
}

// A screen that draws every frame forgives its lateness instead of skipping:
// it only waits when it is early, and the next frame gets one whole period.
void Pace_Unpaced_Screen() {
    frame_paced = true;
    pace_balance += Elapsed_Since_Last_Step();
    if (pace_balance < 0) {
        Wait_Out_Balance();
    } else {
        last_tick = pace_now;
    }
    pace_balance = -frame_period_ms;
}
