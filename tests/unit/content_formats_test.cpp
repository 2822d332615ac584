// The generated files against their formats and against the rules the game
// needs of them: sizes and counts within what the readers hold, indexes in
// range, pictures of the right kind, timelines that cover every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/file_names.h"
#include "fight/fight.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

// v & (v - 1) clears the lowest set bit, so the result is zero only when a single bit is set: 64 &
// 63 = 0, but 48 & 47 = 32.
bool Power_Of_Two(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(Content_Pictures, AreRawImagesOfPowerOfTwoSizesWithinTheBuffer) {
    int count = 0;
    // Every file directly in the pack directory whose name ends in .bmp is checked.
    for (const auto& entry : fs::directory_iterator(pack_directory)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".bmp")) continue;
        ++count;
        const Data d = Read(entry.path());
        ASSERT_GE(d.size(), 6u) << name;
        // A 6-byte header of three 16-bit values (width, height, bytes per texel) comes before the
        // texels.
        const int w = S16(d, 0), h = S16(d, 2), bpp = S16(d, 4);
        EXPECT_TRUE(Power_Of_Two(w) && Power_Of_Two(h)) << name << " " << w << "x" << h;
        EXPECT_TRUE(bpp == 3 || bpp == 4) << name;
        // The limit assumes four bytes per texel whatever the file holds, so 256 x 256 is the
        // largest square: 256 * 256 * 4 = 262144.
        EXPECT_LE(w * h * 4, 262144) << name;
        // There may be no trailing or missing bytes: a 64 x 32 picture at 3 bytes per texel is 6 +
        // 6144 bytes.
        EXPECT_EQ(d.size(), 6u + static_cast<std::size_t>(w * h * bpp)) << name;
    }
    EXPECT_GT(count, 900);
}

// A picture together with its header. At returns one texel's channels, and pictures of 3 bytes per
// texel report alpha as 255.
struct Pixels {
    int w, h, bpp;
    Data d;
    std::array<int, 4> At(int x, int y) const {
        // Rows follow one another from y = 0. Example: w = 4 and bpp = 4 put texel (1, 2) at 6 + 9
        // * 4 = 42.
        const std::size_t at = 6 + static_cast<std::size_t>((y * w + x) * bpp);
        return {d[at], d[at + 1], d[at + 2], bpp == 4 ? d[at + 3] : 255};
    }
};
Pixels Picture(const std::string& name) {
    const Data d = Pack_File(name);
    return {S16(d, 0), S16(d, 2), S16(d, 4), d};
}

// Drawn with an additive blend that scales the screen by the texel's alpha:
// any transparent texel would blacken what lies behind.
TEST(Content_Pictures, AdditivePicturesAreOpaque) {
    for (const char* name : {"hit20001.bmp", "gur10016.bmp", "sspe0020.bmp", "fire0008.bmp", "ene10002.bmp",
                             "dlight.bmp", "rglow1.bmp", "finlglo.bmp", "contibk1.bmp", "contibk2.bmp", "titlblk.bmp"}) {
        // Names of twelve characters mark the animated effect frames, which must also have a black
        // first texel.
        const bool effect_frame = std::string(name).size() == 12;
        const Pixels p = Picture(name);
        bool opaque = true, lit = false;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                const auto c = p.At(x, y);
                opaque = opaque && c[3] == 255;
                // At least one texel must have its three colour channels sum above 60, so the
                // picture is not blank.
                lit = lit || c[0] + c[1] + c[2] > 60;
            }
        }
        EXPECT_TRUE(opaque) << name;
        EXPECT_TRUE(lit) << name;
        if (effect_frame) {
            EXPECT_EQ(p.At(0, 0)[0] + p.At(0, 0)[1] + p.At(0, 0)[2], 0) << name << ": the ground is black";
        }
    }
}

TEST(Content_Pictures, HudTextStandsOnATransparentGround) {
    for (const char* name : {"t0.bmp", "t9.bmp", "combo_5.bmp", "cr_t3.bmp", "fight.bmp", "ko.bmp", "round.bmp", "0.bmp",
                             "gameleve.bmp", "youwin.bmp"}) {
        const Pixels p = Picture(name);
        ASSERT_EQ(p.bpp, 4) << name;
        int solid = 0;
        for (int y = 0; y < p.h; ++y) {
            // Only fully opaque texels are counted; partly transparent texels count as neither
            // solid nor ground.
            for (int x = 0; x < p.w; ++x) solid += p.At(x, y)[3] == 255;
        }
        // The first texel must be fully transparent.
        EXPECT_EQ(p.At(0, 0)[3], 0) << name;
        EXPECT_GT(solid, 8) << name;
        // Between 9 solid texels and half the picture, e.g. fewer than 512 in a 32 x 32 picture.
        EXPECT_LT(solid, p.w * p.h / 2) << name;
    }
}

