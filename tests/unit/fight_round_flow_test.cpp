// A round through the real per-frame routine on the generated pack: the
// clock and its time-up, the judgement, the knock-out countdown, the KO
// replay, the round-end replay with its skip, the win pose and the
// challenger.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/ai.h"
#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "graphics/gl_recording.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

class Round_Flow : public Pack_Fight {
protected:
    void SetUp() override { Load_Match(0, 1); }

    static int Count_Announcer(int id) {
        const std::vector<int> played = Played_Sound_Ids();
        return static_cast<int>(std::count(played.begin(), played.end(), id));
    }

    // Knocks player `loser` out on the next live frame.
    static void Knock_Out(int loser) {
        Fighter& f = fighters[static_cast<std::size_t>(loser)];
        f.pending_damage = f.life;
    }

    // Holds the start button (button 4) of a player's pad.
    static void Press_Start(int player) {
        const auto p = static_cast<std::size_t>(player);
        fake_platform().joystick_present[p] = true;
        fake_platform().joysticks[p].buttons = 0x8;
        input_source[p].device = player;
    }
    static void Release_Start(int player) { fake_platform().joysticks[static_cast<std::size_t>(player)].buttons = 0; }
};

TEST_F(Round_Flow, TheClockRunsOutOnThe3001stTimerCallAndTheJudgementComes60FramesLater) {
    // The first call after the intro restarts the clock; 3000 more bring it
    // to the full time, the next one is over it.
    Step();
    ASSERT_EQ(round_clock, 0);
    for (int call = 1; call < 3000; ++call) ASSERT_EQ(Step_Frame(), -1);
    EXPECT_EQ(round_clock, 5998);
    EXPECT_EQ(time_left, 2);
    Step();
    EXPECT_EQ(time_left, 0);
    EXPECT_EQ(time_up, 0);
    Step();
    EXPECT_EQ(time_up, 1);
    EXPECT_EQ(Count_Announcer(145), 1);

    // Equal life before match point: both score and the next round starts
    // at once, without a win pose.
    for (int frame = 1; frame < 59; ++frame) ASSERT_EQ(Step_Frame(), -1);
    EXPECT_EQ(time_up, 1);
    Step();
    EXPECT_EQ(time_up, 0);
    EXPECT_EQ(fighters[0].rounds_won, 1);
    EXPECT_EQ(fighters[1].rounds_won, 1);
    EXPECT_EQ(round_finished, 0);
    EXPECT_NE(intro_shot, -1);
}

TEST_F(Round_Flow, TheHigherLifeWinsAJudgedRound) {
    fighters[1].life = 40;
    time_up = 1;
    time_up_frames = 1;
    Step(59);
    EXPECT_GE(round_finished, 1);
    EXPECT_EQ(round_winner, 0);
    EXPECT_EQ(round_state, 2);
    EXPECT_EQ(fighters[0].rounds_won, 1);
    EXPECT_TRUE(fighters[0].move == move_win_pose_a || fighters[0].move == move_win_pose_b);
    EXPECT_EQ(fighters[1].move, move_lying);
}

TEST_F(Round_Flow, ADrawnMatchPointGoesToTheCpuSide) {
    is_human[1] = 0;
    fighters[0].rounds_won = fighters[1].rounds_won = 1;
    time_up = 1;
    time_up_frames = 59;
    Step();
    EXPECT_EQ(round_winner, 1);
    EXPECT_EQ(fighters[1].rounds_won, 2);
    EXPECT_EQ(fighters[0].rounds_won, 1);
}

