// The 2D sprite drawers: rectangles, mirroring, the 320 x 240 grid, depth
// layers, colours and the cycling colour wash.
#include <gtest/gtest.h>

#include "graphics/gl_recording.h"
#include "graphics/graphics.h"

namespace {

using Colour = std::array<std::uint8_t, 4>;

// Screen rectangle a drawer should fill, in the drawers' own y-downward coordinates;
// Expect_Rectangle negates y itself when it compares against the recording.
struct Rect {
    float left, top, right, bottom;
};
// Which corners trade places: x swaps left with right, xy swaps both left with right and top with
// bottom, so the picture is turned half a turn.
enum class Mirror { none, x, xy };

// Each test starts from an empty recording and freshly reset quads. Sprite 42 is 64 x 32 on
// texture slot 17, and slot 17 has GL name 9017. Expect_Rectangle checks for 9017, so a pass shows
// the drawer went from id to slot to name.
class Sprites : public ::testing::Test {
protected:
    // Index into the global sprite tables; its value only has to be in range.
    static constexpr int id = 42;

    void SetUp() override {
        gl::reset_recording();
        Reset_Sprite_Quads();
        sprite_width[id] = 64;
        sprite_height[id] = 32;
        sprite_texture[id] = 17;
        texture_names[17] = 9017;
        // sprite_depth is global, so TearDown puts back this -100 for the tests that change it.
        sprite_depth = -100.0f;
    }
    void TearDown() override { sprite_depth = -100.0f; }

    // Checks the two triangles (q2, q3, q0) and (q2, q0, q1) of a rectangle,
    // each corner at its place and with its fixed texture coordinate.
    static void Expect_Rectangle(Rect r, Mirror mirror, float depth, const std::string& what) {
        const auto& triangles = gl::recording().triangles;
        // Asserted before indexing, so a drawer that emits the wrong count stops here rather than
        // reading past the vector.
        ASSERT_EQ(triangles.size(), 2u) << what;
        // Expected position of corners q0..q3. Mirroring moves where a corner is drawn, while each
        // corner keeps the texture coordinate in uv.
        std::array<std::array<float, 2>, 4> at{};
        switch (mirror) {
            case Mirror::none: at = {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}}; break;
            case Mirror::x: at = {{{r.right, r.top}, {r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}}}; break;
            // Half turn: q0, whose texture coordinate is (0, 0), lands at the right-bottom corner.
            case Mirror::xy: at = {{{r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}}}; break;
        }
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Triangle 0 uses corners q2, q3, q0 and triangle 1 uses q2, q0, q1, so both triangles
        // share the diagonal q2-q0.
        const std::size_t order[2][3] = {{2, 3, 0}, {2, 0, 1}};
        for (std::size_t t = 0; t < 2; ++t) {
            EXPECT_EQ(triangles[t].texture, 9017u) << what;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t q = order[t][k];
                const gl::Recorded_Vertex& v = triangles[t].vertices[k];
                EXPECT_EQ(v.x, at[q][0]) << what << " q" << q;
                // The recording holds the negated screen y, so a corner at top 20 is recorded at
                // -20.
                EXPECT_EQ(v.y, -at[q][1]) << what << " q" << q;
                EXPECT_EQ(v.u, uv[q][0]) << what << " q" << q;
                EXPECT_EQ(v.v, uv[q][1]) << what << " q" << q;
                EXPECT_EQ(v.z, depth) << what;
            }
        }
        // Both triangles must come from a single begin/end batch.
        EXPECT_EQ(gl::recording().batches, 1) << what;
    }
};

