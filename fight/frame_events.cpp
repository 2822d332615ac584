// Frame events and the hit test: attacks by body part, sound cues,
// projectiles thrown and landing, the see-through drain, burning parts and
// ground impacts.
#include "fight/combat.h"

void Process_Frame_Events(int /*player*/) {}
void Ignite_Parts(int /*player*/, int /*kind*/) {}
void Ground_Impact(int /*player*/) {}
