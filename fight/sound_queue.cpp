// The fight sound queue: up to five sounds a frame, played together at the
// end of the frame's logic and written into the frame's replay slot.
#include "fight/effects.h"

Sound_Queue sound_queue{};
std::array<int, fight_channel_count> last_channel_sound{};

void Queue_Sound(int /*channel*/, int /*id*/) {}
void Flush_Sound_Queue() {}
void Stop_Channel_Sounds() {}
void Play_Sound(int /*channel*/, int /*id*/) {}
