// Move and chain tables, and the move-range setters.
#include <gtest/gtest.h>

#include "fight/fight.h"

namespace {

// An entry is empty only when all five fields hold 0xFFFF; one such field on its own does not make
// it empty.
bool Empty(const Chain_Entry& e) {
    return e.from_move == 0xFFFF && e.command == 0xFFFF && e.to_move == 0xFFFF && e.queued == 0xFFFF &&
           e.flag == 0xFFFF;
}

// Counts entries from the start of a row up to the first empty one, stopping at chain_entry_count,
// so an entry after a gap is not counted here.
int Entries(int row) {
    int count = 0;
    while (count < chain_entry_count && !Empty(chain_table[row][count])) ++count;
    return count;
}

bool Same(const Chain_Entry& a, const Chain_Entry& b) {
    return a.from_move == b.from_move && a.command == b.command && a.to_move == b.to_move && a.queued == b.queued &&
           a.flag == b.flag;
}

class Move_Tables : public ::testing::Test {
protected:
    void SetUp() override {
        // Command slots are preset to 1, so a slot that Init_Move_Tables leaves unwritten keeps 1
        // and fails the expected move numbers.
        for (auto& row : command_table) row.fill(1);
        Init_Move_Tables();
    }
};

TEST_F(Move_Tables, RowsHoldTheirEntriesWithoutGapsAndTheEmptyRowHoldsNone) {
    const int expected[] = {18, 18, 18, 22, 17, 34, 17, 34, 16, 18, 28, 17, 14, 18, 18, 0};
    for (int row = 0; row < character_table_rows; ++row) {
        EXPECT_EQ(Entries(row), expected[row]) << row;
        // Every slot past the counted entries must be empty, which catches an entry stranded after
        // a gap that Entries alone would miss.
        for (int i = Entries(row); i < chain_entry_count; ++i) EXPECT_TRUE(Empty(chain_table[row][i])) << row;
    }
    // Row 15 has no chain entries, and each of its command slots is expected to hold 999.
    for (std::uint16_t move : command_table[15]) EXPECT_EQ(move, 999);
}

TEST_F(Move_Tables, SampledEntriesOfSeveralCharacters) {
    struct Command_Case {
        int row, slot, move;
    };
    for (const Command_Case& c : {Command_Case{0, 0, 273}, Command_Case{0, 2, 999}, Command_Case{5, 31, 190},
                                  Command_Case{7, 31, 196}, Command_Case{12, 0, 999}, Command_Case{13, 25, 194},
                                  Command_Case{11, 5, 193}, Command_Case{3, 32, 999}}) {
        EXPECT_EQ(command_table[c.row][c.slot], c.move) << c.row << " " << c.slot;
    }
    struct Chain_Case {
        int row, index;
        Chain_Entry entry;
    };
    // Entries are compared field by field through Same, each brace list filling Chain_Entry's
    // fields in declaration order.
    for (const Chain_Case& c : {Chain_Case{0, 0, {305, 24, 306, 1, 0}}, Chain_Case{0, 3, {341, 0, 510, 0, 1}},
                                Chain_Case{1, 17, {226, 16, 192, 0, 0}}, Chain_Case{7, 7, {191, 188, 188, 0, 1}},
                                Chain_Case{7, 33, {362, 25, 363, 1, 1}}, Chain_Case{8, 2, {227, 12, 306, 1, 1}},
                                Chain_Case{13, 17, {189, 23, 193, 0, 1}}}) {
        EXPECT_TRUE(Same(chain_table[c.row][c.index], c.entry)) << c.row << " " << c.index;
    }
}

TEST_F(Move_Tables, TheBossDiffersFromBanInOneCommandSlotOnly) {
    for (int slot = 0; slot < command_slot_count; ++slot) {
        // Row 14 matches row 0 in every command slot but 17, where it holds 193 against row 0's
        // 999; the chain rows below must match entry by entry.
        if (slot == 17) {
            EXPECT_EQ(command_table[14][slot], 193);
            EXPECT_EQ(command_table[0][slot], 999);
        } else {
            EXPECT_EQ(command_table[14][slot], command_table[0][slot]) << slot;
        }
    }
    for (int i = 0; i < chain_entry_count; ++i) EXPECT_TRUE(Same(chain_table[14][i], chain_table[0][i])) << i;
}

TEST(Move_Ranges, LaterRangeWinsAndMoveEndsAtTheLastOneSet) {
    // Clearing every fighter first makes untouched fields read 0, as the check on fighter 0's
    // first frame of move 40 expects.
    fighters = {};
    Set_Move_Range(1, 40, 100, 120);
    Set_Move_Range(1, 40, 130, 150);
    Set_Move_Range_Alt(1, 41, 7, 9);
    // The second range on move 40 replaced the first, and the alternate call on move 41, made
    // last, decides the current move.
    EXPECT_EQ(fighters[1].move_first_frame[40], 130);
    EXPECT_EQ(fighters[1].move_last_frame[40], 150);
    EXPECT_EQ(fighters[1].move_alt_first_frame[41], 7);
    EXPECT_EQ(fighters[1].move_followup_frame[41], 9);
    EXPECT_EQ(fighters[1].move, 41);
    EXPECT_EQ(fighters[0].move_first_frame[40], 0);

    // Numbers outside the tables change nothing.
    Set_Move_Range(1, 1000, 1, 2);
    Set_Move_Range_Alt(0, -1, 1, 2);
    Set_Move_Range(2, 5, 1, 2);
    // Move 1000, move -1 and fighter 2 are out of range, so the current moves of both fighters
    // must keep 41 and 0.
    EXPECT_EQ(fighters[1].move, 41);
    EXPECT_EQ(fighters[0].move, 0);
}

}  // namespace
