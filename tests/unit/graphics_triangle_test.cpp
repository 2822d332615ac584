// Triangle emitters, the winding test, projection and the near-plane clipper,
// seen through the recording GL backend.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "graphics/gl_recording.h"
#include "graphics/graphics.h"

namespace {

using Colour = std::array<std::uint8_t, 4>;
constexpr Colour white{255, 255, 255, 255};

Screen_Vertex Vertex(float x, float y, float z, std::int16_t r = 0, std::int16_t g = 0, std::int16_t b = 0,
                     std::int16_t a = 0) {
    Screen_Vertex v;
    v.x = x, v.y = y, v.z = z;
    v.u = x / 100.0f, v.v = y / 100.0f;
    v.r = r, v.g = g, v.b = b, v.a = a;
    return v;
}

class Triangle_Output : public ::testing::Test {
protected:
    void SetUp() override {
        gl::reset_recording();
        sprite_depth = -100.0f;
    }
    void TearDown() override { sprite_depth = -100.0f; }
    const std::vector<gl::Recorded_Triangle>& Triangles() { return gl::recording().triangles; }
};

TEST_F(Triangle_Output, EachEmitterSendsItsDepthAndColour) {
    using Emit = void (*)(const Screen_Vertex&, const Screen_Vertex&, const Screen_Vertex&);
    struct Case {
        const char* name;
        Emit emit;
        float depth;  // NAN: the vertex's own -z
        std::array<Colour, 3> colours;
    };
    const Colour current{10, 20, 30, 40};
    const Screen_Vertex p0 = Vertex(1, 2, 7, 100, 110, 120, 130);
    const Screen_Vertex p1 = Vertex(3, 4, 8, 200, 210, 220, 230);
    const Screen_Vertex p2 = Vertex(5, 6, 9, 50, 60, 70, 80);
    const Colour first{100, 110, 120, 255};
    const Case cases[] = {
        {"Tex", Emit_Tri_Tex, 33.0f, {current, current, current}},
        {"Tex_Depth", Emit_Tri_Tex_Depth, 33.0f, {current, current, current}},
        {"Tex_Front", Emit_Tri_Tex_Front, 511.0f, {current, current, current}},
        {"Tex_Z", Emit_Tri_Tex_Z, NAN, {current, current, current}},
        {"Shade", Emit_Tri_Tex_Shade, -100.0f, {{{0, 0, 0, 130}, {0, 0, 0, 130}, {0, 0, 0, 130}}}},
        {"Rgb_Front", Emit_Tri_Tex_Rgb_Front, 511.0f, {first, first, first}},
        {"Rgba_Front", Emit_Tri_Tex_Rgba_Front, 511.0f, {{{100, 110, 120, 130}, {100, 110, 120, 130}, {100, 110, 120, 130}}}},
        {"Gouraud", Emit_Tri_Tex_Gouraud, -100.0f, {{first, {200, 210, 220, 255}, {50, 60, 70, 255}}}},
        {"Gouraud_Front", Emit_Tri_Tex_Gouraud_Front, 511.0f, {{first, {200, 210, 220, 255}, {50, 60, 70, 255}}}},
    };
    sprite_depth = 33.0f;
    for (const Case& c : cases) {
        gl::reset_recording();
        gl::color4ub(current[0], current[1], current[2], current[3]);
        gl::begin(gl::TRIANGLES);
        c.emit(p0, p1, p2);
        gl::end();
        ASSERT_EQ(Triangles().size(), 1u) << c.name;
        const auto& t = Triangles()[0];
        const Screen_Vertex* in[] = {&p0, &p1, &p2};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(t.vertices[i].x, in[i]->x) << c.name;
            EXPECT_EQ(t.vertices[i].y, -in[i]->y) << c.name;  // the projection's y runs upward
            EXPECT_EQ(t.vertices[i].u, in[i]->u) << c.name;
            EXPECT_EQ(t.vertices[i].v, in[i]->v) << c.name;
            EXPECT_EQ(t.vertices[i].z, std::isnan(c.depth) ? -in[i]->z : c.depth) << c.name;
            EXPECT_EQ(t.vertices[i].color, c.colours[i]) << c.name << " vertex " << i;
        }
        // A coloured emitter hands back opaque white; a plain one leaves the colour.
        const bool coloured = c.colours[0] != current;
        EXPECT_EQ(gl::recording().color, coloured ? white : current) << c.name;
    }
}

