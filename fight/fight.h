// Fight engine: the fighter records, command input, the move interpreter and
// move tables, the move sequencer, frame events and hit resolution,
// projectiles and effects, the fight sound queue, instant replay, round and
// match flow, the arcade ladder, the rankings, gauges and the overlay.
// This header gathers the topic headers; code that needs one topic includes
// that one.
#pragma once

#include "fight/combat.h"
#include "fight/cpu_memory.h"
#include "fight/effects.h"
#include "fight/fight_names.h"
#include "fight/fighter.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/rankings.h"
#include "fight/replay.h"
#include "fight/round_flow.h"
