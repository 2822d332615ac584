// Front-end screens: start-up notices, title and attract cycle, character
// select, versus screen, continue countdown, rankings, options, opening demo
// and the staff roll. Each mode handler runs one frame of its screen.
#pragma once

#include <array>

// ---------------------------------------------------------------------------
// Mode handlers.
void Startup_Notice_Mode();
void Title_Mode();
void Character_Select_Mode();
void Continue_Mode();
void Opening_Demo_Mode();
void Staff_Roll_Mode(int round_winner);
void Ranking_Mode();
void Options_Mode();

// ---------------------------------------------------------------------------
// Versus screen (runs inside the match load).
void Show_Versus_Screen();

// ---------------------------------------------------------------------------
// Ranking tables.
extern std::array<int, 11> time_ranking_time;
