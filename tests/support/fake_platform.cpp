/*
 * Stands in for the platform seams with functions that read and write one shared Fake_Platform
 * record, so a test can set keys, joysticks, a CD drive and an audio device, then inspect what the
 * game played, stopped and printed. Time moves only when the game waits, and an exit request
 * becomes a thrown Exit_Requested instead of ending the process. Install_Fake_Platform must run
 * before the game starts, because it resets the record and the GL recording and points the seams
 * at these functions. Step_Frame then runs one frame at a time, and Restore_Real_Platform shuts
 * sound down before putting the real seams back.
 */
#include "game/game.h"
#include "tests/support/fake_platform.h"

#include <utility>

#include "core/file_names.h"
#include "graphics/gl_layer.h"
#include "graphics/gl_recording.h"

namespace {
Fake_Platform fake;

// The clock never moves by itself; only Fake_Wait advances it, and it also totals every wait in
// waited_ms.
std::uint32_t Fake_Tick() { return fake.now_ms; }
void Fake_Wait(std::uint32_t ms) {
    fake.now_ms += ms;
    fake.waited_ms += ms;
}
void Fake_Debug(const char* text) { fake.debug_output += text; }
// Throwing unwinds back to Step_Frame or the start-up caller, which turn the status into a return
// value.
void Fake_Exit(int status) { throw Exit_Requested{status}; }
bool Fake_Key(int key) {
    if (fake.held_keys.count(key) != 0) return true;
    // A timed press counts from down_ms up to, but not including, up_ms: with down 100 and up 150
    // the key reads as held from 100 to 149.
    for (const Fake_Platform::Timed_Press& press : fake.timed_presses) {
        if (press.key == key && fake.now_ms >= press.down_ms && fake.now_ms < press.up_ms) return true;
    }
    return false;
}
bool Fake_Joystick(int index, Joystick_Reading* out) {
    if (index < 0 || index > 1 || !fake.joystick_present[static_cast<std::size_t>(index)]) return false;
    *out = fake.joysticks[static_cast<std::size_t>(index)];
    return true;
}
bool Fake_Display() { return fake.display; }

bool Fake_Audio_Open() {
    if (!fake.audio_device) return false;
    fake.audio_users += 1;
    return true;
}
void Fake_Audio_Close() {
    if (fake.audio_users > 0) fake.audio_users -= 1;
}
// Voice ids are 1-based positions in voices, so id 3 is voices[2]; id 0 or a released slot yields
// null.
Fake_Platform::Voice* Fake_Find_Voice(int id) {
    if (id < 1 || id > static_cast<int>(fake.voices.size())) return nullptr;
    Fake_Platform::Voice& voice = fake.voices[static_cast<std::size_t>(id - 1)];
    return voice.used ? &voice : nullptr;
}
int Fake_Voice_Create(const Wav_Format& format, const std::uint8_t* samples) {
    // With no audio user open, creation returns 0, an id every lookup rejects.
    if (fake.audio_users == 0) return 0;
    Fake_Platform::Voice voice;
    voice.format = format;
    voice.samples.assign(samples, samples + format.data_size);
    voice.used = true;
    fake.voices.push_back(std::move(voice));
    return static_cast<int>(fake.voices.size());
}
void Fake_Voice_Release(int id) {
    // A released slot is cleared in place rather than erased, so the ids of later voices keep
    // pointing at the same slots.
    if (Fake_Platform::Voice* voice = Fake_Find_Voice(id)) *voice = Fake_Platform::Voice{};
}
bool Fake_Voice_Playing(int id) {
    const Fake_Platform::Voice* voice = Fake_Find_Voice(id);
    return voice != nullptr && voice->playing;
}
bool Fake_Voice_Play(int id, int pan, bool loop) {
    Fake_Platform::Voice* voice = Fake_Find_Voice(id);
    if (voice == nullptr) return false;
    voice->playing = true;
    voice->pan = pan;
    voice->loop = loop;
    fake.played_voices.push_back(id);
    return true;
}
bool Fake_Voice_Stop(int id) {
    Fake_Platform::Voice* voice = Fake_Find_Voice(id);
    if (voice == nullptr) return false;
    voice->playing = false;
    fake.stopped_voices.push_back(id);
    return true;
}
bool Fake_Voice_Set_Volume(int id, int volume) {
    Fake_Platform::Voice* voice = Fake_Find_Voice(id);
    if (voice == nullptr) return false;
    voice->volume = volume;
    return true;
}

int Fake_Cd_Read_Tracks(std::array<std::uint16_t, 101>* seconds) {
    if (!fake.cd_drive) return 0;
    *seconds = fake.cd_track_seconds;
    return fake.cd_track_count;
}
bool Fake_Cd_Open() {
    if (!fake.cd_drive || !fake.audio_device) return false;
    fake.cd_open = true;
    return true;
}
void Fake_Cd_Close() { fake.cd_open = false; }
int Fake_Cd_Play(int track) {
    // Returns 1 on failure and 0 on success; the drive must be open and the track between 1 and
    // cd_track_count.
    if (!fake.cd_open || track < 1 || track > fake.cd_track_count) return 1;
    fake.cd_playing_track = track;
    fake.cd_plays.push_back(track);
    return 0;
}
void Fake_Cd_Stop() {
    fake.cd_playing_track = 0;
    fake.cd_stops += 1;
}
bool Fake_Cd_Playing() { return fake.cd_playing_track != 0; }

Sound_Device fake_sound_device;
}  // namespace

