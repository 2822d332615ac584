// Texture slots, raw images and the sprite table.
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"

std::array<unsigned int, texture_slot_count> texture_names{};
int texture_count = 0;
std::array<std::array<char, 14>, texture_slot_count> texture_file_names{};
int model_texture_mode = 0;

int Load_Texture_Slot(const char* /*file_name*/, int /*slot*/) { return 0; }

void Release_All_Textures() { texture_count = 0; }
