// What a long run checks after every frame, and what it counts: the mode
// changes the per-frame routine and the screens allow, the flow's counters
// in their ranges, the fight's own invariants while a fight runs, and the
// tallies of the closing summary.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ai/ai.h"
#include "ai/cpu_internal.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/rankings.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/soak/soak_script.h"
#include "tests/unit/fight_invariants.h"

namespace soak {

// Gives the text used in reports and the summary; any mode value not listed prints as "unknown".
inline const char* Mode_Name(int mode) {
    switch (mode) {
        case MODE_STARTUP_NOTICE: return "startup notice";
        case MODE_TITLE: return "title";
        case MODE_SELECT: return "select";
        case MODE_MATCH_LOAD: return "match load";
        case MODE_FIGHT: return "fight";
        case MODE_CONTINUE: return "continue";
        case MODE_BACK_TO_SELECT: return "back to select";
        case MODE_OPENING: return "opening";
        case MODE_STAFF_ROLL: return "staff roll";
        case MODE_RANKING: return "ranking";
        case MODE_DEMO_LOAD: return "demo load";
        case MODE_OPTIONS: return "options";
        default: return "unknown";
    }
}

// The screens a coin leaves for the title, as Check_Frame models it; the startup notice counts
// among them.
inline bool Is_Attract_Mode(int mode) {
    return mode == MODE_OPENING || mode == MODE_STAFF_ROLL || mode == MODE_RANKING || mode == MODE_DEMO_LOAD ||
           mode == MODE_STARTUP_NOTICE;
}

// The changes one mode handler may make.
inline bool Handler_May_Switch(int from, int to) {
    struct Edge {
        int from, to;
    };
    // The only mode changes a handler may make on its own. Entering the options is missing on
    // purpose, because F2 is handled in Check_Frame before this table is consulted. Back to select
    // only ever leaves.
    static constexpr std::array<Edge, 20> edges{{
        {MODE_STARTUP_NOTICE, MODE_OPENING},
        {MODE_TITLE, MODE_SELECT},
        {MODE_TITLE, MODE_OPENING},
        {MODE_TITLE, MODE_DEMO_LOAD},
        {MODE_TITLE, MODE_RANKING},
        {MODE_SELECT, MODE_MATCH_LOAD},
        {MODE_MATCH_LOAD, MODE_FIGHT},
        {MODE_DEMO_LOAD, MODE_FIGHT},
        {MODE_FIGHT, MODE_CONTINUE},
        {MODE_FIGHT, MODE_STAFF_ROLL},
        {MODE_FIGHT, MODE_MATCH_LOAD},
        {MODE_FIGHT, MODE_TITLE},   // the demo's end, or two people drawn out at match point
        {MODE_FIGHT, MODE_SELECT},  // a challenger's join
        {MODE_CONTINUE, MODE_FIGHT},
        {MODE_CONTINUE, MODE_TITLE},
        {MODE_BACK_TO_SELECT, MODE_SELECT},
        {MODE_OPENING, MODE_TITLE},
        {MODE_STAFF_ROLL, MODE_TITLE},
        {MODE_RANKING, MODE_TITLE},
        {MODE_OPTIONS, MODE_TITLE},
    }};
    // A linear scan of the 20 pairs; the first exact match of both ends allows the change.
    return std::any_of(edges.begin(), edges.end(), [&](const Edge& e) { return e.from == from && e.to == to; });
}

// The state a frame started from.
struct Before {
    int mode = 0;
    int demo = 0;
    int coins = 0;
    int granted = 0;
    std::array<int, 2> pending{};
    std::array<int, 2> life{};
    int round_state = 0;
    int time_up = 0;
    int joining = 0;
    // Must be called before the frame runs. Check_Frame and Count compare this snapshot with the
    // globals after the frame, for mode, coins, credits granted, per-fighter pending damage and
    // life, round state, time-up and the joining player.
    static Before Take() {
        Before b;
        b.mode = game_mode;
        b.demo = demo_match;
        b.coins = coins_inserted;
        b.granted = credits_granted;
        b.pending = {fighters[0].pending_damage, fighters[1].pending_damage};
        b.life = {fighters[0].life, fighters[1].life};
        b.round_state = ::round_state;
        b.time_up = ::time_up;
        b.joining = joining_player;
        return b;
    }
};

// Check_Frame is called once per frame with the snapshot taken before it. Report collects faults
// by kind, and Print_Summary prints the tallies at the end.
class Checker {
public:
    // The seed is only printed. When quiet is set, the first report of each kind is not printed,
    // but it is still counted and still appears in the summary.
    Checker(std::uint64_t seed, bool quiet) : seed_(seed), quiet_(quiet) {}

