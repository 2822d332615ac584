// Whole matches between two CPU sides on the generated pack, stepped through
// the real per-frame routine: every demo line-up and the characters the demo
// never picks play out to a winner within the bound of their rounds, the
// fight stays sane every frame, and a match replays frame for frame from the
// same start. A table of what each routine did shows that every one fights.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ai/cpu_internal.h"
#include "core/flow_state.h"
#include "fight/rankings.h"
#include "screens/screens.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/fight_invariants.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;
using fight_invariants::Broken_Invariants;

// Short rounds with little life keep a match to a few thousand frames.
constexpr int short_game_time = 1200;  // 600 frames of clock
constexpr int short_damage_level = 1;

// What one side did over the live frames of a match.
struct Tally {
    int sides = 0;
    long presses = 0;  // frames with an attack button pressed
    long moves = 0;    // move changes
    long hits = 0;     // frames in which the opponent lost life (or had it cut)
    int rounds_won = 0;
    int matches_won = 0;
    int knock_outs = 0;  // rounds won by knocking the opponent out
    long chains = 0;     // follow-ups its chain table lists from the move before
};

// A move change the side's chain table lists as a follow-up of the move it left.
bool Is_Chain_Follow_Up(int player, int from, int to) {
    const int character = character_id[static_cast<std::size_t>(player)];
    if (character < 0 || character >= character_table_rows) return false;
    for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(character)]) {
        if (entry.from_move == empty_chain_field) break;
        if (entry.from_move == from && entry.to_move == to) return true;
    }
    return false;
}

struct Match_Result {
    bool ended = false;
    int frames = 0;
    int rounds = 0;
    std::array<int, 2> rounds_won{};
    int mode_after = 0;
    std::string broken;  // the first broken invariant, with its frame
    std::array<Tally, 2> sides{};
    std::vector<std::uint64_t> hashes;
};

const char* Routine_Name(int character) {
    const Cpu_Routine routine = Cpu_Routine_Of(character);
    static const std::array<std::pair<Cpu_Routine, const Cpu_Profile*>, 10> known{{
        {Cpu_Think_Ban, &ban_profile},
        {Cpu_Think_Hana, &hana_profile},
        {Cpu_Think_Kaiden, &kaiden_profile},
        {Cpu_Think_Eunyu, &eunyu_profile},
        {Cpu_Think_Bruce, &bruce_profile},
        {Cpu_Think_Honoka, &honoka_profile},
        {Cpu_Think_Rabalt, &rabalt_profile},
        {Cpu_Think_Reimei, &reimei_profile},
        {Cpu_Think_Robot, &robot_profile},
        {Cpu_Think_Crow, &crow_profile},
    }};
    for (const auto& [entry, profile] : known) {
        if (entry == routine) return profile->name;
    }
    return "none";
}

// The CPU's own invariants: its counters stay in their ranges.
std::string Broken_Cpu_Invariants() {
    std::ostringstream out;
    for (std::size_t p = 0; p < 2; ++p) {
        if (cpu_attack_wait[p] < 0 || cpu_attack_wait[p] > cpu_attack_interval[p]) {
            out << " p" << p << " attack wait " << cpu_attack_wait[p] << " of " << cpu_attack_interval[p];
        }
        if (cpu_down_hold[p] < 0 || cpu_down_hold[p] > 4) out << " p" << p << " down hold " << cpu_down_hold[p];
        if (cpu_approach_frames[p] < 0 || cpu_approach_frames[p] > 99) {
            out << " p" << p << " approach frames " << cpu_approach_frames[p];
        }
    }
    if (cpu_tick < 0 || cpu_tick > 10001) out << " cpu_tick " << cpu_tick;
    return out.str();
}

int Effective_Life(const Fighter& f) { return f.life - f.pending_damage; }

bool Live() {
    return round_state == 0 && intro_shot == -1 && intro_counter < 1 && ko_replay_pass == 0 && round_replay_on == 0;
}

class Cpu_Matches : public Pack_Fight {
protected:
    void SetUp() override {
        saved_options = Current_Options();
        saved_ladder_stage = ladder_stage;
        saved_demo_pair_index = demo_pair_index;
        saved_wins_character = wins_ranking_character;
        saved_wins = wins_ranking_wins;
    }
    void TearDown() override {
        Pack_Fight::TearDown();
        Release_All();
        cpu_approach = cpu_approach_frames = {};
        Apply_Options(saved_options);
        ladder_stage = saved_ladder_stage;
        demo_pair_index = saved_demo_pair_index;
        wins_ranking_character = saved_wins_character;
        wins_ranking_wins = saved_wins;
        demo_match = 0;
    }

