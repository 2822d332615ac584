// 2D sprite drawing: every HUD element, menu, title and fade is a loaded
// picture placed as a screen rectangle of two triangles.
#include <cstdlib>

#include "graphics/gl_layer.h"
#include "graphics/graphics.h"

// Lays out the texture corners in the order top-left, top-right, bottom-right, bottom-left. It
// sets full white colour with alpha 100, which later draws overwrite.
Sprite_Quad Fresh_Scratch_Quad() {
    Sprite_Quad quad;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        quad.q[i].u = uv[i][0];
        quad.q[i].v = uv[i][1];
        quad.q[i].r = quad.q[i].g = quad.q[i].b = 255;
        quad.q[i].a = 100;
    }
    return quad;
}

// Shared by every level, tint, shade and gradient draw, so each call overwrites the positions left
// by the one before. Alpha keeps the last level written, or 100 until the first such draw.
Sprite_Quad scratch_quad = Fresh_Scratch_Quad();
// Signed channel values that keep their sign between steps; only their absolute values reach the
// screen.
std::array<Gradient_Corner, 4> gradient_corners{};

namespace {

// Mirror::x swaps left and right; Mirror::xy swaps both, turning the picture half a turn.
enum class Mirror { none, x, xy };
enum class Emitter { plain, level, tinted, shade, gouraud };
using Emit_Function = void (*)(const Screen_Vertex&, const Screen_Vertex&, const Screen_Vertex&);

// Every draw entry returns without drawing for an id outside [0, sprite_count).
bool Is_Sprite(int id) { return id >= 0 && id < sprite_count; }

void Own_Size(int id, int& w, int& h) {
    w = static_cast<int>(sprite_width[static_cast<std::size_t>(id)]);
    h = static_cast<int>(sprite_height[static_cast<std::size_t>(id)]);
}

void Scale_All(int& x, int& y, int& w, int& h) {
    x = Scale_Screen_Coordinate(x);
    y = Scale_Screen_Coordinate(y);
    w = Scale_Screen_Coordinate(w);
    h = Scale_Screen_Coordinate(h);
}

// Each corner keeps its u,v, so giving the corners other screen positions flips the picture. For
// x=10, w=20 the edges are 10 and 30: unmirrored, corner 0 sits at 10; with Mirror::x it sits at
// 30.
void Place(Sprite_Quad& quad, int x, int y, int w, int h, Mirror mirror) {
    const auto left = static_cast<float>(x), top = static_cast<float>(y);
    const auto right = static_cast<float>(x + w), bottom = static_cast<float>(y + h);
    std::array<std::array<float, 2>, 4> corners{};
    switch (mirror) {
        case Mirror::none: corners = {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}; break;
        case Mirror::x: corners = {{{right, top}, {left, top}, {left, bottom}, {right, bottom}}}; break;
        case Mirror::xy: corners = {{{right, bottom}, {left, bottom}, {left, top}, {right, top}}}; break;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        quad.q[i].x = corners[i][0];
        quad.q[i].y = corners[i][1];
    }
}

// Clamped so the level fits a signed 16-bit field: 40000 becomes 32767. Without with_alpha the
// corner's alpha is left as it was.
void Set_Levels(Sprite_Quad& quad, std::uint16_t level, bool with_alpha) {
    const auto l = static_cast<std::int16_t>(level > 0x7fff ? 0x7fff : level);
    for (Screen_Vertex& corner : quad.q) {
        corner.r = corner.g = corner.b = l;
        if (with_alpha) corner.a = l;
    }
}

// The modulo keeps the slot index inside texture_names for any stored value. The two triangles,
// 2-3-0 and 2-0-1, share the diagonal 0-2 and together cover the rectangle.
void Send_Quad(int id, const Sprite_Quad& quad, Emit_Function emit) {
    gl::bind_texture(texture_names[sprite_texture[static_cast<std::size_t>(id)] % texture_slot_count]);
    gl::begin(gl::TRIANGLES);
    emit(quad.q[2], quad.q[3], quad.q[0]);
    emit(quad.q[2], quad.q[0], quad.q[1]);
    gl::end();
}

// Draws in the sprite's own quad with the current colour.
void Draw_Own(int id, int x, int y, int w, int h, bool own_size, bool scaled, Mirror mirror) {
    if (!Is_Sprite(id)) return;
    if (own_size) Own_Size(id, w, h);
    if (scaled) Scale_All(x, y, w, h);
    // The sprite's own persistent quad; its colour fields are not set here, so they keep whatever
    // was last written, for example by Draw_Sprite_Scaled_Tinted.
    Sprite_Quad& quad = sprite_quads[static_cast<std::size_t>(id)];
    Place(quad, x, y, w, h, mirror);
    Send_Quad(id, quad, Emit_Tri_Tex);
}

// Draws in the shared scratch quad with one level in every colour field.
void Draw_Scratch(int id, int x, int y, int w, int h, bool own_size, bool scaled, Mirror mirror,
                  std::uint16_t level, Emit_Function emit) {
    if (!Is_Sprite(id)) return;
    if (own_size) Own_Size(id, w, h);
    if (scaled) Scale_All(x, y, w, h);
    Place(scratch_quad, x, y, w, h, mirror);
    // Alpha takes the same level as the colours here.
    Set_Levels(scratch_quad, level, true);
    Send_Quad(id, scratch_quad, emit);
}

// One step of the cycling colour wash; a channel runs down through zero to
// -255 and wraps back to +256 - 6 and so on, shown as its absolute value.
std::int16_t Step_Channel(std::int16_t value, int step) {
    int v = value - step;
    // Caps a start above 255, which a zero step would otherwise hold there. A step of 6 from -252
    // gives -258, which wraps to 253.
    if (v >= 256) v = 255;
    if (v < -255) v += 511;
    return static_cast<std::int16_t>(v);
}

// Corners 0 to 2 each move two channels by 6 and hold the third; corner 3 moves all three by 3.
// Only colours are written into the scratch quad, never alpha.
void Step_Gradient() {
    Gradient_Corner& c0 = gradient_corners[0];
    Gradient_Corner& c1 = gradient_corners[1];
    Gradient_Corner& c2 = gradient_corners[2];
    Gradient_Corner& c3 = gradient_corners[3];
    c0.r = Step_Channel(c0.r, 6), c0.g = Step_Channel(c0.g, 6), c0.b = Step_Channel(c0.b, 0);
    c1.r = Step_Channel(c1.r, 0), c1.g = Step_Channel(c1.g, 6), c1.b = Step_Channel(c1.b, 6);
    c2.r = Step_Channel(c2.r, 6), c2.g = Step_Channel(c2.g, 0), c2.b = Step_Channel(c2.b, 6);
    c3.r = Step_Channel(c3.r, 3), c3.g = Step_Channel(c3.g, 3), c3.b = Step_Channel(c3.b, 3);
    for (std::size_t i = 0; i < 4; ++i) {
        scratch_quad.q[i].r = static_cast<std::int16_t>(std::abs(gradient_corners[i].r));
        scratch_quad.q[i].g = static_cast<std::int16_t>(std::abs(gradient_corners[i].g));
        scratch_quad.q[i].b = static_cast<std::int16_t>(std::abs(gradient_corners[i].b));
    }
}

}  // namespace

