// The pack's options and ranking pictures fit the places the screens draw
// them: the options rows lie 15 grid units apart and the options digits 12,
// and the drawer scales every picture by the same factor as its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/file_names.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

// The box of a picture's visible pixels: first and last row and column.
struct Ink {
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    int Height() const { return bottom - top + 1; }
    int Width() const { return right - left + 1; }
};

Ink Ink_Of(const std::string& file) {
    const Data d = Pack_File(file);
    const int width = U16(d, 0), height = U16(d, 2), depth = U16(d, 4);
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 6 + static_cast<std::size_t>((y * width + x) * depth);
            if (depth == 4 && d.at(at + 3) == 0) continue;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

TEST(Content_Screen_Layout, OptionsWordsAndDigitsFitTheirRows) {
    for (const Sprite_Set_Entry& entry : options_sprite_set) {
        const std::string file = entry.file;
        SCOPED_TRACE(file);
        if (file == "setup.bmp" || file == white_file_name) continue;
        const Ink ink = Ink_Of(file);
        ASSERT_GE(ink.bottom, 0) << "an empty picture";
        if (file == "mode.bmp") {
            EXPECT_LT(ink.bottom, 32 - 6) << "the heading at y 6 clears the first row at y 32";
        } else {
            EXPECT_LE(ink.Height(), 15) << "a line runs into the next row";
        }
        if (file.size() == 5 && std::isdigit(static_cast<unsigned char>(file[0]))) {
            EXPECT_LE(ink.right, 11) << "a tens digit runs into its units";
        }
    }
}

TEST(Content_Screen_Layout, RankingHundredthsAndPointFitBetweenTheSeconds) {
    // Seconds' units at 334, the point at 374, the hundredths at 400 and 429 (pixels).
    EXPECT_LE(Ink_Of("w8.bmp").right, 374 - 334 - 1);
    EXPECT_LE(Ink_Of("wscoma.bmp").right, 400 - 374 - 1);
    for (int d = 0; d < 10; ++d) EXPECT_LE(Ink_Of("ws" + std::to_string(d) + ".bmp").right, 429 - 400 - 1) << d;
}

}  // namespace
