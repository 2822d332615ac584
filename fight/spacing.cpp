// Spacing and facing: the fighters' separation, the ring, the push-apart,
// turning toward each other, the side swap, the lean and the throw line-up.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "assets/assets.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"

// Each player's floor point that spacing is measured from, filled by Update_Fighter_Distance: the
// body centre when the body is carried off its root, otherwise the root position.
std::array<Position_XZ, 2> distance_point{};
// Consecutive frames each fighter has faced too far from its opponent to turn; Track_Facing resets
// it when a turn is possible again and sets turn_pending once it reaches blocked_frames_to_pend.
std::array<int, 2> turn_block_frames{};

namespace {

// Bodies nearer than this on the floor are pushed until they are exactly this far apart.
constexpr float push_apart_distance = 4.0f;
// The x gap that Align_For_Throw leaves between the two roots.
constexpr float throw_distance = 5.0f;
constexpr float same_height_in_air = 2.0f;
constexpr int turn_step = 10;
constexpr int get_up_turn_step = 15;
constexpr int blocked_frames_to_pend = 4;
constexpr float lean_flat_distance = 1e-6f;

std::size_t Index(int player) { return static_cast<std::size_t>(player); }
const Point_3& Body_Of(int player) { return body_centre[Index(player)]; }
float Step_Sin(int degrees) { return step_sin[static_cast<std::size_t>(Wrap_Degrees(degrees))]; }
float Step_Cos(int degrees) { return step_cos[static_cast<std::size_t>(Wrap_Degrees(degrees))]; }
// Length of the tabled step vector; dividing a distance by it makes scale times the step cover
// that distance.
float Step_Length(int degrees) { return std::hypot(Step_Sin(degrees), Step_Cos(degrees)); }

bool Is_Both_Kicks_Move(int move) { return move == move_both_kicks_down || move == move_both_kicks_forward; }

// These characters' rushes carry the body far from the root, yet they are
// measured from the root so the opponent's spacing does not jump.
bool Rush_Measured_From_Root(int player, int move) {
    const int id = character_id[Index(player)];
    if ((id == 0 || id == 11 || id == 14) && move >= 305 && move <= 307) return true;
    if ((id == 9 || id == 13) && move == 305) return true;
    return (id == 3 || id == 10) && move == 226;
}

// An action lock, a dash, a both-kicks move, a push or a command move carries the body off its
// root, so the body centre is used, unless a listed rush says otherwise.
bool Measured_From_Body(int player) {
    const Fighter& f = Fighter_Of(player);
    const bool body_moves = f.action_lock == 1 || f.move == move_dash_forward || f.move == move_dash_back ||
                            Is_Both_Kicks_Move(f.move) || f.push_frames > 0 || f.in_command_move == 1;
    return body_moves && !Rush_Measured_From_Root(player, f.move);
}

// Fighters for whom Keep_Inside_Ring moves the ring instead of the fighter.
bool Cannot_Be_Pushed(const Fighter& f) {
    if (f.action_lock == 1 || f.guard_slide == 1 || f.cinematic == 1 || f.getting_up == 1) return true;
    if (f.jump_direction > 0 || f.life < 1) return true;
    return f.move == move_dash_forward || f.move == move_throw_clash_grabbed || f.move == move_throw_clash_thrower ||
           Is_Both_Kicks_Move(f.move);
}

bool In_Mid_Jump(const Fighter& f) { return f.airborne == 1 && f.air_frames >= 6 && f.air_frames <= 29; }

// A both-kicks move holds the pair in place until its last ten frames.
bool Both_Kicks_Hold(const Fighter& f) {
    const std::size_t move = static_cast<std::size_t>(std::clamp(f.move, 0, move_count - 1));
    return Is_Both_Kicks_Move(f.move) && f.frame_cursor < f.move_last_frame[move] - 10;
}

bool Scene_Holds(const Fighter& f) {
    const std::size_t move = static_cast<std::size_t>(std::clamp(f.move, 0, move_count - 1));
    return f.frame_cursor < f.move_last_frame[move] - 10;
}

bool Either_Cinematic() { return fighters[0].cinematic == 1 || fighters[1].cinematic == 1; }

// No push during a cinematic or a both-kicks hold, and always a push when neither fighter is
// mid-jump; with a fighter mid-jump, a push only when both are airborne within same_height_in_air
// or one is airborne and the other is alive and pinned. Example: bodies at y 5 and 2.5 differ by
// 2.5, so they are not pushed unless one is pinned.
bool Should_Push_Apart() {
    const Fighter& a = fighters[0];
    const Fighter& b = fighters[1];
    if (Either_Cinematic() || Both_Kicks_Hold(a) || Both_Kicks_Hold(b)) return false;
    if (!In_Mid_Jump(a) && !In_Mid_Jump(b)) return true;
    if (a.airborne == 1 && b.airborne == 1 && std::fabs(Body_Of(0).y - Body_Of(1).y) <= same_height_in_air) return true;
    auto pinned = [](const Fighter& f) { return f.life > 0 && (f.action_lock == 1 || f.guard_slide == 1); };
    return (a.airborne == 1 && pinned(b)) || (b.airborne == 1 && pinned(a));
}

void Push_Apart() {
    const float dx = Body_Of(0).x - Body_Of(1).x;
    const float dz = Body_Of(0).z - Body_Of(1).z;
    const float distance = std::hypot(dx, dz);
    if (distance > push_apart_distance) return;
    // Negative while overlapping: a distance of 3 gives -0.5, so each fighter steps half a unit
    // back.
    const float half_overlap = (distance - push_apart_distance) / 2.0f;
    const float scale = half_overlap / Step_Length(fighters[0].facing);
    for (Fighter& f : fighters) {
        // Backing off means stepping against a fighter's facing when it faces
        // the opponent and with it when it faces away.
        const float s = f.facing == f.facing_to_opponent ? scale : -scale;
        f.pos.x += s * Step_Sin(f.facing);
        f.pos.z += s * Step_Cos(f.facing);
    }
}

// outside is the depth inside the rim and goes negative past it. Example: radius 100 and a body
// 103 from the centre give -3, so the fighter moves 3 units along its facing_to_opponent
// direction, or the ring centre moves 3 units the other way.
void Keep_Inside_Ring(int player) {
    Fighter& f = Fighter_Of(player);
    const float outside =
        arena_radius - std::hypot(Body_Of(player).x - arena_centre.x, Body_Of(player).z - arena_centre.z);
    if (outside > 0.0f) return;
    const int a = f.facing_to_opponent;
    const float scale = outside / Step_Length(a);
    if (Cannot_Be_Pushed(f)) {
        arena_centre.x += scale * Step_Sin(a);
        arena_centre.z += scale * Step_Cos(a);
    } else {
        f.pos.x -= scale * Step_Sin(a);
        f.pos.z -= scale * Step_Cos(a);
        Update_Fighter_Distance();
    }
}

// Steps `facing` toward `target` by at most `step` degrees the given way
// round (+1 up, -1 down, through 0/360 where needed), stopping on it.
int Turn_Toward(int facing, int target, int step, int direction) {
    const int distance = Wrap_Degrees(direction > 0 ? target - facing : facing - target);
    return Wrap_Degrees(facing + direction * std::min(step, distance));
}

// The direction a turn takes: directly when the gap is small enough,
// otherwise the other way round through 0/360.
int Turn_Direction(int facing, int target, bool direct) {
    const int up = target > facing ? 1 : -1;
    return direct ? up : -up;
}

bool Holds_Facing(int move) {
    switch (move) {
        case move_idle_a: case move_turn: case move_jump_up: case move_jump_directional: case move_crouching:
        case move_turn_crouching: case move_both_kicks_down: case move_both_kicks_forward:
            return true;
        default:
            return false;
    }
}

bool Keeps_Lean(int move) {
    return Is_Standing_Rest(move) || Is_Dash(move) || move == move_crouching;
}

Point_3 Chest_Centre(const Fighter& f) {
    const Bone_Boxes& b = f.bone_box;
    return {(b.min_x[2] + b.max_x[2]) / 2.0f, (b.min_y[2] + b.max_y[2]) / 2.0f, (b.min_z[2] + b.max_z[2]) / 2.0f};
}

}  // namespace

