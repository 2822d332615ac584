// The fight sound queue: up to five sounds a frame, played together at the
// end of the frame's logic and written into the frame's replay slot.
#include <algorithm>

#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/replay.h"
#include "platform/platform.h"

Sound_Queue sound_queue{};
std::array<int, fight_channel_count> last_channel_sound{};

namespace {

constexpr int always_heard_sound = 146;

bool Is_Sound_Id(int id) { return id >= 0 && id < sound_slot_count; }

void Play_Now(int id) {
    if (!Is_Sound_Id(id)) return;
    sounds[static_cast<std::size_t>(id)].Sound_Play(0, 0);
}

}  // namespace

void Queue_Sound(int channel, int id) {
    // A sound on no fight channel, or with no sound object, has nowhere to
    // go; dropping it keeps the channel table and the voices in bounds.
    if (channel < 0 || channel >= fight_channel_count || !Is_Sound_Id(id)) return;
    if (sound_queue.count < 0) sound_queue.count = 0;
    if (sound_queue.count >= sound_queue_capacity) return;
    sound_queue.entries[static_cast<std::size_t>(sound_queue.count)] =
        Queued_Sound{static_cast<std::int16_t>(channel), static_cast<std::int16_t>(id)};
    last_channel_sound[static_cast<std::size_t>(channel)] = id;
    ++sound_queue.count;
}

void Flush_Sound_Queue() {
    // With sound off the frame's sounds are thrown away rather than kept:
    // otherwise five stale entries would block every later sound and then
    // all play at once when sound came back.
    if (sound_on == 0) {
        sound_queue.count = 0;
        return;
    }
    const int count = std::min(std::max(sound_queue.count, 0), sound_queue_capacity);
    Replay_Slot& slot = Current_Replay_Slot();
    slot.sound_count = count;
    for (int i = 0; i < count; ++i) {
        const Queued_Sound& entry = sound_queue.entries[static_cast<std::size_t>(i)];
        Play_Now(entry.id);
        slot.sounds[static_cast<std::size_t>(i)] = Replay_Slot::Sound_Entry{entry.channel, entry.id};
    }
    sound_queue.count = 0;
}

void Stop_Channel_Sounds() {
    for (int id : last_channel_sound) {
        if (Is_Sound_Id(id)) sounds[static_cast<std::size_t>(id)].Sound_Stop();
    }
}

void Play_Sound(int /*channel*/, int id) {
    if ((demo_match != 1 && sound_on != 0) || id == always_heard_sound) Play_Now(id);
}
