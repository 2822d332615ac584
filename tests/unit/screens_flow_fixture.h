// The arcade flow stepped through the real per-frame routine in the
// generated content pack, with the fake platform and the recording GL
// backend: keys are held by name, frames stepped one Idle_Frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "ai/ai.h"
#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"
#include "tests/unit/character_loading_pack.h"
#include "tests/unit/frame_stepping.h"

namespace screens_flow {

inline constexpr const std::array<Player_Keys, 2>& keys = default_keys;

class Flow : public Frame_Stepping {
protected:
    std::optional<pack_test::Working_Directory> in_pack;

    void SetUp() override {
        in_pack.emplace(pack_test::pack_directory);
        Reset_Flow_Globals();
        Init_Scene();
        Init_Trig_Tables();
        Init_Input();
        Load_Fake_Sounds();
        cd_audio.Cd_Read_Track_Table();
        cd_audio.Cd_Open(game_window);
        Release_All_Textures();
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
    }

    void TearDown() override {
        Release_All_Textures();
        Reset_Flow_Globals();
        game_mode = MODE_STARTUP_NOTICE;
        in_pack.reset();
    }

    static void Reset_Flow_Globals() {
        game_mode = MODE_TITLE;
        frame_counter = 0;
        fight_frame_counter = 0;
        credits = 0;
        coins_pending = coins_inserted = credits_granted = 0;
        coin_latch = 0;
        demo_match = 0;
        title_idle_frames = 0;
        continue_count = 0;
        title_setup_pending = select_setup_pending = options_setup_pending = 0;
        ranking_setup_pending = opening_setup_pending = staff_roll_setup_pending = 0;
        ranking_page = 1;
        attract_step = 1;
        player_decided = {0, 0};
        is_human = {0, 0};
        selection = {0, 9};
        character_id = {0, 9};
        special_roster = 0;
        coins_per_credit = 1;
        rounds_to_win = 2;
        game_level = 2;
        game_time = 6000;
        damage_level = 2;
        sound_on = 1;
        game_fps = 65;
        ladder_stage = 0;
        ladder_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        white_flash_frames = 0;
        player_input = {};
        input_source = {};
        fighters = {};
        model_texture_mode = 0;
    }

    // The GL names of the textures the last completed frame drew with.
    static std::set<unsigned int> Drawn_Textures() {
        std::set<unsigned int> names;
        for (const gl::Recorded_Triangle& t : gl::recording().last_frame) names.insert(t.texture);
        return names;
    }
    static unsigned int Texture_Of(int sprite) {
        return texture_names[sprite_texture[static_cast<std::size_t>(sprite)] % texture_slot_count];
    }
    static bool Drew(int sprite) { return Drawn_Textures().count(Texture_Of(sprite)) != 0; }
    // Forgets the sounds played so far and lets every effect sound again.
    static void Forget_Sounds() {
        fake_platform().played_voices.clear();
        for (Fake_Platform::Voice& voice : fake_platform().voices) voice.playing = false;
    }
    static int Count_Sound(int id) {
        const std::vector<int> played = Played_Sound_Ids();
        return static_cast<int>(std::count(played.begin(), played.end(), id));
    }
};

}  // namespace screens_flow
