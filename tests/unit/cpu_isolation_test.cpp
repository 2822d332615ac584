// The CPU opponent only ever acts for its own side. In many random
// situations on real move tables, one call of Cpu_Control may change that
// side's input record, stance, command and move (with what starting a move
// brings along), its own CPU state and its side's sound channels, and
// nothing else: never the opponent's life, power or move, the round, or the
// frame counter. While a round is over it presses nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "ai/cpu_internal.h"
#include "core/flow_state.h"
#include "fight/fight_camera.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

// Runs Cpu_Control in many random fight situations and checks, one call at a time, that it changed
// only what its own side may change. Random_Situation fills the fight globals from a fixed-seed
// generator, so every run draws the same sequence. Run_And_Check takes a Cpu_Outputs snapshot,
// makes one call, and checks presses, started moves, sounds and camera framing against the set
// from Startable_Moves. It then copies each allowed field back with the Keep_ helpers, so byte
// compares and a whole-state hash expose any other change. Finally it restores the snapshot before
// the next draw.
std::size_t At(int player) { return static_cast<std::size_t>(player); }

// Every move a profile may start through Set_Move.
void Add_Set_Moves(const Cpu_Action& action, std::set<int>& moves) {
    // Only set_move cells add a move. The set drops duplicates, so a move shared by many profiles
    // counts once.
    if (action.act == Cpu_Act::set_move) moves.insert(action.move);
}
void Add_Set_Moves(const Cpu_Table& table, std::set<int>& moves) {
    for (const Cpu_Action& action : table.entries) Add_Set_Moves(action, moves);
}
void Add_Set_Moves(const Cpu_Stance_Tables& tables, std::set<int>& moves) {
    Add_Set_Moves(tables.in_stance_a, moves);
    Add_Set_Moves(tables.in_stance_b, moves);
}

// The moves a CPU side may be put into by one call: the walk, the dashes and
// the power charge it starts itself, the profiles' Set_Move cells, and what
// Set_Move turns a move into (the stance variants of two attacks, and the
// plain attacks that stand in for a move the tables lack).
std::set<int> Startable_Moves() {
    // The fixed numbers are the moves a call starts on its own or that Set_Move maps to. The
    // profile loops below add every move named by a set_move cell.
    std::set<int> moves{1, 25, 3, 4, 599, 241, 242, 180, 240, 210, 290};
    for (const Cpu_Profile* profile : {&ban_profile, &hana_profile, &kaiden_profile, &eunyu_profile, &bruce_profile,
                                       &honoka_profile, &rabalt_profile, &reimei_profile, &robot_profile,
                                       &crow_profile}) {
        const Cpu_Profile& x = *profile;
        // The stance-table groups hold two tables each, and the overload above walks both.
        for (const Cpu_Stance_Tables* tables : {&x.power_far, &x.power_near, &x.middle_far}) {
            Add_Set_Moves(*tables, moves);
        }
        for (const Cpu_Table* table : {&x.guard_crouch_near, &x.guard_crouch_mid, &x.guard_standing, &x.spacing,
                                       &x.middle_near, &x.close_standing, &x.close_low_odd, &x.close_low_even}) {
            Add_Set_Moves(*table, moves);
        }
        for (const Cpu_Action* action : {&x.power_far_jump_in, &x.punish_far, &x.punish_near, &x.last_stage_punish,
                                         &x.guard_far, &x.low_answer_near, &x.low_answer_mid, &x.low_answer_far,
                                         &x.close_both_crouching}) {
            Add_Set_Moves(*action, moves);
        }
    }
    return moves;
}

// The moves a random situation is drawn from most often: the ones the
// routines test for by number.
constexpr std::array<int, 30> named_moves{0,  23, 1,  25, 2,   26,  22,  24,  8,   35,  30,  31,  32,  9,   21,
                                          3,  4,  37, 38, 39,  40,  180, 240, 210, 290, 597, 598, 599, 50,  56};

