// The real audio output over OpenAL: effect voices (one buffer and one source
// each) and the CD drive, which serves audio tracks by number from the track
// files in the working directory and streams them on a thread of its own.
// With no audio device the output does not open and the game stays silent,
// and says nothing about it.
#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/byte_cursor.h"
#include "core/file_names.h"
#include "platform/platform.h"

namespace {

// ---------------------------------------------------------------------------
// The output device, shared by the effects and the music.

ALCdevice* al_device = nullptr;
ALCcontext* al_context = nullptr;
int output_users = 0;
// A machine without a device stays without one for the run: asking again
// would only repeat the system's complaints.
bool output_missing = false;

ALenum Al_Format(const Wav_Format& format) {
    if (format.channels == 2) return format.bits_per_sample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
    return format.bits_per_sample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
    bool used = false;
};
// A fixed table, so its destruction at exit cannot come before that of the
// effects that still hold voices in it.
constexpr std::size_t voice_capacity = 256;
std::array<Voice, voice_capacity> voices{};
std::size_t voice_count = 0;

void Delete_Voice(Voice& voice) {
    if (!voice.used) return;
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
    alDeleteBuffers(1, &voice.buffer);
    voice = Voice{};
}

Voice* Find_Voice(int id) {
    if (al_context == nullptr || id < 1 || id > static_cast<int>(voice_count)) return nullptr;
    Voice& voice = voices[static_cast<std::size_t>(id - 1)];
    return voice.used ? &voice : nullptr;
}

void Stop_Track_Stream();
void Close_Output_At_Exit();

void Drop_Alsa_Message(const char*, int, const char*, int, const char*, ...) {}

// Without a sound device the ALSA library and OpenAL Soft each write their
// complaints to the process's standard error; for the game a missing device
// is an ordinary state, and the terminal is the game's own. The ALSA library
// that OpenAL Soft loads for its output is the one this program links, so
// its messages go to the handler set here. OpenAL Soft reads its log level
// from the environment when it is first used; a level whoever started the
// game chose is kept.
void Quiet_Sound_Libraries() {
    snd_lib_error_set_handler(Drop_Alsa_Message);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

bool Real_Audio_Open() {
    if (output_users > 0) {
        ++output_users;
        return true;
    }
    if (output_missing) return false;
    Quiet_Sound_Libraries();
    al_device = alcOpenDevice(nullptr);
    if (al_device == nullptr) {
        output_missing = true;
        return false;
    }
    al_context = alcCreateContext(al_device, nullptr);
    if (al_context == nullptr || alcMakeContextCurrent(al_context) == ALC_FALSE) {
        if (al_context != nullptr) alcDestroyContext(al_context);
        alcCloseDevice(al_device);
        al_context = nullptr;
        al_device = nullptr;
        return false;
    }
    output_users = 1;
    // The game ends by exiting the process from wherever it is (ESC, a fatal
    // code, the window closed): the device is closed on that way out, or the
    // library complains about it on the player's terminal.
    static const bool close_registered = std::atexit(Close_Output_At_Exit) == 0;
    (void)close_registered;
    return true;
}

void Real_Audio_Close() {
    if (output_users <= 0 || --output_users > 0) return;
    Stop_Track_Stream();
    for (std::size_t i = 0; i < voice_count; ++i) Delete_Voice(voices[i]);
    voice_count = 0;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_context);
    alcCloseDevice(al_device);
    al_context = nullptr;
    al_device = nullptr;
}

int Real_Voice_Create(const Wav_Format& format, const std::uint8_t* samples) {
    if (al_context == nullptr) return 0;
    alGetError();
    Voice voice;
    alGenBuffers(1, &voice.buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(voice.buffer, Al_Format(format), samples, static_cast<ALsizei>(format.data_size),
                 format.sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &voice.buffer);
        return 0;
    }
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &voice.buffer);
        return 0;
    }
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.buffer));
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &voice.source);
        alDeleteBuffers(1, &voice.buffer);
        return 0;
    }
    voice.used = true;
    for (std::size_t i = 0; i < voice_count; ++i) {
        if (!voices[i].used) {
            voices[i] = voice;
            return static_cast<int>(i + 1);
        }
    }
    if (voice_count == voice_capacity) {
        Delete_Voice(voice);
        return 0;
    }
    voices[voice_count++] = voice;
    return static_cast<int>(voice_count);
}

