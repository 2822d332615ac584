// The round-end replay of a real fight on the generated pack: every played
// frame puts the fighters back where they were when that frame was recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>

#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

class Hash {
public:
    template <typename T>
    Hash& operator<<(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) value_ = (value_ ^ b) * 1099511628211ull;
        return *this;
    }
    std::uint64_t value_ = 14695981039346656037ull;
};

// The fighter state a slot keeps, as recorded in a slot...
std::uint64_t Kept_In_Slot(const Replay_Slot& slot) {
    Hash h;
    for (std::size_t p = 0; p < 2; ++p) {
        h << slot.pos[p] << slot.height_offset[p] << slot.body_pitch[p] << slot.facing[p] << slot.body_roll[p]
          << slot.lean[p] << slot.frame_cursor[p] << slot.move[p] << slot.crouching[p] << slot.action_lock[p]
          << slot.airborne[p] << slot.getting_up[p];
    }
    return h.value_;
}

// ... and as the fighters hold it now.
std::uint64_t Kept_Live() {
    Hash h;
    for (const Fighter& f : fighters) {
        h << f.pos << f.height_offset << f.body_pitch << f.facing << f.body_roll << f.lean << f.frame_cursor << f.move
          << f.crouching << f.action_lock << f.airborne << f.getting_up;
    }
    return h.value_;
}

class Replay_Course : public Pack_Fight {};

TEST_F(Replay_Course, EveryPlayedFrameShowsTheFightersAsTheyWereRecorded) {
    Load_Match(0, 8);
    std::map<int, std::uint64_t> recorded;
    // A short exchange, then a knock-out: the left fighter walks in and
    // punches until the right one, left with little life, goes down.
    fighters[1].life = 6;
    int frame = 0;
    int phase = 0;
    while (round_replay_on == 0 && frame < 2000) {
        // Walk in while out of reach, then punch every 20 frames.
        if (fighter_distance > 5.0f || frame == 0) {
            Hold({keys[0].right});
            phase = 0;
        } else {
            phase += 1;
            if (phase % 20 == 1) {
                Hold({keys[0].punch1});
            } else {
                Release_All();
            }
        }
        const int before = replay_pos;
        ASSERT_EQ(Step_Frame(), -1);
        if (replay_pos == (before + 1) % replay_slot_count && ko_replay_pass == 0) {
            recorded[replay_pos] = Kept_In_Slot(replay_ring[static_cast<std::size_t>(replay_pos)]);
        }
        ++frame;
    }
    ASSERT_EQ(round_replay_on, 1) << "no knock-out in " << frame << " frames";
    Release_All();
    ASSERT_TRUE(Step_Until([] { return round_replay_wait >= 50; }, 60));

    int played = 0;
    int compared = 0;
    while (round_finished == 0 && played < 300) {
        ASSERT_EQ(Step_Frame(), -1);
        ++played;
        if (round_finished != 0) break;  // the last frame ends in the win pose
        const int shown = (replay_pos + replay_slot_count - 1) % replay_slot_count;
        const auto it = recorded.find(shown);
        if (it == recorded.end()) continue;  // a slot of an earlier fight
        EXPECT_EQ(Kept_Live(), it->second) << "played frame " << played << ", slot " << shown;
        ++compared;
    }
    EXPECT_EQ(played, replay_slot_count);
    EXPECT_GE(compared, 100);
}

}  // namespace
