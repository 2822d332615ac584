// The fight camera.
#include "graphics/fight_camera.h"

Point_3 camera_eye{};
int camera_pitch_target = 0;
int camera_yaw_target = 0;
float camera_wanted_distance = 20.0f;
// The wanted distance starts at 20, while this copy starts at 15, the camera distance's own start.
float camera_distance_copy = 15.0f;
int camera_view_yaw = 0;
int camera_preset = 0;
int camera_preset_frames = 0;
int ko_camera = 0;
int camera_high = 0;
int view_base_angle = 0;
