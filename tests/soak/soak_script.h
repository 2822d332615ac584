// The people in a long run: a seeded script that chooses, frame by frame,
// which keys are held. It reads the game's state the way a player reads the
// screen (which mode, which side is human, where the cursor is) and never
// writes it. The CPU plays every fight; the script only pays, starts, joins,
// picks characters, continues and visits the options.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/default_keys.h"

namespace soak {

inline constexpr const std::array<Player_Keys, 2>& keys = default_keys;

struct Frame_Keys {
    std::set<int> held;
    bool end_music = false;  // the CD track playing ends before this frame
};

// splitmix64: the same numbers on every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool One_In(int n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

struct Script_Tally {
    int coins = 0;
    int starts = 0;
    int special_starts = 0;  // start with all four buttons held
    int joins = 0;
    int option_visits = 0;
    int option_changes = 0;
    int continues = 0;
    int quiet_spells = 0;
    long quiet_frames = 0;
};

class Script {
public:
    explicit Script(std::uint64_t seed) : random_(seed) {}

    Frame_Keys Keys_For_Frame(long frame) {
        Frame_Keys out;
        out.end_music = random_.One_In(3000);
        const int mode = game_mode;
        const bool quiet = frame < quiet_until_;
        if (quiet) tally.quiet_frames += 1;
        if (mode != last_mode_) screen_seen_ = false;
        last_mode_ = mode;

        if (!plan_.empty()) {
            out.held = plan_.front();
            plan_.pop_front();
            return out;
        }
        // A screen is first looked at once the keys of the last screen are up.
        const bool entered = !screen_seen_;
        screen_seen_ = true;
        switch (mode) {
            case MODE_TITLE: Title(frame, entered); break;
            case MODE_SELECT: Select(frame, entered, out); break;
            case MODE_CONTINUE: Continue(frame, entered); break;
            case MODE_OPTIONS: Options(frame, entered, out); break;
            case MODE_FIGHT:
                if (!quiet && demo_match == 0) Maybe_Join_Fight();
                if (!quiet && demo_match == 1 && random_.One_In(4000)) Coin();
                break;
            case MODE_STAFF_ROLL:
                if (!quiet && random_.One_In(40000)) Coin();
                break;
            case MODE_OPENING:
            case MODE_RANKING:
                if (!quiet && random_.One_In(4000)) Coin();
                break;
            default: break;
        }
        if (!quiet && plan_.empty() && out.held.empty()) {
            // Rarely in a ladder's fights, so that ladders reach their end.
            const int options_odds = mode == MODE_FIGHT && demo_match == 0 ? 500000 : 40000;
            if (mode != MODE_OPTIONS && random_.One_In(options_odds)) {
                tally.option_visits += 1;
                Tap({VK_F2});
            } else if (random_.One_In(20000)) {
                Coin();
            }
        }
        if (!plan_.empty() && out.held.empty()) {
            out.held = plan_.front();
            plan_.pop_front();
        }
        return out;
    }

    Script_Tally tally;

private:
    Random random_;
    std::deque<std::set<int>> plan_;
    int last_mode_ = 12345;
    bool screen_seen_ = false;
    long quiet_until_ = 0;
    long title_start_at_ = 0;
    int next_row_ = 0;
    std::array<int, 2> target_row_{};
    bool select_waits_ = false;
    long join_at_ = -1;
    long continue_at_ = -1;
    bool continue_mashes_ = false;
    int options_player_ = 0;
    std::vector<std::pair<int, bool>> option_steps_;  // row, left; the last is taken first
    std::vector<std::pair<int, bool>> option_steps_pending_;
    bool short_matches_set_ = false;

    // Holds the keys for one frame, then none for two.
    void Tap(std::set<int> held) {
        plan_.push_back(std::move(held));
        plan_.push_back({});
        plan_.push_back({});
    }
    void Coin() {
        tally.coins += 1;
        Tap({VK_F1});
    }

    // Every row a person can pick in turn; the boss's rows (14, 29) cannot
    // be picked and come only as the last opponent of a ladder.
    int Next_Row() {
        int row = next_row_;
        if (row % 15 == 14) row += 1;
        row %= 30;
        next_row_ = row + 1;
        return row;
    }