TEST(Content_Pictures, DigitsDifferFromOneAnother) {
    // Each family is a printf pattern that yields the ten digit pictures.
    for (const char* family : {"t%d.bmp", "combo_%d.bmp", "%d.bmp", "cr_t%d.bmp"}) {
        std::set<Data> seen;
        for (int digit = 0; digit < 10; ++digit) {
            char name[32];
            std::snprintf(name, sizeof name, family, digit);
            // The set compares whole file contents, so insertion fails when two digits have
            // identical bytes.
            EXPECT_TRUE(seen.insert(Pack_File(name)).second) << name;
        }
    }
}

// The canonical header the sound layer reads, and data that fills the rest.
void Expect_Canonical_Wav(const std::string& name) {
    // The offsets are those of the standard 44-byte WAV header.
    const Data d = Pack_File(name);
    ASSERT_GE(d.size(), 44u) << name;
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF") << name;
    EXPECT_EQ(std::string(d.begin() + 36, d.begin() + 40), "data") << name;
    // Offset 22 holds the channel count (one), 24 the sample rate, 32 the bytes per sample frame
    // and 34 the bits per sample, so the data is 16-bit mono at 22050 Hz.
    EXPECT_EQ(U16(d, 22), 1) << name;
    EXPECT_EQ(S32(d, 24), 22050) << name;
    EXPECT_EQ(U16(d, 32), 2) << name;
    EXPECT_EQ(U16(d, 34), 16) << name;
    // The data chunk's size must account for every byte after the header.
    EXPECT_EQ(static_cast<std::size_t>(S32(d, 40)), d.size() - 44) << name;
    EXPECT_GT(S32(d, 40), 1000) << name;
}

TEST(Content_Audio, EffectsAndTracksAreCanonicalWavFiles) {
    for (int id = 0; id < sound_effect_count; ++id) {
        char name[16];
        // Effect numbers below 100 use one name pattern and the rest use another.
        std::snprintf(name, sizeof name, id < 100 ? sound_file_format_low : sound_file_format_high, id);
        Expect_Canonical_Wav(name);
    }
    std::set<Data> tracks;
    for (int track = first_music_track; track <= last_music_track; ++track) {
        char name[16];
        std::snprintf(name, sizeof name, music_track_file_format, track);
        Expect_Canonical_Wav(name);
        // 22050 samples times 2 bytes times 4 is 176400 bytes, four seconds in this format.
        EXPECT_GT(S32(Pack_File(name), 40), 22050 * 2 * 4) << name << ": a loop of several seconds";
        // Tracks are compared by whole contents, so a track identical to an earlier one fails.
        EXPECT_TRUE(tracks.insert(Pack_File(name)).second) << name << " repeats another track";
    }
}

TEST(Content_Camera, PathsFitThePathTableAndCoverTheScene) {
    for (const char* name : {opening_camera_eye_file_name, opening_camera_target_file_name}) {
        const Data d = Pack_File(name);
        // The 16-bit count at 0 is followed by 12 bytes per frame.
        const int n = S16(d, 0);
        EXPECT_GT(n, 1152) << name << ": the scene's last shot starts at frame 1152";
        EXPECT_LE(n, 1350) << name;
        EXPECT_EQ(d.size(), 2u + 12u * static_cast<std::size_t>(n)) << name;
    }
}

// ---------------------------------------------------------------------------
// Models.

struct Model {
    struct Vertex {
        float x, y, z;
        int tag;
    };
    std::vector<Vertex> vertices;  // 1-based in faces
    // Each face holds three 1-based vertex indices, three 1-based texture coordinate indices and a
    // 0-based texture index, in that order.
    std::vector<std::array<int, 7>> faces;
    // max_tag is the highest tag that has a block; the tag blocks follow from tag 2.
    int uv_count = 0, max_tag = 0;
    std::vector<std::string> textures;
};

