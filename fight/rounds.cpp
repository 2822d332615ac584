// Fight set-up, round timer and round end; match end and the arcade ladder.
#include "fight/fight.h"

int round_winner = -1;
int round_state = 0;
int round_clock = 0;
int ladder_stage = 0;

void Reset_Fighter_Counters() {
    // The character load that follows sets the jiggle and chain flags again.
    for (Fighter& fighter : fighters) {
        for (Swing_Chain& chain : fighter.swing_chains) chain.chain_active = 0;
        fighter.has_jiggle = 0;
        fighter.power = 100;
        fighter.power_to_spend = 0;
    }
}
void Init_Round() {}
void Setup_Cpu_Opponent() {}
void Setup_Demo_Match() {}
