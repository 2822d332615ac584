// A small fight for the CPU opponent's tests: both fighters standing in
// move 0 with simple move tables, the CPU memory at its start values, and
// every shared global the AI reads saved and put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "ai/cpu_internal.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/moves.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fight_state_hash.h"

class Cpu_Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved_game_level = game_level;
        saved_is_human = is_human;
        saved_character_id = character_id;
        saved_frame_counter = frame_counter;
        saved_ladder_stage = ladder_stage;
        saved_round_state = round_state;
        saved_round_clock = round_clock;
        saved_time_left = time_left;
        saved_body_centre = body_centre;
        Reset_State();
    }
    void TearDown() override {
        Reset_State();
        game_level = saved_game_level;
        is_human = saved_is_human;
        character_id = saved_character_id;
        frame_counter = saved_frame_counter;
        ladder_stage = saved_ladder_stage;
        round_state = saved_round_state;
        round_clock = saved_round_clock;
        time_left = saved_time_left;
        body_centre = saved_body_centre;
    }

    // This is static so that table-driven tests can rebuild the same fight between cases, not only
    // in SetUp and TearDown.
    static void Reset_State() {
        fighters = {};
        player_input = {};
        Reset_Cpu_Memory();
        projectiles = {};
        sound_queue = {};
        body_centre = {};
        // Clearing every timeline removes any timeline_event that a chain test set to mark a link
        // frame, so no mark leaks into the next case.
        for (auto& timeline : motion_timeline) timeline.fill(Timeline_Frame{});
        game_level = 1;
        is_human = {0, 0};
        character_id = {0, 0};
        frame_counter = 0;
        ladder_stage = 0;
        round_state = 0;
        round_clock = 0;
        time_left = 6000;
        fighter_distance = 12.0f;
        // Player 0 is the right-facing side, so for player 0 forward means right and back means
        // left.
        right_facing_player = 0;
        left_facing_player = 1;
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            // Move m runs frames 10m + 1 .. 10m + 9.
            for (std::size_t m = 0; m < f.move_first_frame.size(); ++m) {
                // For example, move 0 runs frames 1..9 and move 180 runs 1801..1809. The tests'
                // frame arithmetic relies on this layout.
                f.move_first_frame[m] = static_cast<int>(10 * m + 1);
                f.move_last_frame[m] = static_cast<int>(10 * m + 9);
            }
            // Several tests change behaviour by lowering life from this 75 to 74, as the low-life
            // cancel and the chain decoding show.
            f.life = 75;
            // Player 0 faces 90 and player 1 faces 270, each equal to facing_to_opponent. The
            // chain test shows that a facing of 91 instead refuses a follow-up.
            f.facing = p == 0 ? 90 : 270;
            f.facing_to_opponent = f.facing;
            f.down_hold = 1;
            // With command_id at -1, neither side starts with a posted command.
            f.command_id = -1;
            // Both fighters stand at offset 5 in move 0, past the early frames in which jumps and
            // dashes are refused.
            Start(p, 0, 5);
        }
    }

    // This converts a player or button number to a size_t index for the std::array globals.
    static std::size_t At(int player) { return static_cast<std::size_t>(player); }
    static Player_Input& In(int player) { return player_input[At(player)]; }
    // Puts a fighter at frame `offset` of move m.
    static void Start(int player, int move, int offset) {
        Fighter& f = Fighter_Of(player);
        f.move = move;
        f.frame_cursor = f.move_first_frame[At(move)] + offset;
    }
    // An attack gate that passes without the free test: the later half of a
    // plain attack with the wait full.
    static void Make_Ready(int player) {
        // Offset 5 puts the fighter on frame 1806, inside the later half that starts after 1805.
        Start(player, 180, 5);
        // A full wait, together with the plain-attack frame, lets the attack gate pass without the
        // free test.
        cpu_attack_wait[At(player)] = cpu_attack_interval[At(player)];
    }
    static int Pressed(int player, int button) { return In(player).button_pressed[At(button)]; }
    // This checks pressed buttons, held directions and taps; button_held is deliberately not part
    // of it.
    static bool Nothing_Pressed(int player) {
        const Player_Input& in = In(player);
        return in.button_pressed == std::array<std::int16_t, 4>{} && in.down_held == 0 && in.down_tap_count == 0 &&
               in.left_held == 0 && in.right_held == 0 && in.up_held == 0 && in.left_tap_count == 0 &&
               in.right_tap_count == 0;
    }

private:
    // Only these globals are saved. Fighters, input, projectiles, sounds, timelines and CPU memory
    // are simply reset in TearDown.
    int saved_game_level = 0;
    std::array<int, 2> saved_is_human{};
    std::array<int, 2> saved_character_id{};
    int saved_frame_counter = 0;
    int saved_ladder_stage = 0;
    int saved_round_state = 0;
    int saved_round_clock = 0;
    int saved_time_left = 0;
    std::array<Point_3, 2> saved_body_centre{};
};
