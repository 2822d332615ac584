// Character select stepped through Idle_Frame: the cursor and its wrap,
// costumes, the rule that two sides never hold one selection, the
// countdown and its forced decision, a second player joining, and the
// white frame before the match load.
#include "core/flow_state.h"
#include "game/game.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

using screens_flow::Flow;
using screens_flow::keys;

// Select adds only Enter, which puts the flow into the select screen and runs its set-up frame;
// each test then drives that screen through Step, Hold, Tap and Release_All from the Flow fixture.
class Select : public Flow {
protected:
    // Enters select with the given sides played by people.
    void Enter(std::array<int, 2> humans, std::array<int, 2> selections = {0, 9}) {
        is_human = humans;
        selection = selections;
        // Selections run over both costumes, and selection % 15 gives the character: for example,
        // 24 is character 9 in its second costume.
        character_id = {selections[0] % 15, selections[1] % 15};
        player_decided = {0, 0};
        game_mode = MODE_SELECT;
        // The pending flag makes the next Step run select's set-up before its first frame, so
        // Enter ends with set-up done.
        select_setup_pending = 1;
        Step();
    }
};

TEST_F(Select, ACpuSideKeepsItsNotChosenMarkEvenAfterTheBoss) {
    // The CPU side was the boss in the last match; the player may still
    // pick the first costume of character 0.
    is_human = {1, 0};
    selection = {1, 14};
    character_id = {1, 14};
    game_mode = MODE_SELECT;
    select_setup_pending = 1;
    Step();
    // Set-up resets a CPU side to the unchosen mark even though its character_id was still 14.
    EXPECT_EQ(selection[1], selection_unchosen);
    EXPECT_EQ(player_decided[1], 1) << "a CPU side counts as decided";
    Tap({keys[0].left});
    EXPECT_EQ(selection[0], 0);
    EXPECT_EQ(character_id[0], 0);
}

TEST_F(Select, AHumanLeftAsTheBossGetsTheDefaultAndTwoPeopleNeverShareIt) {
    struct Case {
        std::array<int, 2> humans, selections, ids, expected;
    };
    // Each case gives the humans, the selections and ids before set-up, and the selections
    // expected after it. In {6, 6}, both sides sit on character 6, so the right side takes the
    // second costume, 6 + 15 = 21.
    const Case cases[] = {
        {{1, 0}, {14, 3}, {14, 3}, {0, selection_unchosen}},
        {{1, 1}, {14, 3}, {14, 3}, {0, 3}},
        {{1, 1}, {0, 14}, {0, 14}, {0, 15}},  // the right side's default is taken: other costume
        {{0, 1}, {5, 14}, {5, 14}, {selection_unchosen, 0}},
        {{1, 1}, {6, 6}, {6, 6}, {6, 21}},
    };
    for (const Case& c : cases) {
        is_human = c.humans;
        selection = c.selections;
        character_id = c.ids;
        player_decided = {0, 0};
        game_mode = MODE_SELECT;
        select_setup_pending = 1;
        Step();
        EXPECT_EQ(selection, c.expected);
        EXPECT_NE(selection[0], selection[1]);
    }
}

TEST_F(Select, TheCursorWrapsOverTheRoster) {
    struct Case {
        int special, start, key, expected;
    };
    // The plain roster wraps over 0..9 and the special roster over 0..13. Left from 0 gives 9 or
    // 13, and right from 13 gives 0.
    const Case cases[] = {
        {0, 0, keys[0].left, 9},  {1, 0, keys[0].left, 13},  {0, 9, keys[0].right, 0},
        {1, 9, keys[0].right, 10}, {1, 13, keys[0].right, 0}, {0, 4, keys[0].left, 3},
    };
    for (const Case& c : cases) {
        special_roster = c.special;
        Enter({1, 0}, {c.start, 9});
        Forget_Sounds();
        Tap({c.key});
        EXPECT_EQ(selection[0], c.expected) << "special " << c.special << " from " << c.start;
        EXPECT_EQ(Count_Sound(148), 1);
        // After one frame, a left tap leaves the slide at +4 and a right tap leaves it at -4.
        EXPECT_EQ(select_slide[0], c.key == keys[0].left ? 4 : -4) << "the slide steps back toward 0";
    }
    special_roster = 0;
}

TEST_F(Select, UpWearsTheSecondCostumeAndWrapsInTheFirst) {
    Enter({1, 0}, {9, 9});
    Hold({keys[0].up});
    Step();
    EXPECT_EQ(selection[0], 24);
    EXPECT_EQ(character_id[0], 9);
    Hold({keys[0].up, keys[0].right});
    Step();
    // Right from 9 wraps to 0, and the held up adds 15, so the result is 15.
    EXPECT_EQ(selection[0], 15) << "moving right from 9 wraps to 0; up keeps the second costume";
    Release_All();
    Step();
    // With up released, the cursor drops back to the first costume of character 0.
    EXPECT_EQ(selection[0], 0);
}

