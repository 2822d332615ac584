// The versus intro, shown inside the match and demo loads: both portraits
// and name plates slide in, a white frame flashes, and a caption names the
// match. It blocks for its 19 frames and the held finished picture, and
// reads no key but ESC.
#include <algorithm>
#include <cstddef>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace {

constexpr int slide_frames = 16;  // frame 16 is the white one
constexpr int slide_step = 16;    // pixels a frame

// Sprite ids of the versus set.
constexpr int first_digit = 0;
constexpr int background_picture = 63;
constexpr int stage_left = 84;
constexpr int stage_right = 85;
constexpr int final_left = 86;
constexpr int final_right = 87;
constexpr int versus_mark = 88;
constexpr int band_picture = 89;
constexpr int bottom_band_picture = 90;
constexpr int bar_picture = 91;
constexpr int portrait_0 = 94;
constexpr int name_plate_0 = 95;
constexpr int portrait_1 = 96;
constexpr int name_plate_1 = 97;

void Draw_Caption() {
    if ((is_human[0] == 1 && is_human[1] == 1) || demo_match == 1) {
        Draw_Sprite(versus_mark, 172, 157, 0, 0);
    } else if (ladder_stage == final_stage) {
        Draw_Sprite(final_left, 48, 170, 0, 0);
        Draw_Sprite(final_right, 304, 170, 0, 0);
    } else if (ladder_stage == final_stage - 1) {
        Draw_Sprite(stage_left, 57, 173, 0, 0);
        Draw_Sprite(stage_right, 313, 173, 0, 0);
        Draw_Sprite(first_digit + 1, 338, 173, 0, 0);
        Draw_Sprite(first_digit + 0, 380, 173, 0, 0);
    } else {
        Draw_Sprite(stage_left, 92, 173, 0, 0);
        Draw_Sprite(stage_right, 348, 173, 0, 0);
        // Stages are shown from 1; a stage outside the ladder shows no digit.
        const int shown = ladder_stage + 1;
        if (shown >= 0 && shown <= 9) Draw_Sprite(first_digit + shown, 373, 173, 0, 0);
    }
}

// Frame i of the intro: 0..15 slide, 16 is white, from 17 on the picture is
// finished and captioned.
void Draw_Versus_Frame(int i) {
    const int s = std::min(i, slide_frames);
    const int left_in = slide_step * s - 256;
    const int still_out = slide_step * (slide_frames - s);
    Clear_Depth();
    Set_Blend_Layer(136);
    Draw_Sprite_Sized(background_picture, 0, 0, 512, 384);
    Draw_Sprite(portrait_0, left_in, 27, 0, 0);
    Draw_Sprite_Flip_X(portrait_1, 512 - slide_step * s, 235, 0, 0);
    Draw_Sprite_Sized(band_picture, 0, 153, 256, 128);
    Draw_Sprite_Sized(bottom_band_picture, 256, 359, 256, 26);
    Draw_Sprite_Sized_Level_Flip_X(bar_picture, 474 - slide_step * s, 93, 317, 36, 128);
    Draw_Sprite_Sized_Level(bar_picture, left_in, 257, 317, 36, 128);
    Draw_Sprite(name_plate_0, still_out + 363, 95, 0, 0);
    Draw_Sprite(name_plate_1, 25 - still_out, 259, 0, 0);
    if (i > slide_frames) Draw_Caption();
    if (i == slide_frames) {
        Clear_Depth();
        Clear_Screen_Rgb(255, 255, 255);
    }
}

// One paced frame of the intro on screen, its pictures in front. The screen
// lasts nearly two seconds inside one frame of the main loop, so it looks at
// ESC itself, as every frame of the main loop does.
void Show_Versus_Frame(int i) {
    Exit_If_Escape_Held();
    sprite_depth = 511.0f;
    Draw_Versus_Frame(i);
    sprite_depth = -100.0f;
    Swap_Buffers();
    Pace_Unpaced_Screen();
}

// The loads behind the intro take milliseconds, so on its own the finished
// picture would flash by and its caption, which says what stage comes next,
// could not be read. It stays up, redrawn and paced frame by frame at
// whatever rate runs, so the window keeps showing it.
void Hold_Finished_Picture() {
    const int frames = versus_hold_ms / std::max(1, frame_period_ms);
    for (int i = 0; i < frames; ++i) Show_Versus_Frame(versus_intro_frames - 1);
}

}  // namespace

void Play_Versus_Intro() {
    for (int i = 0; i < versus_intro_frames; ++i) Show_Versus_Frame(i);
    Play_Cd_Track_2(versus_music_track);
}

void Show_Versus_Screen() {
    for (std::size_t p = 0; p < 2; ++p) character_id[p] = selection[p] % character_id_count;
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    Play_Versus_Intro();
    Hold_Finished_Picture();
    Swap_Buffers();
}
