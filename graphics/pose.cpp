// Skeleton pose: every bone's matrix in the fighter's body space from the
// keyframe of the current timeline frame, and the body height rule that
// lifts the posed body by the fighter's state.
#include <algorithm>

#include "fight/fight_names.h"
#include "fight/fighter.h"
#include "graphics/graphics.h"
#include "graphics/models.h"

std::array<std::array<Matrix_3x4, pose_bone_count>, 2> pose_matrix{};
// Written only by Bone_Box_Center: the world centre of the last box it measured for that player.
std::array<Point_3, 2> bone_box_centre{};
// Written by Bone_Point_To_World and kept afterwards, so a caller can reuse the same bone frame
// (Rest_Swing_Chains multiplies it by the swing turn).
std::array<Matrix_3x4, 2> bone_point_matrix{};

// Per character: standing offset, crouching offset, lying floor level.
const std::array<Body_Heights, 15> body_height_table{{
    {0.0f, -0.3f, -5.288821f},
    {-0.4f, -0.1f, -5.305242f},
    {0.3f, 0.4f, -5.220606f},
    {0.1f, 0.3f, -5.230864f},
    {0.0f, 0.0f, -5.378345f},
    {-0.1f, 0.3f, -5.395651f},
    {0.0f, 0.0f, -5.428834f},
    {0.1f, 0.5f, -5.166887f},
    {1.0f, 0.6f, -5.305762f},
    {0.1f, 0.5f, -5.331778f},
    {0.2f, 0.5f, -5.01582f},
    {0.2f, 0.5f, -5.227478f},
    {0.2f, 0.5f, -5.1826f},
    {0.1f, 0.5f, -5.05587f},
    {0.0f, -0.3f, -5.288821f},
}};

namespace {

using D = double;

constexpr int first_posed_bone = 2;

bool Is_Player(int player) { return player == 0 || player == 1; }
// Bones 0 and 1 are never posed; every entry below that takes a bone number checks this first.
bool Is_Bone(int bone) { return bone >= first_posed_bone && bone < pose_bone_count; }

struct Move_Bounds {
    int first, last;
};
Move_Bounds Bounds_Of(const Fighter& fighter, int move) {
    // A move number out of range is clamped, so a stray move reads the first or last move's
    // bounds.
    const auto m = static_cast<std::size_t>(std::clamp(move, 0, move_count - 1));
    return {fighter.move_first_frame[m], fighter.move_last_frame[m]};
}

// `from` + (frame - first) x ((to - from) / (last - first)): a straight run
// from `from` at the move's first frame to `to` at its last. A move of one
// frame has no run and stands at its end.
D Ramp(int frame, Move_Bounds bounds, D from, D to) {
    // This guards the division below, whose divisor would be zero. Frames outside the move are not
    // held: the line runs on past both ends. Example: first 10, last 20, from 0, to 0.4, frame 15
    // gives 0 + 5 × 0.04 = 0.2.
    if (bounds.last == bounds.first) return to;
    return from + D{static_cast<double>(frame - bounds.first)} *
                      ((to - from) / D{static_cast<double>(bounds.last - bounds.first)});
}

// The pose of one bone with the facing turn applied and the fighter's
// position (and height offset) added: the box passes start from it.
Matrix_3x4 Placed_Bone(int player, int bone) {
    const Fighter& fighter = fighters[static_cast<std::size_t>(player)];
    Matrix_3x4 placed;
    Matrix_Apply_Rotate_Y(placed, pose_matrix[static_cast<std::size_t>(player)][static_cast<std::size_t>(bone)],
                          Wrap_Degrees(fighter.facing));
    placed.m[9] = static_cast<float>(D{placed.m[9]} + D{fighter.pos.x});
    // The lift is only pos.y plus height_offset, without the standing or crouching amount
    // Body_Height_Amount adds, so box centres taken from here are measured at that height.
    placed.m[10] = static_cast<float>(D{placed.m[10]} + D{fighter.pos.y} + D{fighter.height_offset});
    placed.m[11] = static_cast<float>(D{placed.m[11]} + D{fighter.pos.z});
    return placed;
}

struct Extent {
    // Any corner within ±100000 replaces both bounds, so the result is the axis-aligned box around
    // the eight turned corners; it is wider than the bone box whenever the bone is rotated.
    Point_3 min{100000.0f, 100000.0f, 100000.0f};
    Point_3 max{-100000.0f, -100000.0f, -100000.0f};
};
Extent Box_Extent(int player, int bone, const Matrix_3x4& placed) {
    const Box_Corners& corners =
        knights[static_cast<std::size_t>(player)].bone_box_corners[static_cast<std::size_t>(bone)];
    Extent e;
    for (std::size_t c = 0; c < 8; ++c) {
        float x = 0, y = 0, z = 0;
        Transform_Point(placed, corners[3 * c], corners[3 * c + 1], corners[3 * c + 2], x, y, z);
        e.min = {std::min(e.min.x, x), std::min(e.min.y, y), std::min(e.min.z, z)};
        e.max = {std::max(e.max.x, x), std::max(e.max.y, y), std::max(e.max.z, z)};
    }
    return e;
}

float Mid(float a, float b) { return static_cast<float>((D{a} + D{b}) / 2.0); }

}  // namespace

