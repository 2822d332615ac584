// Hostile content in the running game: the real start-up and the real
// per-frame routine on a pack with one file left out or one file malformed,
// stepped through the screens and the match that load that file. A missing
// file must end the game with its code, a corrupt one with its message or a
// safe fallback; nothing may crash (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/rankings.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"
#include "tests/unit/character_loading_pack.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

namespace fs = std::filesystem;
using pack_test::pack_directory;

// The screens a case passes through, always in this order.
enum Stop : unsigned {
    // One bit per stop; a case's route ORs the bits, and Run_Route visits the set stops in this
    // declared order.
    opening = 1u << 0,
    title = 1u << 1,
    select = 1u << 2,
    options = 1u << 3,
    ranking = 1u << 4,
    staff_roll = 1u << 5,
    match = 1u << 6,
    demo = 1u << 7,
};

// Means the game is still running. It has the same value, -1, that Step_Frame returns for a frame
// with no exit.
inline constexpr int goes_on = -1;

// One parameterised case: what to take out of the pack or corrupt, which stops to visit, and the
// exit status and printed text expected.
struct Hostile_Case {
    const char* label;
    // Exactly one of: a pack file left out, a picture that a model file lists
    // (its first) left out, or a generator's malformed kind.
    const char* omitted = nullptr;
    const char* texture_of_model = nullptr;
    const char* malformed = nullptr;
    // An OR of Stop bits.
    unsigned route = 0;
    int status = goes_on;        // the exit status, or goes_on: the game survives the route
    const char* message = "";    // printed (stdout, stderr or the debugger line) on the way
    int row = 0;                 // the person's model row in the match; the CPU fights as the same character
};

// Characters whose files are sampled: the first costume of the first
// character, a second costume with faces of its own and a light-layer stage,
// and the boss.
constexpr int ban = 0;
constexpr int honoka_second = 20;
constexpr int boss = 14;

// Ids below 100 use the low format, the rest the high one. Names stay in a static map so the
// returned pointer outlives the call; a repeated id returns the string already stored.
const char* Sound_Name(int id) {
    static std::map<int, std::string> names;
    char name[16];
    std::snprintf(name, sizeof name, id < 100 ? sound_file_format_low : sound_file_format_high, id);
    return names.emplace(id, name).first->second.c_str();
}

// Kept in a static map for the same reason as in Sound_Name, so cases can hold the pointer.
const char* Track_Name(int track) {
    static std::map<int, std::string> names;
    char name[16];
    std::snprintf(name, sizeof name, music_track_file_format, track);
    return names.emplace(track, name).first->second.c_str();
}

