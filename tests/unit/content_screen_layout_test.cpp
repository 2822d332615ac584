// The pack's pictures fit the places the screens draw them: the options rows
// lie 15 grid units apart and the options digits 12, the drawer scales every
// picture by the same factor as its place, and what a picture shows stays
// clear of what the screen draws beside it and reads over what lies behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/file_names.h"
#include "screens/screens.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

// The box of a picture's visible pixels: first and last row and column.
struct Ink {
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    int Height() const { return bottom - top + 1; }
    int Width() const { return right - left + 1; }
};

// A picture's texels, row by row: (r, g, b, a), a 255 for the opaque kind.
struct Texels {
    int width = 0, height = 0;
    std::vector<std::array<int, 4>> rgba;
    std::array<int, 4> At(int x, int y) const { return rgba[static_cast<std::size_t>(y * width + x)]; }
};

Texels Texels_Of(const std::string& file) {
    const Data d = Pack_File(file);
    Texels t;
    t.width = U16(d, 0);
    t.height = U16(d, 2);
    const int depth = U16(d, 4);
    for (int i = 0; i < t.width * t.height; ++i) {
        const std::size_t at = 6 + static_cast<std::size_t>(i * depth);
        t.rgba.push_back({d.at(at), d.at(at + 1), d.at(at + 2), depth == 4 ? d.at(at + 3) : 255});
    }
    return t;
}

