// Model and prop files: fields, jiggle and chain derivation, the capacity
// and index checks, and the textures of a fighter's model.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "tests/support/fake_platform.h"
#include "tests/unit/assets_test_bytes.h"

namespace {

// A vertex record as Bytes writes it: position, then a tag that names a bone, the jiggle group or
// a chain link; Bytes puts a fixed normal of (0, 1, 0) between them, which the field test reads
// back as normal_y 1.0.
struct Test_Vertex {
    float x, y, z;
    int tag;
};
struct Test_Face {
    // Vertex and uv indices are 1-based, so a 0 here names no record; Bytes writes them as
    // unsigned 16-bit values.
    std::array<int, 3> v;
    std::array<int, 3> uv;
    // An index into the model's own texture list; the parser adds the slot the load began at, so
    // with texture_count 7 list entry 1 becomes slot 8.
    int texture;
};

// A small model; the counts written can be overridden to lie about the
// records that follow.
struct Test_Model {
    std::vector<Test_Vertex> vertices;
    std::vector<std::array<float, 2>> uvs;
    std::vector<Test_Face> faces;
    int max_tag = 1;
    std::vector<std::string> textures;
    // When set, these counts are written in place of the real sizes so a test can make a file
    // claim more or fewer records than follow, or a negative count.
    std::optional<int> vertex_count, uv_count, face_count, texture_count_written;

    // Lays the file out in the parser's order: vertex count and 28-byte vertices, uv count and
    // float pairs, face count and 16-byte faces, the tag count with one block per tag from 2 on,
    // then the texture count and fixed-width names.
    Test_Bytes Bytes() const {
        Test_Bytes b;
        b.S32(vertex_count.value_or(static_cast<int>(vertices.size())));
        for (const Test_Vertex& v : vertices) {
            b.F32(v.x).F32(v.y).F32(v.z).F32(0.0f).F32(1.0f).F32(0.0f).S32(v.tag);
        }
        b.S32(uv_count.value_or(static_cast<int>(uvs.size())));
        for (const auto& uv : uvs) b.F32(uv[0]).F32(uv[1]);
        b.S32(face_count.value_or(static_cast<int>(faces.size())));
        for (const Test_Face& f : faces) {
            for (int v : f.v) b.U16(v);
            for (int uv : f.uv) b.U16(uv);
            b.S32(f.texture);
        }
        b.S32(max_tag);
        // Tag blocks start at 2, so a max_tag of 0 or 1 writes no block at all; each block is 24
        // box-corner floats valued tag * 100 + i, so tag 2's corner 23 reads 223.
        for (int tag = 2; tag <= max_tag; ++tag) {
            for (int i = 0; i < 24; ++i) b.F32(static_cast<float>(tag * 100 + i));
            // Shadow corner indices cycle 0 to 7, which stays inside the range the parser keeps;
            // entry 9 of tag 2 is 9 % 8 = 1.
            for (int i = 0; i < 18; ++i) b.U16(i % 8);
        }
        b.S32(texture_count_written.value_or(static_cast<int>(textures.size())));
        // Each name takes a 14-byte field, and names are written for the real list even when
        // texture_count_written says otherwise.
        for (const std::string& name : textures) b.Text(name, 14);
        return b;
    }
};

// A triangle on bone 2 with one texture: the smallest useful model.
Test_Model Triangle_Model() {
    Test_Model m;
    // Every vertex is tagged 2, so bone 2 is both the first and last bone the parse reports.
    m.vertices = {{1, 2, 3, 2}, {4, 5, 6, 2}, {7, 8, 9, 2}};
    // The parser scales uv bytes by 255, so 255 reads back as 1.0 and 0 as 0.0.
    m.uvs = {{0, 0}, {255, 0}, {255, 255}};
    m.faces = {{{1, 2, 3}, {1, 2, 3}, 0}};
    m.max_tag = 2;
    m.textures = {"SKIN.bmp"};
    return m;
}

class Model_Files : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    // The parsers write into globals, so every test starts from zeroed knights, sprites, fighters
    // and texture names; looping tests call SetUp again between cases for the same reason.
    void SetUp() override {
        std::memset(&knights, 0, sizeof knights);
        std::memset(&polygon_sprites, 0, sizeof polygon_sprites);
        fighters = {};
        texture_count = 0;
        for (auto& name : texture_file_names) name.fill('\0');
    }