    void Check_Frame(long frame, const Before& before, const Frame_Keys& frame_keys) {
        frame_ = frame;
        const int after = game_mode;
        // The system keys act before the handler: F2 opens the options, a
        // coin leaves an attract screen or the demo fight for the title.
        int middle = before.mode;
        const bool coin = coins_inserted != before.coins;
        // F2 held moves the expected start of the handler's change to the options, unless the
        // frame already began there.
        if (frame_keys.held.count(VK_F2) != 0 && middle != MODE_OPTIONS) middle = MODE_OPTIONS;
        // A coin in an attract screen or the demo fight moves the expected start to the title. For
        // example, a coin during the demo lets the title's switch to select on the same frame
        // pass.
        if (coin && (Is_Attract_Mode(middle) || before.demo == 1)) middle = MODE_TITLE;
        // Only a change from this adjusted start has to be in the table. The report names the real
        // start, plus the adjusted one when they differ.
        if (after != middle && !Handler_May_Switch(middle, after)) {
            Report(frame, std::string("mode ") + Mode_Name(before.mode) + " -> " + Mode_Name(after) +
                              (middle != before.mode ? std::string(" (by way of ") + Mode_Name(middle) + ")" : ""));
        }

        Count(before, after, coin);
        Check_Flow(before);
        if (after == MODE_FIGHT) {
            // Fight checks run only when the frame ends in a fight and use the life values from
            // before the frame. An empty result from both checks means nothing broke.
            const std::string broken = fight_invariants::Broken_Invariants(before.life) + Broken_Fight_Flow();
            if (!broken.empty()) Report(frame, "fight:" + broken);
        }
    }

    // Every call raises the total count, even when a fault of the same kind was already seen.
    void Report(long frame, const std::string& what) {
        broken_ += 1;
        // Group by the text without its numbers, so a fault that repeats
        // every frame is told once with its first frame.
        std::string kind;
        // Each digit becomes '#'. For example, " p0 life 120" and " p1 life 130" both become " p#
        // life ###", so they count as one kind.
        for (const char c : what) kind += std::isdigit(static_cast<unsigned char>(c)) != 0 ? '#' : c;
        // try_emplace keeps the first frame and text of a kind. The count goes up on every call,
        // so a new kind starts at 1.
        auto [it, fresh] = kinds_.try_emplace(kind, Kind{frame, what, 0});
        it->second.count += 1;
        if (fresh && !quiet_) {
            std::printf("broken at frame %ld (seed %llu, mode %s): %s\n", frame, static_cast<unsigned long long>(seed_),
                        Mode_Name(game_mode), what.c_str());
            std::fflush(stdout);
        }
    }

    long Broken() const { return broken_; }

