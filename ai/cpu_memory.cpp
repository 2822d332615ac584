// The CPU's memory of past exchanges: what hit this side and which of its
// own commands were beaten, fed by hit resolution.
#include "ai/ai.h"

std::array<int, 2> cpu_random{};
int cpu_tick = 0;
std::array<int, 2> cpu_attack_wait{};
std::array<int, 2> cpu_attack_interval{70, 70};
std::array<int, 2> cpu_attack_interval_base{70, 70};
std::array<int, 2> cpu_down_hold{};
Cpu_History cpu_action_history{};
Cpu_History cpu_command_history{};
Cpu_History cpu_stance_history{};
Cpu_History cpu_posted_commands{};
std::array<int, 2> cpu_last_command{};
std::array<int, 2> cpu_last_stance{};

void Push_Action_History(int /*player*/, int /*move*/) {}
void Push_Command_History(int /*player*/) {}
int Cpu_Reads_Action(int /*player*/, int /*move*/) { return 0; }
void Cpu_Check_Repetition(int /*player*/) {}
