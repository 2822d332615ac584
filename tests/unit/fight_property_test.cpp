// Long fights on the generated pack under random scripted input: the fight
// state stays sane every frame, and the same input gives the same course.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/flow_state.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/fight_invariants.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;
using fight_invariants::Broken_Invariants;

// A repeatable stream of key choices: each side holds a random set of its
// keys for a random number of frames.
class Random_Player {
public:
    explicit Random_Player(std::uint32_t seed) : state_(seed) {}

    void Choose(int player, std::set<int>& held) {
        if (frames_left_ > 0) {
            frames_left_ -= 1;
        } else {
            frames_left_ = static_cast<int>(Next() % 12);
            chosen_.clear();
            const Key_Map& k = keys[static_cast<std::size_t>(player)];
            const std::array<int, 10> all{k.left, k.right, k.up, k.down, k.punch1, k.kick1, k.punch2, k.kick2,
                                          k.extra1, k.extra2};
            // Directions more often than buttons, and rarely more than two keys.
            const int count = static_cast<int>(Next() % 3);
            for (int i = 0; i < count; ++i) chosen_.push_back(all[Next() % (Next() % 3 == 0 ? 10u : 4u)]);
        }
        for (const int key : chosen_) held.insert(key);
    }

private:
    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    std::uint32_t state_;
    int frames_left_ = 0;
    std::vector<int> chosen_;
};

class Fight_Property : public Pack_Fight {
protected:
    // Runs `frames` frames of random input from `seed`; the state hash of
    // every frame, and the first broken invariant (if any).
    std::vector<std::uint64_t> Run(std::uint32_t seed, int frames, std::string& broken) {
        // Keys still held from an earlier run, and the key states the input
        // reader remembers, would turn the first frames into taps.
        Release_All();
        input_source = {};
        Load_Match(0, 8);
        frame_counter = 0;
        std::vector<std::uint64_t> hashes;
        hashes.reserve(static_cast<std::size_t>(frames));
        std::array<Random_Player, 2> players{Random_Player(seed), Random_Player(seed * 7u + 3u)};
        for (int frame = 0; frame < frames; ++frame) {
            std::set<int> held;
            players[0].Choose(0, held);
            players[1].Choose(1, held);
            fake_platform().held_keys = held;
            const std::array<int, 2> life_before{fighters[0].life, fighters[1].life};
            if (Step_Frame() != -1) {
                broken = "the game ended at frame " + std::to_string(frame);
                break;
            }
            hashes.push_back(Fight_State_Hash());
            if (broken.empty()) {
                const std::string now = Broken_Invariants(life_before);
                if (!now.empty()) broken = "frame " + std::to_string(frame) + ":" + now;
            }
        }
        return hashes;
    }
};

TEST_F(Fight_Property, RandomInputKeepsTheFightSane) {
    std::string broken;
    const std::vector<std::uint64_t> hashes = Run(12345u, 20000, broken);
    EXPECT_EQ(broken, "");
    EXPECT_EQ(hashes.size(), 20000u);
}

TEST_F(Fight_Property, TheSameInputGivesTheSameCourse) {
    std::string broken_a;
    std::string broken_b;
    const std::vector<std::uint64_t> a = Run(777u, 5000, broken_a);
    TearDown();
    const std::vector<std::uint64_t> b = Run(777u, 5000, broken_b);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "first difference at frame " << i;
}

}  // namespace
