// What the fight and the CPU opponent share: the CPU's attack timing, which
// the fight sets per ladder stage and after hits, and the small memory of
// past exchanges that hit resolution feeds and asks. The CPU's decisions
// themselves are in ai/.
#pragma once

#include <array>

inline constexpr int cpu_history_length = 3;
using Cpu_History = std::array<std::array<int, cpu_history_length>, 2>;

extern std::array<int, 2> cpu_random;
extern int cpu_tick;
extern std::array<int, 2> cpu_attack_wait;
extern std::array<int, 2> cpu_attack_interval;       // 70 at start
extern std::array<int, 2> cpu_attack_interval_base;  // 70 at start
extern Cpu_History cpu_action_history;   // opponent moves that last hit this side, newest first
extern Cpu_History cpu_command_history;  // own command ids hit out of, newest first
extern Cpu_History cpu_stance_history;
extern std::array<int, 2> cpu_last_command;
extern std::array<int, 2> cpu_last_stance;

void Push_Action_History(int player, int move);
void Push_Command_History(int player);
int Cpu_Reads_Action(int player, int move);
