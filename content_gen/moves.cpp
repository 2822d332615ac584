#include "content_gen/moves.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"

namespace {

// ---------------------------------------------------------------------------
// Clip building: key poses eased into one another.
class Builder {
public:
    explicit Builder(const Pose& start) { frames_.push_back({start}); }

    // Eases from the last pose to `pose` over `count` frames.
    Builder& To(const Pose& pose, int count, int event = 0, int attack = 0) {
        const Pose from = frames_.back().pose;
        const float advance = frames_.back().advance;
        for (int i = 1; i <= count; ++i) {
            frames_.push_back({Blend(from, pose, Eased(i, count)), event, attack, advance});
        }
        return *this;
    }
    Builder& Hold(int count, int event = 0, int attack = 0) {
        const Clip_Frame last = frames_.back();
        for (int i = 0; i < count; ++i) frames_.push_back({last.pose, event, attack, last.advance});
        return *this;
    }
    // Eases the body's forward travel to `target` over the last `count` frames.
    Builder& Travel(int count, float target) {
        const int start = Size() - count;
        const float from = Frame(start - 1).advance;
        for (int i = 1; i <= count; ++i) Frame(start - 1 + i).advance = from + (target - from) * Eased(i, count);
        return *this;
    }
    int Size() const { return static_cast<int>(frames_.size()); }
    Clip_Frame& Frame(int i) { return frames_.at(static_cast<std::size_t>(i)); }
    Clip Done(int alt = 0, int link = 0) {
        // A clip never ends on an attack frame.
        if (frames_.back().event >= 2) Hold(1);
        return {frames_, alt, link};
    }

private:
    static float Eased(int i, int count) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        return t * t * (3.0f - 2.0f * t);
    }
    std::vector<Clip_Frame> frames_;
};

constexpr int shout_face = 700;
constexpr int hurt_face = 600;
constexpr int attack_ended = -1;
constexpr int end_mark_delay = 3;
// Event of a foot landing: dust, without the flat fall of event 2.
constexpr int light_contact = 3;
constexpr int jump_touchdown = 32;

// The attack kinds whose end is marked in the data.
bool Marks_Its_End(int kind) { return kind == 4 || kind == 10 || kind == 11 || kind == 12; }

// Feet planted on the floor, `front` and `back` along z from their rest
// place; `lift` raises them (a crouch is drawn lower than a stand by the
// difference of the two height offsets, so its feet are posed that much higher).
void Plant_Feet(const Body& body, Pose& pose, float front, float back, float lift = 0.0f) {
    const Vec3 right = body.joint[10], left = body.joint[16];
    Reach(body, pose, 8, {right.x, right.y + lift, right.z + front});
    Reach(body, pose, 14, {left.x, left.y + lift, left.z + back});
    // Feet flat on the floor.
    pose.bend[10] = -(pose.bend[8] + pose.bend[9]) - pose.pitch - pose.bend[4];
    pose.bend[16] = -(pose.bend[14] + pose.bend[15]) - pose.pitch - pose.bend[4];
}

// Fists up: the leading hand forward by the stance.
void Guard_Hands(const Body& body, Pose& pose, int stance, float raise = 0.0f) {
    const int lead = stance == stance_a ? 5 : 11, rear = stance == stance_a ? 11 : 5;
    const auto l = static_cast<std::size_t>(lead), r = static_cast<std::size_t>(rear);
    Reach(body, pose, lead, {body.joint[l].x * 0.7f, pose.root.y + 1.1f + raise, pose.root.z + 1.9f});
    Reach(body, pose, rear, {body.joint[r].x * 0.6f, pose.root.y + 1.0f + raise, pose.root.z + 1.0f});
}

Pose Standing(const Body& body, int stance = stance_a, float bob = 0.0f) {
    Pose p;
    p.root = {0, -0.25f - bob, 0};
    p.pitch = 4;
    Guard_Hands(body, p, stance);
    Plant_Feet(body, p, stance == stance_a ? 0.6f : -0.6f, stance == stance_a ? -0.6f : 0.6f);
    return p;
}

// A crouch; `crouched` says whether the game draws it at the crouching
// height (moves that keep `crouching` set) or at the standing one.
Pose Crouching(const Body& body, int stance = stance_a, bool crouched = true) {
    Pose p;
    p.root = {0, -2.6f, 0.2f};
    p.pitch = 14;
    Guard_Hands(body, p, stance);
    Plant_Feet(body, p, 0.9f, -0.5f, crouched ? body.stand - body.crouch : 0.0f);
    return p;
}

Pose Airborne(const Body& body) {
    Pose p;
    p.root = {0, 0.3f, 0};
    p.pitch = 8;
    Guard_Hands(body, p, stance_a, 0.2f);
    Reach(body, p, 8, {body.joint[10].x, -4.2f, 1.6f});
    Reach(body, p, 14, {body.joint[16].x, -4.8f, 0.4f});
    return p;
}

// Lying flat on the back, head away from the opponent.
Pose Lying(const Body& body) {
    Pose p;
    p.pitch = -90;
    p.root = {0, body.floor_y + 0.85f + body.drop, -1.2f};
    p.bend[5] = 20;
    p.bend[11] = 20;
    p.spread[5] = 40;
    p.spread[11] = -40;
    p.bend[9] = 10;
    p.bend[15] = 25;
    p.bend[8] = -10;
    p.bend[14] = -20;
    return p;
}

Pose Flinch(const Body& body, float amount) {
    Pose p = Standing(body);
    p.pitch = -14 * amount;
    p.root.z -= 0.4f * amount;
    p.bend[2] = -25 * amount;
    Plant_Feet(body, p, 0.3f, -0.9f);
    return p;
}

// ---------------------------------------------------------------------------
// Attacks.
struct Attack {
    int limb;          // 7 or 13 (hands), 10 or 16 (feet), 19 (weapon)
    float height;      // target height, model space
    float reach;       // target distance forward of the body centre
    int windup, active, recovery;
    int kind, level = 0;
    float lunge = 0.0f;
};

constexpr float strike_turn = 18.0f;

int Upper_Of(int limb) {
    switch (limb) {
        case 7: case 19: return 5;
        case 13: return 11;
        case 10: return 8;
        default: return 14;
    }
}

// A kick's target height is given on the design figure, whose neck stands
// 1.25 over the chest's pivot: between the hips and the neck it is moved
// into the same place on the lowered trunk, so a kick meant for the chest
// or the head still meets them.
float Kick_Height(const Body& body, float design) {
    constexpr float design_neck = 1.25f;
    const float hip = body.joint[8].y;
    if (design <= hip) return design;
    return hip + (design - hip) * (design_neck - body.drop - hip) / (design_neck - hip);
}