TEST_F(Round_Flow, AKnockOutCountsDownAndHandsOverToTheRoundEndReplay) {
    Step(5);
    Knock_Out(1);
    Step();
    EXPECT_EQ(round_state, 1);
    EXPECT_EQ(round_winner, 0);
    EXPECT_EQ(fighters[0].rounds_won, 1);
    EXPECT_EQ(record_after_ko, 100);
    EXPECT_EQ(ko_replay_pass, 0);
    const int countdown = ko_countdown;
    EXPECT_TRUE(countdown == 499 || countdown == 149) << countdown;
    // The round is over when the countdown ends or, sooner, once the loser
    // lies on the floor.
    int frames = 0;
    while (round_state == 1 && frames <= countdown) {
        ASSERT_EQ(Step_Frame(), -1);
        frames += 1;
    }
    EXPECT_EQ(round_state, 2);
    EXPECT_LE(frames, countdown);
    EXPECT_EQ(round_replay_on, 1);

    // 50 live frames of waiting, then 250 played frames, then the win pose.
    ASSERT_TRUE(Step_Until([] { return round_replay_wait >= 50; }, 60));
    int played = 0;
    while (round_finished == 0 && played <= 300) {
        ASSERT_EQ(Step_Frame(), -1);
        played += 1;
    }
    EXPECT_EQ(played, 250);
    EXPECT_EQ(round_replay_on, 0);
    EXPECT_TRUE(fighters[0].move == move_win_pose_a || fighters[0].move == move_win_pose_b);
    EXPECT_EQ(fighters[1].move, move_lying);
}

TEST_F(Round_Flow, StartSkipsTheRoundEndReplay) {
    Knock_Out(1);
    ASSERT_TRUE(Step_Until([] { return round_replay_wait >= 50; }, 600));
    Step(10);
    ASSERT_EQ(round_finished, 0);
    Press_Start(0);
    Step();
    Release_Start(0);
    EXPECT_GE(round_finished, 1);
}

TEST_F(Round_Flow, TheKoReplayShowsTheLast30FramesTwiceAndPutsTheFightersBack) {
    Step(40);
    fighters[0].super_active = 1;
    Knock_Out(1);
    Step();
    ASSERT_EQ(ko_replay_pass, 1);
    const std::array<Ko_Copy, 2> copy = ko_copy;
    Step(29);
    EXPECT_EQ(ko_replay_pass, 1);
    Step();
    EXPECT_EQ(ko_replay_pass, 2);
    Step(29);
    EXPECT_EQ(ko_replay_pass, 2);
    // The call that ends the second pass also runs a live frame.
    Step();
    EXPECT_EQ(ko_replay_pass, 0);
    for (std::size_t p = 0; p < 2; ++p) EXPECT_EQ(ko_copy[p].move, copy[p].move);
}

TEST_F(Round_Flow, AChallengerOnACpuSideStopsTheFightUntilTheJoinIsAccepted) {
    is_human[1] = 0;
    Step(3);
    Press_Start(1);
    Step();
    Release_Start(1);
    EXPECT_EQ(joining_player, 2);
    EXPECT_EQ(Count_Announcer(167), 1);
    const std::uint64_t frozen = fighters[0].frame_cursor;
    Step();
    EXPECT_EQ(static_cast<std::uint64_t>(fighters[0].frame_cursor), frozen);
    Step(2);
    EXPECT_EQ(game_mode, MODE_SELECT);
    EXPECT_EQ(is_human[1], 1);
    EXPECT_EQ(versus_stage_side, 1);
    EXPECT_EQ(joining_player, 0);
}

// A match won between two people counts for the winner's streak once, when
// a challenger takes the loser's side, not on every frame before that.
TEST_F(Round_Flow, AWonMatchAddsToTheStreakOnceAtTheJoin) {
    fighters[1].rounds_won = rounds_to_win;
    Step(5);
    EXPECT_EQ(fighters[1].win_streak, 0);
    Press_Start(0);
    Step();
    Release_Start(0);
    EXPECT_EQ(joining_player, 1);
    EXPECT_EQ(fighters[1].win_streak, 1);
}