    void Title(long frame, bool entered) {
        if (entered && frame >= quiet_until_) {
            // The first visit always watches a whole attract cycle, so even
            // a short run sees the demo fights and the ranking.
            if (tally.quiet_spells == 0 || random_.Below(100) < 25) {
                quiet_until_ = frame + (tally.quiet_spells == 0 ? 12000 : 5000 + random_.Below(20000));
                tally.quiet_spells += 1;
            }
            title_start_at_ = std::max(frame, quiet_until_) + 10 + random_.Below(500);
        }
        if (frame < title_start_at_) return;
        if (!short_matches_set_) {
            // One match point and the lowest life first, so that ladders
            // reach the ending within a long run; later visits change
            // the settings at random.
            short_matches_set_ = true;
            option_steps_pending_ = {{3, true}, {2, true}};
            tally.option_visits += 1;
            Tap({VK_F2});
            return;
        }
        const int who = random_.Below(10);  // player 0, player 1, or both at once
        std::set<int> held;
        const bool all_four = random_.One_In(3);
        for (int p = 0; p < 2; ++p) {
            if ((p == 0 && who >= 6) || (p == 1 && who < 4)) continue;
            const Player_Keys& k = keys[static_cast<std::size_t>(p)];
            held.insert(k.kick2);
            if (all_four) held.insert({k.punch1, k.kick1, k.punch2});
        }
        tally.starts += 1;
        if (all_four) tally.special_starts += 1;
        Tap(held);
        title_start_at_ = frame + 200;  // again, should this one not take
    }

    void Select(long frame, bool entered, Frame_Keys& out) {
        if (entered) {
            for (std::size_t p = 0; p < 2; ++p) {
                if (is_human[p] == 1) target_row_[p] = Next_Row();
            }
            select_waits_ = random_.Below(100) < 4;
            join_at_ = -1;
            if ((is_human[0] == 0 || is_human[1] == 0) && random_.Below(100) < 12) join_at_ = frame + random_.Below(600);
        }
        if (frame % 3 != 0) return;  // keys go up between presses
        for (std::size_t p = 0; p < 2; ++p) {
            const Player_Keys& k = keys[p];
            if (is_human[p] == 0) {
                if (join_at_ >= 0 && frame >= join_at_) {
                    out.held.insert(k.kick2);
                    tally.joins += 1;
                    join_at_ = -1;
                    target_row_[p] = Next_Row();
                }
                continue;
            }
            if (player_decided[p] == 1 || select_waits_) continue;
            const int size = std::max(1, roster_size);
            const int target = target_row_[p] % 15 % size;
            const int at = selection[p] % 15;
            if (at != target) {
                out.held.insert((target - at + size) % size <= size / 2 ? k.right : k.left);
            } else {
                if (target_row_[p] >= 15) out.held.insert(k.up);
                out.held.insert(random_.One_In(2) ? k.punch1 : k.kick1);
            }
        }
    }

    void Continue(long frame, bool entered) {
        if (entered) {
            continue_at_ = random_.Below(100) < 97 ? frame + random_.Below(500) : -1;
            continue_mashes_ = random_.Below(100) < 20;
        }
        const Player_Keys& k = keys[static_cast<std::size_t>(continue_side) % 2];
        if (continue_at_ >= 0 && frame >= continue_at_) {
            tally.continues += 1;
            continue_at_ = -1;
            Tap({k.kick2});
        } else if (continue_mashes_ && frame % 20 == 0) {
            Tap({k.punch1});
        }
    }

    void Options(long frame, bool entered, Frame_Keys& out) {
        if (entered) {
            options_player_ = random_.Below(2);
            option_steps_ = option_steps_pending_;
            option_steps_pending_.clear();
            const int changes = option_steps_.empty() ? random_.Below(3) : 0;
            for (int i = 0; i < changes; ++i) option_steps_.push_back({random_.Below(8), random_.One_In(2)});
        }
        if (frame % 3 != 0) return;
        const Player_Keys& k = keys[static_cast<std::size_t>(options_player_)];
        if (!option_steps_.empty()) {
            const auto [row, left] = option_steps_.back();
            if (options_cursor != row) {
                out.held.insert(k.down);
            } else {
                out.held.insert(left ? k.left : k.right);
                option_steps_.pop_back();
                tally.option_changes += 1;
            }
        } else if (options_cursor != options_exit_row) {
            out.held.insert(k.up);
        } else {
            out.held.insert(k.punch1);
        }
    }

    void Maybe_Join_Fight() {
        for (std::size_t p = 0; p < 2; ++p) {
            if (is_human[p] == 0 && random_.One_In(30000)) {
                tally.joins += 1;
                Tap({keys[p].kick2});
                return;
            }
        }
    }
};

}  // namespace soak