Pose Strike_Pose(const Body& body, const Pose& base, const Attack& a) {
    Pose p = base;
    const bool kick = a.limb == 10 || a.limb == 16;
    p.root.z = base.root.z + a.lunge;
    p.pitch = base.pitch + (kick ? -12.0f : 12.0f);
    const int upper = Upper_Of(a.limb);
    // A blow turns the shoulders so the fist meets the middle of the body
    // in front, not the air beside it.
    if (!kick) p.yaw = upper == 5 ? -strike_turn : strike_turn;
    const Vec3 pivot = body.joint[static_cast<std::size_t>(upper)];
    Reach(body, p, upper, {pivot.x, kick ? Kick_Height(body, a.height) : a.height, a.reach + a.lunge});
    if (a.limb == 19) p.weapon = true;
    if (kick) {
        // Stand on the other leg where it stood; the striking foot points.
        const int other = upper == 8 ? 14 : 8;
        const Vec3 ankle = Joint_Position(body, base, other + 2);
        Reach(body, p, other, {ankle.x, ankle.y, ankle.z + a.lunge});
        p.bend[static_cast<std::size_t>(upper + 2)] = 40;
    }
    return p;
}

Pose Chamber_Pose(const Body& body, const Pose& base, const Attack& a) {
    Pose p = base;
    const int upper = Upper_Of(a.limb);
    const Vec3 pivot = body.joint[static_cast<std::size_t>(upper)];
    const bool kick = a.limb == 10 || a.limb == 16;
    if (kick) {
        Reach(body, p, upper, {pivot.x, pivot.y - 1.2f + base.root.y, 2.2f});
    } else {
        Reach(body, p, upper, {pivot.x, base.root.y + 0.6f, base.root.z - 0.4f});
        p.yaw = upper == 5 ? 12.0f : -12.0f;
    }
    if (a.limb == 19) p.weapon = true;
    return p;
}

// ---------------------------------------------------------------------------
// Reach: how far apart two fighters may stand for a strike to land, by the
// fight's own hit test. The attacking bone's box gives seven probe points
// (its centre and the centre moved to each face); a probe lands inside a
// defender's bone box (2..16 but the hands) widened by 0.2 across, 1.5
// up and down and 0.2 along the line. Fighters face each other along body z,
// so a defender `d` ahead turns its boxes round: x to -x and z to d - z.

constexpr float widen_across = 0.2f, widen_height = 1.5f, widen_along = 0.2f;

// A bone's box in body space in a pose, raised by the height the game draws it at.
Box Posed_Box(const Body& body, const std::array<Bone_Matrix, bone_count>& pose, int bone, float lift) {
    const Box& box = body.box[static_cast<std::size_t>(bone)];
    Box out{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p = pose[static_cast<std::size_t>(bone)].Apply(
            {corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y, corner & 4 ? box.max.z : box.min.z});
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y + lift), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y + lift), std::max(out.max.z, p.z)};
    }
    return out;
}

// The boxes a standing fighter surely offers, for every body in both guard stances.
const std::vector<std::vector<Box>>& Standing_Targets() {
    static const std::vector<std::vector<Box>> targets = [] {
        std::vector<std::vector<Box>> all;
        for (int c = 0; c < character_count; ++c) {
            const Body& body = Body_Of(c);
            for (int stance : {stance_a, stance_b}) {
                const auto pose = Solve_Pose(body, Standing(body, stance));
                std::vector<Box> boxes;
                // The trunk and the legs: the arms' guard differs with the
                // shared idle's refit to each body and the head leans toward
                // the opponent's, so neither is counted on.
                for (int bone : {3, 4, 8, 9, 10, 14, 15, 16}) {
                    boxes.push_back(Posed_Box(body, pose, bone, body.stand));
                }
                all.push_back(std::move(boxes));
            }
        }
        return all;
    }();
    return targets;
}

// The distance apart below which the limb in `pose` lands on every
// standing body (at exactly that distance a probe lies on a face and misses).
float Sure_Reach(const Body& body, const Pose& pose, int limb, float lift) {
    const Box box = Posed_Box(body, Solve_Pose(body, pose), limb, lift);
    const Vec3 c = box.Centre(), h = box.max - c;
    const std::array<Vec3, 7> probes{{c, {c.x + h.x, c.y, c.z}, {c.x - h.x, c.y, c.z}, {c.x, c.y + h.y, c.z},
                                      {c.x, c.y - h.y, c.z}, {c.x, c.y, c.z + h.z}, {c.x, c.y, c.z - h.z}}};
    float sure = 1e9f;
    for (const std::vector<Box>& target : Standing_Targets()) {
        float farthest = -1e9f;
        for (const Box& b : target) {
            for (const Vec3& p : probes) {
                const bool across = p.x > -b.max.x - widen_across && p.x < -b.min.x + widen_across;
                const bool level = p.y > b.min.y - widen_height && p.y < b.max.y + widen_height;
                if (across && level) farthest = std::max(farthest, p.z + b.max.z + widen_along);
            }
        }
        if (farthest > -1e8f) sure = std::min(sure, farthest);
    }
    return sure;
}

// How an attack clip reaches: the distance apart its strikes should land
// from (0: arm's or leg's length, no travel), whether the body keeps the
// travel at the end, and whether the game draws it at the crouching height.
struct Travel {
    float distance = 0.0f;
    bool stays = false;
    bool crouched = false;
};

// Travel of the plain buttons and crouching attacks: the fight does not
// re-anchor them when they end, so the body steps back by their last frame.
Travel Step_In(float distance, bool crouched = false) { return {distance, false, crouched}; }
Travel Lunge(float distance) { return {distance, true, false}; }

// Adds one strike to a clip; returns the index after its active frames.
// The body travels to `advance` forward while the limb winds up and
// strikes.
int Add_Strike(const Body& body, Builder& b, const Pose& base, const Attack& a, float advance) {
    b.To(Chamber_Pose(body, base, a), a.windup, -201, shout_face);
    // Only the first wind-up frame cues the swing.
    for (int i = b.Size() - a.windup + 1; i < b.Size(); ++i) b.Frame(i).event = 0;
    // The limb is live along its whole path out, so a close opponent is hit
    // on the way and a far one at full stretch.
    const Pose strike = Strike_Pose(body, base, a);
    b.To(strike, 3, a.limb, a.kind + 100 * a.level);
    b.Travel(a.windup + 3, advance);
    b.Hold(a.active - 3 > 0 ? a.active - 3 : 0, a.limb, a.kind + 100 * a.level);
    return b.Size();
}

Clip Attack_Clip(const Body& body, const Pose& base, const std::vector<Attack>& strikes, Travel travel = {},
                 int windup_extra = 0, bool super = false) {
    Builder b(base);
    b.Hold(1);
    if (windup_extra > 0) b.Hold(windup_extra, 0, shout_face);
    const int freeze_end = b.Size();
    const float lift = travel.crouched ? body.crouch : body.stand;
    int after = 0;
    float advance = 0.0f;
    std::vector<int> ends;
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        // A combo travels once, with its first strike; the others strike
        // from where it stands.
        if (travel.distance > 0.0f) {
            const Attack& a = strikes[i];
            const float natural = Sure_Reach(body, Strike_Pose(body, base, a), a.limb, lift);
            advance = std::max(advance, travel.distance - natural);
        }
        after = Add_Strike(body, b, base, strikes[i], advance);
        ends.push_back(after);
        // A gap frame between strikes starts each hit as a new attack.
        if (i + 1 < strikes.size()) b.Hold(1);
    }
    b.To(base, strikes.back().recovery);
    if (!travel.stays) b.Travel(strikes.back().recovery, 0.0f);
    // Heavy plain strikes mark their end three frames after the last live
    // frame: the fighter stops counting as attacking there, not only when
    // the move runs out.
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        const Attack& a = strikes[i];
        if (a.level != 0 || !Marks_Its_End(a.kind)) continue;
        const int mark = ends[i] - 1 + end_mark_delay;
        if (mark >= b.Size()) continue;
        Clip_Frame& frame = b.Frame(mark);
        if (frame.event == 0 && frame.attack == 0) frame.attack = attack_ended;
    }
    const int link = std::min(after + 3, b.Size() - 6);
    return b.Done(super ? freeze_end : 0, link);
}

