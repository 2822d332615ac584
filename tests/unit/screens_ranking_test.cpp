// The ranking tables (win streaks and round times) and the ranking screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/flow_state.h"
#include "fight/rankings.h"
#include "tests/unit/screens_fixture.h"

namespace {

using namespace screens_test;
using Table = std::array<std::int16_t, ranking_rows>;

// The known starting rows of the four tables. Ties such as the two 5s let the tests show that a
// new entry goes above equal ones.
constexpr Table initial_wins{5, 5, 4, 4, 3, 3, 3, 2, 2, 2, 0};
constexpr Table initial_wins_character{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
constexpr Table initial_times{2000, 2100, 2200, 2300, 2400, 2500, 2520, 2540, 2560, 2580, 2600};
constexpr Table initial_times_character{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};

// Saves the four tables and puts them back, so other tests see the
// program's own rows.
class Ranking_Tables : public ::testing::Test {
protected:
    // These copy the program's tables when the fixture is built, before SetUp overwrites them, so
    // TearDown can restore them.
    Table wins = wins_ranking_wins, wins_character = wins_ranking_character;
    Table times = time_ranking_time, times_character = time_ranking_character;

    void SetUp() override {
        wins_ranking_wins = initial_wins;
        wins_ranking_character = initial_wins_character;
        time_ranking_time = initial_times;
        time_ranking_character = initial_times_character;
        // SetUp is also called by hand in the case loops, so it only resets state and each case
        // starts from the same tables.
        fighters = {};
    }
    void TearDown() override {
        wins_ranking_wins = wins;
        wins_ranking_character = wins_character;
        time_ranking_time = times;
        time_ranking_character = times_character;
        fighters = {};
        character_id = {0, 0};
        round_clock = 0;
    }
};

// The table as it should read after `value` was entered at `row` (or not at all, row -1).
Table Entered(const Table& table, int row, std::int16_t value) {
    if (row < 0) return table;
    Table out = table;
    // Moves rows row to 9 down one, dropping old row 10, and writes value at row. For example, row
    // 4 on initial_wins gives {5,5,4,4,v,3,3,3,2,2,2}.
    for (int r = 10; r > row; --r) out[static_cast<std::size_t>(r)] = out[static_cast<std::size_t>(r - 1)];
    out[static_cast<std::size_t>(row)] = value;
    return out;
}

TEST_F(Ranking_Tables, WinStreaksGoAboveEqualOnesAndTheStreakIsCleared) {
    struct Case {
        int streak;
        int row;  // -1: not entered
    };
    const Case cases[] = {
        {3, 4},     // above the three 3s; rows 4..9 move to 5..10
        {5, 0},     // a tie with the best goes first
        {6, 0},
        {2, 7},     // above the 2s at the bottom
        {1, -1},    // below the last row: nothing entered
        {0, -1},
        {150, 0},   // kept as it is; the page shows it as 99
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        // Rerun per case, so each entry is made into fresh tables.
        SetUp();
        character_id = {0, 12};
        fighters[1].win_streak = c.streak;
        fighters[0].win_streak = 7;
        // Player 1's streak is ranked with character_id[1] = 12, so the character table gets 12 at
        // the same row. Streak 1 is not entered although row 10 holds 0, so only rows 0 to 9 are
        // compared.
        Rank_Wins(1);
        EXPECT_EQ(wins_ranking_wins, Entered(initial_wins, c.row, static_cast<std::int16_t>(c.streak)));
        EXPECT_EQ(wins_ranking_character, Entered(initial_wins_character, c.row, 12));
        EXPECT_EQ(fighters[1].win_streak, 0);
        EXPECT_EQ(fighters[0].win_streak, 7) << "only the ranked player's streak is cleared";
    }
}

TEST_F(Ranking_Tables, RoundTimesGoAboveEqualOnesAndTheTopFiveGiveTheirRank) {
    struct Case {
        int time;
        int row;
        int rank;
    };
    // A time goes above equal or slower rows among rows 0 to 9; 2581 beats row 10's 2600 yet is
    // not entered. Rank_Time returns row+1 for rows 0 to 4 and 0 otherwise, so 2400, tying row 4,
    // gives 5.
    const Case cases[] = {
        {2000, 0, 1},   // equal to the best: the new time leads
        {150, 0, 1},
        {2400, 4, 5},   // the fifth row is the last with a rank
        {2450, 5, 0},
        {2530, 7, 0},   // entered, but no rank to show
        {2580, 9, 0},
        {2581, -1, 0},  // slower than row 9: nothing entered
        {9000, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SetUp();
        // Player 0's character 3 is entered beside round_clock, the time being ranked.
        character_id = {3, 0};
        round_clock = c.time;
        EXPECT_EQ(Rank_Time(0), c.rank);
        EXPECT_EQ(time_ranking_time, Entered(initial_times, c.row, static_cast<std::int16_t>(c.time)));
        EXPECT_EQ(time_ranking_character, Entered(initial_times_character, c.row, 3));
    }
}

// ---------------------------------------------------------------------------
// The screen, stepped through the per-frame routine.
class Ranking_Screen : public Pack_Screen {
protected:
    // The same capture as Ranking_Tables, plus the page number. All of it is restored in TearDown.
    Table wins = wins_ranking_wins, wins_character = wins_ranking_character;
    Table times = time_ranking_time, times_character = time_ranking_character;
    int page = ranking_page;

    void SetUp() override {
        Pack_Screen::SetUp();
        wins_ranking_wins = initial_wins;
        wins_ranking_character = initial_wins_character;
        time_ranking_time = initial_times;
        time_ranking_character = initial_times_character;
        game_mode = MODE_RANKING;
        ranking_setup_pending = 1;
    }
    void TearDown() override {
        wins_ranking_wins = wins;
        wins_ranking_character = wins_character;
        time_ranking_time = times;
        time_ranking_character = times_character;
        ranking_page = page;
        ranking_setup_pending = 0;
        Pack_Screen::TearDown();
    }

    // Sets the screen up, then shows frame n of the page.
    void Show_Frame(int page_shown, int n) {
        // The first step runs the set-up. Setting ranking_frames to n - 1 makes the second step
        // land on frame n, which the assert confirms, without stepping through the frames before
        // it.
        ranking_page = page_shown;
        Step();
        ranking_frames = n - 1;
        Step();
        ASSERT_EQ(ranking_frames, n);
    }
};

// Labels, large digits, small digits and character pictures are blocks starting at these ids,
// indexed by row, digit value or character id. For example, character 14 maps to 149, the fade
// sprite's id.
constexpr int point_sprite = 100;
constexpr int heading_sprite = 103;
constexpr int wins_word_sprite = 104;
constexpr int first_label_sprite = 105;
constexpr int first_digit_sprite = 115;
constexpr int first_small_digit_sprite = 125;
constexpr int first_character_sprite = 135;
constexpr int fade_sprite = 149;

TEST_F(Ranking_Screen, RunsNineHundredFramesOverAPanningStageThenTheTitle) {
    Step();
    // Taken after the set-up step, so the drift below covers only later steps.
    const float first_x = camera_focus.x;
    for (int frame = 2; frame < ranking_screen_frames; ++frame) {
        Step();
        ASSERT_EQ(game_mode, MODE_RANKING) << "frame " << frame;
    }
    // After step 1 the loop makes ranking_screen_frames - 2 steps, each moving the focus 0.15 in
    // x. In the last of them the fade is drawn at 250, and the next step goes to the title.
    EXPECT_NEAR(camera_focus.x - first_x, 0.15f * (ranking_screen_frames - 2), 0.05f);
    EXPECT_EQ(title_setup_pending, 0);
    EXPECT_EQ(Quads_Of(fade_sprite), 1) << "the last frames fade to black";
    EXPECT_EQ(Drawn(fade_sprite)[0].vertices[0].color[3], 250) << "frame 900 of the fade";
    Step();
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(title_setup_pending, 1);
}

TEST_F(Ranking_Screen, EachPageShowsItsHalvesInTurn) {
    struct Case {
        int page;
        int frame;
        int first_row;  // -1: only the heading
    };
    // Each page shows only its heading early (frames 50 and 99), then rows 5 to 9 (250 and 300),
    // then rows 0 to 4 (650 and 700). Page 0 adds the wins word on each line and page 1 the point.
    const Case cases[] = {{0, 50, -1}, {0, 250, 5}, {0, 650, 0}, {1, 99, -1}, {1, 300, 5}, {1, 700, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " frame " << c.frame);
        // Set again per case, so Show_Frame's first step sets up the new page.
        ranking_setup_pending = 1;
        Show_Frame(c.page, c.frame);
        EXPECT_EQ(Quads_Of(heading_sprite), 1);
        for (int row = 0; row < 10; ++row) {
            const bool shown = c.first_row >= 0 && row >= c.first_row && row < c.first_row + 5;
            EXPECT_EQ(Quads_Of(first_label_sprite + row), shown ? 1 : 0) << "row " << row;
        }
        const int lines = c.first_row >= 0 ? 5 : 0;
        EXPECT_EQ(Quads_Of(wins_word_sprite), c.page == 0 ? lines : 0);
        EXPECT_EQ(Quads_Of(point_sprite), c.page == 1 ? lines : 0);
        EXPECT_EQ(Quads_Of(fade_sprite), 0);
    }
}

TEST_F(Ranking_Screen, LinesSlideInTenFramesApart) {
    // At a = 50 + 10k line k has just arrived; the line below is still out.
    ranking_setup_pending = 1;
    Show_Frame(0, 500 + 70);
    EXPECT_EQ(Left_Edges(first_label_sprite + 2), std::vector<int>{57});
    EXPECT_EQ(Left_Edges(first_label_sprite + 3), std::vector<int>{57 - 100});
    EXPECT_EQ(Left_Edges(wins_word_sprite).size(), 5u);
}

TEST_F(Ranking_Screen, WinsPageShowsHugeStreaksAs99AndNoPictureForUnknownCharacters) {
    // 150 draws two 9s at the tens and units columns, 254 and 294, and 12 draws 1 and 2 in the
    // same columns. Character 14 draws nothing with the fade sprite, while character 13 draws its
    // own picture.
    wins_ranking_wins[0] = 150;
    wins_ranking_wins[1] = 12;
    wins_ranking_character[0] = 14;  // its picture id would be the fade picture
    wins_ranking_character[1] = 13;
    ranking_setup_pending = 1;
    Show_Frame(0, 650);
    EXPECT_EQ(Left_Edges(first_digit_sprite + 9), (std::vector<int>{254, 294}));
    EXPECT_EQ(Left_Edges(first_digit_sprite + 1), std::vector<int>{254}) << "the tens of 12";
    EXPECT_EQ(Left_Edges(first_digit_sprite + 2), std::vector<int>{294}) << "the units of 12";
    EXPECT_EQ(Quads_Of(fade_sprite), 0);
    EXPECT_EQ(Quads_Of(first_character_sprite + 13), 1);
}

TEST_F(Ranking_Screen, TimePageShowsSecondsAndHundredths) {
    // Whole seconds use the large tens column at 294 and the units column at 334. Hundredths use
    // small digits at 400 and 429. 9.87 draws only a units 9, and 12.34 draws a tens 1 and a small
    // 3 first.
    time_ranking_time[0] = 987;   // 9.87: no tens digit
    time_ranking_time[1] = 1234;  // 12.34
    time_ranking_time[2] = 2000;
    time_ranking_time[3] = 2000;
    time_ranking_time[4] = 2000;
    ranking_setup_pending = 1;
    Show_Frame(1, 650);
    EXPECT_EQ(Left_Edges(first_digit_sprite + 9), std::vector<int>{334});
    EXPECT_EQ(Left_Edges(first_small_digit_sprite + 8), std::vector<int>{400});
    EXPECT_EQ(Left_Edges(first_small_digit_sprite + 7), std::vector<int>{429});
    EXPECT_EQ(Left_Edges(first_digit_sprite + 1), std::vector<int>{294});
    EXPECT_EQ(Left_Edges(first_small_digit_sprite + 3), std::vector<int>{400});
    EXPECT_EQ(Quads_Of(first_digit_sprite + 2), 4) << "the tens of 12.34 and of the three 20.00";
}

}  // namespace
