// The per-frame routine: dispatch, system keys, coins and credits, counters.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_names.h"

#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"

namespace {

// A test fixture around the per-frame routine: it holds the fake platform for the whole test and
// moves into the content pack while the test runs. SetUp puts back every global the tests read,
// because they outlive a test. SetUp's starting point is the title mode, one coin per credit, no
// credits or pending coins, side 0 human and side 1 CPU.
class Main_Loop : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    // Set when the fixture is built, before SetUp changes directory, so TearDown can return to the
    // directory the run started in.
    std::filesystem::path old_directory = std::filesystem::current_path();

    void SetUp() override {
        // A match load reads the pictures, stage, characters and props of
        // the generated pack.
        std::filesystem::current_path(CONTENT_DIR);
        game_mode = MODE_TITLE;
        frame_counter = 0;
        fight_frame_counter = 0;
        credits = 0;
        coins_pending = 0;
        coins_inserted = 0;
        credits_granted = 0;
        coin_latch = 0;
        demo_match = 0;
        // With a price of one, each counted coin reaches the price on its own.
        coins_per_credit = 1;
        title_setup_pending = 0;
        options_setup_pending = 0;
        select_setup_pending = 0;
        player_input = {};
        is_human = {1, 0};
    }

    void TearDown() override {
        Reset_Fight_World();  // a demo load leaves its demo flag and fighters behind
        std::filesystem::current_path(old_directory);
    }

    // A held key stays down across any number of frames until Release; held_keys is a set, so
    // holding it twice is still one key.
    void Hold(int key) { fake_platform().held_keys.insert(key); }
    void Release(int key) { fake_platform().held_keys.erase(key); }
};

// For a mode with no screen, a frame only advances both counters by one and polls the keys: -1
// means keep running, and nothing is cleared or swapped.
TEST_F(Main_Loop, ModesWithoutHandlerOnlyCountAndPoll) {
    for (int mode : {6, 11, 42, -2, -99}) {
        game_mode = mode;
        frame_counter = 10;
        fight_frame_counter = 20;
        // Cleared for each mode so the zero swap and clear counts belong to this one frame.
        gl::reset_recording();
        EXPECT_EQ(Step_Frame(), -1);
        EXPECT_EQ(game_mode, mode);
        EXPECT_EQ(frame_counter, 11);
        EXPECT_EQ(fight_frame_counter, 21);
        EXPECT_EQ(gl::recording().swaps, 0);
        EXPECT_EQ(gl::recording().color_clears, 0);
    }
}

TEST_F(Main_Loop, BackToSelectClearsDecisionsAndEntersSelect) {
    game_mode = MODE_BACK_TO_SELECT;
    player_decided = {1, 1};
    Step_Frame();
    EXPECT_EQ(game_mode, MODE_SELECT);
    EXPECT_EQ(select_setup_pending, 1);
    EXPECT_EQ(player_decided[0], 0);
    EXPECT_EQ(player_decided[1], 0);
}

TEST_F(Main_Loop, TitleClearsWinStreaksAndSelectEndsTheDemo) {
    fighters[0].win_streak = 3;
    fighters[1].win_streak = 2;
    Step_Frame();
    EXPECT_EQ(fighters[0].win_streak, 0);
    EXPECT_EQ(fighters[1].win_streak, 0);

    game_mode = MODE_SELECT;
    demo_match = 1;
    Step_Frame();
    EXPECT_EQ(demo_match, 0);
}

// From SetUp's state, each frame sets credits to 100 whatever a screen left there, above or below
// it.
TEST_F(Main_Loop, FreePlayHoldsCreditsAtOneHundred) {
    credits = 3;
    Step_Frame();
    EXPECT_EQ(credits, 100);
    credits = -7;  // whatever a screen spent
    Step_Frame();
    EXPECT_EQ(credits, 100);
}

