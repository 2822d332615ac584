// The fifteen characters: their looks, proportions and skeletons.
//
// Conventions of the whole pack (the game's readers fix the formats; these
// are the choices made for the content):
//   - Model space is world units with y up and the fighter facing +z; a
//     standing fighter's root sits at world height 3.2 + its standing offset,
//     so the floor (world y -5.9) lies at model y -9.1 - standing offset.
//   - Bones: 2 head, 3 chest (the root; it also carries the jiggle group 21),
//     4 pelvis (its box gives the body centre), 5-6-7 right upper arm,
//     forearm and hand, 11-12-13 the left arm, 8-9-10 right thigh, shin and
//     foot, 14-15-16 the left leg, 17 and 18 copies of the hands, 19 a weapon
//     in the right hand and 20 a blade on the left forearm (only the X-kind
//     motion files give them poses), 21 the jiggle group.
//   - A bone's matrix maps model space to body space; the joint where a bone
//     meets its parent is its pivot. Skeleton files store each joint divided
//     by ten, the unit in which the game refits shared motion.
//   - The figure fits the fight cameras: the idle stance's head top sits
//     near world y 4.4 whatever the standing offset, so a fighter stays under
//     the life bars at the live camera and its face in the win shots. The
//     upper body (chest, head, arms, pendant, weapons) is laid out on a
//     design figure with the neck 1.25 over the chest's pivot and built
//     lowered, pivot and all, by the body's `drop`, so it turns as the design
//     figure does; pelvis and legs stay where the floor rules want them. Arm
//     and kick targets are given on the design figure, and a pose that lays
//     the trunk flat raises its root by the drop.
//   - A foot box reaches from the floor up to twice the height of the lying
//     floor level above the floor, so its centre sits at that level: the
//     height the game puts a foot's centre at in the lying and light-hit
//     poses, so standing, hit and lying fighters all rest on the floor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content_gen/picture.h"

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

struct Box {
    Vec3 min, max;
    Vec3 Centre() const { return (min + max) * 0.5f; }
};

inline constexpr int bone_count = 22;  // indexed by bone number; 2..21 used

struct Character_Look {
    const char* display_name;
    Colour costume, costume_2p, trim, skin, hair, accent;
};

struct Body {
    float stand = 0, crouch = 0, lying = 0;  // the game's height offsets and lying floor level
    float floor_y = 0;                        // model-space floor
    std::array<Vec3, bone_count> joint{};
    std::array<Box, bone_count> box{};
    std::array<int, bone_count> parent{};
    float upper_arm = 0, forearm = 0, thigh = 0, shin = 0;
    float drop = 0;  // how far the upper body sits below the design figure
};

inline constexpr int character_count = 15;

// Height of the pelvis box bottom over the floor, model units: a standing
// fighter's pelvis bottom then lies near world y -1.9, well below the -1.0
// over which the fight takes a fighter for airborne.
inline constexpr float pelvis_bottom_over_floor = 4.3f;

// World height of the head box top with the body at rest (the idle stance
// stands 0.25 lower).
inline constexpr float rest_head_top = 4.6f;
// World height of the body origin of a fighter standing at the round start,
// before its standing offset.
inline constexpr float round_start_height = 3.2f;

const Character_Look& Look_Of(int character);
const Body& Body_Of(int character);
// Picture stems of the per-character families that are not in a shared table.
std::string Plate_Stem(int character);
std::string Icon_Stem(int character);
std::string Ranking_Stem(int character);

// Characters whose motion files carry the weapon bones 19 and 20.
bool Has_Weapon_Bones(int character);
// The jiggle group and the swing chains each model has.
bool Has_Jiggle(int character);
struct Chain_Design {
    int chain;
    int bone;
};
std::vector<Chain_Design> Chains_Of(int character);
