// Pixel checks of the drawing code in a real window: placement, mirroring,
// coverage, depth layers, the near clip, blending and colour state.
#include <cmath>

#include "tests/window/graphics_window.h"

namespace {

using namespace graphics_window;

constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};

// A 2 x 2 picture: red, green on the top row; blue, white below.
const std::vector<std::uint8_t> four_colours{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

// The 2 x 2 picture is drawn at (10, 20) by each way of drawing. The expected corners show that
// Flip_X swaps the columns and Flip_XY swaps both the rows and the columns. The four neighbours
// one pixel outside must stay black, so the picture fills exactly x 10..11 and y 20..21.
TEST_F(Pixels, APictureIsPlacedAndOrientedAsStoredOrMirrored) {
    Load_Picture(1, 2, 2, four_colours);
    struct Case {
        const char* name;
        void (*draw)(int, int, int, int, int);
        Rgb top_left, top_right, bottom_left, bottom_right;
    };
    const Case cases[] = {
        {"Draw_Sprite", Draw_Sprite, red, green, blue, white},
        {"Draw_Sprite_Flip_X", Draw_Sprite_Flip_X, green, red, white, blue},
        {"Draw_Sprite_Flip_XY", Draw_Sprite_Flip_XY, white, blue, green, red},
    };
    for (const Case& c : cases) {
        // Colour and depth are cleared for each case, so one case's pixels or depth values cannot
        // show through or block the next.
        Clear_Screen_Rgb(0, 0, 0);
        Clear_Depth();
        c.draw(1, 10, 20, 0, 0);
        const Frame f = Read();
        Expect_Colour(f.At(10, 20), c.top_left, 0, std::string(c.name) + " top left");
        Expect_Colour(f.At(11, 20), c.top_right, 0, std::string(c.name) + " top right");
        Expect_Colour(f.At(10, 21), c.bottom_left, 0, std::string(c.name) + " bottom left");
        Expect_Colour(f.At(11, 21), c.bottom_right, 0, std::string(c.name) + " bottom right");
        for (auto [x, y] : {std::pair{9, 20}, {12, 20}, {10, 19}, {10, 22}}) {
            Expect_Colour(f.At(x, y), black, 0, std::string(c.name) + " outside");
        }
    }
}

TEST_F(Pixels, AWholeGridSpriteCoversEveryPixel) {
    Load_Plain(2, 255, 255, 255);
    // The sprite is sized 320 by 240 but must cover every one of the 512 x 384 window pixels. So
    // the sized draw works on a 320 by 240 grid that is scaled 1.6 times each way.
    Draw_Sprite_Scaled_Sized(2, 0, 0, 320, 240);
    const Frame f = Read();
    int uncovered = 0;
    // Any pixel that is not pure white counts as uncovered, so a gap at an edge or along the seam
    // between the two triangles fails the test.
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x)
            if (f.At(x, y).r != 255 || f.At(x, y).g != 255 || f.At(x, y).b != 255) ++uncovered;
    EXPECT_EQ(uncovered, 0);
}

// Front pictures lie over 3D geometry, which lies over back pictures only
// where it is nearer than camera depth 100.
TEST_F(Pixels, DepthLayersFrontMeshBack) {
    Load_Plain(3, 255, 255, 255);
    // Builds a quad from x0 to x1 and y 100 to 200 at one camera depth, split into the triangles
    // a-b-c and a-c-d. It is textured with plain white sprite 3 and tinted through the current
    // colour. The colour is set back to white afterwards so later draws are not tinted.
    auto mesh = [](float x0, float x1, float camera_depth, Rgb colour) {
        Screen_Vertex a, b, c, d;
        a.x = x0, a.y = 100, b.x = x1, b.y = 100, c.x = x1, c.y = 200, d.x = x0, d.y = 200;
        for (Screen_Vertex* v : {&a, &b, &c, &d}) v->z = camera_depth;
        gl::bind_texture(texture_names[sprite_texture[3]]);
        gl::color3ub(static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                     static_cast<std::uint8_t>(colour.b));
        gl::begin(gl::TRIANGLES);
        Emit_Tri_Tex_Z(a, b, c);
        Emit_Tri_Tex_Z(a, c, d);
        gl::end();
        gl::color3ub(255, 255, 255);
    };
    // Front picture red over x 0..100, a near mesh green over 50..200, a far
    // mesh (camera depth 150) green over 200..300, back picture blue over 150..400.
    sprite_depth = 511.0f;
    gl::color3ub(255, 0, 0);
    // The front picture is drawn first and the meshes after it. At x 75 the red must still show,
    // so the mesh there is rejected by the depth test, not painted over.
    Draw_Sprite_Sized(3, 0, 100, 100, 100);
    gl::color3ub(255, 255, 255);
    mesh(50, 200, 50.0f, green);
    mesh(200, 300, 150.0f, green);
    sprite_depth = -100.0f;
    gl::color3ub(0, 0, 255);
    // The back picture is drawn last. Green remaining at x 175 and blue winning at x 250 therefore
    // come from the depth test alone, not from the order of drawing.
    Draw_Sprite_Sized(3, 150, 100, 250, 100);
    gl::color3ub(255, 255, 255);
    const Frame f = Read();
    Expect_Colour(f.At(75, 150), red, 0, "front over the mesh");
    Expect_Colour(f.At(175, 150), green, 0, "a mesh nearer than 100 over the back");
    Expect_Colour(f.At(250, 150), blue, 0, "the back over a mesh beyond 100");
    Expect_Colour(f.At(350, 150), blue, 0, "the back alone");
}

