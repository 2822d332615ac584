// Joysticks through the Linux joystick devices (/dev/input/js0 and js1),
// read without blocking. An absent or unplugged pad reads as centred with no
// buttons; a pad plugged in later is found by trying to open it again about
// once a second, never every frame.
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/platform.h"

namespace {

constexpr int retry_period_ms = 1000;
constexpr int axis_centre = 32767;

struct Pad {
    int fd = -1;
    long long last_attempt_ms = -retry_period_ms;
    Joystick_Reading reading;
};
std::array<Pad, 2> pads;

long long Now_Ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000LL + now.tv_nsec / 1000000;
}

// The driver's axis range -32767..32767 onto 0..65535 with the centre at 32767.
std::uint32_t Axis_Position(std::int16_t value) {
    const int position = value + axis_centre;
    return static_cast<std::uint32_t>(position < 0 ? 0 : position);
}

void Close_Pad(Pad& pad) {
    if (pad.fd >= 0) close(pad.fd);
    pad.fd = -1;
    pad.reading = Joystick_Reading{};
}

bool Real_Joystick_Read(int index, Joystick_Reading* out) {
    if (index < 0 || index > 1) return false;
    Pad& pad = pads[static_cast<std::size_t>(index)];
    if (pad.fd < 0) {
        const long long now = Now_Ms();
        if (now - pad.last_attempt_ms < retry_period_ms) return false;
        pad.last_attempt_ms = now;
        char path[32];
        std::snprintf(path, sizeof path, "/dev/input/js%d", index);
        pad.fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (pad.fd < 0) return false;
        pad.reading = Joystick_Reading{};
    }
    // Drain every event since the last read; the driver first replays the
    // pad's whole state as events marked JS_EVENT_INIT.
    js_event event{};
    for (;;) {
        const ssize_t got = read(pad.fd, &event, sizeof event);
        if (got == static_cast<ssize_t>(sizeof event)) {
            const int type = event.type & ~JS_EVENT_INIT;
            if (type == JS_EVENT_AXIS && event.number == 0) pad.reading.x = Axis_Position(event.value);
            if (type == JS_EVENT_AXIS && event.number == 1) pad.reading.y = Axis_Position(event.value);
            // Only the first four buttons are the game's.
            if (type == JS_EVENT_BUTTON && event.number < 4) {
                const std::uint32_t bit = 1u << event.number;
                pad.reading.buttons = event.value != 0 ? (pad.reading.buttons | bit) : (pad.reading.buttons & ~bit);
            }
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) break;
        // Unplugged (ENODEV) or any other failure: forget the pad, look again later.
        Close_Pad(pad);
        pad.last_attempt_ms = Now_Ms();
        return false;
    }
    *out = pad.reading;
    return true;
}

}  // namespace

void Fill_Real_Joystick_Seams(Platform_Seams* seams) { seams->joystick_read = Real_Joystick_Read; }