TEST_F(Triangle_Output, ColourLevelsOutsideAByteAreClamped) {
    const std::pair<int, std::uint8_t> cases[] = {{0, 0}, {255, 255}, {256, 255}, {300, 255}, {511, 255}, {-1, 0}, {-300, 0}};
    for (auto [level, byte] : cases) EXPECT_EQ(Color_Level_Byte(level), byte) << level;

    gl::begin(gl::TRIANGLES);
    Emit_Tri_Tex_Rgba_Front(Vertex(0, 0, 0, 300, -5, 256, 1000), Vertex(1, 0, 0), Vertex(0, 1, 0));
    gl::end();
    EXPECT_EQ(Triangles()[0].vertices[0].color, (Colour{255, 0, 255, 255}));
}

TEST(Front_Face, ClockwiseOnScreenOrFlatIsFront) {
    struct Case {
        int c[6];
        int front;
    };
    const Case cases[] = {
        {{0, 0, 1, 0, 0, 1}, 1},                  // clockwise with y downward
        {{0, 0, 0, 1, 1, 0}, 0},                  // anticlockwise
        {{0, 0, 1, 1, 2, 2}, 1},                  // on one line
        {{5, 5, 5, 5, 5, 5}, 1},                  // a point
        {{0, 0, 50000, 0, 0, 50000}, 1},          // the product overflows 32 bits
        {{0, 0, 0, 50000, 50000, 0}, 0},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MAX}, 1},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Is_Front_Face(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]), c.front)
            << c.c[0] << "," << c.c[1] << " " << c.c[2] << "," << c.c[3] << " " << c.c[4] << "," << c.c[5];
    }
}

TEST(Projection, CentreAndFocalLength) {
    for (float z : {10.0f, 30.0f, 819.2f, 5000.0f}) {
        EXPECT_EQ(Project_Screen_X(0, z), 256.0f) << z;
        EXPECT_EQ(Project_Screen_Y(0, z), 192.0f) << z;
    }
    EXPECT_FLOAT_EQ(Project_Screen_X(10, 819.2f), 266.0f);
    EXPECT_FLOAT_EQ(Project_Screen_Y(10, 819.2f), 182.0f);
}

class Clipping : public Triangle_Output {
protected:
    // The screen position of a camera-space vertex, as the clipper must send it.
    static std::pair<float, float> Screen(const Screen_Vertex& v) {
        return {Project_Screen_X(v.x, v.z), -Project_Screen_Y(v.y, v.z)};
    }
    static int Winding(const gl::Recorded_Triangle& t) {
        const auto& v = t.vertices;
        // Recorded y runs upward; the winding test wants screen y downward.
        return Is_Front_Face(static_cast<int>(v[0].x * 16), static_cast<int>(-v[0].y * 16),
                             static_cast<int>(v[1].x * 16), static_cast<int>(-v[1].y * 16),
                             static_cast<int>(v[2].x * 16), static_cast<int>(-v[2].y * 16));
    }
    void Clip(const Screen_Vertex& a, const Screen_Vertex& b, const Screen_Vertex& c) {
        gl::reset_recording();
        gl::begin(gl::TRIANGLES);
        Clip_Project_Triangle(a, b, c);
        gl::end();
    }
};

TEST_F(Clipping, AllInFrontIsProjectedUnrounded) {
    const Screen_Vertex a = Vertex(1, 1, 30), b = Vertex(-3, 2, 45), c = Vertex(2, -7, 10);  // c exactly on the plane
    sprite_depth = 12.5f;
    Clip(a, b, c);
    ASSERT_EQ(Triangles().size(), 1u);
    const Screen_Vertex* in[] = {&a, &b, &c};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [x, y] = Screen(*in[i]);
        EXPECT_EQ(Triangles()[0].vertices[i].x, x) << i;
        EXPECT_EQ(Triangles()[0].vertices[i].y, y) << i;
        EXPECT_EQ(Triangles()[0].vertices[i].u, in[i]->u) << i;
        EXPECT_EQ(Triangles()[0].vertices[i].z, 12.5f) << i;  // sprite_depth
    }
    EXPECT_NE(Triangles()[0].vertices[0].x, std::trunc(Triangles()[0].vertices[0].x));
    // The caller's vertices are left alone.
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(c.z, 10.0f);
}

TEST_F(Clipping, AllBehindDrawsNothing) {
    Clip(Vertex(0, 0, 9.999f), Vertex(5, 0, -20), Vertex(0, 5, 0));
    EXPECT_TRUE(Triangles().empty());
}

