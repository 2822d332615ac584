// Sound effects over the fake output: the WAV header checks, loading,
// dropping a request for an effect that still plays, and the empty effects.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/file_names.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/wav_bytes.h"

namespace {

namespace fs = std::filesystem;

TEST(Wav_Header, AcceptsCanonicalPcmAndReportsItsFormat) {
    struct Case {
        int channels, rate, bits;
    };
    // Each format is built with 40 frames. block_align is channels * bits / 8, so 2 channels at 16
    // bits give 4 bytes and 160 bytes of samples.
    for (const Case& c : {Case{1, 22050, 16}, Case{2, 44100, 8}, Case{2, 8000, 16}, Case{1, 11025, 8}}) {
        const std::vector<std::uint8_t> file = Wav_Bytes(c.channels, c.rate, c.bits, 40);
        Wav_Format format;
        std::span<const std::uint8_t> samples;
        ASSERT_TRUE(Parse_Wav(file, &format, &samples)) << c.channels << " " << c.rate << " " << c.bits;
        EXPECT_EQ(format.channels, c.channels);
        EXPECT_EQ(format.sample_rate, c.rate);
        EXPECT_EQ(format.bits_per_sample, c.bits);
        EXPECT_EQ(format.block_align, c.channels * c.bits / 8);
        EXPECT_EQ(samples.size(), 40u * static_cast<std::size_t>(format.block_align));
        // The samples span points into the file just after the 44-byte canonical header, so the
        // sample data is not copied.
        EXPECT_EQ(samples.data(), file.data() + 44);
    }
}

TEST(Wav_Header, RejectsEverythingElse) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // Each case overwrites bytes of a canonical 44-byte header at its offset: 40 is the data size,
    // 22 the channels, 24 the rate, 34 the bits, 20 the format tag, 32 the block alignment, 16 the
    // format chunk size and 36 the data chunk id. 81 is one byte more than the 80 bytes present,
    // and 79 is odd for 2-byte samples.
    const Case cases[] = {
        {"data larger than the file", 40, {0xF0, 0xFF, 0xFF, 0x7F}},
        {"data one byte larger than the file", 40, {81, 0, 0, 0}},
        {"odd size for 16-bit samples", 40, {79, 0, 0, 0}},
        {"empty data", 40, {0, 0, 0, 0}},
        {"0 channels", 22, {0, 0}},
        {"3 channels", 22, {3, 0}},
        {"24 bits", 34, {24, 0}},
        {"rate 0", 24, {0, 0, 0, 0}},
        {"rate above 192000", 24, {0x01, 0xEE, 0x02, 0x00}},
        {"float samples", 20, {3, 0}},
        {"block alignment off", 32, {4, 0}},
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}},
        {"not WAVE", 8, {'A', 'V', 'I', ' '}},
        {"longer format chunk", 16, {18, 0, 0, 0}},
        {"another chunk before the data", 36, {'L', 'I', 'S', 'T'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = Wav_Bytes(1, 22050, 16, 40);  // 80 bytes of data
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(c.offset));
        Wav_Format format;
        // 99 is a sentinel. It is still there after a failed parse only if Parse_Wav wrote nothing
        // to the format.
        format.channels = 99;
        std::span<const std::uint8_t> samples;
        EXPECT_FALSE(Parse_Wav(file, &format, &samples)) << c.name;
        EXPECT_EQ(format.channels, 99) << c.name << ": nothing written on failure";
    }
    const std::vector<std::uint8_t> whole = Wav_Bytes(1, 22050, 16, 40);
    Wav_Format format;
    std::span<const std::uint8_t> samples;
    // The cuts are an empty file, one byte short of the header, the header with no data, and one
    // byte short of the claimed data.
    for (std::size_t cut : {std::size_t{0}, std::size_t{43}, std::size_t{44}, whole.size() - 1}) {
        EXPECT_FALSE(Parse_Wav(std::span(whole).first(cut), &format, &samples)) << "cut at " << cut;
    }
}