// Walks the sections in file order, each led by a 32-bit count: vertices, texture coordinates,
// faces, tag blocks and texture names. A count outside its limit fails the test, but reading
// continues.
Model Parse_Model(const std::string& name) {
    const Data d = Pack_File(name);
    Model m;
    std::size_t at = 0;
    const int v = S32(d, at);
    at += 4;
    EXPECT_GT(v, 0) << name;
    EXPECT_LT(v, 900) << name;
    // Each vertex is 28 bytes, with position floats at 0, 4 and 8 and the tag at 24; the bytes
    // between are not read.
    for (int i = 0; i < v; ++i, at += 28) m.vertices.push_back({F32(d, at), F32(d, at + 4), F32(d, at + 8), S32(d, at + 24)});
    m.uv_count = S32(d, at);
    EXPECT_LT(m.uv_count, 900) << name;
    // Texture coordinates are only counted and skipped.
    at += 4 + 8 * static_cast<std::size_t>(m.uv_count);
    const int f = S32(d, at);
    EXPECT_LT(f, 1000) << name;
    at += 4;
    for (int i = 0; i < f; ++i, at += 16) {
        m.faces.push_back({U16(d, at), U16(d, at + 2), U16(d, at + 4), U16(d, at + 6), U16(d, at + 8), U16(d, at + 10),
                           S32(d, at + 12)});
    }
    m.max_tag = S32(d, at);
    // Tag blocks run from tag 2 to max_tag, so there are max_tag - 1 of them; a max_tag of 0 or 1
    // skips none.
    at += 4 + 132 * static_cast<std::size_t>(std::max(m.max_tag - 1, 0));
    const int t = S32(d, at);
    at += 4;
    // Each texture name sits in a 14-byte slot and is read up to its first zero byte.
    for (int i = 0; i < t; ++i, at += 14) m.textures.emplace_back(reinterpret_cast<const char*>(&d.at(at)));
    // Ending exactly at the file's end checks every count at once.
    EXPECT_EQ(at, d.size()) << name;
    return m;
}

// Checks one model: tags within tag_limit, face indices in range, every texture present in the
// pack and faces wound outward.
void Expect_Sound_Model(const std::string& name, int tag_limit) {
    const Model m = Parse_Model(name);
    EXPECT_LE(m.max_tag, tag_limit) << name;
    const int v = static_cast<int>(m.vertices.size());
    for (const auto& face : m.faces) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(face[i] >= 1 && face[i] <= v) << name;
        for (int i = 3; i < 6; ++i) EXPECT_TRUE(face[i] >= 1 && face[i] <= m.uv_count) << name;
        EXPECT_TRUE(face[6] >= 0 && face[6] < static_cast<int>(m.textures.size())) << name;
    }
    for (const std::string& texture : m.textures) EXPECT_TRUE(fs::exists(pack_directory / texture)) << name << ": " << texture;
    for (const auto& vertex : m.vertices) {
        // Vertex tags are checked only for models allowed more than four tags.
        if (tag_limit > 4) {
            EXPECT_TRUE((vertex.tag >= 2 && vertex.tag <= 21) || (vertex.tag >= 30 && vertex.tag <= 54)) << name;
        }
    }
    // Faces wound outward: each face's normal points away from the centre
    // of the vertices of its tag (one convex part per tag).
    std::map<int, std::array<double, 4>> centres;
    // Sums x, y and z and counts the vertices for each tag, which gives each tag's centroid.
    for (const auto& vertex : m.vertices) {
        auto& c = centres[vertex.tag];
        c[0] += vertex.x, c[1] += vertex.y, c[2] += vertex.z, c[3] += 1;
    }
    for (const auto& face : m.faces) {
        const auto& a = m.vertices[static_cast<std::size_t>(face[0] - 1)];
        const auto& b = m.vertices[static_cast<std::size_t>(face[1] - 1)];
        const auto& c = m.vertices[static_cast<std::size_t>(face[2] - 1)];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // The normal is (b - a) x (c - a), so its direction follows the order of the face's first
        // three indices.
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // The face is measured against the centroid of its first vertex's tag.
        const auto& centre = centres[a.tag];
        const double mx = (a.x + b.x + c.x) / 3 - centre[0] / centre[3], my = (a.y + b.y + c.y) / 3 - centre[1] / centre[3],
                     mz = (a.z + b.z + c.z) / 3 - centre[2] / centre[3];
        // Example: a = (0,0,1), b = (1,0,1) and c = (0,1,1) around a centroid at the origin give
        // the normal (0,0,1) and the offset (1/3, 1/3, 1). Their dot product is 1, so the face
        // passes.
        EXPECT_GT(nx * mx + ny * my + nz * mz, 0.0) << name << " face of tag " << a.tag;
    }
}

