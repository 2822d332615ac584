// The start-up notices: each picture is stretched over the whole window
// (x 2, y 1.5), so its letters are drawn 3 wide by 4 tall per font pixel
// to come out square.
#include <string>
#include <vector>

#include "content_gen/screen_pictures.h"

namespace screen_art {

namespace {

Picture Notice(const std::string& heading, const std::vector<std::string>& lines, Colour colour) {
    Picture p(256, 256, {0, 0, 0, 255});
    int y = 128 - (32 + 4 + static_cast<int>(lines.size()) * 24) / 2;
    p.Text_Stretched(Centred_At(128, heading, 3), y, heading, 3, 4, colour, false);
    p.Fill_Rect(40, y + 34, 176, 1, colour);
    y += 44;
    for (const std::string& line : lines) {
        p.Text_Stretched(Centred_At(128, line, 2), y, line, 2, 3, {230, 230, 230, 255}, false);
        y += 24;
    }
    return p;
}

}  // namespace

std::optional<Picture> Notice_Set_Picture(const std::string& stem, Colour /*colour*/) {
    if (stem == "header") return Notice("NOTICE", {"PLAY IN A WELL", "LIT ROOM AND", "REST NOW AND THEN"}, {250, 200, 60, 255});
    if (stem == "hardware") return Notice("STEEL WORKS", {"FOR HOME", "USE ONLY"}, {250, 200, 60, 255});
    return std::nullopt;
}

}  // namespace screen_art
