// Move and chain tables of every character, and the setters through which the
// frame-table loaders fill each fighter's move tables.
#include <span>

#include "fight/fight.h"

std::array<std::array<std::uint16_t, command_slot_count>, character_table_rows> command_table{};
std::array<std::array<Chain_Entry, chain_entry_count>, character_table_rows> chain_table{};

namespace {

struct Command_Pair {
    int slot;
    std::uint16_t move;
};

// ban: command slot -> move.
constexpr Command_Pair ban_commands[] = {
    {0, 273}, {1, 221}, {4, 266}, {5, 191}, {7, 197}, {12, 305}, {13, 220}, {18, 267}, {19, 267}, {20, 307},
    {22, 274}, {23, 190}, {24, 306}, {27, 192},
};
// hana: command slot -> move.
constexpr Command_Pair hana_commands[] = {
    {0, 266}, {1, 190}, {5, 227}, {6, 306}, {12, 201}, {13, 201}, {14, 270}, {16, 192}, {17, 192}, {18, 268},
    {22, 305}, {23, 228}, {25, 226},
};
// kaiden: command slot -> move.
constexpr Command_Pair kaiden_commands[] = {
    {0, 269}, {1, 197}, {2, 268}, {12, 305}, {13, 190}, {15, 226}, {16, 192}, {17, 192}, {20, 266}, {21, 191},
    {24, 200}, {25, 200}, {29, 193},
};
// eunyu: command slot -> move.
constexpr Command_Pair eunyu_commands[] = {
    {0, 271}, {1, 195}, {2, 299}, {3, 193}, {12, 267}, {13, 226}, {14, 266}, {15, 190}, {18, 192}, {19, 192},
    {23, 191},
};
// bruce: command slot -> move.
constexpr Command_Pair bruce_commands[] = {
    {0, 273}, {1, 227}, {2, 274}, {3, 226}, {13, 190}, {14, 268}, {18, 269}, {19, 269}, {22, 266}, {25, 193},
    {26, 270}, {27, 194},
};
// honoka: command slot -> move.
constexpr Command_Pair honoka_commands[] = {
    {0, 307}, {1, 191}, {4, 267}, {5, 227}, {12, 270}, {15, 194}, {16, 268}, {17, 268}, {19, 226}, {20, 272},
    {23, 192}, {24, 266}, {26, 306}, {27, 193}, {30, 305}, {31, 190},
};
// rabalt: command slot -> move.
constexpr Command_Pair rabalt_commands[] = {
    {0, 227}, {1, 191}, {2, 269}, {3, 192}, {12, 190}, {13, 190}, {14, 266}, {15, 226}, {18, 267}, {19, 267},
    {22, 268},
};
// reimei: command slot -> move.
constexpr Command_Pair reimei_commands[] = {
    {0, 273}, {1, 273}, {2, 226}, {3, 226}, {12, 267}, {14, 270}, {15, 193}, {16, 305}, {17, 305}, {21, 197},
    {23, 191}, {24, 269}, {25, 194}, {27, 190}, {31, 196},
};
// robot: command slot -> move.
constexpr Command_Pair robot_commands[] = {
    {0, 273}, {1, 197}, {2, 266}, {3, 198}, {12, 306}, {13, 226}, {18, 192}, {19, 192}, {23, 228}, {24, 307},
    {25, 227}, {30, 305},
};
// crow: command slot -> move.
constexpr Command_Pair crow_commands[] = {
    {0, 271}, {1, 221}, {2, 269}, {7, 197}, {12, 266}, {13, 220}, {14, 267}, {16, 268}, {17, 268}, {20, 305},
    {23, 190}, {24, 270}, {27, 191},
};
// special1: command slot -> move.
constexpr Command_Pair special1_commands[] = {
    {0, 273}, {1, 195}, {2, 305}, {3, 193}, {13, 226}, {14, 269}, {15, 190}, {18, 192}, {19, 192}, {22, 267},
    {23, 191}, {24, 270}, {26, 266}, {30, 272},
};
// special2: command slot -> move.
constexpr Command_Pair special2_commands[] = {
    {0, 195}, {1, 195}, {2, 196}, {3, 196}, {5, 193}, {12, 200}, {13, 200}, {14, 267}, {21, 191}, {22, 268},
    {23, 190}, {26, 266}, {27, 194},
};
// special3: command slot -> move.
constexpr Command_Pair special3_commands[] = {
    {1, 221}, {2, 191}, {3, 191}, {10, 306}, {11, 306}, {12, 270}, {13, 220}, {14, 268}, {23, 190}, {24, 272},
    {26, 267}, {27, 192}, {30, 266},
};
// special4: command slot -> move.
constexpr Command_Pair special4_commands[] = {
    {0, 271}, {1, 271}, {8, 195}, {9, 195}, {12, 266}, {13, 191}, {14, 267}, {15, 190}, {16, 268}, {17, 192},
    {23, 193}, {24, 194}, {25, 194},
};

// ban: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry ban_chains[] = {
    {305, 24, 306, 1, 0}, {306, 20, 307, 1, 0}, {305, 20, 307, 1, 0}, {341, 0, 510, 0, 1},
    {343, 1, 500, 0, 1}, {191, 0, 273, 0, 1}, {191, 1, 221, 0, 1}, {191, 7, 197, 0, 1}, {211, 23, 190, 0, 1},
    {211, 7, 197, 0, 1}, {211, 18, 267, 0, 1}, {181, 22, 274, 0, 1}, {181, 12, 305, 0, 1},
    {305, 4, 266, 0, 1}, {191, 7, 197, 0, 1}, {191, 1, 221, 0, 1}, {211, 19, 267, 0, 1}, {192, 23, 190, 0, 1},
};
// hana: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry hana_chains[] = {
    {226, 5, 227, 0, 0}, {226, 14, 270, 0, 0}, {226, 17, 192, 0, 0}, {270, 14, 271, 0, 1},
    {271, 14, 272, 0, 1}, {272, 18, 268, 0, 1}, {305, 18, 268, 0, 1}, {305, 6, 306, 0, 1},
    {217, 5, 227, 0, 1}, {217, 14, 270, 0, 1}, {188, 5, 227, 0, 1}, {188, 23, 228, 0, 1}, {227, 1, 190, 0, 1},
    {227, 0, 266, 0, 1}, {227, 6, 306, 0, 1}, {201, 1, 190, 0, 1}, {201, 0, 266, 0, 1}, {226, 16, 192, 0, 0},
};
// kaiden: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry kaiden_chains[] = {
    {190, 21, 191, 0, 1}, {190, 15, 226, 0, 1}, {190, 20, 305, 0, 1}, {191, 29, 193, 0, 1},
    {191, 0, 269, 0, 1}, {226, 0, 269, 0, 1}, {226, 29, 193, 0, 1}, {305, 12, 306, 0, 1},
    {306, 12, 307, 0, 1}, {305, 29, 193, 0, 1}, {305, 0, 269, 0, 1}, {188, 29, 193, 0, 1},
    {269, 1, 197, 0, 1}, {269, 2, 268, 0, 1}, {193, 1, 197, 0, 1}, {191, 15, 226, 0, 1}, {190, 17, 192, 0, 1},
    {266, 12, 305, 0, 1},
};
// eunyu: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry eunyu_chains[] = {
    {190, 23, 191, 0, 1}, {190, 3, 193, 0, 1}, {190, 1, 195, 0, 1}, {191, 15, 196, 0, 1}, {191, 3, 193, 0, 1},
    {191, 1, 195, 0, 1}, {191, 13, 226, 0, 1}, {196, 19, 192, 0, 1}, {196, 1, 195, 0, 1}, {196, 2, 299, 0, 1},
    {226, 13, 227, 0, 1}, {226, 1, 195, 0, 1}, {226, 3, 193, 0, 1}, {226, 2, 299, 0, 1}, {227, 13, 228, 0, 1},
    {227, 15, 196, 0, 1}, {266, 2, 299, 0, 1}, {195, 3, 193, 0, 1}, {195, 2, 299, 0, 1}, {195, 0, 271, 0, 1},
    {271, 3, 193, 0, 1}, {196, 18, 192, 0, 1},
};
// bruce: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry bruce_chains[] = {
    {190, 13, 191, 0, 1}, {190, 1, 227, 0, 1}, {191, 13, 192, 0, 1}, {191, 22, 266, 0, 1},
    {192, 25, 193, 0, 1}, {192, 22, 266, 0, 1}, {190, 3, 226, 0, 1}, {194, 15, 195, 0, 1},
    {194, 3, 226, 0, 1}, {270, 22, 266, 0, 1}, {270, 14, 268, 0, 1}, {266, 3, 226, 0, 1}, {268, 3, 226, 0, 1},
    {227, 3, 226, 0, 1}, {227, 0, 273, 0, 1}, {227, 2, 274, 0, 1}, {266, 14, 267, 0, 1},
};
// honoka: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry honoka_chains[] = {
    {211, 1, 191, 0, 1}, {211, 5, 227, 0, 1}, {211, 0, 307, 0, 1}, {211, 4, 267, 0, 1}, {307, 5, 227, 0, 1},
    {307, 4, 267, 0, 1}, {191, 5, 227, 0, 1}, {191, 4, 267, 0, 1}, {190, 5, 227, 0, 1}, {211, 12, 270, 0, 1},
    {270, 0, 307, 0, 1}, {270, 4, 267, 0, 1}, {270, 12, 271, 0, 1}, {271, 20, 272, 0, 1},
    {271, 24, 266, 0, 1}, {271, 22, 305, 0, 1}, {271, 26, 306, 0, 1}, {271, 0, 307, 0, 1},
    {271, 4, 267, 0, 1}, {272, 19, 226, 0, 1}, {272, 16, 268, 0, 1}, {190, 5, 227, 0, 1},
    {194, 15, 195, 0, 1}, {195, 15, 196, 0, 1}, {270, 16, 268, 0, 1}, {268, 16, 269, 0, 1},
    {216, 20, 272, 0, 1}, {216, 19, 226, 0, 1}, {216, 16, 268, 0, 1}, {211, 31, 190, 0, 1},
    {211, 27, 193, 0, 1}, {190, 23, 192, 0, 1}, {190, 19, 226, 0, 1}, {190, 1, 191, 0, 1},
};
// rabalt: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry rabalt_chains[] = {
    {188, 15, 226, 0, 1}, {188, 14, 266, 0, 1}, {188, 22, 268, 0, 1}, {188, 18, 267, 0, 1},
    {188, 1, 191, 0, 1}, {188, 3, 192, 0, 1}, {188, 0, 227, 0, 1}, {188, 2, 269, 0, 1}, {226, 1, 191, 0, 1},
    {226, 3, 192, 0, 1}, {226, 0, 227, 0, 1}, {226, 2, 269, 0, 1}, {266, 15, 226, 0, 1}, {268, 14, 266, 0, 1},
    {190, 1, 191, 0, 1}, {190, 0, 227, 0, 1}, {192, 2, 269, 0, 1},
};
// reimei: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry reimei_chains[] = {
    {190, 15, 193, 0, 1}, {190, 23, 191, 0, 1}, {190, 1, 273, 0, 1}, {190, 3, 226, 0, 1}, {190, 0, 273, 0, 1},
    {190, 2, 226, 0, 1}, {191, 23, 192, 0, 1}, {191, 188, 188, 0, 1}, {191, 12, 267, 0, 1},
    {193, 23, 192, 0, 1}, {193, 25, 194, 0, 1}, {193, 12, 267, 0, 1}, {193, 188, 188, 0, 1},
    {193, 1, 273, 0, 1}, {193, 3, 226, 0, 1}, {193, 0, 273, 0, 1}, {193, 2, 226, 0, 1}, {188, 24, 266, 0, 1},
    {188, 12, 267, 0, 1}, {188, 16, 305, 0, 1}, {188, 1, 273, 0, 1}, {188, 3, 226, 0, 1}, {188, 0, 273, 0, 1},
    {188, 2, 226, 0, 1}, {267, 12, 268, 0, 1}, {267, 24, 269, 0, 1}, {267, 1, 273, 0, 1}, {267, 3, 226, 0, 1},
    {267, 0, 273, 0, 1}, {267, 2, 226, 0, 1}, {268, 24, 269, 0, 1}, {188, 15, 193, 0, 1},
    {361, 21, 362, 1, 1}, {362, 25, 363, 1, 1},
};
// robot: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry robot_chains[] = {
    {226, 25, 227, 1, 1}, {226, 1, 197, 0, 1}, {227, 12, 306, 1, 1}, {227, 0, 273, 0, 1}, {227, 1, 197, 0, 1},
    {227, 3, 198, 0, 1}, {227, 24, 307, 1, 1}, {305, 23, 228, 0, 1}, {307, 0, 273, 0, 1}, {307, 1, 197, 0, 1},
    {307, 3, 198, 0, 1}, {226, 12, 306, 1, 1}, {181, 25, 227, 0, 1}, {181, 12, 306, 0, 1},
    {181, 0, 273, 0, 1}, {181, 24, 307, 0, 1},
};
// crow: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry crow_chains[] = {
    {305, 20, 306, 0, 1}, {306, 20, 307, 0, 1}, {271, 2, 269, 0, 1}, {271, 1, 221, 0, 1},
    {266, 14, 267, 0, 1}, {211, 7, 197, 0, 1}, {211, 23, 190, 0, 1}, {211, 20, 307, 0, 1},
    {189, 16, 268, 0, 1}, {307, 1, 221, 0, 1}, {307, 2, 269, 0, 1}, {188, 20, 305, 0, 1},
    {268, 23, 190, 0, 1}, {266, 20, 307, 0, 1}, {188, 189, 189, 0, 1}, {189, 23, 190, 0, 1},
    {189, 17, 268, 0, 1}, {191, 23, 190, 0, 1},
};
// special1: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry special1_chains[] = {
    {190, 23, 191, 0, 1}, {190, 3, 193, 0, 1}, {190, 1, 195, 0, 1}, {191, 15, 196, 0, 1}, {191, 3, 193, 0, 1},
    {191, 1, 195, 0, 1}, {191, 13, 226, 0, 1}, {196, 19, 192, 0, 1}, {196, 1, 195, 0, 1}, {196, 2, 305, 0, 1},
    {226, 13, 227, 0, 1}, {226, 1, 195, 0, 1}, {226, 3, 193, 0, 1}, {226, 2, 305, 0, 1}, {227, 13, 228, 0, 1},
    {227, 15, 196, 0, 1}, {195, 3, 193, 0, 1}, {195, 2, 305, 0, 1}, {195, 0, 273, 0, 1}, {266, 14, 269, 0, 1},
    {266, 22, 267, 0, 1}, {266, 0, 273, 0, 1}, {266, 2, 305, 0, 1}, {267, 22, 268, 0, 1},
    {269, 22, 268, 0, 1}, {269, 24, 270, 0, 1}, {269, 0, 273, 0, 1}, {269, 2, 305, 0, 1},
};
// special2: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry special2_chains[] = {
    {181, 21, 191, 0, 1}, {181, 26, 266, 0, 1}, {181, 14, 267, 0, 1}, {181, 27, 194, 0, 1},
    {181, 5, 193, 0, 1}, {211, 23, 190, 0, 1}, {211, 1, 193, 0, 1}, {211, 3, 196, 0, 1}, {211, 2, 196, 0, 1},
    {211, 14, 267, 0, 1}, {211, 26, 266, 0, 1}, {266, 14, 267, 0, 1}, {193, 1, 195, 0, 1},
    {193, 0, 195, 0, 1}, {196, 1, 195, 0, 1}, {196, 0, 195, 0, 1}, {191, 27, 194, 0, 1},
};
// special3: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry special3_chains[] = {
    {343, 1, 500, 0, 1}, {191, 0, 273, 0, 1}, {191, 1, 221, 0, 1}, {191, 7, 197, 0, 1}, {211, 23, 190, 0, 1},
    {211, 3, 191, 0, 1}, {211, 22, 305, 0, 1}, {268, 22, 305, 0, 1}, {270, 12, 271, 0, 1},
    {270, 24, 272, 0, 1}, {270, 22, 305, 0, 1}, {270, 2, 191, 0, 1}, {271, 24, 272, 0, 1},
    {267, 2, 191, 0, 1},
};
// special4: {from move, command, to move, queued, flag}, in lookup order.
constexpr Chain_Entry special4_chains[] = {
    {216, 15, 190, 0, 1}, {216, 13, 191, 0, 1}, {216, 17, 192, 0, 1}, {216, 23, 193, 0, 1},
    {216, 16, 268, 0, 1}, {216, 1, 271, 0, 1}, {216, 0, 271, 0, 1}, {191, 17, 192, 0, 1},
    {189, 16, 268, 0, 1}, {190, 23, 193, 0, 1}, {190, 1, 271, 0, 1}, {190, 0, 271, 0, 1},
    {268, 23, 193, 0, 1}, {266, 14, 267, 0, 1}, {266, 0, 271, 0, 1}, {267, 16, 268, 0, 1},
    {188, 16, 268, 0, 1}, {189, 23, 193, 0, 1},
};

