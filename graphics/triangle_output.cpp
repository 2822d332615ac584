// The emitters: every picture element reaches OpenGL as one textured
// triangle in screen pixels through one of these. y is negated because the
// orthographic projection runs from -384 at the bottom to 0 at the top.
#include <cstdint>

#include "graphics/gl_layer.h"
#include "graphics/graphics.h"

namespace {

constexpr float front_depth = 511.0f;
constexpr float back_depth = -100.0f;

void Send(const Screen_Vertex& p, float depth) {
    gl::tex_coord(p.u, p.v);
    gl::vertex(p.x, -p.y, depth);
}

void Send_Three(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2, float depth) {
    Send(p0, depth);
    Send(p1, depth);
    Send(p2, depth);
}

void Send_Gouraud(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2, float depth) {
    for (const Screen_Vertex* p : {&p0, &p1, &p2}) {
        gl::tex_coord(p->u, p->v);
        gl::color3ub(Color_Level_Byte(p->r), Color_Level_Byte(p->g), Color_Level_Byte(p->b));
        gl::vertex(p->x, -p->y, depth);
    }
}

// Coloured emitters leave the colour opaque white, so a plain emitter after
// them draws its texture unmodulated.
void Reset_Colour() { gl::color3ub(255, 255, 255); }

}  // namespace

std::uint8_t Color_Level_Byte(int level) {
    if (level < 0) return 0;
    if (level > 255) return 255;
    return static_cast<std::uint8_t>(level);
}

void Emit_Tri_Tex(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    Send_Three(p0, p1, p2, sprite_depth);
}

void Emit_Tri_Tex_Depth(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    Send_Three(p0, p1, p2, sprite_depth);
}

void Emit_Tri_Tex_Shade(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    gl::color4ub(0, 0, 0, Color_Level_Byte(p0.a));
    Send_Three(p0, p1, p2, back_depth);
    Reset_Colour();
}

void Emit_Tri_Tex_Rgb_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    gl::color3ub(Color_Level_Byte(p0.r), Color_Level_Byte(p0.g), Color_Level_Byte(p0.b));
    Send_Three(p0, p1, p2, front_depth);
    Reset_Colour();
}

void Emit_Tri_Tex_Rgba_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    gl::color4ub(Color_Level_Byte(p0.r), Color_Level_Byte(p0.g), Color_Level_Byte(p0.b), Color_Level_Byte(p0.a));
    Send_Three(p0, p1, p2, front_depth);
    Reset_Colour();
}

void Emit_Tri_Tex_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    Send_Three(p0, p1, p2, front_depth);
}

void Emit_Tri_Tex_Gouraud(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    Send_Gouraud(p0, p1, p2, back_depth);
    Reset_Colour();
}

void Emit_Tri_Tex_Gouraud_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    Send_Gouraud(p0, p1, p2, front_depth);
    Reset_Colour();
}

void Emit_Tri_Tex_Z(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    Send(p0, -p0.z);
    Send(p1, -p1.z);
    Send(p2, -p2.z);
}

int Is_Front_Face(int x0, int y0, int x1, int y1, int x2, int y2) {
    // Wide enough for any two differences of 32-bit coordinates: far-off
    // projected points overflow a 32-bit product and would flip the answer.
    using Wide = __int128;
    const Wide cross = (Wide{x1} - x0) * (Wide{y2} - y0) - (Wide{y1} - y0) * (Wide{x2} - x0);
    return cross >= 0 ? 1 : 0;
}
