// The generated pack read back through the game's own loaders, with the pack
// as the working directory as when the game runs. Every file must load and
// no loader may print a word. The loaders also mend bad records without a
// word (a face that names a missing vertex is dropped, an unusable keyframe,
// event or move range becomes 0 or is ignored), so what they kept is
// compared with what the file holds: any difference is content the game
// would silently lose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

// ---------------------------------------------------------------------------
// Loading quietly.

struct Load_Result {
    int value = 0;
    std::string printed;  // stdout, stderr and the debugger stream
};

// Runs one load with everything it could print captured. A fatal exit
// (which the fake platform throws) counts as a failed load.
template <typename Load>
Load_Result Run_Load(Load&& load) {
    fake_platform().debug_output.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Load_Result result;
    try {
        result.value = load();
    } catch (const Exit_Requested& exit) {
        result.value = 0;
        result.printed = "[exit " + std::to_string(exit.status) + "] ";
    }
    result.printed += testing::internal::GetCapturedStdout();
    result.printed += testing::internal::GetCapturedStderr();
    result.printed += fake_platform().debug_output;
    return result;
}

// True when the load succeeded without printing anything.
template <typename Load>
bool Loads_Quietly(const std::string& what, Load&& load) {
    const Load_Result result = Run_Load(load);
    EXPECT_EQ(result.value, 1) << what << " failed to load; printed: " << result.printed;
    EXPECT_EQ(result.printed, "") << what << " printed while loading";
    return result.value == 1 && result.printed.empty();
}

// The game opens bare file names: the pack is its working directory.
class Pack_As_Working_Directory {
public:
    Pack_As_Working_Directory() : previous_(fs::current_path()) { fs::current_path(pack_directory); }
    ~Pack_As_Working_Directory() { fs::current_path(previous_); }
    Pack_As_Working_Directory(const Pack_As_Working_Directory&) = delete;
    Pack_As_Working_Directory& operator=(const Pack_As_Working_Directory&) = delete;

private:
    fs::path previous_;
};

class Content_Round_Trip : public ::testing::Test {
protected:
    void SetUp() override { Release_All_Textures(); }
    void TearDown() override { Release_All_Textures(); }

    Fake_Platform_Scope fake_;
    Pack_As_Working_Directory directory_;
};

// Differences between a file and what a loader kept: counted, with the first
// one described.
struct Losses {
    int count = 0;
    std::string first;
    void Check(const std::string& what, int expected, int kept) {
        if (expected == kept) return;
        if (count++ == 0) first = what + ": " + std::to_string(expected) + " expected, " + std::to_string(kept) + " kept";
    }
};

// ---------------------------------------------------------------------------
// Models and props.

struct Model_Counts {
    int vertices = 0, uvs = 0, faces = 0, max_tag = 0, textures = 0;
};

Model_Counts Counts_On_File(const std::string& name) {
    const Data d = Pack_File(name);
    Model_Counts c;
    std::size_t at = 0;
    auto count = [&](int& n, std::size_t record_size) {
        n = S32(d, at);
        at += 4 + record_size * static_cast<std::size_t>(n);
    };
    count(c.vertices, 28);
    count(c.uvs, 8);
    count(c.faces, 16);
    c.max_tag = S32(d, at);
    at += 4 + 132 * static_cast<std::size_t>(std::max(c.max_tag - 1, 0));
    count(c.textures, 14);
    return c;
}

// Every record of the file kept, and every face on a picture of the model's
// own texture list (loaded from `first_slot` on), not on an empty slot or a
// face picture.
template <typename Block>
void Expect_Whole_Model(const Block& block, const std::string& name, int first_slot) {
    const Model_Counts on_file = Counts_On_File(name);
    EXPECT_GT(on_file.vertices, 0) << name;
    EXPECT_GT(on_file.faces, 0) << name;
    EXPECT_EQ(block.max_vtx, on_file.vertices) << name;
    EXPECT_EQ(block.max_uv, on_file.uvs) << name;
    EXPECT_EQ(block.max_face, on_file.faces) << name << ": faces were dropped";
    EXPECT_EQ(block.max_tag, on_file.max_tag) << name;
    const auto own_textures = static_cast<std::uint32_t>(first_slot + on_file.textures);
    for (int f = 1; f <= block.max_face; ++f) {
        const Knight_Face& face = block.face[static_cast<std::size_t>(f)];
        EXPECT_TRUE(face.texture >= static_cast<std::uint32_t>(first_slot) && face.texture < own_textures)
            << name << " face " << f << " uses slot " << face.texture;
    }
}

