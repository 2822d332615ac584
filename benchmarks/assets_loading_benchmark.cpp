// Loading both characters of a match from the generated content pack: each
// player's model with its textures, motion with the skeleton refit, and the
// shared and own frame tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "assets/assets.h"
#include "core/file_names.h"
#include "graphics/graphics.h"

namespace {

// Two characters with different motion kinds: plain with bones 19 and 20
// against packed without.
constexpr int match_rows[2] = {5, 1};

bool Pack_Has(const std::filesystem::path& content, const Model_Row_Files& row) {
    for (const char* name : {row.model, row.motion, row.skeleton, row.table, row.dm_face, row.vc_face}) {
        if (!std::filesystem::exists(content / name)) return false;
    }
    return std::filesystem::exists(content / preload_motion_file_name) &&
           std::filesystem::exists(content / preload_table_file_name);
}

void BM_Load_Match_Characters(benchmark::State& state) {
    const std::filesystem::path content = CONTENT_DIR;
    for (int row : match_rows) {
        if (!Pack_Has(content, first_costume_rows[row])) {
            state.SkipWithError("the content pack lacks a character's files");
            return;
        }
    }
    const auto old_directory = std::filesystem::current_path();
    std::filesystem::current_path(content);
    Load_Preload_Motion(preload_motion_file_name);  // once, as at start-up
    for (auto _ : state) {
        Release_All_Textures();
        for (int player = 0; player < 2; ++player) {
            const Model_Row_Files& row = first_costume_rows[match_rows[player]];
            Load_3DM(row.model, player, row.dm_face, row.vc_face, row.face_entry);
            benchmark::DoNotOptimize(Load_Motion(row.motion, row.skeleton, player));
            benchmark::DoNotOptimize(Load_Preload_Table(preload_table_file_name, player));
            benchmark::DoNotOptimize(Load_Character_Table(row.table, player));
        }
        benchmark::ClobberMemory();
    }
    std::filesystem::current_path(old_directory);
}
BENCHMARK(BM_Load_Match_Characters)->Unit(benchmark::kMillisecond);

}  // namespace