    void Print_Summary(long frames, double seconds, const Script& script) const {
        std::printf("soak summary (seed %llu)\n", static_cast<unsigned long long>(seed_));
        // Guards against dividing by zero when no time has been measured.
        std::printf("frames:     %ld in %.1f s (%.0f frames a second)\n", frames, seconds,
                    seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
        // The first number adds the demo matches to the played ones.
        std::printf("matches:    %d (%d demo), %d continued, %d game overs, %d joins taken\n", matches_ + demo_matches_,
                    demo_matches_, continues_, game_overs_, joins_);
        std::printf("rounds:     %d (%d knock-outs, %d time-ups), %ld hits\n", knock_outs_ + time_ups_, knock_outs_,
                    time_ups_, hits_);
        std::printf("ladder:     highest stage %d, %d staff rolls\n", highest_stage_, staff_rolls_);
        // 30 is the selection range 0..29 that Check_Flow also enforces. Each set holds the
        // distinct selections seen on load frames.
        std::printf("rows:       people played %zu of 30 (", human_rows_.size());
        Print_Rows(human_rows_);
        std::printf("), CPU sides %zu of 30 (", cpu_rows_.size());
        Print_Rows(cpu_rows_);
        std::printf(")\n");
        const Script_Tally& t = script.tally;
        // All numbers come from the script's own tally, except the second, which is the checker's
        // count of frames on which coins_inserted changed.
        std::printf("script:     %d coins (%d counted), %d starts (%d with all four buttons), %d joins pressed, "
                    "%d option visits (%d settings changed), %d continues pressed, %d quiet spells (%ld frames)\n",
                    t.coins, coins_, t.starts, t.special_starts, t.joins, t.option_visits, t.option_changes,
                    t.continues, t.quiet_spells, t.quiet_frames);
        std::printf("modes:     ");
        // std::map prints the modes in ascending order of their values.
        for (const auto& [mode, count] : mode_frames_) std::printf(" %s %ld,", Mode_Name(mode), count);
        std::printf(" entered:");
        for (const auto& [mode, count] : mode_entries_) std::printf(" %s %d,", Mode_Name(mode), count);
        std::printf("\n");
        std::printf("invariants: %ld broken\n", broken_);
        for (const auto& [kind, k] : kinds_) {
            std::printf("  %ld x, first at frame %ld: %s\n", k.count, k.first_frame, k.first_text.c_str());
        }
    }

private:
    struct Kind {
        long first_frame;
        std::string first_text;
        long count;
    };
    std::uint64_t seed_;
    bool quiet_;
    long frame_ = 0;
    long broken_ = 0;
    std::map<std::string, Kind> kinds_;
    std::map<int, long> mode_frames_;
    std::map<int, int> mode_entries_;
    int matches_ = 0, demo_matches_ = 0, continues_ = 0, game_overs_ = 0, joins_ = 0;
    long hits_ = 0;
    int knock_outs_ = 0, time_ups_ = 0, staff_rolls_ = 0, highest_stage_ = 0, coins_ = 0;
    std::set<int> human_rows_, cpu_rows_;

    static void Print_Rows(const std::set<int>& rows) {
        bool first = true;
        for (const int r : rows) {
            std::printf(first ? "%d" : " %d", r);
            first = false;
        }
    }

    // Frames are tallied by the mode the frame began in, and entries by the mode it ended in when
    // that differs. A match is counted for each frame that begins in a load mode.
    void Count(const Before& before, int after, bool coin) {
        mode_frames_[before.mode] += 1;
        if (after != before.mode) mode_entries_[after] += 1;
        if (coin) coins_ += 1;
        if (before.mode == MODE_MATCH_LOAD || before.mode == MODE_DEMO_LOAD) {
            (before.mode == MODE_DEMO_LOAD ? demo_matches_ : matches_) += 1;
            for (std::size_t p = 0; p < 2; ++p) {
                // Any selection outside 0..29 is skipped, so it never enters either set.
                if (selection[p] < 0 || selection[p] > 29) continue;
                (is_human[p] == 1 ? human_rows_ : cpu_rows_).insert(selection[p]);
            }
        }
        if (before.mode == MODE_CONTINUE && after == MODE_FIGHT) continues_ += 1;
        if (before.mode == MODE_CONTINUE && after == MODE_TITLE) game_overs_ += 1;
        if (before.mode != MODE_STAFF_ROLL && after == MODE_STAFF_ROLL) staff_rolls_ += 1;
        if (before.joining == 0 && joining_player != 0) joins_ += 1;
        // Round and hit tallies count only on frames that begin or end in a fight.
        if (before.mode == MODE_FIGHT || after == MODE_FIGHT) {
            // Counts round_state changing from 0 to 1, and time_up changing from 0 to 1, within a
            // single frame.
            if (before.round_state == 0 && ::round_state == 1) knock_outs_ += 1;
            if (before.time_up == 0 && ::time_up == 1) time_ups_ += 1;
            for (std::size_t p = 0; p < 2; ++p) {
                // A hit is a rise in a fighter's pending damage over the frame, so at most one hit
                // per fighter is counted per frame.
                if (fighters[p].pending_damage > before.pending[p]) hits_ += 1;
            }
        }
        highest_stage_ = std::max(highest_stage_, ladder_stage);
    }

    // All three values share one type T, and both bounds are inclusive.
    template <typename T>
    void Range(const char* name, T value, T low, T high) {
        if (value < low || value > high) {
            std::ostringstream out;
            out << name << " " << value << " outside " << low << ".." << high;
            Report(frame_, out.str());
        }
    }

    void Check_Flow(const Before& before) {
        const bool loaded = before.mode == MODE_MATCH_LOAD || before.mode == MODE_DEMO_LOAD;
        Range("frame_counter", frame_counter, 0, 29999);
        // A match load leaves it at 30000, so that the first fight frame reads 0.
        Range("fight_frame_counter", fight_frame_counter, 0, loaded ? 30000 : 29999);
        // Free play holds 100 at the start of a frame; a coin may add one more.
        Range("credits", credits, 0, 100 + credits_granted - before.granted);
        Range("coins_per_credit", coins_per_credit, 1, 5);
        // The remainder of coins must stay below one credit's price; with one coin per credit,
        // only 0 is allowed.
        Range("coins_pending", coins_pending, 0, std::max(0, coins_per_credit - 1));
        Range("game_level", game_level, 1, 5);
        Range("game_time", game_time, 6000, 9000);
        Range("damage_level", damage_level, 1, 3);
        Range("rounds_to_win", rounds_to_win, 1, 3);
        Range("special_roster", special_roster, 0, 1);
        Range("sound_on", sound_on, 0, 1);
        Range("game_fps", game_fps, 40, 80);
        Range("title_idle_frames", title_idle_frames, 0, title_idle_limit);
        Range("continue_count", continue_count, 0, continue_end_count);
        Range("ladder_stage", ladder_stage, 0, ladder_length);
        Range("demo_pair_index", demo_pair_index, 0, 29);
        Range("attract_step", attract_step, 0, 3);
        Range("options_cursor", options_cursor, 0, options_exit_row);
        Range("ranking_frames", ranking_frames, 0, ranking_screen_frames);
        Range("staff_roll_counter", staff_roll_counter, 0, staff_roll_length);
        Range("opening_end_frames", opening_end_frames, 0, opening_closing_length);
        Range("select_countdown", select_countdown, 0, select_countdown_start);
        for (std::size_t p = 0; p < 2; ++p) {
            Range("is_human", is_human[p], 0, 1);
            Range("player_decided", player_decided[p], 0, 1);
            Range("character_id", character_id[p], 0, 14);
            // The "not chosen" mark is allowed as it stands; any other value must name one of the
            // 30 rows.
            if (selection[p] != selection_unchosen) Range("selection", selection[p], 0, 29);
            Range("win_streak", fighters[p].win_streak, 0, 1000000);
        }
        // In select mode, two people must never hold the same selection, the rule
        // Keep_Costumes_Apart keeps.
        if (game_mode == MODE_SELECT && is_human[0] == 1 && is_human[1] == 1 && selection[0] == selection[1]) {
            Report(frame_, "both people hold the same selection " + std::to_string(selection[0]));
        }
        // The first ten entries must be ten distinct values from 0 to 9, which makes them a
        // permutation. Entry 10 must hold 10.
        std::set<int> order(ladder_order.begin(), ladder_order.begin() + 10);
        if (order.size() != 10 || *order.begin() != 0 || *order.rbegin() != 9 || ladder_order[10] != 10) {
            Report(frame_, "ladder_order is no longer a permutation of the rows 0..9");
        }
        // Across the ten places, wins must not rise from one place to the next, and times must not
        // fall.
        for (std::size_t i = 0; i + 1 < 10; ++i) {
            if (wins_ranking_wins[i] < wins_ranking_wins[i + 1]) Report(frame_, "wins ranking out of order");
            if (time_ranking_time[i] > time_ranking_time[i + 1]) Report(frame_, "time ranking out of order");
        }
    }

    // Returns an empty string when nothing is wrong. Each fault begins with a space, so the parts
    // read cleanly after "fight:".
    std::string Broken_Fight_Flow() {
        std::ostringstream out;
        for (std::size_t p = 0; p < 2; ++p) {
            const Fighter& f = fighters[p];
            if (f.rounds_won < 0 || f.rounds_won > rounds_to_win) out << " p" << p << " rounds_won " << f.rounds_won;
            if (f.life > 103) out << " p" << p << " life " << f.life;
            // max with 0 makes a negative interval allow only a wait of 0.
            if (cpu_attack_wait[p] < 0 || cpu_attack_wait[p] > std::max(cpu_attack_interval[p], 0)) {
                out << " p" << p << " attack wait " << cpu_attack_wait[p] << " of " << cpu_attack_interval[p];
            }
            if (cpu_down_hold[p] < 0 || cpu_down_hold[p] > 4) out << " p" << p << " down hold " << cpu_down_hold[p];
            if (cpu_approach_frames[p] < 0 || cpu_approach_frames[p] > 99) {
                out << " p" << p << " approach frames " << cpu_approach_frames[p];
            }
        }
        if (cpu_tick < 0 || cpu_tick > 10001) out << " cpu_tick " << cpu_tick;
        if (time_left < 0 || time_left > game_time) out << " time_left " << time_left;
        // The round clock may run up to two counts past game_time, while time_left may not exceed
        // it at all.
        if (round_clock < 0 || round_clock > game_time + 2) out << " round_clock " << round_clock;
        if (replay_pos < 0 || replay_pos >= replay_slot_count) out << " replay_pos " << replay_pos;
        if (joining_player < 0 || joining_player > 2) out << " joining_player " << joining_player;
        if (round_state < 0 || round_state > 2) out << " round_state " << round_state;
        return out.str();
    }
};

}  // namespace soak