// fighter_distance is the x gap alone, and height_difference counts heights below 0 as 0, so
// bodies at y -1 and 3 give 3. Replays, camera variants, cinematics and a grabbed throw clash
// measure both fighters from the body.
void Update_Fighter_Distance() {
    const bool whole_scene = round_replay_on == 1 || ko_replay_pass == 1 || fighters[0].camera_variant == 1 ||
                             fighters[1].camera_variant == 1 || Either_Cinematic() ||
                             fighters[0].move == move_throw_clash_grabbed || fighters[1].move == move_throw_clash_grabbed;
    for (int p = 0; p < 2; ++p) {
        const Fighter& f = Fighter_Of(p);
        distance_point[Index(p)] = whole_scene || Measured_From_Body(p) ? Position_XZ{Body_Of(p).x, Body_Of(p).z}
                                                                       : Position_XZ{f.pos.x, f.pos.z};
    }
    fighter_distance = std::fabs(distance_point[0].x - distance_point[1].x);
    height_difference = std::fabs(std::max(Body_Of(0).y, 0.0f) - std::max(Body_Of(1).y, 0.0f));
}

// Lean goes first so it still eases after the round ends; the ring is enforced before the push,
// and facing is tracked last.
void Resolve_Spacing() {
    Update_Lean_Of(0);
    Update_Lean_Of(1);
    // A finished round freezes spacing and facing; only the lean keeps updating.
    if (round_finished == 1) return;
    Update_Fighter_Distance();
    Keep_Inside_Ring(0);
    Keep_Inside_Ring(1);
    if (Should_Push_Apart()) Push_Apart();
    Track_Facing();
}

