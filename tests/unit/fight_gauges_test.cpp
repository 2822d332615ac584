// The life and power gauges: the drain toward pending damage, power spent
// and filled, and the two life bars with the damage still to drain.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "fight/round_flow.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Resets the shared fighters array and damage_level both before and after each test, so values set
// in one test never reach the next; the case loops below also call SetUp themselves for each case.
class Gauges : public ::testing::Test {
protected:
    void SetUp() override {
        fighters = {};
        damage_level = 2;
    }
    void TearDown() override {
        fighters = {};
        damage_level = 2;
    }
};

// Trace: drain_delay counts down first, 2 to 1 and then 1 to 0, with life untouched. Only on the
// following call does one point move from pending_damage off life per call, 10/2 to 9/1 to 8/0.
// Once pending_damage is 0, further calls change nothing.
TEST_F(Gauges, PendingDamageDrainsFromLifeOnceTheDelayRunsOut) {
    Fighter& f = fighters[0];
    f.life = 10;
    f.pending_damage = 2;
    f.drain_delay = 2;
    struct Step {
        int life, pending, delay;
    };
    const Step steps[] = {{10, 2, 1}, {10, 2, 0}, {9, 1, 0}, {8, 0, 0}, {8, 0, 0}};
    for (const Step& s : steps) {
        Update_Gauges();
        EXPECT_EQ(f.life, s.life);
        EXPECT_EQ(f.pending_damage, s.pending);
        EXPECT_EQ(f.drain_delay, s.delay);
    }
}

// Life 1 with 3 pending: life is held at 0 after the first point, while pending_damage keeps
// draining to 0 over the remaining calls.
TEST_F(Gauges, LifeStopsAtZeroWhileMoreDamageDrains) {
    Fighter& f = fighters[1];
    f.life = 1;
    f.pending_damage = 3;
    for (int i = 0; i < 3; ++i) Update_Gauges();
    EXPECT_EQ(f.life, 0);
    EXPECT_EQ(f.pending_damage, 0);
}

// Each call applies up to 2 of power_to_spend and 1 of power_to_add, with power kept between 0 and
// 300. The queued amounts are used up even when the clamp swallows them. In the last row one call
// spends 2 and adds 1, so 100 becomes 99 with 1 still to add.
TEST_F(Gauges, PowerIsSpentTwoAtATimeAndFilledOneAtATimeWithinItsRange) {
    struct Case {
        const char* name;
        int power, to_spend, to_add, frames;
        int power_after, spend_after, add_after;
    };
    const Case cases[] = {
        {"spending", 100, 4, 0, 3, 96, 0, 0},
        {"spending past empty", 1, 4, 0, 2, 0, 0, 0},
        {"filling", 100, 0, 3, 4, 103, 0, 0},
        {"filling past full", 299, 0, 3, 3, 300, 0, 0},
        {"both at once", 100, 2, 2, 1, 99, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Fighter& f = fighters[0];
        f.power = c.power;
        f.power_to_spend = c.to_spend;
        f.power_to_add = c.to_add;
        for (int i = 0; i < c.frames; ++i) Update_Gauges();
        EXPECT_EQ(f.power, c.power_after) << c.name;
        EXPECT_EQ(f.power_to_spend, c.spend_after) << c.name;
        EXPECT_EQ(f.power_to_add, c.add_after) << c.name;
    }
}

// The window rectangle of the sprite drawn with a texture name.
struct Bar {
    // Both edges start at the extreme float values, so the first vertex seen sets them.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    int triangles = 0;
};

class Life_Bars : public Gauges {
protected:
    // These equal the texture names that SetUp gives sprites 346 and 347 (9000 plus the id).
    static constexpr unsigned int green = 9346, yellow = 9347;
    void SetUp() override {
        Gauges::SetUp();
        // The recording is cleared so that Bars sees only the triangles this test draws.
        gl::reset_recording();
        Reset_Sprite_Quads();
        for (int id : {346, 347}) {
            sprite_width[id] = 8;
            sprite_height[id] = 8;
            sprite_texture[id] = id;
            texture_names[id] = 9000u + static_cast<unsigned int>(id);
        }
    }
    // Bars drawn since the last reset, left to right per texture, in order.
    static std::vector<Bar> Bars() {
        std::vector<Bar> bars;
        unsigned int texture = 0;
        for (const auto& t : gl::recording().triangles) {
            // A new bar starts when the texture changes or when the current bar already holds two
            // triangles. Two quads in a row with the same texture therefore count as two bars.
            if (bars.empty() || t.texture != texture || bars.back().triangles == 2) bars.push_back({});
            texture = t.texture;
            Bar& b = bars.back();
            b.triangles += 1;
            for (const auto& v : t.vertices) {
                b.left = std::min(b.left, v.x);
                b.right = std::max(b.right, v.x);
            }
        }
        return bars;
    }
    static float Scaled(int x) { return static_cast<float>(Scale_Screen_Coordinate(x)); }
};

// Life 85 with 25 pending splits into 60 points of green (89 px) and 25 of yellow (126 - 89 = 37
// px). Each side draws its green part first and its yellow part beyond it.
TEST_F(Life_Bars, EachSideShowsWhatIsLeftAndTheDamageStillToDrain) {
    // Life scale 1.49047 at the middle setting: 60 points are 89 pixels, 85 are 126.
    fighters[0].life = fighters[1].life = 85;
    fighters[0].pending_damage = fighters[1].pending_damage = 25;
    Draw_Life_Gauges();
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 4u);
    // Player 0 grows leftward from 134.
    EXPECT_EQ(bars[0].left, Scaled(44));
    EXPECT_EQ(bars[0].right, Scaled(44) + Scaled(89));
    EXPECT_EQ(bars[1].left, Scaled(7));
    EXPECT_EQ(bars[1].right, Scaled(7) + Scaled(37));
    // Player 1 grows rightward from 184.
    EXPECT_EQ(bars[2].left, Scaled(184));
    EXPECT_EQ(bars[2].right, Scaled(184) + Scaled(89));
    EXPECT_EQ(bars[3].left, Scaled(273));
    EXPECT_EQ(bars[3].right, Scaled(273) + Scaled(37));
}

// Pending 100 against life 85 is cut to 85, so the yellow part spans the whole 126 px. The side
// with life 0 adds no triangles, which leaves two bars in all.
TEST_F(Life_Bars, DamageBeyondTheLifeLeftIsCutToIt) {
    fighters[0].life = 85;
    fighters[0].pending_damage = 100;
    fighters[1].life = 0;
    fighters[1].pending_damage = 7;
    Draw_Life_Gauges();
    EXPECT_EQ(fighters[0].pending_damage, 85);
    EXPECT_EQ(fighters[1].pending_damage, 7) << "a side with no life left draws nothing and keeps its damage";
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].left, Scaled(7));
    EXPECT_EQ(bars[1].right, Scaled(7) + Scaled(126)) << "the yellow part is the whole bar";
}

}  // namespace
