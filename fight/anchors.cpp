// The root anchor that keeps the body in place across a move change, and
// the start of a super move.
#include <cstddef>

#include "fight/effects.h"
#include "fight/fight_names.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"

namespace {

constexpr float anchor_lead = 0.25f;
constexpr float super_spark_spread = 0.2f;
constexpr int super_spark_type = 5;

const Point_3& Body_Of(int player) { return body_centre[static_cast<std::size_t>(player)]; }

bool Faces_Opponent(const Fighter& f) { return f.facing == f.facing_to_opponent; }

}  // namespace

void Save_Root_Anchor(int player) {
    Fighter& f = Fighter_Of(player);
    // The oldest kept position wins until an Apply uses it.
    if (f.anchor_saved != 0) return;
    f.anchor_pos.x = f.pos.x;
    f.anchor_saved = 1;
}

void Apply_Root_Anchor(int player) {
    Fighter& f = Fighter_Of(player);
    if (f.anchor_saved != 1) return;
    const bool forward = Faces_Opponent(f) == (player == right_facing_player);
    f.pos.x = Body_Of(player).x + (forward ? anchor_lead : -anchor_lead);
    f.anchor_saved = 0;
    f.anchor_mode = 1;
}

void Reanchor_After_Move(int player) {
    Fighter& f = Fighter_Of(player);
    if (f.anchor_mode == 1) {
        Bone_Box_Center(player, 4);
        const float shift = Body_Of(player).x - bone_box_centre[static_cast<std::size_t>(player)].x;
        f.pos.x += Faces_Opponent(f) ? shift : -shift;
        f.anchor_mode = 0;
    }
    // Every move change puts the fighter back on the fight line.
    f.pos.z = 0.0f;
}

void Start_Super(int player) {
    darken_state = 1;
    Queue_Sound(2 * player, sound_super_start);
    const Point_3 body = Body_Of(player);
    Spawn_Hit_Spark(player, body.x, body.y, body.z + super_spark_spread, super_spark_type, 0);
    Spawn_Hit_Spark(player, body.x, body.y, body.z - super_spark_spread, super_spark_type, 0);

    Fighter& f = Fighter_Of(player);
    f.freezes_opponent = 1;
    Opponent_Of(player).freezes_opponent = 0;
    f.super_active = 1;
    f.super_startup = 1;

    // Two black frames at once, outside the frame pacing.
    for (int frame = 0; frame < 2; ++frame) {
        Clear_Screen_Rgb(0, 0, 0);
        Swap_Buffers();
    }
}