// ---------------------------------------------------------------------------
// Shared moves.

Clip Idle_Clip(const Body& body, int stance) {
    Builder b(Standing(body, stance));
    b.To(Standing(body, stance, 0.15f), 20).To(Standing(body, stance), 19);
    return b.Done();
}

Clip Walk_Clip(const Body& body, int stance, float direction) {
    Pose a = Standing(body, stance), c = Standing(body, stance);
    Plant_Feet(body, a, 0.9f * direction, -0.5f * direction);
    Plant_Feet(body, c, -0.3f * direction, 0.9f * direction);
    a.root.y += 0.1f;
    c.root.y += 0.1f;
    Builder b(Standing(body, stance));
    b.To(a, 6).To(Standing(body, stance), 6).To(c, 6).To(Standing(body, stance), 5);
    return b.Done();
}

Clip Dash_Clip(const Body& body, float distance) {
    Pose lean = Standing(body);
    lean.pitch = distance > 0 ? 20.0f : -10.0f;
    lean.root.z = distance * 0.5f;
    lean.root.y -= 0.4f;
    Plant_Feet(body, lean, 1.0f, -1.0f);
    Pose end = Standing(body);
    end.root.z = distance;
    Plant_Feet(body, end, 0.6f, -0.6f);
    Builder b(Standing(body));
    b.To(lean, 7).To(end, 8);
    // The leading foot lands at the end of the lean.
    b.Frame(8).event = light_contact;
    b.Frame(8).attack = attack_kind_ground_impact;
    return b.Done();
}

Clip Turn_Clip(const Body& body, bool crouched) {
    const Pose base = crouched ? Crouching(body) : Standing(body);
    Pose turned = base;
    turned.yaw = 180;
    Builder b(base);
    b.To(turned, 8);
    return b.Done();
}

Clip Guard_Clip(const Body& body, bool crouched) {
    const Pose base = crouched ? Crouching(body) : Standing(body);
    Pose guard = base;
    guard.pitch -= 4;
    Guard_Hands(body, guard, stance_a, 0.6f);
    Reach(body, guard, 5, {body.joint[5].x * 0.4f, base.root.y + 1.6f, base.root.z + 1.3f});
    Reach(body, guard, 11, {body.joint[11].x * 0.4f, base.root.y + 1.3f, base.root.z + 1.3f});
    Builder b(base);
    b.To(guard, 4).Hold(15).To(base, 4);
    return b.Done();
}

Clip Jump_Clip(const Body& body) {
    Pose prep = Standing(body);
    prep.root.y -= 1.0f;
    Plant_Feet(body, prep, 0.5f, -0.5f);
    // The game counts one air frame per frame of the jump and reads its
    // 40-entry height table with that count: the jump must end by frame 40.
    // The height table brings the body back to the floor at frame 32, where
    // the landing starts with its dust.
    Builder b(Standing(body));
    b.To(prep, 4).To(Airborne(body), 6).Hold(21).To(prep, 4).To(Standing(body), 5);
    b.Frame(jump_touchdown).event = light_contact;
    b.Frame(jump_touchdown).attack = attack_kind_ground_impact;
    return b.Done();
}

Clip Land_Clip(const Body& body) {
    Pose prep = Standing(body);
    prep.root.y -= 1.0f;
    Plant_Feet(body, prep, 0.5f, -0.5f);
    Builder b(prep);
    b.To(Standing(body), 7);
    return b.Done();
}

// A win pose; `lower` sinks the body into a wide, bent-kneed stance.
Clip Win_Clip(const Body& body, int variant, float lower = 0.0f) {
    Pose win = Standing(body);
    win.root.y -= lower;
    const float y = -lower;
    switch (variant) {
        case 0:  // a fist raised high
            Reach(body, win, 5, {body.joint[5].x + 0.3f, 4.5f + y, 0.3f});
            break;
        case 1:  // arms crossed on the chest
            Reach(body, win, 5, {-0.2f, 0.4f + y, 1.0f});
            Reach(body, win, 11, {0.2f, 0.2f + y, 1.0f});
            win.bend[2] = 10;
            break;
        default:  // both arms up
            Reach(body, win, 5, {body.joint[5].x + 0.6f, 4.2f + y, 0.0f});
            Reach(body, win, 11, {body.joint[11].x - 0.6f, 4.2f + y, 0.0f});
            win.bend[2] = -15;
            break;
    }
    const float spread = std::min(1.0f, 0.2f + 0.4f * lower);
    Plant_Feet(body, win, spread, -spread);
    // The win shot cuts to the winner as the move starts: a lowered pose is
    // taken at once, so the closest shot finds the face from its first frame.
    Builder b(lower > 0.0f ? win : Standing(body));
    b.To(win, 14, 0, 1).Hold(45);
    return b.Done();
}

// A win pose for a shot aimed lower than any stance brings the face: the
// winner sits back on the floor, knees up, propped on both hands, and lifts
// its right fist. The trunk leans back far enough to bring the face to about
// the height of a seated figure's knees.
Clip Seated_Win_Clip(const Body& body) {
    Pose seated;
    seated.pitch = -60;
    seated.bend[4] = 25;  // the seat stays under the leaning trunk
    seated.bend[2] = 35;  // the face turns back toward the shot
    // The seat rests on the floor.
    const auto matrices = Solve_Pose(body, seated);
    const Box& seat = body.box[4];
    float lowest = 1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 v{corner & 1 ? seat.max.x : seat.min.x, corner & 2 ? seat.max.y : seat.min.y,
                     corner & 4 ? seat.max.z : seat.min.z};
        lowest = std::min(lowest, matrices[4].Apply(v).y);
    }
    seated.root.y += body.floor_y - lowest;
    const Vec3 right_foot = body.joint[10], left_foot = body.joint[16];
    Reach(body, seated, 8, {right_foot.x, right_foot.y, right_foot.z + 3.0f});
    Reach(body, seated, 14, {left_foot.x, left_foot.y, left_foot.z + 2.6f});
    seated.bend[10] = -(seated.bend[8] + seated.bend[9]) - seated.pitch - seated.bend[4];
    seated.bend[16] = -(seated.bend[14] + seated.bend[15]) - seated.pitch - seated.bend[4];
    // Hands on the floor behind; an arm target lies on the design figure.
    const Vec3 right_shoulder = Joint_Position(body, seated, 5), left_shoulder = Joint_Position(body, seated, 11);
    const float hand_on_floor = body.floor_y + 0.45f + body.drop;
    Reach(body, seated, 11, {left_shoulder.x - 0.3f, hand_on_floor, left_shoulder.z - 1.8f});
    Pose fist = seated;
    Reach(body, seated, 5, {right_shoulder.x + 0.3f, hand_on_floor, right_shoulder.z - 1.8f});
    Reach(body, fist, 5, {right_shoulder.x + 0.3f, right_shoulder.y + body.drop + 3.4f, right_shoulder.z + 1.0f});
    Builder b(seated);
    b.To(fist, 14, 0, 1).Hold(45);
    return b.Done();
}

