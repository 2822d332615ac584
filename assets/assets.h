// Asset loading: the readers of models, props, motion, skeletons, frame
// tables and camera paths, which fill the records the drawing owns
// (graphics/models.h) and make their textures; character and stage loading;
// and the per-screen sprite sets. Every reader checks sizes, counts and
// indexes before it writes, so loaded data is safe to use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/models.h"

// ---------------------------------------------------------------------------
// Camera paths ".CAM": a 16-bit point count, then x, y, z floats per point in
// fifths of a world unit.
struct Camera_Path;
// Fills one column of `path` (counts beyond its capacity or beyond the bytes
// present are cut); 0 for a header shorter than the count.
int Parse_Camera_Path(const std::uint8_t* data, std::size_t size, Camera_Path& path, int column);
int Load_Camera_Path(const char* file_name, int path, int column);


// ---------------------------------------------------------------------------
// Models and props (".3DM"): vertices, texture coordinates, faces, per-bone
// boxes with shadow triangles, then texture names. Element 0 of the vertex,
// face and uv arrays is never used; element n is the file's n-th record.
// After a load every stored count is below its array's size, every face
// names stored vertices and uvs and a texture slot below 1000, and every
// fighter vertex tag is a bone 2..21 or a chain link 30..54.
// Parses a whole ".3DM" image into a fighter's block: geometry, jiggle
// weights, chain rest points, and the texture names from slot
// `texture_count` on. Uploads nothing. 0, with nothing stored, for a file
// that is cut short or holds a negative count.
int Parse_3DM(const std::uint8_t* data, std::size_t size, const char* file_name, int player);
// The same for a prop block (no tags interpreted, no fighter fields).
int Parse_3DSprite(const std::uint8_t* data, std::size_t size, const char* file_name, int index);
// Loads a fighter's model with its textures; `face_entry` is the texture
// list entry that holds the face picture. A file that cannot be read ends
// the program, as does a texture that fails to upload.
void Load_3DM(const char* file_name, int player, const char* dm_bitmap, const char* vc_bitmap, int face_entry);
void Load_3DSprite(const char* file_name, int index);

// ---------------------------------------------------------------------------
// Motion files (".fa", ".fx", ".fa3", ".fx3", "PRELOAD.FA"): the last
// keyframe and last bone numbers, then every keyframe's bone records. Shared
// keyframes go into the preload banks (positions per player, refitted to the
// player's skeleton); a character's own keyframes into its `Knight` block.
struct Motion_Kind {
    bool plain;           // nine 16-bit entries; else packed three to a 32-bit integer
    bool has_bones_19_20; // the X kind stores bones 19 and 20
};
// The kind from the characters after the first "." of a file name.
Motion_Kind Motion_Kind_Of(const char* file_name);
int Parse_Preload_Motion(const std::uint8_t* data, std::size_t size, const char* file_name, Motion_Kind kind);
int Parse_Own_Motion(const std::uint8_t* data, std::size_t size, const char* file_name, Motion_Kind kind,
                     int player);
int Load_Preload_Motion(const char* file_name);
int Load_Motion(const char* motion_file_name, const char* skeleton_file_name, int player);

// ---------------------------------------------------------------------------
// Skeletons (".bsc"): the last bone number, then x, y, z offsets of bones 2
// on. One set, overwritten by each load; the preload positions are refitted
// to it per player.
inline constexpr int bone_offset_capacity = 30;
struct Bone_Offset {
    float x, y, z;
};
extern std::array<Bone_Offset, bone_offset_capacity> bone_offset;
struct Bone_Link {
    int parent, child;
};
extern const std::array<Bone_Link, 17> bone_links;
int Parse_Skeleton(const std::uint8_t* data, std::size_t size, const char* file_name);
int Load_Skeleton(const char* file_name);
void Refit_Preload_Positions(int player);

// ---------------------------------------------------------------------------
// Frame tables (".tbl", "PRELOAD.TBL"): the move tables A and B, then the
// player's motion timeline (graphics/models.h), frame by frame: keyframe
// number, root offset, event code and attack value. After a load every keyframe number lies in
// the banks, every event code is a sound cue -204..-1, 0, 1 or a bone 2..21,
// and every attack value is a level 0..7 (6 and 7 pick face pictures) and a
// kind 0..43, or -1 (an attack's end) on a frame whose event code is below 2.
inline constexpr int move_table_entries = 1000;
// 1 when keyframe number k names a keyframe of the player's banks.
int Keyframe_In_Banks(int player, int keyframe);
int Parse_Preload_Table(const std::uint8_t* data, std::size_t size, const char* file_name, int player);
int Parse_Character_Table(const std::uint8_t* data, std::size_t size, const char* file_name, int player);
int Load_Preload_Table(const char* file_name, int player);
int Load_Character_Table(const char* file_name, int player);

// ---------------------------------------------------------------------------
// Character and stage loading. A player's `selection` (0..29) is the model
// row whose files load: the `character_id` (0..14) for the first costume,
// character_id + 15 for the second; 100 marks a side nobody chose for.
extern std::array<int, 2> selection;
inline constexpr int character_id_count = 15;
inline constexpr int model_row_count = 30;
inline constexpr int second_costume = 15;  // added to a character id for its second costume row
int Load_Character(int player);
// The model of the player's row, then the character's swing chains.
void Load_Character_Model(int player);
void Set_Swing_Chain(int player, int chain, int bone, int angle_a, int angle_b, int flip);
int Load_Stage(int side);
void Play_Character_Music(int side);
void Load_Opening_Camera();

// ---------------------------------------------------------------------------
// Screen sprite sets. Each releases every texture, then loads its screen's
// pictures in order into fixed sprite ids; 1 when all loaded, 0 at the
// first that failed (the rest are not loaded).
int Load_Startup_Notice_Textures();
int Load_Title_Textures();       // prints "Title Texture Error\n" on failure
int Load_Select_Textures();
int Load_Versus_Textures();      // then both players' portraits
void Load_Versus_Portrait(int player);
int Load_Fight_Textures();
int Load_Staff_Roll_Textures();  // the three props first
// Ends the program with "041" when a picture fails; then loads the stage
// of this visit, a different one each time in a cycle of seven.
int Load_Ranking_Textures();
int Load_Logo_Textures();
int Load_Options_Textures();
