// The windowed program.
#include "game/game.h"
#include "platform/platform.h"

extern const int windowed_build = 1;

int main() { return Game_Main(); }