std::vector<Hostile_Case> Cases() {
    const Model_Row_Files& ban_row = Model_Row(ban);
    const Model_Row_Files& second_row = Model_Row(honoka_second);
    const Model_Row_Files& boss_row = Model_Row(boss);
    const unsigned fight = match;
    // The preload case ends at start-up with status 1, so its route is never run.
    const unsigned attract = opening | title | ranking | staff_roll;
    // Fields in order: label, omitted, texture_of_model, malformed, route, status, message, row. A
    // case that stops before status expects goes_on, an empty message and row 0 (ban).
    return {
        // Start-up.
        {"preload_motion", preload_motion_file_name, nullptr, nullptr, attract, 1, "Preload FX3 Error \n"},
        {"opening_eye_path", opening_camera_eye_file_name, nullptr, nullptr, opening},
        {"opening_target_path", opening_camera_target_file_name, nullptr, nullptr, opening},
        {"notice_picture", startup_notice_sprite_set[0].file, nullptr, nullptr, opening},
        {"first_sound", Sound_Name(0), nullptr, nullptr, opening | fight},
        {"last_sound", Sound_Name(sound_effect_count - 1), nullptr, nullptr, opening | fight},
        {"fight_music", Track_Name(2), nullptr, nullptr, fight},
        {"opening_music", Track_Name(12), nullptr, nullptr, opening},
        // The opening demo.
        {"logo_first", logo_sprite_set.front().file, nullptr, nullptr, opening, 51,
         "\nDemo Raster Error, file not found\n"},
        {"logo_last", logo_sprite_set.back().file, nullptr, nullptr, opening, 51, "051"},
        {"opening_floor", opening_floor_file_name, nullptr, nullptr, opening, 17, "017"},
        {"opening_banner", opening_banner_file_name, nullptr, nullptr, opening},
        {"opening_white", opening_white_file_name, nullptr, nullptr, opening},
        {"opening_motion", opening_fighter_files[0].motion, nullptr, nullptr, opening, goes_on, "0 FX3 Error"},
        {"opening_skeleton", opening_fighter_files[1].skeleton, nullptr, nullptr, opening},
        {"opening_table", opening_fighter_files[1].table, nullptr, nullptr, opening, goes_on, "1 Table Error"},
        {"opening_model", Model_Row(opening_fighter_files[1].character).model, nullptr, nullptr, opening, 11,
         "open error"},
        {"preload_table", preload_table_file_name, nullptr, nullptr, opening | fight, goes_on,
         "Preload FX3 Table Error \n"},
        // The screens.
        {"title_first", title_sprite_set.front().file, nullptr, nullptr, title, 52, "052"},
        {"title_last", title_sprite_set.back().file, nullptr, nullptr, title, 52, "052"},
        {"select_first", select_sprite_set.front().file, nullptr, nullptr, select},
        {"select_last", select_sprite_set.back().file, nullptr, nullptr, select},
        {"options_first", options_sprite_set.front().file, nullptr, nullptr, options, 53, "053"},
        {"options_last", options_sprite_set.back().file, nullptr, nullptr, options, 53, "053"},
        {"ranking_first", ranking_sprite_set.front().file, nullptr, nullptr, ranking, 41, "041"},
        {"ranking_last", ranking_sprite_set.back().file, nullptr, nullptr, ranking, 41, "041"},
        {"ranking_stage", stage_10.floor, nullptr, nullptr, ranking, 18, "018"},
        {"staff_roll_picture", staff_roll_sprite_set[1].file, nullptr, nullptr, staff_roll},
        {"staff_roll_prop", prop_file_names[1], nullptr, nullptr, staff_roll, 15, "015"},
        // The match: versus screen, fight set, stage, characters, props.
        {"versus_picture", versus_sprite_set.front().file, nullptr, nullptr, fight},
        {"versus_portrait", versus_portrait_files[0].portrait, nullptr, nullptr, select | fight},
        {"fight_first", fight_sprite_set.front().file, nullptr, nullptr, fight, 2, "002"},
        {"fight_middle", fight_sprite_set[218].file, nullptr, nullptr, fight, 2, "002"},
        {"fight_last", fight_sprite_set.back().file, nullptr, nullptr, fight, 2, "002"},
        {"demo_fight_set", fight_sprite_set.back().file, nullptr, nullptr, demo, 5, "005"},
        {"stage_floor", stage_01.floor, nullptr, nullptr, fight, 18, "018"},
        {"stage_backdrop", stage_01.backdrop[2], nullptr, nullptr, fight, 23, "023"},
        {"stage_light", light_file_name, nullptr, nullptr, fight, 19, "019", honoka_second},
        {"banner", name_banner_files[ban], nullptr, nullptr, fight},
        {"prop", prop_file_names[0], nullptr, nullptr, fight, 15, "015"},
        {"prop_texture", nullptr, prop_file_names[2], nullptr, fight, 16, "016"},
        {"ban_model", ban_row.model, nullptr, nullptr, fight, 11, "open error ban.3dm", ban},
        {"ban_texture", nullptr, ban_row.model, nullptr, fight, 12, "012", ban},
        {"ban_face_dm", ban_row.dm_face, nullptr, nullptr, fight, 13, "013", ban},
        {"ban_face_vc", ban_row.vc_face, nullptr, nullptr, fight, 14, "014", ban},
        {"ban_motion", ban_row.motion, nullptr, nullptr, fight, goes_on, "file open error ban.fa3\n0 FX3 Error\n", ban},
        {"ban_skeleton", ban_row.skeleton, nullptr, nullptr, fight, goes_on, "", ban},
        {"ban_table", ban_row.table, nullptr, nullptr, fight, goes_on, "0 Table Error", ban},
        {"second_costume_model", second_row.model, nullptr, nullptr, fight, 11, "open error", honoka_second},
        {"second_costume_texture", nullptr, second_row.model, nullptr, fight, 12, "012", honoka_second},
        {"second_costume_face_dm", second_row.dm_face, nullptr, nullptr, fight, 13, "013", honoka_second},
        {"second_costume_face_vc", second_row.vc_face, nullptr, nullptr, fight, 14, "014", honoka_second},
        {"second_costume_motion", second_row.motion, nullptr, nullptr, fight, goes_on, "0 FX3 Error", honoka_second},
        {"second_costume_table", second_row.table, nullptr, nullptr, fight, goes_on, "0 Table Error",
         honoka_second},
        {"boss_model", boss_row.model, nullptr, nullptr, fight, 11, "open error", boss},
        {"boss_motion", boss_row.motion, nullptr, nullptr, fight, goes_on, "0 FX3 Error", boss},
        {"boss_skeleton", boss_row.skeleton, nullptr, nullptr, fight, goes_on, "", boss},
        {"boss_table", boss_row.table, nullptr, nullptr, fight, goes_on, "0 Table Error", boss},
        // Malformed files.
        {"model-count-over", nullptr, nullptr, "model-count-over", opening | fight, 11, "open error ban.3dm"},
        {"model-negative-count", nullptr, nullptr, "model-negative-count", opening | fight, 11, "open error ban.3dm"},
        {"model-index-out-of-range", nullptr, nullptr, "model-index-out-of-range", opening | fight},
        {"model-tag-over", nullptr, nullptr, "model-tag-over", opening | fight, 11, "open error ban.3dm"},
        {"model-truncated", nullptr, nullptr, "model-truncated", opening | fight, 11, "open error ban.3dm"},
        {"prop-tag-over", nullptr, nullptr, "prop-tag-over", staff_roll | fight, 15, "open error FAR.3DM"},
        {"motion-count-over", nullptr, nullptr, "motion-count-over", fight, goes_on, "file open error ban.fa3"},
        {"motion-bone-over", nullptr, nullptr, "motion-bone-over", fight, goes_on, "file open error ban.fa3"},
        {"motion-truncated", nullptr, nullptr, "motion-truncated", fight, goes_on, "file open error ban.fa3"},
        {"preload-motion-count-over", nullptr, nullptr, "preload-motion-count-over", opening | fight, 1, "Preload FX3 Error \n"},
        {"skeleton-count-over", nullptr, nullptr, "skeleton-count-over", fight},
        {"skeleton-negative-count", nullptr, nullptr, "skeleton-negative-count", fight},
        {"table-count-over", nullptr, nullptr, "table-count-over", fight, goes_on, "0 Table Error"},
        {"table-truncated", nullptr, nullptr, "table-truncated", fight, goes_on, "0 Table Error"},
        {"preload-table-count-over", nullptr, nullptr, "preload-table-count-over", opening | fight, goes_on, "Preload FX3 Table Error"},
        {"preload-table-negative-count", nullptr, nullptr, "preload-table-negative-count", opening | fight, goes_on, "Preload FX3 Table Error"},
        {"preload-table-range-out-of-range", nullptr, nullptr, "preload-table-range-out-of-range", opening | fight},
        {"camera-count-over", nullptr, nullptr, "camera-count-over", opening},
        {"camera-negative-count", nullptr, nullptr, "camera-negative-count", opening},
        {"camera-truncated", nullptr, nullptr, "camera-truncated", opening},
        {"image-too-large", nullptr, nullptr, "image-too-large", fight, 2, "Load_Raw_Image ERROR(t0.bmp)"},
        {"image-negative-size", nullptr, nullptr, "image-negative-size", fight, 2, "Load_Raw_Image ERROR(t0.bmp)"},
        {"image-bad-depth", nullptr, nullptr, "image-bad-depth", fight},
        {"image-truncated", nullptr, nullptr, "image-truncated", fight},
        {"sound-size-past-end", nullptr, nullptr, "sound-size-past-end", opening | fight, goes_on, "dwdata: 10000000"},
        {"sound-truncated", nullptr, nullptr, "sound-truncated", opening | fight},
        {"music-size-past-end", nullptr, nullptr, "music-size-past-end", fight},
        {"music-truncated", nullptr, nullptr, "music-truncated", fight},
    };
}