TEST(Content_Models, CharactersAndPropsFitTheModelBlocks) {
    // Thirty model rows are checked as characters with up to 21 tags, and props with at most 4.
    for (int row = 0; row < 30; ++row) Expect_Sound_Model(Model_Row(row).model, 21);
    for (const char* prop : prop_file_names) Expect_Sound_Model(prop, 4);
}

TEST(Content_Models, FaceEntryNamesTheFacePicture) {
    for (int row = 0; row < 30; ++row) {
        const Model_Row_Files& files = Model_Row(row);
        const Model m = Parse_Model(files.model);
        // face_entry is a 0-based index into the model's texture names.
        ASSERT_LT(files.face_entry, static_cast<int>(m.textures.size())) << files.model;
        EXPECT_TRUE(m.textures[static_cast<std::size_t>(files.face_entry)].ends_with("_FAC.bmp")) << files.model;
        // The file named by dm_face must differ byte for byte from the face picture the model
        // uses.
        EXPECT_FALSE(Pack_File(files.dm_face) == Pack_File(m.textures[static_cast<std::size_t>(files.face_entry)]))
            << files.dm_face;
    }
}

TEST(Content_Models, SwingChainsAndJiggleFollowTheCharacters) {
    // Hana carries a chain on her head, Kaiden five, Bruce none; the chain
    // rest point of each link is the last vertex of its tag.
    const auto tags = [](const std::string& name) {
        std::set<int> found;
        for (const auto& v : Parse_Model(name).vertices) found.insert(v.tag);
        return found;
    };
    const std::set<int> hana = tags(Model_Row(1).model), kaiden = tags(Model_Row(2).model), bruce = tags(Model_Row(4).model);
    // Row 1 has tag 30 but not 35, row 2 has 30, 35, 40, 45 and 50, and row 4 has neither 30 nor
    // 21, while row 1 has 21.
    EXPECT_TRUE(hana.contains(30) && !hana.contains(35));
    for (int chain = 0; chain < 5; ++chain) EXPECT_TRUE(kaiden.contains(30 + 5 * chain)) << chain;
    EXPECT_FALSE(bruce.contains(30));
    EXPECT_TRUE(hana.contains(21));
    EXPECT_FALSE(bruce.contains(21));
}

// ---------------------------------------------------------------------------
// Motion and frame tables.

struct Table {
    // a holds each move's first and last frame from byte 0, and b its alternative and link frame
    // from byte 4000. Each covers 1000 moves of 16-bit pairs.
    std::array<std::array<int, 2>, 1000> a{}, b{};
    // n is the last frame index, read at 8000, so there are n + 1 frames.
    int n = 0;
    std::vector<int> keyframe, event, attack;
};

Table Parse_Table(const std::string& name) {
    const Data d = Pack_File(name);
    Table t;
    for (std::size_t i = 0; i < 1000; ++i) {
        t.a[i] = {S16(d, 4 * i), S16(d, 4 * i + 2)};
        t.b[i] = {S16(d, 4000 + 4 * i), S16(d, 4000 + 4 * i + 2)};
    }
    t.n = S16(d, 8000);
    const auto frames = static_cast<std::size_t>(t.n + 1);
    // Nine 16-bit columns of n + 1 values follow byte 8004, hence 18 bytes per frame; only the
    // keyframe, event and attack columns are read here.
    EXPECT_EQ(d.size(), 8004 + 18 * frames) << name;
    for (std::size_t f = 0; f < frames; ++f) {
        t.keyframe.push_back(S16(d, 8004 + 2 * f));
        t.event.push_back(S16(d, 8004 + 14 * frames + 2 * f));
        t.attack.push_back(S16(d, 8004 + 16 * frames + 2 * f));
    }
    return t;
}

// Keyframe count of a motion file, checked against its size for its kind.
int Motion_Keyframes(const std::string& name) {
    const Data d = Pack_File(name);
    const std::string after = name.substr(name.find('.') + 1);
    const bool plain = after.size() >= 3 && after[2] == '3';
    const bool weapon_bones = !(after.size() >= 2 && (after[1] == 'A' || after[1] == 'a'));
    const int last_bone = U16(d, 2);
    int bones = 0;
    // Counts the bones Read_Motion stores: 17, 18 and 21 never, 19 and 20 only with weapon bones.
    // Example: last bone 21 with weapon bones leaves 17 stored bones, so a plain keyframe takes 17
    // * 24 = 408 bytes.
    for (int b = 2; b <= last_bone; ++b) bones += !(b == 17 || b == 18 || b == 21 || (!weapon_bones && (b == 19 || b == 20)));
    const auto keyframes = static_cast<std::size_t>(U16(d, 0) + 1);
    EXPECT_EQ(d.size(), 4 + keyframes * static_cast<std::size_t>(bones * (plain ? 24 : 18))) << name;
    return static_cast<int>(keyframes);
}

