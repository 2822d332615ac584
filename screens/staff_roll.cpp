// The staff roll after the last ladder stage: 24 credit pictures fading in
// and out over a turning camera, with a spinning prop flying across.
#include <algorithm>
#include <cstddef>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight_camera.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"

// Reset to 0 by Enter_Staff_Roll and raised by one every second frame of Staff_Roll_Mode. Dividing
// it by staff_roll_counts_per_picture picks the picture, capped at the last one. When it reaches
// staff_roll_length the mode hands over to the title.
int staff_roll_counter = 0;

// Entry k places picture k, which is drawn as sprite first_picture_sprite + k at this spot and
// size, so the order here must follow the order of the picture sprites.
const std::array<Staff_Roll_Place, staff_roll_pictures> staff_roll_layout{{
    {94, 109, 128, 32},                                                          // 1
    {94, 79, 128, 64},  {94, 79, 128, 64},                                      // 2, 3
    {33, 79, 256, 64},  {33, 79, 256, 64},                                      // 4, 5
    {94, 79, 128, 64},                                                          // 6
    {33, 79, 256, 64},  {33, 79, 256, 64},  {33, 79, 256, 64},                  // 7 .. 9
    {94, 79, 128, 64},                                                          // 10
    {33, 79, 256, 64},  {33, 79, 256, 64},  {33, 79, 256, 64},                  // 11 .. 13
    {33, 79, 256, 64},  {33, 79, 256, 64},  {33, 79, 256, 64},                  // 14 .. 16
    {33, 65, 256, 128}, {33, 65, 256, 128}, {33, 65, 256, 128},                 // 17 .. 19
    {33, 79, 256, 64},                                                          // 20
    {94, 79, 128, 64},                                                          // 21
    {33, 20, 256, 256}, {33, 20, 256, 256},                                     // 22, 23
    {33, 109, 256, 32},                                                         // 24
}};

namespace {

constexpr int staff_roll_track = 13;
constexpr int staff_roll_rate = 58;
constexpr int veil_sprite = 100;
constexpr int first_picture_sprite = 101;
constexpr int flying_prop = 0;

// Focus and target both go to the zero point. Pitch and yaw are written to the current and target
// values alike, so both hold the same angle.
void Set_Staff_Roll_Camera(int pitch, int yaw) {
    camera_focus = {};
    camera_target = {};
    camera_pitch = camera_pitch_target = pitch;
    camera_yaw = camera_yaw_target = yaw;
}

// The camera turns a different way under each picture, in a cycle of seven.
void Turn_Camera(int picture, int t) {
    // At t = 0 the rising yaw is 52, the yaw Enter_Staff_Roll starts from, and the falling yaw is
    // 130. Each then moves one degree per count in opposite directions.
    const int rising_yaw = Wrap_Degrees(t + 52);
    const int falling_yaw = Wrap_Degrees(130 - t);
    // Pictures 0, 7, 14 and 21 keep a fixed yaw of 90. In cases 3 to 6 the pitch also moves: t -
    // 38 climbs from -38 at t = 0, and 38 - t falls from 38.
    switch (picture % 7) {
        case 0: Set_Staff_Roll_Camera(0, 90); break;
        case 1: Set_Staff_Roll_Camera(0, rising_yaw); break;
        case 2: Set_Staff_Roll_Camera(0, falling_yaw); break;
        case 3: Set_Staff_Roll_Camera(t - 38, rising_yaw); break;
        case 4: Set_Staff_Roll_Camera(t - 38, falling_yaw); break;
        case 5: Set_Staff_Roll_Camera(38 - t, rising_yaw); break;
        default: Set_Staff_Roll_Camera(38 - t, falling_yaw); break;
    }
}

// The picture's brightness for count t within its span. It rises by 10 a count and reaches 255 at
// t = 26, because 260 is capped. It holds from 27 to 114, then falls by 10 a count from 115. It
// reaches 5 at t = 140 and 0 from t = 141 on.
int Picture_Level(int t) {
    if (t <= 26) return std::min(10 * t, 255);
    if (t >= 115) return std::max(255 - 10 * (t - 115), 0);
    return 255;
}

}  // namespace

