// A small synthetic fight for the combat tests: two fighters whose every move
// is a ten-frame run of timeline frames (move m starts at 10 m + 1), body
// boxes parked far from each other, and every global the hit code reads
// set to a quiet value and put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "ai/ai.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "fight/placement.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fight_state_hash.h"

namespace combat_test {

inline int First(int move) { return 10 * move + 1; }

inline void Set_Box(Fighter& f, int bone, Position_3 lo, Position_3 hi) {
    const auto b = static_cast<std::size_t>(bone);
    f.bone_box.min_x[b] = lo.x;
    f.bone_box.max_x[b] = hi.x;
    f.bone_box.min_y[b] = lo.y;
    f.bone_box.max_y[b] = hi.y;
    f.bone_box.min_z[b] = lo.z;
    f.bone_box.max_z[b] = hi.z;
}

// Puts every bone of a fighter in a unit box around (x, y, 0).
inline void Park_Boxes(Fighter& f, float x, float y) {
    for (int b = 0; b < fighter_bone_slots; ++b) Set_Box(f, b, {x - 0.5f, y - 0.5f, -0.5f}, {x + 0.5f, y + 0.5f, 0.5f});
}

inline void Play_Move(Fighter& f, int move) {
    f.move = move;
    f.frame_cursor = First(move);
}

inline void Reset_Combat_Globals() {
    Reset_Fight_World();
    motion_timeline = {};
    // Player 0 on the left, as the fighters' positions say.
    body_centre = {Point_3{-5.0f, 0.0f, 0.0f}, Point_3{5.0f, 0.0f, 0.0f}};
    is_human = {1, 1};
    character_id = {0, 0};
    frame_counter = 0;
    game_level = 2;
    damage_level = 2;
    ladder_stage = 0;
    fighter_distance = 10.0f;
}

class Combat : public ::testing::Test {
protected:
    void SetUp() override {
        Init_Degree_Trig_Tables();
        Reset_Combat_Globals();
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            for (int m = 0; m < move_count; ++m) {
                f.move_first_frame[static_cast<std::size_t>(m)] = First(m);
                f.move_last_frame[static_cast<std::size_t>(m)] = First(m) + 9;
            }
            f.first_bone = 2;
            f.last_bone = 21;
            f.life = 85;
            f.down_hold = 1;
            f.first_hit_pending = 1;
            f.facing = p == 0 ? 90 : 270;
            f.facing_to_opponent = f.facing;
            f.pos = {p == 0 ? -5.0f : 5.0f, 3.2f, 0.0f};
            Play_Move(f, 22);
        }
        // Far apart: nothing touches unless a test moves it.
        Park_Boxes(a(), -100.0f, 0.0f);
        Park_Boxes(d(), 100.0f, 0.0f);
    }
    void TearDown() override { Reset_Combat_Globals(); }

    static Fighter& a() { return fighters[0]; }
    static Fighter& d() { return fighters[1]; }

    // A timeline frame of player p.
    static Timeline_Frame& Frame(int p, int frame) {
        return motion_timeline[static_cast<std::size_t>(p)][static_cast<std::size_t>(frame)];
    }
};

}  // namespace combat_test
