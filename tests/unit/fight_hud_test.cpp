// The fight HUD and announcements as they reach the GL layer: which
// pictures a frame draws, where and how large, on the generated pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/flow_state.h"
#include "graphics/gl_recording.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

struct Rect {
    int x0, y0, x1, y1;  // window pixels, y downward
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// Every drawing of a sprite in the last frame shown: each quad is two
// triangles in a row bound to the sprite's texture.
std::vector<Rect> Drawn(int sprite) {
    const unsigned int texture = texture_names[sprite_texture[static_cast<std::size_t>(sprite)] % texture_slot_count];
    std::vector<Rect> rects;
    const std::vector<gl::Recorded_Triangle>& frame = gl::recording().last_frame;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        if (frame[i].texture != texture || frame[i + 1].texture != texture) continue;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const gl::Recorded_Triangle* t : {&frame[i], &frame[i + 1]}) {
            for (const gl::Recorded_Vertex& v : t->vertices) {
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                y0 = std::min(y0, -v.y), y1 = std::max(y1, -v.y);
            }
        }
        rects.push_back({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
        ++i;
    }
    return rects;
}

int Scaled(int v) { return Scale_Screen_Coordinate(v); }

class Fight_Hud : public Pack_Fight {
protected:
    void SetUp() override {
        Load_Match(0, 1);
        Step(2);
    }
    // Draws one frame of the state set up by the test.
    static void Show() { Step(); }
};

TEST_F(Fight_Hud, PowerGaugesShowTheStockLampAndTheBarOfTheCurrentStock) {
    struct Case {
        int power;
        int lamp_base;
        int partial_width;
        bool full_bar;
    };
    const std::vector<Case> cases{{0, 319, 0, false}, {150, 324, 33, false}, {250, 329, 33, false},
                                  {300, 334, 0, true}};
    for (const Case& c : cases) {
        fighters[0].power = fighters[1].power = c.power;
        fighters[0].power_to_add = fighters[1].power_to_add = 0;
        fighters[0].power_to_spend = fighters[1].power_to_spend = 0;
        Show();
        // The lamp picture cycles with the frame count.
        EXPECT_EQ(Drawn(c.lamp_base + frame_counter % 5).size(), 2u) << c.power;
        // The partial bars: player 0's grows leftward from x 110, player 1's rightward from 219.
        std::vector<Rect> bars = Drawn(348);
        const std::size_t expected_bars = c.full_bar ? 4u : 2u;
        ASSERT_EQ(bars.size(), expected_bars) << c.power;
        std::sort(bars.begin(), bars.end(), [](const Rect& a, const Rect& b) { return a.Width() > b.Width(); });
        if (c.full_bar) {
            EXPECT_EQ(bars[0].Width(), Scaled(67)) << c.power;
            EXPECT_EQ(bars[2].Width(), 0) << c.power;
        } else {
            EXPECT_EQ(bars[0].Width(), Scaled(c.partial_width)) << c.power;
        }
    }
}

TEST_F(Fight_Hud, TheTimerShowsWholeSecondsLeft) {
    time_left = 4725;  // shown as 47
    Show();
    ASSERT_EQ(Drawn(4).size(), 1u);
    ASSERT_EQ(Drawn(7).size(), 1u);
    const Rect tens = Drawn(4)[0];
    const Rect units = Drawn(7)[0];
    EXPECT_EQ(tens.x0, 225);
    EXPECT_EQ(units.x0, 254);
    EXPECT_EQ(tens.y0, 12);
}

TEST_F(Fight_Hud, RoundLampsShowTheRoundsWon) {
    rounds_to_win = 3;
    fighters[0].rounds_won = 2;
    fighters[1].rounds_won = 0;
    Show();
    // Lamps are the pictures on the lamp row (their textures may serve
    // other drawers too).
    const auto on_lamp_row = [](std::vector<Rect> rects) {
        std::erase_if(rects, [](const Rect& r) { return r.y0 != 53; });
        return rects;
    };
    std::vector<Rect> full = on_lamp_row(Drawn(40));
    std::vector<Rect> empty = on_lamp_row(Drawn(41));
    ASSERT_EQ(full.size(), 2u);
    ASSERT_EQ(empty.size(), 4u);
    std::vector<int> full_x;
    for (const Rect& r : full) full_x.push_back(r.x0);
    std::sort(full_x.begin(), full_x.end());
    EXPECT_EQ(full_x, (std::vector<int>{172, 192}));
    for (const Rect& r : full) EXPECT_EQ(r.y0, 53);
}

TEST_F(Fight_Hud, TheComboCaptionShowsTheCountOfTheLeftPlayerFirst) {
    fighters[0].combo_count = 12;
    fighters[0].combo_display = 26;  // counts down to 25 before it is drawn
    fighters[1].combo_count = 3;
    fighters[1].combo_display = 26;
    Show();
    ASSERT_EQ(Drawn(309).size(), 1u);
    EXPECT_EQ(Drawn(309)[0].x0, Scaled(10));
    ASSERT_EQ(Drawn(128).size(), 1u);  // "1"
    ASSERT_EQ(Drawn(129).size(), 1u);  // "2"
    EXPECT_EQ(Drawn(128)[0].Width(), Scaled(36));
    EXPECT_EQ(Drawn(129)[0].x0, Scaled(94));
    EXPECT_EQ(first_attack_caption, -1);
}

TEST_F(Fight_Hud, AComboCountPast99ShowsTwoDigits) {
    fighters[1].combo_count = 123;
    fighters[1].combo_display = 10;
    Show();
    EXPECT_EQ(Drawn(127 + 9).size(), 2u);  // shown as 99
}

TEST_F(Fight_Hud, TheCreditLineShowsCoinsOverCoinsPerCreditFromTwoUp) {
    struct Case {
        int credits, coins_per_credit, coins_pending;
        std::vector<int> digits;  // sprite ids after the title
        bool slash;
    };
    const std::vector<Case> cases{
        {3, 1, 0, {405}, false},
        {3, 2, 1, {409, 404}, true},
        {7, 2, 0, {403, 406, 404}, true},
    };
    for (const Case& c : cases) {
        gl::reset_recording();
        credits = c.credits;
        coins_per_credit = c.coins_per_credit;
        coins_pending = c.coins_pending;
        Draw_Credits(25, 4);
        Swap_Buffers();
        EXPECT_EQ(Drawn(413).size(), 1u);
        EXPECT_EQ(Drawn(412).size(), c.slash ? 1u : 0u) << c.credits;
        for (const int id : c.digits) EXPECT_GE(Drawn(id).size(), 1u) << c.credits << " digit " << id;
    }
    coins_per_credit = 1;
    coins_pending = 0;
}

// The glows sit on the 320 x 240 layout: they zoom about the words' centre
// and land on the words, in window pixels 1.6 times as large.
TEST_F(Fight_Hud, TheRoundAndFightGlowsAreScaledToTheLayout) {
    struct Case {
        int shot_frame;  // -1: the fight call
        int intro_count;
        int rounds_played;
        int glow;
        Rect layout;  // on the 320 x 240 grid
    };
    const std::vector<Case> cases{
        {20, 0, 0, 397, {20, 110, 300, 150}},    // zooming in: 6 steps out
        {30, 0, 1, 397, {80, 110, 240, 150}},    // fading on its words
        {30, 0, 2, 398, {82, 90, 244, 170}},     // the final round of two
        {-1, 10, 0, 399, {-34, 34, 350, 226}},   // the fight glow zooming in
        {-1, 20, 0, 399, {78, 90, 238, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glow);
        SCOPED_TRACE(c.shot_frame);
        fighters[0].rounds_won = (c.rounds_played + 1) / 2;
        fighters[1].rounds_won = c.rounds_played / 2;
        intro_shot = c.shot_frame >= 0 ? 0 : -1;
        camera_paths[0].current_frame = c.shot_frame >= 0 ? c.shot_frame : 0;
        intro_counter = c.intro_count;
        Show();
        std::vector<Rect> glows = Drawn(c.glow);
        std::erase_if(glows, [](const Rect& r) { return r.Width() < Scaled(150); });
        ASSERT_EQ(glows.size(), 1u);
        EXPECT_EQ(glows[0].x0, Scaled(c.layout.x0));
        EXPECT_EQ(glows[0].y0, Scaled(c.layout.y0));
        EXPECT_EQ(glows[0].Width(), Scaled(c.layout.Width()));
        EXPECT_EQ(glows[0].Height(), Scaled(c.layout.Height()));
    }
}

// A glow adds its light at every level: the level dims the glow's colour but
// never the picture behind it, and its black ground never shows as a box,
// whether it zooms in or fades out over its words.
TEST_F(Fight_Hud, TheGlowsAddLightWithoutDimmingWhatIsBehind) {
    struct Case {
        int shot_frame;  // -1: the fight call
        int intro_count;
        int glow;
        std::uint8_t level;
    };
    const std::vector<Case> cases{
        {5, 0, 397, 50},     // zooming in, dim
        {40, 0, 397, 60},    // fading out on its words
        {-1, 5, 399, 50},
        {-1, 27, 399, 55},
    };
    const unsigned int fight_words = texture_names[sprite_texture[20] % texture_slot_count];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot_frame);
        SCOPED_TRACE(c.intro_count);
        intro_shot = c.shot_frame >= 0 ? 0 : -1;
        camera_paths[0].current_frame = c.shot_frame >= 0 ? c.shot_frame : 0;
        intro_counter = c.intro_count;
        Show();
        const unsigned int texture = texture_names[sprite_texture[static_cast<std::size_t>(c.glow)] % texture_slot_count];
        int glow_triangles = 0;
        bool after_glow = false;
        for (const gl::Recorded_Triangle& t : gl::recording().last_frame) {
            if (t.texture == texture) {
                ++glow_triangles;
                after_glow = true;
                EXPECT_EQ(t.blend_source, gl::SRC_ALPHA);
                EXPECT_EQ(t.blend_destination, gl::SRC_ALPHA);
                EXPECT_EQ(t.vertices[0].color[0], c.level);
                EXPECT_EQ(t.vertices[0].color[3], 255);
            } else if (after_glow && t.texture != fight_words) {
                // What the announcements draw after a fading glow is blended as usual.
                EXPECT_EQ(t.blend_destination, gl::ONE_MINUS_SRC_ALPHA);
            }
        }
        EXPECT_EQ(glow_triangles, 2);
    }
}