// ---------------------------------------------------------------------------
// Frame tables: 8000 bytes of move tables, the last frame number, then the
// frames' keyframes, root offsets, events and attack values, block by block.

int Table_Frames(const Data& table) { return S16(table, 8000) + 1; }
int Table_Keyframe(const Data& t, int j) { return S16(t, 8004 + 2 * static_cast<std::size_t>(j)); }
int Table_Event(const Data& t, int j) {
    return S16(t, 8004 + 14 * static_cast<std::size_t>(Table_Frames(t)) + 2 * static_cast<std::size_t>(j));
}
int Table_Attack(const Data& t, int j) {
    return S16(t, 8004 + 16 * static_cast<std::size_t>(Table_Frames(t)) + 2 * static_cast<std::size_t>(j));
}

// The table's frames as they landed on the player's timeline from frame
// `first`: keyframes 0..`last_keyframe` of the file's own motion, moved up by
// `keyframe_base`, and every event and attack value as written.
void Expect_Frames_Kept(int player, const Data& table, const std::string& name, int first, int keyframe_base,
                        int last_keyframe) {
    Losses losses;
    for (int j = 0; j < Table_Frames(table); ++j) {
        const Timeline_Frame& kept = Timeline_At(player, first + j);
        const std::string frame = name + " frame " + std::to_string(j);
        const int keyframe = Table_Keyframe(table, j);
        losses.Check(frame + " keyframe within the motion", keyframe, std::clamp(keyframe, 0, last_keyframe));
        losses.Check(frame + " keyframe", keyframe + keyframe_base, kept.timeline_keyframe);
        losses.Check(frame + " event", Table_Event(table, j), kept.timeline_event);
        losses.Check(frame + " attack", Table_Attack(table, j), kept.timeline_attack);
    }
    EXPECT_EQ(losses.count, 0) << losses.first;
}

// Every range a character's table gives replaced the shared one; a range the
// loader finds unusable is ignored without a word.
void Expect_Ranges_Taken(int player, const Data& table, const std::string& name) {
    const Fighter& fighter = fighters[static_cast<std::size_t>(player)];
    const int shift = fighter.preload_last_frame + 1;
    Losses losses;
    for (int move = 0; move < move_table_entries; ++move) {
        const auto m = static_cast<std::size_t>(move);
        const std::string what = name + " move " + std::to_string(move);
        const int first = S16(table, 4 * m), last = S16(table, 4 * m + 2);
        if (first != 0 || last != 0) {
            losses.Check(what + " first frame", first + shift, fighter.move_first_frame[m]);
            losses.Check(what + " last frame", last + shift, fighter.move_last_frame[m]);
        }
        const int alt = S16(table, 4000 + 4 * m), followup = S16(table, 4000 + 4 * m + 2);
        if (alt != 0 || followup != 0) {
            losses.Check(what + " alternative frame", alt + shift, fighter.move_alt_first_frame[m]);
            losses.Check(what + " follow-up frame", followup + shift, fighter.move_followup_frame[m]);
        }
    }
    EXPECT_EQ(losses.count, 0) << losses.first;
}

bool Load_Shared_Motion() {
    return Loads_Quietly(preload_motion_file_name, [] { return Load_Preload_Motion(preload_motion_file_name); });
}

// ---------------------------------------------------------------------------

TEST_F(Content_Round_Trip, SharedMotionAndTableLoadWhole) {
    ASSERT_TRUE(Load_Shared_Motion());
    const int last_keyframe = U16(Pack_File(preload_motion_file_name), 0);
    EXPECT_GT(last_keyframe, 0);
    EXPECT_EQ(fighters[0].preload_last_keyframe, last_keyframe);
    EXPECT_EQ(fighters[1].preload_last_keyframe, last_keyframe);

    const Data table = Pack_File(preload_table_file_name);
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        ASSERT_TRUE(Loads_Quietly(preload_table_file_name,
                                  [player] { return Load_Preload_Table(preload_table_file_name, player); }));
        EXPECT_EQ(fighters[static_cast<std::size_t>(player)].preload_last_frame, Table_Frames(table) - 1);
        Expect_Frames_Kept(player, table, preload_table_file_name, 0, 0, last_keyframe);
    }
}

