// The character select set, in window pixels. Each side's panel is the left
// one mirrored for player 1, so nothing drawn into a panel (portrait, figure,
// CPU panel) carries text: the names come from the plates at y 258.
//   - portraits 48 + c at (0, 16), 256 x 128: the face on the panel's outer side;
//   - figures 10 + 2c (y 16) and 11 + 2c (y 272): one standing fighter cut
//     in an upper and a lower half, on the panel's inner side;
//   - the roster strips 63 at (11, 300) and 64 at (267, 300) hold the ten
//     faces exactly under the cursor frames at x 47c + 15, y 304 (even c)
//     and 311 (odd c).
#include <cmath>
#include <string>

#include "core/file_names.h"
#include "content_gen/characters.h"
#include "content_gen/screen_pictures.h"

namespace screen_art {

namespace {

constexpr int regular_roster = 10;
constexpr int figure_centre = 196;  // panel x; clear of the plate (40..168) and the countdown (223..289)
// The CPU's silhouette sits where the "?" (at 59 and 388) meets it on both
// sides: 59 + 33 = 92 on the left, 512 - 92 = 388 + 32 on the right.
constexpr int cpu_head_x = 92;

// One standing fighter in window coordinates of the left panel; `top` is
// the window y of the picture's first row.
void Draw_Figure(Picture& p, int character, int top) {
    const Character_Look& look = Look_Of(character);
    const int cx = figure_centre;
    // Shapes below are laid out with the head top at y 38; the figure stands
    // 6 lower so the header plate (y 11..43) stays clear of it.
    const int drop = 6;
    auto rect = [&](int x0, int y0, int x1, int y1, Colour c) { p.Fill_Rect(x0, y0 + drop - top, x1 - x0, y1 - y0, c); };
    auto disc = [&](int x, int y, float r, Colour c) {
        p.Fill_Disc(static_cast<float>(x), static_cast<float>(y + drop - top), r, c);
    };
    const Colour outline{10, 10, 14, 255};
    // Legs and feet.
    rect(cx - 21, 158, cx + 21, 286, outline);
    rect(cx - 19, 160, cx - 2, 284, Scaled(look.costume, 0.8f));
    rect(cx + 2, 160, cx + 19, 284, Scaled(look.costume, 0.8f));
    rect(cx - 24, 282, cx - 1, 294, outline);
    rect(cx + 1, 282, cx + 24, 294, outline);
    // Arms, guard up.
    rect(cx - 40, 86, cx - 22, 140, outline);
    rect(cx + 22, 86, cx + 40, 140, outline);
    rect(cx - 38, 88, cx - 24, 138, look.costume);
    rect(cx + 24, 88, cx + 38, 138, look.costume);
    disc(cx - 31, 142, 9, look.skin);
    disc(cx + 31, 142, 9, look.skin);
    // Torso and belt.
    rect(cx - 24, 80, cx + 24, 164, outline);
    rect(cx - 22, 82, cx + 22, 162, look.costume);
    rect(cx - 22, 148, cx + 22, 156, look.trim);
    // Head and hair.
    rect(cx - 6, 70, cx + 6, 84, look.skin);
    disc(cx, 58, 20, outline);
    disc(cx, 58, 18, look.skin);
    rect(cx - 18, 38, cx + 18, 50, look.hair);
    rect(cx - 9, 56, cx - 4, 61, {20, 20, 20, 255});
    rect(cx + 4, 56, cx + 9, 61, {20, 20, 20, 255});
}

// The roster strip as one canvas across both pictures.
void Draw_Roster(Picture& p, int left) {
    p.Fill_Rect(0, 0, p.Width(), p.Height(), {0, 0, 0, 0});
    p.Fill_Rect(0 - left + 11, 2, 501, 46, {15, 30, 90, 200});
    for (int c = 0; c < regular_roster; ++c) {
        const int x = 47 * c + 15 - left, y = (c % 2 == 1 ? 311 : 304) - 300;
        p.Fill_Rect(x, y, 32, 32, {30, 40, 70, 255});
        Draw_Face(p, c, x, y, 32);
        p.Frame_Rect(x, y, 32, 32, 1, {0, 0, 0, 255});
    }
}

Picture Cpu_Panel() {
    Picture p(256, 128, {0, 0, 0, 255});
    // In the screen's blues, dimmed: a side nobody has taken yet.
    p.Vertical_Gradient({50, 65, 120, 255}, {12, 18, 45, 255});
    const Colour shade{22, 30, 70, 255};
    p.Fill_Disc(cpu_head_x, 150, 58, shade);
    p.Fill_Disc(cpu_head_x, 58, 30, shade);
    p.Frame_Rect(0, 0, 256, 128, 4, {110, 130, 200, 255});
    return p;
}

// A side's marker: a narrow tab with "1" over "P" (or "2" over "P"). The
// marker lands 8 pixels right of its frame (player 1) or over its right
// edge (player 0), and the next character's face begins 15 pixels right of
// the frame: only a tab 7 pixels wide stays clear of it on both rows.
Picture Marker(char side, int x, Colour c) {
    Picture p(x + 7 <= 16 ? 16 : 32, 16, {0, 0, 0, 0});
    p.Fill_Rect(x, 0, 7, 16, c);
    p.Text(x + 1, 0, std::string(1, side), 1, {255, 255, 255}, false);
    p.Text(x + 1, 8, "P", 1, {255, 255, 255}, false);
    return p;
}

}  // namespace

std::optional<Picture> Select_Set_Picture(const std::string& stem, Colour colour) {
    for (int c = 0; c < regular_roster; ++c) {
        const std::string icon = Icon_Stem(c);
        if (stem == icon) {
            Picture p(256, 256, {0, 0, 0, 0});
            Draw_Figure(p, c, 16);
            return p;
        }
        if (stem == icon + "1") {
            Picture p(256, 32, {0, 0, 0, 0});
            Draw_Figure(p, c, 272);
            return p;
        }
    }
    if (stem == "chrbx1_1" || stem == "chrbx1_2") {
        const int left = stem == "chrbx1_1" ? 11 : 267;
        Picture p(256, 64, {0, 0, 0, 0});
        Draw_Roster(p, left);
        return p;
    }
    if (stem == "scom") return Cpu_Panel();
    if (stem == "slqus") {
        Picture p(64, 64, {0, 0, 0, 0});
        p.Text(cpu_head_x - 59 - 10, 35, "?", 4, {255, 255, 255}, true);
        return p;
    }
    if (stem == "slcom") {
        Picture p(128, 32, {0, 0, 0, 0});
        p.Text(Centred_At(64, "CPU", 3), 5, "CPU", 3, {200, 200, 220}, true);
        return p;
    }
    // The header over both portraits, on a plate of its own.
    if (stem == "slctply") {
        Picture p(256, 32, {0, 0, 0, 0});
        p.Fill_Rect(4, 1, 248, 30, {0, 0, 0, 140});
        p.Text(Centred_At(125, "SELECT PLAYER", 3), 5, "SELECT PLAYER", 3, colour, true);
        return p;
    }
    // "VS" centred between the panels; the second half adds nothing.
    if (stem == "svs1" || stem == "svs2") {
        Picture left(128, 64, {0, 0, 0, 0}), right(128, 64, {0, 0, 0, 0});
        Text_Across({{left, 184, 160}, {right, 312, 160}}, Centred_At(256, "VS", 6), 164, "VS", 6, 6, {255, 230, 120});
        return stem == "svs1" ? left : right;
    }
    // The side markers: player 0's at 47c + 33 (its tab at 47c + 47, on the
    // frame's edge), player 1's at 47c + 55 (its tab at 47c + 55..61).
    if (stem == "sp1p" || stem == "sp3p1") return Marker('1', 14, {220, 50, 40});
    if (stem == "sp2p" || stem == "sp3p2") return Marker('2', 0, {40, 90, 220});
    // The countdown: tens at 223, units at 257.
    if (stem.size() == 2 && stem[0] == 'x' && stem[1] >= '0' && stem[1] <= '9') {
        return Digit_Picture(32, 32, stem[1] - '0', 6, 2, 4, 4, {255, 255, 255});
    }
    return std::nullopt;
}

}  // namespace screen_art