// The ink of the columns from..to (to excluded) of a picture.
Ink Ink_Of(const std::string& file, int from = 0, int to = 1 << 30) {
    const Texels t = Texels_Of(file);
    Ink ink;
    for (int y = 0; y < t.height; ++y) {
        for (int x = std::max(from, 0); x < std::min(to, t.width); ++x) {
            if (t.At(x, y)[3] == 0) continue;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// The grid column on which a picture drawn at x centres its ink.
float Centre_At(int x, const Ink& ink) { return static_cast<float>(x) + static_cast<float>(ink.left + ink.right + 1) / 2.0f; }

TEST(Content_Screen_Layout, OptionsWordsAndDigitsFitTheirRows) {
    for (const Sprite_Set_Entry& entry : options_sprite_set) {
        const std::string file = entry.file;
        SCOPED_TRACE(file);
        if (file == "setup.bmp" || file == white_file_name) continue;
        const Ink ink = Ink_Of(file);
        ASSERT_GE(ink.bottom, 0) << "an empty picture";
        if (file == "mode.bmp") {
            EXPECT_LT(6 + ink.bottom, 32 - 2) << "the heading at y 6 stays clear of the first row at y 32";
        } else {
            EXPECT_LE(ink.Height(), 15 - 3) << "a line leaves no gap above the next row";
        }
        if (file.size() == 5 && std::isdigit(static_cast<unsigned char>(file[0]))) {
            EXPECT_LE(ink.right, 11) << "a tens digit runs into its units";
        }
    }
}

TEST(Content_Screen_Layout, OptionsValuesStandInOneColumn) {
    // The screen draws a lone digit at grid x 250, two digits at 244 and
    // 256, the damage words at 227 and off/on at 222.
    const float column = Centre_At(250, Ink_Of("2.bmp"));
    const std::pair<const char*, int> words[] = {{"1.bmp", 250},    {"5.bmp", 250},  {"high.bmp", 227}, {"mideum.bmp", 227},
                                                 {"low.bmp", 227},  {"off.bmp", 222}, {"on.bmp", 222}};
    for (const auto& [file, x] : words) EXPECT_NEAR(Centre_At(x, Ink_Of(file)), column, 1.0f) << file;
    const std::pair<const char*, const char*> pairs[] = {{"6.bmp", "0.bmp"}, {"9.bmp", "0.bmp"}, {"4.bmp", "5.bmp"}, {"8.bmp", "0.bmp"}};
    for (const auto& [tens, units] : pairs) {
        const float left = 244.0f + static_cast<float>(Ink_Of(tens).left);
        const float right = 256.0f + static_cast<float>(Ink_Of(units).right + 1);
        EXPECT_NEAR((left + right) / 2.0f, column, 1.0f) << tens << units;
    }
}

TEST(Content_Screen_Layout, OptionsTextStandsOnACalmPartOfTheBackdrop) {
    // The backdrop is stretched over the 512 x 384 window, the words are
    // drawn on the 320 x 240 grid scaled by 1.6. Under a word's ink (and a
    // texel round it, for the linear filter) the backdrop may only shade
    // gently; a drawn line there is a step between neighbouring texels.
    const Texels backdrop = Texels_Of("setup.bmp");
    ASSERT_EQ(std::make_pair(backdrop.width, backdrop.height), std::make_pair(256, 256));
    const float to_texel_x = 1.6f * 256.0f / 512.0f, to_texel_y = 1.6f * 256.0f / 384.0f;
    auto expect_calm_under = [&](const std::string& file, int x, int y) {
        const Ink ink = Ink_Of(file);
        const int x0 = std::max(0, static_cast<int>(static_cast<float>(x + ink.left) * to_texel_x) - 1);
        const int x1 = std::min(255, static_cast<int>(static_cast<float>(x + ink.right + 1) * to_texel_x) + 1);
        const int y0 = std::max(0, static_cast<int>(static_cast<float>(y + ink.top) * to_texel_y) - 1);
        const int y1 = std::min(255, static_cast<int>(static_cast<float>(y + ink.bottom + 1) * to_texel_y) + 1);
        for (int ty = y0; ty <= y1; ++ty) {
            for (int tx = x0; tx <= x1; ++tx) {
                for (const auto& [nx, ny] : {std::pair{tx + 1, ty}, std::pair{tx, ty + 1}}) {
                    if (nx > x1 || ny > y1) continue;
                    const auto a = backdrop.At(tx, ty), b = backdrop.At(nx, ny);
                    const int step = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                    if (step > 6) {
                        ADD_FAILURE() << file << " at grid " << x << ", " << y << ": a line in the backdrop at texel " << nx
                                      << ", " << ny;
                        return;
                    }
                }
            }
        }
    };
    auto row_y = [](int row) { return 32 + 15 * row; };
    expect_calm_under("mode.bmp", 40, 6);
    const std::array<const char*, 13> labels = {"gameleve.bmp", "gametime.bmp", "damage.bmp", "gamepoin.bmp", "special.bmp",
                                                "sound.bmp",    "coins.bmp",    "g_fps.bmp",  "punch1.bmp",   "punch2.bmp",
                                                "kick1.bmp",    "kick2.bmp",    "exit.bmp"};
    for (int row = 0; row < 13; ++row) {
        expect_calm_under(labels[static_cast<std::size_t>(row)], 40, row_y(row));
        expect_calm_under("arrow02.bmp", 20, row_y(row));
    }
    // Every value a row can show, where the screen draws it.
    struct Values {
        std::vector<std::string> files;
        std::vector<int> xs, rows;
    };
    std::vector<std::string> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(std::to_string(d) + ".bmp");
    const Values values[] = {
        {digits, {250}, {0, 3, 6}},
        {digits, {244, 256}, {1, 7}},
        {{"high.bmp", "mideum.bmp", "low.bmp"}, {227}, {2}},
        {{"off.bmp", "on.bmp"}, {222}, {4, 5}},
        {{"1pa.bmp", "1pb.bmp", "1pc.bmp", "1pd.bmp"}, {160}, {8, 9, 10, 11}},
        {{"2pa.bmp", "2pb.bmp", "2pc.bmp", "2pd.bmp"}, {240}, {8, 9, 10, 11}},
    };
    for (const Values& v : values) {
        for (const std::string& file : v.files) {
            for (const int x : v.xs) {
                for (const int row : v.rows) expect_calm_under(file, x, row_y(row));
            }
        }
    }
}

TEST(Content_Screen_Layout, RankingHundredthsAndPointFitBetweenTheSeconds) {
    // Seconds' units at 334, the point at 374, the hundredths at 400 and 429
    // (pixels); the point's picture also carries the unit after the hundredths.
    EXPECT_LE(Ink_Of("w8.bmp").right, 374 - 334 - 1);
    EXPECT_LE(Ink_Of("wscoma.bmp", 0, 400 - 374).right, 400 - 374 - 1);
    int hundredths_end = 0;
    for (int d = 0; d < 10; ++d) {
        const Ink ink = Ink_Of("ws" + std::to_string(d) + ".bmp");
        EXPECT_LE(ink.right, 429 - 400 - 1) << d;
        hundredths_end = std::max(hundredths_end, 429 + ink.right + 1);
    }
    const Ink unit = Ink_Of("wscoma.bmp", 400 - 374);
    ASSERT_GE(unit.bottom, 0) << "no unit after the time";
    EXPECT_GE(374 + unit.left, hundredths_end + 2) << "the unit runs into the hundredths";
    EXPECT_LT(374 + unit.right, 512);
}

TEST(Content_Screen_Layout, ResultCaptionsNeverMeetTheSceneBehindThem) {
    // Over a costume of the caption's own colour only a dark rim or plate
    // keeps the letters apart: no see-through texel within two of a letter
    // (a one-texel rim is lost at the window's scale).
    for (const char* file : {"youwin.bmp", "youlose.bmp"}) {
        SCOPED_TRACE(file);
        const Texels t = Texels_Of(file);
        int letters = 0;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const auto c = t.At(x, y);
                if (c[3] != 255 || c[0] + c[1] + c[2] < 300) continue;
                ++letters;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        ASSERT_TRUE(nx >= 0 && ny >= 0 && nx < t.width && ny < t.height) << "a letter at the edge";
                        ASSERT_GT(t.At(nx, ny)[3], 0) << "the letter at " << x << ", " << y << " meets the scene";
                    }
                }
            }
        }
        EXPECT_GT(letters, 200);
    }
}

// Where a screen draws a picture (window pixels, or grid units for the
// scaled drawers) and the box its visible pixels must stay inside there.
struct Placement {
    const char* file;
    int x, y;
    bool flipped;  // mirrored left-right
    int left, top, right, bottom;  // the box, right and bottom excluded
    const char* why;
};