TEST_F(Select, TwoPlayersOnOneCharacterWearDifferentCostumes) {
    Enter({1, 1}, {3, 2});
    Tap({keys[1].right});
    // Player 2 moves from 2 onto 3, which player 1 holds, so player 2 gets 3 + 15 = 18.
    EXPECT_EQ(selection[1], 18) << "player 2 moving onto player 1's character";
    Hold({keys[1].up});
    Step();
    EXPECT_EQ(selection[1], 18);
    Release_All();
    Step();
    EXPECT_EQ(selection[1], 18) << "releasing up cannot take the costume player 1 holds";
    // Player 1 wants the second costume too: it is taken.
    Hold({keys[0].up});
    Step();
    // Player 1's second costume would be 18, which player 2 holds, so player 1 stays on 3.
    EXPECT_EQ(selection[0], 3);
}

TEST_F(Select, TheCountdownStepsEverySixtyFiveFramesAndForcesTheChoice) {
    Enter({1, 0}, {4, 9});
    EXPECT_EQ(select_countdown, 20);
    // The set-up frame shows 20, and 64 more frames bring it to 19, so each count lasts 65 frames.
    Step(64);
    EXPECT_EQ(select_countdown, 19);
    Step(65 * 19);
    EXPECT_EQ(select_countdown, 0);
    EXPECT_EQ(player_decided[0], 0);
    Forget_Sounds();
    // Once the countdown reads 0, one more full period of 65 frames passes before the choice is
    // forced on the 65th.
    Step(64);
    EXPECT_EQ(player_decided[0], 0);
    Step();
    // Decided on the character under the cursor; that frame is plain white.
    EXPECT_EQ(player_decided[0], 1);
    EXPECT_EQ(selection[0], 4);
    // The announcer sound is 127 plus the character, so character 4 gives 131.
    EXPECT_EQ(Count_Sound(127 + 4), 1) << "the announcer calls the character";
    EXPECT_EQ(select_countdown, 0) << "shown as 00";
    EXPECT_TRUE(gl::recording().last_frame.empty());
    EXPECT_EQ(game_mode, MODE_SELECT);
    // One normal frame more, then the match load.
    Step();
    EXPECT_FALSE(gl::recording().last_frame.empty());
    EXPECT_EQ(game_mode, MODE_MATCH_LOAD);
    EXPECT_EQ(selection[1], selection_unchosen) << "the CPU side is picked by the match load";
}

TEST_F(Select, AButtonDecidesAndADecidedSideNoLongerMoves) {
    Enter({1, 1}, {2, 7});
    Forget_Sounds();
    Tap({keys[0].punch1});
    EXPECT_EQ(player_decided, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(Count_Sound(127 + 2), 1);
    Tap({keys[0].right});
    EXPECT_EQ(selection[0], 2);
    EXPECT_EQ(game_mode, MODE_SELECT) << "player 2 has not chosen yet";
    // A special character is called with one shared sound.
    special_roster = 1;
    Enter({1, 0}, {12, 9});
    Forget_Sounds();
    Tap({keys[0].kick1});
    // On the special roster, character 12 is called with sound 149 instead of 127 + 12.
    EXPECT_EQ(Count_Sound(149), 1);
    special_roster = 0;
}

TEST_F(Select, APlayersStartDecidesAndInFreePlayCountsAsACoinNextFrame) {
    Enter({1, 1}, {4, 9});
    Hold({keys[0].start});
    Step();
    EXPECT_EQ(player_decided[0], 1) << "start is the fourth button's key";
    EXPECT_EQ(coins_inserted, 0);
    // The start that decided stays held, so on the next frame the coin check counts it as a coin.
    Step();
    EXPECT_EQ(coins_inserted, 1) << "select leaves the start to the coin check";
    EXPECT_EQ(game_mode, MODE_SELECT);
}

TEST_F(Select, ASecondPlayerJoinsAndRestartsTheCountdown) {
    Enter({1, 0}, {9, 9});
    // After 3 × 65 frames past set-up, the countdown is down 3, from 20 to 17.
    Step(65 * 3);
    EXPECT_EQ(select_countdown, 17);
    Forget_Sounds();
    Hold({keys[1].start});
    Step();
    EXPECT_EQ(is_human[1], 1);
    EXPECT_EQ(player_decided[1], 0);
    // Player 1 is on 9, so the joiner gets 9 + 15 = 24 and character_id 9.
    EXPECT_EQ(selection[1], 24) << "player 1 holds 9: the joiner wears the other costume";
    EXPECT_EQ(character_id[1], 9);
    EXPECT_EQ(select_countdown, 20);
    EXPECT_EQ(Count_Sound(147), 1);
    Release_All();
    // The join restarts the frame count as well as the countdown, so it takes a full 65 frames
    // again before the countdown reaches 19.
    Step(64);
    EXPECT_EQ(select_countdown, 20) << "the second restarts too";
    Step();
    EXPECT_EQ(select_countdown, 19);
}

}  // namespace
