// Command moves, chain links and pending follow-ups.
#include "fight/moves.h"

std::array<int, 2> pending_move{};
std::array<int, 2> move_pending{};

int Start_Command_Move(int /*player*/, int /*command*/) { return 0; }
int Find_Chain_Move(int /*player*/, int /*command*/) { return 0; }
void Queue_Follow_Up(int /*player*/, int /*move*/) {}
int Start_Pending_Move(int /*player*/) { return 0; }
