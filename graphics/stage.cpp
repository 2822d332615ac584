// Stage meshes and their drawing: the floor grid repeated around the camera,
// the light layer carried along with it, and the sliding backdrop panorama.
// Only the pictures come from files; the geometry is built here.
#include <cstdio>
#include <cstdlib>

#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

Stage_Mesh floor_mesh{};
Stage_Mesh light_layer_mesh{};
Backdrop_Mesh backdrop_mesh{};
Backdrop_Offsets backdrop_offsets{};
int light_layer_on = 0;

namespace {

using D = double;

constexpr int grid_side = 8;        // vertices along each edge of a grid
constexpr int grid_squares = 7;     // squares along each edge
constexpr float tile_span = 70.0f;  // one floor tile, and the step between tiles
constexpr float floor_height = -5.9f;
constexpr float light_layer_height = -5.8f;

std::array<Screen_Vertex, stage_vertex_capacity> floor_work{};
std::array<Screen_Vertex, stage_vertex_capacity> light_work{};
std::array<Screen_Vertex, 20> backdrop_work{};

void Bind_Slot(int slot) {
    if (slot >= 0 && slot < texture_slot_count) gl::bind_texture(texture_names[static_cast<std::size_t>(slot)]);
}

// The picture goes into the next free slot; with every slot taken it is
// skipped and the mesh keeps its old slot. A stage without its pictures
// cannot be fought on: a failed load ends the program with the code. The
// floor builders report their code before the message, the others after it.
enum class Code_Order { before_message, after_message };

void Load_Stage_Picture(const char* file_name, int& slot, const char* code, Code_Order order) {
    if (texture_count >= texture_slot_count) return;
    if (Load_Texture_Slot(file_name, texture_count) == 0) {
        if (order == Code_Order::before_message) Debug_Output(code);
        std::printf("Texture Loading Error %s\n", file_name);
        if (order == Code_Order::after_message) Debug_Output(code);
        Before_Exit_Hook();
        End_Process(std::atoi(code));
    }
    slot = texture_count;
    texture_count += 1;
}

// An 8 x 8 grid of squares `spacing` apart, centred on the origin at height y.
void Build_Grid(Stage_Mesh& mesh, float spacing, float y) {
    const float offset = spacing * grid_squares / 2.0f;
    // Texture coordinates step by the single-precision seventh, reaching 1.0 at 7.
    const float seventh = 1.0f / 7.0f;
    mesh.vertex_count = grid_side * grid_side;
    float v = 0.0f;
    for (int row = 0; row < grid_side; ++row) {
        float u = 0.0f;
        for (int column = 0; column < grid_side; ++column) {
            const auto k = static_cast<std::size_t>(grid_side * row + column);
            mesh.x[k] = static_cast<float>(column) * spacing - offset;
            mesh.y[k] = y;
            mesh.z[k] = static_cast<float>(row) * spacing - offset;
            mesh.u[k] = u;
            mesh.v[k] = v;
            u += seventh;
        }
        v += seventh;
    }
    int face = 0;
    for (int row = 0; row < grid_squares; ++row) {
        for (int column = 0; column < grid_squares; ++column) {
            const int k = grid_side * row + column;
            mesh.faces[static_cast<std::size_t>(face++)] = {k, k + grid_side, k + grid_side + 1};
            mesh.faces[static_cast<std::size_t>(face++)] = {k, k + grid_side + 1, k + 1};
        }
    }
    mesh.face_count = face;
}

// Which sides of the view a camera-space point lies beyond: left, right,
// above, below the window's edges as seen from the eye, at any depth.
unsigned Outside_View(const Screen_Vertex& p) {
    const D x = p.x, y = p.y, z = p.z;
    const D half_width = 256.0 / focal_length, half_height = 192.0 / focal_length;
    return (x < -half_width * z ? 1u : 0u) | (x > half_width * z ? 2u : 0u) | (y > half_height * z ? 4u : 0u) |
           (y < -half_height * z ? 8u : 0u);
}

void Send_Mesh_Faces(const Stage_Mesh& mesh, const std::array<Screen_Vertex, stage_vertex_capacity>& work) {
    std::array<unsigned, stage_vertex_capacity> outside{};
    for (int i = 0; i < mesh.vertex_count; ++i)
        outside[static_cast<std::size_t>(i)] = Outside_View(work[static_cast<std::size_t>(i)]);
    gl::begin(gl::TRIANGLES);
    for (int i = 0; i < mesh.face_count; ++i) {
        const auto& f = mesh.faces[static_cast<std::size_t>(i)];
        const auto a = static_cast<std::size_t>(f[0]), b = static_cast<std::size_t>(f[1]),
                   c = static_cast<std::size_t>(f[2]);
        // A face wholly beyond one edge of the view cannot show a pixel.
        if ((outside[a] & outside[b] & outside[c]) != 0) continue;
        Clip_Project_Triangle(work[a], work[b], work[c]);
    }
    gl::end();
}

void Fill_Work_Vertex(Screen_Vertex& out, float x, float y, float z, float u, float v) {
    Transform_By_Global_Matrix(x, y, z, out.x, out.y, out.z);
    out.u = u;
    out.v = v;
}

float Shake_Offset() {
    if (camera_shake < 0 || camera_shake >= static_cast<int>(camera_shake_table.size())) return 0.0f;
    return camera_shake_table[static_cast<std::size_t>(camera_shake)];
}

// work_matrix = a view turned by the pitch alone (no yaw), with its origin
// at (x, focus y + shake, z): the light layer and the backdrop keep their
// orientation whatever the yaw.
void Set_Pitch_Only_View(int angle, float x, float z, float shake) {
    Matrix_Rotate_X(work_matrix, Wrap_Degrees(angle));
    float tx = 0, ty = 0, tz = 0;
    const auto lowered_y = static_cast<float>(-(D{camera_focus.y} + D{shake}));
    Transform_Point(work_matrix, -x, lowered_y, -z, tx, ty, tz);
    work_matrix.m[9] = tx;
    work_matrix.m[10] = ty;
    work_matrix.m[11] = static_cast<float>(D{tz} + 2.0 * D{camera_distance});
}

}  // namespace

