// Test programs are windowed builds.
#include "platform/platform.h"

extern const int windowed_build = 1;