Clip Lose_Clip(const Body& body) {
    Pose slump = Standing(body);
    slump.pitch = 18;
    slump.bend[2] = 30;
    Reach(body, slump, 5, {body.joint[5].x, -1.8f, 0.3f});
    Reach(body, slump, 11, {body.joint[11].x, -1.8f, 0.3f});
    Builder b(slump);
    b.Hold(39);
    return b.Done();
}

Clip Crouch_Down_Clip(const Body& body) {
    Builder b(Standing(body));
    b.To(Crouching(body), 6);
    return b.Done();
}

Clip Crouch_Up_Clip(const Body& body) {
    Builder b(Crouching(body));
    b.To(Standing(body), 6);
    return b.Done();
}

Clip Crouch_Hold_Clip(const Body& body) {
    Pose low = Crouching(body);
    low.root.y -= 0.1f;
    Plant_Feet(body, low, 0.9f, -0.5f, body.stand - body.crouch);
    Builder b(Crouching(body));
    b.To(low, 15).To(Crouching(body), 14);
    return b.Done();
}

Clip Lying_Clip(const Body& body) {
    Builder b(Lying(body));
    b.Hold(3);
    return b.Done();
}

Clip Roll_Back_Clip(const Body& body) {
    Pose curled = Lying(body);
    curled.pitch = -150;
    curled.root.z -= 1.5f;
    curled.bend[8] = -110;
    curled.bend[14] = -110;
    curled.bend[9] = 120;
    curled.bend[15] = 120;
    Pose after = Lying(body);
    after.root.z -= 3.0f;
    Builder b(Lying(body));
    b.To(curled, 10).To(after, 9);
    return b.Done();
}

Clip Get_Up_Clip(const Body& body) {
    Pose sitting = Lying(body);
    sitting.pitch = -30;
    sitting.root = {0, body.floor_y + 5.2f, -0.8f};
    Plant_Feet(body, sitting, 2.6f, 2.2f);
    Builder b(Lying(body));
    b.To(sitting, 10, 0, hurt_face).To(Crouching(body), 7).To(Standing(body), 6);
    return b.Done();
}

// Knocked down: thrown back, meets the floor at frame 20, lies until the end.
Clip Knockdown_Clip(const Body& body, int air_frames) {
    Pose flying = Flinch(body, 1.0f);
    flying.pitch = -50;
    flying.root = {0, -1.0f, -1.5f};
    Reach(body, flying, 8, {body.joint[10].x, -6.0f, 1.5f});
    Reach(body, flying, 14, {body.joint[16].x, -6.5f, 1.0f});
    Builder b(Flinch(body, 1.0f));
    b.Hold(1, 0, hurt_face).To(flying, air_frames - 1, 0, hurt_face).To(Lying(body), 19 - air_frames, 0, hurt_face);
    b.Hold(1, 2, attack_kind_ground_impact);
    Pose bounce = Lying(body);
    bounce.root.y += 0.4f;
    b.To(bounce, 3).To(Lying(body), 3).Hold(23);
    return b.Done();
}

Clip Knock_Out_Fall_Clip(const Body& body) {
    Pose knees = Standing(body);
    knees.root.y = body.floor_y + 6.5f;
    knees.pitch = 20;
    knees.bend[2] = 35;
    Reach(body, knees, 5, {body.joint[5].x, knees.root.y - 2.5f, 0.5f});
    Reach(body, knees, 11, {body.joint[11].x, knees.root.y - 2.5f, 0.5f});
    Pose down = Lying(body);
    down.pitch = 90;  // face down
    down.root.z = 1.0f;
    Builder b(Flinch(body, 0.6f));
    b.Hold(2, 0, hurt_face).To(knees, 14, 0, hurt_face).Hold(6, 0, hurt_face).To(down, 8, 0, hurt_face);
    b.Hold(1, 2, attack_kind_ground_impact).Hold(28);
    return b.Done();
}

Clip Hit_Clip(const Body& body, float amount, int length) {
    Builder b(Flinch(body, amount));
    b.Hold(length / 3, 0, hurt_face).To(Standing(body), length - length / 3 - 1);
    return b.Done();
}

Clip Crouch_Hit_Clip(const Body& body) {
    Pose hit = Crouching(body);
    hit.pitch = -8;
    hit.bend[2] = -20;
    Builder b(hit);
    b.Hold(5, 0, hurt_face).To(Crouching(body), 10);
    return b.Done();
}

Clip Juggle_Land_Clip(const Body& body) {
    Pose tumble = Airborne(body);
    tumble.pitch = -40;
    Builder b(Flinch(body, 1.0f));
    b.To(tumble, 10, 0, hurt_face).Hold(18, 0, hurt_face).To(Standing(body), 2);
    return b.Done();
}

Clip Stagger_Clip(const Body& body, int length) {
    Pose left = Flinch(body, 0.5f), right = Flinch(body, 0.5f);
    left.roll = 10;
    right.roll = -10;
    Builder b(Standing(body));
    for (int i = 0; i < length / 10; ++i) b.To(left, 5, 0, hurt_face).To(right, 5, 0, hurt_face);
    b.To(Standing(body), 4);
    return b.Done();
}

Clip Charge_Clip(const Body& body) {
    Pose charge = Standing(body);
    charge.root.y -= 0.6f;
    Reach(body, charge, 5, {body.joint[5].x + 1.0f, -0.5f, 0.6f});
    Reach(body, charge, 11, {body.joint[11].x - 1.0f, -0.5f, 0.6f});
    Plant_Feet(body, charge, 0.9f, -0.9f);
    Pose shake = charge;
    shake.root.y += 0.15f;
    Builder b(Standing(body));
    b.To(charge, 12, 0, shout_face).Hold(13, 0, shout_face);  // frames 1..25
    for (int i = 0; i < 4; ++i) b.To(shake, 2, 0, shout_face).To(charge, 2, 0, shout_face);  // 26..41 loop
    b.Hold(1, 0, shout_face).To(Standing(body), 10);
    return b.Done();
}

Clip Evade_Clip(const Body& body, float distance) {
    Pose duck = Crouching(body);
    duck.root.y -= 0.8f;
    duck.pitch = 35;
    Plant_Feet(body, duck, 1.0f, -0.6f);
    Builder b(Standing(body));
    if (distance != 0.0f) {
        Pose rolling = duck;
        rolling.pitch = 200;
        rolling.root.z = distance * 0.5f;
        rolling.root.y = body.floor_y + 3.0f + body.drop;
        Pose rolled = Crouching(body);
        rolled.root.z = distance;
        Plant_Feet(body, rolled, distance + 0.9f, distance - 0.5f);
        b.To(duck, 5).To(rolling, 12).To(rolled, 12).Hold(10);
    } else {
        b.To(duck, 6).Hold(20).To(Crouching(body), 13);
    }
    return b.Done();
}

