// The records the drawing reads, which the asset loaders fill: the fighter
// and prop models, the motion banks, each player's motion timeline and the
// character each side's model belongs to. Everything here is data; the
// readers that fill it are in assets/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Models and props. Element 0 of the vertex, face and uv arrays is never
// used; element n is the file's n-th record. After a load every stored count
// is below its array's size, every face names stored vertices and uvs and a
// texture slot below 1000, and every fighter vertex tag is a bone 2..21 or a
// chain link 30..54.
inline constexpr int model_vertex_capacity = 900;
inline constexpr int model_face_capacity = 1000;
inline constexpr int model_uv_capacity = 900;
inline constexpr int knight_tag_capacity = 22;
inline constexpr int prop_tag_capacity = 5;
inline constexpr int texture_name_size = 14;
inline constexpr int first_chain_tag = 30;
inline constexpr int last_chain_tag = 54;
inline constexpr int jiggle_tag = 21;

struct Knight_Vertex {
    float x, y, z;
    float jiggle_weight;  // height above the lowest jiggle vertex; tag 21 only
    float normal_x, normal_y, normal_z;
    std::int32_t tag;
};

struct Knight_Face {
    std::array<std::uint16_t, 3> vertex;
    std::array<std::uint16_t, 3> uv;
    std::uint32_t texture;  // texture slot
};

struct Texture_Coord {
    float u, v;  // 0..1
};

using Box_Corners = std::array<float, 24>;          // 8 corners of x, y, z
using Shadow_Tris = std::array<std::uint16_t, 18>;  // six triangles of corner numbers 0..7

// Motion data: one bone's nine matrix entries times 500, then its
// translation x, y, z times 50.
inline constexpr int motion_bone_slots = 20;  // bone slot = bone - 2
using Bone_Motion = std::array<std::int16_t, 12>;
using Motion_Keyframe = std::array<Bone_Motion, motion_bone_slots>;
inline constexpr int own_motion_capacity = 2500;

struct Knight {
    std::int32_t max_tag;
    std::int32_t max_vtx;
    std::int32_t max_face;
    std::int32_t max_uv;
    std::array<Knight_Vertex, model_vertex_capacity> vertex;
    std::array<Knight_Face, model_face_capacity> face;
    std::array<Texture_Coord, model_uv_capacity> uv;
    std::array<Box_Corners, knight_tag_capacity> bone_box_corners;
    std::array<Shadow_Tris, knight_tag_capacity> shadow_tris;
    std::array<Motion_Keyframe, own_motion_capacity> own_motion;
    std::uint32_t face_texture;
    std::uint32_t face_texture_dm;
    std::uint32_t face_texture_vc;
};

struct Polygon_Sprite {
    std::int32_t max_tag;
    std::int32_t max_vtx;
    std::int32_t max_face;
    std::int32_t max_uv;
    std::array<Knight_Vertex, model_vertex_capacity> vertex;
    std::array<Knight_Face, model_face_capacity> face;
    std::array<Box_Corners, prop_tag_capacity> bone_box_corners;
    std::array<Shadow_Tris, prop_tag_capacity> shadow_tris;
    std::array<Texture_Coord, model_uv_capacity> uv;
};

extern std::array<Knight, 2> knights;                   // by player
extern std::array<Polygon_Sprite, 3> polygon_sprites;   // 0 "FAR.3DM", 1 "CARDFIRE.3DM", 2 "AXE.3DM"

// ---------------------------------------------------------------------------
// Motion banks. Shared keyframes sit in the preload banks (positions per
// player, refitted to the player's skeleton); a character's own keyframes in
// its `Knight` block.
inline constexpr int preload_keyframe_capacity = 6700;
using Rotation_Key = std::array<std::int16_t, 9>;
using Position_Key = std::array<std::int16_t, 3>;
extern std::array<std::array<Rotation_Key, motion_bone_slots>, preload_keyframe_capacity> preload_rotations;
extern std::array<std::array<std::array<Position_Key, motion_bone_slots>, preload_keyframe_capacity>, 2>
    preload_positions;

// ---------------------------------------------------------------------------
// Motion timeline: per player, frame by frame, the keyframe number, root
// offset, event code and attack value.
inline constexpr int timeline_frame_count = 13500;
struct Root_Offset {
    float x, y, z;
};
struct Timeline_Frame {
    std::int16_t timeline_keyframe;
    std::int16_t timeline_event;
    std::int16_t timeline_attack;
    Root_Offset timeline_root;
};
extern std::array<std::array<Timeline_Frame, timeline_frame_count>, 2> motion_timeline;
// The one way to read a frame that may lie outside the timeline (a cursor
// minus 1 or 3, or a move's last frame): the frame number is held to
// 0..13499.
const Timeline_Frame& Timeline_At(int player, int frame);

// The character (0..14) each side's model belongs to.
extern std::array<int, 2> character_id;
