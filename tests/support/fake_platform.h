// Fakes of the operating-system seams, so the real frame code runs headless
// and deterministically: held keys, joysticks, a clock that advances only
// when the game waits, captured debugger output, and a process exit that
// throws instead of ending the test.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/platform.h"

struct Exit_Requested {
    int status;
};

struct Fake_Platform {
    std::set<int> held_keys;
    std::uint32_t now_ms = 100000;
    std::uint32_t waited_ms = 0;
    std::string debug_output;
    bool display = true;
    std::array<Joystick_Reading, 2> joysticks{};
    std::array<bool, 2> joystick_present{false, false};
};

Fake_Platform& fake_platform();

// Installs the fakes (fresh state) and resets the GL recording.
void Install_Fake_Platform();
// Puts the real seams back.
void Restore_Real_Platform();

// Installs the fakes for the duration of a test.
class Fake_Platform_Scope {
public:
    Fake_Platform_Scope() { Install_Fake_Platform(); }
    ~Fake_Platform_Scope() { Restore_Real_Platform(); }
    Fake_Platform_Scope(const Fake_Platform_Scope&) = delete;
    Fake_Platform_Scope& operator=(const Fake_Platform_Scope&) = delete;
};

// Runs one Idle_Frame; returns the exit status if the frame ended the process, else -1.
int Step_Frame();
