// Character and stage loading on the generated pack: which files a choice
// of character loads, its swing chains, its stage and its music.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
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

// A missing or unreadable file gives an empty vector, because the stream's iterator range is then
// empty.
std::vector<std::uint8_t> File_Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Members are built in order, so every test runs under the fake platform and inside the pack
// directory. The directory is put back before the platform scope ends.
class Character_Loading : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    Working_Directory directory{pack_directory};

    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Release_All_Textures();
        model_texture_mode = 0;
        fighters = {};
        selection = {0, 0};
        character_id = {0, 0};
        Matrix_Identity(view_matrix);
        ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
    }
    void TearDown() override {
        Release_All_Textures();
        fighters = {};
        selection = {0, 0};
        character_id = {0, 0};
    }

    // The row picks the costume, and the character is the row modulo 15. For example, row 21 is
    // character 6 and row 29 is character 14.
    static void Choose(int player, int row) {
        selection[static_cast<std::size_t>(player)] = row;
        character_id[static_cast<std::size_t>(player)] = row % 15;
    }
    // The texture names a model file lists, as its loader stores them.
    static std::vector<std::string> Model_Texture_Names(const char* model) {
        const auto bytes = File_Bytes(model);
        Release_All_Textures();
        // The parse starts at slot 900, and the scan below stops at the first empty name or at the
        // end of the table. So only the names this model listed are collected.
        const int start = texture_count = 900;
        EXPECT_EQ(Parse_3DM(bytes.data(), bytes.size(), model, 1), 1) << model;
        std::vector<std::string> names;
        for (int slot = start; slot < texture_slot_count && texture_file_names[static_cast<std::size_t>(slot)][0] != 0;
             ++slot) {
            names.emplace_back(texture_file_names[static_cast<std::size_t>(slot)].data());
        }
        // This returns the count to 0, so the next Load_Character fills slots from 0, where the
        // test compares names by index.
        texture_count = 0;
        return names;
    }
};

TEST_F(Character_Loading, ASecondCostumeLoadsItsOwnModelWithTheFirstCostumesMotion) {
    struct Case {
        int row;
        const char* model;
        int first_costume;
    };
    // Each row must load the named model with its textures in the file's order. Its timeline must
    // then match the one that loading row first_costume gives.
    const Case cases[] = {{6, "rabalt2p.3dm", 6}, {21, "rabalt.3dm", 6}, {15, "ban2p.3dm", 0}, {29, "banboss.3dm", 14}};
    for (const Case& c : cases) {
        const std::vector<std::string> expected_names = Model_Texture_Names(c.model);
        Release_All_Textures();
        Choose(0, c.row);
        Load_Character(0);
        ASSERT_FALSE(expected_names.empty());
        for (std::size_t i = 0; i < expected_names.size(); ++i) {
            EXPECT_EQ(std::string(texture_file_names[i].data()), expected_names[i]) << "row " << c.row;
        }
        // The timeline is copied because the next load overwrites motion_timeline[0].
        const std::vector<Timeline_Frame> timeline(motion_timeline[0].begin(), motion_timeline[0].end());
        Release_All_Textures();
        Choose(0, c.first_costume);
        Load_Character(0);
        // Only every 97th frame is compared.
        for (std::size_t f = 0; f < timeline_frame_count; f += 97) {
            ASSERT_EQ(motion_timeline[0][f].timeline_keyframe, timeline[f].timeline_keyframe) << "row " << c.row;
        }
    }
}

TEST_F(Character_Loading, SwingChainsTakeTheCharactersValuesSorted) {
    struct Expected {
        int chain, bone, low, high, flip;
    };
    // Character 10: its own chain 0, then character 3's chains 1..4.
    Choose(0, 10);
    Load_Character_Model(0);
    const Expected ten[] = {{0, 2, 0, 99, 1}, {1, 4, -120, 0, 0}, {2, 4, -120, 0, 0}, {3, 3, 0, 0, 0}, {4, 3, 0, 0, 0}};
    // The second pass checks the values after a reload of the same character, so a reload must
    // neither add to nor shift the chains.
    for (int load = 0; load < 2; ++load) {
        for (const Expected& e : ten) {
            const Swing_Chain& c = fighters[0].swing_chains[static_cast<std::size_t>(e.chain)];
            EXPECT_EQ(c.chain_active, 1) << e.chain;
            EXPECT_EQ(c.chain_bone, e.bone) << e.chain;
            EXPECT_EQ(c.chain_angle_min, e.low) << e.chain;
            EXPECT_EQ(c.chain_angle_max, e.high) << e.chain;
            EXPECT_EQ(c.chain_flip, e.flip) << e.chain;
        }
        Load_Character_Model(0);  // the same character again: the same values
    }

    // Angles given high first are stored sorted.
    Set_Swing_Chain(1, 2, 4, 120, 15, 1);
    const Swing_Chain high_first = fighters[1].swing_chains[2];
    Set_Swing_Chain(1, 2, 4, 15, 120, 1);
    EXPECT_EQ(high_first.chain_angle_min, 15);
    EXPECT_EQ(high_first.chain_angle_max, 120);
    EXPECT_EQ(fighters[1].swing_chains[2].chain_angle_min, 15);

    // A chain of the model that the character's table leaves alone keeps
    // the model's values: character 0 sets none, and this model has chain 0.
    fighters[1] = {};
    selection[1] = 1;
    character_id[1] = 0;
    Load_Character_Model(1);
    const Swing_Chain& kept = fighters[1].swing_chains[0];
    EXPECT_EQ(kept.chain_active, 1);
    EXPECT_EQ(kept.chain_bone, 4);
    EXPECT_EQ(kept.chain_flip, 1);
    EXPECT_EQ(kept.chain_angle_min, 0);
    EXPECT_EQ(kept.chain_angle_max, 0);
}