    // Returns the parser's result, 1 for a stored model and 0 for a refused one; the file name
    // passed is the one the warnings print.
    static int Parse_Knight(const Test_Bytes& b, int player = 0) {
        return Parse_3DM(b.Data(), b.Size(), "test.3dm", player);
    }
    static int Parse_Prop(const Test_Bytes& b, int index = 0) {
        return Parse_3DSprite(b.Data(), b.Size(), "prop.3dm", index);
    }
    // Captures what the call prints to stdout; an ASSERT inside run only ends run, and the test
    // goes on to check the captured text.
    static std::string Printed(const std::function<void()>& run) {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(Model_Files, ReadsEveryFieldOfAFighterModel) {
    // Starting at slot 7 shows that face textures and stored names are offset by the current
    // texture_count while the count itself stays unchanged.
    texture_count = 7;
    Test_Model m = Triangle_Model();
    m.textures = {"SKIN.bmp", "FACE.bmp"};
    // A second face on texture list entry 1, so face[2] and slot 8 can be checked alongside
    // face[1] and slot 7.
    m.faces.push_back({{3, 2, 1}, {3, 2, 1}, 1});
    ASSERT_EQ(Parse_Knight(m.Bytes(), 1), 1);

    const Knight& k = knights[1];
    EXPECT_EQ(k.max_vtx, 3);
    EXPECT_EQ(k.max_uv, 3);
    EXPECT_EQ(k.max_face, 2);
    EXPECT_EQ(k.max_tag, 2);
    EXPECT_EQ(k.vertex[2].x, 4.0f);
    EXPECT_EQ(k.vertex[2].z, 6.0f);
    EXPECT_EQ(k.vertex[2].normal_y, 1.0f);
    EXPECT_EQ(k.vertex[2].tag, 2);
    EXPECT_EQ(k.uv[2].u, 1.0f);
    EXPECT_EQ(k.uv[3].v, 1.0f);
    EXPECT_EQ(k.face[2].vertex, (std::array<std::uint16_t, 3>{3, 2, 1}));
    EXPECT_EQ(k.face[1].texture, 7u);  // list index plus the slot the load began at
    EXPECT_EQ(k.face[2].texture, 8u);
    EXPECT_EQ(k.bone_box_corners[2][23], 223.0f);
    EXPECT_EQ(k.shadow_tris[2][9], 1);
    EXPECT_STREQ(texture_file_names[7].data(), "SKIN.bmp");
    EXPECT_STREQ(texture_file_names[8].data(), "FACE.bmp");
    EXPECT_EQ(fighters[1].first_bone, 2);
    EXPECT_EQ(fighters[1].last_bone, 2);
    EXPECT_EQ(texture_count, 7);  // the parse uploads nothing
}

TEST_F(Model_Files, JiggleWeightIsHeightAboveTheLowestJiggleVertex) {
    Test_Model m = Triangle_Model();
    m.vertices.push_back({0, 0, 2.5f, 21});
    m.vertices.push_back({0, 0, 1.0f, 21});
    m.vertices.push_back({0, 0, 4.0f, 21});
    ASSERT_EQ(Parse_Knight(m.Bytes()), 1);
    EXPECT_EQ(fighters[0].has_jiggle, 1);
    EXPECT_EQ(knights[0].vertex[4].jiggle_weight, 1.5f);
    EXPECT_EQ(knights[0].vertex[5].jiggle_weight, 0.0f);
    EXPECT_EQ(knights[0].vertex[6].jiggle_weight, 3.0f);
    EXPECT_EQ(knights[0].vertex[1].jiggle_weight, 0.0f);  // not in the group
}

TEST_F(Model_Files, JiggleGroupOnOneLevelDoesNotMoveAndNoGroupLeavesTheFlag) {
    // Two jiggle vertices at the same height have a spread of zero, so both get weight 0.
    Test_Model flat = Triangle_Model();
    flat.vertices.push_back({0, 0, 2.0f, 21});
    flat.vertices.push_back({5, 5, 2.0f, 21});
    ASSERT_EQ(Parse_Knight(flat.Bytes(), 0), 1);
    EXPECT_EQ(knights[0].vertex[4].jiggle_weight, 0.0f);
    EXPECT_EQ(knights[0].vertex[5].jiggle_weight, 0.0f);

    // A model with no tag-21 vertex must leave has_jiggle at 0 for that fighter.
    ASSERT_EQ(Parse_Knight(Triangle_Model().Bytes(), 1), 1);
    EXPECT_EQ(fighters[1].has_jiggle, 0);
}

TEST_F(Model_Files, ChainTagsSetUpChainsAndTheirRestPoints) {
    Test_Model m = Triangle_Model();
    // Chain tags in these cases map to chain (tag - 30) / 5 and link (tag - 30) % 5, so 38 gives
    // chain 1 link 3 and 35 chain 1 link 0.
    m.vertices.push_back({1, 1, 1, 38});  // chain 1, link 3
    m.vertices.push_back({2, 2, 2, 38});  // same link: the later one wins
    m.vertices.push_back({9, 9, 9, 35});  // chain 1, link 0
    // Preset to a lower link, so the check below shows the parse raises chain_last_link to the
    // highest link it meets.
    fighters[0].swing_chains[1].chain_last_link = 1;
    ASSERT_EQ(Parse_Knight(m.Bytes()), 1);

    const Swing_Chain& c = fighters[0].swing_chains[1];
    EXPECT_EQ(c.chain_active, 1);
    EXPECT_EQ(c.chain_bone, 4);
    EXPECT_EQ(c.chain_flip, 1);
    EXPECT_EQ(c.chain_angle_min, 0);
    EXPECT_EQ(c.chain_angle_max, 0);
    EXPECT_EQ(c.chain_last_link, 3);  // highest link met, links 1 and 2 have no vertex
    EXPECT_EQ(c.chain_rest_x[3], 2.0f);
    EXPECT_EQ(c.chain_rest_z[0], 9.0f);
    // Only chains that have a tagged vertex are switched on.
    EXPECT_EQ(fighters[0].swing_chains[0].chain_active, 0);

    // A chain that a character set before keeps its parameters.
    fighters[1].swing_chains[1].chain_active = 1;
    fighters[1].swing_chains[1].chain_bone = 9;
    // For a chain already marked active the parse keeps bone and limits, though rest points still
    // come from the vertices.
    ASSERT_EQ(Parse_Knight(m.Bytes(), 1), 1);
    EXPECT_EQ(fighters[1].swing_chains[1].chain_bone, 9);
}

TEST_F(Model_Files, VertexOnNoBoneOrChainIsParkedAndItsFacesDropped) {
    struct Case {
        int tag;
        bool message;
    };
    // Tags 55 and 80 fall past the chains, so the message prints (55 - 30) / 5 = 5 and (80 - 30) /
    // 5 = 10; 25, 1 and -4 are parked without any message.
    for (const Case& c : {Case{55, true}, Case{80, true}, Case{25, false}, Case{1, false}, Case{-4, false}}) {
        SetUp();
        Test_Model m = Triangle_Model();
        m.vertices.push_back({5, 5, 5, c.tag});
        // The face through vertex 4 must be dropped, and the face after it must move into slot 2.
        m.faces.push_back({{1, 2, 4}, {1, 2, 3}, 0});
        m.faces.push_back({{3, 2, 1}, {1, 2, 3}, 0});
        std::string printed;
        printed = Printed([&] { ASSERT_EQ(Parse_Knight(m.Bytes()), 1); });
        EXPECT_EQ(printed.find("flag_index_number over") != std::string::npos, c.message) << c.tag;
        if (c.message) {
            EXPECT_EQ(printed, "\r\rtest.3dm file flag_index_number over(" + std::to_string((c.tag - 30) / 5) + ")\r\r\n");
        }
        EXPECT_EQ(knights[0].max_vtx, 4);
        // A parked vertex is retagged to 3 and has x zeroed rather than being removed, so the
        // vertex count stays 4.
        EXPECT_EQ(knights[0].vertex[4].tag, 3) << c.tag;
        EXPECT_EQ(knights[0].vertex[4].x, 0.0f);
        EXPECT_EQ(knights[0].max_face, 2) << c.tag;
        EXPECT_EQ(knights[0].face[2].vertex[0], 3);
    }
}

// The prop parser stores tags as read: no jiggle weight, no chain, and nothing written into the
// fighters.
TEST_F(Model_Files, PropTagsAreNotInterpreted) {
    Test_Model m = Triangle_Model();
    m.vertices.push_back({0, 0, 1, 21});
    m.vertices.push_back({0, 0, 1, 90});
    m.max_tag = 4;
    ASSERT_EQ(Parse_Prop(m.Bytes(), 2), 1);
    const Polygon_Sprite& s = polygon_sprites[2];
    EXPECT_EQ(s.max_vtx, 5);
    EXPECT_EQ(s.vertex[5].tag, 90);
    EXPECT_EQ(s.vertex[4].jiggle_weight, 0.0f);
    EXPECT_EQ(s.bone_box_corners[4][0], 400.0f);
    EXPECT_EQ(fighters[0].has_jiggle, 0);
    EXPECT_EQ(fighters[0].last_bone, 0);
}

// Counts past an array: the warning, the excess skipped with the file
// position kept, nothing stored past the array.
TEST_F(Model_Files, CountsPastTheArraysAreWarnedAndCut) {
    {
        Test_Model m = Triangle_Model();
        // 950 vertices against room for 899, with records 899 and 900 marked by tags 3 and 4, so
        // it is plain which one lands in the last slot.
        m.vertices.resize(950, {1, 1, 1, 2});
        m.vertices[898] = {8, 9, 8, 3};
        m.vertices[899] = {7, 7, 7, 4};
        const std::string printed = Printed([&] { ASSERT_EQ(Parse_Knight(m.Bytes(), 1), 1); });
        EXPECT_EQ(printed, "Load_3DM ERROR(test.3dm): Knight[1].max_vtx is too large!!!\r\n");
        EXPECT_EQ(knights[1].max_vtx, 899);
        // Slot 899 holds the 899th record (tag 3) since slots are 1-based; record 900 with tag 4
        // is skipped.
        EXPECT_EQ(knights[1].vertex[899].tag, 3);
        EXPECT_EQ(knights[1].max_uv, 3);  // still in step after the skipped records
        EXPECT_EQ(knights[1].uv[2].u, 1.0f);
        EXPECT_STREQ(texture_file_names[0].data(), "SKIN.bmp");
    }
    {
        Test_Model m = Triangle_Model();
        // 900 uvs against room for 899; the faces after them must still parse, as max_face 1
        // shows.
        m.uvs.resize(900, {51, 51});
        const std::string printed = Printed([&] { ASSERT_EQ(Parse_Knight(m.Bytes()), 1); });
        EXPECT_EQ(printed, "Load_3DM ERROR(test.3dm): Knight[0].max_uv is too large!!!\r\n");
        EXPECT_EQ(knights[0].max_uv, 899);
        EXPECT_EQ(knights[0].max_face, 1);
    }
    {
        Test_Model m = Triangle_Model();
        // 1003 faces against the prop's 999 slots; record 999 is marked so the last stored face
        // can be told apart.
        m.faces.resize(1003, {{1, 2, 3}, {1, 1, 1}, 0});
        m.faces[998] = {{3, 3, 3}, {1, 1, 1}, 0};
        const std::string printed = Printed([&] { ASSERT_EQ(Parse_Prop(m.Bytes(), 1), 1); });
        EXPECT_EQ(printed, "Load_3DSprite ERROR(prop.3dm): Polygon_Sprite[1].max_face is too large!!!\r\n");
        EXPECT_EQ(polygon_sprites[1].max_face, 999);
        EXPECT_EQ(polygon_sprites[1].face[999].vertex[0], 3);
        EXPECT_EQ(polygon_sprites[1].max_tag, 2);
    }
    {
        Test_Model m = Triangle_Model();
        // Tags 22 to 25 are past the knight's 21 box slots; their blocks are read past, so the
        // texture list after them still parses.
        m.max_tag = 25;
        const std::string printed = Printed([&] { ASSERT_EQ(Parse_Knight(m.Bytes()), 1); });
        EXPECT_EQ(printed, "Load_3DM ERROR(test.3dm): Knight[0].max_tag is too large!!!\r\n");
        EXPECT_EQ(knights[0].max_tag, 21);
        EXPECT_EQ(fighters[0].last_bone, 21);
        EXPECT_EQ(knights[0].bone_box_corners[21][0], 2100.0f);
        EXPECT_STREQ(texture_file_names[0].data(), "SKIN.bmp");
    }
    {
        // A prop has box room for tags up to 4 only.
        Test_Model m = Triangle_Model();
        // Tags 5 and 6 are read past; tag 4 is the last one whose box is stored.
        m.max_tag = 6;
        const std::string printed = Printed([&] { ASSERT_EQ(Parse_Prop(m.Bytes(), 0), 1); });
        EXPECT_EQ(printed, "Load_3DSprite ERROR(prop.3dm): Polygon_Sprite[0].max_tag is too large!!!\r\n");
        EXPECT_EQ(polygon_sprites[0].max_tag, 4);
        EXPECT_EQ(polygon_sprites[0].bone_box_corners[4][0], 400.0f);
        EXPECT_EQ(polygon_sprites[0].uv[1].u, 0.0f);  // the block after the boxes is untouched
        EXPECT_EQ(polygon_sprites[0].uv[2].u, 1.0f);
    }
}

TEST_F(Model_Files, TagCountOfOneOrLessReadsNoBlock) {
    // With no tag blocks the count is stored as given, and last_bone takes the same value.
    for (int max_tag : {0, 1}) {
        Test_Model m = Triangle_Model();
        m.max_tag = max_tag;
        ASSERT_EQ(Parse_Knight(m.Bytes()), 1);
        EXPECT_EQ(knights[0].max_tag, max_tag);
        EXPECT_EQ(fighters[0].last_bone, max_tag);
        EXPECT_STREQ(texture_file_names[0].data(), "SKIN.bmp");
    }
}

TEST_F(Model_Files, FacesNamingRecordsThatAreNotThereAreDropped) {
    struct Case {
        const char* what;
        Test_Face face;
    };
    // Each case puts one bad face between two good ones; the third face's uv indices of 0 are
    // kept, so only vertex index 0 is refused.
    const Case cases[] = {
        {"vertex 0", {{0, 2, 3}, {1, 2, 3}, 0}},
        {"vertex past the count", {{1, 2, 4}, {1, 2, 3}, 0}},
        {"uv past the count", {{1, 2, 3}, {1, 2, 4}, 0}},
        {"negative texture", {{1, 2, 3}, {1, 2, 3}, -1}},
        {"texture past the last slot", {{1, 2, 3}, {1, 2, 3}, 1000}},
    };
    for (const Case& c : cases) {
        SetUp();
        Test_Model m = Triangle_Model();
        m.faces = {{{1, 2, 3}, {1, 2, 3}, 0}, c.face, {{3, 1, 2}, {0, 0, 0}, 0}};
        ASSERT_EQ(Parse_Knight(m.Bytes()), 1) << c.what;
        EXPECT_EQ(knights[0].max_face, 2) << c.what;
        EXPECT_EQ(knights[0].face[2].vertex[0], 3) << c.what;  // the next face closed up
    }
}

TEST_F(Model_Files, ShadowTriangleWithACornerPastSevenIsFlattened) {
    Test_Bytes b;
    // A file with no vertices, uvs or faces and one tag block: 96 zero bytes are tag 2's 24 box
    // floats, then 18 shadow indices with entry 4 set to 9.
    b.S32(0).S32(0).S32(0).S32(2);
    b.Zeros(96);
    for (int i = 0; i < 18; ++i) b.U16(i == 4 ? 9 : i % 8);
    b.S32(0);
    ASSERT_EQ(Parse_Knight(b), 1);
    const Shadow_Tris& tris = knights[0].shadow_tris[2];
    // Corners are grouped in threes, so the 9 at entry 4 zeroes the whole triangle 3 to 5 while
    // entry 6 keeps 6 % 8 = 6.
    EXPECT_EQ(tris[3], 0);
    EXPECT_EQ(tris[4], 0);
    EXPECT_EQ(tris[5], 0);
    EXPECT_EQ(tris[6], 6);
}

TEST_F(Model_Files, TextureNamesStopAtTheLastSlotAndAreAlwaysTerminated) {
    // Only slots 998 and 999 are free, so two of the four names fit and the rest trigger the
    // warning.
    texture_count = 998;
    Test_Model m = Triangle_Model();
    // The 16-character name checks that a stored name is cut to 13 characters and terminated.
    m.textures = {"A.bmp", "ABCDEFGHIJKLMNOP", "C.bmp", "D.bmp"};
    texture_file_names[997] = {'k', 'e', 'e', 'p'};
    const std::string printed = Printed([&] { ASSERT_EQ(Parse_Knight(m.Bytes()), 1); });
    EXPECT_EQ(printed, "Load_3DM ERROR(test.3dm): Max_Texture is too large!!!\r\n");
    // Slots before the load's start are left as they were.
    EXPECT_STREQ(texture_file_names[997].data(), "keep");
    EXPECT_STREQ(texture_file_names[998].data(), "A.bmp");
    EXPECT_STREQ(texture_file_names[999].data(), "ABCDEFGHIJKLM");
}

TEST_F(Model_Files, BrokenFilesStoreNothing) {
    const Test_Bytes good = Triangle_Model().Bytes();
    std::vector<std::pair<const char*, Test_Bytes>> cases;
    // Cuts at the start, inside the vertex count, inside the first vertex, and one byte short of
    // the end.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{30}, good.Size() - 1}) {
        Test_Bytes b = good;
        b.data.resize(cut);
        cases.emplace_back("cut short", b);
    }
    auto with = [](auto change) {
        Test_Model m = Triangle_Model();
        change(m);
        return m.Bytes();
    };
    cases.emplace_back("negative vertices", with([](Test_Model& m) { m.vertex_count = -1; }));
    cases.emplace_back("negative uvs", with([](Test_Model& m) { m.uv_count = -3; }));
    // The lowest int32 value, so a negative check that negates or adds to the count would
    // overflow.
    cases.emplace_back("negative faces", with([](Test_Model& m) { m.face_count = -2147483647 - 1; }));
    cases.emplace_back("negative tag", with([](Test_Model& m) { m.max_tag = -1; }));
    cases.emplace_back("negative textures", with([](Test_Model& m) { m.texture_count_written = -1; }));
    // A count far larger than the bytes that follow, which must be refused before anything is
    // stored.
    cases.emplace_back("count past the end", with([](Test_Model& m) { m.face_count = 1000000; }));
    for (const auto& [what, bytes] : cases) {
        // A marker that a refused parse must leave in place; vertex[1].x stays 0 although the good
        // file's first vertex has x 1.
        knights[0].max_vtx = 77;
        EXPECT_EQ(Parse_Knight(bytes), 0) << what;
        EXPECT_EQ(Parse_Prop(bytes), 0) << what;
        EXPECT_EQ(knights[0].max_vtx, 77) << what;
        EXPECT_EQ(knights[0].vertex[1].x, 0.0f) << what;
        EXPECT_EQ(polygon_sprites[0].max_vtx, 0) << what;
        EXPECT_EQ(texture_file_names[0][0], '\0') << what;
    }
}

// The file paths: textures upload into consecutive slots, the face entry and
// the two face pictures follow; failures end the program with their codes.
class Model_Loading : public Model_Files {
protected:
    // Taken when the fixture is built, before SetUp changes directory, so TearDown can return to
    // it.
    std::filesystem::path old_directory = std::filesystem::current_path();
    std::filesystem::path directory;

