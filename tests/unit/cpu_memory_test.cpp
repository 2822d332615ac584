// The CPU's memory: the moves that hit it, the commands it was hit out of,
// and whether it reads an attack coming.
#include <gtest/gtest.h>

#include "ai/ai.h"
#include "platform/platform.h"

namespace {

// Each test starts and ends with every CPU history, last command, last stance and draw cleared,
// both intervals and bases at 70 and game level 2, so pushes from one test never reach another's
// reads.
class Cpu_Memory : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Static, so the table-driven test can restore this baseline before each of its cases by
    // calling SetUp directly.
    static void Reset() {
        cpu_action_history = {};
        cpu_command_history = {};
        cpu_stance_history = {};
        cpu_last_command = {};
        cpu_last_stance = {};
        cpu_random = {};
        cpu_attack_interval = {70, 70};
        cpu_attack_interval_base = {70, 70};
        game_level = 2;
    }
};

// Four pushes into three slots: each new move goes to slot 0 and the rest shift down, so 180, the
// first pushed, falls off, and side 0 stays all zeros.
TEST_F(Cpu_Memory, HistoriesKeepTheNewestFirst) {
    for (int move : {180, 240, 210, 290}) Push_Action_History(1, move);
    EXPECT_EQ(cpu_action_history[1], (std::array<int, 3>{290, 210, 240}));
    EXPECT_EQ(cpu_action_history[0], (std::array<int, 3>{0, 0, 0}));

    // Push_Command_History takes the side's cpu_last_command and cpu_last_stance, so the two
    // histories shift in step: stance 23 sits beside command 5 in slot 0.
    for (int command : {3, 5}) {
        cpu_last_command[0] = command;
        cpu_last_stance[0] = command == 5 ? 23 : 0;
        Push_Command_History(0);
    }
    EXPECT_EQ(cpu_command_history[0], (std::array<int, 3>{5, 3, 0}));
    EXPECT_EQ(cpu_stance_history[0], (std::array<int, 3>{23, 0, 0}));
}

TEST_F(Cpu_Memory, ReadsTheNewestAlwaysAndOlderMovesLessOften) {
    struct Case {
        const char* name;
        int base, interval, level, random, move;
        int reads;
    };
    // History 240, 210, 290. With base 70, interval 70 and level 2 the read
    // is turned down while (70 + 3 - 10) / 10 = 6 > random % 50.
    const Case cases[] = {
        {"newest", 70, 70, 2, 6, 240, 1},
        {"newest, turned down", 70, 70, 2, 5, 240, 0},
        {"newest, turned down by a long interval", 70, 100, 2, 58, 240, 0},
        {"newest, a short base never turns down", 50, 70, 2, 0, 240, 1},
        {"middle, 7 in 10", 50, 70, 2, 3, 210, 1},
        {"middle, missed", 50, 70, 2, 2, 210, 0},
        {"oldest, 4 in 10", 50, 70, 2, 6, 290, 1},
        {"oldest, missed", 50, 70, 2, 5, 290, 0},
        {"never seen", 50, 70, 2, 9, 180, 0},
        {"level 5 counts as 3", 70, 70, 5, 4, 240, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        cpu_action_history[0] = {240, 210, 290};
        cpu_attack_interval_base[0] = c.base;
        cpu_attack_interval[0] = c.interval;
        game_level = c.level;
        cpu_random[0] = c.random;
        EXPECT_EQ(Cpu_Reads_Action(0, c.move), c.reads) << c.name;
    }
}

// After Reset the history is all zeros, so move 0 matches the newest slot and, with base 50, is
// read; move 22 matches no slot and is not.
TEST_F(Cpu_Memory, AnEmptyHistoryReadsMoveZero) {
    cpu_attack_interval_base[1] = 50;
    EXPECT_EQ(Cpu_Reads_Action(1, 0), 1);
    EXPECT_EQ(Cpu_Reads_Action(1, 22), 0);
}

}  // namespace