// The thrower: grab, lift, slam; the slam is a burning hit.
Clip Throw_Clip(const Body& body, int length) {
    Pose grab = Standing(body);
    grab.pitch = 15;
    Reach(body, grab, 5, {body.joint[5].x * 0.5f, 0.0f, 3.4f});
    Reach(body, grab, 11, {body.joint[11].x * 0.5f, 0.0f, 3.4f});
    Pose lift = grab;
    lift.pitch = -10;
    Reach(body, lift, 5, {body.joint[5].x * 0.5f, 3.5f, 2.0f});
    Reach(body, lift, 11, {body.joint[11].x * 0.5f, 3.5f, 2.0f});
    Pose slam = grab;
    slam.pitch = 35;
    slam.root.y -= 1.0f;
    Reach(body, slam, 5, {body.joint[5].x * 0.5f, -4.0f, 3.4f});
    Reach(body, slam, 11, {body.joint[11].x * 0.5f, -4.0f, 3.4f});
    Plant_Feet(body, slam, 0.9f, -0.9f);
    Builder b(Standing(body));
    b.To(grab, 6, -203, shout_face).Hold(6).To(lift, 12, 0, shout_face).To(slam, 8);
    b.Hold(3, 7, 30);  // the damage
    const int link = b.Size() + 2;  // follow-ups chain in after the slam
    b.Hold(1).To(Standing(body), std::max(8, length - b.Size()));
    return b.Done(0, link);
}

// The thrown: seized, lifted over, slammed onto the floor, lying; or, for
// the one reaction whose end returns to the idle stance, set down on its feet.
Clip Thrown_Clip(const Body& body, int length, bool on_feet = false) {
    Pose seized = Flinch(body, 0.6f);
    seized.root.z = 0.8f;
    Pose lifted = seized;
    lifted.root = {0, 2.5f, 1.2f};
    lifted.pitch = -60;
    Reach(body, lifted, 8, {body.joint[10].x, -6.5f, 0.5f});
    Reach(body, lifted, 14, {body.joint[16].x, -6.5f, 0.5f});
    Pose down = Lying(body);
    down.root.z = 1.2f;
    Builder b(Standing(body));
    b.To(seized, 6, 0, hurt_face).Hold(6, 0, hurt_face).To(lifted, 12, 0, hurt_face);
    if (on_feet) {
        Pose landed = Crouching(body, stance_a, false);
        landed.root.z = 1.2f;
        Plant_Feet(body, landed, 2.1f, 0.7f);
        b.To(landed, 8, 0, hurt_face).Hold(4, 0, hurt_face);
        b.To(Standing(body), std::max(10, length - b.Size()));
        return b.Done();
    }
    b.To(down, 8, 0, hurt_face);
    b.Hold(1, 2, attack_kind_ground_impact);
    b.Hold(std::max(10, length - b.Size()));
    return b.Done();
}

Clip Clash_Clip(const Body& body) {
    Pose pushed = Flinch(body, 0.7f);
    pushed.root.z = -0.8f;
    Builder b(Standing(body));
    b.To(pushed, 6).Hold(6).To(Standing(body), 7);
    return b.Done();
}

Clip Parry_Clip(const Body& body) {
    Pose parry = Standing(body);
    Reach(body, parry, 5, {0.2f, 1.5f, 2.0f});
    Reach(body, parry, 11, {-0.2f, 1.2f, 1.8f});
    Builder b(Standing(body));
    b.To(parry, 3).Hold(20).To(Standing(body), 6);
    return b.Done();
}

// ---------------------------------------------------------------------------
// Own attacks.

// The distances apart (a little beyond the edges of the bands the CPU picks
// them in) that attacks land from: the quick buttons close in, the strong
// punch in the middle, the strong kick and a run of blows farther, the
// directional and command lunges from the far edge of the middle range,
// and grabs from a step away.
constexpr float close_reach = 6.0f;
constexpr float middle_reach = 9.0f;
constexpr float long_reach = 11.5f;
constexpr float lunge_reach = 13.5f;
constexpr float grab_reach = 9.0f;

constexpr int ban = 0;
constexpr int robot = 8;
constexpr int crow = 9;
constexpr int final_boss = 14;  // fights with Ban's moves and routine
constexpr int low_sweep_form = 3;

// How far apart a grab lands from. A grab is a step's reach, but Ban's and
// Crow's CPU routines post their command 3 grab from the middle range and
// from the far spacing band, and Crow's power grab from the middle range
// too: from a step away those posts only ever caught air, so these grabs
// lunge in from the far edge of the middle range like the command lunges.
float Grab_Reach(int character, int move) {
    const bool posted_far = (move == 220 && (character == ban || character == crow || character == final_boss)) ||
                            (move == 221 && character == crow);
    return posted_far ? lunge_reach : grab_reach;
}

// Which generic form a command move takes: by move number, but for a move
// a character needs to be something else. A CPU side guards every blow
// but a low one while it stands, so a character whose commands all come
// out as mid and high blows lands few of them against the CPU. The
// number pick left Robot so; its kick command 5, the one it posts most from
// the middle range in the stance it stands in, sweeps low instead. Ban's
// kick commands 6 and 4 (from the middle range in stance 0 and in stance
// 23) and Crow's punch command 4 (from the near middle range in stance 23),
// mid blows that nearly always met a guard, sweep low for the same reason.
int Command_Form_Index(int move, int character) {
    const bool sweeps = (character == robot && move == 228) ||
                        ((character == ban || character == final_boss) && (move == 192 || move == 267)) ||
                        (character == crow && move == 268);
    if (sweeps) return low_sweep_form;
    return (move * 7 + character) % 8;
}

constexpr int eunyu = 3;
// The fight halves the damage of a blow marked with this level.
constexpr int halved_level = 5;

// Eunyu's kick command 4 comes out as the heavy low sweep, and its routine
// posts it against every jump, near and far: nine posts in ten landed for a
// knock-down, and it dealt a fifth of all Eunyu's damage, far more than any
// other character's answer earns. It keeps the sweep at half the damage.
bool Halves_Damage(int move, int character) { return character == eunyu && move == 192; }

// Where a win pose holds the face over the win shot's focus, and how far
// its stance may sink.
constexpr float win_face_over_focus = 0.9f;
constexpr float deepest_win_stance = 2.4f;

// The generic forms of command moves.
std::vector<Attack> Command_Form(const Body& body, int move, int character) {
    const float floor = body.floor_y;
    const float punch = 4.6f, kick = 5.0f;
    std::vector<Attack> form = [&]() -> std::vector<Attack> {
        switch (Command_Form_Index(move, character)) {
            case 0: return {{7, -0.5f, punch, 4, 3, 2, 1}, {13, -0.5f, punch, 2, 3, 2, 1}, {7, 0.2f, punch, 3, 4, 14, 7}};
            case 1: return {{13, 1.2f, 3.8f, 8, 5, 18, 16}};
            case 2: return {{16, 1.0f, kick, 8, 4, 16, 33}};
            case 3: return {{10, floor + 1.2f, kick, 7, 4, 16, 12}};
            case 4: return {{7, -0.8f, punch, 8, 4, 16, 34, 0, 0.6f}};
            case 5: return {{7, -0.2f, punch, 9, 4, 18, 24}};
            case 6: return {{10, -1.2f, kick, 9, 5, 18, 20, 0, 1.4f}};
            default: return {{13, -0.6f, punch, 6, 4, 14, 23}};
        }
    }();
    if (Halves_Damage(move, character)) {
        for (Attack& a : form) a.level = halved_level;
    }
    return form;
}