// With screen_scale -1 the value is multiplied by 1.6 and truncated toward zero: 100 gives 160 and
// 7 gives 11. With 1 it doubles; any other value leaves it unchanged.
int Scale_Screen_Coordinate(int value) {
    if (screen_scale == -1) return static_cast<int>(static_cast<double>(value) * 1.6);
    if (screen_scale == 1) return value * 2;
    return value;
}

// Plain variants ignore the w and h passed in and use the sprite's stored size; Sized variants use
// them, and Scaled variants pass all four values through Scale_Screen_Coordinate.
void Draw_Sprite(int id, int x, int y, int w, int h) { Draw_Own(id, x, y, w, h, true, false, Mirror::none); }
void Draw_Sprite_Flip_X(int id, int x, int y, int w, int h) { Draw_Own(id, x, y, w, h, true, false, Mirror::x); }
void Draw_Sprite_Flip_XY(int id, int x, int y, int w, int h) { Draw_Own(id, x, y, w, h, true, false, Mirror::xy); }
void Draw_Sprite_Scaled(int id, int x, int y, int w, int h) { Draw_Own(id, x, y, w, h, true, true, Mirror::none); }
void Draw_Sprite_Scaled_Flip_X(int id, int x, int y, int w, int h) {
    Draw_Own(id, x, y, w, h, true, true, Mirror::x);
}
void Draw_Sprite_Scaled_Sized(int id, int x, int y, int w, int h) {
    Draw_Own(id, x, y, w, h, false, true, Mirror::none);
}
void Draw_Sprite_Sized(int id, int x, int y, int w, int h) { Draw_Own(id, x, y, w, h, false, false, Mirror::none); }
void Draw_Sprite_Sized_Flip_X(int id, int x, int y, int w, int h) {
    Draw_Own(id, x, y, w, h, false, false, Mirror::x);
}
void Draw_Sprite_Sized_Flip_XY(int id, int x, int y, int w, int h) {
    Draw_Own(id, x, y, w, h, false, false, Mirror::xy);
}

