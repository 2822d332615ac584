// A fight on the generated content pack, stepped through the real per-frame
// routine with the fake platform and the recording GL backend: the match
// load brings in both characters, then each frame is one Idle_Frame with
// the keys a test holds.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>

#include "assets/assets.h"
#include "assets/file_names.h"
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/character_loading_pack.h"

namespace fight_pack {

using namespace pack_test;

// Player 0's keys by meaning (the default key map); player 1's beside them.
struct Key_Map {
    int left, right, up, down, punch1, kick1, punch2, kick2, extra1, extra2;
};
inline constexpr std::array<Key_Map, 2> keys{{
    {'D', 'G', 'R', 'F', VK_TAB, VK_CAPITAL, 'Q', 'A', 'W', 'S'},
    {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'U', 'J', 'I', 'K', 'O', 'L'},
}};

class Pack_Fight : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    std::optional<Working_Directory> in_pack;

    // Loads a two-person match of the two model rows and skips the round
    // intro, so the first step is a live frame.
    void Load_Match(int row_0, int row_1) {
        Reset_Fight_World();
        Init_Move_Tables();
        Init_Scene();
        Init_Trig_Tables();
        Init_Input();
        Load_Fake_Sounds();
        Release_All_Textures();
        model_texture_mode = 0;
        game_time = 6000;
        damage_level = 2;
        rounds_to_win = 2;
        sound_on = 1;
        is_human = {1, 1};
        versus_stage_side = 0;
        selection = {row_0, row_1};
        in_pack.emplace(pack_directory);
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
        game_mode = MODE_MATCH_LOAD;
        ASSERT_EQ(Step_Frame(), -1) << fake_platform().debug_output;
        ASSERT_EQ(game_mode, MODE_FIGHT);
        Skip_Intro();
    }

    static void Skip_Intro() {
        intro_shot = -1;
        intro_counter = 0;
        clock_reset = 1;
    }

    void TearDown() override {
        Release_All_Textures();
        model_texture_mode = 0;
        game_mode = MODE_STARTUP_NOTICE;
        Reset_Fight_World();
        is_human = {};
        in_pack.reset();
    }

    static void Hold(std::initializer_list<int> held) { fake_platform().held_keys = std::set<int>(held); }
    static void Release_All() { fake_platform().held_keys.clear(); }

    // Steps n frames with the keys held now.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(Step_Frame(), -1);
    }
    // Holds the keys for n frames, then releases them for one.
    static void Tap(std::initializer_list<int> held, int n = 1) {
        Hold(held);
        Step(n);
        Release_All();
        Step();
    }
    // Steps until the condition holds, at most `limit` frames; false when it never did.
    template <typename Condition>
    static bool Step_Until(Condition condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            if (Step_Frame() != -1) return false;
        }
        return condition();
    }
};

}  // namespace fight_pack
