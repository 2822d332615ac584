// The fighters as the game poses them from the pack: shared motion refitted
// to each skeleton, keyframes chosen by the frame tables, boxes carried by
// the bone matrices and raised by the height offsets. Fighters must stand on
// the floor and their attacks must reach an opponent at fighting distance.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "core/file_names.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

// A point or offset, in body units before Bone_Pose::Apply and in world units after World_Box
// places it.
struct Vec {
    float x = 0, y = 0, z = 0;
};
// One bone's pose in a keyframe, kept in the file's integer scales: the nine rotation entries are
// stored times 500 and the position times 50, so Apply divides them back.
struct Bone_Pose {
    std::array<float, 9> rotation{};  // entries x 500
    std::array<float, 3> position{};  // values x 50
    // Treats p as a row vector times the 3x3 matrix (output axis j uses m[j], m[j+3], m[j+6]) and
    // then adds the position. Example: p = (1, 0, 0), m[0] = 500 and position[0] = 100 give x =
    // 500 / 500 + 100 / 50 = 3.
    Vec Apply(Vec p) const {
        const auto& m = rotation;
        return {(p.x * m[0] + p.y * m[3] + p.z * m[6]) / 500 + position[0] / 50,
                (p.x * m[1] + p.y * m[4] + p.z * m[7]) / 500 + position[1] / 50,
                (p.x * m[2] + p.y * m[5] + p.z * m[8]) / 500 + position[2] / 50};
    }
};
using Keyframe = std::array<Bone_Pose, 22>;

// Decodes every keyframe of a motion file into 22 bone slots. The header holds the last keyframe
// and last bone index as unsigned 16-bit values. Each stored bone then takes 24 bytes in the plain
// form (nine 16-bit rotation entries and three 16-bit positions) or 18 bytes in the packed form
// (three 32-bit rows and three positions). Slots 0, 1 and 21 stay zero.
std::vector<Keyframe> Read_Motion(const std::string& name) {
    const Data d = Pack_File(name);
    const std::string after = name.substr(name.find('.') + 1);
    // Both flags come from the characters after the first dot: a '3' in third place selects the
    // plain form, and an 'A' or 'a' in second place means bones 19 and 20 are not stored.
    const bool plain = after.size() >= 3 && after[2] == '3';
    const bool weapon_bones = !(after.size() >= 2 && (after[1] == 'A' || after[1] == 'a'));
    const int last_keyframe = U16(d, 0), last_bone = U16(d, 2);
    std::vector<Keyframe> frames;
    std::size_t at = 4;
    for (int k = 0; k <= last_keyframe; ++k) {
        Keyframe f{};
        // Bones go in ascending order because slots 17 to 20 copy bones 7 and 13, which must
        // already be read for this keyframe.
        for (int b = 2; b <= last_bone; ++b) {
            auto& bone = f[static_cast<std::size_t>(b)];
            if (b == 21) continue;
            if (b == 17 || b == 18) {
                // Bones 17 and 18 are full copies of bones 7 and 13 and take no bytes in the file.
                bone = f[b == 17 ? 7u : 13u];
                continue;
            }
            if (!weapon_bones && (b == 19 || b == 20)) {
                // Without stored weapon bones, 19 and 20 take only the position of bone 7 or 13.
                // Their rotation stays all zero, so Apply sends every corner to that one point.
                bone.position = f[b == 19 ? 7u : 13u].position;
                continue;
            }
            if (plain) {
                for (std::size_t i = 0; i < 9; ++i, at += 2) bone.rotation[i] = static_cast<float>(S16(d, at));
            } else {
                // Each 32-bit value packs one matrix row as three decimal fields of three digits,
                // each offset by 500. Example: n = 250750999 gives 999 - 500 = 499, 750 - 500 =
                // 250 and 250 - 500 = -250.
                for (std::size_t i = 0; i < 3; ++i, at += 4) {
                    const std::int32_t n = S32(d, at);
                    bone.rotation[3 * i] = static_cast<float>(n % 1000 - 500);
                    bone.rotation[3 * i + 1] = static_cast<float>((n / 1000) % 1000 - 500);
                    bone.rotation[3 * i + 2] = static_cast<float>(n / 1000000 - 500);
                }
            }
            for (std::size_t i = 0; i < 3; ++i, at += 2) bone.position[i] = static_cast<float>(S16(d, at));
        }
        frames.push_back(f);
    }
    // Reading must end exactly at the file's end, which checks the header counts against the
    // chosen form.
    EXPECT_EQ(at, d.size()) << name;
    return frames;
}

