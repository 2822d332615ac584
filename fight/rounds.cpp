// Fight set-up, round timer and round end; match end and the arcade ladder.
#include "fight/fight.h"

int round_winner = -1;
int round_clock = 0;
int ladder_stage = 0;

void Reset_Fighter_Counters() {}
void Init_Round() {}
void Setup_Cpu_Opponent() {}
void Setup_Demo_Match() {}
