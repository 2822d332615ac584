// The fight sound queue over the fake sound output: the five-entry limit,
// the end-of-frame flush and what it leaves in the replay slot, sound off,
// the announcer's immediate sounds and stopping the fight channels.
#include <gtest/gtest.h>

#include <vector>

#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/replay.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

// Every test points replay_pos at this slot, so whatever a flush records lands where the test
// reads it. The slot after it is cleared as well, so a test can check that a flush writes only the
// current slot.
constexpr int recorded_slot = 17;

// The sound state is global and shared with other tests. SetUp saves sound_on, demo_match and
// replay_pos, and TearDown restores them. Both clear the queue, the per-channel last sound and the
// two watched replay slots, so no test sees another's leftovers.
class Fight_Sound_Queue : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Fake_Sounds();
        fake_platform().played_voices.clear();
        fake_platform().stopped_voices.clear();
        saved_sound_on_ = sound_on;
        saved_demo_match_ = demo_match;
        saved_replay_pos_ = replay_pos;
        sound_on = 1;
        demo_match = 0;
        sound_queue = {};
        last_channel_sound = {};
        replay_pos = recorded_slot;
        replay_ring[recorded_slot] = {};
        replay_ring[recorded_slot + 1] = {};
    }
    void TearDown() override {
        sound_on = saved_sound_on_;
        demo_match = saved_demo_match_;
        replay_pos = saved_replay_pos_;
        sound_queue = {};
        last_channel_sound = {};
        replay_ring[recorded_slot] = {};
        replay_ring[recorded_slot + 1] = {};
    }
    // Maps each stopped voice back to sound ids by comparing it with voices[0] of every sound
    // effect. A voice that matches several sounds adds each of their ids in id order, and a voice
    // that matches none adds nothing.
    static std::vector<int> Stopped_Sound_Ids() {
        std::vector<int> ids;
        for (int voice : fake_platform().stopped_voices) {
            for (int id = 0; id < sound_effect_count; ++id) {
                if (sounds[static_cast<std::size_t>(id)].voices[0] == voice) ids.push_back(id);
            }
        }
        return ids;
    }
    // As a member, the scope is built before SetUp runs and destroyed only after TearDown, so the
    // fake platform covers the whole test.
    Fake_Platform_Scope fake_;
    int saved_sound_on_ = 1;
    int saved_demo_match_ = 0;
    int saved_replay_pos_ = 0;
};

// Of the six entries queued, only the first five are kept. Per channel 0 to 3, the last of those
// five is 152, 40, 161 and 31. Channel 1 ends on 40 after 30, and channel 0 keeps 152 because the
// later 99 is the dropped sixth entry.
TEST_F(Fight_Sound_Queue, FiveEntriesPlayInQueueOrderAndAreRecordedTheSixthIsLost) {
    // Frame cues go through the queue even in the demo.
    for (int demo : {0, 1}) {
        // Running TearDown and then SetUp gives each demo pass a fresh state, as a separate test
        // would have.
        TearDown();
        SetUp();
        demo_match = demo;
        const int queued[6][2] = {{1, 30}, {0, 152}, {3, 31}, {1, 40}, {2, 161}, {0, 99}};
        for (const auto& q : queued) Queue_Sound(q[0], q[1]);
        EXPECT_EQ(sound_queue.count, 5);
        EXPECT_EQ(last_channel_sound, (std::array<int, 4>{152, 40, 161, 31})) << "the lost sound sets nothing";

        Flush_Sound_Queue();
        // Playback follows the order of queueing, not channel order.
        EXPECT_EQ(Played_Sound_Ids(), (std::vector<int>{30, 152, 31, 40, 161})) << "demo " << demo;
        EXPECT_EQ(sound_queue.count, 0);
        const Replay_Slot& slot = replay_ring[recorded_slot];
        ASSERT_EQ(slot.sound_count, 5);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(slot.sounds[i].channel, queued[i][0]) << i;
            EXPECT_EQ(slot.sounds[i].id, queued[i][1]) << i;
        }
        EXPECT_EQ(replay_ring[recorded_slot + 1].sound_count, 0) << "only the current slot is written";
    }
}

TEST_F(Fight_Sound_Queue, AnEmptyFlushRecordsAnEmptyList) {
    // The count is left stale on purpose, so the test shows that an empty flush still resets it to
    // zero.
    replay_ring[recorded_slot].sound_count = 3;
    Flush_Sound_Queue();
    EXPECT_EQ(replay_ring[recorded_slot].sound_count, 0) << "a replayed frame must not repeat older sounds";
    EXPECT_TRUE(Played_Sound_Ids().empty());
}

TEST_F(Fight_Sound_Queue, WithSoundOffNothingPlaysTheSlotKeepsItsListAndTheQueueEmpties) {
    Replay_Slot& slot = replay_ring[recorded_slot];
    slot.sound_count = 2;
    slot.sounds[0] = {1, 20};
    slot.sounds[1] = {2, 21};
    sound_on = 0;
    for (int id = 50; id < 55; ++id) Queue_Sound(1, id);
    Flush_Sound_Queue();
    EXPECT_TRUE(Played_Sound_Ids().empty());
    EXPECT_EQ(sound_queue.count, 0);
    EXPECT_EQ(slot.sound_count, 2);
    EXPECT_EQ(slot.sounds[1].id, 21);

    // The sounds queued while off neither block nor burst out later.
    sound_on = 1;
    // Once sound is back on, only the new sound plays and the slot's list shrinks to one entry, so
    // the five sounds queued while off were dropped.
    Queue_Sound(3, 60);
    Flush_Sound_Queue();
    EXPECT_EQ(Played_Sound_Ids(), (std::vector<int>{60}));
    EXPECT_EQ(slot.sound_count, 1);
}

TEST_F(Fight_Sound_Queue, PlaySoundIsSilentInTheDemoAndWithSoundOffExceptSound146) {
    struct Case {
        int id, demo, sound, plays;
    };
    // Each case is {id, demo, sound_on, plays}. Sound 144 plays only with the demo off and sound
    // on, while 146 plays in all four combinations.
    const Case cases[] = {
        {144, 0, 1, 1}, {144, 1, 1, 0}, {144, 0, 0, 0}, {144, 1, 0, 0},
        {146, 0, 1, 1}, {146, 1, 1, 1}, {146, 0, 0, 1}, {146, 1, 0, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        demo_match = c.demo;
        sound_on = c.sound;
        Play_Sound(announcer_channel, c.id);
        EXPECT_EQ(Played_Sound_Ids().size(), static_cast<std::size_t>(c.plays))
            << "id " << c.id << " demo " << c.demo << " sound " << c.sound;
        EXPECT_EQ(sound_queue.count, 0) << "plays at once, never queued";
        EXPECT_EQ(replay_ring[recorded_slot].sound_count, 0) << "never recorded";
    }
}

TEST_F(Fight_Sound_Queue, StopChannelSoundsStopsTheLastSoundOfEachFightChannel) {
    Queue_Sound(0, 152);
    Queue_Sound(1, 30);
    Queue_Sound(2, 161);
    Queue_Sound(3, 31);
    Flush_Sound_Queue();
    Queue_Sound(1, 45);  // a later sound on the same channel replaces the first
    Flush_Sound_Queue();
    // The announcer sound played here is absent from the expected stop list. The stop covers one
    // sound per fight channel, channels 0 to 3 in order.
    Play_Sound(announcer_channel, 144);
    Stop_Channel_Sounds();
    EXPECT_EQ(Stopped_Sound_Ids(), (std::vector<int>{152, 45, 161, 31}));
}

}  // namespace
