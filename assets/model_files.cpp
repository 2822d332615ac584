// Model and prop files.
#include "assets/assets.h"

void Load_3DSprite(const char* /*file_name*/, int /*index*/) {}
