// The real audio output with the real OpenAL Soft library, writing its mix to
// a WAV file instead of a sound card: effects and CD tracks reach the output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/file_names.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/wav_bytes.h"

namespace {

namespace fs = std::filesystem;

// The output is mono at 22050 Hz. The test tones use the same rate, so each tone frame becomes one
// 16-bit output sample that Loud_Samples_In_Output can count.
constexpr int output_rate = 22050;

// The process id keeps the captured mix of concurrent test processes apart.
fs::path Output_File() { return fs::temp_directory_path() / ("brawler_mix_" + std::to_string(::getpid()) + ".wav"); }

// The library reads its configuration once, at its first use in the process;
// no other test opens the real output, so this comes first.
void Send_The_Mix_To_A_File() {
    // The static flag makes every call after the first do nothing. The library would not read a
    // later configuration anyway.
    static bool done = false;
    if (done) return;
    done = true;
    const fs::path config = fs::temp_directory_path() / ("brawler_mix_" + std::to_string(::getpid()) + ".conf");
    // The wave driver writes the mix to Output_File instead of a device. Mono int16 at output_rate
    // keeps the file easy to scan, and turning off HRTF, dither and the limiter leaves the sample
    // levels alone.
    std::ofstream(config) << "[general]\ndrivers = wave\nchannels = mono\nfrequency = " << output_rate
                          << "\nsample-type = int16\nhrtf = false\ndither = false\noutput-limiter = false\n"
                          << "[wave]\nfile = " << Output_File().string() << "\n";
    // ALSOFT_CONF points OpenAL Soft at the file just written, and ALSOFT_DRIVERS restricts it to
    // the wave driver.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

// Mono 16-bit samples of the captured mix whose size is well above silence.
int Loud_Samples_In_Output() {
    std::ifstream in(Output_File(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Scanning starts at byte 12, after the RIFF id, the RIFF size and the WAVE id. Each chunk is
    // a 4-byte id and a 4-byte little-endian size, and the loop skips 8 plus that size until it
    // finds "data".
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && !std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                  bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4, "data")) {
        at += 8 + (bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | static_cast<std::size_t>(bytes[at + 7]) << 24);
    }
    // If no data chunk is found, i starts past the end and 0 is returned.
    int loud = 0;
    // Samples are little-endian signed 16-bit. A sample counts as loud only above 4000 in size, so
    // 4000 itself does not count.
    for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8);
        if (sample > 4000 || sample < -4000) ++loud;
    }
    return loud;
}

