// The versus set, in window pixels. The stage caption is one line across its
// two halves with the stage digit set after it: halves at 92 and 348 with
// the digit at 373, or 35 pixels further left with "10" at 338 and 380.
#include <string>

#include "content_gen/screen_pictures.h"

namespace screen_art {

namespace {

constexpr Colour caption_colour{255, 230, 120};
constexpr int stage_scale = 7;
constexpr int digit_x = 373;

}  // namespace

std::optional<Picture> Versus_Set_Picture(const std::string& stem, Colour /*colour*/) {
    if (stem == "vstag1" || stem == "vstag2") {
        Picture left(256, 64, {0, 0, 0, 0}), right(256, 64, {0, 0, 0, 0});
        const int x = digit_x - 28 - Text_Width("STAGE", stage_scale);
        Text_Across({{left, 92, 173}, {right, 348, 173}}, x, 177, "STAGE", stage_scale, stage_scale, caption_colour);
        return stem == "vstag1" ? left : right;
    }
    if (stem == "vfnlstg1" || stem == "vfnlstg2") {
        // The right half is 128 wide, so the caption (5 x 8 letters) ends
        // inside the window.
        Picture left(256, 64, {0, 0, 0, 0}), right(128, 64, {0, 0, 0, 0});
        Text_Across({{left, 48, 170}, {right, 304, 170}}, Centred_At(256, "FINAL STAGE", 5), 174, "FINAL STAGE", 5, 8,
                    {255, 120, 80});
        return stem == "vfnlstg1" ? left : right;
    }
    if (stem.size() == 4 && Starts_With(stem, "vs_") && stem[3] >= '0' && stem[3] <= '9') {
        return Digit_Picture(64, 64, stem[3] - '0', 0, 4, stage_scale, stage_scale, caption_colour);
    }
    if (stem == "vs_vs") {
        Picture p(256, 64, {0, 0, 0, 0});
        p.Text(Centred_At(256 - 172, "VS", stage_scale), 4, "VS", stage_scale, caption_colour, true);
        return p;
    }
    return std::nullopt;
}

}  // namespace screen_art
