// The fight mode: one frame of a match as the game flow runs it. The frame
// draws the state the last logic step left, then runs the next step: it reads
// people's input, lets the CPU play its sides (ai/), takes a challenger's
// join, steps the replays and moves the camera. The drawing parts the
// continue and ranking screens share are public.
#pragma once

// Draws the last state, then updates it.
void Run_Fight_Screen();
void Draw_Fight_Frame();
void Fight_Frame();
void Draw_Fight_Background();
void Draw_Fighters();
