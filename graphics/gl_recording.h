// What the recording backend of the GL layer keeps: tests read it to see what
// a frame drew without a window. Linked only into the recording builds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "graphics/gl_layer.h"

namespace gl {

struct Recorded_Vertex {
    float x = 0, y = 0, z = 0;  // as sent: screen x, -screen y, depth
    float u = 0, v = 0;
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
};

struct Recorded_Triangle {
    std::array<Recorded_Vertex, 3> vertices{};
    unsigned int texture = 0;   // bound texture name
    bool blend = true;          // GL_BLEND enabled
    Enum blend_source = SRC_ALPHA;
    Enum blend_destination = ONE_MINUS_SRC_ALPHA;
    Enum shade = FLAT;
};

struct Recorded_Texture {
    int width = 0, height = 0;
    Enum internal_format = 0;
    Enum format = 0;
    std::map<Enum, Enum> parameters;
    std::vector<std::uint8_t> pixels;
    bool deleted = false;
};

struct Recording {
    // Triangles of the frame being drawn, and of the last frame completed by a swap.
    std::vector<Recorded_Triangle> triangles;
    std::vector<Recorded_Triangle> last_frame;
    int swaps = 0;
    // Called after every swap, with `last_frame` just completed: tests that
    // look at each frame of a routine that swaps several times in one call.
    std::function<void()> on_swap;
    int color_clears = 0;
    int depth_clears = 0;
    int batches = 0;            // begin/end pairs
    bool inside_batch = false;
    int binds_inside_batch = 0; // texture binds between begin and end (a GL error)

    // Current state.
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
    std::array<float, 4> clear_color{0, 0, 0, 0};
    float tex_u = 0, tex_v = 0;
    unsigned int bound_texture = 0;
    std::map<Enum, bool> enabled;
    Enum blend_source = SRC_ALPHA;
    Enum blend_destination = ONE_MINUS_SRC_ALPHA;
    Enum shade = FLAT;
    Enum depth_function = 0;
    std::array<int, 4> viewport{0, 0, 0, 0};
    std::array<double, 6> ortho{0, 0, 0, 0, 0, 0};
    const float* vertex_array = nullptr;
    const float* tex_coord_array = nullptr;
    int unpack_alignment = 4;

    std::map<unsigned int, Recorded_Texture> textures;
    unsigned int next_texture_name = 1;

    int window_handle = 0;
    bool full_screen = false;
    bool blend_enabled = false;            // `enabled[BLEND]`, read for every triangle
    Recorded_Triangle open_triangle{};     // the triangle being sent
    int open_corners = 0;                  // its corners sent so far
};

// The one recording; tests reset it between cases.
Recording& recording();
void reset_recording();
bool is_enabled(Enum cap);

}  // namespace gl
