// The fight screen: draw the last state, then update it.
#include "fight/fight.h"

void Run_Fight_Screen() {}
