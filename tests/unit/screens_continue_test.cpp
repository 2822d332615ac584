// The continue screen after a lost match, and one scripted arcade game from
// the title through a lost and a won match, all through Idle_Frame.
#include "core/flow_state.h"
#include "game/game.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

using screens_flow::Flow;
using screens_flow::keys;

class Continue : public Flow {
protected:
    // Lets the round's intro end, then ends the round on time with the
    // given lives and steps on until the game reaches `until_mode`.
    static void Time_Out(int life_0, int life_1, int until_mode) {
        ASSERT_TRUE(Step_Until([] { return intro_shot == -1 && intro_counter == 0 && round_state == 0; }, 2000));
        Step(2);
        round_clock = game_time;
        fighters[0].life = life_0;
        fighters[1].life = life_1;
        fighters[0].pending_damage = fighters[1].pending_damage = 0;
        ASSERT_TRUE(Step_Until([until_mode] { return game_mode == until_mode; }, 3000)) << "mode " << game_mode;
    }

    // A one-player match on the fourth stage whose final round player 0
    // loses by knock-out on the first live frame.
    void Knock_Out_At_Match_Point() {
        is_human = {1, 0};
        selection = {2, selection_unchosen};
        ladder_stage = 3;
        game_mode = MODE_MATCH_LOAD;
        Step();
        ASSERT_EQ(game_mode, MODE_FIGHT);
        fighters[1].rounds_won = rounds_to_win - 1;
        ASSERT_TRUE(Step_Until([] { return intro_shot == -1 && intro_counter == 0 && round_state == 0; }, 2000));
        fighters[0].pending_damage = fighters[0].life;
        Step();
        ASSERT_EQ(round_state, 1);
    }

    // A one-player match on the first stage, lost by player 0.
    void Lose_A_Match() {
        is_human = {1, 0};
        selection = {2, selection_unchosen};
        game_mode = MODE_MATCH_LOAD;
        Step();
        ASSERT_EQ(game_mode, MODE_FIGHT);
        fighters[0].power = 250;
        fighters[1].power_to_spend = 30;
        fighters[1].rounds_won = rounds_to_win;
        fighters[0].rounds_won = 1;
        Forget_Sounds();
        End_Match();
        ASSERT_EQ(continue_setup_side, 0);
        Set_Up_Asked_Continue();
        ASSERT_EQ(game_mode, MODE_CONTINUE);
        ASSERT_EQ(continue_side, 0);
    }
};

TEST_F(Continue, UntouchedTheCountRunsOutAndTheGameIsOver) {
    Lose_A_Match();
    EXPECT_EQ(cd_track, 15);
    EXPECT_EQ(Count_Sound(165), 1);
    EXPECT_FLOAT_EQ(fighters[1].pos.x, 100.0f) << "the winner is out of sight";
    Step();
    EXPECT_TRUE(Drew(24) && Drew(26) && Drew(10 + 9)) << "CONTINUE 9";
    Step(65 * 10 - 2);
    EXPECT_EQ(continue_count, 9);
    EXPECT_TRUE(Drew(10 + 0)) << "CONTINUE 0";
    Step();
    EXPECT_EQ(continue_count, 10);
    EXPECT_TRUE(Drew(25)) << "game over";
    EXPECT_FALSE(Drew(24));
    EXPECT_EQ(Count_Sound(164), 1) << "the warning at 10";
    Step(65 * 3 - 1);
    EXPECT_EQ(Count_Sound(164), 1) << "only once";
    EXPECT_EQ(game_mode, MODE_CONTINUE);
    Step();
    // 13 seconds of 65 frames.
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(title_setup_pending, 1);
    EXPECT_FLOAT_EQ(camera_distance, 15.0f) << "the camera drew back to its end";
}

TEST_F(Continue, AButtonSkipsASecondAndACoinStartsTheCountAgain) {
    Lose_A_Match();
    Step(30);
    Tap({keys[0].punch1});
    EXPECT_EQ(continue_count, 1);
    Step(63);
    EXPECT_EQ(continue_count, 1) << "the press restarted the second";
    Step();
    EXPECT_EQ(continue_count, 2);
    for (int i = 0; i < 5; ++i) Tap({keys[0].kick1});
    EXPECT_EQ(continue_count, 7);
    Hold({VK_F1});
    Step();
    Release_All();
    EXPECT_EQ(continue_count, 0);
    EXPECT_EQ(game_mode, MODE_CONTINUE) << "a coin during a played game changes no screen";
}

TEST_F(Continue, StartContinuesWithFreshScoresEvenOnTheGameOverPicture) {
    for (int count : {0, 12}) {
        Lose_A_Match();
        Step();
        continue_count = count;
        Forget_Sounds();
        Hold({keys[0].start});
        Step();
        Release_All();
        SCOPED_TRACE(count);
        EXPECT_EQ(game_mode, MODE_FIGHT);
        EXPECT_EQ(is_human, (std::array<int, 2>{1, 0}));
        EXPECT_EQ(Count_Sound(147), 1);
        for (const Fighter& f : fighters) {
            EXPECT_EQ(f.rounds_won, 0);
            EXPECT_EQ(f.power, 100);
            EXPECT_EQ(f.power_to_spend, 0);
        }
        EXPECT_FLOAT_EQ(fighters[1].pos.x, 5.0f) << "both back at their marks";
        EXPECT_EQ(frames_per_second, game_fps);
        Step();
        EXPECT_EQ(coins_inserted, 0) << "the start was taken by the continue";
    }
}

