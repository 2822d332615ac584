// The full list of content files, gathered from the name tables.
#include "core/file_names.h"

#include <algorithm>
#include <cstdio>

namespace {

// Accepts any range of entries with a file member; id and depth are dropped, and repeats are kept
// until the final sort.
template <typename Set>
void Add_Set(std::vector<std::string>& names, const Set& set) {
    for (const auto& entry : set) names.emplace_back(entry.file);
}

std::string Formatted(const char* format, int value) {
    char buffer[32];
    // snprintf truncates to 31 characters and null-terminates; the longest name here,
    // "TRACK17.WAV", needs 12 bytes.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::vector<std::string> Content_File_Names() {
    std::vector<std::string> names;
    for (int id = 0; id < sound_effect_count; ++id) {
        // Id 7 gives "07.wav" through the low format, and id 150 gives "150.wav" through the high
        // one.
        names.push_back(Formatted(id < 100 ? sound_file_format_low : sound_file_format_high, id));
    }
    for (int track = first_music_track; track <= last_music_track; ++track) {
        names.push_back(Formatted(music_track_file_format, track));
    }
    names.emplace_back(preload_motion_file_name);
    names.emplace_back(preload_table_file_name);
    names.emplace_back(opening_camera_eye_file_name);
    names.emplace_back(opening_camera_target_file_name);
    for (const char* prop : prop_file_names) names.emplace_back(prop);

    Add_Set(names, fight_sprite_set);
    Add_Set(names, select_sprite_set);
    Add_Set(names, versus_sprite_set);
    Add_Set(names, title_sprite_set);
    Add_Set(names, staff_roll_sprite_set);
    Add_Set(names, ranking_sprite_set);
    Add_Set(names, logo_sprite_set);
    Add_Set(names, options_sprite_set);
    Add_Set(names, startup_notice_sprite_set);
    for (const auto& files : versus_portrait_files) {
        names.emplace_back(files.portrait);
        names.emplace_back(files.name_plate);
    }

    // 30 selections: 0..14 are the first costumes and 15..29 the second; shared motion files
    // repeat here.
    for (int row_number = 0; row_number < 30; ++row_number) {
        const Model_Row_Files& row = Model_Row(row_number);
        // face_entry is an index, not a file, so it is left out.
        for (const char* name : {row.model, row.motion, row.skeleton, row.table, row.dm_face, row.vc_face}) {
            names.emplace_back(name);
        }
    }
    // Stages come from all_stage_pictures, not character_stages, so shared stages are visited
    // once.
    for (const Stage_Pictures* stage : all_stage_pictures) {
        names.emplace_back(stage->floor);
        for (const char* backdrop : stage->backdrop) names.emplace_back(backdrop);
    }
    for (const auto& stage : character_stages) names.emplace_back(stage.light_layer);
    for (const char* banner : name_banner_files) names.emplace_back(banner);

    names.emplace_back(opening_floor_file_name);
    names.emplace_back(opening_banner_file_name);
    names.emplace_back(opening_white_file_name);
    for (const auto& fighter : opening_fighter_files) {
        names.emplace_back(fighter.motion);
        names.emplace_back(fighter.skeleton);
        names.emplace_back(fighter.table);
    }

    // Sorting is by byte order, so case matters: "WHITE.bmp" and "white.bmp", and "BAN.BSC" and
    // "ban.bsc", both survive.
    std::sort(names.begin(), names.end());
    // unique drops only adjacent repeats, which the sort has made adjacent; erase then trims the
    // leftover tail.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
