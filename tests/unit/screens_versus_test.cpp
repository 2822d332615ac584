// The versus intro: inside the match and demo loads, 19 frames with a white
// one, the caption of the match, then the versus music.
#include "core/flow_state.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

using screens_flow::Flow;

class Versus : public Flow {};

TEST_F(Versus, TheMatchLoadShowsNineteenFramesThenTheVersusTrack) {
    for (int load : {MODE_MATCH_LOAD, MODE_DEMO_LOAD}) {
        is_human = {1, 0};
        selection = {2, selection_unchosen};
        game_mode = load;
        gl::reset_recording();
        fake_platform().cd_plays.clear();
        Step();
        ASSERT_EQ(game_mode, MODE_FIGHT);
        // The intro's 19, its closing swap, and the load's two black frames.
        EXPECT_EQ(gl::recording().swaps, versus_intro_frames + 3) << "load " << load;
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
