// The start-up notices: two pictures with 60-frame fades, 520 frames whether
// drawn or not, then the opening; a later entry starts again from the top.
#include <gtest/gtest.h>

#include <vector>

#include "core/flow_state.h"
#include "tests/unit/screens_fixture.h"

namespace {

using namespace screens_test;

constexpr int header_sprite = 0;
constexpr int hardware_sprite = 1;
constexpr int shade_sprite = 2;

class Notices : public Pack_Screen {
protected:
    void SetUp() override {
        Pack_Screen::SetUp();
        ASSERT_EQ(Load_Startup_Notice_Textures(), 1);
        game_mode = MODE_STARTUP_NOTICE;
        notice_setup_pending = 1;
        // A leftover nonzero count, so the test shows the set-up restarts the count: the first
        // step leaves notice_frames at 1, not 301.
        notice_frames = 300;  // left over from an earlier visit
        opening_setup_pending = 0;
    }
    void TearDown() override {
        notice_setup_pending = 1;
        notice_frames = 0;
        opening_setup_pending = 0;
        Pack_Screen::TearDown();
    }
    // Reads the fourth colour component of the first vertex of the last shade triangle in the last
    // frame, or gives -1 when no shade triangle was drawn.
    static int Shade_Level() {
        const std::vector<gl::Recorded_Triangle> shade = Drawn(shade_sprite);
        return shade.empty() ? -1 : shade.back().vertices[0].color[3];
    }
};

TEST_F(Notices, ShowBothPicturesWithTheirFadesThenTheOpening) {
    struct Check {
        int frame;
        int picture;
        int shade;  // -1: none
    };
    // For the first picture the shade goes from 250 at frame 1 to 0 at frame 60, is absent from 61
    // to 250, then rises from 4 at 251 to 255 at 310. The second picture repeats this 310 frames
    // later, ending at 520.
    const Check checks[] = {{1, header_sprite, 250},   {60, header_sprite, 0},    {61, header_sprite, -1},
                            {250, header_sprite, -1},  {251, header_sprite, 4},   {310, header_sprite, 255},
                            {311, hardware_sprite, 250}, {370, hardware_sprite, 0}, {371, hardware_sprite, -1},
                            {461, hardware_sprite, 4}, {520, hardware_sprite, 255}};
    std::size_t next = 0;
    for (int frame = 1; frame <= notice_length; ++frame) {
        Step();
        ASSERT_EQ(notice_frames, frame);
        ASSERT_EQ(game_mode, frame < notice_length ? MODE_STARTUP_NOTICE : MODE_OPENING) << "frame " << frame;
        // checks is sorted by frame, so one index walks it. The final check on next proves every
        // checkpoint was reached.
        if (next < std::size(checks) && checks[next].frame == frame) {
            const Check& c = checks[next++];
            EXPECT_EQ(Quads_Of(c.picture), 1) << "frame " << frame;
            EXPECT_EQ(Quads_Of(c.picture == header_sprite ? hardware_sprite : header_sprite), 0) << "frame " << frame;
            EXPECT_EQ(Shade_Level(), c.shade) << "frame " << frame;
        }
    }
    EXPECT_EQ(next, std::size(checks));
    EXPECT_EQ(opening_setup_pending, 1) << "the opening starts from its set-up";
}

TEST_F(Notices, LateFramesStillCountAndALaterEntryStartsAgain) {
    const int swaps_before = gl::recording().swaps;
    // Each Step_Late moves the fake clock a second ahead, so few frames are drawn. notice_frames
    // still counts every call, and the mode changes only on the notice_length-th step.
    Step_Late(notice_length - 1);
    EXPECT_EQ(game_mode, MODE_STARTUP_NOTICE);
    Step_Late();
    EXPECT_EQ(game_mode, MODE_OPENING);
    EXPECT_LT(gl::recording().swaps - swaps_before, 10) << "hardly any frame was drawn";

    // Setting the mode back by hand shows that a new entry counts from 1 again instead of carrying
    // on from notice_length.
    game_mode = MODE_STARTUP_NOTICE;
    Step();
    EXPECT_EQ(notice_frames, 1);
    EXPECT_EQ(game_mode, MODE_STARTUP_NOTICE);
}

}  // namespace
