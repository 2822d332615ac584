// Sound effects.
#include "platform/platform.h"

int Sound_Startup() { return 1; }
void Sound_Shutdown() {}
