// The versus intro: inside the match and demo loads, 19 frames with a white
// one, the caption of the match, then the versus music while the finished
// picture stays up.
#include "core/flow_state.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

using screens_flow::Flow;
using screens_flow::keys;

class Versus : public Flow {
protected:
    // Plays up to the frame that runs the load: a match chosen on select, or
    // the attract demo reached by waiting on the title.
    void Reach_Load(int load) {
        Reset_Flow_Globals();
        Init_Input();
        if (load == MODE_MATCH_LOAD) {
            is_human = {1, 0};
            selection = {4, 9};
            game_mode = MODE_SELECT;
            select_setup_pending = 1;
            Step();
            Tap({keys[0].punch1});
        } else {
            game_mode = MODE_TITLE;
            title_setup_pending = 1;
        }
        ASSERT_TRUE(Step_Until([&] { return game_mode == load; }, 1000));
    }
};

TEST_F(Versus, TheMatchLoadShowsNineteenFramesThenTheVersusTrack) {
    for (int load : {MODE_MATCH_LOAD, MODE_DEMO_LOAD}) {
        is_human = {1, 0};
        selection = {2, selection_unchosen};
        game_mode = load;
        gl::reset_recording();
        fake_platform().cd_plays.clear();
        Step();
        ASSERT_EQ(game_mode, MODE_FIGHT);
        // The intro's 19, the held finished picture, the intro's closing
        // swap, and the load's two black frames.
        EXPECT_EQ(gl::recording().swaps, versus_intro_frames + versus_hold_ms / frame_period_ms + 3) << "load " << load;
        ASSERT_GE(fake_platform().cd_plays.size(), 2u);
        EXPECT_EQ(fake_platform().cd_plays.front(), versus_music_track) << "load " << load;
        EXPECT_NE(fake_platform().cd_plays.back(), versus_music_track) << "then the stage's own track";
        for (int p = 0; p < 2; ++p) {
            const int s = selection[static_cast<std::size_t>(p)];
            EXPECT_TRUE(s >= 0 && s < 30) << "load " << load << " player " << p << " selection " << s;
            EXPECT_EQ(character_id[static_cast<std::size_t>(p)], s % 15);
        }
    }
}

// The load itself takes milliseconds: the finished picture and its caption
// must stay up long enough to read, on the game's own clock (the fake one
// moves only while the game waits). Measured from the last frame of the
// screen before (select, or the title for the demo) to the first fight frame.
TEST_F(Versus, TheFinishedPictureStaysUpLongEnoughToRead) {
    struct Case {
        const char* what;
        int load;
        int caption;  // a sprite of the caption this match shows
    };
    const Case cases[] = {
        {"a match after select", MODE_MATCH_LOAD, 84},
        {"the attract demo after the title", MODE_DEMO_LOAD, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Reach_Load(c.load));
        // The swaps that show the caption, on the game's clock: the intro's
        // two finished frames come before the versus music, the held ones after.
        std::vector<std::uint32_t> before_music, after_music;
        gl::recording().on_swap = [&] {
            if (!Drew(c.caption)) return;
            const bool music = !fake_platform().cd_plays.empty() && fake_platform().cd_plays.back() == versus_music_track;
            (music ? after_music : before_music).push_back(fake_platform().now_ms);
        };
        fake_platform().cd_plays.clear();
        const std::uint32_t last_screen_frame = fake_platform().now_ms;
        Step();
        gl::recording().on_swap = nullptr;
        ASSERT_EQ(game_mode, MODE_FIGHT);
        const std::uint32_t load_ms = fake_platform().now_ms - last_screen_frame;
        EXPECT_GE(load_ms, 1300u) << "the load, on the game's clock";
        EXPECT_LE(load_ms, 2500u) << "a pause, not a wait";
        EXPECT_EQ(before_music.size(), 2u);
        ASSERT_GE(after_music.size(), 2u);
        EXPECT_GE(after_music.back() - before_music.back(), 1300u) << "the caption stays up once the music plays";
    }
}

