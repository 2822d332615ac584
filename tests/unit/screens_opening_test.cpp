// The opening demo on the generated pack: the logo page with its fades and
// music, the scripted scene with its cuts and cues, the flash, the closing
// and the way back to the title, on time and on a machine that is always late.
#include <gtest/gtest.h>

#include <vector>

#include "core/flow_state.h"
#include "fight/fight_camera.h"
#include "tests/unit/screens_fixture.h"

namespace {

using namespace screens_test;

constexpr int white_sprite = 451;
constexpr int logo_left_sprite = 0;
constexpr int maker_logo_sprite = 7;

class Opening : public Pack_Screen {
protected:
    void SetUp() override {
        Pack_Screen::SetUp();
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
        Load_Opening_Camera();
        // The last cut the scene test expects is at script frame 1152, and the script ends at
        // camera_paths[1].frame_count - 1. A shorter path would end the scene before every cut is
        // seen.
        ASSERT_GT(camera_paths[1].frame_count, 1152) << "the pack's path covers every cut";
        game_mode = MODE_OPENING;
        opening_setup_pending = 1;
    }
    void TearDown() override {
        opening_setup_pending = 0;
        camera_paths = {};
        Pack_Screen::TearDown();
    }

    // Triangles of the last frame drawn with a fighter's model pictures.
    static int Model_Triangles(int player) {
        // Gathers the GL names of the knight's face textures for faces 1 to max_face, then counts
        // the last frame's triangles drawn with any of them.
        std::set<unsigned int> textures;
        const Knight& knight = knights[static_cast<std::size_t>(player)];
        for (int f = 1; f <= knight.max_face; ++f) {
            textures.insert(texture_names[knight.face[static_cast<std::size_t>(f)].texture % texture_slot_count]);
        }
        int count = 0;
        for (const gl::Recorded_Triangle& t : gl::recording().last_frame) count += textures.count(t.texture) != 0 ? 1 : 0;
        return count;
    }

