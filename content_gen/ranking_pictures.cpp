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
    if (stem == "ranking") {
        Picture p(256, 32, {0, 0, 0, 0});
        p.Text(Centred_At(256 - 143, "RANKING", 4), 2, "RANKING", 4, colour, true);
        return p;
    }
    return std::nullopt;
}

}  // namespace screen_art
