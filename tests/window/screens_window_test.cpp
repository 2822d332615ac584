// The front-end screens of the generated pack in a real window: a ranking
// page, the options screen, a frame of the opening scene and one of the
// staff roll, each kept as a picture under the build directory
// (test_artifacts/) for a person to look at; and a picture of every screen
// and fight moment the layout check looks at, with a contact sheet of them
// all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/screen_moments.h"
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

// The moment walk keeps one frame: either the frame a step ends with, or
// the one shown at a given swap inside a step (the versus intro swaps
// nineteen times in one). Each intro frame waits out its period after its
// swap, so the wait is where that frame is read; the first frame may find
// no period left to wait, so every frame up to the wanted one is read and
// the last read kept.
int waits_to_capture = -1;
std::optional<Frame> captured;

void Wait_And_Capture(std::uint32_t ms) {
    game_fixture::clock_ms += ms;
    if (waits_to_capture >= 0) {
        captured = picture_file::Read_Frame();
        --waits_to_capture;
    }
}

// Half-size tiles, six to a row, in the order of the moments.
void Write_Contact_Sheet(const std::vector<Frame>& frames, const char* name) {
    constexpr int columns = 6, tile_w = 256, tile_h = 192;
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const int width = columns * tile_w, height = rows * tile_h;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 40);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const int left = static_cast<int>(n) % columns * tile_w, top = static_cast<int>(n) / columns * tile_h;
        for (int y = 0; y < tile_h - 2; ++y) {
            for (int x = 0; x < tile_w - 2; ++x) {
                const Rgb c = frames[n].At(2 * x, 2 * y);
                // Rows bottom first, as the back buffer is read.
                const std::size_t i = (static_cast<std::size_t>(height - 1 - (top + y)) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(left + x)) *
                                      4;
                sheet[i] = static_cast<std::uint8_t>(c.r);
                sheet[i + 1] = static_cast<std::uint8_t>(c.g);
                sheet[i + 2] = static_cast<std::uint8_t>(c.b);
            }
        }
    }
    picture_file::Write_Png(picture_file::Artifact_Path(name), width, height, sheet);
}

TEST_F(Screens_Window, EveryMomentKeptAsAPictureAndTiledOnAContactSheet) {
    platform_seams.wait_ms = Wait_And_Capture;
    std::vector<Frame> frames;
    for (const screen_moments::Moment& moment : screen_moments::Moments()) {
        SCOPED_TRACE(moment.name);
        game_fixture::held_keys.clear();
        Release_All_Textures();
        screen_moments::Reset_Game_State();
        sound_on = 0;
        moment.start(Idle_Frame);
        captured.reset();
        for (int i = 0; i < moment.look_frames; ++i) {
            if (moment.before_look_frame != nullptr) moment.before_look_frame(i);
            const bool keep = i == moment.window_frame;
            if (keep && moment.window_swap >= 0) waits_to_capture = moment.window_swap;
            // A fight frame keeps its picture in the back buffer when its swap is skipped.
            if (keep && moment.window_swap < 0 && game_mode == MODE_FIGHT) skip_next_swap = 1;
            Idle_Frame();
            if (keep && moment.window_swap < 0) captured = picture_file::Read_Frame();
            waits_to_capture = -1;
        }
        EXPECT_TRUE(moment.in_place()) << "the moment was not reached";
        ASSERT_TRUE(captured.has_value()) << "no frame kept";
        Keep(*captured, (std::string("moment_") + moment.name + ".png").c_str());
        EXPECT_GT(Busy_Pixels(*captured), 500) << "an empty picture";
        frames.push_back(*captured);
        Stop_Cd_Music();
    }
    camera_paths = {};
    Write_Contact_Sheet(frames, "contact_sheet.png");
}

}  // namespace
