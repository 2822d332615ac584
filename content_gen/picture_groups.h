// Pictures made to be drawn together as one look (two halves of a caption,
// a caption and the digit placed into it, a picture and its glow): the
// layout check lets pictures of one group overlap.
#pragma once

#include <string>

// The group a picture file belongs to, or "-" for none.
std::string Picture_Group(const std::string& file);