bool Exists(const Fighter& f, int move) {
    // A move counts as present only when its frame range is non-empty, starts at frame 1 or later
    // and ends inside the timeline. For example, first 5 and last 4 fails.
    return f.move_first_frame[At(move)] >= 1 && f.move_last_frame[At(move)] >= f.move_first_frame[At(move)] &&
           f.move_last_frame[At(move)] <= last_timeline_frame;
}

// Everything one call may touch, kept to compare and to put back.
struct Cpu_Outputs {
    // Aggregate fields; Take below fills them by position, so its list must keep this declaration
    // order.
    std::array<Fighter, 2> fighter;
    std::array<Player_Input, 2> input;
    std::array<int, 2> random, wait, down_hold, last_command, last_stance, approach, approach_frames;
    Cpu_History posted;
    int tick;
    Sound_Queue queue;
    std::array<int, fight_channel_count> channel_sound;
    int preset, preset_frames;

    // Copies the globals by value. The argument list follows the field order exactly: reordering
    // either side silently swaps same-typed arrays such as wait and down_hold.
    static Cpu_Outputs Take() {
        return {fighters,     player_input,     cpu_random,  cpu_attack_wait,     cpu_down_hold,
                cpu_last_command, cpu_last_stance, cpu_approach, cpu_approach_frames, cpu_posted_commands,
                cpu_tick,     sound_queue,      last_channel_sound, camera_preset,   camera_preset_frames};
    }
};

// The fields of a fighter record its own CPU may change: the pressed
// stance and command, the move it starts and what starting a move settles
// (flags, pending turn, throw bonus, cinematic framing), and the root anchor.
void Keep_Cpu_Fields(Fighter& f, const Fighter& from) {
    // Overwrites each allowed field of the after-record with its value from before. Whatever still
    // differs afterwards is a change the CPU had no right to make. Only x and z of pos are
    // allowed, so a change in pos.y still shows.
    f.move = from.move;
    f.frame_cursor = from.frame_cursor;
    f.stance = from.stance;
    f.command_id = from.command_id;
    f.facing = from.facing;
    f.turn_pending = from.turn_pending;
    f.crouching = from.crouching;
    f.airborne = from.airborne;
    f.jump_direction = from.jump_direction;
    f.getting_up = from.getting_up;
    f.attack_started = from.attack_started;
    f.air_attack_ready = from.air_attack_ready;
    f.in_command_move = from.in_command_move;
    f.cinematic = from.cinematic;
    f.camera_variant = from.camera_variant;
    f.grab_attack = from.grab_attack;
    f.push_frames = from.push_frames;
    f.hold_repeats = from.hold_repeats;
    f.grab_repeats = from.grab_repeats;
    f.attack_damage = from.attack_damage;
    f.pos.x = from.pos.x;
    f.pos.z = from.pos.z;
    f.anchor_pos.x = from.anchor_pos.x;
    f.anchor_saved = from.anchor_saved;
    f.anchor_mode = from.anchor_mode;
}

// A move with a cinematic puts the opponent back on its anchor.
void Keep_Anchor_Fields(Fighter& f, const Fighter& from) {
    // Applied to the opponent only when the own side's cinematic went from 0 to positive during
    // the call.
    f.pos.x = from.pos.x;
    f.pos.z = from.pos.z;
    f.anchor_saved = from.anchor_saved;
    f.anchor_mode = from.anchor_mode;
}

// The pressable part of an input record.
void Keep_Pressable(Player_Input& in, const Player_Input& from) {
    // The fields a key press can set. Every other member of the record must come through a call
    // unchanged.
    in.left_held = from.left_held;
    in.right_held = from.right_held;
    in.up_held = from.up_held;
    in.down_held = from.down_held;
    in.button_held = from.button_held;
    in.left_tap_count = from.left_tap_count;
    in.right_tap_count = from.right_tap_count;
    in.up_tap_count = from.up_tap_count;
    in.down_tap_count = from.down_tap_count;
    in.button_pressed = from.button_pressed;
    in.start_pressed = from.start_pressed;
}

bool Presses_Nothing(const Player_Input& in) {
    // Resets the pressable fields of a copy to those of a default-constructed record. The copy
    // equals the original only if none of those fields was set.
    Player_Input none = in;
    Keep_Pressable(none, Player_Input{});
    return std::memcmp(&none, &in, sizeof in) == 0;
}

