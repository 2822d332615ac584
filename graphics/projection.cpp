// Perspective projection onto the 512 x 384 window and the near-plane
// clipper for large flat geometry that reaches behind the camera.
#include <cmath>

#include "graphics/graphics.h"

namespace {

using D = double;

void Project(Screen_Vertex& p) {
    const float sx = Project_Screen_X(p.x, p.z);
    const float sy = Project_Screen_Y(p.y, p.z);
    p.x = sx;
    p.y = sy;
}

std::int16_t Cut_Level(std::int16_t behind, std::int16_t front, D t) {
    // Truncated toward zero, as the conversion does.
    const D from = behind, to = front;
    return static_cast<std::int16_t>(from + (to - from) * t);
}

float Cut_Value(float behind, float front, D t) { return static_cast<float>(D{behind} + (D{front} - D{behind}) * t); }

}  // namespace

Screen_Vertex Cut_At_Near_Plane(const Screen_Vertex& b, const Screen_Vertex& a) {
    D t = (D{near_plane_z} - D{b.z}) / (D{a.z} - D{b.z});
    // A vertex at an infinite or undefined depth (a wild camera) gives no
    // usable ratio; the cut then takes the front vertex, the limit as the
    // behind one recedes, so the colour levels stay in range.
    if (std::isnan(t) || t > 1.0) t = 1.0;
    if (t < 0.0) t = 0.0;
    Screen_Vertex out = b;
    out.x = Cut_Value(b.x, a.x, t);
    out.y = Cut_Value(b.y, a.y, t);
    out.u = Cut_Value(b.u, a.u, t);
    out.v = Cut_Value(b.v, a.v, t);
    out.w = Cut_Value(b.w, a.w, t);
    out.r = Cut_Level(b.r, a.r, t);
    out.g = Cut_Level(b.g, a.g, t);
    out.b = Cut_Level(b.b, a.b, t);
    out.a = Cut_Level(b.a, a.a, t);
    out.z = near_plane_z;
    return out;
}

float Project_Screen_X(float x, float z) { return static_cast<float>(D{x} * focal_length / D{z} + 256.0); }

float Project_Screen_Y(float y, float z) { return static_cast<float>(192.0 - D{y} * focal_length / D{z}); }

void Clip_Project_Triangle(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2) {
    const std::array<const Screen_Vertex*, 3> in{&p0, &p1, &p2};
    int front_count = 0;
    std::array<bool, 3> front{};
    for (std::size_t i = 0; i < 3; ++i) {
        front[i] = in[i]->z >= near_plane_z;
        if (front[i]) ++front_count;
    }
    if (front_count == 0) return;
    if (front_count == 3) {
        Screen_Vertex a = p0, b = p1, c = p2;
        Project(a);
        Project(b);
        Project(c);
        Emit_Tri_Tex(a, b, c);
        return;
    }
    if (front_count == 1) {
        // Start the cycle at the vertex in front, keeping the input's order.
        std::size_t f = 0;
        while (!front[f]) ++f;
        Screen_Vertex fv = *in[f];
        Screen_Vertex b1 = Cut_At_Near_Plane(*in[(f + 1) % 3], fv);
        Screen_Vertex b2 = Cut_At_Near_Plane(*in[(f + 2) % 3], fv);
        Project(fv);
        Project(b1);
        Project(b2);
        Emit_Tri_Tex(fv, b1, b2);
        return;
    }
    // Two in front: end the cycle at the vertex behind.
    std::size_t b = 0;
    while (front[b]) ++b;
    Screen_Vertex f1 = *in[(b + 1) % 3];
    Screen_Vertex f2 = *in[(b + 2) % 3];
    Screen_Vertex cut1 = Cut_At_Near_Plane(*in[b], f1);
    Screen_Vertex cut2 = Cut_At_Near_Plane(*in[b], f2);
    Project(f1);
    Project(f2);
    Project(cut1);
    Project(cut2);
    Emit_Tri_Tex(f1, f2, cut2);
    Emit_Tri_Tex(f1, cut2, cut1);
}
