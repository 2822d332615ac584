// The fight set's HUD, announcements and the continue screen. Places are in
// window pixels for the plain drawers and on the 320 x 240 grid for the
// scaled ones (x 1.6): a picture the HUD scales is drawn at grid resolution,
// one picture pixel a grid unit, so its letters stay sharp.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "content_gen/screen_pictures.h"

namespace screen_art {

namespace {

constexpr Colour gold{255, 210, 60};
constexpr Colour white{255, 255, 255};
constexpr Colour hot_white{255, 250, 220};
constexpr Colour red{255, 70, 50};
constexpr Colour glow_colour{255, 190, 110};

bool Is_Digit_Stem(const std::string& stem, const std::string& prefix, int& digit) {
    if (stem.size() != prefix.size() + 1 || !Starts_With(stem, prefix)) return false;
    if (!std::isdigit(static_cast<unsigned char>(stem.back()))) return false;
    digit = stem.back() - '0';
    return true;
}

// A digit with a thick dark outline, readable over any fighter.
void Outlined(Picture& p, int x, int y, const std::string& text, int sx, int sy, Colour c) {
    const int r = std::max(1, std::min(sx, sy) / 2);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) p.Text_Stretched(x + dx, y + dy, text, sx, sy, {0, 0, 0, 255}, false);
    }
    p.Text_Stretched(x, y, text, sx, sy, c, false);
}

// Soft light over the boxes where a call's words land, in the glow's own
// picture; `box` is where the scaled drawer puts the glow (window pixels).
struct Box {
    int x, y, w, h;
};
Picture Call_Glow(Box glow, std::initializer_list<Box> words, Colour colour) {
    Picture p(256, glow.h <= 64 ? 64 : 128, {0, 0, 0, 255});
    const float sx = 256.0f / static_cast<float>(glow.w);
    const float sy = static_cast<float>(p.Height()) / static_cast<float>(glow.h);
    for (const Box& word : words) {
        const float left = static_cast<float>(word.x - glow.x) * sx, right = static_cast<float>(word.x + word.w - glow.x) * sx;
        const float cy = (static_cast<float>(word.y - glow.y) + static_cast<float>(word.h) / 2.0f) * sy;
        const float radius = static_cast<float>(word.h) * sy * 0.9f;
        for (float x = left; x <= right; x += radius / 2.0f) p.Glow(x, cy, radius, Scaled(colour, 0.5f));
    }
    return p;
}

// The power gauge's stock lamp: level 0..3 stocks, phase 0..4 of its pulse.
Picture Stock_Lamp(int level, int phase) {
    Picture p(16, 16, {0, 0, 0, 0});
    static constexpr Colour colours[4] = {{70, 70, 80}, {60, 150, 255}, {60, 230, 120}, {255, 200, 40}};
    const float pulse = level == 0 ? 1.0f : 0.75f + 0.0625f * static_cast<float>(phase);
    p.Fill_Disc(8, 8, 8, {20, 20, 20, 255});
    p.Fill_Disc(8, 8, 6.5f, Scaled(colours[level], pulse));
    if (level >= 1) p.Text(6, 4, std::string(1, static_cast<char>('0' + level)), 1, white, false);
    return p;
}

// The power frame as the HUD scales it to (11, 215) on the grid: the bar
// runs at x 32..99, y 14..19 of the picture, the stock lamp at 9..25, 4..20.
Picture Power_Frame(Colour colour) {
    Picture p(128, 32, {0, 0, 0, 0});
    p.Fill_Rect(30, 12, 72, 10, {0, 0, 0, 150});
    p.Frame_Rect(30, 12, 72, 10, 1, {colour.r, colour.g, colour.b, 255});
    p.Fill_Disc(17, 12, 10, {0, 0, 0, 150});
    p.Fill_Rect(26, 15, 5, 3, {colour.r, colour.g, colour.b, 255});
    return p;
}

// A glint running along the top of the power bar, seven frames.
Picture Gauge_Glint(int frame) {
    Picture p(64, 8, {0, 0, 0, 0});
    const float x = 4.0f + 9.0f * static_cast<float>(frame);
    for (int i = 0; i < 64; ++i) {
        const float d = std::abs(static_cast<float>(i) - x);
        if (d < 6.0f) p.Set(i, 7, {255, 255, 255, static_cast<std::uint8_t>(200.0f * (1.0f - d / 6.0f))});
    }
    return p;
}