// A player beaten at the knock-out who presses start before the continue
// screen comes joins again as a challenger: one credit, character select
// with that side human, the same ladder stage, and a fight that side plays.
// (While the knock-out counts down the beaten side's buttons read as
// released; a press there is a test of its own below.)
TEST_F(Continue, StartAfterALostMatchJoinsAgainAtTheSameStage) {
    struct Moment {
        const char* what;
        bool (*now)();
    };
    const Moment moments[] = {
        {"the replay", [] { return round_replay_on >= 1 && round_replay_wait >= 50; }},
        {"the win pose", [] { return round_finished >= 1 && round_finished < 5; }},
        {"the win shot", [] { return round_finished >= 100; }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        Knock_Out_At_Match_Point();
        ASSERT_TRUE(Step_Until(moment.now, 3000));
        Hold({keys[0].start});
        Step();
        Release_All();
        EXPECT_EQ(joining_player, 1);
        EXPECT_EQ(credits, 99) << "one credit spent";
        ASSERT_TRUE(Step_Until([] { return game_mode != MODE_FIGHT; }, 10));
        ASSERT_EQ(game_mode, MODE_SELECT);
        EXPECT_EQ(is_human, (std::array<int, 2>{1, 0}));
        Step(5);
        Tap({keys[0].punch1});
        ASSERT_TRUE(Step_Until([] { return game_mode == MODE_FIGHT; }, 100));
        EXPECT_EQ(is_human, (std::array<int, 2>{1, 0}));
        EXPECT_EQ(ladder_stage, 3);
    }
}

TEST_F(Continue, ALostMatchWithNoJoinEndsOnTheContinueScreen) {
    Knock_Out_At_Match_Point();
    ASSERT_TRUE(Step_Until([] { return round_state == 1 && round_replay_on == 0; }, 3000));
    Hold({keys[0].start});
    Step();
    Release_All();
    EXPECT_EQ(joining_player, 0) << "a press during the knock-out countdown is no join";
    ASSERT_TRUE(Step_Until([] { return game_mode != MODE_FIGHT; }, 3000));
    EXPECT_EQ(game_mode, MODE_CONTINUE);
    EXPECT_EQ(continue_side, 0);
    EXPECT_EQ(is_human, (std::array<int, 2>{1, 0}));
}

// A whole game as a player meets it: a start on the title, a character
// picked in its second costume, the first CPU opponent, a lost match, a
// continue, a won match and the second stage. Rounds end on time, with the
// life the script sets just before the clock runs out.
TEST_F(Continue, AScriptedGameFromTheTitleToTheSecondStage) {
    rounds_to_win = 1;
    game_mode = MODE_TITLE;
    title_setup_pending = 1;
    Step(5);
    Tap({keys[0].start});
    ASSERT_EQ(game_mode, MODE_SELECT);
    Tap({keys[0].right});
    Hold({keys[0].up});
    Step();
    Hold({keys[0].up, keys[0].punch1});
    Step();
    Release_All();
    EXPECT_EQ(selection[0], 16);
    ASSERT_TRUE(Step_Until([] { return game_mode == MODE_FIGHT; }, 5));
    EXPECT_EQ(character_id[0], 1);
    const int first_opponent = selection[1];
    EXPECT_EQ(first_opponent % 15, ladder_order[0]);

    Time_Out(10, 80, MODE_CONTINUE);
    EXPECT_EQ(ladder_stage, 0);
    Step(3);
    Tap({keys[0].start});
    ASSERT_EQ(game_mode, MODE_FIGHT);
    EXPECT_EQ(selection[1], first_opponent) << "the same opponent again";
    Time_Out(80, 10, MODE_MATCH_LOAD);
    EXPECT_EQ(ladder_stage, 1);
    Step();
    ASSERT_EQ(game_mode, MODE_FIGHT);
    EXPECT_EQ(selection[0], 16);
    EXPECT_EQ(selection[1] % 15, ladder_order[1]);
    EXPECT_EQ(is_human, (std::array<int, 2>{1, 0}));
}

// Every stage won: ten different regular opponents, the boss at the last
// stage, then the staff roll.
TEST_F(Continue, AWholeLadderEndsInTheStaffRoll) {
    rounds_to_win = 1;
    frame_counter = 1234;
    Shuffle_Ladder();
    is_human = {0, 1};
    selection = {selection_unchosen, 5};
    character_id = {0, 5};
    std::set<int> met;
    for (int stage = 0; stage < ladder_length; ++stage) {
        SCOPED_TRACE(stage);
        game_mode = MODE_MATCH_LOAD;
        Step();
        ASSERT_EQ(game_mode, MODE_FIGHT);
        EXPECT_EQ(ladder_stage, stage);
        EXPECT_NE(selection[0], selection[1]);
        if (stage < 10) {
            EXPECT_LT(selection[0] % 15, 10);
            met.insert(selection[0] % 15);
        } else {
            EXPECT_EQ(selection[0], 14) << "the boss";
        }
        Time_Out(10, 80, stage < 10 ? MODE_MATCH_LOAD : MODE_STAFF_ROLL);
    }
    EXPECT_EQ(met.size(), 10u);
    EXPECT_EQ(ladder_stage, 11);
    EXPECT_EQ(staff_roll_setup_pending, 1);
}

}  // namespace
