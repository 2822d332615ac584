// The one door to OpenGL and the window toolkit.
//
// Every GL and GLUT call the game makes goes through these functions. Two
// backends implement them and are chosen at link time:
//   gl_backend_real.cpp      - forwards to OpenGL and freeglut (the programs);
//   gl_backend_recording.cpp - draws nothing and keeps what would have been
//                              drawn (gl_recording.h), so tests can run the real
//                              frame code without a window.
// The enum values below are OpenGL's own, so the real backend passes them on
// unchanged and nothing outside the backends includes a GL header.
#pragma once

#include <cstdint>

namespace gl {

using Enum = unsigned int;

// Primitive, capability and state values (OpenGL's numbering).
inline constexpr Enum TRIANGLES = 0x0004;
inline constexpr Enum DEPTH_BUFFER_BIT = 0x0100;
inline constexpr Enum COLOR_BUFFER_BIT = 0x4000;
inline constexpr Enum LEQUAL = 0x0203;
inline constexpr Enum SRC_ALPHA = 0x0302;
inline constexpr Enum ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr Enum CCW = 0x0901;
inline constexpr Enum CULL_FACE = 0x0B44;
inline constexpr Enum DEPTH_TEST = 0x0B71;
inline constexpr Enum NORMALIZE = 0x0BA1;
inline constexpr Enum BLEND = 0x0BE2;
inline constexpr Enum COLOR_MATERIAL = 0x0B57;
inline constexpr Enum SCISSOR_TEST = 0x0C11;
inline constexpr Enum TEXTURE_2D = 0x0DE1;
inline constexpr Enum CLIP_PLANE0 = 0x3000;
inline constexpr Enum FLAT = 0x1D00;
inline constexpr Enum SMOOTH = 0x1D01;
inline constexpr Enum MODULATE = 0x2100;
inline constexpr Enum MODELVIEW = 0x1700;
inline constexpr Enum PROJECTION = 0x1701;
inline constexpr Enum VERTEX_ARRAY = 0x8074;
inline constexpr Enum TEXTURE_COORD_ARRAY = 0x8078;
inline constexpr Enum RGB = 0x1907;
inline constexpr Enum RGBA = 0x1908;
inline constexpr Enum NEAREST = 0x2600;
inline constexpr Enum LINEAR = 0x2601;
inline constexpr Enum TEXTURE_MAG_FILTER = 0x2800;
inline constexpr Enum TEXTURE_MIN_FILTER = 0x2801;
inline constexpr Enum TEXTURE_WRAP_S = 0x2802;
inline constexpr Enum TEXTURE_WRAP_T = 0x2803;
inline constexpr Enum REPEAT = 0x2901;
inline constexpr Enum CLAMP_TO_EDGE = 0x812F;

// Immediate-mode drawing.
void begin(Enum mode);
void end();
void tex_coord(float u, float v);
void vertex(float x, float y, float z);
void normal(float x, float y, float z);
void color3ub(std::uint8_t r, std::uint8_t g, std::uint8_t b);
void color4ub(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
void array_element(int index);

// Client arrays (bound once at start-up).
void enable_client_state(Enum array);
void vertex_pointer(const float* xyz);      // 3 floats per vertex, stride 0
void tex_coord_pointer(const float* uv);    // 2 floats per vertex, stride 0

// Fixed state.
void enable(Enum cap);
void disable(Enum cap);
void blend_func(Enum source, Enum destination);
void shade_model(Enum mode);
void depth_func(Enum func);
void front_face(Enum mode);
void tex_env_modulate();
void clear_color(float r, float g, float b, float a);
void clear(Enum mask);
void viewport(int x, int y, int width, int height);
void scissor(int x, int y, int width, int height);
void matrix_mode(Enum mode);
void load_identity();
void ortho(double left, double right, double bottom, double top, double near_z, double far_z);
void flush();

// Textures.
unsigned int gen_texture();
void delete_texture(unsigned int name);
void bind_texture(unsigned int name);
void unpack_alignment(int bytes);
void tex_image(Enum internal_format, int width, int height, Enum format, const void* pixels);
void tex_parameter(Enum name, Enum value);

// Reads the back buffer as RGBA rows, bottom row first (tests and screenshots).
void read_pixels(int x, int y, int width, int height, std::uint8_t* rgba);

// Window toolkit.
using Idle_Callback = void (*)();
using Reshape_Callback = void (*)(int width, int height);
using Display_Callback = void (*)();
using Error_Callback = void (*)();

// Initialises the toolkit with a one-argument vector and opens a double-buffered
// RGBA window with depth. Returns the toolkit's window handle, 0 on failure;
// a toolkit error (no display, say) calls `on_error`, which must not return.
int create_window(const char* program_name, const char* title, int x, int y, int width, int height,
                  Error_Callback on_error);
int current_window();
// The window system's id of the current window, 0 when it cannot be told.
unsigned long native_window();
void full_screen();
void swap_buffers();
void register_callbacks(Idle_Callback idle, Reshape_Callback reshape, Display_Callback display);
void main_loop();

}  // namespace gl
