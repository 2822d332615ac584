// The screens' sprite sets on the generated pack: what each set leaves
// loaded, what it leaves alone, and what a missing picture leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "tests/unit/character_loading_pack.h"

namespace {

using namespace pack_test;

class Sprite_Sets : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    // Textures and the selection globals are reset before and after each test, so no set starts
    // with another test's pictures or players.
    void SetUp() override {
        Release_All_Textures();
        model_texture_mode = 0;
        selection = {0, 0};
        character_id = {0, 0};
    }
    void TearDown() override {
        Release_All_Textures();
        selection = {0, 0};
        character_id = {0, 0};
    }

    // A sprite id leads to a slot through sprite_texture, the slot to a GL name through
    // texture_names, and the name to the recorded upload. The static empty vector is returned when
    // nothing was recorded, so the reference stays valid.
    static const std::vector<std::uint8_t>& Pixels_Of_Sprite(int id) {
        static const std::vector<std::uint8_t> none;
        const auto& textures = gl::recording().textures;
        const auto it = textures.find(texture_names[sprite_texture[static_cast<std::size_t>(id)]]);
        return it == textures.end() ? none : it->second.pixels;
    }
};

TEST_F(Sprite_Sets, EachSetLeavesExactlyItsOwnPicturesLoaded) {
    Working_Directory in_pack(pack_directory);
    // The three prop models load textures first, and prop_textures counts them. Only the staff
    // roll set keeps them: its count is 25 + prop_textures, while every other set's count is its
    // own pictures alone.
    for (int i = 0; i < 3; ++i) Load_3DSprite(prop_file_names[i], i);
    const int prop_textures = texture_count;
    ASSERT_GT(prop_textures, 0);
    struct Case {
        const char* name;
        int (*load)();
        int slots;
    };
    // The versus set adds a portrait and a name plate per player; the ranking
    // set the stage of its visit: two banners and five pictures.
    const Case cases[] = {
        {"fight", Load_Fight_Textures, 436},
        {"select", Load_Select_Textures, 82},
        {"versus", Load_Versus_Textures, 20 + 4},
        {"title", Load_Title_Textures, 37},
        {"staff roll", Load_Staff_Roll_Textures, 25 + prop_textures},
        {"ranking", Load_Ranking_Textures, 50 + 2 + 5},
        {"logo", Load_Logo_Textures, 6},
        {"options", Load_Options_Textures, 41},
        {"start-up notice", Load_Startup_Notice_Textures, 3},
    };
    // The second pass loads each set after every other set. texture_count must still equal the
    // set's own count, so no set inherits another's slots.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.load(), 1) << c.name;
            EXPECT_EQ(texture_count, c.slots) << c.name;
            EXPECT_EQ(model_texture_mode, 0) << c.name;
        }
    }
    const auto& textures = gl::recording().textures;
    const auto live = std::count_if(textures.begin(), textures.end(), [](const auto& t) { return !t.second.deleted; });
    // After the start-up notice set, only its 3 textures remain undeleted.
    EXPECT_EQ(live, 3);
}

TEST_F(Sprite_Sets, ASetNeverTouchesTheIdsOutsideItsTable) {
    Working_Directory in_pack(pack_directory);
    ASSERT_EQ(Load_Fight_Textures(), 1);
    // After the fight set, the title set must leave ids 0 to 289 as they were and point id 290 at
    // slot 0.
    const auto before = sprite_texture;
    ASSERT_EQ(Load_Title_Textures(), 1);
    for (std::size_t id = 0; id < 290; ++id) EXPECT_EQ(sprite_texture[id], before[id]) << id;
    EXPECT_NE(sprite_texture[290], before[290]);
    EXPECT_EQ(sprite_texture[290], 0u);  // the set's first picture, in the first slot
}

