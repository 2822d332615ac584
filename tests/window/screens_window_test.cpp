// The front-end screens of the generated pack in a real window: a ranking
// page, the options screen, a frame of the opening scene and one of the
// staff roll, each kept as a picture under the build directory
// (test_artifacts/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/window/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using graphics_window::Rgb;
using picture_file::Frame;

class Screens_Window : public game_fixture::Game_Window {
protected:
    // The frame a handler just swapped: the window keeps a copy of it in the
    // back buffer, which is where the picture is read from.
    static Frame Step_And_Read(int frames) {
        for (int i = 0; i < frames; ++i) Idle_Frame();
        return picture_file::Read_Frame();
    }

    static void Keep(const Frame& frame, const char* name) {
        const fs::path artifact = picture_file::Artifact_Path(name);
        picture_file::Write_Png(artifact, 512, 384, frame.rgba);
        RecordProperty("picture", artifact.string());
    }

    // Pixels that are neither black nor the colour at the top-left corner.
    static int Busy_Pixels(const Frame& frame) {
        int busy = 0;
        const Rgb corner = frame.At(0, 0);
        for (int y = 0; y < 384; ++y) {
            for (int x = 0; x < 512; ++x) {
                const Rgb c = frame.At(x, y);
                const bool black = c.r + c.g + c.b < 24;
                const bool plain = std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b) < 12;
                busy += black || plain ? 0 : 1;
            }
        }
        return busy;
    }
};

TEST_F(Screens_Window, RankingPagesOverTheStage) {
    for (int page = 0; page < 2; ++page) {
        game_mode = MODE_RANKING;
        ranking_setup_pending = 1;
        ranking_page = page;
        Idle_Frame();
        ranking_frames = 649;  // every line of the top five is in
        const Frame frame = Step_And_Read(1);
        Keep(frame, page == 0 ? "ranking_wins.png" : "ranking_times.png");
        EXPECT_EQ(game_mode, MODE_RANKING);
        EXPECT_GT(Busy_Pixels(frame), 512 * 384 / 3) << "page " << page;
    }
    ranking_page = 1;
}

TEST_F(Screens_Window, OptionsScreen) {
    game_mode = MODE_OPTIONS;
    options_setup_pending = 1;
    const Frame frame = Step_And_Read(3);
    Keep(frame, "options.png");
    EXPECT_EQ(game_mode, MODE_OPTIONS);
    EXPECT_GT(Busy_Pixels(frame), 5000);
}

TEST_F(Screens_Window, OpeningLogoAndScene) {
    Load_Opening_Camera();
    game_mode = MODE_OPENING;
    opening_setup_pending = 1;
    const Frame logo = Step_And_Read(100);
    Keep(logo, "opening_logo.png");
    EXPECT_GT(Busy_Pixels(logo), 2000);
    const Frame scene = Step_And_Read(160 + 140);
    Keep(scene, "opening_scene.png");
    EXPECT_EQ(game_mode, MODE_OPENING);
    EXPECT_GT(opening_script_frame, 0);
    EXPECT_GT(Busy_Pixels(scene), 3000) << "the fighter on its floor tile";
    // On to the closing: the title logo over the held last shot.
    for (int i = 0; i < 3000 && opening_end_frames < 40 && game_mode == MODE_OPENING; ++i) Idle_Frame();
    const Frame closing = picture_file::Read_Frame();
    Keep(closing, "opening_closing.png");
    EXPECT_EQ(opening_end_frames, 40);
    EXPECT_GT(Busy_Pixels(closing), 3000) << "the title logo";
    camera_paths = {};
}

TEST_F(Screens_Window, StaffRollPictureWithItsProp) {
    game_mode = MODE_STAFF_ROLL;
    staff_roll_setup_pending = 1;
    Idle_Frame();
    staff_roll_counter = 3 * 150 + 20;  // the fourth picture, the prop in flight
    const Frame frame = Step_And_Read(12);
    Keep(frame, "staff_roll.png");
    EXPECT_EQ(game_mode, MODE_STAFF_ROLL);
    EXPECT_GT(Busy_Pixels(frame), 3000);
}

}  // namespace
