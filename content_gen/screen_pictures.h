// The pictures of the screen sprite sets, one file per screen. Each picture
// is drawn for the place, size and mirroring at which its screen shows it:
// pictures that a screen shows side by side (the halves of a caption, a
// caption and the digit set into it) are drawn on one shared canvas in the
// screen's own coordinates, so their letters meet where the screen puts them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "content_gen/picture.h"

namespace screen_art {

std::string Stem(const std::string& file);
bool Starts_With(const std::string& s, const std::string& prefix);
std::string Upper(std::string s);

// A picture and the screen position of its top-left corner.
struct Placed {
    Picture& picture;
    int x, y;
};

// Text on a canvas shared by several pictures: x and y are screen
// coordinates, each picture shows the part that falls on it.
void Text_Across(std::initializer_list<Placed> parts, int x, int y, const std::string& text, int scale_x, int scale_y,
                 Colour c, bool shadow = true);
// The left edge that centres a text on `centre`.
int Centred_At(int centre, const std::string& text, int scale_x);
int Text_Width(const std::string& text, int scale_x);

// One digit in a picture of its own, drawn at (x, y) of the picture.
Picture Digit_Picture(int width, int height, int digit, int x, int y, int scale_x, int scale_y, Colour c);

Picture Background(const std::string& stem, Colour colour);
Picture Additive_Glow(int width, int height, Colour colour);
// A head and shoulders on a panel in the character's colours; no text, so
// a mirrored copy reads as well as the original.
Picture Portrait(int character, int width, int height, Colour ground);
// A head in a square of `size` drawn at (x, y) of `p`.
void Draw_Face(Picture& p, int character, int x, int y, int size);
Picture Name_Plate(const std::string& name, int width, int height, Colour colour);

// The pictures each screen draws in a place of its own; nothing when the
// file is not one of them.
std::optional<Picture> Notice_Set_Picture(const std::string& stem, Colour colour);
std::optional<Picture> Title_Set_Picture(const std::string& stem, Colour colour);
std::optional<Picture> Select_Set_Picture(const std::string& stem, Colour colour);
std::optional<Picture> Versus_Set_Picture(const std::string& stem, Colour colour);
std::optional<Picture> Fight_Set_Picture(const std::string& stem, Colour colour);
std::optional<Picture> Staff_Roll_Picture(const std::string& stem);
std::optional<Picture> Ranking_Set_Picture(const std::string& stem, Colour colour);

}  // namespace screen_art
