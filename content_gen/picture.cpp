/*
 * Draws on RGBA pictures whose sides are powers of two up to 256 and writes them in the raw image
 * format. Every shape goes through Set, which drops pixels outside the picture, so shapes may hang
 * over the edges. The text routines all feed Draw_Text, which fills one rectangle per lit font
 * pixel and sets has_text when any of them lands inside. Raw copies that flag into the Bytes, so
 * the pack can note which pictures carry text.
 */
#include "content_gen/picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The pixel font: 5 columns by 7 rows per glyph, one byte per row, bit 4 the
// leftmost column. Lower case is drawn as upper case.
struct Glyph {
    char ch;
    std::array<std::uint8_t, 7> rows;
};
// Searched linearly by Find_Glyph. A character not listed draws nothing but still takes its place
// in the line.
constexpr Glyph font[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}}, {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'x', {0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x00}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Other lower-case letters fold to upper case, but 'x' keeps its own table entry. Returns nullptr
// for characters not in the table.
const Glyph* Find_Glyph(char ch) {
    if (ch != 'x' && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const Glyph& glyph : font) {
        if (glyph.ch == ch) return &glyph;
    }
    return nullptr;
}

std::uint8_t Lerp_Byte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

}  // namespace

// t is clamped, so values outside 0..1 give an endpoint. Alpha is mixed too, so halfway from 0 to
// 200 gives 100 in each channel.
Colour Mix(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Lerp_Byte(a.r, b.r, t), Lerp_Byte(a.g, b.g, t), Lerp_Byte(a.b, b.b, t), Lerp_Byte(a.a, b.a, t)};
}

// Alpha is kept, and each colour channel is rounded and clamped, so 200 scaled by 1.5 gives 255.
Colour Scaled(Colour c, float factor) {
    auto scale = [factor](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(static_cast<float>(v) * factor), 0L, 255L));
    };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

// A power of two has a single bit set, which value - 1 clears: 64 & 63 is 0, but 96 & 95 is 64.
bool Is_Power_Of_Two(int value) { return value > 0 && (value & (value - 1)) == 0; }

// Valid sizes are 1, 2, 4 … 256 on each side; any other size ends the run.
Picture::Picture(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {
    if (!Is_Power_Of_Two(width) || !Is_Power_Of_Two(height) || width > 256 || height > 256) {
        Generator_Fault("picture size must be a power of two within 256: " + std::to_string(width) + "x" +
                        std::to_string(height));
    }
}

void Picture::Set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

void Picture::Fill_Rect(int x, int y, int w, int h, Colour c) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
    }
}

// Four bands drawn inside the rectangle, so the frame never extends past x + w or y + h.
void Picture::Frame_Rect(int x, int y, int w, int h, int thickness, Colour c) {
    Fill_Rect(x, y, w, thickness, c);
    Fill_Rect(x, y + h - thickness, w, thickness, c);
    Fill_Rect(x, y, thickness, h, c);
    Fill_Rect(x + w - thickness, y, thickness, h, c);
}

// The mix runs from 0 on the top row to 1 on the bottom row; a one-row picture takes the top
// colour.
void Picture::Vertical_Gradient(Colour top, Colour bottom) {
    for (int y = 0; y < height_; ++y) {
        const Colour c = Mix(top, bottom, height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f);
        for (int x = 0; x < width_; ++x) Set(x, y, c);
    }
}

// Tests each pixel's centre (x + 0.5), and visits every pixel whatever the radius.
void Picture::Fill_Disc(float cx, float cy, float radius, Colour c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) Set(x, y, c);
        }
    }
}

// Strength falls quadratically from 1 at the centre to 0 at the radius, so halfway out adds a
// quarter of c. Channels saturate at 255, and the old alpha is kept.
void Picture::Glow(float cx, float cy, float radius, Colour c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1.0f) continue;
            const float strength = (1.0f - d) * (1.0f - d);
            const Colour old = At(x, y);
            auto add = [strength](std::uint8_t base, std::uint8_t extra) {
                return static_cast<std::uint8_t>(std::min(255L, static_cast<long>(base) + std::lround(static_cast<float>(extra) * strength)));
            };
            Set(x, y, {add(old.r, c.r), add(old.g, c.g), add(old.b, c.b), old.a});
        }
    }
}

