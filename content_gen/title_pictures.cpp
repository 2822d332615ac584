// The title set and the opening's logo set, in window pixels. The title
// logo is one line across its halves at (9, 100) and (257, 100), centred on
// x 256; the start prompt likewise across (122, 284) and (378, 284).
#include <algorithm>
#include <cmath>
#include <string>

#include "content_gen/screen_pictures.h"

namespace screen_art {

namespace {

constexpr Colour logo_gold{250, 200, 60};
constexpr Colour prompt_colour{255, 255, 255};

// The two halves of a picture made as one, from the left one's stem.
Picture Half(bool left_half, Picture left, Picture right) { return left_half ? left : right; }

// A flare of light behind the logo's middle (tn31 at 186, tn32 at 314,
// y 108): a soft core and a long thin streak, centred on x 256.
void Logo_Flare(Picture& p, int x0, int y0) {
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            const float dx = (static_cast<float>(x + x0) - 256.0f), dy = (static_cast<float>(y + y0) - 130.0f);
            const float core = std::exp(-(dx * dx / (60.0f * 60.0f) + dy * dy / (22.0f * 22.0f)));
            const float streak = std::exp(-(dx * dx / (150.0f * 150.0f) + dy * dy / (3.0f * 3.0f)));
            // Faded out before the pair's outer edges (186 and 442).
            const float wx = static_cast<float>(x + x0);
            const float ends = std::clamp(std::min(wx - 186.0f, 442.0f - wx) / 50.0f, 0.0f, 1.0f);
            const float a = std::clamp(0.55f * core + 0.8f * streak, 0.0f, 1.0f) * ends;
            p.Set(x, y, {255, 225, 160, static_cast<std::uint8_t>(200.0f * a)});
        }
    }
}

// Tongues of flame for the scrolling strip (drawn at a level, stretched).
Picture Flame() {
    Picture p(64, 256, {0, 0, 0, 0});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float fy = static_cast<float>(y);
            const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.35f + fy * 0.05f) * std::sin(fy * 0.021f + static_cast<float>(x) * 0.1f);
            const auto a = static_cast<std::uint8_t>(120.0f * wave);
            p.Set(x, y, {255, static_cast<std::uint8_t>(120 + 100 * wave), 40, a});
        }
    }
    return p;
}

}  // namespace

std::optional<Picture> Title_Set_Picture(const std::string& stem, Colour colour) {
    if (stem == "tit1_1" || stem == "tit1_2") {
        Picture left(256, 64, {0, 0, 0, 0}), right(256, 64, {0, 0, 0, 0});
        const std::string logo = "STEEL QUARRELS";
        const int x = Centred_At(256, logo, 5);
        Text_Across({{left, 9, 100}, {right, 257, 100}}, x, 104, logo, 5, 7, logo_gold);
        // A brighter top edge on every letter.
        Text_Across({{left, 9, 100}, {right, 257, 100}}, x, 104, logo, 5, 2, {255, 245, 190}, false);
        return Half(stem == "tit1_1", left, right);
    }
    if (stem == "tn31" || stem == "tn32") {
        Picture p(128, 64, {0, 0, 0, 0});
        Logo_Flare(p, stem == "tn31" ? 186 : 314, 108);
        return p;
    }
    if (stem == "tfir") return Flame();
    // The four quarters at (0, 0), (256, 0), (0, 256) and (256, 256) frame
    // the window: a gold rule 8 pixels in from its edges, corners marked.
    if (Starts_With(stem, "tit1_2") && stem.size() == 7 && stem[6] >= '1' && stem[6] <= '4') {
        const int q = stem[6] - '1';
        Picture p(256, 256, {0, 0, 0, 0});
        const int x0 = (q % 2) * 256, y0 = (q / 2) * 256;
        auto rect = [&](int x, int y, int w, int h, Colour c) { p.Fill_Rect(x - x0, y - y0, w, h, c); };
        const Colour rule{250, 200, 60, 220}, dark{60, 40, 10, 200};
        for (int inset : {8, 12}) {
            const Colour c = inset == 8 ? rule : dark;
            rect(inset, inset, 512 - 2 * inset, 2, c);
            rect(inset, 384 - inset - 2, 512 - 2 * inset, 2, c);
            rect(inset, inset, 2, 384 - 2 * inset, c);
            rect(512 - inset - 2, inset, 2, 384 - 2 * inset, c);
        }
        for (int cx : {8, 488}) {
            for (int cy : {8, 360}) rect(cx, cy, 16, 16, rule);
        }
        return p;
    }
    // Between the bars at 19..164 and 352..497 (y 228).
    if (stem == "advanc") {
        Picture p(256, 32, {0, 0, 0, 0});
        p.Text_Stretched(Centred_At(256 - 167, "ARCADE MODE", 2), 1, "ARCADE MODE", 2, 3, colour, true);
        return p;
    }
    if (stem == "pstrt1" || stem == "pstrt2") {
        // The prompt ends at 386: the right half is 16 wide, inside the window.
        Picture left(256, 32, {0, 0, 0, 0}), right(16, 32, {0, 0, 0, 0});
        Text_Across({{left, 122, 284}, {right, 378, 284}}, Centred_At(256, "PRESS START", 4), 286, "PRESS START", 4, 4,
                    prompt_colour);
        return Half(stem == "pstrt1", left, right);
    }
    if (stem == "insrt") {
        Picture p(256, 32, {0, 0, 0, 0});
        p.Text_Stretched(0, 1, "INSERT COIN", 3, 4, prompt_colour, true);
        return p;
    }
    if (stem == "fmly1" || stem == "fmly2") {
        Picture left(256, 16, {0, 0, 0, 0}), right(64, 16, {0, 0, 0, 0});
        const std::string line = "STEEL WORKS  ALL RIGHTS RESERVED";
        Text_Across({{left, 61, 362}, {right, 317, 362}}, Centred_At(256, line, 1), 366, line, 1, 1, {230, 230, 230});
        return Half(stem == "fmly1", left, right);
    }
    // The maker's card of the opening: "flogo" at (93, 85), "flogo2" right of it.
    if (stem == "flogo" || stem == "flogo2") {
        Picture left(256, 256, {255, 255, 255, 255}), right(64, 256, {255, 255, 255, 255});
        for (Picture* p : {&left, &right}) {
            p->Fill_Rect(0, 96, p->Width(), 64, {30, 60, 160, 255});
            p->Fill_Rect(0, 100, p->Width(), 4, {160, 30, 40, 255});
            p->Fill_Rect(0, 152, p->Width(), 4, {160, 30, 40, 255});
        }
        Text_Across({{left, 93, 85}, {right, 349, 85}}, Centred_At(253, "STEEL WORKS", 4), 85 + 114, "STEEL WORKS", 4, 4,
                    {255, 255, 255}, false);
        return Half(stem == "flogo", left, right);
    }
    return std::nullopt;
}

}  // namespace screen_art
