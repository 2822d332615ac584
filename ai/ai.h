// CPU opponent: per-frame decisions for a computer-controlled fighter, made by
// pressing virtual buttons in that fighter's input record. The attack timing
// and the memory of past exchanges it shares with the fight are in
// fight/cpu_memory.h.
#pragma once

#include <array>

#include "fight/cpu_memory.h"

extern std::array<int, 2> cpu_down_hold;
extern Cpu_History cpu_posted_commands;

// The per-frame entry for a CPU side; `character` is its character id.
void Cpu_Control(int player, int character);
void Cpu_Check_Repetition(int player);
