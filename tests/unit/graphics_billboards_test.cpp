// Billboards and ground squares: placement, the near cut-off, mirroring,
// depth, colours and the blend state they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"

namespace {

using Colour = std::array<std::uint8_t, 4>;
constexpr Colour white{255, 255, 255, 255};

// Every test starts from an identity view, so world points are already camera points, and texture
// slot 300 is named 4300. Spark 3 and debris 4 are seeded in front of the camera, and a known
// sprite_depth is set.
class Billboards : public ::testing::Test {
protected:
    // The angle tables are built and the GL recording emptied first, so each test sees only the
    // triangles its own calls produce.
    void SetUp() override {
        Init_Degree_Trig_Tables();
        gl::reset_recording();
        Matrix_Identity(view_matrix);  // camera space = world space
        texture_names[300] = 4300;
        sprite_depth = -100.0f;
        hit_sparks[3] = Hit_Spark{1, 0, 1, 0, 0.0f, 0.0f, 40.96f};
        debris[4] = Debris{1, 0, 0.0f, 0.0f, 20.0f, 0, 0, 0};
    }
    // These are globals that outlive the test, so every slot a test may change is put back. Normal
    // blending is restored because the ground-flash test leaves SRC_ALPHA blending in force.
    void TearDown() override {
        hit_sparks[3] = Hit_Spark{};
        debris[4] = Debris{};
        ground_flash = Ground_Flash{};
        body_centre = {};
        sprite_depth = -100.0f;
        Blend_Normal();
    }
    static const std::vector<gl::Recorded_Triangle>& Triangles() { return gl::recording().triangles; }
    // Vertex y is negated before the min and max, so b[2] and b[3] come out as top and bottom
    // screen rows. With no triangles the ±1e9 seeds come back unchanged.
    static std::array<float, 4> Bounds() {  // left, right, top, bottom in screen pixels
        std::array<float, 4> b{1e9f, -1e9f, 1e9f, -1e9f};
        for (const auto& t : Triangles()) {
            for (const auto& v : t.vertices) {
                b[0] = std::min(b[0], v.x), b[1] = std::max(b[1], v.x);
                b[2] = std::min(b[2], -v.y), b[3] = std::max(b[3], -v.y);
            }
        }
        return b;
    }
    // The texture u at the left-most corner.
    static float Left_U() {
        // Starts from the first vertex, so at least one triangle must be recorded. On a tie the
        // earlier vertex is kept.
        const gl::Recorded_Vertex* left = &Triangles()[0].vertices[0];
        for (const auto& t : Triangles())
            for (const auto& v : t.vertices)
                if (v.x < left->x) left = &v;
        return left->u;
    }
};

// Spark 3 sits 40.96 deep and is drawn 4 units wide, so the square must centre on 256,192. Each
// corner x must be a whole pixel. Each z must keep the spark's camera depth rather than the
// default sprite_depth of -100.
TEST_F(Billboards, ACameraFacingSquareScalesWithDepth) {
    Draw_Spark_Billboard(3, 300, 4.0f);
    ASSERT_EQ(Triangles().size(), 2u);
    EXPECT_EQ(Triangles()[0].texture, 4300u);
    const auto b = Bounds();
    // 4 x 819.2 / 40.96 = 80 pixels, to within the truncation of each corner.
    EXPECT_NEAR(b[1] - b[0], 80.0f, 1.0f);
    EXPECT_NEAR(b[3] - b[2], 80.0f, 1.0f);
    EXPECT_NEAR((b[0] + b[1]) / 2, 256.0f, 1.0f);
    EXPECT_NEAR((b[2] + b[3]) / 2, 192.0f, 1.0f);
    for (const auto& t : Triangles())
        for (const auto& v : t.vertices) {
            EXPECT_EQ(v.x, std::trunc(v.x)) << "whole pixels";
            EXPECT_EQ(v.z, -40.96f) << "a spark is sent at its true depth";
        }
}

// Depths just under 1, zero and behind the camera must give no triangles from all three draw
// paths. Depth exactly 1.0 is then drawn, which puts the cut-off between 0.999 and 1.
TEST_F(Billboards, NothingIsDrawnBehindOrTooNearTheCamera) {
    for (float z : {0.999f, 0.0f, -10.0f}) {
        gl::reset_recording();
        hit_sparks[3].z = z;
        Draw_Spark_Billboard(3, 300, 4.0f);
        Draw_Billboard_At(300, 4.0f, 0, 0, z, 0);
        debris[4].z = z;
        Draw_Debris_Billboard(4, 300, 4.0f);
        EXPECT_TRUE(Triangles().empty()) << z;
    }
    gl::reset_recording();
    hit_sparks[3].z = 1.0f;
    Draw_Spark_Billboard(3, 300, 0.5f);
    EXPECT_EQ(Triangles().size(), 2u) << "depth 1.0 is drawn";
}

// Facing 90 puts u = 0 at the left-most corner, and facing 0 puts u = 1 there over the identical
// square, so mirroring swaps only texture coordinates. Draw_Billboard_At writes sprite_depth (511
// here) as every vertex z.
TEST_F(Billboards, Facing90ShowsThePictureAsStoredAndOthersMirrorIt) {
    hit_sparks[3].facing = 90;
    Draw_Spark_Billboard(3, 300, 4.0f);
    const auto as_stored = Bounds();
    EXPECT_EQ(Left_U(), 0.0f);
    gl::reset_recording();
    hit_sparks[3].facing = 0;
    Draw_Spark_Billboard(3, 300, 4.0f);
    EXPECT_EQ(Left_U(), 1.0f);
    EXPECT_EQ(Bounds(), as_stored) << "the same square";

    gl::reset_recording();
    sprite_depth = 511.0f;
    Draw_Billboard_At(300, 4.0f, 0, 0, 40.96f, 90);
    EXPECT_EQ(Left_U(), 0.0f);
    EXPECT_EQ(Triangles()[0].vertices[0].z, 511.0f) << "placed billboards use sprite_depth";
}

// The three cases fit 250 minus 5 per unit of age: age 0 gives 250 and 49 gives 5. Age 60 would
// give -50, which must be held at 0. After each draw the current colour must be back at white.
TEST_F(Billboards, DebrisDarkensWithAgeAndLeavesWhite) {
    struct Case {
        int age;
        std::uint8_t grey;
    };
    const Case cases[] = {{0, 250}, {49, 5}, {60, 0}};  // 60 would wrap to 206 as a byte
    for (const Case& c : cases) {
        gl::reset_recording();
        debris[4].age = c.age;
        Draw_Debris_Billboard(4, 300, 2.0f);
        ASSERT_EQ(Triangles().size(), 2u);
        EXPECT_EQ(Triangles()[0].vertices[0].color, (Colour{c.grey, c.grey, c.grey, 255})) << c.age;
        EXPECT_EQ(Left_U(), 0.0f) << "always the as-stored layout";
        EXPECT_EQ(gl::recording().color, white);
    }
}

TEST_F(Billboards, GroundSquaresLieFlatAroundTheirCentre) {
    // A camera 5 above the ground looking straight ahead.
    Matrix_Translate(view_matrix, 0, 0, 0);
    body_centre[1] = {2.0f, 3.0f, 30.0f};
    Draw_Player_Ground_Quad(1, 300, 4.0f);
    ASSERT_EQ(Triangles().size(), 2u);
    // Corners (0 or 4, -5.9, 28 or 32): near corners lower on screen and wider.
    const auto b = Bounds();
    EXPECT_EQ(b[0], std::trunc(static_cast<float>(0.0 * 819.2 / 28.0 + 256.0)));
    EXPECT_EQ(b[1], std::trunc(static_cast<float>(4.0 * 819.2 / 28.0 + 256.0)));
    EXPECT_EQ(b[3], std::trunc(static_cast<float>(192.0 + 5.9 * 819.2 / 28.0)));
    EXPECT_EQ(b[2], std::trunc(static_cast<float>(192.0 + 5.9 * 819.2 / 32.0)));
    EXPECT_EQ(Triangles()[0].vertices[0].z, -100.0f);

    gl::reset_recording();
    // The expected left edge is -4 x 819.2 / 16 + 256 = 51.2, truncated to 51. That is a corner 4
    // left of centre at depth 16, the near side of a square 8 wide around depth 20.
    hit_sparks[3] = Hit_Spark{1, 0, 6, 0, 0.0f, -5.6f, 20.0f};
    Draw_Spark_Ground_Quad(3, 300, 8.0f);
    ASSERT_EQ(Triangles().size(), 2u);
    const auto s = Bounds();
    EXPECT_EQ(s[0], std::trunc(static_cast<float>(-4.0 * 819.2 / 16.0 + 256.0)));

    gl::reset_recording();
    body_centre[1].z = 0.5f;  // centre too near: corners are not looked at
    Draw_Player_Ground_Quad(1, 300, 4.0f);
    EXPECT_TRUE(Triangles().empty());
}

// Kinds 1 to 3 give pure red, green and blue, and kind 4 gives grey. Kind 9 expects grey only
// because kind 4 ran just before, so reordering the cases changes what 9 must show. Each draw
// starts from normal blending and must leave SRC_ALPHA for both factors.
TEST_F(Billboards, GroundFlashTintsByKindAndLeavesAdditiveBlending) {
    // The flash picture is reached through sprite_texture[125]. Pointing it at slot 300 makes the
    // drawn texture 4300.
    sprite_texture[125] = 300;
    ground_flash = Ground_Flash{1, 0, 0, 0.0f, -5.65f, 30.0f};
    struct Case {
        int kind;
        Colour colour;
    };
    const Case cases[] = {
        {1, {255, 0, 0, 255}}, {2, {0, 255, 0, 255}}, {3, {0, 0, 255, 255}}, {4, {128, 128, 128, 255}},
        {9, {128, 128, 128, 255}},  // any other kind keeps the last tint
    };
    for (const Case& c : cases) {
        gl::reset_recording();
        Blend_Normal();
        ground_flash.kind = c.kind;
        Draw_Ground_Flash(0);
        ASSERT_EQ(Triangles().size(), 2u) << c.kind;
        EXPECT_EQ(Triangles()[0].texture, 4300u);
        EXPECT_EQ(Triangles()[0].vertices[0].color, c.colour) << c.kind;
        EXPECT_EQ(Triangles()[0].blend_destination, gl::SRC_ALPHA) << c.kind;
        EXPECT_EQ(gl::recording().color, white);
        EXPECT_EQ(gl::recording().blend_source, gl::SRC_ALPHA);
        EXPECT_EQ(gl::recording().blend_destination, gl::SRC_ALPHA) << "left in force";
    }
}

// Each call passes one index just outside its range: a pool size, -1, the texture slot count or
// player 2. Not one may record a triangle.
TEST_F(Billboards, IndexesOutsideThePoolsDrawNothing) {
    Draw_Spark_Billboard(hit_spark_count, 300, 4.0f);
    Draw_Spark_Billboard(-1, 300, 4.0f);
    Draw_Spark_Billboard(3, texture_slot_count, 4.0f);
    Draw_Debris_Billboard(debris_count, 300, 4.0f);
    Draw_Player_Ground_Quad(2, 300, 4.0f);
    Draw_Billboard_At(-1, 4.0f, 0, 0, 40, 0);
    EXPECT_TRUE(Triangles().empty());
}

}  // namespace