template <typename Done>
void Wait_Until(Done done) {
    // The wait polls every 10 ms for up to 800 tries, about 8 seconds, and stops early once done()
    // holds. A timeout fails nothing here, so the checks that follow catch it.
    for (int i = 0; i < 800 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

class Openal_Output : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    fs::path old_directory = fs::current_path();
    fs::path directory;

    void SetUp() override {
        // The configuration has to be written before any real audio call, so it is the first step.
        Send_The_Mix_To_A_File();
        const Platform_Seams real = Real_Platform_Seams();
        // Only the audio and CD seams are taken from the real platform. Every other seam stays
        // with the fake from the fixture's scope.
        Platform_Seams& seams = platform_seams;
        seams.audio_open = real.audio_open;
        seams.audio_close = real.audio_close;
        seams.voice_create = real.voice_create;
        seams.voice_release = real.voice_release;
        seams.voice_playing = real.voice_playing;
        seams.voice_play = real.voice_play;
        seams.voice_stop = real.voice_stop;
        seams.voice_set_volume = real.voice_set_volume;
        seams.cd_read_tracks = real.cd_read_tracks;
        seams.cd_open = real.cd_open;
        seams.cd_close = real.cd_close;
        seams.cd_play = real.cd_play;
        seams.cd_stop = real.cd_stop;
        seams.cd_playing = real.cd_playing;
        directory = fs::temp_directory_path() / ("openal_test_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        fs::current_path(directory);
    }
    void TearDown() override {
        fs::current_path(old_directory);
        fs::remove_all(directory);
        // The captured mix is deleted so the next test counts only its own output.
        fs::remove(Output_File());
    }

    static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(Openal_Output, APlayedEffectReachesTheOutputAndIsNotRestartedWhilePlaying) {
    // 22050 / 10 = 2205 frames, a tenth of a second.
    constexpr int frames = output_rate / 10;
    Write("tone.wav", Wav_Bytes(1, output_rate, 16, frames));
    {
        Sound_Device device;
        // Sound_Device_Create returns 1 when the library's output opens.
        ASSERT_EQ(device.Sound_Device_Create(0), 1) << "the library's file output did not open";
        Sound sound;
        ASSERT_EQ(sound.Sound_Init(&device, "tone.wav", 1), 1);
        // The voice id is kept so the real voice_playing seam can be polled directly.
        const int voice = sound.voices[0];
        EXPECT_EQ(sound.Sound_Play(0, 0), 1);
        // While the first play is still sounding, a second request returns 0 and is dropped.
        EXPECT_EQ(sound.Sound_Play(0, 0), 0);
        Wait_Until([&] { return !platform_seams.voice_playing(voice); });
        EXPECT_EQ(sound.Sound_Play(0, 0), 1);  // finished, so it plays again
        Wait_Until([&] { return !platform_seams.voice_playing(voice); });
        sound.Sound_Release();
    }  // the output closes and the file is complete
    const int loud = Loud_Samples_In_Output();
    // Two plays of 2205 frames should give about 4410 loud samples, and the bounds allow 3528 to
    // 5292.
    EXPECT_GT(loud, 2 * frames * 8 / 10);
    EXPECT_LT(loud, 2 * frames * 12 / 10);
}

TEST_F(Openal_Output, ACdTrackStreamsToItsEnd) {
    // Longer than the stream's buffers hold at once, so they must be refilled.
    constexpr int frames = output_rate * 16 / 10;
    Write("TRACK02.WAV", Wav_Bytes(1, output_rate, 16, frames));
    // The table size is 2 with only TRACK02.WAV present, matching the track number.
    ASSERT_EQ(cd_audio.Cd_Read_Track_Table(), 2);
    cd_audio.Cd_Open(0);
    // open_flag must be 1, or the drive would answer as closed and refuse to play.
    ASSERT_EQ(cd_audio.open_flag, 1);
    EXPECT_NE(cd_audio.Cd_Play_Track(3), 0);  // no file for track 3
    EXPECT_EQ(cd_audio.Cd_Play_Track(2), 0);
    EXPECT_EQ(cd_audio.Cd_Is_Playing(), 1);
    Wait_Until([] { return cd_audio.Cd_Is_Playing() == 0; });
    EXPECT_EQ(cd_audio.Cd_Is_Playing(), 0);
    cd_audio.Cd_Close();
    const int loud = Loud_Samples_In_Output();
    // Track 2 played once to its end, so 31752 to 38808 loud samples are expected.
    EXPECT_GT(loud, frames * 9 / 10);
    EXPECT_LT(loud, frames * 11 / 10);
}

TEST_F(Openal_Output, StoppingATrackEndsItAtOnce) {
    // The track is 5 seconds long and is stopped after about 100 ms. Fewer than 2 seconds of loud
    // samples (44100) shows it ended at once.
    Write("TRACK04.WAV", Wav_Bytes(1, output_rate, 16, output_rate * 5));
    cd_audio.Cd_Read_Track_Table();
    cd_audio.Cd_Open(0);
    ASSERT_EQ(cd_audio.Cd_Play_Track(4), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cd_audio.Cd_Stop();
    EXPECT_EQ(cd_audio.Cd_Is_Playing(), 0);
    // The cd_audio state and the real seam must both report the track stopped.
    EXPECT_FALSE(platform_seams.cd_playing());
    cd_audio.Cd_Close();
    EXPECT_LT(Loud_Samples_In_Output(), output_rate * 2);
}

}  // namespace
