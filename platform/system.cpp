// The real operating-system seams: clock, wait, debugger output, process exit,
// the display, and the held-key poll over our own X connection.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/platform.h"

namespace {

std::uint32_t Real_Tick_Ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

void Real_Wait_Ms(std::uint32_t ms) {
    timespec request{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
    while (nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

void Real_Debug_Output(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void Real_Exit_Process(int status) {
    std::fflush(stdout);
    std::exit(status);
}

// The X connection of the keyboard poll, opened on first use.
Display* key_display = nullptr;
bool key_display_failed = false;

KeySym Keysym_Of(int virtual_key) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') return static_cast<KeySym>(XK_a + (virtual_key - 'A'));
    if (virtual_key >= '0' && virtual_key <= '9') return static_cast<KeySym>(XK_0 + (virtual_key - '0'));
    switch (virtual_key) {
        case VK_TAB: return XK_Tab;
        case VK_CAPITAL: return XK_Caps_Lock;
        case VK_ESCAPE: return XK_Escape;
        case VK_LEFT: return XK_Left;
        case VK_UP: return XK_Up;
        case VK_RIGHT: return XK_Right;
        case VK_DOWN: return XK_Down;
        case VK_F1: return XK_F1;
        case VK_F2: return XK_F2;
        default: return NoSymbol;
    }
}

bool Real_Key_Held(int virtual_key) {
    if (key_display == nullptr) {
        if (key_display_failed) return false;
        key_display = XOpenDisplay(nullptr);
        if (key_display == nullptr) {
            key_display_failed = true;
            return false;
        }
    }
    const KeySym sym = Keysym_Of(virtual_key);
    if (sym == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(key_display, sym);
    if (code == 0) return false;
    char keys[32] = {};
    XQueryKeymap(key_display, keys);
    return (static_cast<unsigned char>(keys[code / 8]) >> (code % 8) & 1u) != 0;
}

bool Real_Joystick_Read(int, Joystick_Reading*) { return false; }

bool Real_Display_Available() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

Platform_Seams Real_Platform_Seams() {
    return Platform_Seams{Real_Tick_Ms, Real_Wait_Ms, Real_Debug_Output, Real_Exit_Process, Real_Key_Held,
                          Real_Joystick_Read, Real_Display_Available};
}

Platform_Seams platform_seams = Real_Platform_Seams();

void End_Process(int status) {
    platform_seams.exit_process(status);
    std::abort();  // an exit seam never returns
}

void Debug_Output(const char* text) { platform_seams.debug_output(text); }

void Fatal_Exit(const char* code) {
    Debug_Output(code);
    Before_Exit_Hook();
    End_Process(std::atoi(code));
}

int Read_Current_Display_Mode(Display_Mode* mode) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const int screen = DefaultScreen(display);
    mode->width = DisplayWidth(display, screen);
    mode->height = DisplayHeight(display, screen);
    mode->bits_per_pixel = DefaultDepth(display, screen);
    XCloseDisplay(display);
    return 1;
}