    static void TearDownTestSuite() {
        if (routines.empty()) return;
        std::printf("\n  routine  sides  presses    moves     hits  rounds won  matches won  knock-outs  chains\n");
        int knock_outs = 0;
        for (const auto& [name, t] : routines) {
            std::printf("  %-7s  %5d  %7ld  %7ld  %7ld  %10d  %11d  %10d  %6ld\n", name.c_str(), t.sides, t.presses,
                        t.moves, t.hits, t.rounds_won, t.matches_won, t.knock_outs, t.chains);
            knock_outs += t.knock_outs;
        }
        std::printf("  rounds ended by knock-out: %d of %d\n\n", knock_outs, rounds_played);
    }

    // Loads the two model rows as a two-person match, then hands both sides
    // to the CPU with the given strengths. The start depends only on `seed`.
    void Start_Match(std::array<int, 2> rows, std::array<int, 2> interval, int stage, int rounds,
                     std::uint32_t seed) {
        Release_All();
        input_source = {};
        cpu_approach = cpu_approach_frames = {};
        Load_Match(rows[0], rows[1]);
        is_human = {0, 0};
        demo_match = 0;
        cpu_attack_interval = cpu_attack_interval_base = interval;
        ladder_stage = stage;
        game_level = 3;
        game_time = short_game_time;
        rounds_to_win = rounds;
        damage_level = short_damage_level;
        Init_Round();
        Skip_Intro();
        frame_counter = static_cast<int>(seed % 30000u);
        cpu_tick = static_cast<int>(seed % 10000u);
    }

    // The demo's line-up number `index`, with the strengths the demo gives it.
    void Start_Demo_Match(int index, int rounds, std::uint32_t seed) {
        Reset_Fight_World();
        frame_counter = static_cast<int>(seed % 30000u);
        cpu_tick = static_cast<int>(seed % 10000u);
        demo_pair_index = index;
        Setup_Demo_Match();
        const std::array<int, 2> rows = selection;
        const std::array<int, 2> interval = cpu_attack_interval;
        Start_Match(rows, interval, ladder_stage, rounds, seed);
    }

    // Steps the match until it ends (the game leaves the fight) or the cap.
    static Match_Result Play() {
        Match_Result r;
        r.rounds = 1;
        const int frame_cap = (2 * rounds_to_win - 1) * (game_time / 2 + 1500);
        for (; r.frames < frame_cap; ++r.frames) {
            const bool live = Live();
            const std::array<int, 2> life_before{fighters[0].life, fighters[1].life};
            const std::array<int, 2> effective_before{Effective_Life(fighters[0]), Effective_Life(fighters[1])};
            const std::array<int, 2> move_before{fighters[0].move, fighters[1].move};
            const int intro_before = intro_shot;
            const int round_state_before = round_state;
            if (Step_Frame() != -1) {
                r.broken = "the game exited at frame " + std::to_string(r.frames);
                break;
            }
            r.hashes.push_back(Fight_State_Hash());
            // The continue screen takes the fighters over once the match is decided.
            if (r.broken.empty() && game_mode == MODE_FIGHT) {
                const std::string now = Broken_Invariants(life_before) + Broken_Cpu_Invariants();
                if (!now.empty()) r.broken = "frame " + std::to_string(r.frames) + ":" + now;
            }
            if (game_mode != MODE_FIGHT) {
                r.ended = true;
                ++r.frames;
                break;
            }
            if (intro_before == -1 && intro_shot != -1) ++r.rounds;
            // A knock-out starts the countdown; a round judged on time goes
            // straight to its end.
            if (round_state_before == 0 && round_state == 1) {
                r.sides[static_cast<std::size_t>(round_winner)].knock_outs += 1;
            }
            if (!live) continue;
            for (std::size_t p = 0; p < 2; ++p) {
                Tally& t = r.sides[p];
                for (const std::int16_t word : player_input[p].button_pressed) {
                    if (word >= 1) {
                        ++t.presses;
                        break;
                    }
                }
                if (fighters[p].move != move_before[p]) {
                    ++t.moves;
                    if (Is_Chain_Follow_Up(static_cast<int>(p), move_before[p], fighters[p].move)) ++t.chains;
                }
                if (Effective_Life(fighters[1 - p]) < effective_before[1 - p]) ++t.hits;
            }
        }
        r.mode_after = game_mode;
        r.rounds_won = {fighters[0].rounds_won, fighters[1].rounds_won};
        for (std::size_t p = 0; p < 2; ++p) r.sides[p].rounds_won = r.rounds_won[p];
        return r;
    }