// The level variants draw through the scratch quad and leave sprite_quads untouched.
void Draw_Sprite_Level(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, true, false, Mirror::none, level, Emit_Tri_Tex_Rgba_Front);
}
void Draw_Sprite_Level_Flip_X(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, true, false, Mirror::x, level, Emit_Tri_Tex_Rgba_Front);
}
void Draw_Sprite_Sized_Level(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, false, false, Mirror::none, level, Emit_Tri_Tex_Rgba_Front);
}
void Draw_Sprite_Sized_Level_Flip_X(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, false, false, Mirror::x, level, Emit_Tri_Tex_Rgba_Front);
}
void Draw_Sprite_Scaled_Sized_Level(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, false, true, Mirror::none, level, Emit_Tri_Tex_Rgba_Front);
}
// Tinted and Shade differ from the level variant only in the emitter they pass.
void Draw_Sprite_Scaled_Sized_Tinted(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, false, true, Mirror::none, level, Emit_Tri_Tex_Rgb_Front);
}
void Draw_Sprite_Scaled_Sized_Shade(int id, int x, int y, int w, int h, std::uint16_t level) {
    Draw_Scratch(id, x, y, w, h, false, true, Mirror::none, level, Emit_Tri_Tex_Shade);
}

// The w and h passed in are ignored. Only the colours of the sprite's own quad change, so its
// alpha stays as last set.
void Draw_Sprite_Scaled_Tinted(int id, int x, int y, int /*w*/, int /*h*/, std::uint16_t level) {
    if (!Is_Sprite(id)) return;
    int w = 0, h = 0;
    Own_Size(id, w, h);
    Scale_All(x, y, w, h);
    Sprite_Quad& quad = sprite_quads[static_cast<std::size_t>(id)];
    Place(quad, x, y, w, h, Mirror::none);
    Set_Levels(quad, level, false);
    Send_Quad(id, quad, Emit_Tri_Tex_Gouraud);
}

// Smooth shading is switched on only for this draw so the four corner colours blend. Step_Gradient
// runs after the draw, so each call shows the colours stepped by the call before it.
void Draw_Sprite_Scaled_Sized_Gradient(int id, int x, int y, int w, int h) {
    if (!Is_Sprite(id)) return;
    Scale_All(x, y, w, h);
    Place(scratch_quad, x, y, w, h, Mirror::none);
    gl::shade_model(gl::SMOOTH);
    Send_Quad(id, scratch_quad, Emit_Tri_Tex_Gouraud);
    gl::shade_model(gl::FLAT);
    Step_Gradient();
}
