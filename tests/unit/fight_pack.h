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
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/character_loading_pack.h"
#include "tests/unit/frame_stepping.h"

namespace fight_pack {

using namespace pack_test;

using Key_Map = Player_Keys;
inline constexpr const std::array<Player_Keys, 2>& keys = default_keys;

class Pack_Fight : public Frame_Stepping {
protected:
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
};

}  // namespace fight_pack