// Each loop clears and swaps twice, so two presented frames in a row are black. This happens
// around the texture load and the track start.
void Enter_Staff_Roll() {
    staff_roll_counter = 0;
    Set_Staff_Roll_Camera(0, 52);
    // Set only here; Turn_Camera changes only pitch and yaw, so this distance holds for the whole
    // roll.
    camera_distance = 15.0f;
    for (int i = 0; i < 2; ++i) {
        Clear_Screen_Rgb(0, 0, 0);
        Clear_Depth();
        Swap_Buffers();
    }
    Load_Staff_Roll_Textures();
    Play_Cd_Track(staff_roll_track);
    for (int i = 0; i < 2; ++i) {
        Clear_Screen_Rgb(0, 0, 0);
        Swap_Buffers();
    }
    // The roll's own pace is set last, after the loads and blank frames.
    Set_Frame_Rate(staff_roll_rate);
}

void Staff_Roll_Mode(int /*round_winner*/) {
    if (staff_roll_setup_pending == 1) {
        staff_roll_setup_pending = 0;
        Enter_Staff_Roll();
    }
    // The counter stops at the end; a frame there still shows the last picture.
    const int k = std::min(staff_roll_counter / staff_roll_counts_per_picture, staff_roll_pictures - 1);
    // The count inside the current picture. For example, with N counts per picture, a counter of
    // 2N + 5 gives k = 2 and t = 5.
    const int t = staff_roll_counter - k * staff_roll_counts_per_picture;

    // The colour buffer is cleared only once t reaches 50. Before that, the veil below darkens the
    // previous frame a little at a time instead of wiping it.
    Clear_Depth();
    // Early in a picture the old image stays under the veil and leaves a trail.
    if (t >= 50) Clear_Screen_Rgb(0, 0, 0);
    Set_Camera();
    Set_Blend_Layer(13);
    Blend_Normal();
    // Drawn on every frame, whatever the value of t, with normal blending and a shade of 32.
    Draw_Sprite_Scaled_Sized_Shade(veil_sprite, 0, 0, 320, 240, 32);

    Set_Blend_Layer(45);
    Blend_Add();
    // The prop appears only for t from 3 to 44 and never over the first picture. Its x runs from
    // -25.5 at t = 3 to 36 at t = 44, 1.5 per count. The value (frame_counter % 36) * 10 steps
    // through 0, 10, ..., 350.
    if (t >= 3 && t < 45 && k >= 1) {
        Draw_Polygon_Sprite(flying_prop, 1.5f * static_cast<float>(t) - 30.0f, 0.0f, 0.0f, (frame_counter % 36) * 10, 90,
                            0, 1.7f);
    }

    Set_Blend_Layer(44);
    // Depth is cleared again so that nothing drawn earlier this frame can hide the picture.
    Clear_Depth();
    const Staff_Roll_Place& place = staff_roll_layout[static_cast<std::size_t>(k)];
    Draw_Sprite_Scaled_Tinted(first_picture_sprite + k, place.x, place.y, place.w, place.h,
                              static_cast<std::uint16_t>(Picture_Level(t)));
    Swap_Buffers();

    // Because of this, each count, and so each step of the fades and camera turns, lasts two
    // frames.
    if (frame_counter % 2 == 0) staff_roll_counter += 1;
    // This runs after the swap, so the angle set here takes effect at the next frame's Set_Camera.
    Turn_Camera(k, t);
    if (staff_roll_counter >= staff_roll_length) {
        game_mode = MODE_TITLE;
        // Title_Mode sees this flag on its first frame and runs Enter_Title before anything else.
        title_setup_pending = 1;
        Stop_Cd_Music();
    }
    Pace_Unpaced_Screen();
}
