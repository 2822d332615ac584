// The staff roll: 24 pictures of 150 counts with their fades, the flying
// prop from the second picture on, the seven camera patterns, the title at 3600.
#include <gtest/gtest.h>

#include <vector>

#include "core/flow_state.h"
#include "fight/fight_camera.h"
#include "tests/unit/screens_fixture.h"

namespace {

using namespace screens_test;

constexpr int veil_sprite = 100;
constexpr int first_picture_sprite = 101;

class Staff_Roll : public Pack_Screen {
protected:
    void SetUp() override {
        Pack_Screen::SetUp();
        game_mode = MODE_STAFF_ROLL;
        staff_roll_setup_pending = 1;
        round_winner = 0;
    }
    void TearDown() override {
        staff_roll_setup_pending = 0;
        staff_roll_counter = 0;
        Pack_Screen::TearDown();
    }

    // Triangles of the last frame drawn with prop 0's pictures.
    static int Prop_Triangles() {
        std::set<unsigned int> prop_textures;
        const Polygon_Sprite& prop = polygon_sprites[0];
        for (int f = 1; f <= prop.max_face; ++f) {
            prop_textures.insert(texture_names[prop.face[static_cast<std::size_t>(f)].texture % texture_slot_count]);
        }
        int count = 0;
        for (const gl::Recorded_Triangle& t : gl::recording().last_frame) count += prop_textures.count(t.texture) ? 1 : 0;
        return count;
    }
};

TEST_F(Staff_Roll, EachCountShowsItsPictureCameraAndProp) {
    Step();  // set-up: the props, the pictures and the music
    EXPECT_EQ(fake_platform().cd_plays, std::vector<int>{13});
    ASSERT_GT(polygon_sprites[0].max_face, 0);
    struct Case {
        int counter;
        int pitch, yaw;
        bool prop;
        int level;
    };
    const Case cases[] = {
        {0, 0, 90, false, 0},             // picture 1: fixed camera, no prop
        {20, 0, 90, false, 200},
        {150 + 2, 0, 54, false, 20},      // picture 2: the prop from count 3 to 44
        {150 + 3, 0, 55, true, 30},
        {150 + 44, 0, 96, true, 255},
        {150 + 45, 0, 97, false, 255},
        {300 + 131, 0, 359, false, 95},   // 130 - 131 wraps to 359
        {450 + 10, -28, 62, true, 100},
        {600 + 100, 62, 30, false, 255},
        {750 + 0, 38, 52, false, 0},
        {900 + 149, -111, 341, false, 0},
        {1050 + 20, 0, 90, true, 200},    // picture 8 starts the cycle again
        {2100 + 30, 0, 90, true, 255},    // picture 15
        {3150 + 30, 0, 90, true, 255},    // picture 22
        {3450 + 140, 0, 350, false, 5},   // picture 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        const int k = c.counter / 150;
        staff_roll_counter = c.counter;
        frame_counter = 0;  // the step makes it odd: the count does not move
        Step();
        ASSERT_EQ(staff_roll_counter, c.counter);
        ASSERT_EQ(game_mode, MODE_STAFF_ROLL);
        const std::vector<gl::Recorded_Triangle> picture = Drawn(first_picture_sprite + k);
        ASSERT_EQ(picture.size(), 2u);
        EXPECT_EQ(picture[0].vertices[0].color[0], c.level);
        for (int other = 0; other < staff_roll_pictures; ++other) {
            if (other != k) {
                EXPECT_EQ(Quads_Of(first_picture_sprite + other), 0) << other;
            }
        }
        const Staff_Roll_Place& place = staff_roll_layout[static_cast<std::size_t>(k)];
        EXPECT_EQ(Left_Edges(first_picture_sprite + k), std::vector<int>{place.x * 16 / 10});
        EXPECT_EQ(Quads_Of(veil_sprite), 1);
        EXPECT_EQ(Prop_Triangles() > 0, c.prop);
        EXPECT_EQ(camera_pitch, c.pitch);
        EXPECT_EQ(camera_yaw, c.yaw);
        EXPECT_EQ(camera_pitch_target, c.pitch);
        EXPECT_EQ(camera_yaw_target, c.yaw);
    }
}

TEST_F(Staff_Roll, CountsEverySecondFrameAndEndsAtTheTitle) {
    Step();
    const int stops_before = fake_platform().cd_stops;
    int frames = 1;
    while (game_mode == MODE_STAFF_ROLL && frames < 8000) {
        Step();
        ++frames;
    }
    EXPECT_EQ(staff_roll_counter, staff_roll_length);
    EXPECT_NEAR(frames, 2 * staff_roll_length, 1);
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(title_setup_pending, 1);
    EXPECT_EQ(fake_platform().cd_stops, stops_before + 1);
}

}  // namespace