// Checks position, mirroring and depth for every plain drawer, and that each keeps the caller's
// current colour.
TEST_F(Sprites, PlainMembersPlaceTheirRectangles) {
    struct Case {
        const char* name;
        // The unsized drawers take w and h too but ignore them; the 99s in their cases show this.
        void (*draw)(int, int, int, int, int);
        int x, y, w, h;
        Rect rect;
        Mirror mirror;
    };
    // Unsized rows use the sprite's own 64 x 32: 10 + 64 = 74 and 20 + 32 = 52. Scaled rows
    // multiply by 1.6 and truncate: 10 → 16, 20 → 32, 64 → 102.4 → 102, 32 → 51.2 → 51. The whole
    // grid 320 x 240 becomes 512 x 384. One pixel at (1, 1) becomes 1.6 → 1, with width 1. The
    // negative x -3 becomes -4.8 → -4, truncated toward zero.
    const Case cases[] = {
        {"Draw_Sprite", Draw_Sprite, 10, 20, 99, 99, {10, 20, 74, 52}, Mirror::none},
        {"Flip_X", Draw_Sprite_Flip_X, 10, 20, 99, 99, {10, 20, 74, 52}, Mirror::x},
        {"Flip_XY", Draw_Sprite_Flip_XY, 10, 20, 99, 99, {10, 20, 74, 52}, Mirror::xy},
        {"Sized", Draw_Sprite_Sized, 10, 20, 5, 6, {10, 20, 15, 26}, Mirror::none},
        {"Sized_Flip_X", Draw_Sprite_Sized_Flip_X, 10, 20, 5, 6, {10, 20, 15, 26}, Mirror::x},
        {"Sized_Flip_XY", Draw_Sprite_Sized_Flip_XY, 10, 20, 5, 6, {10, 20, 15, 26}, Mirror::xy},
        // The grid members: each of x, y, w, h times 1.6, truncated separately.
        {"Scaled", Draw_Sprite_Scaled, 10, 20, 1, 1, {16, 32, 16 + 102, 32 + 51}, Mirror::none},
        {"Scaled_Flip_X", Draw_Sprite_Scaled_Flip_X, 10, 20, 1, 1, {16, 32, 16 + 102, 32 + 51}, Mirror::x},
        {"Scaled_Sized whole grid", Draw_Sprite_Scaled_Sized, 0, 0, 320, 240, {0, 0, 512, 384}, Mirror::none},
        {"Scaled_Sized one pixel", Draw_Sprite_Scaled_Sized, 1, 1, 1, 1, {1, 1, 2, 2}, Mirror::none},
        {"Scaled_Sized negative", Draw_Sprite_Scaled_Sized, -3, 7, 3, 3, {-4, 11, -4 + 4, 11 + 4}, Mirror::none},
    };
    // Plain drawers take their depth from sprite_depth, so every rectangle is expected at 511.
    sprite_depth = 511.0f;
    for (const Case& c : cases) {
        gl::reset_recording();
        gl::color4ub(1, 2, 3, 4);
        c.draw(id, c.x, c.y, c.w, c.h);
        Expect_Rectangle(c.rect, c.mirror, 511.0f, c.name);
        for (const auto& t : gl::recording().triangles) EXPECT_EQ(t.vertices[0].color, (Colour{1, 2, 3, 4})) << c.name;
    }
}

// Coloured drawers bring their own depth and colour, and afterwards set the current colour back to
// opaque white.
TEST_F(Sprites, ColouredMembersUseTheirLayerAndLeaveWhite) {
    struct Case {
        const char* name;
        void (*draw)(int, int, int, int, int, std::uint16_t);
        int x, y, w, h;
        Rect rect;
        Mirror mirror;
        float depth;
        Colour colour;  // for level 200
    };
    // For level 200: Level drawers put the level in all four channels, Tinted in r, g and b with
    // alpha 255, and Shade draws black with the level as alpha.
    const Colour level{200, 200, 200, 200};
    const Colour tint{200, 200, 200, 255};
    const Colour shade{0, 0, 0, 200};
    // The unsized Level rows pass w = h = 1 yet fill the sprite's 64 x 32. Depth is fixed per
    // member: 511 for the Level and Scaled_Sized_Tinted rows, -100 for Shade and Scaled_Tinted.
    const Case cases[] = {
        {"Level", Draw_Sprite_Level, 10, 20, 1, 1, {10, 20, 74, 52}, Mirror::none, 511, level},
        {"Level_Flip_X", Draw_Sprite_Level_Flip_X, 10, 20, 1, 1, {10, 20, 74, 52}, Mirror::x, 511, level},
        {"Sized_Level", Draw_Sprite_Sized_Level, 10, 20, 5, 6, {10, 20, 15, 26}, Mirror::none, 511, level},
        {"Sized_Level_Flip_X", Draw_Sprite_Sized_Level_Flip_X, 10, 20, 5, 6, {10, 20, 15, 26}, Mirror::x, 511, level},
        {"Scaled_Sized_Level", Draw_Sprite_Scaled_Sized_Level, 0, 0, 320, 240, {0, 0, 512, 384}, Mirror::none, 511, level},
        {"Scaled_Sized_Tinted", Draw_Sprite_Scaled_Sized_Tinted, 0, 0, 320, 240, {0, 0, 512, 384}, Mirror::none, 511, tint},
        {"Scaled_Sized_Shade", Draw_Sprite_Scaled_Sized_Shade, 0, 0, 320, 240, {0, 0, 512, 384}, Mirror::none, -100, shade},
        {"Scaled_Tinted", Draw_Sprite_Scaled_Tinted, 10, 20, 1, 1, {16, 32, 118, 83}, Mirror::none, -100, tint},
    };
    sprite_depth = 33.0f;  // none of these uses it
    for (const Case& c : cases) {
        gl::reset_recording();
        c.draw(id, c.x, c.y, c.w, c.h, 200);
        Expect_Rectangle(c.rect, c.mirror, c.depth, c.name);
        for (const auto& t : gl::recording().triangles) {
            for (const auto& v : t.vertices) EXPECT_EQ(v.color, c.colour) << c.name;
        }
        // Checked after each draw, so a member that leaves its level as the current colour fails
        // here.
        EXPECT_EQ(gl::recording().color, (Colour{255, 255, 255, 255})) << c.name;
    }
}

