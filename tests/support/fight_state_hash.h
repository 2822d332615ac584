// One hash over everything a fight frame changes: both fighter records, the
// fight and round globals, the effect pools, the sound queue, the CPU state,
// the camera and the replay position. Two runs that hash alike frame by
// frame took the same course.
#pragma once

#include <cstdint>

std::uint64_t Fight_State_Hash();

// Puts everything the hash covers back to its program-start value (the
// fighters' loaded tables included), so runs start alike.
void Reset_Fight_World();
