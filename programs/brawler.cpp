// The full-screen program.
#include "game/game.h"
#include "platform/platform.h"

extern const int windowed_build = 0;

int main() { return Game_Main(); }