TEST_F(Sprite_Sets, BothCostumesShareTheirCharactersVersusPortrait) {
    Working_Directory in_pack(pack_directory);
    // With selection {3, 18} the test expects both players to show the same pixels for ids 94/96
    // and 95/97. With {3, 4}, ids 94 and 96 differ.
    selection = {3, 18};
    ASSERT_EQ(Load_Versus_Textures(), 1);
    EXPECT_FALSE(Pixels_Of_Sprite(94).empty());
    EXPECT_EQ(Pixels_Of_Sprite(94), Pixels_Of_Sprite(96));
    EXPECT_EQ(Pixels_Of_Sprite(95), Pixels_Of_Sprite(97));
    selection = {3, 4};
    ASSERT_EQ(Load_Versus_Textures(), 1);
    EXPECT_NE(Pixels_Of_Sprite(94), Pixels_Of_Sprite(96));
    EXPECT_EQ(sprite_quads[97].q[0].z, 2.0f * 1.0f + 2.0f);
}

TEST_F(Sprite_Sets, RankingVisitsShowSevenStagesInTurn) {
    Working_Directory in_pack(pack_directory);
    std::vector<int> shown;
    // Eight visits cover the 7-stage cycle once and come back to the first stage. The floor slot
    // is 52 each time, after the 50 set pictures and the 2 banners.
    for (int visit = 0; visit < 8; ++visit) {
        ASSERT_EQ(Load_Ranking_Textures(), 1);
        shown.push_back(character_id[0]);
        EXPECT_EQ(floor_mesh.texture_slot, 52) << "the stage goes behind the set and the banners";
    }
    const std::vector<int> cycle{4, 5, 7, 8, 9, 10, 11};
    // The first stage may be any in the cycle. Each later visit must be the next entry, wrapping
    // around, so a first stage of 10 goes 10, 11, 4, 5 and so on.
    const auto start = std::find(cycle.begin(), cycle.end(), shown[0]);
    ASSERT_NE(start, cycle.end());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], cycle[(static_cast<std::size_t>(start - cycle.begin()) + i) % cycle.size()]) << i;
    }
}

TEST_F(Sprite_Sets, AMissingRankingPictureEndsTheProgramBeforeTheStage) {
    // Without f7.bmp the program exits with 41 and writes "041". The floor slot and
    // character_id[0] keep their values, so the exit comes before any stage is chosen.
    Pack_Without pack({"f7.bmp"});
    Working_Directory in_pack(pack.Path());
    floor_mesh.texture_slot = 123;
    character_id[0] = 0;
    EXPECT_EQ(Exit_Status_Of([] { Load_Ranking_Textures(); }), 41);
    EXPECT_EQ(fake_platform().debug_output, "041");
    EXPECT_EQ(floor_mesh.texture_slot, 123);
    EXPECT_EQ(character_id[0], 0);
}

TEST_F(Sprite_Sets, AMissingPictureEndsTheSetAndKeepsTheRestUnloaded) {
    struct Case {
        const char* omitted;
        int (*load)();
        int first_unloaded, last_unloaded;
        std::string printed;
    };
    const Case cases[] = {
        {"sp1p.bmp", Load_Select_Textures, 73, 83, ""},
        {"tit1_21.bmp", Load_Title_Textures, 294, 314, "Title Texture Error\n"},
        {"vs_vs.bmp", Load_Versus_Textures, 88, 97, ""},
        {"mode.bmp", Load_Options_Textures, 27, 40, ""},
        {"logo.bmp", Load_Logo_Textures, 7, 7, ""},
    };
    for (const Case& c : cases) {
        Pack_Without pack({c.omitted});
        Working_Directory in_pack(pack.Path());
        // 999 marks ids the failing set must not overwrite.
        sprite_texture.fill(999);
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.load(), 0) << c.omitted;
        const std::string printed = testing::internal::GetCapturedStdout();
        // Only the title set's failure prints a line, and it must be the last output. No case
        // writes a debug code, unlike the exits.
        EXPECT_TRUE(printed.ends_with(c.printed)) << c.omitted << ": " << printed;
        for (int id = c.first_unloaded; id <= c.last_unloaded; ++id) {
            EXPECT_EQ(sprite_texture[static_cast<std::size_t>(id)], 999u) << c.omitted << " id " << id;
        }
        EXPECT_TRUE(fake_platform().debug_output.empty());
    }
}

}  // namespace