    // The level of the full-screen shade drawn last frame, -1 for none.
    static int Shade_Level() {
        const std::vector<gl::Recorded_Triangle> shade = Drawn(white_sprite);
        return shade.empty() ? -1 : shade.back().vertices[0].color[3];
    }
};

TEST_F(Opening, LogoPageFadesInAndOutAndStartsTheMusicAtItsEnd) {
    struct Check {
        int frame;
        int shade;  // -1: none drawn
    };
    // Logo page checkpoints: shade 250 at frame 1 and 127 at frame 30. It is gone from 61 to 150,
    // rises from 4 at 151 to 255 at 210, and stays at 255 to 258. The left logo is drawn once each
    // time, and the maker's logo never is.
    const Check checks[] = {{1, 250}, {30, 127}, {60, 0}, {61, -1}, {150, -1}, {151, 4}, {210, 255}, {258, 255}};
    std::size_t next = 0;
    for (int frame = 1; frame <= 258; ++frame) {
        Step();
        ASSERT_EQ(opening_logo_frames, frame);
        if (next < std::size(checks) && checks[next].frame == frame) {
            EXPECT_EQ(Shade_Level(), checks[next].shade) << "frame " << frame;
            EXPECT_EQ(Quads_Of(logo_left_sprite), 1) << "frame " << frame;
            EXPECT_EQ(Quads_Of(maker_logo_sprite), 0) << "no maker's logo in free play";
            ++next;
        }
    }
    // cd_plays lists the tracks requested. Track 12 is first requested on the step after frame 258
    // and again on the next step. After that opening_logo_frames holds at opening_logo_length and
    // the script starts at frame 1.
    EXPECT_TRUE(fake_platform().cd_plays.empty()) << "the music waits for the end of the page";
    Step();
    EXPECT_EQ(fake_platform().cd_plays, std::vector<int>{12});
    Step();
    EXPECT_EQ(fake_platform().cd_plays, (std::vector<int>{12, 12}));
    EXPECT_EQ(opening_logo_frames, opening_logo_length);
    Step();
    EXPECT_EQ(opening_logo_frames, opening_logo_length);
    EXPECT_EQ(opening_script_frame, 1) << "the scene has begun";
    EXPECT_EQ(game_mode, MODE_OPENING);
}

TEST_F(Opening, SceneCutsAndCuesOnItsScriptThenFlashesClosesAndReturnsToTheTitle) {
    // Runs past the logo page so the loop below starts at the scene.
    Step(opening_logo_length);
    std::vector<int> cuts, cues;
    int path_end_step = -1, flash_frames = 0, closing_steps = 0, sound_168_at = -1;
    std::array<int, 2> frozen{};
    const int stops_before = fake_platform().cd_stops;
    // The 3000-step bound makes a scene that never ends fail instead of hanging. flashing and
    // closing are read before the step, so each step counts toward the phase it began in.
    for (int step = 0; step < 3000 && game_mode == MODE_OPENING; ++step) {
        const int swaps_before = gl::recording().swaps;
        const std::size_t sounds_before = Played_Sound_Ids().size();
        const bool flashing = opening_flash_level >= 1;
        const bool closing = opening_end_frames >= 1;
        ASSERT_EQ(Step_Frame(), -1);
        Finish_Sounds();
        const std::vector<int> sounds = Sounds_Since(sounds_before);
        const int swaps = gl::recording().swaps - swaps_before;
        if (path_end_step < 0) {
            // Two swaps in one step mark a cut, and sound 176 marks a cue. Sound 161 marks the end
            // of the camera path, where both fighters' frame cursors are saved to check that they
            // freeze.
            if (swaps == 2) cuts.push_back(opening_script_frame);
            if (Count_Of(sounds, 176) == 1) cues.push_back(opening_script_frame);
            if (Count_Of(sounds, 161) == 1) {
                path_end_step = step;
                frozen = {fighters[0].frame_cursor, fighters[1].frame_cursor};
                EXPECT_EQ(opening_script_frame, camera_paths[1].frame_count - 1);
            }
            // Every 100 steps while no flash is on, only one fighter's model may be drawn. Player
            // 0 is drawn before script frame 200, in 452–569, 723–795 and 855–1027, and from 1152;
            // player 1 is drawn otherwise.
            if (step % 100 == 50 && opening_flash_level == 0) {
                const int shown = opening_script_frame < 200 || (opening_script_frame >= 452 && opening_script_frame < 570) ||
                                          (opening_script_frame >= 723 && opening_script_frame < 796) ||
                                          (opening_script_frame >= 855 && opening_script_frame < 1028) ||
                                          opening_script_frame >= 1152
                                      ? 0
                                      : 1;
                EXPECT_GT(Model_Triangles(shown), 20) << "script frame " << opening_script_frame;
                EXPECT_EQ(Model_Triangles(1 - shown), 0) << "script frame " << opening_script_frame;
            }
        } else {
            // After the path ends, each step swaps once while the opening lasts and not at all in
            // the step that leaves it.
            EXPECT_EQ(swaps, game_mode == MODE_OPENING ? 1 : 0) << "no cut after the script, step " << step;
            EXPECT_EQ(Count_Of(sounds, 176), 0);
            if (game_mode == MODE_OPENING) {
                EXPECT_EQ(fighters[0].frame_cursor, frozen[0]) << "poses hold, step " << step;
                EXPECT_EQ(fighters[1].frame_cursor, frozen[1]);
            }
            if (flashing && !closing) ++flash_frames;
            if (closing) ++closing_steps;
            if (Count_Of(sounds, 168) == 1) sound_168_at = opening_end_frames;
        }
    }
    EXPECT_EQ(cuts, (std::vector<int>{118, 200, 325, 408, 453, 570, 724, 796, 851, 920, 958, 1028, 1090, 1110, 1152}));
    EXPECT_EQ(cues, (std::vector<int>{329, 339, 349, 359, 369, 379, 389, 399, 409, 419, 429, 439, 449}));
    EXPECT_GE(path_end_step, 0);
    EXPECT_EQ(flash_frames + 1, 26) << "the flash's first frame is drawn in the step that ends the path";
    // Sound 168 must start when opening_end_frames reads 17. The closing then runs exactly
    // opening_closing_length steps and stops the CD once before the title.
    EXPECT_EQ(sound_168_at, 17);
    EXPECT_EQ(closing_steps, opening_closing_length);
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(title_setup_pending, 1);
    EXPECT_EQ(fake_platform().cd_stops, stops_before + 1);
}

TEST_F(Opening, ALateMachineStillDrawsEveryFifthFrameAndReachesTheTitle) {
    int steps = 0, swaps_before = gl::recording().swaps;
    Step();  // the set-up's own clears and swaps
    // The count starts after the set-up step, so its own clears and swaps are left out.
    swaps_before = gl::recording().swaps;
    for (; steps < 4000 && game_mode == MODE_OPENING; ++steps) {
        Step_Late();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(game_mode, MODE_TITLE) << "the opening never ended under lateness";
    const int drawn = gl::recording().swaps - swaps_before;
    // Under steady lateness about one frame in five is drawn: between steps/5 - 1 and steps/5 +
    // 20, with the upper margin for cuts.
    EXPECT_GE(drawn, steps / 5 - 1);
    EXPECT_LE(drawn, steps / 5 + 20) << "cuts add a swap each";
}

}  // namespace
