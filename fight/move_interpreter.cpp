// The move interpreter: one frame of a fighter's input into walks, guards,
// dashes, jumps, crouches, stances, attacks, throws, command moves and supers.
#include "fight/moves.h"

void Interpret_Fighter_Input(int /*player*/) {}
