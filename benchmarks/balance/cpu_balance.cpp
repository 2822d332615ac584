// How evenly the CPU routines and the generated moves match up: every
// ordered pair of the ten regular characters (90 matches, each character 18
// times, 9 on each side) played CPU against CPU through the real per-frame
// routine, headless, with the default options, then one line per character.
//
//   cpu_balance [--stage N] [--interval N] [--level N] [--seed S] [--seeds N] [--pairs N] [--short]
//               [--content DIR] [--moves C]
//
// --stage picks the ladder stage (default 4, the middle of the ladder); the
// attack interval of both sides is the one the arcade ladder gives that
// stage at --level (default: the options' default level), unless --interval
// sets it. --seed moves every match's start; --seeds N plays the 90 pairs N
// times, from seeds S, S + 1, .., for a steadier table. --pairs plays only
// the first N pairs and --short plays short rounds with little life: both
// only to check that the tool runs. --content reads another pack than the
// build's (a copy stays put while the build writes its pack again).
// --moves C adds a table of the moves character C started in its matches:
// how often, how many frames of them took the opponent's life, and how much.
//
// A match starts from a cleared fight world, so each pair's course depends
// only on the pair, the settings and the seed, whatever ran before it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ai/cpu_internal.h"
#include "benchmarks/bench_support.h"
#include "fight/moves.h"
#include "fight/round_flow.h"
#include "tests/support/fight_state_hash.h"

namespace {

constexpr int roster = 10;

// The regular roster's routines, by character id: their names head the rows.
const std::array<const Cpu_Profile*, roster> profiles = {&ban_profile,    &hana_profile,   &kaiden_profile,
                                                         &eunyu_profile,  &bruce_profile,  &honoka_profile,
                                                         &rabalt_profile, &reimei_profile, &robot_profile,
                                                         &crow_profile};

struct Settings {
    int stage = 4;
    int interval = -1;  // -1: the ladder's interval for the stage and level
    int level = Option_Values{}.game_level;
    std::uint32_t seed = 1;
    int seeds = 1;
    int pairs = roster * (roster - 1);
    bool short_rounds = false;
    std::string content = CONTENT_DIR;
    int moves_of = -1;  // the character whose moves are tabulated, -1 for none
};

// What one character's moves did, by move number.
struct Move_Tally {
    long starts = 0;
    long hits = 0;
    long damage = 0;
};
std::array<Move_Tally, move_count> move_tallies{};

// The interval the arcade ladder gives a CPU side at a stage and level.
int Ladder_Interval(int stage, int level) {
    switch (level) {
        case 1:
        case 2: return stage == 0 ? 200 : 170 - std::min(120, 20 * stage);
        case 3: return stage == 0 ? 180 : 170 - std::min(120, 20 * stage);
        case 4: return 170 - std::min(120, 20 * stage);
        default: return 170 - std::min(120, 25 * stage);
    }
}

// What one character did over its matches.
struct Tally {
    int matches = 0;
    int wins = 0;
    int rounds_won = 0;
    int knock_outs = 0;  // rounds won by a knock-out
    int time_ups = 0;    // rounds won (or drawn) on time
    long hits = 0;       // frames in which the opponent lost life
    long damage = 0;     // life taken from the opponent
    long taken = 0;      // life lost to the opponent
    long follow_ups = 0; // command moves left for their chain follow-up
    long frames = 0;     // live frames fought
    int longest_stand = 0;  // most live frames in a row standing idle, pressing nothing
};

bool Live() {
    return round_state == 0 && intro_shot == -1 && intro_counter < 1 && ko_replay_pass == 0 && round_replay_on == 0;
}

int Effective_Life(const Fighter& f) { return f.life - f.pending_damage; }

// A move change that the character's chain table lists as a link.
bool Is_Chain_Follow_Up(int character, int from, int to) {
    if (character < 0 || character >= character_table_rows) return false;
    for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(character)]) {
        if (entry.from_move == empty_chain_field) continue;
        if (entry.from_move == from && entry.to_move == to) return true;
    }
    return false;
}