// Each character takes 6 columns (5 of glyph, 1 of gap) per scale, less the trailing gap: "AB" at
// scale 2 is 2 × 12 - 2 = 22.
int Picture::Text_Width(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void Picture::Text(int x, int y, const std::string& text, int scale, Colour c, bool shadow) {
    Text_Stretched(x, y, text, scale, scale, c, shadow);
}

// The shadow offset is half the smaller scale, at least 1: 3 × 4 letters get 1, and scale 4 gets
// 2.
void Picture::Text_Stretched(int x, int y, const std::string& text, int scale_x, int scale_y, Colour c, bool shadow) {
    Row_Heights rows{};
    rows.fill(scale_y);
    Draw_Text(x, y, text, scale_x, rows, std::max(1, std::min(scale_x, scale_y) / 2), c, shadow);
}

// Unlike Text_Stretched, the shadow offset here is fixed at 1 pixel.
void Picture::Text_Rows(int x, int y, const std::string& text, int scale_x, const Row_Heights& rows, Colour c, bool shadow) {
    Draw_Text(x, y, text, scale_x, rows, 1, c, shadow);
}

// The shadow pass (black, with c's alpha, shifted down and right) is drawn first so the letters
// cover it; without a shadow the loop starts at pass 1. The pen moves 6 × scale_x for every
// character, so the drawn width matches Text_Width.
void Picture::Draw_Text(int x, int y, const std::string& text, int scale_x, const Row_Heights& rows, int shadow_offset,
                        Colour c, bool shadow) {
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const int offset = pass == 0 ? shadow_offset : 0;
        const Colour colour = pass == 0 ? Colour{0, 0, 0, c.a} : c;
        int pen = x;
        for (char ch : text) {
            if (const Glyph* glyph = Find_Glyph(ch)) {
                int top = y;
                for (int row = 0; row < 7; ++row) {
                    const int height = rows[static_cast<std::size_t>(row)];
                    for (int column = 0; column < 5; ++column) {
                        // Column 0 reads bit 4, so each row's bits read left to right.
                        if ((glyph->rows[static_cast<std::size_t>(row)] >> (4 - column)) & 1) {
                            const int gx = pen + column * scale_x + offset, gy = top + offset;
                            Fill_Rect(gx, gy, scale_x, height, colour);
                            // Only letters that land here count: a caption cut into halves
                            // marks the halves that show a part of it.
                            if (gx + scale_x > 0 && gy + height > 0 && gx < width_ && gy < height_) has_text = true;
                        }
                    }
                    // Rows can differ in height, so each row starts below the sum of those above
                    // it.
                    top += height;
                }
            }
            pen += 6 * scale_x;
        }
    }
}

// Shrinks the scale until the text plus a 2-pixel margin fits both ways, stopping at 1 even if it
// still does not fit; overhanging letters are then cut by Set. At scale 1 there is no shadow.
void Picture::Centred_Text(const std::string& text, Colour c, int max_scale, bool shadow) {
    int scale = max_scale;
    while (scale > 1 && (Text_Width(text, scale) + 2 > width_ || 7 * scale + 2 > height_)) --scale;
    const int x = (width_ - Text_Width(text, scale)) / 2;
    const int y = (height_ - 7 * scale) / 2;
    Text(x, y, text, scale, c, shadow && scale > 1);
}

// Header of three little-endian 16-bit values, then the pixels row by row from the top. Any
// bytes_per_pixel other than 4 writes RGB only, while the header still records the number given.
Bytes Picture::Raw(int bytes_per_pixel) const {
    Bytes out;
    out.picture = Picture_Note{width_, height_, has_text};
    out.I16(width_);
    out.I16(height_);
    out.I16(bytes_per_pixel);
    for (const Colour& c : pixels_) {
        out.U8(c.r);
        out.U8(c.g);
        out.U8(c.b);
        if (bytes_per_pixel == 4) out.U8(c.a);
    }
    return out;
}

// Scans every pixel: one alpha other than 255 makes the whole picture RGBA.
Bytes Picture::Raw_Compact() const {
    for (const Colour& c : pixels_) {
        if (c.a != 255) return Raw(4);
    }
    return Raw(3);
}
