// What the fight and the CPU opponent share: the CPU's attack timing, which
// the fight sets per ladder stage and after hits, and its memory of past
// exchanges (what hit this side and which of its own commands were beaten),
// fed by hit resolution.
#include <algorithm>
#include <cstddef>

#include "fight/cpu_memory.h"
#include "platform/platform.h"

std::array<int, 2> cpu_random{};
int cpu_tick = 0;
std::array<int, 2> cpu_attack_wait{};
std::array<int, 2> cpu_attack_interval{70, 70};
std::array<int, 2> cpu_attack_interval_base{70, 70};
Cpu_History cpu_action_history{};
Cpu_History cpu_command_history{};
Cpu_History cpu_stance_history{};
std::array<int, 2> cpu_last_command{};
std::array<int, 2> cpu_last_stance{};

namespace {

std::size_t Side(int player) { return static_cast<std::size_t>(player); }

// Newest first: the oldest entry falls off the end.
void Push_Front(std::array<int, cpu_history_length>& history, int value) {
    std::shift_right(history.begin(), history.end(), 1);
    history[0] = value;
}

}  // namespace

void Push_Action_History(int player, int move) { Push_Front(cpu_action_history[Side(player)], move); }

void Push_Command_History(int player) {
    Push_Front(cpu_command_history[Side(player)], cpu_last_command[Side(player)]);
    Push_Front(cpu_stance_history[Side(player)], cpu_last_stance[Side(player)]);
}

int Cpu_Reads_Action(int player, int move) {
    const std::size_t p = Side(player);
    const int roll = cpu_random[p];
    // A long attack interval and a low level make the CPU read less.
    if (cpu_attack_interval_base[p] > 50) {
        const int turn_down = (cpu_attack_interval[p] + 3 - 5 * std::min(3, game_level)) / 10;
        if (turn_down > roll % 50) return 0;
    }
    const auto& seen = cpu_action_history[p];
    if (move == seen[0]) return 1;
    if (move == seen[1] && roll % 10 >= 3) return 1;
    if (move == seen[2]) return roll % 10 >= 6 ? 1 : 0;
    return 0;
}
