// The test hooks, all off in the game.
#include "core/test_hooks.h"

Test_Hooks test_hooks{};