// The game refits shared keyframes so each child's joint meets its parent's.
void Refit(std::vector<Keyframe>& frames, const std::string& skeleton) {
    const Data d = Pack_File(skeleton);
    // Joint offsets per bone come from the skeleton file: the 16-bit value at 0 is the last bone
    // index, and bone b's three 32-bit floats start at 2 + 12 * (b - 2).
    std::array<Vec, 30> offset{};
    for (int b = 2; b <= S16(d, 0); ++b) {
        const std::size_t at = 2 + 12 * static_cast<std::size_t>(b - 2);
        offset[static_cast<std::size_t>(b)] = {F32(d, at), F32(d, at + 4), F32(d, at + 8)};
    }
    // Parent and child pairs are ordered so that each parent is refit before it serves as a
    // parent, for example 3 to 5 before 5 to 6. A later pair reads the position that an earlier
    // pair wrote.
    constexpr std::array<std::array<int, 2>, 17> links = {{{3, 5}, {3, 11}, {3, 4}, {5, 6}, {6, 7}, {11, 12}, {12, 13},
                                                           {4, 8}, {8, 9}, {9, 10}, {4, 14}, {14, 15}, {15, 16}, {6, 17},
                                                           {7, 19}, {13, 18}, {12, 20}}};
    for (Keyframe& f : frames) {
        for (const auto& [a, c] : links) {
            auto& child = f[static_cast<std::size_t>(c)];
            const auto& parent = f[static_cast<std::size_t>(a)];
            // In the refit's units a position is the stored value / 500.
            auto through = [&](const Bone_Pose& bone, Vec p) {
                const auto& m = bone.rotation;
                return Vec{(p.x * m[0] + p.y * m[3] + p.z * m[6]) / 500 + bone.position[0] / 500,
                           (p.x * m[1] + p.y * m[4] + p.z * m[7]) / 500 + bone.position[1] / 500,
                           (p.x * m[2] + p.y * m[5] + p.z * m[8]) / 500 + bone.position[2] / 500};
            };
            // The child's joint offset goes through both the parent's pose and the child's own
            // pose. Their difference is how far the child must move for the two to meet.
            const Vec p1 = through(parent, offset[static_cast<std::size_t>(c)]);
            const Vec p2 = through(child, offset[static_cast<std::size_t>(c)]);
            const std::array<float, 3> delta = {p1.x - p2.x, p1.y - p2.y, p1.z - p2.z};
            // Shifts the child by that difference and truncates back to stored units. Example:
            // parent identity (500 on the diagonal) at stored x 1000, child identity at 0, offset
            // (1, 0, 0): p1.x = 1 + 2 = 3 and p2.x = 1, so delta is 2 and the child's stored x
            // becomes trunc((0 + 2) * 500) = 1000.
            for (std::size_t i = 0; i < 3; ++i) child.position[i] = std::trunc((child.position[i] / 500 + delta[i]) * 500);
        }
    }
}

// Starts inverted so that the first corner folded in sets both min and max.
struct Box {
    Vec min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

struct Fighter_Data {
    // shared holds the refit keyframes common to every fighter and own the character's keyframes.
    // keyframe, event and attack hold one value per timeline frame, with the shared frames first.
    std::vector<Keyframe> shared, own;
    std::vector<int> keyframe, event, attack;
    // Maps a move number to its first and last timeline frame.
    std::map<int, std::array<int, 2>> moves;
    // Eight box corners per bone slot, read from the model's tag blocks.
    std::array<std::array<Vec, 8>, 22> corners{};

