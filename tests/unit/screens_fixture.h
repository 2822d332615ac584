// The front-end screens on the generated content pack, stepped through the
// real per-frame routine with the fake platform and the recording GL
// backend, with helpers to see which pictures a frame drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"
#include "tests/unit/character_loading_pack.h"
#include "tests/unit/frame_stepping.h"

namespace screens_test {

using namespace pack_test;

class Pack_Screen : public Frame_Stepping {
protected:
    std::optional<Working_Directory> in_pack;

    void SetUp() override {
        Reset_Fight_World();
        Init_Move_Tables();
        Init_Scene();
        Init_Trig_Tables();
        Load_Fake_Sounds();
        cd_audio.Cd_Open(0);
        Release_All_Textures();
        model_texture_mode = 0;
        Apply_Options(Option_Values{});
        input_source = {};
        Init_Input();  // the key map again: the reset above cleared the input records
        frame_counter = 0;
        demo_match = 0;
        title_setup_pending = 0;
        coin_latch = 0;
        in_pack.emplace(pack_directory);
    }

    void TearDown() override {
        Release_All_Textures();
        model_texture_mode = 0;
        game_mode = MODE_STARTUP_NOTICE;
        title_setup_pending = 0;
        Apply_Options(Option_Values{});
        Reset_Fight_World();
        cd_audio.Cd_Close();
        sprite_depth = -100.0f;
        in_pack.reset();
    }

    // Every sound is short: it has ended by the next frame.
    static void Finish_Sounds() {
        for (Fake_Platform::Voice& voice : fake_platform().voices) voice.playing = false;
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(Step_Frame(), -1) << fake_platform().debug_output;
            Finish_Sounds();
        }
    }
    // Holds the keys for one frame, then releases them for one.
    static void Tap(std::initializer_list<int> held) {
        Hold(held);
        Step();
        Release_All();
        Step();
    }
    // Every frame from now on finds itself a second late.
    static void Step_Late(int n = 1) {
        for (int i = 0; i < n; ++i) {
            fake_platform().now_ms += 1000;
            ASSERT_EQ(Step_Frame(), -1) << fake_platform().debug_output;
            Finish_Sounds();
        }
    }
};

// The texture a sprite id draws with now.
inline unsigned int Texture_Of_Sprite(int id) {
    return texture_names[sprite_texture[static_cast<std::size_t>(id)] % texture_slot_count];
}

// The triangles of the last completed frame drawn with a sprite's picture.
inline std::vector<gl::Recorded_Triangle> Drawn(int sprite) {
    std::vector<gl::Recorded_Triangle> found;
    const unsigned int texture = Texture_Of_Sprite(sprite);
    for (const gl::Recorded_Triangle& t : gl::recording().last_frame) {
        if (t.texture == texture) found.push_back(t);
    }
    return found;
}

// Quads (two triangles each) of a sprite in the last frame.
inline int Quads_Of(int sprite) { return static_cast<int>(Drawn(sprite).size()) / 2; }

// The left edges, in screen pixels, of every quad of a sprite in the last frame.
inline std::vector<int> Left_Edges(int sprite) {
    std::vector<int> edges;
    const std::vector<gl::Recorded_Triangle> tris = Drawn(sprite);
    for (std::size_t i = 0; i + 1 < tris.size(); i += 2) {
        float left = tris[i].vertices[0].x;
        for (std::size_t t = i; t < i + 2; ++t) {
            for (const gl::Recorded_Vertex& v : tris[t].vertices) left = std::min(left, v.x);
        }
        edges.push_back(static_cast<int>(left));
    }
    return edges;
}

// Sound ids started since the count `before` of Played_Sound_Ids.
inline std::vector<int> Sounds_Since(std::size_t before) {
    const std::vector<int> ids = Played_Sound_Ids();
    return {ids.begin() + static_cast<std::ptrdiff_t>(std::min(before, ids.size())), ids.end()};
}

inline int Count_Of(const std::vector<int>& ids, int id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

}  // namespace screens_test