// Every move the fight code starts by number, besides the command tables.
const std::vector<int>& Fixed_Moves() {
    // Built once on the first call and reused afterwards.
    static const std::vector<int> moves = {
        0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 18, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 36, 37, 38,
        39, 40, 41, 42, 43, 44, 50, 51, 55, 56, 57, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95,
        96, 97, 98, 99, 100, 101, 116, 117, 138, 143, 144, 145, 146, 147, 148, 149, 150, 152, 153, 154, 156, 157, 158,
        159, 160, 166, 167, 170, 171, 172, 173, 176, 177, 180, 181, 188, 189, 210, 211, 216, 217, 219, 229, 240, 241,
        242, 250, 289, 290, 298, 325, 326, 327, 328, 331, 340, 341, 342, 343, 344, 348, 349, 350, 351, 354, 355, 357,
        360, 361, 362, 363, 364, 365, 366, 367, 369, 370, 371, 410, 411, 412, 413, 414, 415, 416, 418, 419, 420, 421,
        424, 425, 427, 430, 431, 432, 433, 434, 435, 436, 437, 439, 440, 441, 521, 522, 597, 598, 599};
    return moves;
}

// A character's timeline as the game lays it out: the shared table, then the
// character's own frames, with the own ranges taking over.
struct Character_Timeline {
    Table shared, own;
    // Example: with shared.n = 4999, an own range of 10..40 becomes timeline frames 5010..5040; an
    // invalid own range falls back to the shared range unchanged.
    std::array<int, 2> Range(int move) const {
        const auto [first, last] = own.a[static_cast<std::size_t>(move)];
        if (first > 0 && last >= first) return {first + shared.n + 1, last + shared.n + 1};
        return shared.a[static_cast<std::size_t>(move)];
    }
    std::array<int, 2> Alt_Link(int move) const {
        // An own move with a positive first frame uses its own pair, shifted like Range; a zero
        // entry stays zero rather than being shifted.
        if (own.a[static_cast<std::size_t>(move)][0] > 0) {
            const auto [alt, link] = own.b[static_cast<std::size_t>(move)];
            return {alt > 0 ? alt + shared.n + 1 : 0, link > 0 ? link + shared.n + 1 : 0};
        }
        return shared.b[static_cast<std::size_t>(move)];
    }
    // Frames up to shared.n read the shared columns, and frame shared.n + 1 is the own table's
    // frame 0.
    int Event(int frame) const { return frame <= shared.n ? shared.event.at(static_cast<std::size_t>(frame)) : own.event.at(static_cast<std::size_t>(frame - shared.n - 1)); }
    int Attack(int frame) const { return frame <= shared.n ? shared.attack.at(static_cast<std::size_t>(frame)) : own.attack.at(static_cast<std::size_t>(frame - shared.n - 1)); }
};

Character_Timeline Timeline_Of(int character) {
    return {Parse_Table(preload_table_file_name), Parse_Table(character_motion_files[static_cast<std::size_t>(character)].table)};
}

TEST(Content_Timelines, SharedTimelineFitsAndStartsWithPadding) {
    const Table shared = Parse_Table(preload_table_file_name);
    const int keyframes = Motion_Keyframes(preload_motion_file_name);
    EXPECT_LE(keyframes, 6700);
    // Every shared keyframe number must index into the shared motion.
    for (int k : shared.keyframe) EXPECT_TRUE(k >= 0 && k < keyframes);
    for (int move = 0; move < 1000; ++move) {
        const auto [first, last] = shared.a[static_cast<std::size_t>(move)];
        // A move whose ends are both zero is absent.
        if (first == 0 && last == 0) continue;
        EXPECT_GE(first, 4) << "move " << move << " starts in the padding";
        EXPECT_GT(last, first) << "move " << move;
        EXPECT_LE(last, shared.n) << "move " << move;
    }
    EXPECT_EQ(shared.a[999][0], 0) << "an empty command slot must start nothing";
}

