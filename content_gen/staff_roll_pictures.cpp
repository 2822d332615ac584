// The staff roll's 24 credit pictures. The roll draws each at its own size
// scaled by 1.6 where its page's slot lies (128 or 256 grid units wide, 32
// to 256 tall), so each picture is exactly the size of its slot.
#include <array>
#include <string>
#include <vector>

#include "content_gen/characters.h"
#include "content_gen/screen_pictures.h"

namespace screen_art {

namespace {

struct Credit_Page {
    int width, height;  // the slot, in grid units
    const char* heading;
    std::vector<std::string> names;
};

constexpr Colour heading_colour{140, 230, 160};
constexpr Colour name_colour{240, 255, 240};

std::string Cast(int c) { return Look_Of(c).display_name; }

const std::array<Credit_Page, 24>& Pages() {
    static const std::array<Credit_Page, 24> pages{{
        {128, 32, "", {"STEEL", "QUARRELS"}},
        {128, 64, "DIRECTOR", {"FOREMAN"}},
        {128, 64, "GAME DESIGN", {"ANVIL"}},
        {256, 64, "PROGRAMMING", {"RIVET  SPARK  GEAR"}},
        {256, 64, "CHARACTER DESIGN", {"IRON HAND"}},
        {128, 64, "MOTION", {"HINGE"}},
        {256, 64, "BACKGROUNDS", {"GIRDER  RUST"}},
        {256, 64, "EFFECTS", {"FLUX"}},
        {256, 64, "SOUND", {"BELLOWS"}},
        {128, 64, "MUSIC", {"FORGE"}},
        {256, 64, "VOICES", {"THE WHOLE CAST"}},
        {256, 64, "TESTING", {"QUENCH  TEMPER"}},
        {256, 64, "PRODUCTION", {"SMELTER"}},
        {256, 64, "SPECIAL THANKS", {"EVERY ARCADE"}},
        {256, 64, "STARRING", {Cast(0) + "  " + Cast(1)}},
        {256, 64, "STARRING", {Cast(2) + "  " + Cast(3)}},
        {256, 128, "STARRING", {Cast(4), Cast(5), Cast(6)}},
        {256, 128, "STARRING", {Cast(7), Cast(8), Cast(9)}},
        {256, 128, "FEATURING", {Cast(10), Cast(11), Cast(12)}},
        {256, 64, "WITH", {Cast(13)}},
        {128, 64, "AND", {Cast(14)}},
        {256, 256, "PRESENTED BY", {"STEEL", "WORKS"}},
        {256, 256, "", {"AND", "YOU"}},
        {256, 32, "", {"THE END"}},
    }};
    return pages;
}

// The largest whole scale (up to 5) at which every line fits across and all
// of them down.
int Fit_Scale(const Credit_Page& page, int width, int height, int heading_rows) {
    for (int scale = 5; scale > 1; --scale) {
        bool fits = heading_rows + static_cast<int>(page.names.size()) * 8 * scale <= height;
        for (const std::string& name : page.names) fits = fits && Text_Width(name, scale) + 4 <= width;
        if (fits) return scale;
    }
    return 1;
}

Picture Draw_Page(const Credit_Page& page, int width, int height) {
    Picture p(width, height, {0, 0, 0, 0});
    const std::string heading = page.heading;
    int heading_scale = 0;
    if (!heading.empty()) heading_scale = Text_Width(heading, 2) + 4 <= width && height >= 64 ? 2 : 1;
    const int heading_rows = heading.empty() ? 0 : 7 * heading_scale + heading_scale + 4;
    const int scale = Fit_Scale(page, width, height, heading_rows);
    const int line = 8 * scale;  // seven rows, the shadow and a gap
    const int block = heading_rows + static_cast<int>(page.names.size()) * line;
    int y = (height - block) / 2;
    if (!heading.empty()) {
        p.Text(Centred_At(width / 2, heading, heading_scale), y, heading, heading_scale, heading_colour, true);
        y += heading_rows;
    }
    for (const std::string& name : page.names) {
        p.Text(Centred_At(width / 2, name, scale), y, name, scale, name_colour, true);
        y += line;
    }
    return p;
}

}  // namespace

std::optional<Picture> Staff_Roll_Picture(const std::string& stem) {
    if (!Starts_With(stem, "st_") || stem.size() != 5) return std::nullopt;
    const int page = std::stoi(stem.substr(3));
    if (page < 1 || page > 24) return std::nullopt;
    const Credit_Page& credit = Pages()[static_cast<std::size_t>(page - 1)];
    return Draw_Page(credit, credit.width, credit.height);
}

}  // namespace screen_art
