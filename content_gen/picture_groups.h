// Pictures made to be drawn together as one look (two halves of a caption,
// a caption and the digits set into it, a call and its glow): overlap
// between pictures of one group is intended.
#pragma once

#include <string>

// The group of a picture file of the pack, or "-" when it stands alone.
const char* Picture_Group(const std::string& file);