// The jump counts one air frame per frame, switches back to frame 36 of move
// 9 when the count reaches 36, and reads a 40-entry height table with it: a
// jump (and the jump it falls back into after an air attack) must end by its
// 40th frame and still reach frame 36.
TEST(Content_Timelines, JumpsEndInsideTheHeightTable) {
    const Table shared = Parse_Table(preload_table_file_name);
    for (int move : {9, 21}) {
        const auto [first, last] = shared.a[static_cast<std::size_t>(move)];
        // Only lengths of 37 to 40 frames between first and last pass both checks.
        EXPECT_LE(last - first, 40) << "move " << move;
        EXPECT_GT(last - first, 36) << "move " << move;
    }
}

TEST(Content_Timelines, EveryCharacterCanPlayEveryMoveItCanStart) {
    Init_Move_Tables();
    const Table shared = Parse_Table(preload_table_file_name);
    for (int c = 0; c < 15; ++c) {
        const Character_Motion_Files& files = character_motion_files[static_cast<std::size_t>(c)];
        const Table own = Parse_Table(files.table);
        const int keyframes = Motion_Keyframes(files.motion);
        EXPECT_LE(keyframes, 2500) << files.motion;
        // The joined timeline must stay under 13500 frames, the same bound the range below applies
        // to own values.
        EXPECT_LT(shared.n + 1 + own.n, 13500) << files.table;
        for (int k : own.keyframe) EXPECT_TRUE(k >= 0 && k < keyframes) << files.table;

        // The range the game ends up with for a move: the character's own
        // when valid, else the shared one.
        auto range = [&](int move) {
            const auto [first, last] = own.a[static_cast<std::size_t>(move)];
            // Only own ranges with both ends in 1..13499 and in order are taken; otherwise the
            // shared range is used.
            if (first > 0 && first < 13500 && last > 0 && last < 13500 && last >= first) {
                return std::array<int, 2>{first + shared.n + 1, last + shared.n + 1};
            }
            return shared.a[static_cast<std::size_t>(move)];
        };
        // The moves checked are the fixed ones, every filled command slot (999 marks an empty
        // slot) and chain targets of 36 or more.
        std::set<int> moves(Fixed_Moves().begin(), Fixed_Moves().end());
        for (int slot = 0; slot < 32; ++slot) {
            const int move = command_table[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)];
            if (move != 999) moves.insert(move);
        }
        for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(c)]) {
            if (entry.to_move != 0xFFFF && entry.to_move >= 36) moves.insert(entry.to_move);
        }
        for (int move : moves) {
            const auto [first, last] = range(move);
            // A first frame of 0 or 1 fails, which also catches a move that neither table defines.
            EXPECT_GT(first, 1) << files.table << " move " << move;
            EXPECT_GT(last, first) << files.table << " move " << move;
        }
    }
}

TEST(Content_Timelines, AttacksCarryHitClassesAndLinkAfterTheirActiveFrames) {
    Init_Move_Tables();
    for (int c = 0; c < 15; ++c) {
        const Table own = Parse_Table(character_motion_files[static_cast<std::size_t>(c)].table);
        int attack_moves = 0;
        // Only moves below 600 with an own range are checked, using the own table's frame numbers.
        for (int move = 0; move < 600; ++move) {
            const auto [first, last] = own.a[static_cast<std::size_t>(move)];
            if (first <= 0) continue;
            int last_active = -1;
            for (int f = first; f <= last; ++f) {
                const int e = own.event[static_cast<std::size_t>(f)];
                if (e < 2) continue;
                last_active = f;
                const int value = own.attack[static_cast<std::size_t>(f)];
                // An active event must be one of these five values, the same values Hits uses as
                // the striking bone.
                EXPECT_TRUE(e == 7 || e == 13 || e == 10 || e == 16 || e == 19) << "move " << move;
                // The last two digits give the hit kind, from 0 to 43, and the hundreds may be at
                // most 5.
                EXPECT_TRUE(value % 100 >= 0 && value % 100 <= 43 && value / 100 <= 5) << "move " << move;
            }
            EXPECT_LT(own.event[static_cast<std::size_t>(first)], 2) << "move " << move << " attacks on its first frame";
            if (last_active < 0) continue;
            ++attack_moves;
            const auto [alt, link] = own.b[static_cast<std::size_t>(move)];
            EXPECT_GE(link, last_active) << "move " << move << ": the attack must stay started until it has struck";
            EXPECT_GE(alt, first) << "move " << move;
            EXPECT_GE(link, alt) << "move " << move << ": the loader keeps the pair only when ordered";
        }
        // Each character must have more than 30 moves that strike.
        EXPECT_GT(attack_moves, 30) << c;
    }
}

