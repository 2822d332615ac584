// Poses, the forward kinematics that turn them into bone matrices, and the
// motion and skeleton file writers.
//
// A pose bends each bone about its own x axis (negative raises a limb
// forward), spreads it about z, and places and turns the chest root. Every
// timeline frame names one keyframe and the game does not interpolate; the
// timelines take one keyframe per two frames, and one per frame while an
// attack is live.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content_gen/characters.h"

struct Pose {
    Vec3 root;                              // chest offset in body space
    float pitch = 0, yaw = 0, roll = 0;     // chest turn, degrees
    std::array<float, bone_count> bend{};   // about x, degrees, relative to the parent
    std::array<float, bone_count> spread{}; // about z, degrees, relative to the parent
    bool weapon = false;                    // bone 19 shown
    bool blade = false;                     // bone 20 shown
};

Pose Blend(const Pose& a, const Pose& b, float t);

// A bone's matrix in the game's order: nine rotation entries (rows of the
// row-vector form) and the translation.
struct Bone_Matrix {
    std::array<float, 9> rotation{};
    Vec3 translation;
    Vec3 Apply(Vec3 p) const;
};
std::array<Bone_Matrix, bone_count> Solve_Pose(const Body& body, const Pose& pose);

// Where a bone's pivot lies in body space in a pose.
Vec3 Joint_Position(const Body& body, const Pose& pose, int bone);

// Two-bone reach: bends `upper` and `upper + 1` (an arm or a leg) so the end
// of the limb lands on `target`, a body-space point (for an arm, a point on
// the design figure: see characters.h).
void Reach(const Body& body, Pose& pose, int upper, Vec3 target);

// Motion file kinds, from the text after the first "." of the name.
struct Motion_Kind {
    bool plain;        // nine 16-bit entries; otherwise packed three to an integer
    bool weapon_bones; // bones 19 and 20 stored
};
Motion_Kind Kind_Of_Motion_File(const std::string& name);

// One keyframe per pose; `body` gives the skeleton the poses are solved on.
Bytes Motion_File(const std::string& name, const Body& body, const std::vector<Pose>& keyframes);
Bytes Skeleton_File(const Body& body);
