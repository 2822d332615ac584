// Music: CD-audio tracks by number through the CD seams, and the wrappers
// that obey the sound option. A track plays once to its end; the fight
// starts it again whenever it has stopped.
#include "platform/platform.h"

Cd_Audio cd_audio;
std::uint16_t cd_track = 0;

namespace {
constexpr int cd_not_ready = 1;  // the error a play on a closed drive gets
}

Cd_Audio::Cd_Audio() = default;
// The drive's own layer stops any stream at process exit.
Cd_Audio::~Cd_Audio() = default;

int Cd_Audio::Cd_Read_Track_Table() {
    track_count = 0;
    track_length.fill(0);
    std::array<std::uint16_t, max_tracks + 1> seconds{};
    const int count = platform_seams.cd_read_tracks(&seconds);
    if (count <= 0) return 0;
    track_count = static_cast<std::int16_t>(count > max_tracks ? max_tracks : count);
    for (int t = 1; t <= track_count; ++t) track_length[static_cast<std::size_t>(t)] = seconds[static_cast<std::size_t>(t)];
    return track_count;
}

int Cd_Audio::Cd_Get_Track_Length(int track) {
    if (track < 1 || track > track_count) return 0;
    return track_length[static_cast<std::size_t>(track)];
}

int Cd_Audio::Cd_Set_Track_Length(int track, int seconds) {
    if (track < 1) return track;
    if (track > track_count) return track_count;
    track_length[static_cast<std::size_t>(track)] = static_cast<std::uint16_t>(seconds);
    return seconds;
}

int Cd_Audio::Cd_Total_Length() {
    int total = 0;
    for (int t = 1; t <= track_count; ++t) total += track_length[static_cast<std::size_t>(t)];
    return total;
}

void Cd_Audio::Cd_Open(int window) {
    if (open_flag != 0) return;
    if (!platform_seams.cd_open()) return;
    notify_window = window;
    open_flag = 1;
}

void Cd_Audio::Cd_Close() {
    if (open_flag != 0) {
        platform_seams.cd_stop();
        platform_seams.cd_close();
    }
    open_flag = 0;
    notify_window = 0;
    playing = 0;
}

// Called every fight frame while no music plays, so a closed drive answers
// without going near the device.
int Cd_Audio::Cd_Play_Track(int track) {
    if (open_flag == 0) return cd_not_ready;
    const int result = platform_seams.cd_play(track);
    if (result == 0) playing = 1;  // a failed request leaves what plays alone
    return result;
}

void Cd_Audio::Cd_Stop() {
    if (open_flag == 0) return;
    platform_seams.cd_stop();
    playing = 0;
}

int Cd_Audio::Cd_Is_Playing() {
    if (open_flag == 0 || playing == 0) return 0;
    if (platform_seams.cd_playing()) return 1;
    playing = 0;
    return 0;
}

void Play_Cd_Track(int track) {
    if (sound_on != 0 && cd_music_enabled != 0) cd_audio.Cd_Play_Track(track);
    cd_track = static_cast<std::uint16_t>(track);
}

void Play_Cd_Track_2(int track) { Play_Cd_Track(track); }

void Stop_Cd_Music() {
    if (sound_on != 0 && cd_music_enabled != 0) cd_audio.Cd_Stop();
}

// Not gated by the sound option: sound may have been switched off while a
// track played, and the music must still end with the game.
void Stop_Music_For_Exit() { cd_audio.Cd_Stop(); }