void Load_Floor_Quad(const char* file_name) {
    Load_Stage_Picture(file_name, floor_mesh.texture_slot, "017", Code_Order::before_message);
    constexpr float corners[4][2] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        floor_mesh.x[i] = corners[i][0];
        floor_mesh.y[i] = floor_height;
        floor_mesh.z[i] = corners[i][1];
        floor_mesh.u[i] = uv[i][0];
        floor_mesh.v[i] = uv[i][1];
    }
    floor_mesh.vertex_count = 4;
    floor_mesh.faces[0] = {0, 1, 2};
    floor_mesh.faces[1] = {0, 2, 3};
    floor_mesh.face_count = 2;
}

void Load_Floor(const char* file_name) {
    Load_Stage_Picture(file_name, floor_mesh.texture_slot, "018", Code_Order::before_message);
    Build_Grid(floor_mesh, 10.0f, floor_height);
}

void Load_Light_Layer(const char* file_name) {
    Load_Stage_Picture(file_name, light_layer_mesh.texture_slot, "019", Code_Order::after_message);
    Build_Grid(light_layer_mesh, 20.0f, light_layer_height);
}

void Load_Backdrop(const char* first, const char* second, const char* third) {
    Load_Stage_Picture(first, backdrop_mesh.texture_slots[0], "021", Code_Order::after_message);
    Load_Stage_Picture(second, backdrop_mesh.texture_slots[1], "022", Code_Order::after_message);
    Load_Stage_Picture(third, backdrop_mesh.texture_slots[2], "023", Code_Order::after_message);
    constexpr float width = 120.0f;
    constexpr std::array<float, 4> across{0.0f, 0.33f, 0.67f, 1.0f};
    constexpr float bottom = -6.1f;
    const float top = 130.0f * 0.33f + bottom;
    const float depth = 0.58f * 80.0f;
    for (std::size_t i = 0; i < 8; ++i) {
        backdrop_mesh.x[i] = width * across[i % 4];
        backdrop_mesh.y[i] = i < 4 ? top : bottom;
        backdrop_mesh.z[i] = depth;
    }
    backdrop_mesh.u = {0, 1, 1, 0};
    backdrop_mesh.v = {0, 0, 1, 1};
    backdrop_mesh.panels = {{{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}}};
    backdrop_mesh.point_count = 8;
    backdrop_mesh.panel_count = 3;
}

void Draw_Floor_Tile(float x_offset, float z_offset) {
    for (int i = 0; i < floor_mesh.vertex_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Fill_Work_Vertex(floor_work[k], static_cast<float>(D{x_offset} + D{floor_mesh.x[k]}), floor_mesh.y[k],
                         static_cast<float>(D{z_offset} + D{floor_mesh.z[k]}), floor_mesh.u[k], floor_mesh.v[k]);
    }
    Send_Mesh_Faces(floor_mesh, floor_work);
}

void Draw_Floor_Grid() {
    // The cell of the camera focus, truncated toward zero.
    const int cx = Truncate_To_Pixel(D{camera_focus.x} / D{tile_span});
    const int cz = Truncate_To_Pixel(D{camera_focus.z} / D{tile_span});
    Matrix_3x4 origin;
    Matrix_Translate(origin, 0, 0, 0);
    Matrix_Multiply(work_matrix, origin, view_matrix);
    Bind_Slot(floor_mesh.texture_slot);
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            Draw_Floor_Tile(static_cast<float>(D{tile_span} * (cx + dx)), static_cast<float>(D{tile_span} * (cz + dz)));
        }
    }
    if (light_layer_on == 1) {
        Set_Blend_Layer(201);
        Draw_Light_Layer();
    }
}

