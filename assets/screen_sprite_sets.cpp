// The pictures of each screen, loaded into fixed sprite ids. Every set
// starts from an empty texture table, so its first picture lands in slot 0
// and an id means what the set loaded into it only while that set is in.
#include <cstdio>
#include <span>

#include "assets/assets.h"
#include "core/file_names.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Loads the entries in order; the first picture that fails ends the set.
int Load_Entries(std::span<const Sprite_Set_Entry> entries) {
    for (const Sprite_Set_Entry& e : entries) {
        if (Load_Raster(e.file, e.id, e.depth) == 0) return 0;
    }
    return 1;
}

int Load_Sprite_Set(std::span<const Sprite_Set_Entry> entries) {
    Release_All_Textures();
    return Load_Entries(entries);
}

constexpr int first_portrait_sprite = 94;
constexpr float portrait_depth = 1.0f;

// The ranking screen shows these characters' stages behind it in turn.
constexpr std::array<int, 7> ranking_stage_characters{4, 5, 7, 8, 9, 10, 11};
int ranking_stage_cycle = 0;

}  // namespace

int Load_Fight_Textures() { return Load_Sprite_Set(fight_sprite_set); }

int Load_Select_Textures() { return Load_Sprite_Set(select_sprite_set); }

int Load_Versus_Textures() {
    if (Load_Sprite_Set(versus_sprite_set) == 0) return 0;
    Load_Versus_Portrait(0);
    Load_Versus_Portrait(1);
    return 1;
}

void Load_Versus_Portrait(int player) {
    if (player != 0 && player != 1) return;
    // Both costumes of a character share its portrait.
    const int chosen = selection[static_cast<std::size_t>(player)];
    const int character = ((chosen % character_id_count) + character_id_count) % character_id_count;
    const Versus_Portrait_Files& files = versus_portrait_files[static_cast<std::size_t>(character)];
    Load_Raster(files.portrait, first_portrait_sprite + 2 * player, portrait_depth);
    Load_Raster(files.name_plate, first_portrait_sprite + 2 * player + 1, portrait_depth);
}

int Load_Title_Textures() {
    if (Load_Sprite_Set(title_sprite_set) == 1) return 1;
    std::printf("Title Texture Error\n");
    return 0;
}

int Load_Staff_Roll_Textures() {
    Release_All_Textures();
    for (int i = 0; i < 3; ++i) Load_3DSprite(prop_file_names[i], i);
    return Load_Entries(staff_roll_sprite_set);
}

int Load_Ranking_Textures() {
    if (Load_Sprite_Set(ranking_sprite_set) == 0) Fatal_Exit("041");
    character_id[0] = ranking_stage_characters[static_cast<std::size_t>(ranking_stage_cycle)];
    Load_Stage(0);
    ranking_stage_cycle = (ranking_stage_cycle + 1) % static_cast<int>(ranking_stage_characters.size());
    return 1;
}

int Load_Logo_Textures() { return Load_Sprite_Set(logo_sprite_set); }

int Load_Options_Textures() { return Load_Sprite_Set(options_sprite_set); }

int Load_Startup_Notice_Textures() { return Load_Sprite_Set(startup_notice_sprite_set); }