TEST_F(Character_Loading, EveryChainLinkHangsFromItsBoneAsSoonAsTheCharacterLoads) {
    Fighter& f = fighters[0];
    f.facing = 90;
    f.pos = {-5.0f, 3.2f, 0.0f};
    Choose(0, 2);  // five chains
    Load_Character(0);
    // The first frame a round shows, posed as the fight draws it.
    f.frame_cursor = f.move_first_frame[0];
    Build_Pose(0);
    Draw_Shadow_And_Pose(0);
    int hung = 0;
    for (std::size_t c = 0; c < 5; ++c) {
        const Swing_Chain& chain = f.swing_chains[c];
        if (chain.chain_active != 1) continue;
        ++hung;
        // The anchor is link 0's rest point carried through the chain's own bone.
        const Matrix_3x4& bone = bone_view_matrix[0][static_cast<std::size_t>(chain.chain_bone)];
        float bx = 0, by = 0, bz = 0;
        Transform_Point(bone, chain.chain_rest_x[0], chain.chain_rest_y[0], chain.chain_rest_z[0], bx, by, bz);
        for (int link = 0; link <= chain.chain_last_link; ++link) {
            // Chain links start at matrix slot 30, five per chain. For example, chain 2 link 1 is
            // slot 30 + 10 + 1 = 41.
            const Matrix_3x4& m = bone_view_matrix[0][30 + 5 * c + static_cast<std::size_t>(link)];
            float x = 0, y = 0, z = 0;
            // At rest every link frame is the root frame, whose rest point is
            // the anchor on the bone.
            Transform_Point(m, chain.chain_rest_x[0], chain.chain_rest_y[0], chain.chain_rest_z[0], x, y, z);
            EXPECT_NEAR(x, bx, 1e-4) << "chain " << c << " link " << link;
            EXPECT_NEAR(y, by, 1e-4) << "chain " << c << " link " << link;
            EXPECT_NEAR(z, bz, 1e-4) << "chain " << c << " link " << link;
            const Matrix_3x4& w = world_matrix[0][30 + 5 * c + static_cast<std::size_t>(link)];
            // The first three entries of the link's world matrix must not have shrunk to near
            // zero.
            const double length =
                std::sqrt(double{w.m[0]} * w.m[0] + double{w.m[1]} * w.m[1] + double{w.m[2]} * w.m[2]);
            EXPECT_GT(length, 0.5) << "chain " << c << " link " << link;
        }
    }
    // Inactive chains are skipped above, so this requires all five chains to be active.
    EXPECT_EQ(hung, 5);
}

TEST_F(Character_Loading, MissingMotionOrTablesArePrintedAndTheMatchGoesOn) {
    struct Case {
        const char* omitted;
        std::string printed;
    };
    const Case cases[] = {
        {"ban.fa3", "file open error ban.fa3\n0 FX3 Error\n"},
        {"PRELOAD.TBL", "Preload FX3 Table Error \n"},
        {"ban.tbl", "0 Table Error\n"},
    };
    for (const Case& c : cases) {
        Pack_Without pack({c.omitted});
        Working_Directory in_pack(pack.Path());
        Release_All_Textures();
        // The events are filled with 77 and the bonuses with 3, so the test can tell that the load
        // reset them even when a file is missing.
        for (auto& frame : motion_timeline[0]) frame.timeline_event = 77;
        fighters[0].throw_bonus_a = fighters[0].throw_bonus_b = 3;
        // Standard output is captured because these errors are printed there rather than to the
        // platform's debug output. The message must match exactly.
        testing::internal::CaptureStdout();
        EXPECT_EQ(Load_Character(0), 1) << c.omitted;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.omitted;
        EXPECT_EQ(fighters[0].throw_bonus_a, 0);
        EXPECT_EQ(fighters[0].throw_bonus_b, 0);
        // Events of frames that no loaded table reached are cleared.
        EXPECT_EQ(motion_timeline[0][timeline_frame_count - 1].timeline_event, 0) << c.omitted;
    }
}