void Draw_Floor_Single() {
    Matrix_3x4 origin;
    Matrix_Translate(origin, 0, 0, 0);
    Matrix_Multiply(work_matrix, origin, view_matrix);
    Bind_Slot(floor_mesh.texture_slot);
    sprite_depth = -100.0f;
    Draw_Floor_Tile(0.0f, 0.0f);
}

void Draw_Light_Layer() {
    Step_Camera_Shake();
    Set_Pitch_Only_View(359 - camera_pitch, camera_focus.x, camera_focus.z, Shake_Offset());
    for (int i = 0; i < light_layer_mesh.vertex_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Fill_Work_Vertex(light_work[k], static_cast<float>(D{camera_focus.x} + D{light_layer_mesh.x[k]}),
                         light_layer_mesh.y[k], static_cast<float>(D{camera_focus.z} + D{light_layer_mesh.z[k]}),
                         light_layer_mesh.u[k], light_layer_mesh.v[k]);
    }
    Bind_Slot(light_layer_mesh.texture_slot);
    Blend_Normal();
    Send_Mesh_Faces(light_layer_mesh, light_work);
}

void Set_Backdrop_Camera() {
    const float shake = Shake_Offset();
    const float pan = static_cast<float>(camera_yaw) / 3.0f - 60.0f;
    float offset = camera_focus.x * 0.35f - pan;
    if (offset >= 120.0f) {
        offset -= 120.0f;
    } else if (offset < 0.0f) {
        offset += 120.0f;
    }
    Set_Pitch_Only_View(362 - camera_pitch, offset, 0.0f, shake);
    float ax = 0, ay = 0, az = 0;
    Transform_Point(work_matrix, backdrop_mesh.x[5], backdrop_mesh.y[5], backdrop_mesh.z[5], ax, ay, az);
    backdrop_offsets = {-offset, ay, az};
}

void Draw_Backdrop() {
    Set_Backdrop_Camera();
    Draw_Backdrop_Offset(0.0f);
}

void Draw_Backdrop_Offset(float shift) {
    const D ay = backdrop_offsets.height;
    const D az = backdrop_offsets.depth;
    // A panorama at or behind the eye has no picture to show.
    if (!(az >= D{nearest_projected_depth})) return;
    const int top = Truncate_To_Pixel(192.0 - (ay + D{backdrop_mesh.y[1]}) * focal_length / az);
    const int bottom = Truncate_To_Pixel(192.0 - ay * focal_length / az);
    const int height = std::abs(top - bottom);
    // A panel whose top edge shows inside the window is stretched until it
    // reaches the top; a panel of no height has nothing to stretch.
    const bool stretched = top >= 1 && height > 0;
    const float stretch = stretched ? static_cast<float>(top + height) / static_cast<float>(height) : 1.0f;
    for (int i = 0; i < backdrop_mesh.point_count && i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool top_point = backdrop_mesh.y[k] >= 0.0f;
        const D x = D{shift} + D{backdrop_mesh.x[k]} + D{backdrop_offsets.horizontal};
        const D y = top_point ? ay + D{backdrop_mesh.y[k]} : ay;
        int sx = Truncate_To_Pixel(x * focal_length / az + 256.0);
        int sy = Truncate_To_Pixel(192.0 - y * focal_length / az);
        if (top_point && sy > 0) sy = 0;
        if (stretched) sx = Truncate_To_Pixel(static_cast<double>(static_cast<float>(sx) * stretch));
        backdrop_work[k].x = static_cast<float>(sx);
        backdrop_work[k].y = static_cast<float>(sy);
        backdrop_work[k].z = static_cast<float>(az);
    }
    for (int p = 0; p < backdrop_mesh.panel_count && p < 3; ++p) {
        const auto& panel = backdrop_mesh.panels[static_cast<std::size_t>(p)];
        std::array<Screen_Vertex, 4> corner;
        for (std::size_t c = 0; c < 4; ++c) {
            corner[c] = backdrop_work[static_cast<std::size_t>(panel[c]) % 8];
            corner[c].u = backdrop_mesh.u[c];
            corner[c].v = backdrop_mesh.v[c];
        }
        Bind_Slot(backdrop_mesh.texture_slots[static_cast<std::size_t>(p)]);
        gl::begin(gl::TRIANGLES);
        Emit_Tri_Tex(corner[0], corner[2], corner[3]);
        Emit_Tri_Tex(corner[0], corner[1], corner[2]);
        gl::end();
    }
}

void Set_Scene_Brightness(std::uint16_t level) {
    const auto grey = static_cast<std::int16_t>(level);
    for (Gradient_Corner& corner : gradient_corners) corner.r = corner.g = corner.b = grey;
    constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Sprite_Quad* quad : {&scratch_quad, &billboard_quad, &debris_quad, &ground_flash_quad}) {
        for (std::size_t i = 0; i < 4; ++i) {
            quad->q[i].u = uv[i][0];
            quad->q[i].v = uv[i][1];
        }
    }
}
