#include "tests/support/fake_platform.h"

#include "graphics/gl_layer.h"
#include "graphics/gl_recording.h"

namespace {
Fake_Platform fake;

std::uint32_t Fake_Tick() { return fake.now_ms; }
void Fake_Wait(std::uint32_t ms) {
    fake.now_ms += ms;
    fake.waited_ms += ms;
}
void Fake_Debug(const char* text) { fake.debug_output += text; }
void Fake_Exit(int status) { throw Exit_Requested{status}; }
bool Fake_Key(int key) { return fake.held_keys.count(key) != 0; }
bool Fake_Joystick(int index, Joystick_Reading* out) {
    if (index < 0 || index > 1 || !fake.joystick_present[static_cast<std::size_t>(index)]) return false;
    *out = fake.joysticks[static_cast<std::size_t>(index)];
    return true;
}
bool Fake_Display() { return fake.display; }
}  // namespace

Fake_Platform& fake_platform() { return fake; }

void Install_Fake_Platform() {
    fake = Fake_Platform{};
    platform_seams = Platform_Seams{Fake_Tick, Fake_Wait, Fake_Debug, Fake_Exit, Fake_Key, Fake_Joystick, Fake_Display};
    gl::reset_recording();
}

void Restore_Real_Platform() { platform_seams = Real_Platform_Seams(); }

int Step_Frame() {
    try {
        Idle_Frame();
    } catch (const Exit_Requested& exit) {
        return exit.status;
    }
    return -1;
}
