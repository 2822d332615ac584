// The fight scene's drawing work against the recording GL backend, per
// transformed vertex, beside a plain loop that only transforms and divides
// the same number of points; and the whole match load from the pack.
//
// The figure to watch is the ratio of Fight_Scene_Frame to
// Plain_Transform_And_Divide (both report time per vertex): the scene's
// bookkeeping around the arithmetic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Two fighters on the stage of character 7, which has a light layer.
constexpr std::array<int, 2> scene_rows{0, 7};

class In_Pack {
public:
    In_Pack() : old_(fs::current_path()) { fs::current_path(CONTENT_DIR); }
    ~In_Pack() { fs::current_path(old_); }

private:
    fs::path old_;
};

// Replaces a loaded model by one at the capacity of the block: boxes of
// eight vertices on the model's own bones, each box's faces in its bone's
// texture, so the pose and textures stay the character's.
void Fill_To_Capacity(int player) {
    Knight& k = knights[static_cast<std::size_t>(player)];
    std::vector<std::uint32_t> slots;
    for (int f = 1; f <= k.max_face; ++f) {
        const std::uint32_t slot = k.face[static_cast<std::size_t>(f)].texture;
        if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
    }
    constexpr std::array<int, 16> bones{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21};
    constexpr int box_faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                      {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    int vertex = 0, face = 0;
    for (int box = 0; vertex + 8 < model_vertex_capacity; ++box) {
        const int bone = bones[static_cast<std::size_t>(box) % bones.size()];
        const Box_Corners& corners = k.bone_box_corners[static_cast<std::size_t>(bone)];
        const float shrink = 0.9f - 0.1f * static_cast<float>(box / static_cast<int>(bones.size()) % 5);
        float centre[3] = {0, 0, 0};
        for (std::size_t c = 0; c < 8; ++c) {
            for (std::size_t a = 0; a < 3; ++a) centre[a] += corners[3 * c + a] / 8.0f;
        }
        const int first = vertex + 1;
        for (std::size_t c = 0; c < 8; ++c) {
            Knight_Vertex& v = k.vertex[static_cast<std::size_t>(++vertex)];
            v.x = centre[0] + (corners[3 * c] - centre[0]) * shrink;
            v.y = centre[1] + (corners[3 * c + 1] - centre[1]) * shrink;
            v.z = centre[2] + (corners[3 * c + 2] - centre[2]) * shrink;
            v.tag = bone;
            v.jiggle_weight = bone == jiggle_tag ? 0.2f : 0.0f;
        }
        for (const auto& f : box_faces) {
            if (face + 1 >= model_face_capacity) break;
            Knight_Face& out = k.face[static_cast<std::size_t>(++face)];
            for (std::size_t c = 0; c < 3; ++c) {
                out.vertex[c] = static_cast<std::uint16_t>(first + f[c]);
                out.uv[c] = static_cast<std::uint16_t>(1 + (c % static_cast<std::size_t>(std::max(k.max_uv, 1))));
            }
            out.texture = slots[static_cast<std::size_t>(bone) % slots.size()];
        }
    }
    k.max_vtx = vertex;
    k.max_face = face;
}

struct Scene_Setup {
    int vertices_per_frame = 0;
};

Scene_Setup Set_Up_Scene() {
    In_Pack in_pack;
    Init_Degree_Trig_Tables();
    Init_Trig_Tables();
    Reset_Sprite_Quads();
    Load_Preload_Motion(preload_motion_file_name);
    Release_All_Textures();
    game_mode = MODE_FIGHT;
    selection = scene_rows;
    character_id = scene_rows;
    Load_Stage(1);
    for (int p = 0; p < 2; ++p) {
        Fighter& f = fighters[static_cast<std::size_t>(p)];
        f.pos = {p == 0 ? -5.0f : 5.0f, 3.2f, 0.0f};
        f.anchor_pos = {f.pos.x, 0.0f, 0.0f};
        f.facing = p == 0 ? 90 : 270;
        Load_Character(p);
        f.frame_cursor = f.move_first_frame[0];
        Fill_To_Capacity(p);
        Start_Jiggle(p, 2, 1);
    }
    camera_focus = {0.0f, 1.0f, 0.0f};
    camera_distance = 15.0f;
    gl::reset_recording();
    gl::vertex_pointer(mesh_vertex_array.data());
    gl::tex_coord_pointer(mesh_texcoord_array.data());

    // What one frame transforms: every model vertex, the eight corners of
    // each boxed bone (for the box and again for its shadow), the nine
    // floor tiles, the light layer and the backdrop's five copies.
    Scene_Setup setup;
    for (int p = 0; p < 2; ++p) {
        const Fighter& f = fighters[static_cast<std::size_t>(p)];
        setup.vertices_per_frame += knights[static_cast<std::size_t>(p)].max_vtx;
        for (int bone = f.first_bone; bone <= f.last_bone; ++bone) {
            if (bone != 17 && bone != 18 && bone != 19 && bone != 20) setup.vertices_per_frame += 2 * 8;
        }
    }
    setup.vertices_per_frame += 9 * floor_mesh.vertex_count + light_layer_mesh.vertex_count + 5 * 8;
    return setup;
}

void Draw_Scene_Frame() {
    Set_Camera();
    Set_Blend_Layer(200);
    Draw_Floor_Grid();
    Set_Blend_Layer(8);
    Draw_Backdrop();
    for (float shift : {-120.0f, 120.0f, -240.0f, 240.0f}) Draw_Backdrop_Offset(shift);
    for (int p = 0; p < 2; ++p) {
        Build_Pose(p);
        Step_Jiggle(p);
    }
    for (int p = 0; p < 2; ++p) Draw_Shadow_And_Pose(p);
    for (int p = 0; p < 2; ++p) {
        Second_Pass_Hook();
        Draw_Knight(p);
    }
    gl::swap_buffers();
}

void Fight_Scene_Frame(benchmark::State& state) {
    const Scene_Setup setup = Set_Up_Scene();
    int frame = 0;
    for (auto _ : state) {
        // Walk the camera round the fighters so every frame differs a little.
        camera_yaw = (frame * 7) % 360;
        frame += 1;
        Draw_Scene_Frame();
        benchmark::DoNotOptimize(gl::recording().last_frame.data());
    }
    state.counters["vertices"] = setup.vertices_per_frame;
    state.counters["triangles"] = static_cast<double>(gl::recording().last_frame.size());
    state.counters["per_vertex"] =
        benchmark::Counter(static_cast<double>(setup.vertices_per_frame),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Fight_Scene_Frame);

void Plain_Transform_And_Divide(benchmark::State& state) {
    const int count = Set_Up_Scene().vertices_per_frame;
    Set_Camera();
    std::vector<Point_3> points(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto f = static_cast<float>(i);
        points[i] = {std::sin(f) * 3.0f, std::cos(f * 0.7f) * 4.0f, std::sin(f * 1.3f) * 2.0f};
    }
    std::vector<int> sx(points.size()), sy(points.size());
    std::vector<float> depth(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            float x = 0, y = 0, z = 0;
            Transform_Point(view_matrix, points[i].x, points[i].y, points[i].z, x, y, z);
            sx[i] = static_cast<int>(static_cast<double>(x) * focal_length / static_cast<double>(z) + 256.0);
            sy[i] = static_cast<int>(192.0 - static_cast<double>(y) * focal_length / static_cast<double>(z));
            depth[i] = -z;
        }
        benchmark::DoNotOptimize(sx.data());
        benchmark::DoNotOptimize(sy.data());
        benchmark::DoNotOptimize(depth.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = count;
    state.counters["per_vertex"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Plain_Transform_And_Divide);

// The whole match load of the per-frame routine, inside one frame: versus
// and fight pictures, the stage, both characters and the three props.
void Match_Load_From_Pack(benchmark::State& state) {
    In_Pack in_pack;
    Init_Degree_Trig_Tables();
    Init_Trig_Tables();
    Load_Preload_Motion(preload_motion_file_name);
    platform_seams.key_held = [](int) { return false; };
    sound_on = 0;  // no music device needed
    is_human = {1, 0};
    selection = scene_rows;
    character_id = scene_rows;
    for (auto _ : state) {
        // The recording keeps every texture it was given; a real context frees them.
        state.PauseTiming();
        gl::reset_recording();
        state.ResumeTiming();
        game_mode = MODE_MATCH_LOAD;
        Idle_Frame();
        if (game_mode != MODE_FIGHT) state.SkipWithError("the match did not load");
    }
    gl::reset_recording();
}
BENCHMARK(Match_Load_From_Pack)->Unit(benchmark::kMillisecond);

}  // namespace
