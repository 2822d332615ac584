// CPU opponent: per-frame decisions for a computer-controlled fighter, made by
// pressing virtual buttons in that fighter's input record.
#pragma once

void Cpu_Control(int player);