Fake_Platform& fake_platform() { return fake; }

void Install_Fake_Platform() {
    fake = Fake_Platform{};
    platform_seams = Platform_Seams{Fake_Tick,         Fake_Wait,          Fake_Debug,         Fake_Exit,
                                    Fake_Key,          Fake_Joystick,      Fake_Display,       Fake_Audio_Open,
                                    Fake_Audio_Close,  Fake_Voice_Create,  Fake_Voice_Release, Fake_Voice_Playing,
                                    Fake_Voice_Play,   Fake_Voice_Stop,    Fake_Voice_Set_Volume,
                                    Fake_Cd_Read_Tracks, Fake_Cd_Open,     Fake_Cd_Close,      Fake_Cd_Play,
                                    Fake_Cd_Stop,      Fake_Cd_Playing};
    gl::reset_recording();
}

void Restore_Real_Platform() {
    // Whatever a test left on the fake output goes with it.
    Sound_Shutdown();
    fake_sound_device.Sound_Device_Release();
    platform_seams = Real_Platform_Seams();
}

void Load_Fake_Sounds() {
    fake_sound_device.Sound_Device_Create(0);
    // Four unsigned 8-bit samples at the midpoint 128, which is silence.
    static constexpr std::array<std::uint8_t, 4> silence{128, 128, 128, 128};
    Wav_Format format;
    format.channels = 1;
    format.sample_rate = 22050;
    format.bits_per_sample = 8;
    format.block_align = 1;
    format.data_size = silence.size();
    for (int id = 0; id < sound_effect_count; ++id) {
        Sound& sound = sounds[static_cast<std::size_t>(id)];
        sound.Sound_Release();
        sound.device = &fake_sound_device;
        sound.voice_count = 1;
        sound.next_voice = 0;
        // This goes through the seams, so it needs the fake installed and audio opened; otherwise
        // every voice id comes back as 0.
        sound.voices[0] = platform_seams.voice_create(format, silence.data());
    }
}

// Maps each played voice back to the sound whose first voice it is, in play order, so a sound
// played twice appears twice.
std::vector<int> Played_Sound_Ids() {
    std::vector<int> ids;
    for (int voice : fake.played_voices) {
        for (int id = 0; id < sound_slot_count; ++id) {
            if (sounds[static_cast<std::size_t>(id)].voices[0] == voice) ids.push_back(id);
        }
    }
    return ids;
}

// Returns -1 when the frame finished normally, otherwise the status the game tried to exit with.
int Step_Frame() {
    try {
        Idle_Frame();
    } catch (const Exit_Requested& exit) {
        return exit.status;
    }
    return -1;
}