struct Character_Moves {
    std::span<const Command_Pair> commands;
    std::span<const Chain_Entry> chains;
};

// Rows 0..13; the final boss (14) fights as ban with one extra command, and
// row 15 stays empty.
constexpr Character_Moves character_moves[] = {
    {ban_commands, ban_chains},
    {hana_commands, hana_chains},
    {kaiden_commands, kaiden_chains},
    {eunyu_commands, eunyu_chains},
    {bruce_commands, bruce_chains},
    {honoka_commands, honoka_chains},
    {rabalt_commands, rabalt_chains},
    {reimei_commands, reimei_chains},
    {robot_commands, robot_chains},
    {crow_commands, crow_chains},
    {special1_commands, special1_chains},
    {special2_commands, special2_chains},
    {special3_commands, special3_chains},
    {special4_commands, special4_chains},
};

constexpr bool Rows_Fit() {
    for (const Character_Moves& moves : character_moves) {
        if (moves.chains.size() > chain_entry_count) return false;
        for (const Command_Pair& pair : moves.commands) {
            if (pair.slot < 0 || pair.slot >= command_slot_count) return false;
        }
    }
    return true;
}
static_assert(Rows_Fit());

constexpr int ban_id = 0;
constexpr int boss_id = 14;

void Fill_Row(int row, const Character_Moves& moves) {
    for (const Command_Pair& pair : moves.commands) command_table[row][pair.slot] = pair.move;
    std::size_t entry = 0;
    for (const Chain_Entry& chain : moves.chains) chain_table[row][entry++] = chain;
}

}  // namespace

void Init_Move_Tables() {
    constexpr Chain_Entry empty{empty_chain_field, empty_chain_field, empty_chain_field, empty_chain_field,
                                empty_chain_field};
    for (auto& row : command_table) row.fill(no_command_move);
    for (auto& row : chain_table) row.fill(empty);
    for (int row = 0; row < boss_id; ++row) Fill_Row(row, character_moves[row]);
    Fill_Row(boss_id, character_moves[ban_id]);
    command_table[boss_id][17] = 193;
}
