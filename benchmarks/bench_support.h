// What the headless benchmarks share: running inside the content pack, seams
// for a game nobody watches (a clock that moves only when the game waits, no
// pads, no debugger output), and a match loaded from the pack.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "ai/ai.h"
#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace bench {

class In_Pack {
public:
    explicit In_Pack(const std::filesystem::path& pack = CONTENT_DIR) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(pack);
    }
    ~In_Pack() { std::filesystem::current_path(old_); }
    In_Pack(const In_Pack&) = delete;
    In_Pack& operator=(const In_Pack&) = delete;

private:
    std::filesystem::path old_;
};

inline std::uint32_t clock_ms = 100000;

// `key_held` decides the keys; the music counts as playing so the fight
// never restarts it.
inline void Install_Seams(bool (*key_held)(int)) {
    platform_seams.key_held = key_held;
    platform_seams.tick_ms = [] { return clock_ms; };
    platform_seams.wait_ms = [](std::uint32_t ms) { clock_ms += ms; };
    platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
    platform_seams.debug_output = [](const char*) {};
    platform_seams.cd_playing = [] { return true; };
}

inline bool No_Keys(int) { return false; }

// Loads a match of two model rows as two people through the real match
// load, the way the fight benchmarks start.
inline void Load_Match(std::array<int, 2> rows, bool (*key_held)(int) = No_Keys) {
    Install_Seams(key_held);
    Init_Move_Tables();
    Init_Scene();
    Init_Trig_Tables();
    Init_Input();
    Load_Preload_Motion(preload_motion_file_name);
    sound_on = 0;
    is_human = {1, 1};
    selection = rows;
    gl::reset_recording();
    game_mode = MODE_MATCH_LOAD;
    Idle_Frame();
}

// Kaiden against Bruce handed to the CPU on both sides, at the strength the
// demo gives a middle ladder stage.
inline void Load_Cpu_Match() {
    Load_Match({2, 4});
    is_human = {0, 0};
    cpu_attack_interval = cpu_attack_interval_base = {70, 60};
    ladder_stage = 4;
}

inline void Skip_Round_Intro() {
    intro_shot = -1;
    intro_counter = 0;
    clock_reset = 1;
}

}  // namespace bench
