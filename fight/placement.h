// Placement: the fighters' spacing on their line along the world x axis,
// their facing and lean, the root anchor that keeps the body in place across
// a move change, and the start of a super move.
#pragma once

#include <array>

#include "fight/fighter.h"

// ---------------------------------------------------------------------------
// Spacing and facing.
extern std::array<Position_XZ, 2> distance_point;  // the point each side is measured from
extern std::array<int, 2> turn_block_frames;       // frames in a row unable to turn
void Update_Fighter_Distance();
void Resolve_Spacing();
void Track_Facing();
void Update_Lean(int player);
void Update_Lean_Of(int player);
void Align_For_Throw();

// ---------------------------------------------------------------------------
// Root anchor (always Apply, change the move, Reanchor; often Save after)
// and the super start.
void Save_Root_Anchor(int player);
void Apply_Root_Anchor(int player);
void Reanchor_After_Move(int player);
void Start_Super(int player);