TEST_F(Pixels, TheNearClipDrawsOnlyWhatLiesInFront) {
    Load_Plain(4, 255, 255, 255);
    // One vertex far ahead at the screen centre, two on the camera plane.
    Screen_Vertex f, b1, b2;
    // The far vertex at x, y 0 lands at the screen centre (256, 192). The two vertices on the
    // camera plane are the ones cut away.
    f.x = 0, f.y = 0, f.z = 100;
    b1.x = -1, b1.y = 0.5f, b1.z = 0;
    b2.x = 1, b2.y = 0.5f, b2.z = 0;
    gl::bind_texture(texture_names[sprite_texture[4]]);
    gl::begin(gl::TRIANGLES);
    Clip_Project_Triangle(f, b1, b2);
    gl::end();
    const Frame frame = Read();
    // What is left: (256, 192) and the cuts at z = 10, (182.3, 155.1) and (329.7, 155.1).
    Expect_Colour(frame.At(256, 170), white, 0, "inside");
    Expect_Colour(frame.At(256, 150), black, 0, "above the cut");
    Expect_Colour(frame.At(256, 195), black, 0, "below the apex");
    Expect_Colour(frame.At(160, 156), black, 0, "left of the cut");
    int painted = 0;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x)
            if (frame.At(x, y).r != 0) ++painted;
    // The cut edge runs from x 182.272 to 329.728 (147.456 wide), and the apex lies 36.864 rows
    // below it. The area is 0.5 x 147.456 x 36.864, about 2718 pixels. The 5% tolerance allows
    // about 136 pixels of edge rounding.
    const double area = 0.5 * (329.728 - 182.272) * (192.0 - 155.136);
    EXPECT_NEAR(painted, area, area * 0.05);
}

TEST_F(Pixels, NormalAndAdditiveBlendArithmetic) {
    // The plain red picture has alpha 64, so alpha is about 0.251.
    Load_Plain(5, 255, 0, 0, 64);
    const double alpha = 64.0 / 255.0;
    struct Case {
        const char* name;
        void (*set_blend)();
        double red_weight_of_background;
    };
    // Worked on a grey 100 background. Normal gives red 64 + 100 x 0.749, about 139, with green
    // and blue about 75. The additive cases weight the background by alpha: red 64 + 25 = 89, with
    // green and blue 25. Setting an odd blend layer keeps the additive mode, while an even one
    // restores normal blending.
    const Case cases[] = {
        {"normal", [] { Blend_Normal(); }, 1.0 - alpha},
        {"additive", [] { Blend_Add(); }, alpha},
        {"odd layer keeps additive", [] { Blend_Add(); Set_Blend_Layer(41); }, alpha},
        {"even layer restores normal", [] { Blend_Add(); Set_Blend_Layer(40); }, 1.0 - alpha},
    };
    for (const Case& c : cases) {
        Clear_Screen_Rgb(100, 100, 100);
        Clear_Depth();
        c.set_blend();
        Draw_Sprite_Sized(5, 0, 0, 64, 64);
        // Normal blending is restored after each draw, so the next case and the next test start
        // from the fixture's state.
        Blend_Normal();
        const Rgb want{static_cast<int>(std::lround(255 * alpha + 100 * c.red_weight_of_background)),
                       static_cast<int>(std::lround(100 * c.red_weight_of_background)),
                       static_cast<int>(std::lround(100 * c.red_weight_of_background))};
        // A tolerance of 2 absorbs rounding in the blend arithmetic.
        Expect_Colour(Read().At(32, 32), want, 2, c.name);
    }
}

TEST_F(Pixels, ColourIsWhiteAgainAfterAColouredEmitter) {
    Load_Plain(6, 255, 255, 255);
    // A tint of 50 on a white picture gives (50, 50, 50). The plain sprite drawn next must come
    // out white, so the tinted draw has to leave the colour at white.
    Draw_Sprite_Scaled_Sized_Tinted(6, 0, 0, 40, 40, 50);
    Draw_Sprite_Sized(6, 100, 0, 64, 64);
    const Frame f = Read();
    Expect_Colour(f.At(20, 20), {50, 50, 50}, 1, "tinted");
    Expect_Colour(f.At(132, 32), white, 0, "plain sprite after it");
}

}  // namespace