// 300 is clamped to 255; it does not wrap to 300 mod 256 = 44.
TEST_F(Sprites, LevelsAboveAByteAreClampedNotWrapped) {
    Draw_Sprite_Sized_Level(id, 0, 0, 4, 4, 300);  // low eight bits would be 44
    EXPECT_EQ(gl::recording().triangles[0].vertices[0].color, (Colour{255, 255, 255, 255}));
}

// Tinted recolours the sprite's own quad in sprite_quads. The 77 placed in alpha beforehand shows
// that alpha is left alone.
TEST_F(Sprites, TintedWritesOnlyColourIntoTheSpritesOwnQuad) {
    sprite_quads[id].q[0].a = 77;
    Draw_Sprite_Scaled_Tinted(id, 0, 0, 0, 0, 90);
    // Only r and b are checked here; g is covered by the colour checks of the earlier test.
    for (const Screen_Vertex& corner : sprite_quads[id].q) {
        EXPECT_EQ(corner.r, 90);
        EXPECT_EQ(corner.b, 90);
    }
    EXPECT_EQ(sprite_quads[id].q[0].a, 77);
}

TEST_F(Sprites, GradientCyclesEachChannelDownAndBackUp) {
    // Every gradient counter starts at 255, so the steps below can be counted from a known value.
    for (Gradient_Corner& c : gradient_corners) c = {255, 255, 255};
    // The scratch quad starts at 255 as well, which makes the first draw's colours known.
    for (Screen_Vertex& corner : scratch_quad.q) corner.r = corner.g = corner.b = 255;

    Draw_Sprite_Scaled_Sized_Gradient(id, 0, 0, 320, 240);
    Expect_Rectangle({0, 0, 512, 384}, Mirror::none, -100.0f, "gradient");
    // The triangles are drawn smooth-shaded, and flat shading is restored once the draw is done.
    for (const auto& t : gl::recording().triangles) EXPECT_EQ(t.shade, gl::SMOOTH);
    EXPECT_EQ(gl::recording().shade, gl::FLAT);
    // The first draw shows what the scratch quad held; the step comes after.
    EXPECT_EQ(gl::recording().triangles[0].vertices[0].color, (Colour{255, 255, 255, 255}));
    // One step after the first draw: corners 0, 1 and 2 step one channel each by 6 (255 → 249),
    // and corner 3 steps by 3 (255 → 252). The quad shows each counter's magnitude.
    EXPECT_EQ(scratch_quad.q[0].r, 249);
    EXPECT_EQ(scratch_quad.q[0].b, 255);
    EXPECT_EQ(scratch_quad.q[1].r, 255);
    EXPECT_EQ(scratch_quad.q[1].g, 249);
    EXPECT_EQ(scratch_quad.q[2].g, 255);
    EXPECT_EQ(scratch_quad.q[2].b, 249);
    EXPECT_EQ(scratch_quad.q[3].r, 252);

    // Corner 3 steps by 3: 0 after 85 draws, -255 after 170, 253 on the next.
    // Corner 0 steps by 6 and shows 250 after 86 draws (-261 + 511).
    for (int draw = 2; draw <= 171; ++draw) {
        gl::reset_recording();
        Draw_Sprite_Scaled_Sized_Gradient(id, 0, 0, 320, 240);
        // After 85 draws, corner 3 is at 255 - 3 * 85 = 0 and corner 0 at 255 - 6 * 85 = -255. The
        // quad shows |-255| = 255.
        if (draw == 85) {
            EXPECT_EQ(gradient_corners[3].r, 0);
            EXPECT_EQ(gradient_corners[0].r, -255);
            EXPECT_EQ(scratch_quad.q[0].r, 255);
        }
        if (draw == 86) {
            EXPECT_EQ(scratch_quad.q[0].r, 250);
        }
        if (draw == 170) {
            EXPECT_EQ(gradient_corners[3].g, -255);
            EXPECT_EQ(scratch_quad.q[3].g, 255);
        }
    }
    // After 171 draws, 255 - 3 * 171 = -258, which is below -255 and wraps by adding 511 to give
    // 253.
    EXPECT_EQ(gradient_corners[3].b, 253);
    EXPECT_EQ(scratch_quad.q[3].b, 253);
}

// A level drawer leaves its level in the colours the gradient draws next: 60 in r, g and b, with
// alpha 255.
TEST_F(Sprites, ALevelMemberRecoloursWhatTheGradientShowsNext) {
    for (Gradient_Corner& c : gradient_corners) c = {255, 255, 255};
    Draw_Sprite_Sized_Level(id, 0, 0, 4, 4, 60);
    gl::reset_recording();
    Draw_Sprite_Scaled_Sized_Gradient(id, 0, 0, 10, 10);
    EXPECT_EQ(gl::recording().triangles[0].vertices[0].color, (Colour{60, 60, 60, 255}));
}

}  // namespace
