// Spacing and facing: the fighters' separation, the ring, the push-apart,
// turning toward each other, the side swap, the lean and the throw line-up.
#include "fight/placement.h"

std::array<Position_XZ, 2> distance_point{};
std::array<int, 2> turn_block_frames{};

void Update_Fighter_Distance() {}
void Resolve_Spacing() {}
void Track_Facing() {}
void Update_Lean(int /*player*/) {}
void Update_Lean_Of(int /*player*/) {}
void Align_For_Throw() {}
