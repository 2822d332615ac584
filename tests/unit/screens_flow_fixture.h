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
#include "tests/support/screen_moments.h"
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

    static void Reset_Flow_Globals() { screen_moments::Reset_Game_State(); }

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
