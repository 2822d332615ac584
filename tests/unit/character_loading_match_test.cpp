// The match load of the per-frame routine on the generated pack: everything
// loads, and each file left out ends the program with its code.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "tests/unit/character_loading_pack.h"

namespace {

using namespace pack_test;

// Each test starts from a Ban-against-Ban match load with the preload motion already read, and
// TearDown puts the game back in its start-up mode.
class Match_Load : public ::testing::Test {
protected:
    // The fake platform scope is a member, so it exists before SetUp runs and stays until the test
    // ends; its debug_output is what the tests read for printed error codes.
    Fake_Platform_Scope platform;

    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Release_All_Textures();
        model_texture_mode = 0;
        fighters = {};
        // Two people play Ban against Ban on the first side's stage.
        is_human = {1, 1};
        versus_stage_side = 0;
        selection = {0, 0};
        character_id = {0, 0};
        game_mode = MODE_MATCH_LOAD;
        // The directory change lasts only until SetUp returns, so each test has to enter a pack
        // directory again before it loads anything.
        Working_Directory in_pack(pack_directory);
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
    }
    void TearDown() override {
        Release_All_Textures();
        model_texture_mode = 0;
        game_mode = MODE_STARTUP_NOTICE;
        fighters = {};
        is_human = {};
    }

    // The first texture a model or prop file lists.
    static std::string First_Texture_Of(const char* file, bool prop) {
        // The path is built from pack_directory, so the whole pack is read whatever the current
        // directory is.
        std::ifstream in(pack_directory / file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // With the count at 0, the first texture the parser lists goes to slot 0, which is the
        // name read below.
        texture_count = 0;
        const int parsed =
            prop ? Parse_3DSprite(bytes.data(), bytes.size(), file, 2) : Parse_3DM(bytes.data(), bytes.size(), file, 1);
        EXPECT_EQ(parsed, 1) << file;
        // The name is copied into a std::string before the release, so the value returned does not
        // depend on what the release leaves in the table.
        const std::string name = texture_file_names[0].data();
        Release_All_Textures();
        return name;
    }
};

TEST_F(Match_Load, TheWholeMatchLoadsFromThePack) {
    Working_Directory in_pack(pack_directory);
    // A full load is expected to end no program, which is reported as -1; on failure the
    // platform's debug output is shown.
    ASSERT_EQ(Step_Frame(), -1) << fake_platform().debug_output;
    EXPECT_EQ(game_mode, MODE_FIGHT);
    EXPECT_TRUE(fake_platform().debug_output.empty());
    // The fight set first, then the banners and the stage behind it.
    EXPECT_EQ(floor_mesh.texture_slot, 436 + 2);
    EXPECT_EQ(backdrop_mesh.texture_slots[2], 436 + 2 + 4);
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_GT(knights[p].max_vtx, 0) << p;
        EXPECT_GT(knights[p].max_face, 0) << p;
        EXPECT_GT(fighters[p].move_last_frame[0], fighters[p].move_first_frame[0]) << p;
        // The knights' face textures must come at or after slot 443, past the slots checked above.
        EXPECT_GE(knights[p].face_texture, 436u + 7u) << p;
    }
    for (const Polygon_Sprite& prop : polygon_sprites) EXPECT_GT(prop.max_face, 0);
    EXPECT_EQ(model_texture_mode, 0);
    EXPECT_LT(texture_count, texture_slot_count);
    // Track 2 is the same track that the music test gives character 0.
    EXPECT_EQ(cd_track, 2);  // the first side's character
}

TEST_F(Match_Load, EachFileLeftOutEndsTheProgramWithItsCode) {
    struct Case {
        std::string omitted;
        const char* code;
        int mode = MODE_MATCH_LOAD;
    };
    const Model_Row_Files& ban = Model_Row(0);
    // The First_Texture_Of calls run while this list is built, so they read the intact pack before
    // any file is left out. "life.bmp" appears twice because the expected code differs: 005 under
    // the demo load and 002 under the match load.
    const std::vector<Case> cases{
        {"t0.bmp", "002"},
        {"life.bmp", "005", MODE_DEMO_LOAD},
        {"life.bmp", "002"},
        {ban.model, "011"},
        {First_Texture_Of(ban.model, false), "012"},
        {ban.dm_face, "013"},
        {ban.vc_face, "014"},
        {prop_file_names[0], "015"},
        {First_Texture_Of(prop_file_names[2], true), "016"},
        {stage_01.floor, "018"},
        {character_stages[0].light_layer, "019"},
        {stage_01.backdrop[0], "021"},
        {stage_01.backdrop[1], "022"},
        {stage_01.backdrop[2], "023"},
    };
    for (const Case& c : cases) {
        Pack_Without pack({c.omitted});
        // This is declared after the pack, so it is destroyed first: the old directory is restored
        // before the scratch directory is removed.
        Working_Directory in_pack(pack.Path());
        // State is reset for every case, so textures and output from an earlier case's failed load
        // carry nothing over.
        Release_All_Textures();
        model_texture_mode = 0;
        fake_platform().debug_output.clear();
        // The demo load picks its own line-up; every case loads Ban against Ban.
        selection = {0, 0};
        game_mode = c.mode;
        // The returned status must be the code as a number, for example "011" → 11, and the debug
        // output must hold only that code.
        EXPECT_EQ(Step_Frame(), std::stoi(c.code)) << c.omitted;
        EXPECT_EQ(fake_platform().debug_output, c.code) << c.omitted;
    }
}

}  // namespace