template <typename T>
bool Same(const T& a, const T& b) {
    // Byte-for-byte rather than by operator==, so any differing byte in the record counts as a
    // change.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The first differing 4-byte word of two fighter records, for the message.
std::string Fighter_Difference(const Fighter& a, const Fighter& b) {
    // The record is read as whole 4-byte words, and float fields print as their raw bits read as
    // int. A first mismatch at i = 3 prints "word 3 (byte offset 12): a -> b".
    std::array<int, sizeof(Fighter) / 4> wa{};
    std::array<int, sizeof(Fighter) / 4> wb{};
    std::memcpy(wa.data(), &a, sizeof(Fighter));
    std::memcpy(wb.data(), &b, sizeof(Fighter));
    for (std::size_t i = 0; i < wa.size(); ++i) {
        if (wa[i] != wb[i]) {
            return "word " + std::to_string(i) + " (byte offset " + std::to_string(4 * i) + "): " +
                   std::to_string(wa[i]) + " -> " + std::to_string(wb[i]);
        }
    }
    // Reached when no whole word differs.
    return "";
}

class Cpu_Isolation : public Pack_Fight {
protected:
    void SetUp() override {
        // Options and the ladder stage are saved here because Random_Situation overwrites
        // ladder_stage; TearDown puts both back.
        saved_options = Current_Options();
        saved_ladder_stage = ladder_stage;
    }
    void TearDown() override {
        Pack_Fight::TearDown();
        // Random_Situation sets the approach arrays and projectiles, which are cleared here on top
        // of the base teardown.
        cpu_approach = cpu_approach_frames = {};
        projectiles = {};
        Apply_Options(saved_options);
        ladder_stage = saved_ladder_stage;
    }

    // Both bounds are inclusive for ints, while the float overload draws from [low, high).
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    float Pick(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); }
    // Pick(0, 99) gives 100 values, so Chance(60) is true for 60 of them.
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    void Random_Fighter(int player) {
        Fighter& f = Fighter_Of(player);
        // Picks from named_moves 60% of the time, otherwise any of 0 to 999. A number missing from
        // the loaded tables falls back to move 0.
        int move = Chance(60) ? named_moves[At(Pick(0, static_cast<int>(named_moves.size()) - 1))] : Pick(0, 999);
        if (!Exists(f, move)) move = 0;
        f.move = move;
        // The cursor lands anywhere inside the move, first and last frames included, so calls meet
        // moves mid-animation.
        f.frame_cursor = Pick(f.move_first_frame[At(move)], f.move_last_frame[At(move)]);
        f.life = Pick(0, 103);
        // Pending damage never exceeds the life drawn just before it.
        f.pending_damage = Chance(80) ? 0 : Pick(0, f.life);
        f.power = Pick(0, 300);
        f.stance = Chance(50) ? 0 : 23;
        f.command_id = Pick(-1, 8);
        f.crouching = Pick(0, 1);
        f.airborne = Chance(30) ? 1 : 0;
        f.jump_direction = Pick(0, 2);
        f.air_frames = Pick(0, 39);
        f.air_attack_ready = Pick(0, 1);
        f.action_lock = Chance(20) ? 1 : 0;
        f.getting_up = Chance(15) ? 1 : 0;
        f.attack_started = Pick(0, 1);
        f.in_command_move = Pick(0, 1);
        f.attack_class = Pick(0, 3);
        f.guard_slide = Chance(20) ? 1 : 0;
        f.turn_pending = Chance(15) ? 1 : 0;
        f.push_frames = Chance(70) ? 0 : Pick(1, 5);
        f.anchor_saved = Pick(0, 1);
        f.anchor_mode = Pick(0, 1);
        // Always 0, so a positive cinematic after the call shows the call started one, which is
        // when Run_And_Check lets the opponent be re-anchored.
        f.cinematic = 0;
        f.pos = {Pick(-22.0f, 22.0f), 3.2f, Chance(80) ? 0.0f : Pick(-2.0f, 2.0f)};
        f.anchor_pos.x = Pick(-22.0f, 22.0f);
        // The body centre stays within 1 unit of pos.x on the x axis, with a random height.
        body_centre[At(player)] = {f.pos.x + Pick(-1.0f, 1.0f), Pick(0.0f, 8.0f), f.pos.z};
    }

    // Both fighters, the round and the CPU memory in a random state.
    void Random_Situation() {
        Random_Fighter(0);
        Random_Fighter(1);
        // The fighter with the smaller or equal x is the right-facing one; on a tie, player 0.
        right_facing_player = fighters[0].pos.x <= fighters[1].pos.x ? 0 : 1;
        left_facing_player = 1 - right_facing_player;
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            f.facing_to_opponent = p == right_facing_player ? 90 : 270;
            // 15% of the time the fighter faces away: 90 becomes 360 - 90 = 270.
            f.facing = Chance(85) ? f.facing_to_opponent : 360 - f.facing_to_opponent;
        }
        // 30% of draws use a distance that disagrees with the positions, so the routines meet
        // inconsistent input too.
        fighter_distance = Chance(70) ? std::fabs(fighters[0].pos.x - fighters[1].pos.x) : Pick(0.0f, 30.0f);

        // Run_And_Check treats any value of 1 or more as a finished round, so a quarter of the
        // draws check the press-nothing rule.
        round_state = Chance(75) ? 0 : Pick(1, 2);
        frame_counter = Pick(0, 29999);
        round_clock = Pick(0, 6000);
        time_left = Pick(0, 6000);
        ladder_stage = Pick(0, 10);
        game_level = Pick(1, 5);
        is_human = {Pick(0, 1), Pick(0, 1)};

        cpu_tick = Pick(0, 10001);
        for (std::size_t p = 0; p < 2; ++p) {
            cpu_attack_interval[p] = Pick(20, 200);
            cpu_attack_interval_base[p] = Chance(50) ? cpu_attack_interval[p] : Pick(20, 200);
            // Half the time the wait equals the interval; otherwise it lies anywhere from 0 up to
            // it.
            cpu_attack_wait[p] = Chance(50) ? cpu_attack_interval[p] : Pick(0, cpu_attack_interval[p]);
            cpu_down_hold[p] = Pick(0, 4);
            cpu_approach[p] = Pick(0, 1);
            cpu_approach_frames[p] = Pick(0, 99);
            for (std::size_t i = 0; i < cpu_history_length; ++i) {
                cpu_posted_commands[p][i] = Pick(-1, 8);
                cpu_command_history[p][i] = Pick(-1, 8);
                cpu_stance_history[p][i] = Chance(50) ? 0 : 23;
                cpu_action_history[p][i] = named_moves[At(Pick(0, static_cast<int>(named_moves.size()) - 1))];
            }
            cpu_last_command[p] = Pick(-1, 8);
            cpu_last_stance[p] = Chance(50) ? 0 : 23;
        }

        projectiles = {};
        for (Projectile& shot : projectiles) {
            if (Chance(80)) continue;
            shot.active = 1;
            shot.owner = Pick(0, 1);
            shot.x = Pick(-25.0f, 25.0f);
        }
        sound_queue = {};
        // Any length up to full capacity, so the check that the queue only grows sees both empty
        // and full queues.
        sound_queue.count = Pick(0, sound_queue_capacity);
        for (int i = 0; i < sound_queue.count; ++i) {
            const auto channel = static_cast<std::int16_t>(Pick(0, 3));
            sound_queue.entries[At(i)] = {channel, static_cast<std::int16_t>(Pick(0, 177))};
        }
        camera_preset = Pick(0, 4);
        camera_preset_frames = Pick(0, 50);
        // Keys a bystander holds on both halves of the keyboard.
        for (Player_Input& in : player_input) {
            // The same keys are set on both records, which means the call must clear its own
            // presses while the round is over. The opponent's record, keys included, must come
            // through untouched.
            in.left_held = static_cast<std::int16_t>(Pick(0, 1));
            in.down_held = static_cast<std::int16_t>(Pick(0, 1));
            in.button_held[1] = static_cast<std::int16_t>(Pick(0, 1));
            in.button_pressed[2] = static_cast<std::int16_t>(Pick(0, 1));
            in.right_tap_count = static_cast<std::int16_t>(Pick(-1, 3));
        }
    }

    // Runs one call for `player` and returns every rule it broke, as text.
    std::string Run_And_Check(int player) {
        const int opponent = 1 - player;
        const std::size_t p = At(player);
        const std::size_t o = At(opponent);
        const int round = round_state;
        // Snapshot and hash are taken before the call; both are compared after the allowed changes
        // are put back.
        const Cpu_Outputs before = Cpu_Outputs::Take();
        const std::uint64_t hash_before = Fight_State_Hash();

        Cpu_Control(player, character_id[p]);

        const Cpu_Outputs after = Cpu_Outputs::Take();
        std::ostringstream out;
        const Fighter& self = after.fighter[p];
        const Fighter& was = before.fighter[p];

        // Any pressed field left set after the call fails when the round is over, even one set
        // before the call.
        if (round >= 1 && !Presses_Nothing(after.input[p])) out << " pressed while the round is over;";
        if (!Presses_Nothing(after.input[p])) ++calls_pressing;
        // Either a new move or a moved cursor counts as starting a move, and must land on that
        // move's first frame or its alternate first frame.
        if (self.move != was.move || self.frame_cursor != was.frame_cursor) {
            ++calls_starting_moves;
            if (round >= 1) out << " move changed while the round is over;";
            if (startable.count(self.move) == 0) out << " started move " << self.move << ";";
            const int first = self.move_first_frame[At(self.move)];
            const int alt = self.move_alt_first_frame[At(self.move)];
            if (self.frame_cursor != first && self.frame_cursor != alt) {
                out << " move " << self.move << " started at " << self.frame_cursor << " (first " << first << ");";
            }
        }
        // True only for a cinematic that began during this call, since was.cinematic is 0.
        const bool opponent_reanchored = self.cinematic > 0 && was.cinematic == 0;

        // The sound queue only grows, and only on this side's channels.
        if (after.queue.count < before.queue.count) out << " sound queue shrank;";
        // Entries present before must keep their channel and id; new ones may only be appended.
        for (int i = 0; i < std::min(before.queue.count, after.queue.count); ++i) {
            const Queued_Sound& a = before.queue.entries[At(i)];
            const Queued_Sound& b = after.queue.entries[At(i)];
            if (a.channel != b.channel || a.id != b.id) out << " queued sound " << i << " replaced;";
        }
        for (int i = before.queue.count; i < after.queue.count; ++i) {
            const int channel = after.queue.entries[At(i)].channel;
            // Player p owns channels 2p and 2p + 1, so player 1 may queue on 2 and 3 only.
            if (channel != 2 * player && channel != 2 * player + 1) out << " sound on channel " << channel << ";";
        }
        for (int c = 0; c < fight_channel_count; ++c) {
            // Channel c belongs to player c / 2: channel 3 to player 1.
            if (c / 2 != player && after.channel_sound[At(c)] != before.channel_sound[At(c)]) {
                out << " last sound of channel " << c << " changed;";
            }
        }
        // The camera is framed anew only for a move started with a cinematic.
        const bool framed = after.preset != before.preset || after.preset_frames != before.preset_frames;
        // A camera change is allowed only in a call that also started a move.
        if (framed && self.move == was.move && self.frame_cursor == was.frame_cursor) out << " camera framed;";

        // Put every allowed change back: what is left must be the state before.
        Fighter own = self;
        Keep_Cpu_Fields(own, was);
        if (!Same(own, was)) out << " own record changed at " << Fighter_Difference(was, own) << ";";
        Fighter other = after.fighter[o];
        // Position and anchor fields of the opponent may change only alongside a fresh cinematic
        // on the calling side.
        if (opponent_reanchored) Keep_Anchor_Fields(other, before.fighter[o]);
        if (!Same(other, before.fighter[o])) {
            out << " opponent changed at " << Fighter_Difference(before.fighter[o], other) << ";";
        }
        if (!Same(after.input[o], before.input[o])) out << " opponent's input changed;";
        Player_Input own_input = after.input[p];
        Keep_Pressable(own_input, before.input[p]);
        if (!Same(own_input, before.input[p])) out << " input beyond the pressable fields changed;";
        // Reports a change only at the opponent's index; the calling side may change its own
        // entries freely.
        const auto opponent_kept = [&](const char* name, const std::array<int, 2>& a, const std::array<int, 2>& b) {
            if (a[o] != b[o]) out << " opponent's cpu " << name << " changed;";
        };
        opponent_kept("random", before.random, after.random);
        opponent_kept("wait", before.wait, after.wait);
        opponent_kept("down hold", before.down_hold, after.down_hold);
        opponent_kept("last command", before.last_command, after.last_command);
        opponent_kept("last stance", before.last_stance, after.last_stance);
        opponent_kept("approach", before.approach, after.approach);
        opponent_kept("approach frames", before.approach_frames, after.approach_frames);
        if (before.posted[o] != after.posted[o]) out << " opponent's posted commands changed;";

        // Every captured output is restored before hashing, so any remaining difference in the
        // hash comes from state outside the snapshot, such as the round or the frame counter.
        fighters[p] = was;
        fighters[o] = before.fighter[o];
        player_input = before.input;
        cpu_random = before.random;
        cpu_attack_wait = before.wait;
        cpu_down_hold = before.down_hold;
        cpu_last_command = before.last_command;
        cpu_last_stance = before.last_stance;
        cpu_posted_commands = before.posted;
        cpu_approach = before.approach;
        cpu_approach_frames = before.approach_frames;
        cpu_tick = before.tick;
        sound_queue = before.queue;
        last_channel_sound = before.channel_sound;
        camera_preset = before.preset;
        camera_preset_frames = before.preset_frames;
        // When either fighter record already broke a rule, the hash check is skipped and only the
        // earlier messages are returned.
        if (!Same(own, was) || !Same(other, before.fighter[o])) return out.str();
        if (Fight_State_Hash() != hash_before) {
            out << " shared state changed (round " << round_state << ", frame " << frame_counter << ");";
        }
        return out.str();
    }

    // A fixed seed, so a failing situation repeats on the next run.
    std::mt19937 rng{20240611u};
    int calls_pressing = 0;
    int calls_starting_moves = 0;
    // Built once per fixture from the profile tables.
    const std::set<int> startable = Startable_Moves();

