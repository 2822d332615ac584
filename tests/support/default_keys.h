// The game's default keys by meaning, for the tests and long runs that play
// it through the fake platform.
#pragma once

#include <array>

#include "platform/platform.h"

// Each player's keys by meaning. The fourth button's key (kick 2) is also
// start.
struct Player_Keys {
    int left, right, up, down, punch1, kick1, punch2, kick2, extra1, extra2, start;
};
inline constexpr std::array<Player_Keys, 2> default_keys{{
    {'D', 'G', 'R', 'F', VK_TAB, VK_CAPITAL, 'Q', 'A', 'W', 'S', 'A'},
    {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'U', 'J', 'I', 'K', 'O', 'L', 'K'},
}};
