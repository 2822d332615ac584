// Start-up notices: two full-screen pictures, each fading in from black,
// holding and fading out, then the opening demo.
#include <algorithm>
#include <cmath>

#include "core/flow_state.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

// Frames advanced since the notices started. It counts every call, drawn or not, so the 520 frames
// run on game time even when the pacer skips drawing.
int notice_frames = 0;
int notice_setup_pending = 1;

namespace {

constexpr int header_sprite = 0;
constexpr int hardware_sprite = 1;
constexpr int shade_sprite = 2;

void Draw_Shade(int level) {
    Blend_Normal();
    Clear_Depth();
    Draw_Sprite_Scaled_Sized_Shade(shade_sprite, 0, 0, 320, 240, static_cast<std::uint16_t>(level));
}

// Frame n picks the picture. Frames 1..310 show the header, fading in over 1..60 and out over
// 251..310; Fade_Out_Level(60) is 255, so the screen is black at 310. Frames 311..520 show the
// hardware notice, fading in over 311..370 and out over 461..520.
void Draw_Notice(int n) {
    if (n <= 310) {
        Draw_Notice_Header();
        if (n <= 60) Draw_Shade(Fade_In_Level(n));
        if (n > 250) Draw_Shade(Fade_Out_Level(n - 250));
    } else {
        Draw_Notice_Hardware();
        if (n <= 370) Draw_Shade(Fade_In_Level(n - 310));
        if (n > 460) Draw_Shade(Fade_Out_Level(n - 460));
    }
}

}  // namespace

void Draw_Notice_Header() { Draw_Sprite_Sized(header_sprite, 0, 0, 512, 384); }
void Draw_Notice_Hardware() { Draw_Sprite_Sized(hardware_sprite, 0, 0, 512, 384); }

void Startup_Notice_Mode() {
    // Every entry shows the notices from the start.
    if (notice_setup_pending == 1) {
        notice_setup_pending = 0;
        notice_frames = 0;
    }
    if (notice_frames < notice_length) {
        Clear_Depth();
        Clear_Screen_Rgb(0, 0, 0);
        notice_frames += 1;
        if (Pace_Frame() == 1) {
            Clear_Depth();
            Draw_Notice(notice_frames);
            Swap_Buffers();
        }
    }
    // On the last frame both set-up flags are armed, so the opening starts from scratch and a
    // later return here shows the notices from their first frame.
    if (notice_frames == notice_length) {
        game_mode = MODE_OPENING;
        opening_setup_pending = 1;
        notice_setup_pending = 1;
    }
}
