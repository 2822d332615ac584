// A CPU side chains: started in a command move its chain table continues,
// the real per-frame routine presses a follow-up on the move's marked frames
// and the fight starts it in the follow-up window.
#include <gtest/gtest.h>

#include <string>

#include "ai/cpu_internal.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

Fighter& F(int p) { return fighters[static_cast<std::size_t>(p)]; }

bool Chains_To(int character, int from, int to) {
    for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(character)]) {
        if (entry.from_move == from && entry.to_move == to) return true;
    }
    return false;
}

class Cpu_Chain : public Pack_Fight {
protected:
    void SetUp() override {
        saved_stage = ladder_stage;
        saved_interval = cpu_attack_interval;
        saved_interval_base = cpu_attack_interval_base;
    }
    void TearDown() override {
        Pack_Fight::TearDown();
        ladder_stage = saved_stage;
        cpu_attack_interval = saved_interval;
        cpu_attack_interval_base = saved_interval_base;
    }

private:
    int saved_stage = 0;
    std::array<int, 2> saved_interval{}, saved_interval_base{};
};

// Eunyu's 190 goes on to 191 (a cheap code) or 193 or 195 (costly ones, with
// full power); Hana's 226 to 227 or 192. Each start, whatever the CPU's
// random draw, ends in a follow-up the chain table lists. (A row with an even
// code never fires: the fight reads the stance from the button, and the
// posted punch1 or kick1 always means stance 0.)
TEST_F(Cpu_Chain, ACpuSideStartsAChainFollowUpInTheWindow) {
    struct Case {
        int row, move, command;
    };
    constexpr std::array<Case, 2> cases{{{3, 190, 15}, {1, 226, 25}}};
    for (const Case& c : cases) {
        Load_Match(c.row, 7);
        for (int seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE("row " + std::to_string(c.row) + " seed " + std::to_string(seed));
            Init_Round();
            Skip_Intro();
            is_human = {0, 1};
            // The CPU's memory starts empty, as at the start of a match.
            Reset_Cpu_Memory();
            ladder_stage = 0;
            frame_counter = 100 * seed;
            Step(4);
            Fighter& f = F(0);
            ASSERT_EQ(f.facing, f.facing_to_opponent);
            f.power = 150;
            cpu_random[0] = seed;
            f.life = 100 + seed;
            cpu_tick = seed;
            ASSERT_EQ(Start_Command_Move(0, c.command), 1);
            ASSERT_EQ(f.move, c.move);
            const int link = f.move_followup_frame[static_cast<std::size_t>(c.move)];
            ASSERT_GT(link, f.frame_cursor);
            ASSERT_TRUE(Step_Until([&] { return f.move != c.move; }, link - f.frame_cursor + 10));
            EXPECT_TRUE(Chains_To(c.row, c.move, f.move)) << "went on to move " << f.move;
        }
        Pack_Fight::TearDown();
    }
}

}  // namespace