TEST_F(Fight_Hud, AChallengerPictureHidesEverythingElseUntilTheJoinIsTaken) {
    joining_player = 2;
    join_countdown = 3;
    Show();
    ASSERT_EQ(Drawn(27).size(), 1u);
    // In window pixels: 256 wide on the layout it would leave the screen.
    const Rect picture = Drawn(27)[0];
    EXPECT_EQ(picture.x0, 76);
    EXPECT_EQ(picture.y0, 101);
    EXPECT_EQ(picture.Width(), 256);
    EXPECT_EQ(picture.Height(), 64);
    EXPECT_EQ(join_countdown, 2);
    EXPECT_EQ(game_mode, MODE_FIGHT);
    Step(2);
    EXPECT_EQ(game_mode, MODE_SELECT);
}

TEST_F(Fight_Hud, TheKeyChangePictureBlinksInWindowPixels) {
    reversed_controls[0] = 1;
    reversed_controls_frames[0] = 1;
    frame_counter = 45;
    Show();
    ASSERT_EQ(Drawn(414).size(), 1u);
    const Rect picture = Drawn(414)[0];
    EXPECT_EQ(picture.x0, 84);
    EXPECT_EQ(picture.y0, 167);
    EXPECT_EQ(picture.Width(), 256);
    EXPECT_EQ(picture.Height(), 32);
    frame_counter = 5;
    Show();
    EXPECT_EQ(Drawn(414).size(), 0u);
}

TEST_F(Fight_Hud, TheDemoShowsOnlyItsBanner) {
    demo_match = 1;
    Show();
    ASSERT_EQ(Drawn(445).size(), 1u);
    EXPECT_EQ(Drawn(316).size(), 0u);
    const Rect banner = Drawn(445)[0];
    EXPECT_EQ(banner.x0, Scaled(2));
    EXPECT_EQ(banner.y0, Scaled(7));
    EXPECT_EQ(banner.Width(), Scaled(static_cast<int>(sprite_width[445])));
    demo_match = 0;
}

}  // namespace
