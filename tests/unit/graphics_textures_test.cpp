// Raw images, texture slots, the upload rules and the sprite table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/assets.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"

namespace {

namespace fs = std::filesystem;

// Builds a raw image as three 16-bit little-endian fields (width, height, bytes per pixel),
// followed by pixel_bytes bytes that count up from fill and wrap as bytes, so fill 0x5a gives
// 0x5a, 0x5b and so on.
std::vector<std::uint8_t> Raw_Image_Bytes(int width, int height, int bytes_per_pixel, std::size_t pixel_bytes,
                                          std::uint8_t fill = 0x5a) {
    std::vector<std::uint8_t> bytes;
    for (int field : {width, height, bytes_per_pixel}) {
        // Only the low 16 bits are kept, so a negative field such as -4 is stored as its
        // two's-complement pattern.
        const auto value = static_cast<std::uint16_t>(field);
        bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    for (std::size_t i = 0; i < pixel_bytes; ++i) bytes.push_back(static_cast<std::uint8_t>(fill + i));
    return bytes;
}

TEST(Raw_Image, ParsesTheHeaderAndCopiesThePixels) {
    const auto bytes = Raw_Image_Bytes(2, 3, 4, 24);
    std::array<std::uint8_t, 64> pixels{};
    Raw_Image_Header header;
    // 1 means the header was read and the pixels were copied.
    ASSERT_EQ(Parse_Raw_Image(bytes.data(), bytes.size(), header, pixels.data(), pixels.size()), 1);
    EXPECT_EQ(header.width, 2);
    EXPECT_EQ(header.height, 3);
    EXPECT_EQ(header.bytes_per_pixel, 4);
    EXPECT_EQ(pixels[0], 0x5a);
    EXPECT_EQ(pixels[23], 0x5a + 23);
    // Only the 2 x 3 x 4 = 24 bytes the header promises are written; byte 24 keeps its zero.
    EXPECT_EQ(pixels[24], 0);
}

// The header promises 2 x 2 x 3 = 12 bytes but only 5 follow. The parse still succeeds, copies
// those 5 and leaves the rest of the buffer as it was.
TEST(Raw_Image, AShortFileKeepsOlderPixelsBeyondWhatItHas) {
    const auto bytes = Raw_Image_Bytes(2, 2, 3, 5);
    std::array<std::uint8_t, 16> pixels;
    pixels.fill(0xee);
    Raw_Image_Header header;
    ASSERT_EQ(Parse_Raw_Image(bytes.data(), bytes.size(), header, pixels.data(), pixels.size()), 1);
    EXPECT_EQ(pixels[4], 0x5a + 4);
    EXPECT_EQ(pixels[5], 0xee);
}

TEST(Raw_Image, RefusesSizesThatAreNotPositiveOrDoNotFit) {
    struct Case {
        int width, height, bytes_per_pixel;
        int result;
    };
    // Capacity 48 bytes.
    const Case cases[] = {
        {4, 4, 3, 1},   // 48 bytes exactly
        {3, 4, 4, 1},   // 48 bytes exactly
        {0, 4, 3, 0},  {4, 0, 3, 0},  {4, 4, 0, 0},  {-4, 4, 3, 0}, {4, -1, 3, 0}, {2, 2, -4, 0},
        {5, 4, 3, 0},   // 60 bytes
        {4, 4, 4, 0},   // 64 bytes
        {6, 4, 2, 0},   // 48 bytes stored, but uploaded as RGB: 72 bytes
        {4, 4, 2, 1},   // 32 stored, 48 uploaded
        {-32768, -32768, 4, 0},
    };
    // The sizes come only from the header, and each case carries just 8 pixel bytes. Two bytes per
    // pixel count as three against the capacity because they are uploaded as RGB: 6 x 4 x 3 = 72
    // does not fit, while 4 x 4 x 3 = 48 does.
    for (const Case& c : cases) {
        const auto bytes = Raw_Image_Bytes(c.width, c.height, c.bytes_per_pixel, 8);
        std::array<std::uint8_t, 48> pixels{};
        Raw_Image_Header header;
        EXPECT_EQ(Parse_Raw_Image(bytes.data(), bytes.size(), header, pixels.data(), pixels.size()), c.result)
            << c.width << " x " << c.height << " x " << c.bytes_per_pixel;
        if (c.result == 0) {
            // A refused image writes nothing to the buffer.
            EXPECT_EQ(pixels[0], 0) << "nothing copied";
        }
    }
    // Five bytes, one short of the six-byte header.
    const std::uint8_t short_header[5] = {2, 0, 2, 0, 4};
    Raw_Image_Header header;
    std::array<std::uint8_t, 48> pixels{};
    EXPECT_EQ(Parse_Raw_Image(short_header, sizeof short_header, header, pixels.data(), pixels.size()), 0);
}

// Each test runs in a temporary directory named by the process id and made current, so relative
// file names resolve there. Textures and model_texture_mode are reset both before and after each
// test.
class Textures : public ::testing::Test {
protected:
    // Read when the fixture is constructed, before SetUp changes directory, so TearDown can go
    // back.
    fs::path old_directory = fs::current_path();
    fs::path directory;

    void SetUp() override {
        directory = fs::temp_directory_path() / ("graphics_textures_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        fs::current_path(directory);
        gl::reset_recording();
        Release_All_Textures();
        model_texture_mode = 0;
    }
    void TearDown() override {
        Release_All_Textures();
        model_texture_mode = 0;
        fs::current_path(old_directory);
        // Removed only after the old directory is current again.
        fs::remove_all(directory);
    }
    static void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    // Goes from slot to GL name to recorded texture; at() throws if nothing was recorded under
    // that name.
    static const gl::Recorded_Texture& Texture_Of_Slot(int slot) {
        return gl::recording().textures.at(texture_names[static_cast<std::size_t>(slot)]);
    }
};

TEST_F(Textures, LoadRasterFillsTheSpriteTableFromTheNextSlot) {
    Write("a.bmp", Raw_Image_Bytes(64, 32, 4, 64 * 32 * 4));
    Write("b.bmp", Raw_Image_Bytes(16, 8, 3, 16 * 8 * 3));
    // Load_Raster takes the next slot, texture_count, so a.bmp gets slot 0 and b.bmp slot 1, and
    // both the sprite table and the sizes are filled from the image header.
    ASSERT_EQ(Load_Raster("a.bmp", 7, 1.0f), 1);
    ASSERT_EQ(Load_Raster("b.bmp", 400, 3.0f), 1);
    EXPECT_EQ(texture_count, 2);
    EXPECT_EQ(sprite_texture[7], 0u);
    EXPECT_EQ(sprite_width[7], 64u);
    EXPECT_EQ(sprite_height[7], 32u);
    EXPECT_EQ(sprite_texture[400], 1u);
    EXPECT_EQ(sprite_width[400], 16u);
    EXPECT_EQ(last_texture_width, 16);
    EXPECT_EQ(last_texture_height, 8);
    // Each corner's z comes from Load_Raster's third argument: 1.0 gives 4 and 3.0 gives 8.
    for (const Screen_Vertex& corner : sprite_quads[7].q) EXPECT_EQ(corner.z, 4.0f);
    for (const Screen_Vertex& corner : sprite_quads[400].q) EXPECT_EQ(corner.z, 8.0f);
    // An unpack alignment of 1 lets GL read rows whose byte length is not a multiple of four, as
    // 3-byte pixels often give, without padding.
    EXPECT_EQ(gl::recording().unpack_alignment, 1);
    EXPECT_EQ(Texture_Of_Slot(0).pixels.size(), 64u * 32u * 4u);
    EXPECT_EQ(Texture_Of_Slot(0).pixels[0], 0x5a);
}

TEST_F(Textures, FormatAndParametersFollowTheUploadRules) {
    struct Case {
        int bytes_per_pixel;
        int model_mode;
        gl::Enum internal_format, format, wrap, filter;
    };
    // Unit tests link as the windowed build: screen pictures filter linearly.
    const Case cases[] = {
        {4, 0, 4, gl::RGBA, gl::CLAMP_TO_EDGE, gl::LINEAR},
        {3, 0, 3, gl::RGB, gl::CLAMP_TO_EDGE, gl::LINEAR},
        {2, 0, 3, gl::RGB, gl::CLAMP_TO_EDGE, gl::LINEAR},
        {4, 1, 4, gl::RGBA, gl::REPEAT, gl::LINEAR},
        {3, 1, 3, gl::RGB, gl::REPEAT, gl::LINEAR},
    };
    // Two bytes per pixel upload as RGB with internal format 3. model_texture_mode 1 turns
    // wrapping from CLAMP_TO_EDGE to REPEAT, and filtering is LINEAR in every case.
    for (const Case& c : cases) {
        const std::string name = "p" + std::to_string(c.bytes_per_pixel) + ".bmp";
        Write(name, Raw_Image_Bytes(4, 4, c.bytes_per_pixel, 4 * 4 * static_cast<std::size_t>(c.bytes_per_pixel)));
        model_texture_mode = c.model_mode;
        const int slot = texture_count;
        ASSERT_EQ(Load_Texture_Slot(name.c_str(), slot), 1);
        ++texture_count;
        const gl::Recorded_Texture& t = Texture_Of_Slot(slot);
        const std::string what = name + " model " + std::to_string(c.model_mode);
        EXPECT_EQ(t.internal_format, c.internal_format) << what;
        EXPECT_EQ(t.format, c.format) << what;
        EXPECT_EQ(t.width, 4) << what;
        EXPECT_EQ(t.parameters.at(gl::TEXTURE_WRAP_S), c.wrap) << what;
        EXPECT_EQ(t.parameters.at(gl::TEXTURE_WRAP_T), c.wrap) << what;
        EXPECT_EQ(t.parameters.at(gl::TEXTURE_MIN_FILTER), c.filter) << what;
        EXPECT_EQ(t.parameters.at(gl::TEXTURE_MAG_FILTER), c.filter) << what;
        // The new texture must still be bound once the upload is done.
        EXPECT_EQ(gl::recording().bound_texture, texture_names[static_cast<std::size_t>(slot)]) << "stays bound";
    }
}

TEST_F(Textures, AFailedLoadKeepsTheSlotForTheNext) {
    Write("good.bmp", Raw_Image_Bytes(2, 2, 4, 16));
    // The header claims 257 x 256 x 4 bytes, more than the image buffer holds, so this file is
    // refused for its size alone.
    Write("huge.bmp", Raw_Image_Bytes(257, 256, 4, 16));
    ASSERT_EQ(Load_Raster("good.bmp", 1, 0.0f), 1);
    // A marker in sprite 2's mapping that a failed load must not overwrite.
    const unsigned int old_mapping = sprite_texture[2] = 77;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Raster("missing.bmp", 2, 0.0f), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Loading Error missing.bmp\n");
    // A missing file prints one line to stderr and three to stdout, checked exactly.
    EXPECT_EQ(out, "\nmissing.bmp error\nTexture Loading Error missing.bmp\n");
    // Neither failure uses up a slot, so the next good load still gets slot 1.
    EXPECT_EQ(texture_count, 1);
    EXPECT_EQ(sprite_texture[2], old_mapping);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Raster("huge.bmp", 2, 0.0f), 0) << "larger than the image buffer";
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture_count, 1);

    ASSERT_EQ(Load_Raster("good.bmp", 2, 0.0f), 1);
    EXPECT_EQ(sprite_texture[2], 1u);
    EXPECT_EQ(texture_count, 2);
}

TEST_F(Textures, TheThousandthLoadFitsAndTheNextIsRefusedUnopened) {
    Write("pic.bmp", Raw_Image_Bytes(1, 1, 3, 3));
    // With 999 slots taken, this load takes slot 999 and brings the count to 1000.
    texture_count = 999;
    ASSERT_EQ(Load_Raster("pic.bmp", 5, 0.0f), 1);
    EXPECT_EQ(sprite_texture[5], 999u);
    EXPECT_EQ(texture_count, 1000);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // With the count at 1000 the call is refused before the file is opened, so only the stdout
    // line appears.
    EXPECT_EQ(Load_Raster("not_there.bmp", 6, 0.0f), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Load_Raster out ERROR\r\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file is not opened";
    EXPECT_EQ(texture_count, 1000);
    texture_count = 0;  // only slot 999 was really loaded
}

// Slots below 0 or at texture_slot_count, and sprite ids below 0 or at sprite_count, are all
// refused without using a slot.
TEST_F(Textures, OutOfRangeSlotsAndIdsAreRefused) {
    Write("pic.bmp", Raw_Image_Bytes(1, 1, 3, 3));
    testing::internal::CaptureStdout();
    EXPECT_EQ(Load_Texture_Slot("pic.bmp", -1), 0);
    EXPECT_EQ(Load_Texture_Slot("pic.bmp", texture_slot_count), 0);
    EXPECT_EQ(Load_Raster("pic.bmp", sprite_count, 0.0f), 0);
    EXPECT_EQ(Load_Raster("pic.bmp", -1, 0.0f), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(texture_count, 0);
}

TEST_F(Textures, ReleaseEmptiesEverySlotInUse) {
    Write("pic.bmp", Raw_Image_Bytes(1, 1, 3, 3));
    for (int id = 0; id < 3; ++id) ASSERT_EQ(Load_Raster("pic.bmp", id, 0.0f), 1);
    // Filled in by hand so the test can show that release clears the entry to an empty string.
    texture_file_names[1] = {'A', 'B', 'C'};
    const std::array<unsigned int, 3> names{texture_names[0], texture_names[1], texture_names[2]};
    Release_All_Textures();
    EXPECT_EQ(texture_count, 0);
    // Names are copied before the release so each one can be looked up as deleted afterwards.
    for (unsigned int name : names) EXPECT_TRUE(gl::recording().textures.at(name).deleted) << name;
    EXPECT_EQ(texture_file_names[1][0], '\0');
    // The sprite table keeps pointing where it did until loaded again.
    EXPECT_EQ(sprite_texture[2], 2u);
    ASSERT_EQ(Load_Raster("pic.bmp", 2, 0.0f), 1);
    // With the count back at 0, the reload takes slot 0 and overwrites the old mapping.
    EXPECT_EQ(sprite_texture[2], 0u);
}

TEST(Sprite_Quads, ResetGivesEveryQuadItsCornerTextureCoordinates) {
    // Both the quad and the shadow corner are dirtied first, so the test proves that reset
    // rewrites them.
    sprite_quads[123].q[2].u = 0.5f;
    shadow_corner_vertices[3].r = 9;
    Reset_Sprite_Quads();
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int id : {0, 123, 999}) {
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(sprite_quads[static_cast<std::size_t>(id)].q[i].u, uv[i][0]) << id;
            EXPECT_EQ(sprite_quads[static_cast<std::size_t>(id)].q[i].v, uv[i][1]) << id;
        }
    }
    EXPECT_EQ(shadow_corner_vertices[3].r, 0);
}

}  // namespace
