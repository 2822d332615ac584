// The CPU control driver: each frame a CPU side's input record is cleared,
// its character routine presses virtual buttons, and three filters trim
// what was pressed before the move interpreter reads it like a person's.
#include <cstddef>

#include "ai/cpu_internal.h"
#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/round_flow.h"
#include "platform/platform.h"

// Frames left of a forced down hold, per side; Cpu_Hold_Down refills it to 4 whenever the record
// has down held.
std::array<int, 2> cpu_down_hold{};
// The last three commands each side posted together with an attack press, newest at index 0;
// Cpu_Avoid_Repeat shifts it one place per recorded post.
Cpu_History cpu_posted_commands{};

namespace {

Player_Input& Input_Of(int player) { return player_input[static_cast<std::size_t>(player)]; }
std::size_t At(int player) { return static_cast<std::size_t>(player); }

// Returns 1 when any of the four attack words is 1 or more; the wait update and the repeat and
// cancel filters use it to tell whether this frame attacks.
int Any_Attack_Pressed(const Player_Input& in) {
    for (std::int16_t word : in.button_pressed)
        if (word >= 1) return 1;
    return 0;
}

// Plain attacks whose later part may be cut short by the next attack.
bool Is_Plain_Attack(int move) { return Is_Button_Attack(move) || Is_Crouch_Button_Attack(move); }

bool Is_Standing_Or_Walking(int move) {
    switch (move) {
    case move_idle_a: case move_idle_b: case move_walk_forward_a: case move_walk_forward_b:
    case move_idle_a_settle: case move_idle_b_settle: case move_walk_back_a: case move_walk_back_b: return true;
    default: return false;
    }
}

// cpu_tick counts up to 10001 and goes back to 0 on the frame after it reaches that value.
constexpr int cpu_tick_limit = 10001;

}  // namespace

// Ids 10 to 14 reuse the routines of lower ids, so several characters share one profile; ids
// outside 0..14 get nullptr and that side presses nothing.
Cpu_Routine Cpu_Routine_Of(int character) {
    static constexpr std::array<Cpu_Routine, 15> routines = {
        Cpu_Think_Ban,    Cpu_Think_Hana,   Cpu_Think_Kaiden, Cpu_Think_Eunyu,  Cpu_Think_Bruce,
        Cpu_Think_Honoka, Cpu_Think_Rabalt, Cpu_Think_Reimei, Cpu_Think_Robot,  Cpu_Think_Crow,
        Cpu_Think_Eunyu,  Cpu_Think_Ban,    Cpu_Think_Reimei, Cpu_Think_Crow,   Cpu_Think_Ban,
    };
    if (character < 0 || character >= static_cast<int>(routines.size())) return nullptr;
    return routines[static_cast<std::size_t>(character)];
}

void Cpu_Control(int player, int character) {
    if (player < 0 || player > 1) return;
    Fighter& self = Fighter_Of(player);
    const std::size_t p = At(player);

    // The frame's draw value when the sum is non-negative: 0..1332 for player 0 and 1555..2887 for
    // player 1. For example, frame 2000, power 50 and clock 100 give 2150 % 1333 = 817 for player
    // 0, or 2372 for player 1.
    cpu_random[p] = (frame_counter + self.power + round_clock) % 1333 + (player == 1 ? 1555 : 0);
    const int move = self.move;

    Take_Back_Controls(player);
    // The side's own keyboard half may still hold keys (a bystander, or the
    // demo): the command they spelled out is not the CPU's.
    self.command_id = -1;

    // While round_state is 1 or more, or during a forward dash, the side keeps its cleared record,
    // and neither the filters nor the wait update run.
    if (round_state >= 1 || move == move_dash_forward) return;

    // From ladder stage 4, a plain attack past its midpoint plus 3 fills the wait, so the next
    // attack may cut it short. With first frame 10 and last frame 30, (10 + 30) / 2 + 3 = 23, so
    // this applies from frame 24 on.
    if (ladder_stage >= 4 && Is_Plain_Attack(move)) {
        const auto m = static_cast<std::size_t>(move);
        if (self.frame_cursor > (self.move_first_frame[m] + self.move_last_frame[m]) / 2 + 3)
            cpu_attack_wait[p] = cpu_attack_interval[p];
    }

    if (Cpu_Routine routine = Cpu_Routine_Of(character)) routine(player);

    // The filters run after the routine in this order: the down hold may add down to any press, a
    // fourth identical command is taken back, and then a low-life side may swap its command for a
    // low kick.
    Cpu_Hold_Down(player);
    Cpu_Avoid_Repeat(player);
    Cpu_Cancel_Command(player);

    // The wait update comes last so that it sees only the presses that survived the filters.
    Cpu_Update_Attack_Wait(player);
    cpu_tick = cpu_tick < cpu_tick_limit ? cpu_tick + 1 : 0;
}