bool Is_Throw_Starter(int character, int move) {
    switch (move) {
        case 197: return character == 0 || character == 2 || character == 7 || character == 8 || character == 9 ||
                         character == 11 || character == 12 || character == 13 || character == 14;
        case 198: return character == 8;
        case 273: return character == 0 || character == 2 || character == 4 || character == 7 || character == 8 ||
                         character == 10 || character == 11 || character == 12 || character == 14;
        case 274: return character == 0 || character == 4 || character == 11 || character == 14;
        case 220: case 221: return character == 0 || character == 9 || character == 11 || character == 12 ||
                                   character == 13 || character == 14;
        case 299: return character == 3 || character == 10;
        default: return false;
    }
}

// A command move the fight gives no special frame logic: no throw, no rush
// repeat, no advance and no lift of its own.
bool Is_Plain_Command(int character, int move) {
    constexpr std::array special = {183, 194, 195, 196, 197, 198, 199, 220, 221, 270, 271, 272, 273, 274, 299, 300,
                                    500, 510};
    if (move >= 600 || (move >= 340 && move <= 441)) return false;
    if (std::find(special.begin(), special.end(), move) != special.end()) return false;
    return !Is_Throw_Starter(character, move);
}

// A character's projectile: the first plain command move of the motion
// slots (12..31) not yet `taken`, or 0.
int Projectile_Move(int character, const std::set<int>& taken) {
    for (int slot = 12; slot < 32; ++slot) {
        const int move = command_table[static_cast<std::size_t>(character)][static_cast<std::size_t>(slot)];
        if (move == no_command_move || taken.contains(move) || !Is_Plain_Command(character, move)) continue;
        return move;
    }
    return 0;
}

int Projectile_Kind(int character) {
    switch (character) {
        case 6: case 13: return 25;  // flies with strength 10 and hits more than once
        case 9: return 43;
        case 12: return 42;
        default: return 24;
    }
}

}  // namespace

std::vector<Move_Clip> Shared_Clips(const Body& body) {
    std::vector<Move_Clip> clips;
    auto add = [&](std::vector<int> moves, Clip clip) { clips.push_back({std::move(moves), std::move(clip)}); };
    add({move_idle_a, move_idle_a_settle}, Idle_Clip(body, stance_a));
    add({move_idle_b, move_idle_b_settle}, Idle_Clip(body, stance_b));
    add({move_walk_forward_a}, Walk_Clip(body, stance_a, 1));
    add({move_walk_forward_b}, Walk_Clip(body, stance_b, 1));
    add({move_walk_back_a}, Walk_Clip(body, stance_a, -1));
    add({move_walk_back_b}, Walk_Clip(body, stance_b, -1));
    add({move_dash_forward, move_dash_forward_alt}, Dash_Clip(body, 3.5f));
    add({move_dash_back}, Dash_Clip(body, -3.5f));
    add({move_turn}, Turn_Clip(body, false));
    add({move_turn_crouching, 41, 42}, Turn_Clip(body, true));
    add({move_guard_standing}, Guard_Clip(body, false));
    add({move_guard_crouching}, Guard_Clip(body, true));
    add({move_jump_up, move_jump_directional}, Jump_Clip(body));
    add({move_land_a, move_land_b}, Land_Clip(body));
    add({move_win_pose_a}, Win_Clip(body, 0));
    add({move_win_pose_b}, Win_Clip(body, 1));
    add({move_win_pose_c}, Win_Clip(body, 2));
    add({move_lose_pose}, Lose_Clip(body));
    add({move_crouch_down}, Crouch_Down_Clip(body));
    add({move_stand_up}, Crouch_Up_Clip(body));
    add({move_crouching, move_crouched_a, move_crouched_b}, Crouch_Hold_Clip(body));
    add({move_lying, move_lying_turned}, Lying_Clip(body));
    add({move_roll_back}, Roll_Back_Clip(body));
    add({move_get_up, move_get_up_turned}, Get_Up_Clip(body));
    add({move_throw_a, move_throw_b}, Throw_Clip(body, 70));
    std::vector<int> thrown;
    for (int m = move_thrown_first; m <= 101; ++m) {
        if (m != 84) thrown.push_back(m);
    }
    for (int m = 410; m <= 441; ++m) thrown.push_back(m);
    add(thrown, Thrown_Clip(body, 70));
    add({84}, Thrown_Clip(body, 70, true));  // its end returns to the idle stance
    std::vector<int> throws;
    for (int m = 340; m <= 372; ++m) throws.push_back(m);
    add(throws, Throw_Clip(body, 90));
    add({move_throw_clash_grabbed, move_throw_clash_thrower}, Clash_Clip(body));
    add({move_parry}, Parry_Clip(body));
    add({move_hit_high, 151, move_hit_body, move_hit_legs, move_hit_high_reel, 155}, Hit_Clip(body, 0.7f, 18));
    add({145, 146, 149}, Hit_Clip(body, 1.0f, 22));
    add({move_guard_break}, Stagger_Clip(body, 30));
    add({move_hit_crouching, 160}, Crouch_Hit_Clip(body));
    add({move_knock_down, move_knock_down_from_behind, move_launch_high}, Knockdown_Clip(body, 17));
    std::vector<int> knockdowns = {143, move_fall_high_blow, 147, move_fall_low_blow, 161, 162, move_light_fall_a,
                                   move_light_fall_b, 165, move_fall_heavy, move_fall_spinning, move_fall_blown_away,
                                   move_fall_low_heavy, 174, 175};
    for (int m = 105; m <= 115; ++m) knockdowns.push_back(m);
    for (int m = 119; m <= 129; ++m) knockdowns.push_back(m);
    add(knockdowns, Knockdown_Clip(body, 8));
    add({move_knock_out_fall}, Knock_Out_Fall_Clip(body));
    add({move_launch_light, 177}, Juggle_Land_Clip(body));
    add({move_stagger}, Stagger_Clip(body, 40));
    add({move_both_kicks_down}, Evade_Clip(body, 0.0f));
    add({move_both_kicks_forward}, Evade_Clip(body, 5.0f));
    add({move_power_charge}, Charge_Clip(body));
    return clips;
}