class Sound_Effects : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    fs::path old_directory = fs::current_path();
    fs::path directory;
    Sound_Device device;
    Sound sound;

    void SetUp() override {
        // Each test runs in its own temporary directory so the WAV files it writes are found by
        // bare name.
        directory = fs::temp_directory_path() / ("sound_test_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        fs::current_path(directory);
        device.Sound_Device_Create(0);
    }
    void TearDown() override {
        // The effect is released before the device it was initialised with.
        sound.Sound_Release();
        device.Sound_Device_Release();
        fs::current_path(old_directory);
        fs::remove_all(directory);
    }

    static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Voice ids start at 1 and 0 means no voice, so id n is entry n - 1 of the fake's voices. Call
    // this only for a loaded effect.
    Fake_Platform::Voice& Voice_Of(const Sound& s) {
        return fake_platform().voices[static_cast<std::size_t>(s.voices[0] - 1)];
    }
};

TEST_F(Sound_Effects, ALoadedEffectCarriesItsSamplesAndFormat) {
    // 30 frames of 2-channel 8-bit audio give 60 bytes of samples after the header.
    const std::vector<std::uint8_t> file = Wav_Bytes(2, 11025, 8, 30);
    Write("tone.wav", file);
    ASSERT_EQ(sound.Sound_Init(&device, "tone.wav", 1), 1);
    const Fake_Platform::Voice& voice = Voice_Of(sound);
    EXPECT_EQ(voice.format.channels, 2);
    EXPECT_EQ(voice.format.sample_rate, 11025);
    EXPECT_EQ(voice.format.bits_per_sample, 8);
    EXPECT_EQ(voice.samples, std::vector<std::uint8_t>(file.begin() + 44, file.end()));
}

TEST_F(Sound_Effects, MalformedFilesLeaveTheEffectEmpty) {
    std::vector<std::uint8_t> truncated = Wav_Bytes(1, 22050, 16, 500);
    // 500 frames of 16-bit mono claim 1000 bytes of data, but only 500 remain.
    truncated.resize(44 + 500);  // half the data the header claims
    std::vector<std::uint8_t> huge = Wav_Bytes(1, 22050, 16, 10);
    huge[40] = 0xF0, huge[41] = 0xFF, huge[42] = 0xFF, huge[43] = 0xFF;
    std::vector<std::uint8_t> odd = Wav_Bytes(1, 22050, 16, 10);
    odd[40] = 19;
    std::vector<std::uint8_t> no_channels = Wav_Bytes(1, 22050, 16, 10);
    no_channels[22] = 0;
    std::vector<std::uint8_t> header_only = Wav_Bytes(1, 22050, 16, 10);
    // 30 bytes is shorter than the 44-byte header, and this case is expected to print no
    // diagnostic.
    header_only.resize(30);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool diagnostic;
    };
    const Case cases[] = {{"truncated data", truncated, true},
                          {"claims 4 GB", huge, true},
                          {"odd size", odd, true},
                          {"0 channels", no_channels, true},
                          {"shorter than a header", header_only, false}};
    for (const Case& c : cases) {
        Write("bad.wav", c.bytes);
        fake_platform().debug_output.clear();
        // Each failure leaves no voice (id 0), and the effect then refuses to play.
        EXPECT_EQ(sound.Sound_Init(&device, "bad.wav", 1), 0) << c.name;
        EXPECT_EQ(sound.voices[0], 0) << c.name;
        EXPECT_EQ(sound.Sound_Play(0, 0), 0) << c.name;
        if (c.diagnostic) {
            // Refused at the header: no sample region exists, so none is named.
            EXPECT_EQ(fake_platform().debug_output.rfind("dwdata: ", 0), 0u) << c.name;
            EXPECT_EQ(fake_platform().debug_output.find("Data1"), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(fake_platform().debug_output, "") << c.name;
        }
    }
    // No failing case created a voice on the fake output.
    EXPECT_TRUE(fake_platform().voices.empty());
    // The diagnostic names the claimed size as an unsigned number.
    Write("bad.wav", huge);
    fake_platform().debug_output.clear();
    sound.Sound_Init(&device, "bad.wav", 1);
    // The 4-byte size is expected to print as an unsigned value (4294967280) rather than as a
    // negative number.
    EXPECT_NE(fake_platform().debug_output.find("dwdata: 4294967280,"), std::string::npos)
        << fake_platform().debug_output;
}

