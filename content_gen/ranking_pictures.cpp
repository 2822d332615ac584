// The ranking set, in window pixels. Lines lie 54 pixels apart (y 54k + 87),
// so a line's face (at x 125, y 54k + 92) is 48 pixels tall with the
// character's name beside it, ending before the first digit at x 254.
#include <string>

#include "content_gen/characters.h"
#include "content_gen/screen_pictures.h"

namespace screen_art {

std::optional<Picture> Ranking_Set_Picture(const std::string& stem, Colour colour) {
    for (int c = 0; c < 14; ++c) {
        if (stem != Ranking_Stem(c)) continue;
        Picture p(128, 64, {0, 0, 0, 0});
        p.Fill_Rect(0, 0, 48, 48, Scaled(colour, 0.35f));
        Draw_Face(p, c, 0, 0, 48);
        p.Frame_Rect(0, 0, 48, 48, 1, Look_Of(c).accent);
        p.Text(54, 17, Look_Of(c).display_name, 2, {255, 255, 255}, true);
        return p;
    }
    // The seconds (and wins) 40 pixels apart at y 54k + 87, the hundredths
    // at x 400 and 429, y 54k + 97, standing on the same foot (y 54k + 122).
    if (stem.size() == 2 && stem[0] == 'w' && stem[1] >= '0' && stem[1] <= '9') {
        return Digit_Picture(64, 64, stem[1] - '0', 4, 0, 5, 5, colour);
    }
    if (stem.size() == 3 && Starts_With(stem, "ws") && stem[2] >= '0' && stem[2] <= '9') {
        return Digit_Picture(32, 32, stem[2] - '0', 1, 4, 3, 3, colour);
    }
    // The two pages share their heading; each line says what the page
    // ranks. The wins page: "5 WINS IN A ROW", the words after the units
    // digit at x 294, set from x 334.
    if (stem == "wins") {
        Picture p(128, 64, {0, 0, 0, 0});
        p.Text(12, 0, "WINS", 3, colour, true);
        p.Text(12, 24, "IN A ROW", 2, colour, true);
        return p;
    }
    // The time page: the decimal point at x 374 (low, between the seconds
    // and the hundredths) and "SEC" after the hundredths' units at 429,
    // on the digits' foot.
    if (stem == "wscoma") {
        Picture p(128, 32, {0, 0, 0, 0});
        p.Fill_Rect(5, 22, 5, 5, {20, 20, 20, 255});
        p.Fill_Rect(4, 21, 5, 5, colour);
        p.Text(84, 14, "SEC", 2, colour, true);
        return p;
    }
    if (stem == "ranking") {
        Picture p(256, 32, {0, 0, 0, 0});
        p.Text(Centred_At(256 - 143, "RANKING", 4), 2, "RANKING", 4, colour, true);
        return p;
    }
    return std::nullopt;
}

}  // namespace screen_art
