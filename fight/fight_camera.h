// The fight camera: the state that the fight logic steers (presets chosen by
// moves, knock-out close-ups, the raised pitch after a hit) beside the eased
// targets the camera moves toward once per logic frame.
#pragma once

#include <array>
#include <cstddef>

#include "fight/fight_names.h"
#include "graphics/graphics.h"

extern Point_3 camera_eye;
extern int camera_pitch_target;
extern int camera_yaw_target;
extern float camera_wanted_distance;  // eased toward; 20.0 at start
extern float camera_distance_copy;
extern int camera_view_yaw;
extern int camera_preset;         // 0 none, 1..4 move-driven, 5 and above the eye-point preset
extern int camera_preset_frames;  // frames the current preset has run
extern int ko_camera;             // 0 none, 1 or 2 the knock-out close-up
extern int camera_high;           // 1 raises the live pitch target
extern int view_base_angle;

// Win shot: the focus height by (win pose a or b, character). The content
// generator poses the winners for it.
inline constexpr std::array<std::array<float, 15>, 2> win_focus_height{{
    {1.7f, 0.6f, 1.3f, 1.7f, 1.4f, 1.8f, 1.8f, 2.5f, 2.5f, 2.5f, 2.8f, 2.0f, 2.5f, 2.5f, 1.7f},
    {1.7f, 1.6f, 2.3f, 1.5f, 1.0f, 1.8f, 1.8f, -2.5f, 4.5f, 2.5f, 2.8f, 2.0f, 1.3f, 2.5f, 1.7f},
}};
// The height the win shot aims at for a character's win pose (a or b).
inline float Win_Focus_Height(int win_move, int character) {
    return win_focus_height[win_move == move_win_pose_b ? 1 : 0][static_cast<std::size_t>(character < 0 ? 0 : character > 14 ? 14 : character)];
}

// Once per fight logic frame.
void Update_Fight_Camera();
// The camera distance that frames both fighters.
float Camera_Distance_From_Separation();
// Plays one frame of a recorded camera path turned to stand around a
// fighter; 1 when the path ended in this call (end action 0 ends an intro
// shot, 1 ends the match).
int Play_Camera_Path(int path, int player, int end_action);
// Turns camera_eye looking at camera_target into camera_yaw and camera_pitch;
// returns the distance to stand back.
float Camera_From_Eye_Look_At();
// camera_focus x and y toward camera_target.
void Ease_Camera_Focus();
// camera_pitch and camera_yaw toward their targets.
void Ease_Camera_Angles();
