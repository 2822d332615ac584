// Move control: Set_Move, the move-state predicates, the voices, and the
// knock-down and get-up routines.
#include "fight/moves.h"

void Set_Move(int /*player*/, int /*move*/, int /*from_first*/) {}
int Fallback_Move(int /*player*/, int move) { return move; }
int Is_Free_To_Act(int /*player*/) { return 0; }
int Is_Free_To_Act_Crouching(int /*player*/) { return 0; }
int Is_Down_And_Alive(int /*player*/) { return 0; }
int Can_Attack_In_Air(int /*player*/) { return 0; }
void Attack_Voice(int /*player*/, int /*variant*/) {}
void Hurt_Voice(int /*player*/, int /*variant*/) {}
void Start_Get_Up(int /*player*/, int /*direction*/, int /*follow_up*/) {}
void Hold_Down_Frame(int /*player*/) {}
void Down_Get_Up(int /*player*/) {}
void Down_Get_Up_Turning(int /*player*/) {}
