// One hash over everything a fight frame changes: both fighter records, the
// fight and round globals, the effect pools, the sound queue, the CPU state,
// the camera and the replay position. Two runs that hash alike frame by
// frame took the same course.
#pragma once

#include <cstdint>

#include "core/flow_state.h"

std::uint64_t Fight_State_Hash();

// The CPU's attack timing and memory as at the start of a match.
void Reset_Cpu_Memory();
// Puts everything the hash covers back to its program-start value (the
// fighters' loaded tables included), so runs start alike.
void Reset_Fight_World();

// The same over the arcade flow: credits and coins, the screens' counters and
// set-up flags, the ladder and the demo line-up, the options, the rankings
// and the pacer. With Fight_State_Hash it covers a whole running game.
std::uint64_t Flow_State_Hash();
