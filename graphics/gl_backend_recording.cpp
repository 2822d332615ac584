// The recording backend of the GL layer: draws nothing, keeps what would have
// been drawn. Frames are cut at each buffer swap, so a test that steps
// thousands of frames keeps only the last two in memory.
#include "graphics/gl_recording.h"

namespace gl {

namespace {
// One shared recording: every call below reads or writes it, and recording() hands it to tests.
Recording state;

// The corners are written straight into the open triangle and the state
// read once when it closes: a frame captures thousands of vertices, and a
// fuller capture (a vertex list, a map look-up per triangle) was most of a
// headless frame's drawing cost.
void Close_Triangle() {
    // Texture, blend and shade are stamped when the third corner arrives, so a state change
    // between corners applies to the whole triangle.
    Recorded_Triangle& t = state.open_triangle;
    t.texture = state.bound_texture;
    t.blend = state.blend_enabled;
    t.blend_source = state.blend_source;
    t.blend_destination = state.blend_destination;
    t.shade = state.shade;
    state.triangles.push_back(t);
    state.open_corners = 0;
}

inline void Capture_Vertex(float x, float y, float z) {
    // begin ignores its mode, so every three vertices form one triangle. begin and end reset the
    // corner count, which drops a half-built triangle.
    Recorded_Vertex& v = state.open_triangle.vertices[static_cast<std::size_t>(state.open_corners)];
    v.x = x;
    v.y = y;
    v.z = z;
    v.u = state.tex_u;
    v.v = state.tex_v;
    // Colour and texture coordinates are the current values at this vertex, as GL takes its
    // current attributes.
    v.color = state.color;
    if (++state.open_corners == 3) Close_Triangle();
}

void Set_Enabled(Enum cap, bool on) {
    // Blend is also copied to its own field so Close_Triangle needs no map look-up.
    state.enabled[cap] = on;
    if (cap == BLEND) state.blend_enabled = on;
}
}  // namespace

Recording& recording() { return state; }

void reset_recording() {
    // Keep texture names unique across resets, as a real context would.
    const unsigned int next_name = state.next_texture_name;
    // Everything else is cleared, including both frames, the textures, the counters and the swap
    // hook.
    state = Recording{};
    state.next_texture_name = next_name;
}

bool is_enabled(Enum cap) {
    auto it = state.enabled.find(cap);
    return it != state.enabled.end() && it->second;
}

void begin(Enum /*mode*/) {
    state.inside_batch = true;
    state.open_corners = 0;
    ++state.batches;
}
void end() {
    state.inside_batch = false;
    state.open_corners = 0;
}
void tex_coord(float u, float v) {
    state.tex_u = u;
    state.tex_v = v;
}
void vertex(float x, float y, float z) { Capture_Vertex(x, y, z); }
void normal(float, float, float) {}
void color3ub(std::uint8_t r, std::uint8_t g, std::uint8_t b) { state.color = {r, g, b, 255}; }
void color4ub(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { state.color = {r, g, b, a}; }
// Uses the same packing as the real backend: two floats per index for texture coordinates and
// three for positions. An unset array is skipped.
void array_element(int index) {
    if (state.tex_coord_array != nullptr) {
        state.tex_u = state.tex_coord_array[2 * index];
        state.tex_v = state.tex_coord_array[2 * index + 1];
    }
    if (state.vertex_array != nullptr) {
        const float* p = state.vertex_array + 3 * index;
        Capture_Vertex(p[0], p[1], p[2]);
    }
}

// Client arrays share the enabled map with capabilities, so is_enabled reports both.
void enable_client_state(Enum array) { state.enabled[array] = true; }
void vertex_pointer(const float* xyz) { state.vertex_array = xyz; }
void tex_coord_pointer(const float* uv) { state.tex_coord_array = uv; }

void enable(Enum cap) { Set_Enabled(cap, true); }
void disable(Enum cap) { Set_Enabled(cap, false); }
void blend_func(Enum source, Enum destination) {
    state.blend_source = source;
    state.blend_destination = destination;
}
void shade_model(Enum mode) { state.shade = mode; }
void depth_func(Enum func) { state.depth_function = func; }
void front_face(Enum) {}
void tex_env_modulate() {}
void clear_color(float r, float g, float b, float a) { state.clear_color = {r, g, b, a}; }
void clear(Enum mask) {
    if ((mask & COLOR_BUFFER_BIT) != 0) ++state.color_clears;
    if ((mask & DEPTH_BUFFER_BIT) != 0) ++state.depth_clears;
}
void viewport(int x, int y, int width, int height) { state.viewport = {x, y, width, height}; }
void scissor(int, int, int, int) {}
void matrix_mode(Enum) {}
void load_identity() {}
void ortho(double left, double right, double bottom, double top, double near_z, double far_z) {
    state.ortho = {left, right, bottom, top, near_z, far_z};
}
void flush() {}

unsigned int gen_texture() {
    const unsigned int name = state.next_texture_name++;
    state.textures[name] = Recorded_Texture{};
    return name;
}
void delete_texture(unsigned int name) {
    auto it = state.textures.find(name);
    if (it != state.textures.end()) it->second.deleted = true;
}
void bind_texture(unsigned int name) {
    // Counts binds made between begin and end, so a test can spot a texture changed inside a
    // batch.
    if (state.inside_batch) ++state.binds_inside_batch;
    state.bound_texture = name;
}
void unpack_alignment(int bytes) { state.unpack_alignment = bytes; }
void tex_image(Enum internal_format, int width, int height, Enum format, const void* pixels) {
    // operator[] creates an entry even for a name that gen_texture never made.
    Recorded_Texture& t = state.textures[state.bound_texture];
    t.width = width;
    t.height = height;
    t.internal_format = internal_format;
    t.format = format;
    // Unpack alignment is not applied: a 64×32 RGBA image copies 64 × 32 × 4 = 8192 bytes.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              (format == RGBA ? 4u : 3u);
    const auto* p = static_cast<const std::uint8_t*>(pixels);
    t.pixels.assign(p, p + bytes);
}
void tex_parameter(Enum name, Enum value) { state.textures[state.bound_texture].parameters[name] = value; }

void read_pixels(int, int, int width, int height, std::uint8_t* rgba) {
    for (int i = 0; i < width * height * 4; ++i) rgba[i] = 0;
}

// Always succeeds, with window handle 1.
int create_window(const char*, const char*, int, int, int, int, Error_Callback) {
    state.window_handle = 1;
    return 1;
}
int current_window() { return state.window_handle; }
unsigned long native_window() { return 0; }
void full_screen() { state.full_screen = true; }
void swap_buffers() {
    ++state.swaps;
    // The finished frame becomes last_frame, and the old last-frame storage is cleared for reuse,
    // so only two frames are ever held. The hook runs after the swap.
    state.last_frame.swap(state.triangles);
    state.triangles.clear();
    if (state.on_swap) state.on_swap();
}
void register_callbacks(Idle_Callback, Reshape_Callback, Display_Callback) {}
// Returns at once and registers no callbacks, so the caller must step Idle_Frame itself.
void main_loop() {}

}  // namespace gl
