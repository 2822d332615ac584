// Screen mode handlers awaiting their screens.
#include "screens/screens.h"

void Startup_Notice_Mode() {}
void Title_Mode() {}
void Character_Select_Mode() {}
void Continue_Mode() {}
void Opening_Demo_Mode() {}
void Staff_Roll_Mode(int /*round_winner*/) {}
void Ranking_Mode() {}
void Options_Mode() {}
void Show_Versus_Screen() {}