TEST_F(Character_Loading, EachCharacterFightsOnItsStageWithBothBanners) {
    struct Case {
        int character;
        const char* stage;
        const char* light;
        int light_on;
    };
    // Each case gives a character's stage number, the light-layer picture it uses and the
    // light_layer_on value it should leave.
    const Case cases[] = {
        {0, "01", "WHITE", 0},  {1, "08", "WHITE", 0},  {2, "04", "WHITE", 0},  {3, "09", "WHITE", 0},
        {4, "10", "WHITE", 0},  {5, "05", "LIGHT", 1},  {6, "06", "WHITE", 0},  {7, "07", "LIGHT", 1},
        {8, "02", "LIGHT", 1},  {9, "03", "LIGHT", 1},  {10, "12", "LIGHT", 1}, {11, "11", "LIGHT", 1},
        {12, "12", "LIGHT", 1}, {13, "11", "LIGHT", 1}, {14, "11", "LIGHT", 1},
    };
    // A slot's picture, as uploaded, against a file's pixels.
    auto shows = [](int slot, const std::string& file) {
        const auto bytes = File_Bytes(file);
        const auto& textures = gl::recording().textures;
        const auto it = textures.find(texture_names[static_cast<std::size_t>(slot)]);
        return it != textures.end() && bytes.size() > 6 &&
               std::vector<std::uint8_t>(bytes.begin() + 6, bytes.end()) == it->second.pixels;
    };
    for (const Case& c : cases) {
        Release_All_Textures();
        // Light_layer_on starts as the opposite of the expected value, so the check proves that
        // Load_Stage wrote it.
        light_layer_on = 1 - c.light_on;
        // Side 1 gets the next character modulo 15, so character 14 faces character 0.
        character_id = {c.character, (c.character + 1) % 15};
        Load_Stage(0);
        const std::string nn = c.stage;
        EXPECT_TRUE(shows(floor_mesh.texture_slot, "DS" + nn + "_MA1.bmp")) << c.character;
        EXPECT_TRUE(shows(light_layer_mesh.texture_slot, std::string(c.light) + ".bmp")) << c.character;
        for (std::size_t panel = 0; panel < 3; ++panel) {
            EXPECT_TRUE(
                shows(backdrop_mesh.texture_slots[panel], "DS" + nn + "_BG" + std::to_string(panel + 1) + ".bmp"))
                << c.character << " panel " << panel;
        }
        EXPECT_EQ(light_layer_on, c.light_on) << c.character;
        // Seven textures are counted: the floor, the light layer, three backdrop panels and the
        // two banners checked below.
        EXPECT_EQ(texture_count, 7);
        EXPECT_EQ(sprite_quads[450].q[0].z, 42.0f);
        EXPECT_TRUE(
            shows(static_cast<int>(sprite_texture[450]), name_banner_files[static_cast<std::size_t>(c.character)]));
        EXPECT_TRUE(shows(static_cast<int>(sprite_texture[451]),
                          name_banner_files[static_cast<std::size_t>((c.character + 1) % 15)]));
    }
}

TEST_F(Character_Loading, ASideWithoutACharacterGetsNoStage) {
    light_layer_on = 5;
    // Side 1's character 15 is outside 0..14, so loading its stage must load a single banner,
    // leave sprite 451's texture alone and leave the light layer flag untouched.
    character_id = {3, 15};
    sprite_texture[451] = 777;
    Load_Stage(1);
    EXPECT_EQ(texture_count, 1);  // the one banner
    EXPECT_EQ(sprite_texture[451], 777u);
    EXPECT_EQ(light_layer_on, 5);
}

TEST_F(Character_Loading, EachCharacterPlaysItsOwnTrackAndTheSpecialsShareOne) {
    // Characters 0 to 9 get track character + 2 (for example, 9 → 11), while 10, 13 and 14 all
    // share track 17. Each case is played from both sides, with the other side set to character 0.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {5, 7}, {9, 11}, {10, 17}, {13, 17}, {14, 17}};
    for (auto [character, track] : cases) {
        character_id = {character, 0};
        Play_Character_Music(0);
        EXPECT_EQ(cd_track, track) << character;
        character_id = {0, character};
        Play_Character_Music(1);
        EXPECT_EQ(cd_track, track) << character;
    }
}

}  // namespace