// Each model row as a match loads it, and the two fighters of the opening
// scene as the scene loads them: model, skeleton, own motion (refitting the
// shared motion to the skeleton), the shared table, then the own table.
TEST_F(Content_Round_Trip, EveryFighterLoadsWithItsMotionSkeletonAndTables) {
    struct Fighter_Load {
        int player;
        Model_Row_Files files;
    };
    std::vector<Fighter_Load> loads;
    for (int row = 0; row < model_row_count; ++row) loads.push_back({row % 2, Model_Row(row)});
    for (std::size_t i = 0; i < opening_fighter_files.size(); ++i) {
        const Opening_Fighter_Files& scene = opening_fighter_files[i];
        Model_Row_Files files = Model_Row(scene.character);
        files.motion = scene.motion;
        files.skeleton = scene.skeleton;
        files.table = scene.table;
        loads.push_back({static_cast<int>(i), files});
    }

    ASSERT_TRUE(Load_Shared_Motion());
    const int shared_keyframes = fighters[0].preload_last_keyframe + 1;
    for (const Fighter_Load& load : loads) {
        const int player = load.player;
        const Model_Row_Files& f = load.files;
        SCOPED_TRACE(std::string(f.model) + " " + f.motion + " as player " + std::to_string(player));
        const auto p = static_cast<std::size_t>(player);
        Release_All_Textures();
        gl::reset_recording();
        fighters[p].swing_chains = {};

        if (Loads_Quietly(f.model, [&] {
                Load_3DM(f.model, player, f.dm_face, f.vc_face, f.face_entry);
                return 1;
            })) {
            Expect_Whole_Model(knights[p], f.model, 0);
            EXPECT_EQ(texture_count, Counts_On_File(f.model).textures + 2) << "the skins and both face pictures";
        }

        // The bone links reach bone 20; a shorter skeleton would leave the
        // previous character's offsets in place.
        EXPECT_GE(S16(Pack_File(f.skeleton), 0), 20) << f.skeleton;
        Loads_Quietly(f.skeleton, [&] { return Load_Skeleton(f.skeleton); });

        const Data motion = Pack_File(f.motion);
        EXPECT_GE(U16(motion, 2), 20) << f.motion << ": bones past the motion's last keep older poses";
        const int own_last_keyframe = U16(motion, 0);
        if (!Loads_Quietly(f.motion, [&] { return Load_Motion(f.motion, f.skeleton, player); })) continue;
        // The refit holds what does not fit 16 bits at the limit: a joint
        // flung far off, which nothing reports.
        int held_at_limit = 0;
        for (int k = 0; k < shared_keyframes; ++k) {
            for (const Position_Key& position : preload_positions[p][static_cast<std::size_t>(k)]) {
                for (std::int16_t value : position) held_at_limit += value == INT16_MAX || value == INT16_MIN;
            }
        }
        EXPECT_EQ(held_at_limit, 0) << "shared positions refitted to " << f.skeleton << " out of range";
        if (!Loads_Quietly(preload_table_file_name, [&] { return Load_Preload_Table(preload_table_file_name, player); })) {
            continue;
        }
        if (!Loads_Quietly(f.table, [&] { return Load_Character_Table(f.table, player); })) continue;

        const Data table = Pack_File(f.table);
        Expect_Frames_Kept(player, table, f.table, fighters[p].preload_last_frame + 1, shared_keyframes, own_last_keyframe);
        Expect_Ranges_Taken(player, table, f.table);
    }
}

TEST_F(Content_Round_Trip, PropsLoadWhole) {
    for (int index = 0; index < 3; ++index) {
        const char* name = prop_file_names[index];
        Release_All_Textures();
        gl::reset_recording();
        if (!Loads_Quietly(name, [&] {
                Load_3DSprite(name, index);
                return 1;
            })) {
            continue;
        }
        Expect_Whole_Model(polygon_sprites[static_cast<std::size_t>(index)], name, 0);
        EXPECT_EQ(texture_count, Counts_On_File(name).textures) << name;
    }
}

