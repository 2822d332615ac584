// The fight screen: draw the last state, then update it.
#include "fight/round_flow.h"

void Run_Fight_Screen() {}
