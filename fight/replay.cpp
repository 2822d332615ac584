// Instant replay: recording live frames into the ring and playing them back.
#include "fight/replay.h"

std::array<Replay_Slot, replay_slot_count> replay_ring{};
int replay_pos = 0;
int replay_end = 0;

void Save_Fighter_Snapshot(int /*player*/) {}
void Save_Effects_Snapshot() {}
void Restore_Fighter_Snapshot(int /*player*/) {}
void Restore_Effects_Snapshot() {}