    // A whole match must end with one winner within the bound of its rounds.
    static void Check_And_Count(const Match_Result& r) {
        EXPECT_TRUE(r.ended) << "no end after " << r.frames << " frames, rounds won " << r.rounds_won[0] << ":"
                             << r.rounds_won[1];
        EXPECT_EQ(r.broken, "");
        EXPECT_EQ(r.mode_after, MODE_CONTINUE) << "a CPU winner leads to the continue screen";
        const int r0 = r.rounds_won[0];
        const int r1 = r.rounds_won[1];
        EXPECT_TRUE((r0 >= rounds_to_win) != (r1 >= rounds_to_win)) << "rounds won " << r0 << ":" << r1;
        EXPECT_LE(r.rounds, 2 * rounds_to_win - 1);
        for (std::size_t p = 0; p < 2; ++p) {
            Tally& t = routines[Routine_Name(character_id[p])];
            const Tally& side = r.sides[p];
            t.sides += 1;
            t.presses += side.presses;
            t.moves += side.moves;
            t.hits += side.hits;
            t.rounds_won += side.rounds_won;
            t.matches_won += side.rounds_won >= rounds_to_win ? 1 : 0;
            t.knock_outs += side.knock_outs;
            t.chains += side.chains;
        }
        rounds_played += r.rounds_won[0] + r.rounds_won[1];
    }

    static inline std::map<std::string, Tally> routines;
    static inline int rounds_played = 0;  // rounds won, summed over both sides

private:
    Option_Values saved_options{};
    int saved_ladder_stage = 0;
    int saved_demo_pair_index = 0;
    std::array<std::int16_t, ranking_rows> saved_wins_character{};
    std::array<std::int16_t, ranking_rows> saved_wins{};
};

// Every demo line-up, then character ids 10..14 (which share routines with
// earlier ones but have their own move tables; each plays once on each side,
// over matches of several rounds). One test plays them all, so the tally of
// every routine is whole wherever the test runs alone.
TEST_F(Cpu_Matches, EveryLineUpPlaysOutToAWinnerAndEveryRoutineFights) {
    for (int index = 0; index < 30; ++index) {
        Start_Demo_Match(index, 1, 1000u + 37u * static_cast<std::uint32_t>(index));
        SCOPED_TRACE("demo line-up " + std::to_string(index) + ": rows " + std::to_string(selection[0]) + " and " +
                     std::to_string(selection[1]));
        Check_And_Count(Play());
        TearDown();
    }
    for (int row = 10; row <= 14; ++row) {
        const int other = row == 14 ? 10 : row + 1;
        Start_Match({row, other}, {90 - 5 * (row - 10), 50 + 5 * (row - 10)}, 2 * (row - 10), 2,
                    5000u + static_cast<std::uint32_t>(row));
        SCOPED_TRACE("rows " + std::to_string(row) + " and " + std::to_string(other));
        Check_And_Count(Play());
        TearDown();
    }
    EXPECT_EQ(routines.size(), 10u);
    for (const auto& [name, t] : routines) {
        EXPECT_GT(t.presses, 0) << name;
        EXPECT_GT(t.moves, 0) << name;
        EXPECT_GT(t.hits, 0) << name;
    }
}

TEST_F(Cpu_Matches, TheSameStartGivesTheSameCourse) {
    for (const int index : {3, 21}) {
        Start_Demo_Match(index, 2, 4242u);
        const Match_Result a = Play();
        TearDown();
        Start_Demo_Match(index, 2, 4242u);
        const Match_Result b = Play();
        TearDown();
        ASSERT_EQ(a.hashes.size(), b.hashes.size()) << "line-up " << index;
        for (std::size_t i = 0; i < a.hashes.size(); ++i) {
            ASSERT_EQ(a.hashes[i], b.hashes[i]) << "line-up " << index << ": first difference at frame " << i;
        }
    }
}

}  // namespace