// The latch makes five held frames one coin; the frame after the key is released clears it, so the
// next press counts again.
TEST_F(Main_Loop, HeldCoinKeyCountsOneCoinPerPress) {
    Hold(VK_F1);
    for (int i = 0; i < 5; ++i) Step_Frame();
    EXPECT_EQ(coins_inserted, 1);
    Release(VK_F1);
    Step_Frame();
    EXPECT_EQ(coin_latch, 0);
    Hold(VK_F1);
    Step_Frame();
    EXPECT_EQ(coins_inserted, 2);
}

// Each press takes two frames, one held and one released, so the latch is clear for the next
// press. Pending coins go 1, 2, then reach 3 and become one credit with pending back at 0, then 1
// again.
TEST_F(Main_Loop, EveryThirdCoinGrantsACreditWithThreeCoinsPerCredit) {
    coins_per_credit = 3;
    const int expected_pending[] = {1, 2, 0, 1};
    const int expected_granted[] = {0, 0, 1, 1};
    for (int press = 0; press < 4; ++press) {
        Hold(VK_F1);
        Step_Frame();
        Release(VK_F1);
        Step_Frame();
        EXPECT_EQ(coins_pending, expected_pending[press]) << "press " << press;
        EXPECT_EQ(credits_granted, expected_granted[press]) << "press " << press;
    }
}

// A pending count already at or above the price still grants only one credit and drops to zero.
// For example, 4 pending at price 2 gives one credit and 0 pending, not 3.
TEST_F(Main_Loop, ACoinGrantsACreditOnceThePendingCoinsReachOrPassThePrice) {
    // The options may lower the price below what is already paid.
    struct Case {
        int pending;
        int price;
        int granted;
        int pending_after;
    };
    const Case cases[] = {{0, 2, 0, 1}, {1, 2, 1, 0}, {4, 2, 1, 0}, {2, 1, 1, 0}};
    for (const Case& c : cases) {
        coins_pending = c.pending;
        coins_per_credit = c.price;
        credits_granted = 0;
        // Cleared so the held key counts as a new press in each case.
        coin_latch = 0;
        Hold(VK_F1);
        // Only the key poll runs here, not a whole frame.
        Check_System_Keys();
        Release(VK_F1);
        EXPECT_EQ(credits_granted, c.granted) << c.pending << " of " << c.price;
        EXPECT_EQ(coins_pending, c.pending_after) << c.pending << " of " << c.price;
    }
}

TEST_F(Main_Loop, EnteringTheOptionsDuringADemoEndsTheDemosSilence) {
    game_mode = MODE_FIGHT;
    demo_match = 1;
    Hold(VK_F2);
    Step_Frame();
    EXPECT_EQ(game_mode, MODE_OPTIONS);
    EXPECT_EQ(demo_match, 0);
}

// All three cases must wait the same four 15 ms periods over four frames. The screen that paces
// itself is not paced again.
TEST_F(Main_Loop, EveryFrameTakesOnePeriodWhetherItsScreenPacesOrNot) {
    // Frame-counted timers mean time only when each frame takes its period;
    // a screen that paces itself must not be paced a second time.
    struct Case {
        const char* name;
        int mode;
    };
    const Case cases[] = {{"no handler", 6}, {"unpaced screen", MODE_TITLE}, {"paced screen", MODE_STARTUP_NOTICE}};
    for (const Case& c : cases) {
        game_mode = c.mode;
        notice_setup_pending = 1;
        title_idle_frames = 0;
        Set_Frame_Rate(65);
        Step_Frame();  // the first frame of a schedule is on time
        const std::uint32_t before = fake_platform().waited_ms;
        for (int i = 0; i < 4; ++i) Step_Frame();  // frames that cost nothing
        EXPECT_EQ(fake_platform().waited_ms - before, 4u * 15u) << c.name;
        EXPECT_EQ(game_mode, c.mode) << c.name;
    }
    // SetUp does not reset this flag, so it is set back for the tests that follow.
    notice_setup_pending = 1;
}