void Track_Facing() {
    Fighter& a = fighters[0];
    Fighter& b = fighters[1];
    const int old_a = a.facing_to_opponent;
    const int old_b = b.facing_to_opponent;
    // Sides come from body centres; at equal x player 0 counts as on the right and faces 270.
    const bool a_on_left = Body_Of(0).x < Body_Of(1).x;
    a.facing_to_opponent = a_on_left ? 90 : 270;
    b.facing_to_opponent = a_on_left ? 270 : 90;

    // Only a clean half turn of both is a real pass; anything else (no change,
    // or a cinematic scene still running) keeps the old sides.
    auto half_turn = [](int before, int after) {
        // The range 121 to 299 takes a change of 180 (90 to 270) but rejects no change at all.
        const int change = std::abs(after - before);
        return change >= 121 && change <= 299;
    };
    const bool scene_running = Either_Cinematic() && Scene_Holds(a) && Scene_Holds(b);
    if (scene_running || !half_turn(old_a, a.facing_to_opponent) || !half_turn(old_b, b.facing_to_opponent)) {
        a.facing_to_opponent = old_a;
        b.facing_to_opponent = old_b;
    } else {
        std::swap(right_facing_player, left_facing_player);
    }

    if (!Either_Cinematic()) view_base_angle = 0;

    for (int p = 0; p < 2; ++p) {
        Fighter& f = Fighter_Of(p);
        if (f.getting_up == 1) continue;
        const int gap = std::abs(f.facing - f.facing_to_opponent);
        // Within range the block count resets and the fighter turns up to turn_step degrees,
        // directly when the gap is under 120; a gap of 120 to 270 inclusive is blocked and counts
        // a frame.
        if (gap < 120 || gap > 270) {
            turn_block_frames[Index(p)] = 0;
            if (!Holds_Facing(f.move)) {
                const int direction = Turn_Direction(f.facing, f.facing_to_opponent, gap < 120);
                f.facing = Turn_Toward(f.facing, f.facing_to_opponent, turn_step, direction);
            }
        } else {
            turn_block_frames[Index(p)] += 1;
            if (turn_block_frames[Index(p)] >= blocked_frames_to_pend) f.turn_pending = 1;
        }
    }

    if (Either_Cinematic()) {
        a.turn_pending = 0;
        b.turn_pending = 0;
    }

    // A getting-up fighter turns 15 degrees a frame whatever its move, directly when the gap is at
    // most 180, and its pending turn clears once it faces the opponent exactly.
    for (Fighter& f : fighters) {
        if (f.getting_up != 1) continue;
        const int gap = std::abs(f.facing - f.facing_to_opponent);
        const int direction = Turn_Direction(f.facing, f.facing_to_opponent, gap <= 180);
        f.facing = Turn_Toward(f.facing, f.facing_to_opponent, get_up_turn_step, direction);
        if (f.facing == f.facing_to_opponent) f.turn_pending = 0;
    }
}