private:
    Option_Values saved_options{};
    int saved_ladder_stage = 0;
};

TEST_F(Cpu_Isolation, ACpuSideChangesOnlyWhatItMayInRandomSituations) {
    // Every character id plays on some side; each match checks both sides.
    constexpr std::array<std::array<int, 2>, 8> line_ups{{
        {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15},
    }};
    // Per line-up and per side: 8 line-ups × 250 × 2 sides gives at most 4000 calls.
    constexpr int situations = 250;
    int failures = 0;
    for (const auto& rows : line_ups) {
        Load_Match(rows[0], rows[1]);
        // Once 10 failures have piled up, later line-ups still load but draw no situations.
        for (int i = 0; i < situations && failures < 10; ++i) {
            for (int player = 0; player < 2; ++player) {
                // A fresh situation is drawn for each side, not shared between the two calls.
                Random_Situation();
                // The starting move is kept for the failure message.
                const int move_before = Fighter_Of(player).move;
                const std::string broken = Run_And_Check(player);
                if (!broken.empty()) {
                    ++failures;
                    ADD_FAILURE() << "rows " << rows[0] << "/" << rows[1] << ", situation " << i << ", player "
                                  << player << " (character " << character_id[At(player)] << ", move " << move_before
                                  << "):" << broken;
                }
            }
        }
        // Resets the shared state between line-ups before the next Load_Match.
        TearDown();
    }
    // The situations reach the calls that matter: presses and started moves.
    EXPECT_GT(calls_pressing, situations);
    // Both thresholds are over all calls together: more than 250 pressing calls and more than 125
    // move starts.
    EXPECT_GT(calls_starting_moves, situations / 2);
    std::printf("  %d calls pressed, %d started a move\n", calls_pressing, calls_starting_moves);
}

}  // namespace