    void SetUp() override {
        Model_Files::SetUp();
        // The process id keeps the directory apart from any other run of these tests.
        directory = std::filesystem::temp_directory_path() / ("model_files_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        std::filesystem::current_path(old_directory);
        std::filesystem::remove_all(directory);
    }
    // Writes a small picture file that the texture loads in these tests accept.
    static void Write_Picture(const std::string& name) {
        Test_Bytes b;
        b.S16(2).S16(2).S16(4).Zeros(16);
        b.Write(name);
    }
    // The fake platform turns an exit into an Exit_Requested exception; its status is returned
    // here, and -1 means the load ran through without exiting.
    static int Exit_Status(const std::function<void()>& run) {
        try {
            run();
        } catch (const Exit_Requested& exit) {
            return exit.status;
        }
        return -1;
    }
};

TEST_F(Model_Loading, UploadsTheListAndBothFacePictures) {
    Test_Model m = Triangle_Model();
    m.textures = {"SKIN.bmp", "HEAD.bmp", "HAIR.bmp"};
    m.Bytes().Write("hero.3dm");
    for (const char* name : {"SKIN.bmp", "HEAD.bmp", "HAIR.bmp", "DM.bmp", "VC.bmp"}) Write_Picture(name);
    // Starting at 10, the list takes slots 10 to 12 and the two face pictures 13 and 14, ending
    // the count at 15.
    texture_count = 10;

    EXPECT_EQ(Exit_Status([] { Load_3DM("hero.3dm", 1, "DM.bmp", "VC.bmp", 1); }), -1);
    EXPECT_EQ(texture_count, 15);
    // The last argument picks list entry 1 as the face entry, so 10 + 1 = 11.
    EXPECT_EQ(knights[1].face_texture, 11u);
    EXPECT_EQ(knights[1].face_texture_dm, 13u);
    EXPECT_EQ(knights[1].face_texture_vc, 14u);
    EXPECT_EQ(model_texture_mode, 0);

    // A face entry the list never reaches leaves the first entry's slot.
    texture_count = 0;
    EXPECT_EQ(Exit_Status([] { Load_3DM("hero.3dm", 0, "DM.bmp", "VC.bmp", 16); }), -1);
    EXPECT_EQ(knights[0].face_texture, 0u);
}

TEST_F(Model_Loading, WithEverySlotTakenTexturesAreSkippedSilently) {
    Triangle_Model().Bytes().Write("hero.3dm");
    // Every slot is already in use, so no upload can happen.
    texture_count = texture_slot_count;
    knights[0].face_texture_dm = 5;
    std::string printed;
    testing::internal::CaptureStdout();
    // Loading goes on without exiting: the warning prints, and face_texture_dm keeps its earlier
    // 5.
    EXPECT_EQ(Exit_Status([] { Load_3DM("hero.3dm", 0, "DM.bmp", "VC.bmp", 0); }), -1);
    printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Load_3DM ERROR(hero.3dm): Max_Texture is too large!!!\r\n");
    EXPECT_EQ(texture_count, texture_slot_count);
    EXPECT_EQ(knights[0].face_texture_dm, 5u);
    EXPECT_EQ(knights[0].max_face, 0);  // its face named a slot past the last one
}

TEST_F(Model_Loading, FailuresEndTheProgramWithTheirCodes) {
    Triangle_Model().Bytes().Write("hero.3dm");
    Test_Bytes cut = Triangle_Model().Bytes();
    // Twenty bytes holds the header counts and part of the first vertex, so the parse refuses the
    // file and the loader treats it as failed to open.
    cut.data.resize(20);
    cut.Write("cut.3dm");
    // Only DM.bmp exists at first, so the list texture SKIN.bmp is the first upload to fail.
    Write_Picture("DM.bmp");

    struct Case {
        const char* what;
        std::function<void()> run;
        const char* printed;
        int status;
    };
    const Case cases[] = {
        {"missing model", [] { Load_3DM("none.3dm", 0, "DM.bmp", "DM.bmp", 0); }, "open error none.3dm\n", 11},
        {"broken model", [] { Load_3DM("cut.3dm", 0, "DM.bmp", "DM.bmp", 0); }, "open error cut.3dm\n", 11},
        {"list texture", [] { Load_3DM("hero.3dm", 0, "DM.bmp", "DM.bmp", 0); },
         "Texture Loading Error SKIN.bmp\n0\n", 12},
        {"missing prop", [] { Load_3DSprite("none.3dm", 0); }, "open error none.3dm\n", 15},
        {"prop texture", [] { Load_3DSprite("hero.3dm", 0); }, "Texture Loading Error SKIN.bmp\n0\n", 16},
    };
    for (const Case& c : cases) {
        texture_count = 0;
        testing::internal::CaptureStdout();
        const int status = Exit_Status(c.run);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NE(printed.find(c.printed), std::string::npos) << c.what << ": " << printed;
        // The fake platform's debug output must also hold the status with a leading zero, such as
        // 011.
        EXPECT_NE(fake_platform().debug_output.find("0" + std::to_string(c.status)), std::string::npos) << c.what;
    }

    // With SKIN.bmp present the list loads, so the failure moves to whichever face picture is
    // missing: 13 for the first, 14 for the second.
    Write_Picture("SKIN.bmp");
    for (const auto& [dm, vc, status] : {std::tuple{"NO.bmp", "DM.bmp", 13}, std::tuple{"DM.bmp", "NO.bmp", 14}}) {
        texture_count = 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Exit_Status([&] { Load_3DM("hero.3dm", 0, dm, vc, 0); }), status);
        const std::string printed = testing::internal::GetCapturedStdout();
        // For face pictures nothing follows the file name, unlike the list failure above, which
        // adds a 0 line.
        EXPECT_EQ(printed.substr(printed.find("Texture Loading Error")), "Texture Loading Error NO.bmp\n");
    }
}

}  // namespace