void Update_Lean(int player) {
    Fighter& f = Fighter_Of(player);
    const Point_3 own = Chest_Centre(f);
    const Point_3 other = Chest_Centre(Opponent_Of(player));
    // The rise over the straight-line distance between the chests is the sine of the elevation
    // between them.
    const float rise = std::fabs(other.y - own.y);
    const float apart = std::sqrt((own.x - other.x) * (own.x - other.x) + (own.y - other.y) * (own.y - other.y) +
                                  (own.z - other.z) * (own.z - other.z));
    // Two chests at one point have no elevation; leaning flat beats dividing by 0.
    const float ratio = apart < lean_flat_distance ? 0.0f : rise / apart;

    // The first band of arcsin_steps holding the ratio is taken, at most band 14 when crouching or
    // 24 when standing; a ratio past the last band leaves step at 15 or 25.
    const int last = f.crouching == 1 ? 14 : 24;
    int step = last + 1;
    for (int i = 0; i <= last; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (arcsin_steps[at] <= ratio && ratio <= arcsin_steps[at + 1]) {
            step = i;
            break;
        }
    }
    const int target = other.y <= own.y ? step : -step;
    int& lean_x = f.lean[0];
    // Lean eases 2 per call toward the target: from 0 toward 5 it goes 2, 4, 5.
    lean_x = lean_x < target ? std::min(lean_x + 2, target) : std::max(lean_x - 2, target);

    // A move outside Keeps_Lean drops the lean to 0 at once, and lean[1] is cleared on every call.
    if (!Keeps_Lean(f.move)) lean_x = 0;
    f.lean[1] = 0;
}

void Update_Lean_Of(int player) { Update_Lean(player); }

// The fighter with action_lock 1 is the one thrown, checking player 0 first. Both fighters are
// faced straight at each other and their roots are spaced throw_distance apart on x, on the z = 0
// line.
void Align_For_Throw() {
    for (int p = 0; p < 2; ++p) {
        Apply_Root_Anchor(p);
        Reanchor_After_Move(p);
    }
    const int thrown = fighters[0].action_lock == 1 ? 0 : 1;
    Fighter& victim = Fighter_Of(thrown);
    Fighter& thrower = Opponent_Of(thrown);
    thrower.facing = thrower.facing_to_opponent;
    victim.facing = Wrap_Degrees(thrower.facing + 180);
    victim.facing_to_opponent = victim.facing;
    victim.turn_pending = 0;

    // Measured from roots, not bodies. Example: roots at x 0 and 9 give a half_gap of 2; if the
    // one at 0 has a positive step and the one at 9 a negative one, they end at 2 and 7, five
    // apart.
    fighter_distance = std::fabs(fighters[0].pos.x - fighters[1].pos.x);
    const float half_gap = (fighter_distance - throw_distance) / 2.0f;
    for (Fighter& f : fighters) {
        // Along the facing's x direction only: the sign of its step.
        const float along = Step_Sin(f.facing);
        f.pos.x += along > 0.0f ? half_gap : along < 0.0f ? -half_gap : 0.0f;
        f.pos.z = 0.0f;
    }
}