TEST(Content_Timelines, FallsMeetTheFloorAndTheOpeningSceneNeverAttacks) {
    const Table shared = Parse_Table(preload_table_file_name);
    for (int move : {82, 143, 157, 158, 166, 167, 170, 171, 410}) {
        const auto [first, last] = shared.a[static_cast<std::size_t>(move)];
        bool impact = false;
        for (int f = first; f <= last; ++f) {
            // A floor impact is a frame with event 2 and attack value 5.
            impact = impact || (shared.event[static_cast<std::size_t>(f)] == 2 && shared.attack[static_cast<std::size_t>(f)] == 5);
        }
        EXPECT_TRUE(impact) << "move " << move;
        if (move == 157) {
            EXPECT_GT(last - first, 19) << "launches hold frame 18 in the air";
        }
    }
    // For each opening scene fighter: motion within 2500 keyframes, move 0 present and no event of
    // 2 or more anywhere in its table.
    for (const Opening_Fighter_Files& files : opening_fighter_files) {
        const Table scene = Parse_Table(files.table);
        EXPECT_LE(Motion_Keyframes(files.motion), 2500) << files.motion;
        EXPECT_GT(scene.a[0][0], 0) << files.table;
        for (int e : scene.event) EXPECT_LT(e, 2) << files.table;
    }
}

// The sequencer ends an attack's started state when the value three frames
// back is one of the heavy plain kinds and the current one is -1: such a mark
// must sit on a recovery frame exactly three frames after a live frame of
// those kinds, and the heavy kicks of every character carry one.
TEST(Content_Timelines, HeavyStrikesMarkTheirEndThreeFramesAfterTheirLastLiveFrame) {
    const auto ends_here = [](const Character_Timeline& t, int frame) {
        // Example: attack values 4, 4, 0, 0, -1 on five frames end here, because the -1 sits three
        // frames after the last 4.
        const int before = t.Attack(frame - 3);
        return t.Attack(frame) == -1 && (before == 4 || before == 10 || before == 11 || before == 12);
    };
    for (int c = 0; c < 15; ++c) {
        const Character_Timeline t = Timeline_Of(c);
        const int frames = t.shared.n + 1 + t.own.n + 1;
        for (int f = 0; f < frames; ++f) {
            if (t.Attack(f) != -1) continue;
            EXPECT_TRUE(ends_here(t, f)) << "character " << c << " frame " << f << ": a stray end mark";
            // A recovery frame: no attack (1 where a chain follow-up may be pressed).
            EXPECT_TRUE(t.Event(f) == 0 || t.Event(f) == 1) << "character " << c << " frame " << f;
            // The frame three back must be live.
            EXPECT_GE(t.Event(f - 3), 2) << "character " << c << " frame " << f;
            // The two frames in between must carry a different value, so the frame three back was
            // the last one with that value.
            for (int g = f - 2; g < f; ++g) EXPECT_NE(t.Attack(g), t.Attack(f - 3)) << "not the last live frame";
        }
        for (int move : {40, 217, 242, 522}) {
            const auto [first, last] = t.Range(move);
            int marks = 0;
            // Counting starts three frames into the move, so frame - 3 stays inside it.
            for (int f = first + 3; f <= last; ++f) marks += ends_here(t, f) ? 1 : 0;
            EXPECT_EQ(marks, 1) << "character " << c << " move " << move;
        }
    }
}