Picture Stance_Lamp(bool lit) {
    Picture p(32, 16, {0, 0, 0, 0});
    const Colour c = lit ? Colour{255, 120, 40, 255} : Colour{90, 90, 100, 255};
    for (int r = 0; r < 6; ++r) {
        p.Fill_Rect(10 + r, 7 - r, 12 - 2 * r, 1, c);
        p.Fill_Rect(10 + r, 8 + r, 12 - 2 * r, 1, c);
    }
    return p;
}

Picture Text_At(int w, int h, int x, int y, const std::string& text, int sx, int sy, Colour c) {
    Picture p(w, h, {0, 0, 0, 0});
    p.Text_Stretched(x, y, text, sx, sy, c, true);
    return p;
}

// Heavy letters for the big calls: a dark rim, then the strokes doubled.
Picture Bold_At(int w, int h, int x, int y, const std::string& text, int sx, int sy, Colour c) {
    Picture p(w, h, {0, 0, 0, 0});
    for (int dy = -1; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 3; ++dx) p.Text_Stretched(x + dx, y + dy, text, sx, sy, {0, 0, 0, 255}, false);
    }
    p.Text_Stretched(x, y, text, sx, sy, Scaled(c, 0.8f), false);
    p.Text_Stretched(x + 1, y, text, sx, sy, c, false);
    return p;
}

// A result caption that reads over any costume and stage: the letters with
// a dark rim all round, on a dark translucent plate edged in their colour.
Picture Plated_At(int w, int h, int x, int y, const std::string& text, int sx, int sy, Colour c) {
    Picture p(w, h, {0, 0, 0, 0});
    const int margin = 12, text_w = Text_Width(text, sx), text_h = 7 * sy;
    const int left = x - margin, top = y - 6, plate_w = text_w + 2 * margin, plate_h = text_h + 12;
    p.Fill_Rect(left, top, plate_w, plate_h, {0, 0, 0, 200});
    // The edges two texels in, so a dark rim parts them from the scene too.
    p.Fill_Rect(left + 2, top + 2, plate_w - 4, 2, {c.r, c.g, c.b, 255});
    p.Fill_Rect(left + 2, top + plate_h - 4, plate_w - 4, 2, {c.r, c.g, c.b, 255});
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 3; ++dx) p.Text_Stretched(x + dx, y + dy, text, sx, sy, {0, 0, 0, 255}, false);
    }
    p.Text_Stretched(x, y, text, sx, sy, Scaled(c, 0.8f), false);
    p.Text_Stretched(x + 1, y, text, sx, sy, c, false);
    return p;
}

}  // namespace

