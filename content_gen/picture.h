// Pictures in the game's raw image format, drawn with a small pixel font of
// our own. Sizes are powers of two and never exceed 256 x 256.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content_gen/pack.h"

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

Colour Mix(Colour a, Colour b, float t);
Colour Scaled(Colour c, float factor);

class Picture {
public:
    Picture(int width, int height, Colour fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void Set(int x, int y, Colour c);
    void Fill_Rect(int x, int y, int w, int h, Colour c);
    void Frame_Rect(int x, int y, int w, int h, int thickness, Colour c);
    void Vertical_Gradient(Colour top, Colour bottom);
    void Fill_Disc(float cx, float cy, float radius, Colour c);
    // A soft round glow, brightest at the centre (for additive pictures).
    void Glow(float cx, float cy, float radius, Colour c);

    // Text in the pixel font (5 x 7 cells, 1 pixel of spacing) at a whole
    // scale; Text_Width gives the width it takes.
    static int Text_Width(const std::string& text, int scale);
    void Text(int x, int y, const std::string& text, int scale, Colour c, bool shadow = true);
    // Letters scale_x wide and scale_y tall per font pixel (tall captions).
    void Text_Stretched(int x, int y, const std::string& text, int scale_x, int scale_y, Colour c, bool shadow = true);
    // Letters scale_x wide per font pixel whose seven font rows are drawn
    // rows[i] pixels tall: a short line whose bars (top, middle, bottom)
    // keep one thickness, for rows set close together.
    using Row_Heights = std::array<int, 7>;
    void Text_Rows(int x, int y, const std::string& text, int scale_x, const Row_Heights& rows, Colour c, bool shadow = true);
    // The largest scale at which the text fits, centred.
    void Centred_Text(const std::string& text, Colour c, int max_scale = 8, bool shadow = true);

    // The raw image: 16-bit width, height and bytes per pixel, then the rows.
    Bytes Raw(int bytes_per_pixel = 4) const;
    // Opaque pictures as RGB, the others as RGBA.
    Bytes Raw_Compact() const;

    // Set by every routine that draws letters or digits: such a picture reads
    // wrong mirrored or overlapped (the picture manifest lists it).
    bool has_text = false;

private:
    void Draw_Text(int x, int y, const std::string& text, int scale_x, const Row_Heights& rows, int shadow_offset, Colour c,
                   bool shadow);

    int width_, height_;
    std::vector<Colour> pixels_;
};

bool Is_Power_Of_Two(int value);
