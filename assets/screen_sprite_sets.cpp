// The pictures of each screen, loaded into fixed sprite ids.
#include "assets/assets.h"

int Load_Startup_Notice_Textures() { return 1; }
int Load_Versus_Textures() { return 1; }
int Load_Fight_Textures() { return 1; }
