// Music: CD-audio tracks by number, and the wrappers that obey the sound option.
#include "platform/platform.h"

Cd_Audio cd_audio;
std::uint16_t cd_track = 0;

int Cd_Audio::Cd_Play_Track(int /*track*/) { return 1; }
void Cd_Audio::Cd_Stop() {}
int Cd_Audio::Cd_Is_Playing() { return 0; }

void Play_Cd_Track(int track) {
    if (sound_on != 0 && cd_music_enabled != 0) cd_audio.Cd_Play_Track(track);
    cd_track = static_cast<std::uint16_t>(track);
}

void Play_Cd_Track_2(int track) { Play_Cd_Track(track); }

void Stop_Cd_Music() {
    if (sound_on != 0 && cd_music_enabled != 0) cd_audio.Cd_Stop();
}

void Stop_Music_For_Exit() { Stop_Cd_Music(); }
