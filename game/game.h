// The game flow: start-up, the per-frame routine and its mode dispatch, and
// the system keys. The only code that knows every mode.
#pragma once

#include "core/flow_state.h"
#include "platform/platform.h"

int Game_Main();
// The scene set-up of start-up; 1 when done.
int Init_Scene();
// The GL state every frame draws under, set once when the window opens.
void Set_Fixed_Gl_State();
extern Display_Mode requested_display_mode;
extern Display_Mode saved_display_mode;

void Idle_Frame();
void Display_Window();
void Reshape_Window(int width, int height);
void Check_System_Keys();
// Sets the continue screen up when the fight's match end asked for it.
void Set_Up_Asked_Continue();
// The side whose character's stage and music a match uses.
int Stage_Side();