void Cpu_Update_Attack_Wait(int player) {
    const std::size_t p = At(player);
    if (Any_Attack_Pressed(Input_Of(player))) {
        cpu_attack_wait[p] = 0;
    } else if (cpu_attack_wait[p] < cpu_attack_interval[p]) {
        cpu_attack_wait[p] += 1;
    } else {
        cpu_attack_wait[p] = cpu_attack_interval[p];
    }
}

void Cpu_Drop_Attack_Input(int player) {
    Player_Input& in = Input_Of(player);
    in.button_pressed = {};
    in.down_held = 0;
    in.down_tap_count = 0;
}

void Cpu_Reset_Attack_Wait(int player) { cpu_attack_wait[At(player)] = 0; }

void Cpu_Hold_Down(int player) {
    Player_Input& in = Input_Of(player);
    const std::size_t p = At(player);
    // A down press on frame n sets 4 and spends one at once, so frames n+1 to n+3 still hold down
    // even though the record was cleared at the start of each frame.
    if (in.down_held == 1) cpu_down_hold[p] = 4;
    if (cpu_down_hold[p] > 0) {
        in.down_held = 1;
        cpu_down_hold[p] -= 1;
    }
}

void Cpu_Avoid_Repeat(int player) {
    const Fighter& self = Fighter_Of(player);
    // Only attacks posted with a command id count; bare presses leave the history alone.
    if (!Any_Attack_Pressed(Input_Of(player)) || self.command_id < 0) return;
    auto& posted = cpu_posted_commands[At(player)];
    // A dropped post is not recorded, so the history stays at three copies and every later post of
    // the same command is dropped too, until a different one is posted.
    if (Cpu_Repeat_Would_Drop(player, self.command_id)) {
        Cpu_Drop_Attack_Input(player);
        return;
    }
    posted[2] = posted[1];
    posted[1] = posted[0];
    posted[0] = self.command_id;
}

bool Cpu_Repeat_Would_Drop(int player, int command) {
    const auto& posted = cpu_posted_commands[At(player)];
    return posted[0] == command && posted[1] == command && posted[2] == command;
}

void Cpu_Cancel_Command(int player) {
    Fighter& self = Fighter_Of(player);
    Player_Input& in = Input_Of(player);
    if (!Any_Attack_Pressed(in) || self.command_id < 3) return;
    // With base 70, (220 - 70) / 2 = 75, so the swap is considered only at life 74 or less.
    if (self.life >= (220 - cpu_attack_interval_base[At(player)]) / 2) return;
    if (!Is_Standing_Or_Walking(Opponent_Of(player).move)) return;
    Cpu_Drop_Attack_Input(player);
    self.command_id = -1;
    // Within 11.5 the dropped command becomes down plus kick2; farther away the side attacks with
    // nothing this frame.
    if (fighter_distance < 11.5f) {
        in.down_held = 1;
        in.button_pressed[cpu_kick2] = 1;
    }
}

void Cpu_Check_Repetition(int player) {
    const Fighter& self = Fighter_Of(player);
    const std::size_t p = At(player);
    // This gives -1 for a negative cpu_random, and -1 is below every threshold, so nothing is
    // dropped on such a frame.
    const int chance = Cpu_Remainder(cpu_random[p], 10);
    // A beaten command is dropped the more often the more recently it lost.
    static constexpr std::array<int, cpu_history_length> drop_from = {2, 5, 7};
    // Entry 0 drops on chances 2..9 (8 in 10), entry 1 on 5..9 (5 in 10) and entry 2 on 7..9 (3 in
    // 10); both the command and the stance must match the entry.
    for (std::size_t entry = 0; entry < drop_from.size(); ++entry) {
        if (self.command_id == cpu_command_history[p][entry] && self.stance == cpu_stance_history[p][entry] &&
            chance >= drop_from[entry]) {
            // Returning here leaves cpu_last_command and cpu_last_stance at their earlier values,
            // so a dropped attack is never remembered as the last one.
            Cpu_Drop_Attack_Input(player);
            return;
        }
    }
    cpu_last_command[p] = self.command_id;
    cpu_last_stance[p] = self.stance;
}
