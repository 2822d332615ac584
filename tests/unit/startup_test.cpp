// Start-up, headless: the window, the fixed GL state, the preload failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/flow_state.h"
#include "fight/rankings.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fake platform, its own working directory and a copy of the time ranking table.
// Game_Main rewrites that table, and TearDown puts the copy back so later tests see the defaults.
class Startup : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    fs::path old_directory = fs::current_path();
    fs::path directory;
    std::array<std::int16_t, ranking_rows> saved_ranking = time_ranking_time;

    void SetUp() override {
        // The name is built from the process id, so tests in one process reuse the same directory;
        // TearDown removes it after each test, before the next SetUp creates it again.
        directory = fs::temp_directory_path() / ("startup_test_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        // Game_Main looks up PRELOAD.FA by a relative path, so whether the tests write it here
        // decides if the preload succeeds.
        fs::current_path(directory);
    }
    void TearDown() override {
        fs::current_path(old_directory);
        fs::remove_all(directory);
        // Restore the ranking here, because the damage-level test leaves it raised.
        time_ranking_time = saved_ranking;
    }

    // Runs the whole start-up; the recording backend's main loop returns at
    // once, so start-up ends in Exit_Game. Returns the process status.
    int Run_Main() {
        // Game_Main ends by throwing Exit_Requested, which carries a status; catching it turns
        // every exit path into a plain return value.
        try {
            return Game_Main();
        } catch (const Exit_Requested& exit) {
            return exit.status;
        }
    }
};

TEST_F(Startup, OpensTheWindowAndSetsTheFixedState) {
    std::ofstream("PRELOAD.FA").write("\0\0\0\0", 4);  // one keyframe, no bones
    damage_level = 2;
    EXPECT_EQ(Run_Main(), 0);

    const gl::Recording& r = gl::recording();
    EXPECT_EQ(r.window_handle, 1);
    EXPECT_EQ(game_window, 1);
    EXPECT_FALSE(r.full_screen);  // tests link as the windowed build
    EXPECT_EQ(r.viewport, (std::array<int, 4>{0, -27, 512, 384}));  // free play shifts the start-up viewport
    EXPECT_EQ(r.ortho, (std::array<double, 6>{0, 512, -384, 0, -5120, 5120}));
    for (gl::Enum cap : {gl::COLOR_MATERIAL, gl::CLIP_PLANE0, gl::NORMALIZE, gl::DEPTH_TEST, gl::BLEND,
                         gl::TEXTURE_2D, gl::VERTEX_ARRAY, gl::TEXTURE_COORD_ARRAY}) {
        EXPECT_TRUE(gl::is_enabled(cap)) << cap;
    }
    EXPECT_FALSE(gl::is_enabled(gl::CULL_FACE));
    EXPECT_EQ(r.depth_function, gl::LEQUAL);
    EXPECT_EQ(r.shade, gl::FLAT);
    EXPECT_EQ(r.blend_source, gl::SRC_ALPHA);
    EXPECT_EQ(r.blend_destination, gl::ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(r.vertex_array, mesh_vertex_array.data());
    EXPECT_EQ(r.tex_coord_array, mesh_texcoord_array.data());
    EXPECT_EQ(game_mode, MODE_OPENING);
}

TEST_F(Startup, TimeRankingDefaultsRiseWithTheDamageOption) {
    std::ofstream("PRELOAD.FA").write("\0\0\0\0", 4);  // one keyframe, no bones
    // Each pair is a damage level and the expected raise: level 1 adds 0, level 2 adds 1000 and
    // level 3 adds 2000 to every checked row.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1000}, {3, 2000}};
    for (auto [level, raise] : cases) {
        // Reset before each run so every case starts from the saved defaults, not from the result
        // of the previous case.
        time_ranking_time = saved_ranking;
        damage_level = level;
        Run_Main();
        EXPECT_EQ(time_ranking_time[0], saved_ranking[0] + raise) << "damage " << level;
        EXPECT_EQ(time_ranking_time[10], saved_ranking[10] + raise) << "damage " << level;
    }
    // Leaves the global damage level at 2, the value the window test also runs with.
    damage_level = 2;
}

TEST_F(Startup, MissingPreloadMotionEndsWithStatusOne) {
    // No PRELOAD.FA is written in this test, so the preload step fails before a window is opened.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run_Main(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Preload FX3 Error \n");
}

TEST_F(Startup, NoDisplayIsAFailedWindowNotASuccess) {
    // The fake platform reports no display, so opening the window fails; start-up must then end
    // with status 1, not 0.
    fake_platform().display = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run_Main(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error opening a window.\n");
}

}  // namespace