// Plays rows a (player 0) against b (player 1) to the end of the match and
// adds what each side did to its character's tally.
bool Play_Match(int a, int b, const Settings& s, std::uint32_t seed, std::array<Tally, roster>& tallies) {
    Reset_Fight_World();
    Release_All_Textures();
    bench::Load_Match({a, b});
    if (game_mode != MODE_FIGHT) return false;
    is_human = {0, 0};
    demo_match = 0;
    ladder_stage = s.stage;
    game_level = s.level;
    const int interval = s.interval > 0 ? s.interval : Ladder_Interval(s.stage, s.level);
    cpu_attack_interval = cpu_attack_interval_base = {interval, interval};
    if (s.short_rounds) {
        game_time = 1200;
        damage_level = 1;
    }
    Init_Round();
    frame_counter = static_cast<int>(seed % 30000u);
    cpu_tick = static_cast<int>(seed % 10000u);

    const std::array<int, 2> rows{a, b};
    std::array<Tally, 2> side{};
    std::array<int, 2> standing{};
    std::array<bool, 2> knocked_out{};
    const int frame_cap = (2 * rounds_to_win + 1) * (game_time / 2 + 2000);
    int frame = 0;
    for (; frame < frame_cap && game_mode == MODE_FIGHT; ++frame) {
        const bool live = Live();
        const std::array<int, 2> life_before{Effective_Life(fighters[0]), Effective_Life(fighters[1])};
        const std::array<int, 2> move_before{fighters[0].move, fighters[1].move};
        const std::array<int, 2> command_before{fighters[0].in_command_move, fighters[1].in_command_move};
        const std::array<int, 2> won_before{fighters[0].rounds_won, fighters[1].rounds_won};
        const int round_state_before = round_state;
        Idle_Frame();
        if (round_state_before == 0 && round_state == 1) knocked_out[static_cast<std::size_t>(round_winner)] = true;
        for (std::size_t p = 0; p < 2; ++p) {
            const int won_now = fighters[p].rounds_won;
            if (game_mode == MODE_FIGHT && won_now > won_before[p]) {
                (knocked_out[p] ? side[p].knock_outs : side[p].time_ups) += won_now - won_before[p];
                knocked_out[p] = false;
            }
        }
        if (!live || game_mode != MODE_FIGHT) {
            standing = {};
            continue;
        }
        for (std::size_t p = 0; p < 2; ++p) {
            const std::size_t o = 1 - p;
            const auto& pressed = player_input[p].button_pressed;
            const bool presses = std::any_of(pressed.begin(), pressed.end(), [](std::int16_t w) { return w >= 1; });
            const int move = fighters[p].move;
            standing[p] = (move == 0 || move == 23) && !presses ? standing[p] + 1 : 0;
            side[p].longest_stand = std::max(side[p].longest_stand, standing[p]);
            const int taken = life_before[o] - Effective_Life(fighters[o]);
            side[p].frames += 1;
            if (taken > 0) {
                side[p].hits += 1;
                side[p].damage += taken;
                side[o].taken += taken;
            }
            if (rows[p] == s.moves_of) {
                const auto before = static_cast<std::size_t>(move_before[p]);
                const auto now = static_cast<std::size_t>(fighters[p].move);
                if (now != before || fighters[p].frame_cursor == fighters[p].move_first_frame[now])
                    move_tallies[now].starts += 1;
                if (taken > 0) {
                    move_tallies[before].hits += 1;
                    move_tallies[before].damage += taken;
                }
            }
            if (command_before[p] == 1 && fighters[p].move != move_before[p] &&
                Is_Chain_Follow_Up(rows[p], move_before[p], fighters[p].move))
                side[p].follow_ups += 1;
        }
    }
    // The match point's round: the continue screen has taken over by now,
    // so the last round is read from the rounds each side had won.
    for (std::size_t p = 0; p < 2; ++p) {
        const int won = fighters[p].rounds_won;
        const int counted = side[p].knock_outs + side[p].time_ups;
        if (won > counted) (knocked_out[p] ? side[p].knock_outs : side[p].time_ups) += won - counted;
    }
    const bool ended = game_mode != MODE_FIGHT;
    for (std::size_t p = 0; p < 2; ++p) {
        Tally& t = tallies[static_cast<std::size_t>(rows[p])];
        const Tally& d = side[p];
        t.matches += 1;
        t.rounds_won += fighters[p].rounds_won;
        t.wins += ended && fighters[p].rounds_won >= rounds_to_win ? 1 : 0;
        t.knock_outs += d.knock_outs;
        t.time_ups += d.time_ups;
        t.hits += d.hits;
        t.damage += d.damage;
        t.taken += d.taken;
        t.follow_ups += d.follow_ups;
        t.frames += d.frames;
        t.longest_stand = std::max(t.longest_stand, d.longest_stand);
    }
    game_mode = MODE_STARTUP_NOTICE;
    return ended;
}

