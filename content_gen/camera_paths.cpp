// The opening demo's camera: an eye path and a look-at path, one point per
// frame of the scene, relative to the fighter the camera follows. File units
// are five to a world unit.
#include <cmath>

#include "core/file_names.h"
#include "content_gen/pack.h"

namespace {

// The scene's shots: the opening demo cuts between the fighters at these
// frames; each shot circles at its own distance and height.
constexpr int scene_frames = 1281;
constexpr int cut_frames[] = {0, 118, 200, 325, 408, 453, 570, 724, 796, 851, 920, 958, 1028, 1090, 1110, 1152, scene_frames};

Bytes Path(bool eye) {
    Bytes out;
    out.I16(scene_frames);
    int shot = 0;
    for (int f = 0; f < scene_frames; ++f) {
        while (f >= cut_frames[shot + 1]) ++shot;
        const float t = static_cast<float>(f - cut_frames[shot]);
        const float start_angle = static_cast<float>((shot * 67) % 360) * 3.14159265f / 180.0f;
        const float angle = start_angle + t * 0.004f * (shot % 2 == 0 ? 1.0f : -1.0f);
        const float distance = 8.0f + static_cast<float>((shot * 5) % 6);
        const float height = -1.5f + static_cast<float>((shot * 3) % 6);
        float x = 0, y = -2.0f + 0.5f * static_cast<float>(shot % 3), z = 0;  // the chest
        if (eye) {
            x = distance * std::sin(angle);
            y = height;
            z = -distance * std::cos(angle);
        }
        out.F32(x * 5.0f);
        out.F32(y * 5.0f);
        out.F32(z * 5.0f);
    }
    return out;
}

}  // namespace

void Write_Camera_Paths(Pack& pack) {
    pack.Write(opening_camera_eye_file_name, Path(true));
    pack.Write(opening_camera_target_file_name, Path(false));
}
