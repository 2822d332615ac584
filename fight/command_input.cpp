// Command input: every input read outside character select turns the held
// directions into one code relative to the fighter's facing, pushes it into
// the fighter's ring of the last 20 reads, and matches the ring against the
// motion patterns. The raw read itself is the platform's.
#include <utility>

#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"

std::array<int, 2> reversed_controls{};
std::array<int, 2> reversed_controls_frames{};

namespace {

constexpr int code_neutral = -2;
constexpr int code_back = 1;
constexpr int code_forward = 2;
constexpr int code_down = 3;
constexpr int code_down_back = 4;
constexpr int code_down_forward = 5;
constexpr int pattern_end = -1;
constexpr int reversed_controls_length = 300;

struct Command_Pattern {
    std::array<int, 7> codes;  // newest first, ended by pattern_end
    int command_id;
};

// The last row has no end mark and so never matches.
constexpr std::array<Command_Pattern, 15> command_pattern_table{{
    {{5, 3, 5, 3, -1, 0, 0}, 0},
    {{4, 3, 4, 3, -1, 0, 0}, 1},
    {{1, 2, 1, -1, 0, 0, 0}, 2},
    {{5, 3, 2, -1, 0, 0, 0}, 4},
    {{4, 3, 1, -1, 0, 0, 0}, 7},
    {{5, 3, -1, 0, 0, 0, 0}, 3},
    {{2, 5, -1, 0, 0, 0, 0}, 3},
    {{2, 5, -1, 0, 0, 0, 0}, 3},
    {{4, 3, -1, 0, 0, 0, 0}, 5},
    {{1, 4, -1, 0, 0, 0, 0}, 5},
    {{2, 1, -2, -1, 0, 0, 0}, 6},
    {{2, 5, 2, 5, -1, 0, 0}, 0},
    {{1, 4, 1, 4, -1, 0, 0}, 1},
    {{3, 4, 3, 4, -1, 0, 0}, 0},
    {{0, 0, 0, 0, 0, 0, 0}, 0},
}};

int Direction_Code(int player, const Player_Input& in) {
    const bool forward_is_right = player == right_facing_player;
    if (in.up_held >= 1) return code_neutral;
    if (in.down_held >= 1) {
        if (in.right_held >= 1) return forward_is_right ? code_down_forward : code_down_back;
        if (in.left_held >= 1) return forward_is_right ? code_down_back : code_down_forward;
        return code_down;
    }
    if (in.right_held >= 1) return forward_is_right ? code_forward : code_back;
    if (in.left_held >= 1) return forward_is_right ? code_back : code_forward;
    return code_neutral;
}

int Match_Command(const Fighter& fighter) {
    for (const Command_Pattern& pattern : command_pattern_table) {
        std::size_t awaited = 0;
        for (int k = 0; k < command_ring_length; ++k) {
            const int entry = fighter.command_ring[static_cast<std::size_t>(
                (fighter.command_ring_pos + command_ring_length - k) % command_ring_length)];
            if (entry != pattern.codes[awaited]) continue;
            ++awaited;
            if (awaited < pattern.codes.size() && pattern.codes[awaited] == pattern_end) return pattern.command_id;
            if (awaited >= pattern.codes.size()) break;
        }
    }
    return -1;
}

}  // namespace

void Update_Command_Buffer(int player) {
    if (player < 0 || player > 1) return;
    const auto p = static_cast<std::size_t>(player);
    Fighter& fighter = fighters[p];
    // After a knock-out the loser's controls count as released until the
    // round ends. A fight left in its countdown (a coin in the demo, the
    // options key) keeps that round state: the screens' reads are not the
    // fight's, and the beaten side's start must still work on the title.
    if (round_state == 1 && round_winner != player && game_mode == MODE_FIGHT) Take_Back_Controls(player);

    fighter.command_ring_pos += 1;
    if (fighter.command_ring_pos >= command_ring_length || fighter.command_ring_pos < 0) fighter.command_ring_pos = 0;

    if (reversed_controls[p] == 1) {
        reversed_controls_frames[p] += 1;
        if (reversed_controls_frames[p] >= reversed_controls_length) {
            reversed_controls[p] = 0;
        } else {
            Swap_Reversed_Directions(player);
        }
    }

    fighter.command_ring[static_cast<std::size_t>(fighter.command_ring_pos)] =
        Direction_Code(player, player_input[p]);
    fighter.command_id = Match_Command(fighter);
}

void Swap_Reversed_Directions(int player) {
    Player_Input& in = player_input[static_cast<std::size_t>(player)];
    std::swap(in.left_held, in.right_held);
    std::swap(in.up_held, in.down_held);
    std::swap(in.left_tap_count, in.right_tap_count);
    std::swap(in.up_tap_count, in.down_tap_count);
    std::swap(in.left_run_count, in.right_run_count);
}

void Clear_Command_Ring(int player) {
    Fighter& fighter = fighters[static_cast<std::size_t>(player)];
    fighter.command_ring.fill(code_neutral);
    fighter.command_ring_pos = 0;
}

void Read_Command_Input(int player) {
    if (Read_Input_Of(player) && game_mode != MODE_SELECT) Update_Command_Buffer(player);
}

void Take_Back_Controls(int player) {
    if (player < 0 || player > 1) return;
    Player_Input& in = player_input[static_cast<std::size_t>(player)];
    const std::int16_t start = in.start_pressed;
    Clear_Player_Input(player);
    if (demo_match == 1) in.start_pressed = start;
}

void Read_Screen_Command_Input(int player) {
    Clear_Player_Input(player);
    Read_Command_Input(player);
}
