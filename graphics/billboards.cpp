// Billboards and ground squares: textured squares in the 3D scene, facing
// the camera or lying on the ground, at a point the caller gives (the fight
// effects draw their sparks, debris and ground flash with them).
#include <cmath>

#include "graphics/gl_layer.h"
#include "graphics/graphics.h"

namespace {

using Emit_Function = void (*)(const Screen_Vertex&, const Screen_Vertex&, const Screen_Vertex&);

constexpr float nearest_drawn_depth = 1.0f;
constexpr float player_mark_height = -5.9f;
constexpr float ground_flash_size = 20.0f;
constexpr int ground_flash_sprite = 125;

bool Is_Slot(int slot) { return slot >= 0 && slot < texture_slot_count; }

// Whole screen pixels. A corner far off to the side (or behind the camera on
// a ground square) projects to a huge or infinite value; it is held at a
// distance that still lies far outside the window.
float Truncated_Pixel(double value) {
    constexpr double limit = 1.0e8;
    if (std::isnan(value)) return 0.0f;
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    return static_cast<float>(std::trunc(value));
}

void Project_Corner(Screen_Vertex& corner, float x, float y, float z) {
    corner.x = Truncated_Pixel(static_cast<double>(x) * focal_length / static_cast<double>(z) + 256.0);
    corner.y = Truncated_Pixel(192.0 - static_cast<double>(y) * focal_length / static_cast<double>(z));
    corner.z = z;
}

void Send_Quad(unsigned int texture, const Sprite_Quad& quad, Emit_Function emit) {
    gl::bind_texture(texture);
    gl::begin(gl::TRIANGLES);
    emit(quad.q[2], quad.q[3], quad.q[0]);
    emit(quad.q[2], quad.q[0], quad.q[1]);
    gl::end();
}

// Lays out a camera-facing square at a world point; false when the point is
// behind or too near the camera. Facing 90 shows the picture as stored, any
// other facing mirrors it left-right.
bool Place_Camera_Facing(Sprite_Quad& quad, float x, float y, float z, float size, bool facing_90) {
    float cx = 0, cy = 0, cz = 0;
    Transform_Point(view_matrix, x, y, z, cx, cy, cz);
    if (!(cz >= nearest_drawn_depth)) return false;
    const auto h = static_cast<float>(static_cast<double>(size) / 2.0);
    const float top = static_cast<float>(static_cast<double>(cy) + h);
    const float bottom = static_cast<float>(static_cast<double>(top) - size);
    const float first = facing_90 ? static_cast<float>(static_cast<double>(cx) - h)
                                  : static_cast<float>(static_cast<double>(cx) + h);
    const float second = facing_90 ? static_cast<float>(static_cast<double>(first) + size)
                                   : static_cast<float>(static_cast<double>(first) - size);
    Project_Corner(quad.q[0], first, top, cz);
    Project_Corner(quad.q[1], second, top, cz);
    Project_Corner(quad.q[2], second, bottom, cz);
    Project_Corner(quad.q[3], first, bottom, cz);
    return true;
}

// Lays out a flat square on the plane y = py centred on (px, pz); false when
// the centre is behind or too near the camera.
bool Place_On_Ground(Sprite_Quad& quad, float px, float py, float pz, float size) {
    Matrix_3x4 origin;
    Matrix_Translate(origin, 0, 0, 0);
    Matrix_Multiply(work_matrix, origin, view_matrix);
    float cx = 0, cy = 0, cz = 0;
    Transform_By_Global_Matrix(px, py, pz, cx, cy, cz);
    if (!(cz >= nearest_drawn_depth)) return false;
    const double h = static_cast<double>(size) / 2.0;
    const auto left = static_cast<float>(static_cast<double>(px) - h);
    const auto near_z = static_cast<float>(static_cast<double>(pz) - h);
    const auto right = static_cast<float>(static_cast<double>(left) + size);
    const auto far_z = static_cast<float>(static_cast<double>(near_z) + size);
    const float corners[4][2] = {{left, near_z}, {right, near_z}, {right, far_z}, {left, far_z}};
    for (std::size_t i = 0; i < 4; ++i) {
        float x = 0, y = 0, z = 0;
        Transform_By_Global_Matrix(corners[i][0], py, corners[i][1], x, y, z);
        Project_Corner(quad.q[i], x, y, z);
    }
    return true;
}

}  // namespace

