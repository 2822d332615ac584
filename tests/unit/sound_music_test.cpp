// CD music over the fake drive: the sound option's gate, the track table,
// a drive that never opened, and the music ending with the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/file_names.h"
#include "game/game.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/wav_bytes.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a Fake_Platform_Scope, and the drive's play list, stop count and playing track
// are read through fake_platform().
class Music : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    // sound_on and cd_track are globals shared by every test, so they are reset here. Otherwise a
    // test that switched sound off or played a track would change what the next test sees.
    void SetUp() override {
        sound_on = 1;
        cd_track = 0;
    }
    // Tests set sound_on to 0, so it is put back to 1 for any code that runs after the fixture.
    void TearDown() override { sound_on = 1; }

    // The track table is read before the drive is opened, the order every test in this file
    // follows.
    static void Open_Drive() {
        cd_audio.Cd_Read_Track_Table();
        cd_audio.Cd_Open(game_window);
    }
};

// With sound_on at 0, Play_Cd_Track still stores 14 in cd_track but sends nothing to the drive,
// and Stop_Cd_Music sends no stop. Once sound is back on, Play_Cd_Track_2 both stores and plays
// 16.
TEST_F(Music, WithSoundOffATrackIsRememberedButNotPlayed) {
    Open_Drive();
    sound_on = 0;
    Play_Cd_Track(14);
    EXPECT_EQ(cd_track, 14);
    EXPECT_TRUE(fake_platform().cd_plays.empty());
    Stop_Cd_Music();
    EXPECT_EQ(fake_platform().cd_stops, 0);

    sound_on = 1;
    Play_Cd_Track_2(16);
    EXPECT_EQ(cd_track, 16);
    EXPECT_EQ(fake_platform().cd_plays, (std::vector<int>{16}));
}

TEST_F(Music, MusicEndsWithTheGameEvenAfterSoundWasSwitchedOff) {
    Open_Drive();
    Play_Cd_Track(5);
    sound_on = 0;  // switched off on the options screen while the track plays
    // Exit_Game may end by throwing Exit_Requested. The catch keeps the test running so the drive
    // can be checked afterwards, and the test expects the track stopped even though sound_on was
    // 0.
    try {
        Exit_Game();
    } catch (const Exit_Requested& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(fake_platform().cd_playing_track, 0);
}

TEST_F(Music, ATrackThatEndedReadsAsStoppedSoTheFightCanRestartIt) {
    Open_Drive();
    Play_Cd_Track(7);
    EXPECT_EQ(cd_audio.Cd_Is_Playing(), 1);
    // Clearing the fake's playing track acts as the track reaching its end. Cd_Is_Playing then
    // reads 0, and replaying cd_track (7) adds a second 7 to the play list.
    fake_platform().cd_playing_track = 0;  // the track played to its end
    EXPECT_EQ(cd_audio.Cd_Is_Playing(), 0);
    EXPECT_EQ(cd_audio.Cd_Play_Track(cd_track), 0);
    EXPECT_EQ(fake_platform().cd_plays, (std::vector<int>{7, 7}));
}

TEST_F(Music, AClosedDriveAnswersWithoutTheDevice) {
    // With no drive, the table reads 0 tracks and a play returns nonzero. Neither the play nor the
    // stop reaches the fake drive.
    fake_platform().cd_drive = false;
    Open_Drive();
    EXPECT_EQ(cd_audio.track_count, 0);
    EXPECT_NE(cd_audio.Cd_Play_Track(3), 0);
    EXPECT_EQ(cd_audio.Cd_Is_Playing(), 0);
    cd_audio.Cd_Stop();
    EXPECT_TRUE(fake_platform().cd_plays.empty());
    EXPECT_EQ(fake_platform().cd_stops, 0);
}

TEST_F(Music, TrackTableKeepsAtMostOneHundredTracksAndTheirLengths) {
    // The drive reports 120 tracks but the table keeps 100. Tracks 3 and 100 give 245 + 10 = 255
    // in all, and track 101 reads 0.
    fake_platform().cd_track_count = 120;
    fake_platform().cd_track_seconds[3] = 245;
    fake_platform().cd_track_seconds[100] = 10;
    EXPECT_EQ(cd_audio.Cd_Read_Track_Table(), 100);
    EXPECT_EQ(cd_audio.Cd_Get_Track_Length(3), 245);
    EXPECT_EQ(cd_audio.Cd_Get_Track_Length(101), 0);
    EXPECT_EQ(cd_audio.Cd_Total_Length(), 255);
    // Track 0 gives 0 and track 150 gives 100, while track 4 takes 9 and returns it, so the total
    // grows from 255 to 264.
    EXPECT_EQ(cd_audio.Cd_Set_Track_Length(0, 9), 0);
    EXPECT_EQ(cd_audio.Cd_Set_Track_Length(150, 9), 100);
    EXPECT_EQ(cd_audio.Cd_Set_Track_Length(4, 9), 9);
    EXPECT_EQ(cd_audio.Cd_Total_Length(), 264);
}

// The real drive reads its table from the track files of the working directory.
TEST(Music_Track_Files, TheTableListsEachValidTrackFileWithItsLength) {
    const fs::path old_directory = fs::current_path();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directories.
    const fs::path directory = fs::temp_directory_path() / ("music_test_" + std::to_string(::getpid()));
    fs::create_directories(directory);
    fs::current_path(directory);
    const auto write = [](int track, const std::vector<std::uint8_t>& bytes) {
        char name[32];
        // File names come from music_track_file_format and the track number, the same names the
        // real drive looks for.
        std::snprintf(name, sizeof name, music_track_file_format, track);
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // The frame count divided by the rate gives the length: 24000 frames at 8000 Hz is 3 seconds.
    // For track 5, 488000 frames is 61 seconds whatever the channel count.
    write(2, Wav_Bytes(1, 8000, 8, 8000 * 3));     // 3 seconds
    write(5, Wav_Bytes(2, 8000, 16, 8000 * 61));   // 1 minute 1 second
    // Cutting track 3 to 100 bytes leaves less data than its header claims, so its length is
    // expected to read 0.
    std::vector<std::uint8_t> cut = Wav_Bytes(1, 8000, 8, 8000);
    cut.resize(100);
    write(3, cut);
    // The array is indexed by track number, so 101 entries make track 100 a valid index.
    std::array<std::uint16_t, 101> seconds{};
    const int count = Real_Platform_Seams().cd_read_tracks(&seconds);
    // The old directory is restored and the temporary one removed before any check.
    fs::current_path(old_directory);
    fs::remove_all(directory);
    // The count is 5, the highest track number written, even though only tracks 2 and 5 are valid
    // files.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(seconds[2], 3);
    EXPECT_EQ(seconds[3], 0);
    EXPECT_EQ(seconds[5], 61);
}

}  // namespace
