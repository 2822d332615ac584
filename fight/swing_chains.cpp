// Swing chains: hair, cloth and tails hang from a bone as a short run of
// links. Each drawn frame the links lag behind the body, the chain swings by
// how far its anchor moved, and every link gets the matrices the model
// drawer places the link's vertices with.
#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"

namespace {

using D = double;
using Link_Frame = std::array<float, 12>;

// Moves in which a chain on the pelvis is held still at a fixed angle
// while the body is off the floor.
constexpr int held_chain_move_a = 410;
constexpr int held_chain_move_b = 425;
constexpr int held_chain_bone = 4;
constexpr int held_angle_mirrored = -60;
constexpr int held_angle = 5;
// One degree of swing per this much anchor movement.
constexpr D units_per_degree = 0.005;

bool Is_Player(int player) { return player == 0 || player == 1; }

// Whole degrees, truncated toward zero; a wild anchor (or not a number)
// cannot overflow the conversion.
int Degrees_Of_Movement(D delta) {
    const D degrees = delta / units_per_degree;
    if (!(degrees == degrees)) return 0;
    return static_cast<int>(std::trunc(std::clamp(degrees, -1.0e6, 1.0e6)));
}

// The mirrored chain rises quickly and falls slowly; the plain one the
// other way round.
int Ease_Swing(int angle, int wanted, bool mirrored) {
    const int quick = 30;
    const int slow = mirrored ? 7 : 10;
    if (mirrored) {
        if (wanted > angle + quick) return angle + quick;
        if (wanted > angle) return wanted;
        if (wanted >= angle - slow) return angle;
        return angle - slow;
    }
    if (wanted > angle + slow) return angle + slow;
    if (wanted > angle) return angle;
    if (wanted >= angle - quick) return wanted;
    return angle - quick;
}

Matrix_3x4 As_Matrix(const Link_Frame& frame) {
    Matrix_3x4 m;
    m.m = frame;
    return m;
}

// Moves the frame's origin so that `point` put through it lands on `at`.
void Pin_Point(Matrix_3x4& frame, float x, float y, float z, const Point_3& at) {
    Point_3 moved;
    Transform_Point(frame, x, y, z, moved.x, moved.y, moved.z);
    frame.m[9] = static_cast<float>(D{frame.m[9]} + D{at.x} - D{moved.x});
    frame.m[10] = static_cast<float>(D{frame.m[10]} + D{at.y} - D{moved.y});
    frame.m[11] = static_cast<float>(D{frame.m[11]} + D{at.z} - D{moved.z});
}

void Copy_Rotation(Matrix_3x4& dst, const Matrix_3x4& src) {
    std::copy(src.m.begin(), src.m.begin() + 9, dst.m.begin());
}

void Update_Chain(int player, std::size_t c) {
    const auto p = static_cast<std::size_t>(player);
    Fighter& fighter = fighters[p];
    Swing_Chain& chain = fighter.swing_chains[c];
    const int last = std::clamp(chain.chain_last_link, 0, swing_chain_links - 1);
    auto& frames = chain.chain_frame;

    // Each link follows its parent's frame of the last update; from the
    // tail up, so every parent is still last update's.
    for (int d = last; d >= 1; --d) {
        Link_Frame& child = frames[static_cast<std::size_t>(d + 1)];
        const Link_Frame& parent = frames[static_cast<std::size_t>(d)];
        for (std::size_t i = 0; i < child.size(); ++i) {
            child[i] = static_cast<float>(D{child[i]} + (D{parent[i]} - D{child[i]}) / 4.0);
        }
    }

    Point_3 anchor;
    Bone_Point_To_World(player, chain.chain_bone, chain.chain_rest_x[0], chain.chain_rest_y[0], chain.chain_rest_z[0],
                        anchor.x, anchor.y, anchor.z);
    if (swing_chain_settle_pending[p]) chain.chain_anchor = {anchor.x, anchor.y, anchor.z};

    const bool mirrored = chain.chain_flip == 1;
    const int wanted = Degrees_Of_Movement(D{anchor.z} - D{chain.chain_anchor.z}) +
                       (mirrored ? -1 : 1) * Degrees_Of_Movement(D{anchor.y} - D{chain.chain_anchor.y});
    int angle = Ease_Swing(chain.chain_angle, wanted, mirrored);
    const bool held = (fighter.move == held_chain_move_a || fighter.move == held_chain_move_b) &&
                      fighter.floored == 0 && chain.chain_bone == held_chain_bone;
    if (held) {
        angle = mirrored ? held_angle_mirrored : held_angle;
    } else {
        if (angle > chain.chain_angle_max) angle = chain.chain_angle_max;
        if (angle < chain.chain_angle_min) angle = chain.chain_angle_min;
    }
    chain.chain_angle = angle;

    // The root frame: the anchor bone turned by the swing, its origin moved
    // so the chain's root sits exactly on the anchor.
    Matrix_3x4 swing, root;
    Matrix_Rotate_X(swing, Wrap_Degrees(angle + 360));
    Matrix_Multiply(root, bone_point_matrix[p], swing);
    Pin_Point(root, chain.chain_rest_x[0], chain.chain_rest_y[0], chain.chain_rest_z[0], anchor);
    frames[1] = root.m;
    chain.chain_anchor = {anchor.x, anchor.y, anchor.z};

    // The links keep their lagging turn but stay joined end to end.
    for (int l = 1; l <= last; ++l) {
        const auto link = static_cast<std::size_t>(l);
        Point_3 joint;
        Transform_Point(As_Matrix(frames[link]), chain.chain_rest_x[link], chain.chain_rest_y[link],
                        chain.chain_rest_z[link], joint.x, joint.y, joint.z);
        Matrix_3x4 next = As_Matrix(frames[link + 1]);
        Pin_Point(next, chain.chain_rest_x[link], chain.chain_rest_y[link], chain.chain_rest_z[link], joint);
        frames[link + 1] = next.m;
    }

    const int facing = Wrap_Degrees(fighter.facing);
    for (int k = 1; k <= last + 1; ++k) {
        Matrix_3x4 placed;
        Matrix_Apply_Rotate_Y(placed, As_Matrix(frames[static_cast<std::size_t>(k)]), facing);
        const auto slot = static_cast<std::size_t>(first_chain_tag) + swing_chain_links * c +
                          static_cast<std::size_t>(k - 1);
        Copy_Rotation(world_matrix[p][slot], placed);
        placed.m[9] = static_cast<float>(D{placed.m[9]} + D{fighter.pos.x});
        placed.m[10] = static_cast<float>(D{placed.m[10]} + D{fighter.pos.y});
        placed.m[11] = static_cast<float>(D{placed.m[11]} + D{fighter.pos.z});
        Matrix_Multiply(bone_view_matrix[p][slot], placed, view_matrix);
    }
}

}  // namespace

std::array<bool, 2> swing_chain_settle_pending{};

void Settle_Swing_Chains(int player) {
    if (Is_Player(player)) swing_chain_settle_pending[static_cast<std::size_t>(player)] = true;
}

void Update_Swing_Chains(int player) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    for (std::size_t c = 0; c < fighters[p].swing_chains.size(); ++c) {
        const Swing_Chain& chain = fighters[p].swing_chains[c];
        if (chain.chain_active != 1 || chain.chain_bone < 2 || chain.chain_bone >= pose_bone_count) continue;
        Update_Chain(player, c);
    }
    swing_chain_settle_pending[p] = false;
}
