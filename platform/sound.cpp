// Sound effects: 178 WAV files loaded at start-up, each played by its sound
// id, centred and once; a request for an effect that is still playing is
// dropped. The samples go to the audio output through the voice seams.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/byte_cursor.h"
#include "core/file_names.h"
#include "platform/platform.h"

std::array<Sound, sound_slot_count> sounds;
Sound_Device* sound_device = nullptr;

namespace {

// The one device, made at start-up and kept for the whole run.
std::unique_ptr<Sound_Device> sound_device_storage;
// The effects keep pointers to their names while they load.
std::array<std::array<char, 14>, sound_effect_count> sound_file_names{};

// An effect is a short cue; anything larger is not one of ours.
constexpr std::uint32_t max_effect_bytes = 16u << 20;

std::uint32_t Read_U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
int Read_U16(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }
bool Has_Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// `data` is the region the samples were read into, or null when the header
// was refused before any region existed: then no address is named.
void Report_Bad_Samples(const void* data, std::uint32_t size, const std::FILE* file) {
    char text[96];
    const auto file_address = static_cast<const void*>(file);
    if (data != nullptr) {
        std::snprintf(text, sizeof text, "Data1 : %p, dwdata: %u, fp: %p", data, static_cast<unsigned>(size),
                      file_address);
    } else {
        std::snprintf(text, sizeof text, "dwdata: %u, fp: %p", static_cast<unsigned>(size), file_address);
    }
    Debug_Output(text);
}

}  // namespace

bool Parse_Wav_Header(std::span<const std::uint8_t> header, std::uint64_t file_size, Wav_Format* format) {
    if (header.size() < wav_header_size || file_size < wav_header_size) return false;
    if (!Has_Tag(header, 0, "RIFF") || !Has_Tag(header, 8, "WAVE") || !Has_Tag(header, 12, "fmt ") ||
        Read_U32(header, 16) != 16 || !Has_Tag(header, 36, "data")) {
        return false;
    }
    Wav_Format read;
    const int format_tag = Read_U16(header, 20);
    read.channels = Read_U16(header, 22);
    const std::uint32_t rate = Read_U32(header, 24);
    read.block_align = Read_U16(header, 32);
    read.bits_per_sample = Read_U16(header, 34);
    read.data_size = Read_U32(header, 40);
    if (format_tag != 1) return false;  // PCM only
    if (read.channels != 1 && read.channels != 2) return false;
    if (read.bits_per_sample != 8 && read.bits_per_sample != 16) return false;
    if (rate < 1000 || rate > 192000) return false;
    read.sample_rate = static_cast<int>(rate);
    if (read.block_align != read.channels * read.bits_per_sample / 8) return false;
    // The size field is trusted as written, so it must fit the real file in whole frames.
    if (read.data_size == 0 || read.data_size % static_cast<std::uint32_t>(read.block_align) != 0) return false;
    if (read.data_size > file_size - wav_header_size) return false;
    *format = read;
    return true;
}

bool Parse_Wav(std::span<const std::uint8_t> file, Wav_Format* format, std::span<const std::uint8_t>* samples) {
    Wav_Format read;
    if (!Parse_Wav_Header(file, file.size(), &read)) return false;
    *format = read;
    *samples = file.subspan(wav_header_size, read.data_size);
    return true;
}

// ---------------------------------------------------------------------------
// Sound_Device

Sound_Device::Sound_Device() = default;
Sound_Device::~Sound_Device() { Sound_Device_Release(); }

void Sound_Device::Sound_Device_Release() {
    if (output_open) platform_seams.audio_close();
    output_open = false;
}

int Sound_Device::Sound_Device_Create(int /*window*/) {
    if (!output_open) output_open = platform_seams.audio_open();
    return output_open ? 1 : 0;
}

int Sound_Device::Sound_Device_Get_Caps() { return output_open ? 1 : 0; }

// ---------------------------------------------------------------------------
// Sound

Sound::Sound() = default;
Sound::~Sound() { Sound_Release(); }

void Sound::Sound_Release() {
    for (int& voice : voices) {
        if (voice != 0) platform_seams.voice_release(voice);
        voice = 0;
    }
    device = nullptr;
}