// Dashes and jumps raise dust where a foot lands (attack value 5), as a light
// contact (event 3) that does not floor the fighter as a fall (event 2) does.
// The jump lands where its height table returns to 0: air frame 33, counted
// from 1 on the move's first frame.
TEST(Content_Timelines, DashesAndJumpsMarkTheirLanding) {
    const Table shared = Parse_Table(preload_table_file_name);
    // An offset from the move's first frame, so air frame 33 counted from 1 is offset 32.
    constexpr int jump_touchdown = 32;
    EXPECT_EQ(shared.a[9], shared.a[21]) << "the two jump starts must agree";
    for (int move : {3, 4, 9, 21}) {
        const auto [first, last] = shared.a[static_cast<std::size_t>(move)];
        std::vector<int> marks;
        for (int f = first; f <= last; ++f) {
            if (shared.attack[static_cast<std::size_t>(f)] == 5) marks.push_back(f - first);
        }
        // Each move needs exactly one landing mark, on an event 3 frame after its first frame.
        ASSERT_EQ(marks.size(), 1u) << "move " << move;
        EXPECT_EQ(shared.event[static_cast<std::size_t>(first + marks[0])], 3) << "move " << move;
        EXPECT_GT(marks[0], 0) << "move " << move;
        if (move == 9 || move == 21) {
            EXPECT_EQ(marks[0], jump_touchdown);
        }
    }
    for (int c = 0; c < 15; ++c) {
        const Table own = Parse_Table(character_motion_files[static_cast<std::size_t>(c)].table);
        // The landing frames come only from the shared table, so no character may define these
        // four moves itself.
        for (int move : {3, 4, 9, 21}) EXPECT_EQ(own.a[static_cast<std::size_t>(move)][0], 0) << "character " << c;
    }
}

// A projectile leaves the hand on the first frame of a strike of kind 24, 25,
// 42 or 43. Every character has one on a motion command (slots 12..31), and
// the pack holds every projectile kind.
TEST(Content_Timelines, EveryCharacterThrowsAProjectileFromACommand) {
    Init_Move_Tables();
    std::set<int> kinds;
    for (int c = 0; c < 15; ++c) {
        const Character_Timeline t = Timeline_Of(c);
        bool found = false;
        // Slots 12..31 hold the motion commands, and 999 marks an empty slot.
        for (int slot = 12; slot < 32; ++slot) {
            const int move = command_table[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)];
            if (move == 999) continue;
            const auto [first, last] = t.Range(move);
            for (int f = first + 1; f <= last; ++f) {
                const int kind = t.Attack(f) % 100;
                // Only the first frame of a strike counts: an active event that differs from the
                // event of the frame before.
                if (t.Event(f) < 2 || t.Event(f) == t.Event(f - 1)) continue;
                if (kind == 24 || kind == 25 || kind == 42 || kind == 43) {
                    found = true;
                    kinds.insert(kind);
                    EXPECT_TRUE(t.Event(f) == 7 || t.Event(f) == 13) << "character " << c << " move " << move;
                }
            }
        }
        EXPECT_TRUE(found) << "character " << c;
    }
    // Taken over all characters, each of the four kinds must appear at least once.
    EXPECT_EQ(kinds, (std::set<int>{24, 25, 42, 43}));
}

// The guard holds its raised frame at first + 4 while it slides; the power
// charge loops frames 26..42 while the buttons stay held; supers start their
// freeze-free part at an alternative frame inside the move, before the strike.
TEST(Content_Timelines, GuardChargeAndSuperFramesTheFightReads) {
    Init_Move_Tables();
    for (int c = 0; c < 15; ++c) {
        const Character_Timeline t = Timeline_Of(c);
        // Moves 8 and 35 must span at least 12 frames and never strike.
        for (int move : {8, 35}) {
            const auto [first, last] = t.Range(move);
            EXPECT_GE(last - first, 12) << "character " << c << " move " << move;
            for (int f = first; f <= last; ++f) EXPECT_LT(t.Event(f), 2) << "character " << c << " move " << move;
        }
        const auto [charge_first, charge_last] = t.Range(599);
        EXPECT_GT(charge_last - charge_first, 42) << "the charge must reach its loop end and go on";
        // Offsets 26..42 from the charge's start must all carry attack value 700 and no strike.
        for (int f = charge_first + 26; f <= charge_first + 42; ++f) {
            EXPECT_EQ(t.Attack(f), 700) << "the charge shouts through its loop";
            EXPECT_LT(t.Event(f), 2);
        }
        // Slots 0..11 hold the supers.
        for (int slot = 0; slot < 12; ++slot) {
            const int move = command_table[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)];
            if (move == 999) continue;
            const auto [first, last] = t.Range(move);
            const int alt = t.Alt_Link(move)[0];
            EXPECT_GT(alt, first) << "character " << c << " super " << move;
            int first_strike = last + 1;
            // Scanning backward leaves first_strike on the earliest striking frame, or on last + 1
            // when the move never strikes.
            for (int f = last; f >= first; --f) {
                if (t.Event(f) >= 2) first_strike = f;
            }
            EXPECT_LE(alt, first_strike) << "character " << c << " super " << move;
        }
    }
}

}  // namespace