std::vector<Move_Clip> Own_Clips(int character, const Body& body) {
    std::vector<Move_Clip> clips;
    auto add = [&](std::vector<int> moves, Clip clip) { clips.push_back({std::move(moves), std::move(clip)}); };
    const float floor = body.floor_y;
    // Crouching moves are drawn at the crouching height: their floor lies higher in body space.
    const float crouch_floor = floor + body.stand - body.crouch;
    const float arms = body.upper_arm + body.forearm;
    const float punch = 4.4f + (arms - 3.8f) * 0.6f;
    const float kick = 5.0f;
    const float short_kick = 3.8f;  // the quick kicks stay within the close range
    const int weapon = Has_Weapon_Bones(character) ? 19 : 7;
    const Pose stand = Standing(body), stand_b = Standing(body, stance_b), crouch = Crouching(body),
               air = Airborne(body);

    // The crouch family, on this character's own legs.
    add({move_crouch_down}, Crouch_Down_Clip(body));
    add({move_stand_up}, Crouch_Up_Clip(body));
    add({move_crouching, move_crouched_a, move_crouched_b}, Crouch_Hold_Clip(body));
    add({move_guard_crouching}, Guard_Clip(body, true));
    add({move_turn_crouching, 41, 42}, Turn_Clip(body, true));

    // Buttons.
    add({move_punch1}, Attack_Clip(body, stand, {{7, 0.6f, punch, 3, 3, 8, 1}}, Step_In(close_reach)));
    add({move_punch2}, Attack_Clip(body, stand, {{13, 0.4f, punch, 5, 3, 12, 7, 0, 0.3f}}, Step_In(middle_reach)));
    add({move_punch2_b}, Attack_Clip(body, stand_b, {{weapon, 1.2f, punch, 7, 3, 12, 2}}, Step_In(middle_reach)));
    add({move_kick1}, Attack_Clip(body, stand, {{10, -1.5f, short_kick, 4, 3, 10, 1}}, Step_In(close_reach)));
    add({move_kick2}, Attack_Clip(body, stand, {{16, 0.8f, kick, 6, 3, 14, 7}}, Step_In(long_reach)));
    add({move_kick2_b}, Attack_Clip(body, stand_b, {{10, 1.0f, kick, 8, 3, 16, 11}}, Step_In(long_reach)));
    add({250}, Attack_Clip(body, stand, {{13, -0.6f, punch, 6, 3, 12, 7}}, Lunge(lunge_reach)));
    add({move_crouch_punch1, 43},
        Attack_Clip(body, crouch, {{7, -2.6f, punch, 3, 3, 8, 3}}, Step_In(close_reach, true)));
    add({move_crouch_kick1},
        Attack_Clip(body, crouch, {{10, crouch_floor + 1.0f, short_kick, 4, 3, 9, 9}}, Step_In(close_reach, true)));
    add({move_crouch_punch2, 44},
        Attack_Clip(body, crouch, {{13, 0.8f, punch, 5, 4, 12, 21}}, Step_In(middle_reach, true)));
    add({move_crouch_kick2},
        Attack_Clip(body, crouch, {{16, crouch_floor + 0.7f, kick + 0.2f, 7, 4, 16, 12}}, Step_In(long_reach, true)));
    add({move_punch1_forward},
        Attack_Clip(body, stand, {{13, -0.5f, punch, 6, 4, 14, 7, 0, 0.5f}}, Lunge(lunge_reach)));
    add({move_punch1_down_forward}, Attack_Clip(body, stand, {{7, -1.6f, punch, 6, 4, 14, 22}}, Lunge(lunge_reach)));
    add({move_punch1_back},
        Attack_Clip(body, stand, {{weapon, 0.9f, weapon == 19 ? punch - 0.4f : punch, 10, 4, 14, 2}},
                    Lunge(lunge_reach)));
    // Started through Set_Move, which clears `crouching`: drawn at standing height.
    const Pose low_stand = Crouching(body, stance_a, false);
    add({move_kick1_down_forward},
        Attack_Clip(body, low_stand, {{10, floor + 1.0f, kick, 5, 4, 12, 9}}, Lunge(lunge_reach)));
    add({move_kick1_back}, Attack_Clip(body, stand, {{16, 1.2f, kick, 8, 4, 14, 8}}, Lunge(lunge_reach)));
    add({move_kick1_forward},
        Attack_Clip(body, stand, {{10, -1.4f, kick + 0.3f, 8, 4, 16, 10, 0, 0.6f}}, Lunge(lunge_reach)));
    // In the air: punches and kicks down at a standing opponent.
    add({move_air_punch1_still, move_air_punch1_moving}, Attack_Clip(body, air, {{7, -2.5f, 3.8f, 3, 5, 6, 2}}));
    add({move_air_punch2_still, move_air_punch2_moving}, Attack_Clip(body, air, {{13, -2.5f, 3.8f, 3, 5, 6, 2}}));
    add({move_air_kick1_still, move_air_kick1_moving}, Attack_Clip(body, air, {{10, -4.0f, 4.4f, 3, 5, 6, 8}}));
    add({move_air_kick2_still, move_air_kick2_moving}, Attack_Clip(body, air, {{16, -4.0f, 4.4f, 3, 5, 6, 11}}));

    // Command moves, supers and their follow-ups.
    std::set<int> supers, commands;
    for (int slot = 0; slot < 32; ++slot) {
        const int move = command_table[static_cast<std::size_t>(character)][static_cast<std::size_t>(slot)];
        if (move == no_command_move) continue;
        (slot < 12 ? supers : commands).insert(move);
    }
    for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(character)]) {
        if (entry.to_move != empty_chain_field && entry.to_move >= 36) commands.insert(entry.to_move);
    }
    for (int move : {190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 220, 221, 226, 227, 228, 266, 267,
                     268, 269, 270, 271, 272, 273, 274, 299, 300, 305, 306, 307}) {
        commands.insert(move);
    }
    // The button moves above are done already.
    std::set<int> done = {move_punch1, move_punch1_forward, move_punch1_down_forward, move_punch1_back,
                          move_kick1, move_kick1_down_forward, move_kick1_back, move_kick1_forward,
                          move_punch2, move_punch2_b, move_kick2_b, 250,
                          move_crouch_punch1, move_crouch_kick1, move_crouch_punch2, move_crouch_kick2, 43, 44,
                          move_air_kick1_still, move_air_kick1_moving, move_air_kick2_moving, move_air_kick2_still,
                          move_air_punch1_still, move_air_punch1_moving, move_air_punch2_still, move_air_punch2_moving};
    for (int move : supers) {
        if (done.contains(move)) continue;
        done.insert(move);
        std::vector<Attack> strikes;
        if (Is_Throw_Starter(character, move)) {
            strikes = {{7, -0.4f, punch - 0.5f, 6, 4, 16, move == 197 && character != 2 && character != 7 &&
                                                                   character != 8 && character != 12 ? 3 : 7, 1}};
        } else {
            strikes = {{7, 0.0f, punch, 4, 3, 2, 7, 1}, {13, -0.6f, punch, 3, 3, 2, 7, 1},
                       {weapon == 19 ? 19 : 10, -0.8f, kick, 4, 4, 20, 10, 2, 0.8f}};
        }
        add({move}, Attack_Clip(body, stand, strikes,
                                Lunge(Is_Throw_Starter(character, move) ? Grab_Reach(character, move) : lunge_reach),
                                18, true));
    }
    // Every character throws something from the leading hand.
    const int projectile_move = Projectile_Move(character, done);
    if (projectile_move > 0) {
        done.insert(projectile_move);
        add({projectile_move}, Attack_Clip(body, stand, {{7, -0.2f, punch, 9, 4, 18, Projectile_Kind(character)}}));
    }
    for (int move : commands) {
        if (done.contains(move) || move >= 600) continue;
        if (move >= 340 && move <= 441) continue;  // throws are shared
        done.insert(move);
        if (move == move_grab_rush_a || move == move_grab_rush_b) {
            add({move}, Throw_Clip(body, 50));
            continue;
        }
        if (Is_Throw_Starter(character, move)) {
            const int kind = move == 197 && (character == 0 || character == 9 || character == 11 || character == 13 ||
                                             character == 14) ? 3 : 7;
            add({move}, Attack_Clip(body, stand, {{7, -0.4f, punch - 0.5f, 7, 4, 14, kind}},
                                    Lunge(Grab_Reach(character, move))));
            continue;
        }
        const std::vector<Attack> form = Command_Form(body, move, character);
        // A run of quick blows comes from a step, a single blow from a lunge.
        add({move}, Attack_Clip(body, stand, form, Lunge(form.size() > 1 ? long_reach : lunge_reach)));
    }
    // The win shots aim at a height of their own per character and close in
    // to a few units: a winner whose face would stand above the frame there
    // celebrates lower, and sits down when no stance goes low enough.
    const float head_centre = round_start_height + body.stand + Standing(body).root.y + body.box[2].Centre().y;
    for (int move : {move_win_pose_a, move_win_pose_b}) {
        const float wanted = Win_Focus_Height(move, character) + win_face_over_focus;
        const float lower = head_centre - wanted;
        add({move}, lower > deepest_win_stance ? Seated_Win_Clip(body)
                                               : Win_Clip(body, move - move_win_pose_a, std::max(lower, 0.0f)));
    }
    // Guard cancel and wake-up attack; the guard cancel freezes the
    // opponent until its wind-up ends.
    add({move_guard_cancel},
        Attack_Clip(body, stand, {{13, -0.4f, punch, 6, 4, 36, 10}}, Lunge(close_reach), 14, true));
    add({move_wake_up_attack}, Attack_Clip(body, low_stand, {{10, -1.2f, kick, 10, 4, 22, 10}}, Lunge(close_reach)));
    return clips;
}