TEST(Content_Screen_Layout, PicturesStayClearOfWhatIsDrawnBesideThem) {
    const Placement cases[] = {
        {"hitcombo.bmp", 10, 49, false, 0, 0, 63, 240, "player 0's hit count starts at grid x 63"},
        {"hitcombo.bmp", 270, 49, false, 0, 0, 320, 240, "player 1's caption ends at the screen's edge"},
        {"vstag1.bmp", 92, 173, false, 0, 0, 373, 384, "the stage digit at 373"},
        {"vstag2.bmp", 348, 173, false, 0, 0, 373, 384, "the stage digit at 373"},
        {"vstag1.bmp", 57, 173, false, 0, 0, 338, 384, "the tens digit of stage 10 at 338"},
        {"vstag2.bmp", 313, 173, false, 0, 0, 338, 384, "the tens digit of stage 10 at 338"},
        {"vfnlstg2.bmp", 304, 170, false, 0, 0, 512, 384, "the final stage's caption ends in the window"},
        {"replay.bmp", 344, 321, false, 0, 0, 512, 384, "the replay label ends in the window"},
        {"continue.bmp", 101, 239, false, 0, 0, 512, 302, "the count digit at y 302"},
        {"continu2.bmp", 357, 239, false, 0, 0, 512, 302, "the count digit at y 302"},
        {"t_champ.bmp", 20, 4, false, 0, 0, 82, 12, "the streak digits at grid x 82, the life frame at y 12"},
        {"t_champ.bmp", 195, 4, false, 0, 0, 257, 12, "player 1's streak digits at grid x 257"},
        {"slqus.bmp", 59, 23, false, 0, 0, 131, 384, "the header at x 131"},
        {"slqus.bmp", 388, 23, false, 387, 0, 512, 384, "the header ends at x 387"},
        {"iban1.bmp", 256, 272, true, 290, 0, 512, 384, "player 1's lower figure clear of the countdown at 257..289"},
        {"iknif1.bmp", 0, 272, false, 0, 0, 223, 384, "player 0's lower figure clear of the countdown at 223"},
        {"rban.bmp", 125, 92, false, 0, 0, 254, 141, "the next ranking line at y 141, the digits at x 254"},
        {"rsp4.bmp", 125, 92, false, 0, 0, 254, 141, "the next ranking line at y 141, the digits at x 254"},
        {"smsqr.bmp", 2, 7, false, 0, 0, 512, 384, "the demo banner inside the window"},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        const Ink ink = Ink_Of(c.file);
        if (ink.bottom < 0) continue;  // a blank half is clear of everything
        const int width = U16(Pack_File(c.file), 0);
        const int left = c.flipped ? c.x + width - 1 - ink.right : c.x + ink.left;
        const int right = c.flipped ? c.x + width - 1 - ink.left : c.x + ink.right;
        EXPECT_GE(left, c.left);
        EXPECT_LT(right, c.right);
        EXPECT_GE(c.y + ink.top, c.top);
        EXPECT_LT(c.y + ink.bottom, c.bottom);
    }
}

TEST(Content_Screen_Layout, PerfectPhasesAreOneLookInTwoColours) {
    // The fight alternates the two every four frames at the same place.
    const Ink a = Ink_Of("perfct1.bmp"), b = Ink_Of("perfct2.bmp");
    EXPECT_EQ(std::make_tuple(a.left, a.top, a.right, a.bottom), std::make_tuple(b.left, b.top, b.right, b.bottom));
    EXPECT_NE(Pack_File("perfct1.bmp"), Pack_File("perfct2.bmp"));
}

TEST(Content_Screen_Layout, RosterStripsShowAFaceUnderEveryCursor) {
    // The cursor frames sit at x 47c + 15, y 304 (even c) or 311 (odd c);
    // the strips at (11, 300) and (267, 300).
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        const int x = 47 * c + 15 + 16, y = (c % 2 == 1 ? 311 : 304) + 16;
        const bool left_strip = x < 267;
        const Data d = Pack_File(left_strip ? "chrbx1_1.bmp" : "chrbx1_2.bmp");
        const int width = U16(d, 0), depth = U16(d, 4);
        const int px = x - (left_strip ? 11 : 267), py = y - 300;
        const std::size_t at = 6 + static_cast<std::size_t>((py * width + px) * depth);
        ASSERT_EQ(depth, 4);
        EXPECT_EQ(d.at(at + 3), 255) << "no face at the frame's centre";
    }
}

TEST(Content_Screen_Layout, StaffPicturesAreTheSizeOfTheirSlots) {
    for (int k = 0; k < staff_roll_pictures; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "st_%02d.bmp", k + 1);
        const Data d = Pack_File(name);
        EXPECT_EQ(U16(d, 0), staff_roll_layout[static_cast<std::size_t>(k)].w) << name;
        EXPECT_EQ(U16(d, 2), staff_roll_layout[static_cast<std::size_t>(k)].h) << name;
    }
}

}  // namespace
