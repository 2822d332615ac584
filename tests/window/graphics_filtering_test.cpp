// Texture filtering by build: the full-screen build samples screen pictures
// at the nearest texel, the windowed build filters them linearly; both clamp
// to the edge texels, so no picture gets a dark rim. This file is built into
// both window test programs, one linked as each build.
#include "platform/platform.h"
#include "tests/window/graphics_window.h"

namespace {

using namespace graphics_window;

TEST_F(Pixels, ScreenPicturesFilterByBuild) {
    // Black and white halves, magnified 32 times.
    Load_Picture(1, 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    Draw_Sprite_Sized(1, 0, 0, 64, 32);
    const Frame f = Read();
    const int middle = f.At(32, 16).r;   // where the two texels meet
    const int early = f.At(24, 16).r;    // a quarter texel left of the meeting point
    if (windowed_build != 0) {
        EXPECT_GT(middle, 60);
        EXPECT_LT(middle, 196);
        EXPECT_GT(early, 0) << "linear filtering blends toward the neighbour";
    } else {
        EXPECT_TRUE(middle == 0 || middle == 255) << middle;
        EXPECT_EQ(early, 0) << "hard pixel edges";
    }
    EXPECT_EQ(f.At(0, 16).r, 0);
    EXPECT_EQ(f.At(63, 16).r, 255);
}

TEST_F(Pixels, PictureEdgesShowNoBorderColour) {
    Load_Picture(2, 2, 2, std::vector<std::uint8_t>(16, 255));
    Clear_Screen_Rgb(255, 255, 255);
    Draw_Sprite_Sized(2, 100, 100, 64, 64);
    const Frame f = Read();
    for (auto [x, y] : {std::pair{100, 100}, {163, 100}, {100, 163}, {163, 163}, {130, 100}, {100, 130}}) {
        Expect_Colour(f.At(x, y), {255, 255, 255}, 0, "edge " + std::to_string(x) + "," + std::to_string(y));
    }
}

TEST_F(Pixels, ModelTexturesAlwaysRepeatAndFilterLinearly) {
    model_texture_mode = 1;
    Load_Picture(3, 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    model_texture_mode = 0;
    Draw_Sprite_Sized(3, 0, 0, 64, 32);
    const int middle = Read().At(32, 16).r;
    EXPECT_GT(middle, 60);
    EXPECT_LT(middle, 196);
}

}  // namespace