Clip Opening_Clip(int fighter, const Body& body) {
    // A kata: stances, strikes into the air and a bow; no attacking event.
    Builder b(Standing(body));
    Fixed_Random random(static_cast<std::uint32_t>(fighter + 7));
    while (b.Size() < 1290) {
        const int limb = std::array{7, 13, 10, 16}[static_cast<std::size_t>(random.Below(4))];
        Attack a{limb, limb == 7 || limb == 13 ? 0.5f : -0.5f, 4.5f, 8, 6, 16, 0};
        const Pose base =
            random.Below(3) == 0 ? Crouching(body) : Standing(body, random.Below(2) == 0 ? stance_a : stance_b);
        b.To(base, 18).Hold(10);
        b.To(Chamber_Pose(body, base, a), a.windup, -201).To(Strike_Pose(body, base, a), 3).Hold(a.active);
        b.To(base, a.recovery).Hold(6 + random.Below(20));
    }
    Pose bow = Standing(body);
    bow.pitch = 40;
    bow.bend[2] = 20;
    b.To(bow, 20).Hold(20).To(Standing(body), 20);
    Clip clip = b.Done();
    for (Clip_Frame& f : clip.frames) {
        if (f.event > 0) f.event = 0;  // the scene raises sound cues only
        f.attack = 0;
    }
    return clip;
}

void Mark_Follow_Up_Frames(std::vector<Move_Clip>& clips, const std::set<int>& from_moves) {
    constexpr int follow_up_event = 1;
    for (Move_Clip& entry : clips) {
        Clip& clip = entry.clip;
        if (clip.link <= 0) continue;
        if (std::none_of(entry.moves.begin(), entry.moves.end(), [&](int m) { return from_moves.contains(m); })) continue;
        int last_active = -1;
        for (int i = 0; i < clip.link && i < static_cast<int>(clip.frames.size()); ++i) {
            if (clip.frames[static_cast<std::size_t>(i)].event >= 2) last_active = i;
        }
        if (last_active < 0) continue;
        for (int i = last_active + 1; i <= clip.link && i < static_cast<int>(clip.frames.size()); ++i) {
            int& event = clip.frames[static_cast<std::size_t>(i)].event;
            if (event == 0) event = follow_up_event;
        }
    }
}

std::set<int> Chain_From_Moves(int character) {
    std::set<int> from;
    for (int row = 0; row < character_count; ++row) {
        if (character >= 0 && row != character) continue;
        for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(row)]) {
            if (entry.from_move != empty_chain_field) from.insert(entry.from_move);
        }
    }
    return from;
}

void Timeline::Pad(int frames, const Pose& pose) {
    for (int i = 0; i < frames; ++i) {
        if (keyframe.size() % 2 == 0 || keyframes.empty()) keyframes.push_back(pose);
        keyframe.push_back(static_cast<int>(keyframes.size()) - 1);
        event.push_back(0);
        attack.push_back(0);
        advance.push_back(0.0f);
    }
}

void Timeline::Add(const std::vector<int>& move_numbers, const Clip& clip) {
    const int first = Frame_Count();
    for (std::size_t i = 0; i < clip.frames.size(); ++i) {
        // One keyframe per two frames, but every frame of an attack shows its
        // own pose: the hit test probes exactly where the limb is drawn.
        if (i % 2 == 0 || clip.frames[i].event >= 2 || (i > 0 && clip.frames[i - 1].event >= 2)) {
            keyframes.push_back(clip.frames[i].pose);
        }
        keyframe.push_back(static_cast<int>(keyframes.size()) - 1);
        event.push_back(clip.frames[i].event);
        attack.push_back(clip.frames[i].attack);
        advance.push_back(clip.frames[i].advance);
    }
    const int last = Frame_Count() - 1;
    const int alt = clip.link > 0 || clip.alt > 0 ? first + std::max(clip.alt, 0) : 0;
    const int link = clip.link > 0 ? first + clip.link : 0;
    for (int move : move_numbers) moves[move] = {first, last, alt, link};
}

Bytes Table_File(const Timeline& timeline) {
    Bytes out;
    for (int move = 0; move < move_count; ++move) {
        const auto found = timeline.moves.find(move);
        out.I16(found != timeline.moves.end() ? found->second[0] : 0);
        out.I16(found != timeline.moves.end() ? found->second[1] : 0);
    }
    for (int move = 0; move < move_count; ++move) {
        const auto found = timeline.moves.find(move);
        out.I16(found != timeline.moves.end() ? found->second[2] : 0);
        out.I16(found != timeline.moves.end() ? found->second[3] : 0);
    }
    const int n = timeline.Frame_Count() - 1;
    out.I16(n);
    out.I16(0);
    for (int k : timeline.keyframe) out.I16(k);
    for (float forward : timeline.advance) {
        // The poses carry the motion but an attack's travel; the game
        // multiplies root offsets by ten.
        out.F32(0.0f);
        out.F32(0.0f);
        out.F32(forward / 10.0f);
    }
    for (int e : timeline.event) out.I16(e);
    for (int a : timeline.attack) out.I16(a);
    return out;
}
