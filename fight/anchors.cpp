// The root anchor that keeps the body in place across a move change, and
// the start of a super move.
#include "fight/placement.h"

void Save_Root_Anchor(int /*player*/) {}
void Apply_Root_Anchor(int /*player*/) {}
void Reanchor_After_Move(int /*player*/) {}
void Start_Super(int /*player*/) {}