// Player 2's start counts as a coin and also zeroes the title idle count and the continue count.
TEST_F(Main_Loop, StartInFreePlayIsACoinAndResetsTheCountdowns) {
    title_idle_frames = 50;
    continue_count = 9;
    player_input[1].start_pressed = 1;
    Check_System_Keys();
    EXPECT_EQ(coins_inserted, 1);
    EXPECT_EQ(title_idle_frames, 0);
    EXPECT_EQ(continue_count, 0);
}

// While F1 holds the coin latch, Escape is ignored and each frame returns -1. Releasing F1 lets
// the next frame return 0.
TEST_F(Main_Loop, EscapeIsSkippedWhileTheCoinKeyStaysLatched) {
    Hold(VK_F1);
    Step_Frame();  // coin counted, latch set
    Hold(VK_ESCAPE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step_Frame(), -1);
    Release(VK_F1);
    EXPECT_EQ(Step_Frame(), 0);
}

// Both keys go down on the same frame: the coin is counted and Escape still ends the routine.
TEST_F(Main_Loop, EscapeOnTheFirstFrameOfACoinPressStillExits) {
    Hold(VK_F1);
    Hold(VK_ESCAPE);
    EXPECT_EQ(Step_Frame(), 0);
    EXPECT_EQ(coins_inserted, 1);
}

// The system keys are polled before the frame's screen runs (and the screen
// then takes its set-up flag), so these look at the poll itself.
TEST_F(Main_Loop, F2OpensTheOptionsFromAnyMode) {
    game_mode = MODE_FIGHT;
    Hold(VK_F2);
    Check_System_Keys();
    EXPECT_EQ(game_mode, MODE_OPTIONS);
    EXPECT_EQ(options_setup_pending, 1);
    options_setup_pending = 0;
    // F2 is still held, but the mode is already the options, so the set-up flag is not raised
    // again.
    Check_System_Keys();
    EXPECT_EQ(options_setup_pending, 0);  // already there
}

TEST_F(Main_Loop, CoinInAttractModesReturnsToTheTitleWithTheCdStopped) {
    // The CD device is opened before playing so the fake platform records the track.
    cd_audio.Cd_Read_Track_Table();
    cd_audio.Cd_Open(game_window);
    for (int mode : {MODE_OPENING, MODE_STAFF_ROLL, MODE_RANKING, MODE_STARTUP_NOTICE, MODE_DEMO_LOAD}) {
        game_mode = mode;
        // Cleared for each mode so the press is fresh and the flag it raises can be seen.
        title_setup_pending = 0;
        coin_latch = 0;
        Play_Cd_Track(12);
        ASSERT_EQ(fake_platform().cd_playing_track, 12);
        Hold(VK_F1);
        Check_System_Keys();
        Release(VK_F1);
        EXPECT_EQ(game_mode, MODE_TITLE) << "mode " << mode;
        EXPECT_EQ(title_setup_pending, 1) << "mode " << mode;
        EXPECT_EQ(fake_platform().cd_playing_track, 0) << "mode " << mode;
    }
}

TEST_F(Main_Loop, CoinDuringTheDemoFightReturnsToTheTitleButNotDuringAPlayedMatch) {
    game_mode = MODE_FIGHT;
    demo_match = 1;
    Hold(VK_F1);
    Step_Frame();
    EXPECT_EQ(game_mode, MODE_TITLE);

    Release(VK_F1);
    Step_Frame();
    game_mode = MODE_FIGHT;
    demo_match = 0;
    Hold(VK_F1);
    Step_Frame();
    EXPECT_EQ(game_mode, MODE_FIGHT);
    // One coin from the demo part and one from this press: in a played match the coin is counted
    // but the fight goes on.
    EXPECT_EQ(coins_inserted, 2);
}

