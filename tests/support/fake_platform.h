// Fakes of the operating-system seams, so the real frame code runs headless
// and deterministically: held keys, joysticks, a clock that advances only
// when the game waits, captured debugger output, and a process exit that
// throws instead of ending the test.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/platform.h"

struct Exit_Requested {
    int status;
};

struct Fake_Platform {
    std::set<int> held_keys;
    // A key held only while the clock reads from down_ms up to (not
    // including) up_ms: a tap that lands inside a screen that runs many
    // frames within one Idle_Frame.
    struct Timed_Press {
        int key;
        std::uint32_t down_ms;
        std::uint32_t up_ms;
    };
    std::vector<Timed_Press> timed_presses;
    std::uint32_t now_ms = 100000;
    std::uint32_t waited_ms = 0;
    std::string debug_output;
    bool display = true;
    std::array<Joystick_Reading, 2> joysticks{};
    std::array<bool, 2> joystick_present{false, false};

    // Sound output: a device is there unless a test takes it away. A voice
    // plays until a test sets `playing` back to false.
    struct Voice {
        Wav_Format format;
        std::vector<std::uint8_t> samples;
        bool used = false;
        bool playing = false;
        int pan = 0;
        bool loop = false;
        int volume = 0;
    };
    bool audio_device = true;
    int audio_users = 0;
    std::vector<Voice> voices;       // voice id n is voices[n - 1]
    std::vector<int> played_voices;  // every voice started, in order
    std::vector<int> stopped_voices;

    // The CD drive: a disc of `cd_track_count` tracks.
    bool cd_drive = true;
    bool cd_open = false;
    int cd_track_count = 17;
    std::array<std::uint16_t, 101> cd_track_seconds{};
    int cd_playing_track = 0;  // 0: silent; a test sets it to 0 to end a track
    std::vector<int> cd_plays;
    int cd_stops = 0;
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

// Gives every effect id 0..177 a fake voice, as if all the WAV files had loaded.
void Load_Fake_Sounds();
// The sound ids of the voices started so far, in order.
std::vector<int> Played_Sound_Ids();
