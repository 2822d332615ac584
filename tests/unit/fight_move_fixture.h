// A small fight fixture for the interpreter and command-move tests: two
// fighters with synthetic move tables in which every move has its own frame
// range (first = 10 + 12 m, last = first + 10, link frame = first + 5), so a
// started move is identified by its frame as well as by its number. Move 999,
// the empty command slot, is absent.
#pragma once

#include <gtest/gtest.h>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"

inline constexpr int fixture_move_span = 12;

constexpr int Fixture_First(int move) { return 10 + fixture_move_span * move; }
constexpr int Fixture_Link(int move) { return Fixture_First(move) + 5; }

class Fight_Move_Fixture : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void SetUp() override {
        Reset_Fight_World();
        Init_Degree_Trig_Tables();
        Init_Move_Tables();
        fighters = {};
        player_input = {};
        pending_move = {};
        move_pending = {};
        sound_queue = {};
        hit_sparks = {};
        character_id = {0, 0};
        is_human = {1, 1};
        right_facing_player = 0;
        left_facing_player = 1;
        round_state = 0;
        round_finished = 0;
        darken_state = 0;
        ladder_stage = 0;
        frame_counter = 0;
        camera_preset = 0;
        body_centre = {};
        fighter_distance = 10.0f;
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            for (int m = 0; m < move_count; ++m) {
                const auto i = static_cast<std::size_t>(m);
                f.move_first_frame[i] = Fixture_First(m);
                f.move_last_frame[i] = Fixture_First(m) + 10;
                f.move_followup_frame[i] = Fixture_Link(m);
            }
            f.move_first_frame[999] = 0;
            f.move_last_frame[999] = 0;
            f.life = 100;
            f.power = 100;
            f.down_hold = 1;
            f.command_id = -1;
            Idle(p);
        }
        fighters[0].pos = {-5.0f, 3.2f, 0.0f};
        fighters[1].pos = {5.0f, 3.2f, 0.0f};
        fighters[0].facing = fighters[0].facing_to_opponent = 90;
        fighters[1].facing = fighters[1].facing_to_opponent = 270;
    }

    void TearDown() override {
        is_human = kept_.is_human;
        right_facing_player = kept_.right_facing_player;
        left_facing_player = kept_.left_facing_player;
        round_state = kept_.round_state;
        round_finished = kept_.round_finished;
        ladder_stage = kept_.ladder_stage;
        frame_counter = kept_.frame_counter;
        fighter_distance = kept_.fighter_distance;
        fighters = {};
        player_input = {};
        pending_move = {};
        move_pending = {};
        sound_queue = {};
        hit_sparks = {};
        character_id = {0, 0};
        darken_state = 0;
        camera_preset = 0;
        Init_Move_Tables();
    }

    // The globals a test changes and puts back, as they were before it.
    struct Kept_Globals {
        std::array<int, 2> is_human = ::is_human;
        int right_facing_player = ::right_facing_player;
        int left_facing_player = ::left_facing_player;
        int round_state = ::round_state;
        int round_finished = ::round_finished;
        int ladder_stage = ::ladder_stage;
        int frame_counter = ::frame_counter;
        float fighter_distance = ::fighter_distance;
    };
    const Kept_Globals kept_{};

    static void Idle(int p) { Place(p, 22, Fixture_First(22)); }
    static void Place(int p, int move, int frame) {
        Fighter_Of(p).move = move;
        Fighter_Of(p).frame_cursor = frame;
    }
    // Buttons by their pressed-word order: punch1, kick1, punch2, kick2.
    static void Press(int p, int button) { player_input[static_cast<std::size_t>(p)].button_pressed[static_cast<std::size_t>(button)] = 1; }
    static Player_Input& Input(int p) { return player_input[static_cast<std::size_t>(p)]; }
};

inline constexpr int punch1_button = 0;
inline constexpr int kick1_button = 1;
inline constexpr int punch2_button = 2;
inline constexpr int kick2_button = 3;
