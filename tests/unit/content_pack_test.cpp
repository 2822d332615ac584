// The generated pack as a whole: every named file exists, generation is
// deterministic, and files can be left out or replaced by malformed variants.
#include <gtest/gtest.h>

#include <map>

#include "core/file_names.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

// Maps each file name in one directory, without descending into subdirectories, to its whole
// contents, so two packs can be compared name by name and byte by byte. The tests built on it
// check that every name from the game's name tables exists in the pack, that two runs give
// identical files, that --omit drops exactly the named files even when regenerating over a whole
// pack, that --malformed variants rewrite one field or cut a file short, and that unknown requests
// fail with their own exit statuses.
std::map<std::string, Data> All_Files(const fs::path& directory) {
    std::map<std::string, Data> files;
    for (const auto& entry : fs::directory_iterator(directory)) files[entry.path().filename().string()] = Read(entry.path());
    return files;
}

TEST(Content_Pack, HoldsEveryFileTheNameTablesName) {
    const std::vector<std::string> names = Content_File_Names();
    ASSERT_GT(names.size(), 1000u);
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(pack_directory / name)) << name;
    // Both spellings of the names the game writes two ways.
    for (const char* name : {"white.bmp", "WHITE.bmp", "ban.bsc", "BAN.BSC", "crow.bsc", "CROW.BSC"}) {
        EXPECT_TRUE(fs::exists(pack_directory / name)) << name;
    }
}

// Each run writes into its own fresh scratch directory, so any difference can only come from the
// generator itself; comparing the counts first also catches a file that only the second run wrote.
TEST(Content_Pack, TwoRunsAreByteIdentical) {
    Scratch first("content_first"), second("content_second");
    ASSERT_EQ(Generate(first.path), 0);
    ASSERT_EQ(Generate(second.path), 0);
    const auto a = All_Files(first.path), b = All_Files(second.path);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, data] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(data == other->second) << name;
    }
}

TEST(Content_Pack, OmitLeavesOnlyThatFileOut) {
    Scratch scratch("content_omit");
    ASSERT_EQ(Generate(scratch.path), 0);
    const std::size_t whole = All_Files(scratch.path).size();
    // Regenerating over a whole pack must remove the file, not keep the old one.
    ASSERT_EQ(Generate(scratch.path, "--omit ban.3dm --omit PRELOAD.FA"), 0);
    EXPECT_FALSE(fs::exists(scratch.path / "ban.3dm"));
    EXPECT_FALSE(fs::exists(scratch.path / "PRELOAD.FA"));
    // A file whose name starts the same way as an omitted one must stay, so --omit matches the
    // whole name and not a prefix.
    EXPECT_TRUE(fs::exists(scratch.path / "ban2p.3dm"));
    // Exactly two fewer files than the whole pack: nothing else was dropped along with the two
    // named ones.
    EXPECT_EQ(All_Files(scratch.path).size(), whole - 2);
}

TEST(Content_Pack, MalformedVariantsRewriteTheirField) {
    struct Case {
        const char* kind;
        const char* file;
        std::size_t offset;
        int bytes;  // 2 or 4
        std::int32_t value;
    };
    const Case cases[] = {
        {"model-count-over", "ban.3dm", 0, 4, 5000},
        {"motion-count-over", "ban.fa3", 0, 2, 60000},
        {"skeleton-negative-count", "ban.bsc", 0, 2, -5},
        {"table-count-over", "ban.tbl", 8000, 2, 20000},
        {"preload-table-negative-count", "PRELOAD.TBL", 8000, 2, -3},
        {"camera-count-over", "OPEN_POS.CAM", 0, 2, 2000},
        {"image-too-large", "t0.bmp", 2, 2, 512},
        {"sound-size-past-end", "00.wav", 40, 4, 10000000},
    };
    std::string options;
    // All eight variants are asked for in one run; each case names a different file, so every
    // check below sees only its own rewrite.
    for (const Case& c : cases) options += std::string(" --malformed ") + c.kind;
    Scratch scratch("content_malformed");
    ASSERT_EQ(Generate(scratch.path, options), 0);
    for (const Case& c : cases) {
        const Data data = Read(scratch.path / c.file);
        const Data whole = Pack_File(c.file);
        // The variant keeps the file's length, so the difference found below lies in the rewritten
        // field and not in a shortened file.
        ASSERT_EQ(data.size(), whole.size()) << c.kind;
        // A 4-byte field is read as signed 32 bits. A 2-byte field is read unsigned when the
        // wanted value is above 32767 and signed otherwise, so 60000 comes back as 60000 and not
        // -5536, while -5 and -3 keep their sign.
        const std::int32_t value = c.bytes == 4 ? S32(data, c.offset) : c.value > 32767 ? U16(data, c.offset) : S16(data, c.offset);
        EXPECT_EQ(value, c.value) << c.kind;
        EXPECT_FALSE(data == whole) << c.kind;
    }
    // Files no variant names stay whole.
    EXPECT_TRUE(Read(scratch.path / "hana.3dm") == Pack_File("hana.3dm"));
}

TEST(Content_Pack, TruncatedVariantsEndEarly) {
    Scratch scratch("content_truncated");
    // The three truncated variants: the model only has to be shorter than the whole one, while the
    // sound and the table end at exact lengths of 20 and 3000 bytes.
    ASSERT_EQ(Generate(scratch.path, "--malformed model-truncated --malformed sound-truncated --malformed table-truncated"), 0);
    EXPECT_LT(Read(scratch.path / "ban.3dm").size(), Pack_File("ban.3dm").size());
    EXPECT_EQ(Read(scratch.path / "00.wav").size(), 20u);
    EXPECT_EQ(Read(scratch.path / "ban.tbl").size(), 3000u);
}

TEST(Content_Pack, RejectsUnknownRequests) {
    Scratch scratch("content_unknown");
    // An unknown variant kind and an unknown option both exit with status 2, while omitting a name
    // the pack does not hold exits with 1; Generate gives -1 if the process did not exit normally.
    EXPECT_EQ(Generate(scratch.path, "--malformed no-such-kind"), 2);
    EXPECT_EQ(Generate(scratch.path, "--omit NO_SUCH.FILE"), 1);
    EXPECT_EQ(Generate(scratch.path, "--bogus"), 2);
}

}  // namespace
