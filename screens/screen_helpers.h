// Small helpers the screens share: the player index as an array index, the
// buttons pressed this frame, the read of both players and the fade levels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// Menu sounds play on the announcer's channel; the paced screens run at 65.
inline constexpr int menu_channel = 4;
inline constexpr int screen_rate = 65;

inline std::size_t At(int player) { return static_cast<std::size_t>(player); }

inline bool Any_Button_Pressed(const Player_Input& in) {
    for (std::int16_t pressed : in.button_pressed) {
        if (pressed >= 1) return true;
    }
    return false;
}

// Reads both players the way every screen outside character select does,
// feeding the fighters' command rings.
void Read_Both_Players();

// A 60-frame fade at 4.25 a frame reaches 255 exactly on its last frame.
int Fade_In_Level(int frames_in);
int Fade_Out_Level(int frames_in);