void Real_Voice_Release(int id) {
    if (Voice* voice = Find_Voice(id)) Delete_Voice(*voice);
}

bool Real_Voice_Playing(int id) {
    Voice* voice = Find_Voice(id);
    if (voice == nullptr) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool Real_Voice_Play(int id, int pan, bool loop) {
    Voice* voice = Find_Voice(id);
    if (voice == nullptr) return false;
    alGetError();
    // The pan (hundredths of a decibel, -10000 all left .. 10000 all right)
    // becomes a direction on a unit circle in front of the listener.
    const float side = static_cast<float>(std::clamp(pan, -10000, 10000)) / 10000.0f;
    alSource3f(voice->source, AL_POSITION, side, 0.0f, -std::sqrt(1.0f - side * side));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice->source);
    return alGetError() == AL_NO_ERROR;
}

bool Real_Voice_Stop(int id) {
    Voice* voice = Find_Voice(id);
    if (voice == nullptr) return false;
    alGetError();
    alSourceStop(voice->source);
    alSourceRewind(voice->source);
    return alGetError() == AL_NO_ERROR;
}

bool Real_Voice_Set_Volume(int id, int volume) {
    Voice* voice = Find_Voice(id);
    if (voice == nullptr) return false;
    alGetError();
    const double decibels = std::clamp(volume, -10000, 0) / 100.0;
    alSourcef(voice->source, AL_GAIN, static_cast<ALfloat>(std::pow(10.0, decibels / 20.0)));
    return alGetError() == AL_NO_ERROR;
}

// ---------------------------------------------------------------------------
// The CD drive: track files by number, streamed to their end.

constexpr int stream_buffer_count = 4;
constexpr int stream_refill_ms = 20;

struct Track_File {
    bool present = false;
    Wav_Format format;
};
std::array<Track_File, Cd_Audio::max_tracks + 1> track_files;
bool drive_open = false;

// What the streaming thread owns while a track plays.
struct Track_Stream {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop_requested = false;
    std::atomic<bool> playing{false};
    std::FILE* file = nullptr;
    std::uint32_t bytes_left = 0;
    std::uint32_t chunk_bytes = 0;
    ALenum al_format = AL_FORMAT_MONO16;
    int sample_rate = 0;
    ALuint source = 0;
    std::array<ALuint, stream_buffer_count> buffers{};
    std::vector<std::uint8_t> chunk;

    ~Track_Stream() { Stop(); }

    void Stop() {
        if (thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                stop_requested = true;
            }
            wake.notify_all();
            thread.join();
        }
        stop_requested = false;
        playing = false;
        if (source != 0) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);  // unqueues every buffer
        }
        if (file != nullptr) std::fclose(file);
        file = nullptr;
        bytes_left = 0;
    }

    // Reads the next piece of the track into `buffer`; false at the end.
    bool Fill(ALuint buffer) {
        if (bytes_left == 0) return false;
        const std::uint32_t want = std::min(bytes_left, chunk_bytes);
        const std::size_t got = std::fread(chunk.data(), 1, want, file);
        // A file cut short ends the track where its data ends.
        const std::uint32_t usable = static_cast<std::uint32_t>(got) - static_cast<std::uint32_t>(got) % block;
        bytes_left = got < want ? 0 : bytes_left - want;
        if (usable == 0) return false;
        alBufferData(buffer, al_format, chunk.data(), static_cast<ALsizei>(usable), sample_rate);
        return true;
    }
    std::uint32_t block = 1;

    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stop_requested) {
            wake.wait_for(lock, std::chrono::milliseconds(stream_refill_ms), [this] { return stop_requested; });
            if (stop_requested) break;
            ALint processed = 0;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            for (ALint i = 0; i < processed; ++i) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(source, 1, &buffer);
                if (Fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
            }
            ALint queued = 0;
            alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (queued == 0) break;  // every piece of the track has been heard
            if (state != AL_PLAYING) alSourcePlay(source);  // ran dry for a moment: go on
        }
        playing = false;
    }

    int Start(int track) {
        Stop();
        const Track_File& track_file = track_files[static_cast<std::size_t>(track)];
        char name[32];
        std::snprintf(name, sizeof name, music_track_file_format, track);
        file = Open_Regular_File(name);
        if (file == nullptr || std::fseek(file, static_cast<long>(wav_header_size), SEEK_SET) != 0) {
            Stop();
            return 2;
        }
        const Wav_Format& format = track_file.format;
        al_format = Al_Format(format);
        sample_rate = format.sample_rate;
        block = static_cast<std::uint32_t>(format.block_align);
        bytes_left = format.data_size;
        // A quarter of a second per buffer, in whole frames.
        chunk_bytes = static_cast<std::uint32_t>(format.sample_rate / 4 * format.block_align);
        chunk.resize(chunk_bytes);
        alGetError();
        if (source == 0) {
            alGenSources(1, &source);
            alGenBuffers(stream_buffer_count, buffers.data());
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            if (alGetError() != AL_NO_ERROR) {
                source = 0;
                Stop();
                return 3;
            }
        }
        int queued = 0;
        for (ALuint buffer : buffers) {
            if (!Fill(buffer)) break;
            alSourceQueueBuffers(source, 1, &buffer);
            ++queued;
        }
        if (queued == 0) {
            Stop();
            return 4;
        }
        alSourcePlay(source);
        playing = true;
        thread = std::thread([this] { Run(); });
        return 0;
    }

    void Delete_Source() {
        Stop();
        if (source != 0) {
            alDeleteSources(1, &source);
            alDeleteBuffers(stream_buffer_count, buffers.data());
        }
        source = 0;
    }
};
Track_Stream track_stream;