Sprite_Quad billboard_quad = Fresh_Scratch_Quad();
Sprite_Quad debris_quad = Fresh_Scratch_Quad();
Sprite_Quad ground_flash_quad = Fresh_Scratch_Quad();

void Draw_Billboard_Depth_At(int slot, float size, float x, float y, float z, int facing) {
    if (!Is_Slot(slot)) return;
    if (!Place_Camera_Facing(billboard_quad, x, y, z, size, facing == 90)) return;
    Send_Quad(texture_names[static_cast<std::size_t>(slot)], billboard_quad, Emit_Tri_Tex_Z);
}

void Draw_Billboard_At(int slot, float size, float x, float y, float z, int facing) {
    if (!Is_Slot(slot)) return;
    if (!Place_Camera_Facing(billboard_quad, x, y, z, size, facing == 90)) return;
    Send_Quad(texture_names[static_cast<std::size_t>(slot)], billboard_quad, Emit_Tri_Tex);
}

void Draw_Debris_Billboard_At(int slot, float size, float x, float y, float z, int age) {
    if (!Is_Slot(slot)) return;
    if (!Place_Camera_Facing(debris_quad, x, y, z, size, true)) return;
    // Fragments darken as they age.
    const long grey = (50L - age) * 5L;
    const auto level = static_cast<std::int16_t>(grey < -32768 ? -32768 : grey > 32767 ? 32767 : grey);
    for (Screen_Vertex& corner : debris_quad.q) corner.r = corner.g = corner.b = level;
    const std::uint8_t byte = Color_Level_Byte(level);
    gl::color3ub(byte, byte, byte);
    Send_Quad(texture_names[static_cast<std::size_t>(slot)], debris_quad, Emit_Tri_Tex_Z);
    gl::color3ub(255, 255, 255);
}

void Draw_Ground_Quad_At(int slot, float size, float x, float y, float z) {
    if (!Is_Slot(slot)) return;
    if (!Place_On_Ground(billboard_quad, x, y, z, size)) return;
    Send_Quad(texture_names[static_cast<std::size_t>(slot)], billboard_quad, Emit_Tri_Tex);
}

void Draw_Player_Ground_Quad(int player, int slot, float size) {
    if (player < 0 || player > 1 || !Is_Slot(slot)) return;
    const Point_3& centre = body_centre[static_cast<std::size_t>(player)];
    if (!Place_On_Ground(billboard_quad, centre.x, player_mark_height, centre.z, size)) return;
    Send_Quad(texture_names[static_cast<std::size_t>(slot)], billboard_quad, Emit_Tri_Tex);
}

void Draw_Ground_Flash_At(float x, float y, float z, int kind) {
    Set_Blend_Layer(141);
    Blend_Add();
    if (!Place_On_Ground(ground_flash_quad, x, y, z, ground_flash_size)) return;
    struct Tint {
        std::int16_t r, g, b;
    };
    constexpr std::array<Tint, 4> tints{{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}}};
    if (kind >= 1 && kind <= 4) {
        const Tint& tint = tints[static_cast<std::size_t>(kind - 1)];
        for (Screen_Vertex& corner : ground_flash_quad.q) {
            corner.r = tint.r;
            corner.g = tint.g;
            corner.b = tint.b;
        }
    }
    const Screen_Vertex& q0 = ground_flash_quad.q[0];
    gl::color3ub(Color_Level_Byte(q0.r), Color_Level_Byte(q0.g), Color_Level_Byte(q0.b));
    const unsigned int slot = sprite_texture[ground_flash_sprite] % texture_slot_count;
    Send_Quad(texture_names[slot], ground_flash_quad, Emit_Tri_Tex);
    gl::color3ub(255, 255, 255);
}
