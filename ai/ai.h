// CPU opponent: per-frame decisions for a computer-controlled fighter, made by
// pressing virtual buttons in that fighter's input record, and the small
// memory of past exchanges that hit resolution feeds.
#pragma once

#include <array>

inline constexpr int cpu_history_length = 3;
using Cpu_History = std::array<std::array<int, cpu_history_length>, 2>;

extern std::array<int, 2> cpu_random;
extern int cpu_tick;
extern std::array<int, 2> cpu_attack_wait;
extern std::array<int, 2> cpu_attack_interval;       // 70 at start
extern std::array<int, 2> cpu_attack_interval_base;  // 70 at start
extern std::array<int, 2> cpu_down_hold;
extern Cpu_History cpu_action_history;   // opponent moves that last hit this side, newest first
extern Cpu_History cpu_command_history;  // own command ids hit out of, newest first
extern Cpu_History cpu_stance_history;
extern Cpu_History cpu_posted_commands;
extern std::array<int, 2> cpu_last_command;
extern std::array<int, 2> cpu_last_stance;

// The per-frame entry for a CPU side; `character` is its character id.
void Cpu_Control(int player, int character);

// The memory that hit resolution feeds and asks.
void Push_Action_History(int player, int move);
void Push_Command_History(int player);
int Cpu_Reads_Action(int player, int move);
void Cpu_Check_Repetition(int player);