const Body_Heights& Heights_Of(int player) {
    // An id outside 0..14 takes the nearest row, so the table is never read out of range.
    return body_height_table[static_cast<std::size_t>(
        std::clamp(character_id[static_cast<std::size_t>(player)], 0, 14))];
}

void Build_Bone_Pose(int player, int bone) {
    if (!Is_Player(player) || !Is_Bone(bone)) return;
    const auto p = static_cast<std::size_t>(player);
    // Bank slot is the bone minus 2: bone 2 reads slot 0, bone 4 slot 2.
    const auto slot = static_cast<std::size_t>(bone - first_posed_bone);
    const Fighter& fighter = fighters[p];
    const Timeline_Frame& frame = Timeline_At(player, fighter.frame_cursor);
    const int keyframe = frame.timeline_keyframe;
    const int preload_last = fighter.preload_last_keyframe;
    const std::int16_t* rotation = nullptr;
    const std::int16_t* position = nullptr;
    // A keyframe outside the banks has nothing to show: the bone keeps its
    // last matrix.
    if (keyframe <= preload_last) {
        // Keyframes up to preload_last come from the shared banks: the rotation bank both players
        // share, the position bank refitted for this player.
        if (keyframe < 0 || keyframe >= preload_keyframe_capacity) return;
        rotation = preload_rotations[static_cast<std::size_t>(keyframe)][slot].data();
        position = preload_positions[p][static_cast<std::size_t>(keyframe)][slot].data();
    } else {
        // Later keyframes index the character's own bank from zero: with preload_last 6000,
        // keyframe 6003 reads own entry 2.
        const int own = keyframe - (preload_last + 1);
        if (own < 0 || own >= own_motion_capacity) return;
        const Bone_Motion& motion = knights[p].own_motion[static_cast<std::size_t>(own)][slot];
        rotation = motion.data();
        position = motion.data() + 9;
    }
    Matrix_3x4& out = pose_matrix[p][static_cast<std::size_t>(bone)];
    // A stored 250 becomes 0.5; a stored position of 100 becomes 2.0, and then the frame's root
    // offset is added.
    for (std::size_t i = 0; i < 9; ++i) out.m[i] = static_cast<float>(D{static_cast<double>(rotation[i])} / 500.0);
    const Root_Offset& root = frame.timeline_root;
    out.m[9] = static_cast<float>(D{static_cast<double>(position[0])} / 50.0 + D{root.x});
    out.m[10] = static_cast<float>(D{static_cast<double>(position[1])} / 50.0 + D{root.y});
    out.m[11] = static_cast<float>(D{static_cast<double>(position[2])} / 50.0 + D{root.z});
}

void Build_Pose(int player) {
    if (!Is_Player(player)) return;
    const Fighter& fighter = fighters[static_cast<std::size_t>(player)];
    // The fighter's range is clamped to 2..pose_bone_count-1; an inverted range poses nothing, and
    // bones outside it keep their previous matrices.
    const int first = std::max(fighter.first_bone, first_posed_bone);
    const int last = std::min(fighter.last_bone, pose_bone_count - 1);
    for (int bone = first; bone <= last; ++bone) Build_Bone_Pose(player, bone);
}

void Bone_Box_Center(int player, int bone) {
    if (!Is_Player(player) || !Is_Bone(bone)) return;
    // The pose is rebuilt first so the centre follows the current timeline frame, not whatever
    // pose_matrix last held.
    Build_Bone_Pose(player, bone);
    const Extent e = Box_Extent(player, bone, Placed_Bone(player, bone));
    bone_box_centre[static_cast<std::size_t>(player)] = {Mid(e.min.x, e.max.x), Mid(e.min.y, e.max.y),
                                                         Mid(e.min.z, e.max.z)};
}

