// Command moves, chain links and pending follow-ups. A command move puts the
// fighter in a chain: while it runs, further commands are looked up in the
// character's chain table and accepted only up to the move's link frame; some
// links, and the repeats of the neutral punch and kick, are queued and started
// by the sequencer inside the five frames from the link frame.
#include <array>
#include <cstdint>

#include "assets/assets.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "platform/platform.h"

std::array<int, 2> pending_move{};
std::array<int, 2> move_pending{};

namespace {

constexpr int no_follow_up = -1;

// Queued grab follow-ups that carry the opponent into its own reaction.
struct Carried_Follow_Up {
    int move;
    int opponent_move;
};
constexpr std::array<Carried_Follow_Up, 2> carried_follow_ups{{{362, 432}, {363, 433}}};

// The table row of a fighter's character; an id outside the table reads the
// empty last row.
std::size_t Character_Row(int player) {
    const int c = character_id[static_cast<std::size_t>(player)];
    return (c >= 0 && c < character_table_rows) ? static_cast<std::size_t>(c) : character_table_rows - 1;
}

bool Valid_Move(int move) { return move >= 0 && move < move_count; }

int First_Frame(const Fighter& f, int move) { return Valid_Move(move) ? f.move_first_frame[move] : 0; }

// Command ids 4 and 7 fall back to the same button of command ids 3 and 5.
int Chain_Substitute(int command) {
    switch (command) {
    case 16: return 12;
    case 17: return 13;
    case 18: return 14;
    case 19: return 15;
    case 28: return 20;
    case 29: return 21;
    case 30: return 22;
    case 31: return 23;
    default: return -1;
    }
}

}  // namespace

int Start_Command_Move(int player, int command) {
    Fighter& f = Fighter_Of(player);
    f.rush_repeats = 7;
    if (Is_Crouch_Button_Attack(f.move)) return 0;

    if (f.in_command_move != 0) {
        int m = Find_Chain_Move(player, command);
        const int substitute = Chain_Substitute(command);
        if (m < 1 && substitute >= 0) m = Find_Chain_Move(player, substitute);
        if (m < 1) return 0;
        Clear_Command_Ring(player);
        if (First_Frame(f, m) <= 1) return 0;
        if (command >= 0 && command <= 9) {
            // A super reached through a chain starts at its first frame.
            f.super_active = 1;
            f.freezes_opponent = 1;
            Opponent_Of(player).freezes_opponent = 0;
        }
        Apply_Root_Anchor(player);
        Set_Move(player, m, 0);
        Reanchor_After_Move(player);
        Save_Root_Anchor(player);
        const float pelvis_low = f.bone_box.min_y[4];
        if (Is_Launcher(m) && pelvis_low > -1.0f) f.height_offset = pelvis_low + 1.0f;
        return 1;
    }

    int m = command;
    if (command >= 0 && command < command_slot_count) {
        m = static_cast<std::int16_t>(command_table[Character_Row(player)][static_cast<std::size_t>(command)]);
    } else if (command < command_slot_count) {
        return 0;
    }
    if (First_Frame(f, m) <= 1) return 0;
    Apply_Root_Anchor(player);
    Set_Move(player, m, 1);
    Reanchor_After_Move(player);
    Save_Root_Anchor(player);
    f.in_command_move = 1;
    Clear_Command_Ring(player);
    return 1;
}

int Find_Chain_Move(int player, int command) {
    Fighter& f = Fighter_Of(player);
    const int m = f.move;
    if (!Valid_Move(m)) return 0;
    // A move whose link frame is 0 never links.
    if (f.frame_cursor > f.move_followup_frame[m]) return 0;
    for (const Chain_Entry& entry : chain_table[Character_Row(player)]) {
        if (static_cast<std::int16_t>(entry.from_move) != m) continue;
        if (static_cast<std::int16_t>(entry.command) != command) continue;
        if (entry.queued != 0) {
            f.chain_queued = 1;
            Queue_Follow_Up(player, entry.to_move);
            return 0;
        }
        return static_cast<std::int16_t>(entry.to_move);
    }
    return 0;
}

void Queue_Follow_Up(int player, int wanted) {
    Fighter& f = Fighter_Of(player);
    const bool down = player_input[static_cast<std::size_t>(player)].down_held >= 1;
    // Each repeatable move lists what it runs on into when the button of
    // punch1, kick1, punch2 or kick2 is wanted.
    auto pick = [wanted](int on_punch1, int on_kick1, int on_punch2, int on_kick2) {
        switch (wanted) {
        case move_punch1: return on_punch1;
        case move_kick1: return on_kick1;
        case move_punch2: return on_punch2;
        case move_kick2: return on_kick2;
        default: return no_follow_up;
        }
    };
    int result = no_follow_up;
    if (f.move == move_punch1 && f.grab_repeats < 3 && !down) {
        result = pick(move_punch1, no_follow_up, move_punch2, move_kick2);
    } else if (f.move == move_kick1 && !down) {
        result = pick(no_follow_up, no_follow_up, move_punch2, move_kick2);
    } else if (f.move == move_crouch_punch1 && f.hold_repeats < 3 && down) {
        result = pick(move_crouch_punch1, no_follow_up, move_crouch_punch2, move_crouch_kick2);
    } else if (f.move == move_crouch_kick1 && down) {
        result = pick(no_follow_up, move_crouch_kick1, move_crouch_punch2, move_crouch_kick2);
    } else if (f.in_command_move != 0) {
        result = wanted;
    }
    if (result == no_follow_up || !Valid_Move(result)) return;
    // The heavy finishers end a string: nothing queues behind them.
    if (Is_One_Of(f.move, {move_punch2, move_kick2, move_crouch_punch2, move_crouch_kick2})) return;
    pending_move[static_cast<std::size_t>(player)] = result;
    move_pending[static_cast<std::size_t>(player)] = 1;
}

int Start_Pending_Move(int player) {
    const auto p = static_cast<std::size_t>(player);
    if (move_pending[p] == 0) return 0;
    const int m = pending_move[p];
    move_pending[p] = 0;
    for (const Carried_Follow_Up& carried : carried_follow_ups) {
        if (m == carried.move) Start_Move_Directly(Opponent_Of(player), carried.opponent_move);
    }
    Set_Move(player, m, 0);
    return 1;
}