// The whole screen runs inside one frame of the main loop, so a tap of ESC
// that starts and ends while it shows is for the screen itself to see. Here
// the key is down from 600 ms to 900 ms after the load began, while the
// finished picture is held.
TEST_F(Versus, EscapeTappedWhileItShowsEndsTheGame) {
    struct Case {
        const char* what;
        int load;
    };
    const Case cases[] = {
        {"a match after select", MODE_MATCH_LOAD},
        {"the attract demo after the title", MODE_DEMO_LOAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Reach_Load(c.load));
        const std::uint32_t load_start = fake_platform().now_ms;
        fake_platform().timed_presses = {{VK_ESCAPE, load_start + 600, load_start + 900}};
        fake_platform().cd_plays.clear();
        EXPECT_EQ(Step_Frame(), 0) << "the frame that runs the load ends the game";
        fake_platform().timed_presses.clear();
        EXPECT_EQ(game_mode, c.load) << "no fight began";
        const std::uint32_t exit_ms = fake_platform().now_ms - load_start;
        EXPECT_GE(exit_ms, 600u);
        EXPECT_LT(exit_ms, 900u) << "while the key was down";
        ASSERT_FALSE(fake_platform().cd_plays.empty());
        EXPECT_EQ(fake_platform().cd_plays.back(), versus_music_track) << "the finished picture was held";
        EXPECT_EQ(fake_platform().cd_playing_track, 0) << "the way out that stops the music";
    }
}

TEST_F(Versus, TheCaptionNamesTheMatch) {
    struct Case {
        const char* what;
        std::array<int, 2> humans;
        int demo, stage;
        std::vector<int> shown, hidden;
    };
    // 84/85 the stage caption, 86/87 the final stage, 88 the versus mark,
    // 0..9 the stage digits.
    const Case cases[] = {
        {"two people", {1, 1}, 0, 3, {88}, {84, 86, 4}},
        {"a demo fight, whatever the stage", {0, 0}, 1, 10, {88}, {84, 86}},
        {"the final stage", {1, 0}, 0, 10, {86, 87}, {84, 88, 1, 0}},
        {"stage 9 shows 10", {1, 0}, 0, 9, {84, 85, 1, 0}, {86, 88}},
        {"the first stage shows 1", {0, 1}, 0, 0, {84, 85, 1}, {0, 2, 88}},
        {"stage 4 shows 5", {1, 0}, 0, 4, {84, 85, 5}, {4, 6, 88}},
    };
    selection = {3, 18};  // one character in both costumes: one portrait
    ASSERT_EQ(Load_Versus_Textures(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        is_human = c.humans;
        demo_match = c.demo;
        ladder_stage = c.stage;
        gl::reset_recording();
        Play_Versus_Intro();
        EXPECT_EQ(gl::recording().swaps, versus_intro_frames);
        EXPECT_EQ(gl::recording().color_clears, 1) << "only the white frame clears the colour";
        for (int id : c.shown) EXPECT_TRUE(Drew(id)) << "sprite " << id;
        for (int id : c.hidden) EXPECT_FALSE(Drew(id)) << "sprite " << id;
        EXPECT_TRUE(Drew(94) && Drew(95) && Drew(96) && Drew(97)) << "both portraits and name plates";
        EXPECT_EQ(cd_track, versus_music_track);
    }
    // Both costumes of a character load the same pictures.
    EXPECT_EQ(std::string(texture_file_names[sprite_texture[94]].data()),
              std::string(texture_file_names[sprite_texture[96]].data()));
}

TEST_F(Versus, PortraitsSlideSixteenPixelsAFrameIntoPlace) {
    selection = {0, 9};
    is_human = {1, 0};
    ASSERT_EQ(Load_Versus_Textures(), 1);
    gl::reset_recording();
    Play_Versus_Intro();
    // The last frame has both portraits at rest: player 0's at x 0, player 1's at 256.
    float left_0 = 1e9f, left_1 = 1e9f;
    for (const gl::Recorded_Triangle& t : gl::recording().last_frame) {
        for (const gl::Recorded_Vertex& v : t.vertices) {
            if (t.texture == Texture_Of(94)) left_0 = std::min(left_0, v.x);
            if (t.texture == Texture_Of(96)) left_1 = std::min(left_1, v.x);
        }
    }
    EXPECT_FLOAT_EQ(left_0, 0.0f);
    EXPECT_FLOAT_EQ(left_1, 256.0f);
}

}  // namespace