std::optional<Picture> Fight_Set_Picture(const std::string& stem, Colour colour) {
    int digit = 0;
    // The timer between the life frames: tens at x 225, units at 254.
    if (Is_Digit_Stem(stem, "t", digit)) return Digit_Picture(32, 32, digit, 5, 2, 4, 4, white);
    // The continue count at (238, 302), under the screen's centre, on a plate.
    if (Is_Digit_Stem(stem, "conti_", digit)) {
        Picture p(64, 64, {0, 0, 0, 0});
        p.Fill_Rect(0, 2, 36, 56, {0, 0, 0, 150});
        Outlined(p, 3, 8, std::string(1, static_cast<char>('0' + digit)), 6, 6, gold);
        return p;
    }
    // The champion's streak, two 8 x 8 grid cells after "CHAMPION".
    if (Is_Digit_Stem(stem, "cham_no", digit)) return Digit_Picture(8, 8, digit, 1, 0, 1, 1, gold);
    if (Is_Digit_Stem(stem, "combo_", digit)) return Digit_Picture(32, 32, digit, 6, 1, 4, 4, gold);
    // The credit line in the top line: 16 x 16 grid cells 8 apart.
    if (Is_Digit_Stem(stem, "cr_t", digit)) return Digit_Picture(16, 16, digit, 1, 0, 1, 1, white);
    // The record time: seconds at 212 and 238, hundredths at 286 and 305.
    if (Is_Digit_Stem(stem, "sl", digit)) return Digit_Picture(32, 32, digit, 2, 2, 4, 4, gold);
    if (Is_Digit_Stem(stem, "sm", digit)) return Digit_Picture(32, 32, digit, 1, 0, 3, 3, gold);

    if (stem == "fight") return Bold_At(256, 128, 5, 29, "FIGHT!", 7, 10, gold);
    if (stem == "round") return Bold_At(256, 64, 0, 4, "ROUND", 6, 7, gold);
    if (Starts_With(stem, "st") && stem.size() == 3 && std::isdigit(static_cast<unsigned char>(stem[2]))) {
        return Bold_At(64, 64, 4, 4, stem.substr(2), 6, 7, gold);
    }
    if (stem == "finalrnd") {
        Picture top = Bold_At(256, 128, 26, 6, "FINAL", 7, 7, gold);
        Picture bottom = Bold_At(256, 128, 26, 66, "ROUND", 7, 7, gold);
        for (int y = 64; y < 128; ++y) {
            for (int x = 0; x < 256; ++x) top.Set(x, y, bottom.At(x, y));
        }
        return top;
    }
    // Glows for the scaled drawer: ROUND at grid (80, 110, 160, 40), FINAL
    // ROUND at (82, 90, 162, 80), FIGHT at (78, 90, 160, 80).
    if (stem == "rglow1") return Call_Glow({128, 176, 256, 64}, {{108, 181, 174, 49}, {300, 181, 30, 49}}, glow_colour);
    if (stem == "finlglo") return Call_Glow({131, 144, 259, 128}, {{160, 151, 203, 49}, {160, 211, 203, 49}}, glow_colour);
    if (stem == "fhtglo") return Call_Glow({124, 144, 256, 128}, {{131, 174, 245, 70}}, glow_colour);

    // Results, centred on x 256 from the places the fight draws them.
    if (stem == "ko") return Bold_At(128, 64, 9, 10, "K.O.", 5, 8, red);
    if (stem == "perfct1") return Bold_At(128, 64, 4, 10, "PERFECT", 3, 6, gold);
    if (stem == "perfct2") return Bold_At(128, 64, 4, 10, "PERFECT", 3, 6, hot_white);
    if (stem == "youwin") return Plated_At(256, 64, 24, 10, "YOU WIN", 3, 6, gold);
    if (stem == "youlose") return Plated_At(256, 64, 22, 10, "YOU LOSE", 3, 6, {150, 170, 255});
    if (stem == "timeover") return Bold_At(256, 64, 6, 8, "TIME OVER", 4, 6, gold);
    if (stem == "replay") {
        Picture p(128, 32, {0, 0, 0, 0});
        p.Fill_Disc(8, 14, 6, red);
        p.Text_Stretched(18, 2, "REPLAY", 3, 4, white);
        return p;
    }
    if (stem == "congrat" || stem == "congrat2") {
        Picture left(256, 64, {0, 0, 0, 0}), right(64, 64, {0, 0, 0, 0});
        const Placed parts[] = {{left, 91, 302}, {right, 352, 302}};
        Text_Across({parts[0], parts[1]}, Centred_At(256, "CONGRATULATIONS", 2), 306, "CONGRATULATIONS", 2, 5, gold);
        Text_Across({parts[0], parts[1]}, 349, 306, "!", 2, 5, gold);
        return stem == "congrat" ? left : right;
    }
    if (stem == "chall") return Text_At(256, 64, 10, 11, "CHALLENGER", 4, 6, red);
    if (stem == "keychng") return Text_At(256, 32, 38, 2, "KEY CHANGE", 3, 4, red);

    // The record time: "RECORD 1ST PLACE" over the seconds and hundredths.
    if (stem == "spfon1") return Text_At(256, 32, 4, 2, "RECORD", 3, 3, white);
    if (stem == "spfon2") return Text_At(128, 32, 0, 2, "PLACE", 3, 3, white);
    for (const char* ordinal : {"1st", "2nd", "3rd", "4th", "5th"}) {
        if (stem == ordinal) return Text_At(64, 32, 0, 4, Upper(stem), 3, 3, gold);
    }
    if (stem == "smcoma") {
        Picture p(16, 32, {0, 0, 0, 0});
        p.Fill_Rect(3, 25, 4, 4, {0, 0, 0, 255});
        p.Fill_Rect(2, 24, 4, 4, gold);
        return p;
    }

    // The top line over the life bars (grid y 4..12, scaled).
    if (stem == "t_champ") return Text_At(64, 8, 0, 0, "CHAMPION", 1, 1, gold);
    if (stem == "t_challe") return Text_At(64, 8, 0, 0, "CHALLENGER", 1, 1, white);
    if (stem == "t_start") return Text_At(128, 8, 0, 0, "PRESS START", 1, 1, white);
    if (stem == "t_insert") {
        Picture p(64, 8, {0, 0, 0, 0});
        p.Text(0, 0, "INSERT", 1, white);
        p.Text(39, 0, "COIN", 1, white);
        return p;
    }
    if (stem == "t_crdit") return Text_At(64, 16, 0, 0, "CREDIT", 1, 1, white);
    if (stem == "t_slsh") return Text_At(16, 16, 1, 0, "/", 1, 1, white);

    // Captions beside the hit count: "HITS" left of the digits on player
    // 0's side (grid 10..62) and right of them on player 1's (270..302, the
    // picture inside the screen): narrow letters, drawn twice for weight.
    if (stem == "hitcombo") {
        Picture p(32, 32, {0, 0, 0, 0});
        p.Text_Stretched(3, 10, "HITS", 1, 2, {0, 0, 0, 255}, false);
        p.Text_Stretched(2, 9, "HITS", 1, 2, gold, false);
        p.Text_Stretched(3, 9, "HITS", 1, 2, gold, false);
        return p;
    }
    if (stem == "frstat") {
        Picture p(128, 32, {0, 0, 0, 0});
        p.Text(Centred_At(64, "FIRST", 2), 1, "FIRST", 2, gold);
        p.Text(Centred_At(64, "ATTACK", 2), 17, "ATTACK", 2, gold);
        return p;
    }
    if (stem == "rvrsl") return Text_At(128, 32, Centred_At(64, "REVERSAL", 2), 4, "REVERSAL", 2, 3, gold);
    // The demo banner in the top-left corner, where the HUD is not drawn.
    if (stem == "smsqr") {
        Picture p(128, 32, {0, 0, 0, 0});
        p.Fill_Rect(0, 4, 122, 24, {0, 0, 0, 150});
        p.Frame_Rect(0, 4, 122, 24, 1, red);
        p.Text(8, 9, "DEMO PLAY", 2, white);
        return p;
    }

    // The life frame, scaled from grid (5, 12, 128, 32) with its end cap at
    // (133, 12, 8, 32): it rims the bar (grid y 20..26, rows 8..14) and leaves
    // the rows below free for the name plate and the round lamps.
    if (stem == "ma01" || stem == "ma01_1") {
        const bool cap = stem == "ma01_1";
        Picture p(cap ? 8 : 128, 32, {0, 0, 0, 0});
        p.Fill_Rect(0, 6, p.Width(), 11, {0, 0, 0, 170});
        p.Fill_Rect(0, 6, p.Width(), 1, {colour.r, colour.g, colour.b, 255});
        p.Fill_Rect(0, 16, p.Width(), 1, {colour.r, colour.g, colour.b, 255});
        p.Fill_Rect(cap ? 7 : 0, 6, 1, 11, {colour.r, colour.g, colour.b, 255});
        return p;
    }

    // Power gauge pieces.
    if (stem == "ma03") return Power_Frame(colour);
    if (stem.size() == 4 && Starts_With(stem, "ma") && stem >= "ma04" && stem <= "ma10") return Gauge_Glint(std::stoi(stem.substr(2)) - 4);
    if (stem == "ma11" || stem == "ma12") return Stance_Lamp(stem == "ma12");
    if (stem.size() == 6 && Starts_With(stem, "ma") && stem[3] == 'n') {
        static const std::string phases = "wbrcv";
        const auto phase = phases.find(stem[2]);
        if (phase != std::string::npos) return Stock_Lamp(std::stoi(stem.substr(4)), static_cast<int>(phase));
    }

    // The continue screen: "CONTINUE?" across both halves (101 and 357)
    // with "PRESS START" under it, clear of the count at y 302; "GAME OVER"
    // at 144, all centred on x 256. Punch and kick only hurry the count, so
    // the prompt names the button that carries on.
    if (stem == "continue" || stem == "continu2") {
        Picture left(256, 64, {0, 0, 0, 0}), right(64, 64, {0, 0, 0, 0});
        Text_Across({{left, 101, 239}, {right, 357, 239}}, Centred_At(256, "CONTINUE?", 5), 240, "CONTINUE?", 5, 6, gold);
        Text_Across({{left, 101, 239}, {right, 357, 239}}, Centred_At(256, "PRESS START", 3), 286, "PRESS START", 3, 2, white);
        return stem == "continue" ? left : right;
    }
    if (stem == "gameover") return Bold_At(256, 64, 6, 6, "GAME OVER", 4, 6, red);
    return std::nullopt;
}

}  // namespace screen_art