void Stop_Track_Stream() { track_stream.Delete_Source(); }

int Real_Cd_Read_Tracks(std::array<std::uint16_t, 101>* seconds) {
    int count = 0;
    for (int track = 1; track <= Cd_Audio::max_tracks; ++track) {
        Track_File& entry = track_files[static_cast<std::size_t>(track)];
        entry = Track_File{};
        char name[32];
        std::snprintf(name, sizeof name, music_track_file_format, track);
        std::FILE* file = Open_Regular_File(name);
        if (file == nullptr) continue;
        std::array<std::uint8_t, wav_header_size> header{};
        long size = -1;
        if (std::fread(header.data(), 1, header.size(), file) == header.size() && std::fseek(file, 0, SEEK_END) == 0) {
            size = std::ftell(file);
        }
        std::fclose(file);
        if (size < 0 || !Parse_Wav_Header(header, static_cast<std::uint64_t>(size), &entry.format)) continue;
        entry.present = true;
        const auto frames_per_second =
            static_cast<std::uint64_t>(entry.format.sample_rate) * static_cast<std::uint64_t>(entry.format.block_align);
        (*seconds)[static_cast<std::size_t>(track)] = static_cast<std::uint16_t>(entry.format.data_size / frames_per_second);
        count = track;
    }
    return count;
}

bool Real_Cd_Open() {
    if (drive_open) return true;
    drive_open = Real_Audio_Open();
    return drive_open;
}

void Real_Cd_Close() {
    if (!drive_open) return;
    Stop_Track_Stream();
    drive_open = false;
    Real_Audio_Close();
}

int Real_Cd_Play(int track) {
    // The fight asks for its track every frame while none plays: without a
    // drive or a file for the track the answer costs nothing.
    if (!drive_open || track < 1 || track > Cd_Audio::max_tracks) return 1;
    if (!track_files[static_cast<std::size_t>(track)].present) return 1;
    return track_stream.Start(track);
}

void Real_Cd_Stop() {
    if (drive_open) track_stream.Stop();
}

bool Real_Cd_Playing() { return track_stream.playing.load(); }

// Every user of the output at once: the music stream, the voices, the device.
void Close_Output_At_Exit() {
    if (output_users <= 0) return;
    drive_open = false;
    output_users = 1;
    Real_Audio_Close();
}

}  // namespace

void Fill_Real_Audio_Seams(Platform_Seams* seams) {
    seams->audio_open = Real_Audio_Open;
    seams->audio_close = Real_Audio_Close;
    seams->voice_create = Real_Voice_Create;
    seams->voice_release = Real_Voice_Release;
    seams->voice_playing = Real_Voice_Playing;
    seams->voice_play = Real_Voice_Play;
    seams->voice_stop = Real_Voice_Stop;
    seams->voice_set_volume = Real_Voice_Set_Volume;
    seams->cd_read_tracks = Real_Cd_Read_Tracks;
    seams->cd_open = Real_Cd_Open;
    seams->cd_close = Real_Cd_Close;
    seams->cd_play = Real_Cd_Play;
    seams->cd_stop = Real_Cd_Stop;
    seams->cd_playing = Real_Cd_Playing;
}