int Body_Is_Lying(int player) {
    if (!Is_Player(player)) return 0;
    const Fighter& f = fighters[static_cast<std::size_t>(player)];
    // Lying means grounded and locked in an action while not crouching, or being in the knock-out
    // fall whatever the other flags say.
    return (f.crouching == 0 && f.action_lock == 1 && f.airborne == 0) || f.move == move_knock_out_fall ? 1 : 0;
}

float Body_Height_Amount(int player) {
    // A lying body gets no lift at all, not even height_offset; Draw_Shadow_And_Pose places it by
    // its foot box instead.
    if (!Is_Player(player) || Body_Is_Lying(player) == 1) return 0.0f;
    const Fighter& f = fighters[static_cast<std::size_t>(player)];
    const Body_Heights& heights = Heights_Of(player);
    const D h = f.height_offset, standing = heights.standing, crouching = heights.crouching;
    D amount = 0;
    // The branches are tried in order: a locked airborne action ignores stance, getting up ramps
    // from 0 to standing over the current move, and crouch-down and stand-up ramp between the two
    // offsets. Example: crouch-down from frame 100 to 110, standing 0.3, crouching 0.4, at frame
    // 105, gives h + 0.35.
    if (f.airborne == 1 && f.action_lock == 1) {
        amount = h;
    } else if (f.getting_up == 1) {
        amount = h + Ramp(f.frame_cursor, Bounds_Of(f, f.move), 0.0, standing);
    } else if (f.move == move_crouch_down) {
        amount = h + Ramp(f.frame_cursor, Bounds_Of(f, move_crouch_down), standing, crouching);
    } else if (f.move == move_stand_up) {
        amount = h + Ramp(f.frame_cursor, Bounds_Of(f, move_stand_up), crouching, standing);
    } else if (f.crouching != 1) {
        amount = h + standing;
    } else {
        amount = h + crouching;
    }
    return static_cast<float>(amount);
}

void Bone_Point_To_World(int player, int bone, float x, float y, float z, float& ox, float& oy, float& oz) {
    // For a player or bone out of range, the point comes back unchanged and bone_point_matrix
    // keeps its old value.
    if (!Is_Player(player) || !Is_Bone(bone)) {
        ox = x, oy = y, oz = z;
        return;
    }
    const auto p = static_cast<std::size_t>(player);
    const Fighter& fighter = fighters[p];
    Build_Bone_Pose(player, bone);
    Matrix_3x4& m = bone_point_matrix[p];
    const Matrix_3x4& pose = pose_matrix[p][static_cast<std::size_t>(bone)];
    // Only bone 2 leans, and it turns about X by lean[0] alone; lean[1] only decides whether the
    // turn is made.
    if (bone == first_posed_bone && (fighter.lean[0] != 0 || fighter.lean[1] != 0)) {
        Matrix_3x4 lean;
        Matrix_Rotate_X(lean, Wrap_Degrees(fighter.lean[0] + 360));
        Matrix_Multiply(m, lean, pose);
    } else {
        m = pose;
    }
    // The lift goes into the translation before the transform, so the result is body space raised
    // by the height rule; neither facing nor the fighter's position is applied.
    m.m[10] = static_cast<float>(D{m.m[10]} + D{Body_Height_Amount(player)});
    Transform_Point(m, x, y, z, ox, oy, oz);
}

void Snap_To_Facing_Line(int player, float& x, float& z) {
    if (!Is_Player(player)) return;
    const Fighter& fighter = fighters[static_cast<std::size_t>(player)];
    const int a = Wrap_Degrees(fighter.facing);
    const auto i = static_cast<std::size_t>(a);
    // Each branch divides by the step entry of the larger magnitude; no
    // entry of the step tables is zero.
    if (a <= 44 || (a >= 135 && a <= 224) || a >= 315) {
        x = static_cast<float>(D{fighter.anchor_pos.x} +
                               D{step_sin[i]} * ((D{z} - D{fighter.anchor_pos.z}) / D{step_cos[i]}));
    } else {
        z = static_cast<float>(D{fighter.anchor_pos.z} +
                               D{step_cos[i]} * ((D{x} - D{fighter.anchor_pos.x}) / D{step_sin[i]}));
    }
}

void Bone_Box_Ground_Center(int player, float& x, float& z) {
    if (!Is_Player(player)) return;
    constexpr int pelvis = 4;
    // The pelvis pose is rebuilt fresh and only the ground-plane centre is returned: y is dropped,
    // and bone_box_centre is left untouched.
    Build_Bone_Pose(player, pelvis);
    const Extent e = Box_Extent(player, pelvis, Placed_Bone(player, pelvis));
    x = Mid(e.min.x, e.max.x);
    z = Mid(e.min.z, e.max.z);
}