TEST_F(Sound_Effects, ARequestForAnEffectStillPlayingIsDropped) {
    Write("hit.wav", Wav_Bytes(1, 22050, 16, 100));
    ASSERT_EQ(sound.Sound_Init(&device, "hit.wav", 1), 1);
    EXPECT_EQ(sound.Sound_Play(0, 0), 1);
    // The fake voice still reads as playing, so the second request is dropped and only one play is
    // recorded.
    EXPECT_EQ(sound.Sound_Play(0, 0), 0);
    EXPECT_EQ(fake_platform().played_voices.size(), 1u);
    Voice_Of(sound).playing = false;  // the effect has ended
    EXPECT_EQ(sound.Sound_Play(0, 0), 1);
    EXPECT_EQ(fake_platform().played_voices.size(), 2u);
    // Sound_Play(0, 0) plays without looping and at pan 0.
    EXPECT_FALSE(Voice_Of(sound).loop);
    EXPECT_EQ(Voice_Of(sound).pan, 0);

    // Sound_Stop returns 1 and clears the playing flag, so the next play is accepted.
    EXPECT_EQ(sound.Sound_Stop(), 1);
    EXPECT_FALSE(Voice_Of(sound).playing);
    EXPECT_EQ(sound.Sound_Play(0, 0), 1);
}

TEST_F(Sound_Effects, StopAndVolumeSkipAnEffectWhoseFileWasMissing) {
    // A missing file leaves no voice. Stop still returns 1, and neither Stop nor Set_Volume sends
    // anything to the platform.
    EXPECT_EQ(sound.Sound_Init(&device, "missing.wav", 1), 0);
    EXPECT_EQ(sound.Sound_Stop(), 1);
    sound.Sound_Set_Volume(-600);
    EXPECT_TRUE(fake_platform().stopped_voices.empty());
}

TEST_F(Sound_Effects, StartupLoadsEachIdFromItsFileName) {
    // "07.wav" loads id 7 and "123.wav" loads id 123, but "7.wav" loads nothing: ids below 10 need
    // a leading zero.
    Write("07.wav", Wav_Bytes(1, 22050, 8, 10));
    Write("123.wav", Wav_Bytes(1, 22050, 8, 10));
    Write("7.wav", Wav_Bytes(1, 22050, 8, 10));  // not a name the game uses
    Sound_Startup();
    // Only slots 7 and 123 of all sound_slot_count slots get a voice and accept a play.
    for (int id = 0; id < sound_slot_count; ++id) {
        const bool loaded = id == 7 || id == 123;
        EXPECT_EQ(sounds[static_cast<std::size_t>(id)].voices[0] != 0, loaded) << id;
        EXPECT_EQ(sounds[static_cast<std::size_t>(id)].Sound_Play(0, 0), loaded ? 1 : 0) << id;
    }
    EXPECT_EQ(Played_Sound_Ids(), (std::vector<int>{7, 123}));
}

TEST_F(Sound_Effects, WithoutADeviceTheGameRunsSilently) {
    // Shutdown first undoes the device the fixture created, so startup runs without one.
    Sound_Shutdown();
    fake_platform().audio_device = false;
    Write("07.wav", Wav_Bytes(1, 22050, 8, 10));
    // Startup still returns 1 without an audio device. Effects neither play nor stop (Stop gives 0
    // here, where a missing file gives 1), and the CD drive is left closed.
    EXPECT_EQ(Sound_Startup(), 1);
    EXPECT_EQ(sounds[7].Sound_Play(0, 0), 0);
    EXPECT_EQ(sounds[7].Sound_Stop(), 0);
    EXPECT_TRUE(fake_platform().voices.empty());
    EXPECT_EQ(cd_audio.open_flag, 0);
}

}  // namespace
