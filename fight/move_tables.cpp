// Move and chain tables of every character.
#include "fight/fight.h"

void Init_Move_Tables() {}
