// The title screen: starts, coins, the special roster and the attract cycle,
// stepped through Idle_Frame.
#include "core/flow_state.h"
#include "game/game.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

using screens_flow::Flow;
using screens_flow::keys;

class Title : public Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
    }
    // A table's next case starts from a fresh game on the title.
    static void Start_Again_On_Title() {
        Reset_Flow_Globals();
        Init_Input();
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
    }
};

TEST_F(Title, SetUpLoadsItsPicturesAndStartsEveryGameAfresh) {
    is_human = {1, 1};
    player_decided = {1, 1};
    selection = {7, 22};
    ladder_stage = 6;
    demo_match = 1;  // a demo fight just ended here
    Step();
    EXPECT_EQ(title_setup_pending, 0);
    EXPECT_EQ(is_human, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(player_decided, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(selection, (std::array<int, 2>{0, 9}));
    EXPECT_EQ(ladder_stage, 0);
    EXPECT_EQ(demo_match, 0) << "the menus must not stay muted after a demo";
    EXPECT_EQ(texture_count, 37);
    EXPECT_EQ(gl::recording().swaps, 1);
    EXPECT_TRUE(Drew(290)) << "the background";
    EXPECT_TRUE(Drew(311) && Drew(312)) << "free play always shows press start";
    EXPECT_FALSE(Drew(313) || Drew(413)) << "no insert-coin prompt and no credit count in free play";
}

TEST_F(Title, WithoutItsPicturesTheGameEnds) {
    pack_test::Pack_Without pack({"titlbck.bmp"});
    pack_test::Working_Directory there(pack.Path());
    EXPECT_EQ(Step_Frame(), 52);
    EXPECT_EQ(fake_platform().debug_output.substr(0, 3), "052");
}

TEST_F(Title, TheDemoFightIsTheCpuAgainstItselfAndACoinEndsIt) {
    Step(700);
    ASSERT_EQ(game_mode, MODE_DEMO_LOAD);
    Step();
    ASSERT_EQ(game_mode, MODE_FIGHT);
    EXPECT_EQ(demo_match, 1);
    EXPECT_EQ(is_human, (std::array<int, 2>{0, 0}));
    EXPECT_NE(selection[0], selection[1]);
    Step(30);
    Hold({VK_F1});
    Step();
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(demo_match, 0) << "cleared as the title is entered";
    EXPECT_EQ(texture_count, 37) << "the title's own pictures again";
}

// In free play start is a coin, and a coin leaves the demo fight for the
// title, whichever side's keys pressed it and whenever in the fight it came:
// while both CPU routines press for their sides, and during the knock-out
// countdown, when the beaten side's controls count as released.
TEST_F(Title, StartDuringTheDemoFightLeavesItAsACoinDoes) {
    struct Case {
        const char* what;
        int player;
        bool after_knock_out;
    };
    const Case cases[] = {
        {"player 1's start while they fight", 0, false},
        {"player 2's start while they fight", 1, false},
        {"the beaten side's start in the knock-out countdown", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start_Again_On_Title();
        ASSERT_TRUE(Step_Until([] { return game_mode == MODE_FIGHT; }, 1000)) << "the attract cycle's demo fight";
        ASSERT_EQ(demo_match, 1);
        ASSERT_TRUE(Step_Until([] { return intro_shot == -1 && intro_counter < 1; }, 2000)) << "past the intro";
        Step(60);
        ASSERT_EQ(game_mode, MODE_FIGHT);
        if (c.after_knock_out) {
            fighters[1].pending_damage = fighters[1].life;
            ASSERT_TRUE(Step_Until([] { return round_state == 1; }, 10));
            ASSERT_EQ(round_winner, 0);
            // A knock-out replay reads no input; the countdown goes on after it.
            ASSERT_TRUE(Step_Until([] { return ko_replay_pass == 0; }, 100));
            Step(5);
            ASSERT_EQ(round_state, 1);
        }
        const int coins = coins_inserted;
        Hold({keys[static_cast<std::size_t>(c.player)].start});
        Step(2);
        Release_All();
        Step();
        EXPECT_EQ(coins_inserted, coins + 1) << "one press, one coin";
        EXPECT_EQ(game_mode, MODE_TITLE);
        EXPECT_EQ(demo_match, 0);
        EXPECT_EQ(texture_count, 37) << "the title's own pictures";
        // Another press of the same start then begins a game on that side.
        Tap({keys[static_cast<std::size_t>(c.player)].start});
        EXPECT_EQ(game_mode, MODE_SELECT);
        EXPECT_EQ(is_human[static_cast<std::size_t>(c.player)], 1);
    }
}

TEST_F(Title, StartPaysACreditAndGoesToSelect) {
    struct Case {
        const char* what;
        std::vector<int> held;
        std::array<int, 2> humans;
        int special_before, special_after, paid;
    };
    const Case cases[] = {
        {"player 1 starts", {keys[0].start}, {1, 0}, 0, 0, 1},
        {"player 2 starts", {keys[1].start}, {0, 1}, 0, 0, 1},
        {"both start in one frame", {keys[0].start, keys[1].start}, {1, 1}, 0, 0, 2},
        {"all four buttons with start",
         {keys[0].punch1, keys[0].kick1, keys[0].punch2, keys[0].start}, {1, 0}, 0, 1, 1},
        {"start alone keeps the special roster", {keys[1].start}, {0, 1}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start_Again_On_Title();
        special_roster = c.special_before;
        Step();  // the title is set up
        Forget_Sounds();
        ladder_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        frame_counter = 3;
        fake_platform().held_keys = std::set<int>(c.held.begin(), c.held.end());
        Step();
        EXPECT_EQ(game_mode, MODE_SELECT);
        EXPECT_EQ(select_setup_pending, 1);
        EXPECT_EQ(is_human, c.humans);
        EXPECT_EQ(special_roster, c.special_after);
        EXPECT_EQ(Count_Sound(147), 1) << "one sound, not restarted while it sounds";
        EXPECT_EQ(credits, 100 - c.paid);
        EXPECT_NE(ladder_order, (std::array<int, ladder_length>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
            << "each start shuffles the ladder";
        // The start was taken by the title: it is no coin on the next frame.
        Release_All();
        Step();
        EXPECT_EQ(coins_inserted, 0);
    }
}

TEST_F(Title, ACoinIsCountedAndRestartsTheIdleWait) {
    Step(650);
    EXPECT_EQ(title_idle_frames, 650);
    Hold({VK_F1});
    Step();
    EXPECT_EQ(coins_inserted, 1);
    EXPECT_EQ(game_mode, MODE_TITLE) << "a coin on the title changes no screen";
    Release_All();
    Step(698);
    EXPECT_EQ(game_mode, MODE_TITLE);
    Step();
    EXPECT_EQ(game_mode, MODE_DEMO_LOAD) << "700 frames after the coin";
}

TEST_F(Title, SevenHundredIdleFramesStepTheAttractCycle) {
    struct Visit {
        int mode, page, opening_pending, ranking_pending;
    };
    // From start-up: demo fight, rankings (page 0), demo fight, opening,
    // then the cycle again with the other ranking page.
    const Visit visits[] = {
        {MODE_DEMO_LOAD, 1, 0, 0}, {MODE_RANKING, 0, 0, 1}, {MODE_DEMO_LOAD, 0, 0, 0}, {MODE_OPENING, 0, 1, 0},
        {MODE_DEMO_LOAD, 0, 0, 0}, {MODE_RANKING, 1, 0, 1},
    };
    for (const Visit& v : visits) {
        opening_setup_pending = ranking_setup_pending = 0;
        demo_match = 1;
        Step(699);
        ASSERT_EQ(game_mode, MODE_TITLE);
        Step();
        EXPECT_EQ(game_mode, v.mode);
        EXPECT_EQ(ranking_page, v.page);
        EXPECT_EQ(opening_setup_pending, v.opening_pending);
        EXPECT_EQ(ranking_setup_pending, v.ranking_pending);
        if (v.mode == MODE_OPENING) {
            EXPECT_EQ(demo_match, 0);
        }
        // Every attract screen comes back to the title with its set-up pending.
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
    }
}

TEST_F(Title, ThePromptPulsesOverOneHundredAndTwentyEightFrames) {
    struct Case {
        int frame, level;
    };
    // The level is taken as a colour byte: up 0..252, then down 252..0.
    const Case cases[] = {{0, 0}, {1, 4}, {63, 252}, {64, 252}, {65, 248}, {127, 0}, {128, 0}};
    for (const Case& c : cases) {
        frame_counter = c.frame - 1;  // the frame advances it first
        Step();
        int seen = -1;
        for (const gl::Recorded_Triangle& t : gl::recording().last_frame) {
            if (t.texture == Texture_Of(311)) seen = t.vertices[0].color[0];
        }
        EXPECT_EQ(seen, c.level) << "frame " << c.frame;
    }
}

}  // namespace