// The two files fill the two columns of one path that has one frame count,
// so they must hold the same number of points; an eye on its own look-at
// point gives no view direction.
TEST_F(Content_Round_Trip, CameraPathsFillBothColumnsOfTheOpeningPath) {
    struct Column_Load {
        const char* file;
        int column;
    };
    // In the start-up's order: the eye first, then the look-at point.
    constexpr Column_Load columns[] = {{opening_camera_eye_file_name, 1}, {opening_camera_target_file_name, 0}};
    for (const Column_Load& c : columns) {
        ASSERT_TRUE(Loads_Quietly(c.file, [&] { return Load_Camera_Path(c.file, 1, c.column); }));
        EXPECT_EQ(camera_paths[1].frame_count, S16(Pack_File(c.file), 0)) << c.file << ": points were cut";
    }
    EXPECT_EQ(S16(Pack_File(opening_camera_eye_file_name), 0), S16(Pack_File(opening_camera_target_file_name), 0));
    const Camera_Path& path = camera_paths[1];
    int eye_on_target = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(path.frame_count); ++k) {
        if (path.x[k][0] == path.x[k][1] && path.y[k][0] == path.y[k][1] && path.z[k][0] == path.z[k][1]) ++eye_on_target;
    }
    EXPECT_EQ(eye_on_target, 0);
}

// Every screen's sprite set in its own batch of texture slots, as the screens
// load them; then the pictures loaded one by one: portraits, stages, banners
// and the opening scene's own. (Skins and face pictures load with the models.)
TEST_F(Content_Round_Trip, EveryPictureLoadsAsASprite) {
    struct Sprite_Set {
        const char* screen;
        std::span<const Sprite_Set_Entry> entries;
    };
    const Sprite_Set sets[] = {
        {"fight", fight_sprite_set},      {"select", select_sprite_set},   {"versus", versus_sprite_set},
        {"title", title_sprite_set},      {"staff roll", staff_roll_sprite_set}, {"ranking", ranking_sprite_set},
        {"logo", logo_sprite_set},        {"options", options_sprite_set}, {"start-up notice", startup_notice_sprite_set},
    };
    auto expect_sprite = [](const char* file, int id, float depth) {
        if (!Loads_Quietly(file, [&] { return Load_Raster(file, id, depth); })) return;
        const auto i = static_cast<std::size_t>(id);
        EXPECT_TRUE(sprite_width[i] > 0 && sprite_height[i] > 0) << file;
    };
    for (const Sprite_Set& set : sets) {
        SCOPED_TRACE(set.screen);
        Release_All_Textures();
        gl::reset_recording();
        std::set<int> ids;
        for (const Sprite_Set_Entry& entry : set.entries) {
            EXPECT_TRUE(ids.insert(entry.id).second) << "sprite " << entry.id << " loaded twice";
            expect_sprite(entry.file, entry.id, entry.depth);
        }
    }

    std::set<std::string> pictures;
    for (const Versus_Portrait_Files& files : versus_portrait_files) {
        pictures.insert(files.portrait);
        pictures.insert(files.name_plate);
    }
    for (const Stage_Pictures* stage : all_stage_pictures) {
        pictures.insert(stage->floor);
        pictures.insert(std::begin(stage->backdrop), std::end(stage->backdrop));
    }
    for (const Character_Stage& stage : character_stages) pictures.insert(stage.light_layer);
    pictures.insert(name_banner_files.begin(), name_banner_files.end());
    for (const char* picture : {opening_floor_file_name, opening_banner_file_name, opening_white_file_name}) {
        pictures.insert(picture);
    }
    Release_All_Textures();
    gl::reset_recording();
    for (const std::string& picture : pictures) expect_sprite(picture.c_str(), 450, 20.0f);
}

TEST_F(Content_Round_Trip, EveryEffectAndTrackParses) {
    std::vector<std::string> names;
    char name[32];
    for (int id = 0; id < sound_effect_count; ++id) {
        std::snprintf(name, sizeof name, id < 100 ? sound_file_format_low : sound_file_format_high, id);
        names.emplace_back(name);
    }
    for (int track = first_music_track; track <= last_music_track; ++track) {
        std::snprintf(name, sizeof name, music_track_file_format, track);
        names.emplace_back(name);
    }
    for (const std::string& file : names) {
        const Data bytes = Pack_File(file);
        Wav_Format format;
        std::span<const std::uint8_t> samples;
        Loads_Quietly(file, [&] { return Parse_Wav(bytes, &format, &samples) ? 1 : 0; });
    }
}

// The start-up's own load of all 178 effects, onto the fake audio output.
TEST_F(Content_Round_Trip, EveryEffectLoadsAtStartUp) {
    Loads_Quietly("the sound effects", [] { return Sound_Startup(); });
    ASSERT_EQ(fake_platform().voices.size(), static_cast<std::size_t>(sound_effect_count));
    for (std::size_t v = 0; v < fake_platform().voices.size(); ++v) {
        EXPECT_FALSE(fake_platform().voices[v].samples.empty()) << "effect " << v;
    }
}

}  // namespace
