// Fight engine: the fighter records, command input, the move interpreter and
// move tables, the move sequencer, frame events and hit resolution,
// projectiles and effects, the fight sound queue, instant replay, round and
// match flow, the arcade ladder, the fight frame, gauges and the overlay.
#pragma once

#include <array>

// ---------------------------------------------------------------------------
// Fighter record.
struct Fighter {
    int rounds_won;
    int win_streak;
};
extern std::array<Fighter, 2> fighters;

// ---------------------------------------------------------------------------
// Move and chain tables.
void Init_Move_Tables();

// ---------------------------------------------------------------------------
// Fight set-up, rounds and matches.
extern int round_winner;
void Reset_Fighter_Counters();
void Init_Round();
void Setup_Cpu_Opponent();
void Setup_Demo_Match();

// ---------------------------------------------------------------------------
// Fight frame.
void Run_Fight_Screen();
