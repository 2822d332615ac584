// Two generated fighters standing on a generated stage at the round-start
// camera, drawn in a real window and read back. The picture is kept under
// the build directory (test_artifacts/) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/window/graphics_window.h"
#include "tests/window/picture_file.h"

namespace {

namespace fs = std::filesystem;
using graphics_window::Rgb;
using picture_file::Frame;
using picture_file::Read_Frame;
using picture_file::Write_Png;

// Sums the absolute differences of the three channels. For example, (10,20,30) against (13,18,30)
// gives 3+2+0 = 5. The test reads this against 0 for the exact clear colour, above 30 for
// "changed" and below 45 for "near a palette colour".
int Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The mean colour of each picture a fighter's model textures with.
std::vector<Rgb> Palette(int first_slot, int last_slot) {
    std::vector<Rgb> colours;
    // Slots run from first_slot up to last_slot, not including it. The names are relative, so the
    // files open from the content directory that SetUp made current.
    for (int slot = first_slot; slot < last_slot; ++slot) {
        std::ifstream in(texture_file_names[static_cast<std::size_t>(slot)].data(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A missing or unreadable file reads as no bytes, and anything under six bytes is skipped,
        // so the palette may end up shorter than the slot range.
        if (bytes.size() < 6) continue;
        // Byte 4 is taken as the step between pixels. The pixel data starts at byte 6, and the
        // first three bytes of each pixel are averaged as r, g, b.
        const int depth = bytes[4];
        long sum[3] = {0, 0, 0}, count = 0;
        // A trailing partial pixel is left out. For example, with 14 bytes and a step of 4, pixels
        // start at bytes 6 and 10, so count is 2.
        for (std::size_t i = 6; i + static_cast<std::size_t>(depth) <= bytes.size();
             i += static_cast<std::size_t>(depth)) {
            for (int c = 0; c < 3; ++c) sum[c] += bytes[i + static_cast<std::size_t>(c)];
            ++count;
        }
        // Integer division truncates each mean.
        if (count > 0)
            colours.push_back(
                {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)});
    }
    return colours;
}

constexpr Rgb clear_colour{13, 254, 7};  // no picture of the pack uses it

class Scene : public ::testing::Test {
protected:
    // Captured when the fixture is built, before SetUp changes directory, so TearDown can put it
    // back.
    fs::path old_directory = fs::current_path();

    void SetUp() override {
        graphics_window::Open_Window();
        graphics_window::Set_Drawing_State();
        // The vertex and texture-coordinate arrays point at the shared mesh arrays that the
        // drawing calls fill.
        gl::enable_client_state(gl::VERTEX_ARRAY);
        gl::enable_client_state(gl::TEXTURE_COORD_ARRAY);
        gl::vertex_pointer(mesh_vertex_array.data());
        gl::tex_coord_pointer(mesh_texcoord_array.data());
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Reset_Sprite_Quads();
        Set_Scene_Brightness(255);
        fs::current_path(CONTENT_DIR);
    }
    void TearDown() override {
        Release_All_Textures();
        fs::current_path(old_directory);
    }
};

TEST_F(Scene, TwoFightersStandOnTheStageAtTheRoundStartCamera) {
    ASSERT_EQ(Load_Preload_Motion(preload_motion_file_name), 1);
    Release_All_Textures();
    game_mode = MODE_FIGHT;
    selection = {0, 7};
    character_id = {0, 7};
    Load_Stage(0);
    std::array<std::pair<int, int>, 2> model_slots{};
    for (int p = 0; p < 2; ++p) {
        Fighter& f = fighters[static_cast<std::size_t>(p)];
        f = Fighter{};
        // Where a round starts: move 0, five units either side of the
        // centre, facing each other.
        f.pos = {p == 0 ? -5.0f : 5.0f, 3.2f, 0.0f};
        f.anchor_pos = {f.pos.x, 0.0f, 0.0f};
        f.facing = p == 0 ? 90 : 270;
        // The texture count before the load is the first slot this fighter's textures take. With
        // face_texture_dm as the end, it gives the range that Palette averages.
        const int first = texture_count;
        Load_Character(p);
        model_slots[static_cast<std::size_t>(p)] = {
            first, static_cast<int>(knights[static_cast<std::size_t>(p)].face_texture_dm)};
        f.move = 0;
        f.frame_cursor = f.move_first_frame[0];
        // A first frame of 0 would mean move 0 has no frames loaded.
        ASSERT_GT(f.frame_cursor, 0) << "player " << p;
    }
    // The camera once the round's intro shot has ended: level, facing the
    // fighters' line from the front, at the height of their body centres.
    Matrix_Identity(view_matrix);
    for (int p = 0; p < 2; ++p) {
        Build_Pose(p);
        Update_Pose_No_Shadow(p);
    }
    // The focus height is the mean of the two centre heights, floored at 0. For example, 2.8 and
    // 3.4 give 3.1.
    camera_focus = {0.0f, std::max(0.0f, (body_centre[0].y + body_centre[1].y) / 2.0f), 0.0f};
    camera_pitch = 0;
    camera_yaw = 0;
    camera_distance = 15.0f;
    camera_shake = 0;
    Set_Camera();

    Clear_Screen_Rgb(static_cast<std::uint8_t>(clear_colour.r), static_cast<std::uint8_t>(clear_colour.g),
                     static_cast<std::uint8_t>(clear_colour.b));
    Clear_Depth();
    sprite_depth = -100.0f;
    Set_Blend_Layer(200);
    Draw_Floor_Grid();
    Set_Blend_Layer(8);
    Draw_Backdrop();
    for (float shift : {-120.0f, 120.0f, -240.0f, 240.0f}) Draw_Backdrop_Offset(shift);
    // The stage is read back before any fighter is drawn. This lets the check at 338 tell fighter
    // pixels from stage pixels.
    const Frame background = Read_Frame();

    for (int p = 0; p < 2; ++p) Rest_Swing_Chains(p);
    for (int p = 0; p < 2; ++p) Draw_Shadow_And_Pose(p);
    for (int p = 0; p < 2; ++p) {
        Second_Pass_Hook();
        Draw_Knight(p);
    }
    const Frame scene = Read_Frame();
    // The picture goes in test_artifacts beside the content directory, at the 512x384 frame size.
    const fs::path artifact = fs::path(CONTENT_DIR).parent_path() / "test_artifacts" / "two_fighters_on_stage.png";
    Write_Png(artifact, 512, 384, scene.rgba);
    RecordProperty("picture", artifact.string());

    int uncovered = 0;
    for (int y = 0; y < 384; ++y) {
        // Only exact matches with the clear colour count as uncovered.
        for (int x = 0; x < 512; ++x) uncovered += Distance(background.At(x, y), clear_colour) == 0 ? 1 : 0;
    }
    EXPECT_EQ(uncovered, 0) << "the stage leaves pixels of the clear colour; see " << artifact;

    for (int p = 0; p < 2; ++p) {
        const auto [first, last] = model_slots[static_cast<std::size_t>(p)];
        const std::vector<Rgb> palette = Palette(first, last);
        ASSERT_FALSE(palette.empty());
        const Point_3& c = body_centre[static_cast<std::size_t>(p)];
        float cx = 0, cy = 0, cz = 0;
        // The body centre is moved into view space. cz must exceed 1 for the projection below to
        // place it in front of the camera.
        Transform_Point(view_matrix, c.x, c.y, c.z, cx, cy, cz);
        ASSERT_GT(cz, 1.0f);
        // For example, cx = -2 and cz = 16 give 256 - 102.4 = 153.6, which becomes 153. Screen y
        // grows downward, so a positive cy moves the point up from row 192.
        const int sx = static_cast<int>(cx * 819.2f / cz + 256.0f);
        const int sy = static_cast<int>(192.0f - cy * 819.2f / cz);
        EXPECT_TRUE(sx > 0 && sx < 512 && sy > 0 && sy < 384) << "player " << p << " at " << sx << ", " << sy;
        EXPECT_EQ(sx < 256, p == 0) << "player 0 stands on the left";
        int own = 0, changed = 0;
        // The box is 50 by 50 around the projected centre, clipped to the frame, so at most 2500
        // pixels. Each count must pass 300 of them.
        for (int y = std::max(0, sy - 25); y < std::min(384, sy + 25); ++y) {
            for (int x = std::max(0, sx - 25); x < std::min(512, sx + 25); ++x) {
                const Rgb pixel = scene.At(x, y);
                changed += Distance(pixel, background.At(x, y)) > 30 ? 1 : 0;
                for (const Rgb& colour : palette) {
                    // The break counts a pixel once, even when it is near more than one palette
                    // colour.
                    if (Distance(pixel, colour) < 45) {
                        ++own;
                        break;
                    }
                }
            }
        }
        EXPECT_GT(changed, 300) << "player " << p << ": the fighter hardly covers its body centre; see " << artifact;
        EXPECT_GT(own, 300) << "player " << p << ": its colours are not near its body centre; see " << artifact;
    }
}

}  // namespace
