// The picture manifest lists every picture of the pack with its true size,
// and marks the pictures with text by what the generator drew on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/unit/content_pack_files.h"
#include "tests/unit/picture_manifest.h"

namespace {

using namespace content_test;

// Treats a path as a picture when its extension is .bmp in any letter case, so both spellings such
// as WHITE.bmp and white.bmp count. The tests read picture_manifest.txt and check three things: it
// parses without error and in sorted order, it lists exactly the .bmp files of the pack with the
// width and height stored in each file's header, and its text flag follows what was drawn on the
// picture. A run with one picture omitted must leave that picture out of the manifest.
bool Is_Picture_File(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp";
}

TEST(Content_Picture_Manifest, ListsEveryPictureFileWithItsSize) {
    const picture_manifest::Manifest manifest = picture_manifest::Read(pack_directory / "picture_manifest.txt");
    ASSERT_TRUE(manifest.error.empty()) << manifest.error;
    EXPECT_TRUE(manifest.sorted);
    // Every .bmp on disk must appear in the manifest, and the size comparison after the loop
    // catches the opposite case, so the two sets of names have to match exactly.
    std::size_t pictures = 0;
    for (const auto& file : fs::directory_iterator(pack_directory)) {
        if (!Is_Picture_File(file.path())) continue;
        ++pictures;
        const std::string name = file.path().filename().string();
        const auto listed = manifest.pictures.find(name);
        ASSERT_NE(listed, manifest.pictures.end()) << name;
        const Data data = Read(file.path());
        // A file shorter than six bytes fails here, before its header fields are read.
        ASSERT_GE(data.size(), 6u) << name;
        // Width is the little-endian 16-bit value at offset 0 and height the one at offset 2.
        EXPECT_EQ(listed->second.width, U16(data, 0)) << name;
        EXPECT_EQ(listed->second.height, U16(data, 2)) << name;
    }
    EXPECT_EQ(manifest.pictures.size(), pictures) << "the manifest names a picture the pack lacks";
}

TEST(Content_Picture_Manifest, TextComesFromTheDrawingNotFromAList) {
    const picture_manifest::Manifest manifest = picture_manifest::Read(pack_directory / "picture_manifest.txt");
    ASSERT_TRUE(manifest.error.empty()) << manifest.error;
    struct Case {
        const char* file;
        bool text;
    };
    // Digits and captions carry text; plain colours, glows and effect frames do not.
    const Case cases[] = {{"t0.bmp", true}, {"fight.bmp", true}, {"white.bmp", false},
                          {"fhtglo.bmp", false}, {"hit20001.bmp", false}};
    // Each file named here must be listed before its flag is compared, so a missing entry fails on
    // its own and not as a wrong flag.
    for (const Case& c : cases) {
        const auto listed = manifest.pictures.find(c.file);
        ASSERT_NE(listed, manifest.pictures.end()) << c.file;
        EXPECT_EQ(listed->second.text, c.text) << c.file;
    }
}

TEST(Content_Picture_Manifest, ALeftOutPictureIsNotListed) {
    Scratch scratch("content_manifest_omit");
    // The manifest is written for this run's output, so the omitted t0.bmp must be absent while
    // its neighbour t1.bmp is still listed once.
    ASSERT_EQ(Generate(scratch.path, "--omit t0.bmp"), 0);
    const picture_manifest::Manifest manifest = picture_manifest::Read(scratch.path / "picture_manifest.txt");
    ASSERT_TRUE(manifest.error.empty()) << manifest.error;
    EXPECT_EQ(manifest.pictures.count("t0.bmp"), 0u);
    EXPECT_EQ(manifest.pictures.count("t1.bmp"), 1u);
}

}  // namespace
