// The real operating-system seams: clock, wait, debugger output, process exit
// and the display; the keyboard, joysticks and audio fill in their own. Also
// every way the process ends: ESC, a fatal load failure.
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

int game_window = 0;

void Before_Exit_Hook() {}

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

// The debugger keeps each message apart; on stderr a message without its own
// line end would run into the next one (or into a fatal code).
void Real_Debug_Output(const char* text) {
    const std::size_t length = std::strlen(text);
    if (length == 0) return;
    std::fputs(text, stderr);
    if (text[length - 1] != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Real_Exit_Process(int status) {
    std::fflush(stdout);
    std::exit(status);
}

// One connection for the start-up's own questions to the display, held for
// the whole run: a fresh server with no other client resets when its last
// client leaves, and the toolkit's connection, made a moment later, would
// then find it gone.
Display* Start_Up_Display() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

bool Real_Display_Available() { return Start_Up_Display() != nullptr; }

}  // namespace

Platform_Seams Real_Platform_Seams() {
    Platform_Seams seams{};
    seams.tick_ms = Real_Tick_Ms;
    seams.wait_ms = Real_Wait_Ms;
    seams.debug_output = Real_Debug_Output;
    seams.exit_process = Real_Exit_Process;
    seams.display_available = Real_Display_Available;
    Fill_Real_Keyboard_Seams(&seams);
    Fill_Real_Joystick_Seams(&seams);
    Fill_Real_Audio_Seams(&seams);
    return seams;
}

Platform_Seams platform_seams = Real_Platform_Seams();

void End_Process(int status) {
    platform_seams.exit_process(status);
    std::abort();  // an exit seam never returns
}

void Exit_Game() {
    // The display mode was never changed, so there is nothing to restore.
    Before_Exit_Hook();
    Stop_Music_For_Exit();
    End_Process(0);
}

void Exit_If_Escape_Held() {
    if (platform_seams.key_held(VK_ESCAPE)) Exit_Game();
}

void Debug_Output(const char* text) { platform_seams.debug_output(text); }

void Fatal_Exit(const char* code) { Fatal_Exit_With_Message(code, nullptr); }

void Fatal_Exit_With_Message(const char* code, const char* message) {
    Debug_Output(code);
    if (message != nullptr) {
        std::printf("%s\n", message);
        std::fflush(stdout);
    }
    Before_Exit_Hook();
    End_Process(std::atoi(code));
}

int Read_Current_Display_Mode(Display_Mode* mode) {
    Display* display = Start_Up_Display();
    if (display == nullptr) return 0;
    const int screen = DefaultScreen(display);
    mode->width = DisplayWidth(display, screen);
    mode->height = DisplayHeight(display, screen);
    mode->bits_per_pixel = DefaultDepth(display, screen);
    return 1;
}
