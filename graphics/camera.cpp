// The camera: a focus, two whole-degree angles, a distance and a shake
// counter, turned into the view matrix once per drawn frame; and the two
// recorded camera paths.
#include <cstdio>

#include "graphics/graphics.h"

Point_3 camera_focus{};
Point_3 camera_target{};
int camera_pitch = 0;
int camera_yaw = 0;
float camera_distance = 15.0f;
int camera_shake = 0;
const std::array<float, 10> camera_shake_table{0.0f, -0.7f, 0.2f, -0.5f, 0.15f, -0.3f, 0.1f, -0.1f, 0.05f, 0.0f};
std::array<Camera_Path, 2> camera_paths{};

void Step_Camera_Shake() {
    if (camera_shake > 0) ++camera_shake;
    // A counter written past the table's end stops instead of running on.
    if (camera_shake >= static_cast<int>(camera_shake_table.size())) camera_shake = 0;
}

void Set_Camera() {
    Step_Camera_Shake();
    const float shake = camera_shake >= 0 ? camera_shake_table[static_cast<std::size_t>(camera_shake)] : 0.0f;
    Matrix_Rotate_XYZ_Translate(view_matrix, Wrap_Degrees(359 - camera_pitch), Wrap_Degrees(camera_yaw), 0, 0, 0,
                                0);
    const auto raised_y = static_cast<float>(-(static_cast<double>(camera_focus.y) + static_cast<double>(shake)));
    float tx = 0, ty = 0, tz = 0;
    Transform_Point(view_matrix, -camera_focus.x, raised_y, -camera_focus.z, tx, ty, tz);
    view_matrix.m[9] = tx;
    view_matrix.m[10] = ty;
    view_matrix.m[11] = static_cast<float>(static_cast<double>(tz) + 2.0 * static_cast<double>(camera_distance));
}

int Camera_Path_Point(int path, int column, int frame, Point_3& point) {
    if (path < 0 || path >= static_cast<int>(camera_paths.size()) || column < 0 || column > 1 || frame < 0 ||
        frame >= camera_path_capacity) {
        std::printf("\r\r\rCamera ERROR!!!\r\r\r\n");
        return 0;
    }
    const Camera_Path& p = camera_paths[static_cast<std::size_t>(path)];
    const auto f = static_cast<std::size_t>(frame);
    const auto c = static_cast<std::size_t>(column);
    point = Point_3{p.x[f][c], p.y[f][c], p.z[f][c]};
    return 1;
}

void Clear_Model_Flag() { model_flash_kind = 0; }

void Clear_Model_Flag_And_Count() {
    model_flash_kind = 0;
    model_flash_countdown = 0;
}

void No_Op() {}

void Hit_Color_Stub(int /*colour*/) {}
