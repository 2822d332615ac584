/*
 * Turns poses into per-bone rotations and translations by forward kinematics, then writes them out
 * as motion and skeleton data. Solve walks the bones parent first. It puts each bone's bend and
 * spread on top of its parent's rotation and picks a translation that keeps the bone's pivot in
 * place. Solve_Pose repacks the result into Bone_Matrix's row-vector order, and Joint_Position
 * reads one pivot from it. Reach runs the same solve to move a target into the limb's parent
 * frame, then sets two bend angles from a planar two-bone solution. Motion_File writes one record
 * per keyframe, choosing its encoding from the file name.
 */
#include "content_gen/motion.h"

#include <algorithm>
#include <cmath>

namespace {

using Mat3 = std::array<std::array<float, 3>, 3>;  // column form: R * v

// Multiplying a degree value by this gives radians; all pose angles are stored in degrees.
constexpr float degrees = 3.14159265358979f / 180.0f;

Mat3 Rot_X(float a) {
    const float c = std::cos(a * degrees), s = std::sin(a * degrees);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat3 Rot_Y(float a) {
    const float c = std::cos(a * degrees), s = std::sin(a * degrees);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat3 Rot_Z(float a) {
    const float c = std::cos(a * degrees), s = std::sin(a * degrees);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
// Applying Mul(a, b) to a vector gives a(b v), so b acts first.
Mat3 Mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}
Vec3 Apply(const Mat3& m, Vec3 v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
Mat3 Transposed(const Mat3& m) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = m[j][i];
    return r;
}

// Bones solved parent before child.
constexpr std::array<int, 19> solve_order = {3, 2, 4, 5, 6, 7, 11, 12, 13, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20};

// Body-space column-form transforms per bone; bones that solve_order never visits keep zero
// matrices.
struct Solved {
    std::array<Mat3, bone_count> rotation{};
    std::array<Vec3, bone_count> translation{};
};

// A child reads its parent's solved entries, so solve_order must list each parent before its
// children. The chest root (bone 3) takes yaw, then pitch, then roll, and pose.root shifts its
// pivot. Bones 17 and 18 reuse the angles of 7 and 13.
Solved Solve(const Body& body, const Pose& pose) {
    Solved s;
    for (int bone : solve_order) {
        const auto b = static_cast<std::size_t>(bone);
        Mat3 rotation;
        Vec3 pivot_in_body;
        if (bone == 3) {
            rotation = Mul(Mul(Rot_Y(pose.yaw), Rot_X(pose.pitch)), Rot_Z(pose.roll));
            pivot_in_body = body.joint[b] + pose.root;
        } else {
            const auto parent = static_cast<std::size_t>(body.parent[b]);
            const float bend = bone == 17 ? pose.bend[7] : bone == 18 ? pose.bend[13] : pose.bend[b];
            const float spread = bone == 17 ? pose.spread[7] : bone == 18 ? pose.spread[13] : pose.spread[b];
            rotation = Mul(s.rotation[parent], Mul(Rot_Z(spread), Rot_X(bend)));
            pivot_in_body = Apply(s.rotation[parent], body.joint[b]) + s.translation[parent];
        }
        s.rotation[b] = rotation;
        // Makes rotation * joint + translation equal the pivot, so the bone turns about its pivot.
        // Example: joint (0,1,0) turned 90° about z becomes (-1,0,0); with the pivot at (0,1,0),
        // the translation is (1,1,0).
        s.translation[b] = pivot_in_body - Apply(rotation, body.joint[b]);
    }
    return s;
}

// Planar two-bone solution in the y-z plane of a frame whose bones hang
// along -y at rest: returns the angles of the two segments about x.
std::pair<float, float> Two_Bone(float a, float b, float dy, float dz, bool knee_forward) {
    float d = std::sqrt(dy * dy + dz * dz);
    // Keeps the triangle solvable. With a=2 and b=3, a target 6 away is treated as 4.999 away.
    d = std::clamp(d, std::fabs(a - b) + 0.01f, a + b - 0.001f);
    // The target's angle about x from straight down (-y). A target straight ahead, at dy=0 and
    // dz=1, gives -90.
    const float direction = std::atan2(-dz, -dy) / degrees;
    // Law of cosines for the angle between the upper segment and the line to the target; the clamp
    // absorbs rounding.
    const float cos_alpha = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    const float alpha = std::acos(cos_alpha) / degrees;
    // The elbow bends up and back; the knee bends forward.
    const float upper = knee_forward ? direction - alpha : direction + alpha;
    const float uy = -std::cos(upper * degrees) * a, uz = -std::sin(upper * degrees) * a;
    // The lower segment's absolute angle, measured from the elbow or knee at (uy, uz). It is
    // returned relative to the upper segment because bends are parent-relative.
    const float lower = std::atan2(-(dz - uz), -(dy - uy)) / degrees;
    return {upper, lower - upper};
}

}  // namespace

Pose Blend(const Pose& a, const Pose& b, float t) {
    // Fields that are not interpolated, such as weapon and blade, come from a when t is below 0.5
    // and from b otherwise.
    Pose r = t < 0.5f ? a : b;
    const float u = 1.0f - t;
    r.root = a.root * u + b.root * t;
    r.pitch = a.pitch * u + b.pitch * t;
    r.yaw = a.yaw * u + b.yaw * t;
    r.roll = a.roll * u + b.roll * t;
    for (std::size_t i = 0; i < r.bend.size(); ++i) {
        r.bend[i] = a.bend[i] * u + b.bend[i] * t;
        r.spread[i] = a.spread[i] * u + b.spread[i] * t;
    }
    return r;
}

// Entry 3j+i holds column-form R[i][j], so this row-vector product equals R * p + translation.
Vec3 Bone_Matrix::Apply(Vec3 p) const {
    const auto& m = rotation;
    return {p.x * m[0] + p.y * m[3] + p.z * m[6] + translation.x, p.x * m[1] + p.y * m[4] + p.z * m[7] + translation.y,
            p.x * m[2] + p.y * m[5] + p.z * m[8] + translation.z};
}

std::array<Bone_Matrix, bone_count> Solve_Pose(const Body& body, const Pose& pose) {
    const Solved s = Solve(body, pose);
    std::array<Bone_Matrix, bone_count> out{};
    // Only bones 2..20 are filled; every other bone stays all zeros.
    for (int bone = 2; bone <= 20; ++bone) {
        const auto b = static_cast<std::size_t>(bone);
        // Row-vector form: entry 3j + i is column-form R[i][j].
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) out[b].rotation[static_cast<std::size_t>(3 * j + i)] = s.rotation[b][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        out[b].translation = s.translation[b];
        const bool hidden = (bone == 19 && !pose.weapon) || (bone == 20 && !pose.blade);
        if (hidden) {
            // A hidden weapon shrinks to its pivot.
            out[b].rotation.fill(0.0f);
            // A zero rotation plus the pivot as translation sends every vertex of the bone to that
            // one point.
            out[b].translation = Apply(s.rotation[b], body.joint[b]) + s.translation[b];
        }
    }
    return out;
}

Vec3 Joint_Position(const Body& body, const Pose& pose, int bone) {
    const Solved s = Solve(body, pose);
    const auto b = static_cast<std::size_t>(bone);
    return Apply(s.rotation[b], body.joint[b]) + s.translation[b];
}

// Solves with the pose as given, so the chest or pelvis angles must be set before calling.
// Changing them afterwards moves the limb's end off the target.
void Reach(const Body& body, Pose& pose, int upper, Vec3 target) {
    const bool leg = upper == 8 || upper == 14;
    const auto u = static_cast<std::size_t>(upper);
    const int frame_bone = body.parent[u];  // chest for arms, pelvis for legs
    const Solved s = Solve(body, pose);
    const auto f = static_cast<std::size_t>(frame_bone);
    // Into the parent's frame, measured from the limb's pivot.
    // An arm's target is a point on the design figure: it goes down with the
    // upper body, so the arm keeps its shape.
    if (!leg) target.y -= body.drop;
    // The transpose undoes a rotation, which brings the target into the parent's frame.
    const Vec3 local = Apply(Transposed(s.rotation[f]), target - s.translation[f]) - body.joint[u];
    const float a = leg ? body.thigh : body.upper_arm;
    // An arm's second segment is counted 0.45 longer than the forearm.
    const float b = (leg ? body.shin : body.forearm) + (leg ? 0.0f : 0.45f);
    const auto [upper_angle, lower_angle] = Two_Bone(a, b, local.y, local.z, leg);
    pose.bend[u] = upper_angle;
    pose.bend[u + 1] = lower_angle;
    // Zero spread keeps both segments in the y-z plane that Two_Bone assumes.
    pose.spread[u] = 0;
    pose.spread[u + 1] = 0;
}

// Example: "walk.xa3" gives "xa3", so plain is true ('3' third) and weapon_bones is false ('a'
// second). A name with no dot gives packed entries with weapon bones.
Motion_Kind Kind_Of_Motion_File(const std::string& name) {
    const auto dot = name.find('.');
    const std::string after = dot == std::string::npos ? "" : name.substr(dot + 1);
    Motion_Kind kind{};
    kind.plain = after.size() >= 3 && after[2] == '3';
    kind.weapon_bones = !(after.size() >= 2 && (after[1] == 'A' || after[1] == 'a'));
    return kind;
}

Bytes Motion_File(const std::string& name, const Body& body, const std::vector<Pose>& keyframes) {
    const Motion_Kind kind = Kind_Of_Motion_File(name);
    Bytes out;
    // Stores the index of the last keyframe, not the count.
    out.U16(static_cast<unsigned>(keyframes.size() - 1));
    out.U16(20);  // bones 2..20 described; 21 never has data
    for (const Pose& pose : keyframes) {
        const auto matrices = Solve_Pose(body, pose);
        for (int bone = 2; bone <= 20; ++bone) {
            // Bones 17 and 18 are never written; 19 and 20 are written only for kinds with weapon
            // bones.
            if (bone == 17 || bone == 18) continue;
            if (!kind.weapon_bones && (bone == 19 || bone == 20)) continue;
            const Bone_Matrix& m = matrices[static_cast<std::size_t>(bone)];
            std::array<int, 9> entries{};
            for (std::size_t i = 0; i < 9; ++i) {
                // Rotation entries are scaled by 500, so 1.0 becomes 500, which the packed kind
                // clamps to 499.
                entries[i] = static_cast<int>(std::lround(m.rotation[i] * 500.0f));
                // The packed kind holds -500..499 per entry.
                if (!kind.plain) entries[i] = std::clamp(entries[i], -500, 499);
            }
            if (kind.plain) {
                for (int e : entries) out.I16(e);
            } else {
                for (std::size_t group = 0; group < 3; ++group) {
                    // Each entry is offset into 0..999 and given three decimal digits. Example:
                    // (-500, 0, 499) packs to 0 + 500*1000 + 999*1000000 = 999500000.
                    const std::int32_t packed = (entries[3 * group] + 500) + (entries[3 * group + 1] + 500) * 1000 +
                                                (entries[3 * group + 2] + 500) * 1000000;
                    out.I32(packed);
                }
            }
            for (float v : {m.translation.x, m.translation.y, m.translation.z}) {
                // Translations are scaled by 50 and clamped to the 16-bit range.
                out.I16(static_cast<int>(std::clamp(std::lround(v * 50.0f), -32768L, 32767L)));
            }
        }
    }
    return out;
}

Bytes Skeleton_File(const Body& body) {
    Bytes out;
    out.I16(21);
    // Writes the rest pivots of bones 2 through 21, each divided by ten.
    for (int bone = 2; bone <= 21; ++bone) {
        const Vec3 j = body.joint[static_cast<std::size_t>(bone)];
        out.F32(j.x / 10.0f);
        out.F32(j.y / 10.0f);
        out.F32(j.z / 10.0f);
    }
    return out;
}