TEST_F(Main_Loop, AFightFrameRestartsTheStageMusicOnlyWithSoundOn) {
    cd_audio.Cd_Read_Track_Table();
    cd_audio.Cd_Open(game_window);
    struct Case {
        int sound;
        std::vector<int> plays;
    };
    // With sound on, the recorded plays are the first request and one restart after the track
    // ends. With sound off nothing is recorded, yet cd_track still reads 9.
    const Case cases[] = {{1, {9, 9}}, {0, {}}};
    for (const Case& c : cases) {
        sound_on = c.sound;
        fake_platform().cd_plays.clear();
        Play_Cd_Track(9);
        game_mode = MODE_FIGHT;
        demo_match = 0;
        Step_Frame();  // still playing: nothing new
        fake_platform().cd_playing_track = 0;  // the track played to its end
        Step_Frame();
        Step_Frame();  // playing again: not asked twice
        EXPECT_EQ(fake_platform().cd_plays, c.plays) << "sound " << c.sound;
        EXPECT_EQ(cd_track, 9);
    }
    // SetUp leaves sound_on alone, so it is put back on.
    sound_on = 1;
}

TEST_F(Main_Loop, FrameCounterNeverReadsThirtyThousand) {
    frame_counter = 29998;
    Step_Frame();
    EXPECT_EQ(frame_counter, 29999);
    Step_Frame();
    EXPECT_EQ(frame_counter, 0);
}

// The load frame leaves the fight counter at 30000, so the next frame's step turns it into 0 and
// the first fight frame reads zero.
TEST_F(Main_Loop, FirstFightFrameAfterALoadReadsZero) {
    for (int load : {MODE_MATCH_LOAD, MODE_DEMO_LOAD}) {
        game_mode = load;
        fight_frame_counter = 1234;
        Step_Frame();
        EXPECT_EQ(game_mode, MODE_FIGHT);
        EXPECT_EQ(fight_frame_counter, 30000);
        Step_Frame();
        EXPECT_EQ(fight_frame_counter, 0) << "load mode " << load;
    }
}

// The expected value is start + 3: two from the load and one from the frame count, each wrapping.
// For example, 29998 gives 1 and 29999 gives 2.
TEST_F(Main_Loop, BothLoadsAdvanceTheRandomSourceByTwoAndWrapAtEachStep) {
    // A load begun just below the wrap must never leave 30000 or more behind,
    // not even for the rest of its own frame.
    for (int load : {MODE_MATCH_LOAD, MODE_DEMO_LOAD}) {
        for (int start : {100, 29996, 29997, 29998, 29999}) {
            game_mode = load;
            frame_counter = start;
            Step_Frame();
            EXPECT_EQ(frame_counter, (start + 3) % 30000) << "load " << load << " start " << start;
        }
    }
}

// The power gauge goes back to 100 and power to spend to 0. At least two swaps and two color
// clears show the screen was cleared to black twice.
TEST_F(Main_Loop, MatchLoadResetsRoundsWonAndThePowerGaugeAndClearsToBlackTwice) {
    fighters[0].rounds_won = 2;
    fighters[1].rounds_won = 1;
    fighters[0].power = 300;
    fighters[1].power_to_spend = 40;
    game_mode = MODE_MATCH_LOAD;
    Step_Frame();
    EXPECT_EQ(fighters[0].rounds_won, 0);
    EXPECT_EQ(fighters[1].rounds_won, 0);
    EXPECT_EQ(fighters[0].power, 100);
    EXPECT_EQ(fighters[1].power_to_spend, 0);
    EXPECT_GE(gl::recording().swaps, 2);
    EXPECT_GE(gl::recording().color_clears, 2);
}

// When exactly one side is human, the stage side is the CPU side. With no humans it is 0, and with
// both human it is versus_stage_side. For example, humans {1, 0} give 1 and {0, 1} give 0.
TEST_F(Main_Loop, StageSideFollowsTheCpuSideOrTheChallengedSide) {
    struct Case {
        std::array<int, 2> humans;
        int versus_side;
        int expected;
    };
    const Case cases[] = {{{0, 1}, 1, 0}, {{0, 0}, 1, 0}, {{1, 0}, 0, 1}, {{1, 1}, 1, 1}, {{1, 1}, 0, 0}};
    for (const Case& c : cases) {
        is_human = c.humans;
        versus_stage_side = c.versus_side;
        EXPECT_EQ(Stage_Side(), c.expected);
    }
}

}  // namespace