// Once the CPU has won the match, its side changes hands only at a join:
// a beaten player stays human until someone presses start, and a challenger
// on the winning CPU's side leaves the beaten side to the CPU. During the
// knock-out countdown the beaten player's buttons read as released.
TEST_F(Round_Flow, ACpuWinHandsTheBeatenSideOverOnlyAtAChallengersJoin) {
    struct Case {
        const char* what;
        int presses;  // the side that presses start, -1 none
        std::array<int, 2> humans_after;
        int joining_after;
    };
    const Case cases[] = {
        {"no press", -1, {1, 0}, 0},
        {"the beaten player", 0, {1, 0}, 0},
        {"a challenger on the CPU's side", 1, {0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        is_human = {1, 0};
        fighters[1].rounds_won = rounds_to_win - 1;
        Step(3);
        Knock_Out(0);
        Step();
        ASSERT_EQ(round_state, 1);
        Step(5);
        if (c.presses >= 0) Press_Start(c.presses);
        Step();
        if (c.presses >= 0) Release_Start(c.presses);
        EXPECT_EQ(is_human, c.humans_after);
        EXPECT_EQ(joining_player, c.joining_after);
        EXPECT_EQ(credits, c.joining_after != 0 ? 99 : 100) << "free play holds 100 at the start of a frame";
    }
}

TEST_F(Round_Flow, StartOnASidePlayingForTheMatchIsNoJoin) {
    Press_Start(1);
    Step();
    EXPECT_EQ(joining_player, 0);
    EXPECT_EQ(game_mode, MODE_FIGHT);
}

TEST_F(Round_Flow, ALateFrameAdvancesTheClockButNeitherDrawsNorMovesTheGauges) {
    Step(3);
    fighters[1].pending_damage = 10;
    fighters[1].drain_delay = 0;
    const int life = fighters[1].life;
    const int clock = round_clock;
    const int swaps = gl::recording().swaps;
    fake_platform().now_ms += static_cast<std::uint32_t>(2 * frame_period_ms);
    Step();
    EXPECT_EQ(gl::recording().swaps, swaps);
    EXPECT_EQ(fighters[1].life, life);
    EXPECT_EQ(round_clock, clock + 2);
    Step();
    EXPECT_EQ(gl::recording().swaps, swaps + 1);
    EXPECT_EQ(fighters[1].life, life - 1);
}

TEST_F(Round_Flow, WhiteFlashFramesHoldTheClock) {
    Step(3);
    white_flash_frames = 2;
    const int clock = round_clock;
    Step(2);
    EXPECT_EQ(round_clock, clock);
    EXPECT_EQ(white_flash_frames, 0);
    Step();
    EXPECT_EQ(round_clock, clock + 2);
}

// The fake clock only moves when the game waits, so the time waited is the
// time the frames took: every intro frame but the first waits its period.
TEST_F(Round_Flow, ARoundIntroTakesItsFramesPacedTime) {
    for (const int won : {0, 1}) {
        SCOPED_TRACE(won);
        fighters[0].rounds_won = won;
        Step(3);
        Init_Round();
        const std::uint32_t waited = fake_platform().waited_ms;
        int frames = 0;
        while (intro_shot != -1 || intro_counter != 0) {
            ASSERT_LT(frames, 1000);
            Step();
            ++frames;
        }
        EXPECT_GT(frames, 45);
        EXPECT_GE(fake_platform().waited_ms - waited, static_cast<std::uint32_t>((frames - 1) * frame_period_ms));
        EXPECT_LE(fake_platform().waited_ms - waited, static_cast<std::uint32_t>((frames + 1) * frame_period_ms));
    }
}

TEST_F(Round_Flow, TheFirstRoundOpensWithTheLongIntroShot) {
    Init_Round();
    EXPECT_EQ(intro_shot, 2);
    EXPECT_EQ(camera_paths[0].current_frame, -30);
    fighters[0].rounds_won = 1;
    frame_counter = 7;
    Init_Round();
    EXPECT_EQ(intro_shot, 1);
}

}  // namespace
