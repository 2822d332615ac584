// Links the pixel tests as the full-screen build.
#include "platform/platform.h"

extern const int windowed_build = 0;