// Declared ahead because PrintTo uses it.
std::string Test_Name(const Hostile_Case& c);

// googletest calls this to print a Hostile_Case parameter in failure messages.
void PrintTo(const Hostile_Case& c, std::ostream* out) { *out << Test_Name(c); }

// Prefixes the name with malformed_ or missing_ and turns every non-alphanumeric character into
// '_', so "model-count-over" becomes "malformed_model_count_over", a valid googletest name.
std::string Test_Name(const Hostile_Case& c) {
    std::string name = c.malformed != nullptr ? std::string("malformed_") + c.malformed : std::string("missing_") + c.label;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// ---------------------------------------------------------------------------
// The malformed files, made once by the real generator: kinds that rewrite
// different files share a run, and each malformed file is kept by its kind.

struct Kind {
    std::string name;
    std::string file;
};

// Runs the command through popen and returns all it writes to stdout. The result is empty if popen
// fails.
std::string Command_Output(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

// Each listed line starts with a kind and the file it rewrites; the rest of the line is read and
// dropped.
std::vector<Kind> Generator_Kinds() {
    std::vector<Kind> kinds;
    std::istringstream lines(Command_Output(std::string(CONTENT_GEN) + " --list-malformed"));
    Kind k;
    std::string rest;
    while (lines >> k.name >> k.file && std::getline(lines, rest)) kinds.push_back(k);
    return kinds;
}

class Malformed_Store {
public:
    // Puts each kind in the first run that does not already rewrite its file. The generator is
    // then invoked once per run with every --malformed flag of that run, and each kind's file is
    // copied out under root/kind/file.
    Malformed_Store() : root_(fs::temp_directory_path() / ("hostile_malformed_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        std::vector<std::vector<Kind>> runs;
        for (const Kind& kind : Generator_Kinds()) {
            std::size_t run = 0;
            while (run < runs.size() && Uses_File(runs[run], kind.file)) ++run;
            if (run == runs.size()) runs.emplace_back();
            runs[run].push_back(kind);
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const fs::path pack = root_ / ("run" + std::to_string(r));
            std::string command = std::string(CONTENT_GEN) + " " + pack.string();
            for (const Kind& kind : runs[r]) command += " --malformed " + kind.name;
            const int status = std::system((command + " >/dev/null").c_str());
            // If the generator exits with a nonzero status, that run's kinds get no file; File_Of
            // then returns empty and the test's ASSERT names the kind.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) continue;
            for (const Kind& kind : runs[r]) {
                fs::create_directories(root_ / kind.name);
                fs::copy_file(pack / kind.file, root_ / kind.name / kind.file);
                files_[kind.name] = root_ / kind.name / kind.file;
            }
            // Each run's whole pack goes once its files are copied.
            fs::remove_all(pack);
        }
    }
    ~Malformed_Store() { fs::remove_all(root_); }
    Malformed_Store(const Malformed_Store&) = delete;
    Malformed_Store& operator=(const Malformed_Store&) = delete;

    // The malformed file of a kind, or an empty path for an unknown kind.
    fs::path File_Of(const std::string& kind) const {
        // Looks the kind up in files_; a kind with no file there yields an empty path.
        const auto found = files_.find(kind);
        return found == files_.end() ? fs::path() : found->second;
    }

private:
    static bool Uses_File(const std::vector<Kind>& run, const std::string& file) {
        for (const Kind& k : run) {
            if (k.file == file) return true;
        }
        return false;
    }
    fs::path root_;
    std::map<std::string, fs::path> files_;
};

// The pack with one file left out or replaced: links to every other file.
class Scratch_Pack {
public:
    // Links every pack file except the omitted and the replaced one, then copies the replacement
    // in under its own file name. The directory is named by process id, so one pack exists at a
    // time.
    Scratch_Pack(const std::string& omitted, const fs::path& replacement)
        : path_(fs::temp_directory_path() / ("hostile_pack_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        // With no replacement this name is empty, so only the omitted file is skipped.
        const std::string replaced = replacement.empty() ? std::string() : replacement.filename().string();
        for (const fs::directory_entry& entry : fs::directory_iterator(pack_directory)) {
            const std::string name = entry.path().filename().string();
            if (name == omitted || name == replaced) continue;
            fs::create_symlink(entry.path(), path_ / name);
        }
        if (!replacement.empty()) fs::copy_file(replacement, path_ / replaced);
    }
    ~Scratch_Pack() { fs::remove_all(path_); }
    Scratch_Pack(const Scratch_Pack&) = delete;
    Scratch_Pack& operator=(const Scratch_Pack&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The first picture a model or prop file lists.
std::string First_Texture_Of(const char* model) {
    // Reads the model from the shared pack and parses it. Textures are released before and after,
    // so slot 0's file name is this model's first picture and nothing stays loaded.
    std::ifstream in(pack_directory / model, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Release_All_Textures();
    const bool prop = std::string(model) == prop_file_names[0] || std::string(model) == prop_file_names[1] ||
                      std::string(model) == prop_file_names[2];
    // Prop files go through Parse_3DSprite and everything else through Parse_3DM.
    const int parsed = prop ? Parse_3DSprite(bytes.data(), bytes.size(), model, 2)
                            : Parse_3DM(bytes.data(), bytes.size(), model, 1);
    EXPECT_EQ(parsed, 1) << model;
    const std::string name = texture_file_names[0].data();
    Release_All_Textures();
    return name;
}

// ---------------------------------------------------------------------------

class Hostile_Content : public screens_flow::Flow, public ::testing::WithParamInterface<Hostile_Case> {
protected:
    // Built once in SetUpTestSuite and shared by every case; the generator runs only there.
    static inline Malformed_Store* store = nullptr;
    // Copied at construction and put back in TearDown, since the route's screens and match may
    // change the ranking.
    std::array<std::int16_t, ranking_rows> saved_ranking = time_ranking_time;

    static void SetUpTestSuite() { store = new Malformed_Store(); }
    static void TearDownTestSuite() {
        delete store;
        store = nullptr;
    }

    void SetUp() override {
        Reset_Flow_Globals();
        Release_All_Textures();
        // A fresh program: nothing loaded yet, so a file that fails keeps
        // empty data rather than what an earlier case loaded.
        knights = {};
        polygon_sprites = {};
        motion_timeline = {};
        bone_offset = {};
        camera_paths = {};
        // The music files are read by the real drive's track table; playing
        // goes to the fake drive.
        platform_seams.cd_read_tracks = Real_Platform_Seams().cd_read_tracks;
    }
    void TearDown() override {
        Flow::TearDown();
        time_ranking_time = saved_ranking;
        round_winner = 0;
    }

    // The real start-up. The recording backend's main loop returns at once,
    // so a start-up that got through ends in the game's own exit with 0
    // after setting the first mode.
    static int Start_Up() {
        try {
            return Game_Main();
        } catch (const Exit_Requested& exit) {
            // An exit with status 0 while the mode is opening means start-up got through, so the
            // route goes on. Any other exit is returned as it is.
            if (exit.status == 0 && game_mode == MODE_OPENING) return goes_on;
            return exit.status;
        }
    }

    // Steps frames until `done` or an exit; the exit status, or goes_on.
    template <typename Done>
    static int Run_Until(Done done, int limit) {
        // done is checked before each frame; limit caps the frames when it never becomes true.
        for (int i = 0; i < limit && !done(); ++i) {
            const int status = Step_Frame();
            // Any status other than -1 is an exit and ends the run.
            if (status != -1) return status;
        }
        return goes_on;
    }
    static int Run_Frames(int frames) {
        return Run_Until([] { return false; }, frames);
    }

    // Setting the mode together with its setup flag makes the first frame run that screen's setup,
    // which is where its files load.
    static int Enter(int mode, int& setup_pending, int frames) {
        game_mode = mode;
        setup_pending = 1;
        return Run_Frames(frames);
    }

    // The route's screens in order; the first exit ends it.
    static int Run_Route(unsigned route, int row) {
        if ((route & opening) != 0) {
            game_mode = MODE_OPENING;
            opening_setup_pending = 1;
            // Up to 4000 frames for the opening to finish; it must end on the title screen.
            const int status = Run_Until([] { return game_mode != MODE_OPENING; }, 4000);
            if (status != goes_on) return status;
            EXPECT_EQ(game_mode, MODE_TITLE) << "the opening ran to its end";
        }
        if ((route & title) != 0) {
            if (const int status = Enter(MODE_TITLE, title_setup_pending, 5); status != goes_on) return status;
        }
        if ((route & select) != 0) {
            if (const int status = Enter(MODE_SELECT, select_setup_pending, 5); status != goes_on) return status;
        }
        if ((route & options) != 0) {
            if (const int status = Enter(MODE_OPTIONS, options_setup_pending, 5); status != goes_on) return status;
        }
        if ((route & ranking) != 0) {
            // Each visit shows the next stage behind the table: visit them all.
            for (int visit = 0; visit < 7; ++visit) {
                // Seven visits to the ranking screen, so each one shows the next stage behind the
                // table.
                if (const int status = Enter(MODE_RANKING, ranking_setup_pending, 3); status != goes_on) return status;
            }
        }
        if ((route & staff_roll) != 0) {
            if (const int status = Enter(MODE_STAFF_ROLL, staff_roll_setup_pending, 60); status != goes_on) {
                return status;
            }
        }
        if ((route & match) != 0) {
            // One person against the CPU: the person's side has the row under test.
            is_human = {1, 0};
            player_decided = {1, 0};
            // Both sides use the row under test, and the ladder's first opponent is the same
            // character.
            selection = {row, row};
            character_id = {row % character_id_count, row % character_id_count};
            ladder_order[0] = row % character_id_count;
            game_mode = MODE_MATCH_LOAD;
            // One frame in the load mode loads the match, after which the mode must be fight.
            if (const int status = Run_Frames(1); status != goes_on) return status;
            EXPECT_EQ(game_mode, MODE_FIGHT);
            if (const int status = Run_Frames(fight_frames); status != goes_on) return status;
        }
        if ((route & demo) != 0) {
            // The demo gets one frame to load plus the same frames as a fight.
            game_mode = MODE_DEMO_LOAD;
            if (const int status = Run_Frames(1 + fight_frames); status != goes_on) return status;
        }
        return goes_on;
    }

    // Long enough for the round to start and the CPU to hit and be hit.
    static constexpr int fight_frames = 400;
};

TEST_P(Hostile_Content, EndsWithItsCodeOrGoesOnSafely) {
    const Hostile_Case& c = GetParam();
    std::string omitted;
    fs::path replacement;
    if (c.omitted != nullptr) omitted = c.omitted;
    // For a texture case, the file left out is the model's first picture, found by parsing the
    // model.
    if (c.texture_of_model != nullptr) omitted = First_Texture_Of(c.texture_of_model);
    if (c.malformed != nullptr) {
        replacement = store->File_Of(c.malformed);
        ASSERT_FALSE(replacement.empty()) << "the generator made no file for " << c.malformed;
    }
    if (!omitted.empty()) {
        // Catches a case whose file name is not in the pack, since leaving out a file that does
        // not exist would test nothing.
        ASSERT_TRUE(fs::exists(pack_directory / omitted)) << omitted << " is no file of the pack";
    }

    Scratch_Pack pack(omitted, replacement);
    pack_test::Working_Directory inside(pack.Path());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The route runs only when start-up survived; otherwise start-up's exit status is the result.
    int status = Start_Up();
    if (status == goes_on) status = Run_Route(c.route, c.row);
    // Flushed so anything still buffered in stdout ends up in the capture.
    std::fflush(stdout);
    // Output counts from stdout, stderr and the fake platform's debugger line together.
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr() +
                                fake_platform().debug_output;

    EXPECT_EQ(status, c.status) << printed.substr(0, 2000);
    // A music track that cannot be played is no track: the table shows no
    // length for it, and the tracks beside it keep theirs.
    const std::string file = !omitted.empty() ? omitted : replacement.filename().string();
    int track = 0;
    // When the file is a music track, its length must read 0 while the next track keeps a positive
    // length.
    if (std::sscanf(file.c_str(), "TRACK%d.WAV", &track) == 1) {
        EXPECT_EQ(cd_audio.Cd_Get_Track_Length(track), 0) << file;
        EXPECT_GT(cd_audio.Cd_Get_Track_Length(track + 1), 0) << file;
    }
    // An empty message is found at position 0, so a case without one passes this check.
    EXPECT_NE(printed.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in:\n"
                                                           << printed.substr(0, 2000);
}

// Runs one test per table entry and names it with Test_Name.
INSTANTIATE_TEST_SUITE_P(Pack, Hostile_Content, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Hostile_Case>& param_info) { return Test_Name(param_info.param); });

// Every malformed kind the generator knows has its case, and no case names a
// kind it does not know.
TEST(Hostile_Content_Table, CoversEveryMalformedKind) {
    std::set<std::string> known;
    for (const Kind& kind : Generator_Kinds()) known.insert(kind.name);
    // An empty list means the generator printed nothing, and the comparison below would prove
    // nothing.
    ASSERT_FALSE(known.empty());
    std::set<std::string> covered;
    for (const Hostile_Case& c : Cases()) {
        if (c.malformed != nullptr) covered.insert(c.malformed);
    }
    // Set equality checks both directions: no kind lacks a case and no case names an unknown kind.
    EXPECT_EQ(covered, known);
}

}  // namespace