TEST_F(Clipping, CutVertexLiesOnTheNearPlaneWithItsAttributes) {
    Screen_Vertex behind = Vertex(10, -4, 0, 0, -101, 200, 255);
    behind.w = 2.0f;
    Screen_Vertex front = Vertex(0, 4, 20, 255, 0, 100, 0);
    front.w = 4.0f;
    const Screen_Vertex cut = Cut_At_Near_Plane(behind, front);  // t = 0.5
    EXPECT_EQ(cut.z, 10.0f);
    EXPECT_EQ(cut.x, 5.0f);
    EXPECT_EQ(cut.y, 0.0f);
    EXPECT_FLOAT_EQ(cut.u, 0.05f);
    EXPECT_EQ(cut.w, 3.0f);
    EXPECT_EQ(cut.r, 127);   // 127.5 truncated
    EXPECT_EQ(cut.g, -50);   // -50.5 truncated toward zero
    EXPECT_EQ(cut.b, 150);
    EXPECT_EQ(cut.a, 127);
}

// A camera thrown to an infinite or undefined place leaves no ratio to cut
// by: the cut takes the front vertex rather than converting a wild level.
TEST_F(Clipping, ABehindVertexWithNoFiniteDepthCutsToTheFrontVertex) {
    for (float z : {-INFINITY, NAN}) {
        const Screen_Vertex behind = Vertex(10, -4, z, 0, -101, 200, 255);
        const Screen_Vertex front = Vertex(0, 4, 20, 255, 7, 100, 0);
        const Screen_Vertex cut = Cut_At_Near_Plane(behind, front);
        EXPECT_EQ(cut.z, 10.0f) << z;
        EXPECT_EQ(cut.x, 0.0f) << z;
        EXPECT_EQ(cut.y, 4.0f) << z;
        EXPECT_EQ(cut.r, 255) << z;
        EXPECT_EQ(cut.g, 7) << z;
        EXPECT_EQ(cut.b, 100) << z;
        EXPECT_EQ(cut.a, 0) << z;

        Clip(front, behind, behind);
        ASSERT_EQ(Triangles().size(), 1u) << z;
        const auto& v = Triangles()[0].vertices;
        EXPECT_EQ(v[0].y, -Project_Screen_Y(4, 20)) << z;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(v[i].x, 256.0f) << z;
        // Both cuts sit on the near plane straight ahead of the front vertex.
        for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(v[i].y, -Project_Screen_Y(4, 10)) << z;
    }
}

// A floor triangle seen from above its plane keeps its winding however much
// of it is cut away, and each output starts where the Part's cyclic order says.
TEST_F(Clipping, CutTrianglesKeepTheInputWinding) {
    // A floor triangle 5 below the eye, running clockwise on screen when whole.
    const Screen_Vertex base[3] = {Vertex(-20, -5, 40), Vertex(20, -5, 40), Vertex(0, -5, 70)};
    Clip(base[0], base[1], base[2]);
    ASSERT_EQ(Triangles().size(), 1u);
    const int winding = Winding(Triangles()[0]);

    for (int rotation = 0; rotation < 3; ++rotation) {
        // One in front: the far vertex.
        Screen_Vertex v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = base[(i + rotation) % 3];
            v[i].z -= 35.0f;
        }
        Clip(v[0], v[1], v[2]);
        ASSERT_EQ(Triangles().size(), 1u) << rotation;
        EXPECT_EQ(Winding(Triangles()[0]), winding) << "one in front, rotation " << rotation;
        EXPECT_EQ(Triangles()[0].vertices[0].u, base[2].u) << "starts at the vertex in front";

        // Two in front: tilt so only one near vertex falls behind.
        for (int i = 0; i < 3; ++i) {
            v[i] = base[(i + rotation) % 3];
            v[i].z -= 25.0f;
            if (v[i].x < 0) v[i].z -= 15.0f;  // the left vertex goes behind
        }
        Clip(v[0], v[1], v[2]);
        ASSERT_EQ(Triangles().size(), 2u) << rotation;
        for (const auto& t : Triangles()) EXPECT_EQ(Winding(t), winding) << "two in front, rotation " << rotation;
        // (F1, F2, P2) and (F1, P2, P1) share the edge F1-P2.
        const auto& first = Triangles()[0].vertices;
        const auto& second = Triangles()[1].vertices;
        EXPECT_EQ(second[0].x, first[0].x);
        EXPECT_EQ(second[1].x, first[2].x);
        EXPECT_EQ(second[1].y, first[2].y);
        // F1 follows the behind vertex in the input's cycle: here the right vertex.
        EXPECT_EQ(first[0].u, base[1].u) << rotation;
    }
}

}  // namespace
