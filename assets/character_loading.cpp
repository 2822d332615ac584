// Character and stage loading: a player's choice of character turned into
// files (model, motion, skeleton, tables), the stage of one side's
// character with both name banners, and that character's music.
#include <algorithm>
#include <cstdio>

#include "assets/assets.h"
#include "core/file_names.h"
#include "fight/fighter.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

std::array<int, 2> selection{};

namespace {

struct Chain_Setting {
    int character, chain, bone, angle_a, angle_b, flip;
};

// Each character's swing chains, in the order they are set; chains a
// character does not list keep what its model gave them.
constexpr std::array<Chain_Setting, 33> chain_settings{{
    {1, 0, 2, -80, 80, 1},
    {2, 0, 2, -120, 0, 0}, {2, 1, 2, 0, 120, 1}, {2, 2, 2, 0, 120, 1}, {2, 3, 4, 5, 5, 1}, {2, 4, 2, 0, 120, 1},
    {3, 1, 4, -120, 0, 0}, {3, 2, 4, -120, 0, 0}, {3, 3, 3, 0, 0, 0}, {3, 4, 3, 0, 0, 0},
    {5, 0, 2, 0, 100, 1}, {5, 1, 2, -80, 0, 0}, {5, 2, 10, 0, 0, 0}, {5, 3, 16, 0, 0, 0},
    {6, 1, 4, 15, 120, 1},
    {7, 0, 2, 0, 80, 1}, {7, 1, 2, -80, 0, 0},
    {9, 1, 4, 15, 120, 1},
    // Character 10 wears character 3's chains 1..4.
    {10, 0, 2, 0, 99, 1},
    {10, 1, 4, -120, 0, 0}, {10, 2, 4, -120, 0, 0}, {10, 3, 3, 0, 0, 0}, {10, 4, 3, 0, 0, 0},
    {11, 1, 9, 0, 0, 0}, {11, 2, 15, 0, 0, 0},
    {12, 1, 2, 0, 100, 1}, {12, 2, 9, 0, 0, 0}, {12, 3, 15, 0, 0, 0},
    {13, 0, 2, 10, 120, 1}, {13, 1, 3, 0, 0, 0}, {13, 2, 4, 15, 120, 1}, {13, 3, 6, 0, 0, 0}, {13, 4, 12, 0, 0, 0},
}};

bool Is_Player(int player) { return player == 0 || player == 1; }

int Character_Of(int player) { return character_id[static_cast<std::size_t>(player)]; }
bool Is_Character(int character) { return character >= 0 && character < character_id_count; }

// The model row whose files a player loads. A selection outside the rows
// (a side nobody chose for) falls back to the character's first costume.
const Model_Row_Files& Row_Of(int player) {
    const int row = selection[static_cast<std::size_t>(player)];
    if (row >= 0 && row < model_row_count) return Model_Row(row);
    return Model_Row(std::clamp(Character_Of(player), 0, character_id_count - 1));
}

constexpr int first_banner_sprite = 450;
constexpr float banner_depth = 20.0f;
constexpr int last_own_track_character = 9;
constexpr int first_character_track = 2;
constexpr int special_character_track = 17;

}  // namespace

void Set_Swing_Chain(int player, int chain, int bone, int angle_a, int angle_b, int flip) {
    if (!Is_Player(player) || chain < 0 || chain >= swing_chain_count) return;
    Swing_Chain& c = fighters[static_cast<std::size_t>(player)].swing_chains[static_cast<std::size_t>(chain)];
    c.chain_active = 1;
    c.chain_bone = bone;
    c.chain_angle_min = std::min(angle_a, angle_b);
    c.chain_angle_max = std::max(angle_a, angle_b);
    c.chain_flip = flip;
}

void Load_Character_Model(int player) {
    if (!Is_Player(player)) return;
    const Model_Row_Files& row = Row_Of(player);
    Load_3DM(row.model, player, row.dm_face, row.vc_face, row.face_entry);
    const int character = Character_Of(player);
    for (const Chain_Setting& s : chain_settings) {
        if (s.character == character) Set_Swing_Chain(player, s.chain, s.bone, s.angle_a, s.angle_b, s.flip);
    }
}

int Load_Character(int player) {
    if (!Is_Player(player)) return 1;
    const auto p = static_cast<std::size_t>(player);
    Load_Character_Model(player);
    Fighter& fighter = fighters[p];
    fighter.throw_bonus_a = 0;
    fighter.throw_bonus_b = 0;
    for (Timeline_Frame& frame : motion_timeline[p]) frame.timeline_event = 0;
    const Model_Row_Files& row = Row_Of(player);
    if (Load_Motion(row.motion, row.skeleton, player) == 0) std::printf("%d FX3 Error\n", player);
    if (Load_Preload_Table(preload_table_file_name, player) == 0) std::printf("Preload FX3 Table Error \n");
    if (Load_Character_Table(row.table, player) == 0) std::printf("%d Table Error\n", player);

    // Hang the swing chains at rest in the pose a round starts in, so the
    // first frame drawn after the load has every link in place.
    const int start_frame = fighter.move_first_frame[0];
    const int held_cursor = fighter.frame_cursor;
    if (start_frame >= 1 && start_frame < timeline_frame_count) fighter.frame_cursor = start_frame;
    Build_Pose(player);
    Rest_Swing_Chains(player);
    fighter.frame_cursor = held_cursor;
    // A missing motion or table file leaves the arrays as they were: the
    // match goes on with them.
    return 1;
}

int Load_Stage(int side) {
    for (std::size_t p = 0; p < 2; ++p) {
        const int character = character_id[p];
        if (!Is_Character(character)) continue;
        // A banner that fails to load keeps the sprite's old picture.
        Load_Raster(name_banner_files[static_cast<std::size_t>(character)], first_banner_sprite + static_cast<int>(p),
                    banner_depth);
    }
    if (!Is_Player(side)) return 1;
    const int character = Character_Of(side);
    if (!Is_Character(character)) return 1;
    const Character_Stage& stage = character_stages[static_cast<std::size_t>(character)];
    Load_Floor(stage.pictures->floor);
    Load_Light_Layer(stage.light_layer);
    light_layer_on = stage.light_layer_on;
    Load_Backdrop(stage.pictures->backdrop[0], stage.pictures->backdrop[1], stage.pictures->backdrop[2]);
    return 1;
}

void Play_Character_Music(int side) {
    if (!Is_Player(side)) return;
    const int character = Character_Of(side);
    if (!Is_Character(character)) return;
    Play_Cd_Track(character <= last_own_track_character ? character + first_character_track : special_character_track);
}

void Load_Opening_Camera() {
    // The opening demo's path: column 1 is the eye, column 0 the look-at point.
    Load_Camera_Path(opening_camera_eye_file_name, 1, 1);
    Load_Camera_Path(opening_camera_target_file_name, 1, 0);
}
