// Every message the game prints ends its line, so that on a terminal or in
// a log the next message starts on a line of its own instead of running on
// (or, after a carriage return, overwriting it). Each case triggers one
// source and compares everything it printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/unit/assets_test_bytes.h"

namespace {

// One message source. `source` labels failures and names the test, `trigger` provokes the message,
// and `printed` is the exact combined output expected.
struct Message_Case {
    const char* source;
    std::function<void()> trigger;
    const char* printed;  // stdout and stderr together
};

// A model image: `vertices` vertex records with tag `tag`, no uvs, faces or
// tag blocks, and `textures` texture names.
Test_Bytes Model(std::int32_t vertices, std::int32_t tag, std::int32_t textures) {
    Test_Bytes bytes;
    bytes.S32(vertices);
    // Each vertex record is 24 zero bytes followed by its tag as S32.
    for (std::int32_t i = 0; i < vertices; ++i) bytes.Zeros(24).S32(tag);
    // Three zero counts (uvs, faces, tag blocks) and then the texture count, in the order the
    // header comment gives.
    bytes.S32(0).S32(0).S32(0).S32(textures);
    // Every texture is named t.bmp, the name the missing-texture case expects to see printed.
    for (std::int32_t i = 0; i < textures; ++i) bytes.Text("t.bmp", 14);
    return bytes;
}

// 8000 zero bytes, the last frame index as S16, a zero U16, then 18 zero bytes for each of frames
// 0 to last_frame. Passing timeline_frame_count therefore describes one frame more than
// timeline_frame_count - 1.
Test_Bytes Table(int last_frame) {
    Test_Bytes bytes;
    bytes.Zeros(8000).S16(last_frame).U16(0).Zeros(18 * static_cast<std::size_t>(last_frame + 1));
    return bytes;
}

// The fixed name w.3dm is the one the expected warnings quote.
void Parse_Model(const Test_Bytes& bytes) { Parse_3DM(bytes.Data(), bytes.Size(), "w.3dm", 0); }

// gtest uses this PrintTo to show a failing parameter by its source label instead of its raw
// bytes.
void PrintTo(const Message_Case& c, std::ostream* out) { *out << c.source; }

std::vector<Message_Case> Cases() {
    return {
        {"model count warning", [] { Parse_Model(Model(model_vertex_capacity, 3, 0)); },
         "Load_3DM ERROR(w.3dm): Knight[0].max_vtx is too large!!!\r\n"},
        {"model chain warning", [] { Parse_Model(Model(1, first_chain_tag + 5 * swing_chain_links, 0)); },
         "\r\rw.3dm file flag_index_number over(5)\r\r\n"},
        {"model texture list warning",
         [] {
             // Starting one short of texture_slot_count, the model's single texture is enough to
             // draw the warning.
             texture_count = texture_slot_count - 1;
             Parse_Model(Model(0, 0, 1));
         },
         "Load_3DM ERROR(w.3dm): Max_Texture is too large!!!\r\n"},
        {"motion keyframe warning",
         [] {
             Test_Bytes bytes;
             // A keyframe count equal to own_motion_capacity, followed by one more U16.
             bytes.U16(own_motion_capacity).U16(1);
             Parse_Own_Motion(bytes.Data(), bytes.Size(), "m.fa3", Motion_Kind_Of("m.fa3"), 0);
         },
         "Load_Motion ERROR(m.fa3): max_keyframe is too large!!!\r\n"},
        {"skeleton bone warning",
         [] {
             Test_Bytes bytes;
             // A bone count of bone_offset_capacity, with 12 bytes for each of one fewer bone.
             bytes.S16(bone_offset_capacity).Zeros(12 * (bone_offset_capacity - 1));
             Parse_Skeleton(bytes.Data(), bytes.Size(), "s.bsc");
         },
         "Load_Skeleton ERROR(s.bsc): max_bone is too large!!!\r\n"},
        {"table frame warning",
         [] {
             const Test_Bytes bytes = Table(timeline_frame_count);
             Parse_Preload_Table(bytes.Data(), bytes.Size(), "PRELOAD.TBL", 0);
         },
         "Load_Preload_Table ERROR(PRELOAD.TBL): max_frame is too large!!!\r\n"},
        {"motion file missing", [] { Load_Motion("missing.fa3", "missing.bsc", 0); },
         "file open error missing.fa3\n"},
        {"raster missing",
         [] {
             // With no textures loaded the slots are free, so only the missing file produces the
             // messages. Compare the next case, where full slots give a different message.
             texture_count = 0;
             Load_Raster("missing.bmp", 1, 0.0f);
         },
         "Loading Error missing.bmp\n\nmissing.bmp error\nTexture Loading Error missing.bmp\n"},
        {"raster slots full",
         [] {
             texture_count = texture_slot_count;
             Load_Raster("missing.bmp", 1, 0.0f);
         },
         "Load_Raster out ERROR\r\n"},
        {"model texture missing",
         [] {
             // The model has to be on disk because Load_3DM takes a path. A name under the temp
             // directory keeps the test from writing into the working tree.
             const std::string model = (std::filesystem::temp_directory_path() / "line_ends_w.3dm").string();
             Model(0, 0, 1).Write(model);
             texture_count = 0;
             // Exit_Requested is caught so that the file is still removed and the captured output
             // can still be compared.
             try {
                 Load_3DM(model.c_str(), 0, "dm.bmp", "vc.bmp", 0);
             } catch (const Exit_Requested&) {
             }
             std::remove(model.c_str());
         },
         "Loading Error t.bmp\n\nt.bmp error\nTexture Loading Error t.bmp\n0\n"},
        {"camera path point", [] {
             Point_3 point{};
             // A point index of -1 is what draws the camera error.
             Camera_Path_Point(-1, 0, 0, point);
         },
         "\r\r\rCamera ERROR!!!\r\r\r\n"},
    };
}

// Each case runs on the fake platform with textures released, and knights and fighters cleared.
// Slot counts and models therefore start empty, and the real platform is restored afterwards.
class Message_Line_Ends : public ::testing::TestWithParam<Message_Case> {
protected:
    void SetUp() override {
        Install_Fake_Platform();
        Release_All_Textures();
        knights = {};
        fighters = {};
    }
    void TearDown() override {
        Release_All_Textures();
        Restore_Real_Platform();
    }
};

TEST_P(Message_Line_Ends, EachMessageEndsItsLine) {
    const Message_Case& c = GetParam();
    // Both streams are captured before the trigger, so nothing it prints reaches the terminal.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    c.trigger();
    // Flushes stdout so that buffered output is in the capture before it is read.
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // stderr first: it is unbuffered and comes out first on a terminal too.
    EXPECT_EQ(err + out, c.printed) << c.source;
}

// gtest test names allow only letters, digits and underscores, so the spaces in each source label
// become underscores.
INSTANTIATE_TEST_SUITE_P(Sources, Message_Line_Ends, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Message_Case>& param_info) {
                             std::string name = param_info.param.source;
                             for (char& ch : name) {
                                 if (ch == ' ') ch = '_';
                             }
                             return name;
                         });

}  // namespace