    // World box of a bone at a timeline frame, for a fighter at x facing
    // +x (facing 90) or -x (270), raised by `height` over the start height.
    Box World_Box(int frame, int bone, float x, bool facing_right, float height) const {
        // Maps the timeline frame to a keyframe index; indexes past the shared ones fall into own.
        // Example: with 100 shared keyframes (last_shared 99), k = 105 reads own[5].
        const int k = keyframe.at(static_cast<std::size_t>(frame));
        const int last_shared = static_cast<int>(shared.size()) - 1;
        const Keyframe& f = k <= last_shared ? shared.at(static_cast<std::size_t>(k)) : own.at(static_cast<std::size_t>(k - last_shared - 1));
        Box box;
        // The box bounds the bone's eight posed corners in world axes, so a turned bone yields a
        // larger axis-aligned box.
        for (const Vec& corner : corners[static_cast<std::size_t>(bone)]) {
            const Vec p = f[static_cast<std::size_t>(bone)].Apply(corner);
            // Facing 90 turns body +z to world +x; 270 to world -x.
            const Vec w = {(facing_right ? p.z : -p.z) + x, p.y + 3.2f + height, facing_right ? -p.x : p.x};
            box.min = {std::min(box.min.x, w.x), std::min(box.min.y, w.y), std::min(box.min.z, w.z)};
            box.max = {std::max(box.max.x, w.x), std::max(box.max.y, w.y), std::max(box.max.z, w.z)};
        }
        return box;
    }
    // Both throw std::out_of_range for a move that is absent from the map.
    int First(int move) const { return moves.at(move)[0]; }
    int Last(int move) const { return moves.at(move)[1]; }
};

// Builds one fighter: the shared motion refit to this character's skeleton, the own motion as
// stored, both frame tables joined into one timeline, the move ranges and the bone boxes.
Fighter_Data Load_Fighter(int character) {
    const Character_Motion_Files& files = character_motion_files[static_cast<std::size_t>(character)];
    Fighter_Data f;
    f.shared = Read_Motion(preload_motion_file_name);
    Refit(f.shared, files.skeleton);
    f.own = Read_Motion(files.motion);
    const Data shared_table = Pack_File(preload_table_file_name), own_table = Pack_File(files.table);
    // The table keeps the last frame index at 8000 and, from 8004, one column of 16-bit values per
    // field. Keyframes start at 8004, events at 8004 + 14 * frames and attack values at 8004 + 16
    // * frames.
    const int shared_frames = S16(shared_table, 8000) + 1, own_frames = U16(own_table, 8000) + 1;
    for (int i = 0; i < shared_frames; ++i) {
        f.keyframe.push_back(S16(shared_table, 8004 + 2 * static_cast<std::size_t>(i)));
        f.event.push_back(S16(shared_table, 8004 + 14 * static_cast<std::size_t>(shared_frames) + 2 * static_cast<std::size_t>(i)));
        f.attack.push_back(S16(shared_table, 8004 + 16 * static_cast<std::size_t>(shared_frames) + 2 * static_cast<std::size_t>(i)));
    }
    const int last_shared = static_cast<int>(f.shared.size()) - 1;
    for (int i = 0; i < own_frames; ++i) {
        // Own keyframe numbers are shifted past the shared keyframes, so World_Box tells the two
        // apart by index alone.
        f.keyframe.push_back(S16(own_table, 8004 + 2 * static_cast<std::size_t>(i)) + last_shared + 1);
        f.event.push_back(S16(own_table, 8004 + 14 * static_cast<std::size_t>(own_frames) + 2 * static_cast<std::size_t>(i)));
        f.attack.push_back(S16(own_table, 8004 + 16 * static_cast<std::size_t>(own_frames) + 2 * static_cast<std::size_t>(i)));
    }
    // A valid own range replaces the shared one, shifted past the shared frames, and a move
    // defined by neither table stays out of the map. Example: shared_frames 5000 and an own range
    // of 10..40 give 5010..5040.
    for (int move = 0; move < 1000; ++move) {
        const std::size_t at = 4 * static_cast<std::size_t>(move);
        const int first = S16(own_table, at), last = S16(own_table, at + 2);
        if (first > 0 && last >= first) {
            f.moves[move] = {first + shared_frames, last + shared_frames};
        } else if (S16(shared_table, at) > 0) {
            f.moves[move] = {S16(shared_table, at), S16(shared_table, at + 2)};
        }
    }
    // Bone boxes from the model's tag blocks.
    const Data m = Pack_File(first_costume_rows[static_cast<std::size_t>(character)].model);
    // Skips the vertex block (28 bytes each), the texture coordinate block (8 bytes each) and the
    // face block (16 bytes each), each led by a 32-bit count.
    std::size_t at = 4 + 28 * static_cast<std::size_t>(S32(m, 0));
    at += 4 + 8 * static_cast<std::size_t>(S32(m, at));
    at += 4 + 16 * static_cast<std::size_t>(S32(m, at));
    const int max_tag = S32(m, at);
    at += 4;
    // Tag blocks begin at tag 2 and take 132 bytes each; their first 96 bytes hold eight corners
    // of three floats.
    for (int tag = 2; tag <= max_tag; ++tag, at += 132) {
        for (std::size_t c = 0; c < 8; ++c) {
            f.corners[static_cast<std::size_t>(tag)][c] = {F32(m, at + 12 * c), F32(m, at + 12 * c + 4), F32(m, at + 12 * c + 8)};
        }
    }
    return f;
}

// The standing and crouching height offsets the game adds per character.
constexpr std::array<std::array<float, 2>, 15> height_offsets{{{0.0f, -0.3f}, {-0.4f, -0.1f}, {0.3f, 0.4f}, {0.1f, 0.3f},
                                                               {0.0f, 0.0f}, {-0.1f, 0.3f}, {0.0f, 0.0f}, {0.1f, 0.5f},
                                                               {1.0f, 0.6f}, {0.1f, 0.5f}, {0.2f, 0.5f}, {0.2f, 0.5f},
                                                               {0.2f, 0.5f}, {0.1f, 0.5f}, {0.0f, -0.3f}}};
// The world height that the lowest point of a standing, crouching or lying body is checked
// against.
constexpr float floor_y = -5.9f;

TEST(Content_Bodies, FightersStandAndCrouchOnTheFloor) {
    for (int c = 0; c < 15; ++c) {
        const Fighter_Data f = Load_Fighter(c);
        const auto [stand, crouch] = height_offsets[static_cast<std::size_t>(c)];
        // Bones 10 and 16 are checked on the first frame of move 0 with the standing offset, and
        // on the first frame of move 32 with the crouching offset.
        for (int bone : {10, 16}) {
            EXPECT_NEAR(f.World_Box(f.First(0), bone, 0, true, stand).min.y, floor_y, 0.1f) << "character " << c;
            EXPECT_NEAR(f.World_Box(f.First(32), bone, 0, true, crouch).min.y, floor_y, 0.1f) << "character " << c;
        }
        // Lying after a knock-down (drawn at the bare height offset): on the
        // floor, and low enough that only cinematic moves reach it.
        const int lying = f.Last(157);
        EXPECT_NEAR(f.World_Box(lying, 3, 0, true, 0).min.y, floor_y, 0.4f) << "character " << c;
        EXPECT_LT(f.World_Box(lying, 4, 0, true, 0).max.y, -2.3f) << "character " << c;
    }
}

// A reaction's last pose must match what the game does when it ends: lie
// down and wait to get up, or return straight to the idle stance (or crouch).
TEST(Content_Bodies, ReactionsEndInThePoseTheirEndRuleContinues) {
    struct Case {
        int move;
        bool lying;
    };
    constexpr std::array<Case, 22> cases{{
        {82, true}, {83, true}, {85, true}, {98, true}, {101, true}, {143, true}, {157, true}, {166, true},
        {170, true}, {410, true}, {437, true}, {84, false}, {145, false}, {150, false}, {156, false},
        {159, false}, {176, false}, {116, false}, {56, false}, {521, false}, {597, false}, {9, false},
    }};
    // Every case uses character 0; Last throws if that character lacks one of the moves.
    const Fighter_Data f = Load_Fighter(0);
    for (const Case& c : cases) {
        // The top of bone 4's box decides the outcome: below -2.3 counts as lying and above -1.0
        // as standing, so a top between them passes neither check.
        const float pelvis_top = f.World_Box(f.Last(c.move), 4, 0, true, 0).max.y;
        if (c.lying) {
            EXPECT_LT(pelvis_top, -2.3f) << "move " << c.move << " should end lying";
        } else {
            EXPECT_GT(pelvis_top, -1.0f) << "move " << c.move << " should end on its feet";
        }
    }
}

// The seven probe points of the attacking bone against the defender's boxes
// widened as the hit test widens them.
bool Hits(const Fighter_Data& a, float a_height, int move, const Fighter_Data& d, float d_height, float distance) {
    // The defender stays posed on the first frame of move 0 throughout.
    const int idle = d.First(0);
    for (int frame = a.First(move); frame <= a.Last(move); ++frame) {
        // An event of 2 or more names the bone whose box strikes on that frame; lower values mean
        // no strike.
        const int e = a.event.at(static_cast<std::size_t>(frame));
        if (e < 2) continue;
        const Box box = a.World_Box(frame, e, 0, true, a_height);
        const Vec c = {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2};
        const Vec h = {box.max.x - c.x, box.max.y - c.y, box.max.z - c.z};
        // The centre of the striking box and the centres of its six faces.
        const std::array<Vec, 7> probes = {{c, {c.x + h.x, c.y, c.z}, {c.x - h.x, c.y, c.z}, {c.x, c.y + h.y, c.z},
                                            {c.x, c.y - h.y, c.z}, {c.x, c.y, c.z + h.z}, {c.x, c.y, c.z - h.z}}};
        for (int bone = 2; bone <= 16; ++bone) {
            // Bones 7 and 13 of the defender are never targets.
            if (bone == 7 || bone == 13) continue;
            const Box target = d.World_Box(idle, bone, distance, false, d_height);
            for (const Vec& p : probes) {
                // Each target is widened by 0.2 across x and z and by 1.5 up and down. Example: a
                // probe at x = 4.1 is inside a target whose min.x is 4.25, since 4.1 > 4.05.
                if (p.x > target.min.x - 0.2f && p.x < target.max.x + 0.2f && p.y > target.min.y - 1.5f &&
                    p.y < target.max.y + 1.5f && p.z > target.min.z - 0.2f && p.z < target.max.z + 0.2f) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Fighters close to about 5.5 apart before they attack and are pushed apart
// below 4.0: every button and directional attack must land across that range.
TEST(Content_Bodies, AttacksReachAnOpponentAtFightingDistance) {
    std::vector<Fighter_Data> fighters;
    for (int c = 0; c < 15; ++c) fighters.push_back(Load_Fighter(c));
    for (int c = 0; c < 15; ++c) {
        const Fighter_Data& a = fighters[static_cast<std::size_t>(c)];
        // Each attacker faces the character seven places on, wrapping at 15, so no character faces
        // itself: 0 meets 7 and 8 meets 0.
        const Fighter_Data& d = fighters[static_cast<std::size_t>((c + 7) % 15)];
        const float d_stand = height_offsets[static_cast<std::size_t>((c + 7) % 15)][0];
        const auto [stand, crouch] = height_offsets[static_cast<std::size_t>(c)];
        for (int move : {180, 240, 210, 290, 37, 38, 39, 40, 181, 188, 189, 211, 216, 217}) {
            // Moves 37 to 40 are posed with the crouching offset and the rest with the standing
            // one.
            const bool crouched = move >= 37 && move <= 40;
            for (float distance : {4.0f, 5.0f, 5.5f}) {
                EXPECT_TRUE(Hits(a, crouched ? crouch : stand, move, d, d_stand, distance))
                    << "character " << c << " move " << move << " at " << distance;
            }
            // At 12.0 none of these moves may touch the defender, which bounds the reach from
            // above as well.
            EXPECT_FALSE(Hits(a, crouched ? crouch : stand, move, d, d_stand, 12.0f)) << "character " << c << " move " << move;
        }
        // Every other attack of the character's own (command moves and
        // supers) lands at 5.0 as well. Air attacks strike from the jump's
        // height and burning hits need no box test, so they are left out.
        for (const auto& [move, range] : a.moves) {
            // A range that starts at or before move 599's first frame is skipped; move 599 must be
            // in the map or at throws.
            if (range[0] <= a.First(599)) continue;  // shared moves
            if (move == 219 || move == 229 || move == 289 || move == 298 || (move >= 325 && move <= 328)) continue;
            bool attack = false, burning = false;
            for (int frame = range[0]; frame <= range[1]; ++frame) {
                const auto i = static_cast<std::size_t>(frame);
                if (a.event.at(i) < 2) continue;
                attack = true;
                // An attack value whose last two digits lie in 28..32 marks the move as burning.
                burning = burning || (a.attack.at(i) % 100 >= 28 && a.attack.at(i) % 100 <= 32);
            }
            if (!attack || burning) continue;
            // This loop counts moves 37 to 44 as crouching, a wider span than the fixed list
            // above.
            const bool crouched = move >= 37 && move <= 44;
            EXPECT_TRUE(Hits(a, crouched ? crouch : stand, move, d, d_stand, 5.0f)) << "character " << c << " move " << move;
        }
    }
}

}  // namespace