int Sound::Sound_Create_Buffer(const Wav_Format& format, const std::uint8_t* samples) {
    // No device (a machine without sound) leaves the effect empty and silent.
    if (device == nullptr || !device->output_open) return 0;
    voices[0] = platform_seams.voice_create(format, samples);
    return voices[0] != 0 ? 1 : 0;
}

int Sound::Sound_Fill_Buffer(std::FILE* file, const Wav_Format& format, long offset) {
    if (offset != -1 && std::fseek(file, offset, SEEK_SET) != 0) return 0;
    std::vector<std::uint8_t> samples(format.data_size);
    if (std::fread(samples.data(), 1, samples.size(), file) != samples.size()) {
        Report_Bad_Samples(samples.data(), format.data_size, file);
        return 0;
    }
    return Sound_Create_Buffer(format, samples.data());
}

int Sound::Sound_Pick_Voice() {
    if (voice_count <= 0) return 0;
    const int voice = voices[static_cast<std::size_t>(next_voice)];
    if (voice == 0) return 0;
    if (platform_seams.voice_playing(voice)) {
        if (voice_count == 1) return 0;  // never restart an effect that still sounds
        next_voice = (next_voice + 1) % voice_count;
        const int other = voices[static_cast<std::size_t>(next_voice)];
        return other != 0 && !platform_seams.voice_playing(other) ? other : 0;
    }
    return voice;
}

int Sound::Sound_Load_Wav() {
    std::FILE* file = Open_Regular_File(file_name);
    if (file == nullptr) return 0;
    std::array<std::uint8_t, wav_header_size> header{};
    if (std::fread(header.data(), 1, header.size(), file) != header.size()) {
        std::fclose(file);
        return 0;
    }
    // The header is checked against the file's real size before anything is
    // allocated for the samples it claims.
    long file_size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) file_size = std::ftell(file);
    Wav_Format format;
    if (file_size < 0 || !Parse_Wav_Header(header, static_cast<std::uint64_t>(file_size), &format) ||
        format.data_size > max_effect_bytes) {
        Report_Bad_Samples(nullptr, Read_U32(header, 40), file);
        std::fclose(file);
        return 0;
    }
    const int loaded = Sound_Fill_Buffer(file, format, static_cast<long>(wav_header_size));
    std::fclose(file);
    return loaded;
}

int Sound::Sound_Init(Sound_Device* owner, const char* name, int count) {
    Sound_Release();
    device = owner;
    file_name = name;
    voice_count = std::clamp(count, 1, max_voices);
    next_voice = 0;
    return Sound_Load_Wav() != 0 ? 1 : 0;
}

int Sound::Sound_Play(int pan, int flags) {
    if (device == nullptr || !device->output_open) return 0;
    const int voice = Sound_Pick_Voice();
    if (voice == 0) return 0;
    return platform_seams.voice_play(voice, pan, (flags & 1) != 0) ? 1 : 0;
}

int Sound::Sound_Stop() {
    if (device == nullptr || !device->output_open) return 0;
    for (int voice : voices) {
        if (voice == 0) continue;  // a missing file left no voice to stop
        if (!platform_seams.voice_stop(voice)) return 0;
    }
    return 1;
}

void Sound::Sound_Set_Volume(int volume) {
    if (device == nullptr || !device->output_open) return;
    for (int voice : voices) {
        if (voice != 0) platform_seams.voice_set_volume(voice, volume);
    }
}

// ---------------------------------------------------------------------------
// Start-up and shutdown

int Sound_Startup() {
    cd_audio.Cd_Read_Track_Table();
    cd_audio.Cd_Open(game_window);
    for (Sound& sound : sounds) sound.Sound_Release();
    sound_device_storage = std::make_unique<Sound_Device>();
    sound_device = sound_device_storage.get();
    sound_device->Sound_Device_Create(game_window);
    for (int id = 0; id < sound_effect_count; ++id) {
        auto& name = sound_file_names[static_cast<std::size_t>(id)];
        std::snprintf(name.data(), name.size(), id < 100 ? sound_file_format_low : sound_file_format_high, id);
        sounds[static_cast<std::size_t>(id)].Sound_Init(sound_device, name.data(), 1);
    }
    return 1;
}

void Sound_Shutdown() {
    cd_audio.Cd_Close();
    // The effects' voices live on the device, so they go before it.
    for (Sound& sound : sounds) sound.Sound_Release();
    sound_device_storage.reset();
    sound_device = nullptr;
}
