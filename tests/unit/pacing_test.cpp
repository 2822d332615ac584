// Frame pacing on the fake clock: waits, skipped draws, the tick wrap.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

class Pacing : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void TearDown() override { Set_Frame_Rate(65); }

    void Advance(std::uint32_t ms) { fake_platform().now_ms += ms; }
    std::uint32_t Waited() const { return fake_platform().waited_ms; }
};

TEST_F(Pacing, WholeMillisecondPeriodsOfEachRate) {
    const std::pair<int, int> cases[] = {{65, 15}, {58, 17}, {40, 25}, {80, 12}};
    for (auto [fps, period] : cases) {
        Set_Frame_Rate(fps);
        EXPECT_EQ(frame_period_ms, period) << fps;
        // The first frame of a schedule is on time; an instant second frame
        // waits out exactly one period.
        const std::uint32_t before = Waited();
        EXPECT_EQ(Pace_Frame(), 1);
        EXPECT_EQ(Pace_Frame(), 1);
        EXPECT_EQ(Waited() - before, static_cast<std::uint32_t>(period)) << fps;
    }
}

TEST_F(Pacing, RatesOfZeroOrBelowAreRefused) {
    Set_Frame_Rate(40);
    for (int fps : {0, -5}) {
        Set_Frame_Rate(fps);
        EXPECT_EQ(frames_per_second, 40);
        EXPECT_EQ(frame_period_ms, 25);
    }
}

TEST_F(Pacing, AnEarlyFrameWaitsOutItsPeriod) {
    Set_Frame_Rate(65);
    Pace_Frame();  // balance now -15
    Advance(5);
    const std::uint32_t before = Waited();
    EXPECT_EQ(Pace_Frame(), 1);
    EXPECT_EQ(Waited() - before, 10u);
    EXPECT_EQ(pace_balance, -15);
}

TEST_F(Pacing, ALateFrameWithinOnePeriodDrawsAndShortensTheNext) {
    Set_Frame_Rate(65);
    Pace_Frame();
    Advance(20);
    EXPECT_EQ(Pace_Frame(), 1);
    EXPECT_EQ(Waited(), 0u);
    EXPECT_EQ(pace_balance, -10);
    Advance(4);
    Pace_Frame();
    EXPECT_EQ(Waited(), 6u);
}

TEST_F(Pacing, AStallSkipsDrawingUntilTheDebtIsPaid) {
    Set_Frame_Rate(65);
    Advance(100);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Pace_Frame());
    // 100 - 15 = 85 owed; each skipped frame pays one period.
    EXPECT_EQ(draws, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(Waited(), 5u);  // the first drawn frame was 5 ms early
}

TEST_F(Pacing, TheTickWrapStillCountsTheElapsedTime) {
    fake_platform().now_ms = 4 * 32768 + 32760;
    Set_Frame_Rate(65);
    EXPECT_EQ(last_tick, 32760);
    Advance(13);
    EXPECT_EQ(Pace_Frame(), 1);
    EXPECT_EQ(pace_now, 5);
    EXPECT_EQ(pace_balance, 13 - 15);
    EXPECT_EQ(Waited(), 0u);
}

TEST_F(Pacing, AnUnpacedScreenWaitsWhenEarlyAndNeverCarriesLateness) {
    Set_Frame_Rate(65);
    Pace_Unpaced_Screen();
    Advance(3);
    Pace_Unpaced_Screen();
    EXPECT_EQ(Waited(), 12u);

    // A stall is forgiven: the next frame still gets one whole period.
    Advance(500);
    Pace_Unpaced_Screen();
    EXPECT_EQ(Waited(), 12u);
    Advance(5);
    Pace_Unpaced_Screen();
    EXPECT_EQ(Waited(), 22u);
}

TEST_F(Pacing, AnUnpacedScreenRunsAtTheCurrentRate) {
    // An instant frame loop: every frame costs one period of the rate in force.
    for (auto [fps, period] : {std::pair{58, 17}, std::pair{80, 12}}) {
        Set_Frame_Rate(fps);
        Pace_Unpaced_Screen();
        const std::uint32_t before = Waited();
        for (int i = 0; i < 10; ++i) Pace_Unpaced_Screen();
        EXPECT_EQ(Waited() - before, static_cast<std::uint32_t>(10 * period)) << fps;
    }
}

}  // namespace