bool Parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--stage" && has_value) {
            s.stage = std::atoi(argv[++i]);
        } else if (arg == "--interval" && has_value) {
            s.interval = std::atoi(argv[++i]);
        } else if (arg == "--level" && has_value) {
            s.level = std::atoi(argv[++i]);
        } else if (arg == "--seed" && has_value) {
            s.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--seeds" && has_value) {
            s.seeds = std::atoi(argv[++i]);
        } else if (arg == "--pairs" && has_value) {
            s.pairs = std::atoi(argv[++i]);
        } else if (arg == "--content" && has_value) {
            s.content = argv[++i];
        } else if (arg == "--moves" && has_value) {
            s.moves_of = std::atoi(argv[++i]);
        } else if (arg == "--short") {
            s.short_rounds = true;
        } else {
            return false;
        }
    }
    return s.stage >= 0 && s.stage <= 10 && s.level >= 1 && s.level <= 5 && s.pairs >= 1 && s.seeds >= 1 &&
           s.moves_of < roster;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!Parse(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: cpu_balance [--stage N] [--interval N] [--level N] [--seed S] [--seeds N] [--pairs N] "
                     "[--short] [--content DIR] [--moves C]\n");
        return 2;
    }
    bench::In_Pack in_pack(s.content);
    const int interval = s.interval > 0 ? s.interval : Ladder_Interval(s.stage, s.level);
    std::printf("level %d, ladder stage %d, attack interval %d, seeds %u..%u\n", s.level, s.stage, interval, s.seed,
                s.seed + static_cast<std::uint32_t>(s.seeds) - 1u);

    std::array<Tally, roster> tallies{};
    int played = 0, unfinished = 0;
    for (int run = 0; run < s.seeds; ++run) {
        const std::uint32_t base = s.seed + static_cast<std::uint32_t>(run);
        int pairs = 0;
        for (int a = 0; a < roster && pairs < s.pairs; ++a) {
            for (int b = 0; b < roster && pairs < s.pairs; ++b) {
                if (a == b) continue;
                const std::uint32_t seed = base * 7919u + static_cast<std::uint32_t>(a * roster + b) * 104729u;
                if (!Play_Match(a, b, s, seed, tallies)) ++unfinished;
                ++pairs;
                ++played;
            }
        }
    }

    std::printf("\n  character  matches  wins  won %%  rounds  knock-outs  time-ups   hits  damage   taken  hits/min"
                "  follow-ups  longest stand\n");
    for (int c = 0; c < roster; ++c) {
        const Tally& t = tallies[static_cast<std::size_t>(c)];
        const double minutes = static_cast<double>(t.frames) / (65.0 * 60.0);
        const double share = t.matches > 0 ? 100.0 * t.wins / t.matches : 0.0;
        const double hit_rate = minutes > 0.0 ? static_cast<double>(t.hits) / minutes : 0.0;
        std::printf("  %-9s  %7d  %4d  %5.0f  %6d  %10d  %8d  %5ld  %6ld  %6ld  %8.1f  %10ld  %13d\n",
                    profiles[static_cast<std::size_t>(c)]->name, t.matches, t.wins, share, t.rounds_won, t.knock_outs,
                    t.time_ups, t.hits, t.damage, t.taken, hit_rate, t.follow_ups, t.longest_stand);
    }
    if (s.moves_of >= 0) {
        std::printf("\n  moves of %s (hits counted for the move running before the hit)\n",
                    profiles[static_cast<std::size_t>(s.moves_of)]->name);
        std::printf("   move  starts   hits  damage\n");
        for (std::size_t m = 0; m < move_tallies.size(); ++m) {
            const Move_Tally& t = move_tallies[m];
            if (t.starts == 0 && t.hits == 0) continue;
            std::printf("  %5zu  %6ld  %5ld  %6ld\n", m, t.starts, t.hits, t.damage);
        }
    }
    std::printf("\n  matches played %d, without a winner %d\n", played, unfinished);
    return unfinished == 0 ? 0 : 1;
}
