// Stage meshes and their drawing, through the recording GL backend.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;

class Stage : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;
    fs::path old_directory = fs::current_path();
    fs::path directory = fs::temp_directory_path() / ("stage_test_" + std::to_string(::getpid()));

    // Each test starts with fresh trig tables, no textures, a fixed camera and five picture files
    // in a new directory. The recording is cleared last, so only the test's own draws are counted.
    void SetUp() override {
        fs::create_directories(directory);
        fs::current_path(directory);
        Init_Degree_Trig_Tables();
        Release_All_Textures();
        model_texture_mode = 0;
        camera_focus = {};
        camera_pitch = 0;
        camera_yaw = 0;
        camera_distance = 15.0f;
        camera_shake = 0;
        light_layer_on = 0;
        sprite_depth = -100.0f;
        for (const char* name : {"floor.bmp", "light.bmp", "bg1.bmp", "bg2.bmp", "bg3.bmp"}) Write_Picture(name);
        gl::reset_recording();
    }
    void TearDown() override {
        fs::current_path(old_directory);
        fs::remove_all(directory);
    }

    static void Write_Picture(const std::string& name) {
        // The same small picture is written under every name the builders load.
        const unsigned char bytes[] = {1, 0, 1, 0, 4, 0, 200, 100, 50, 255};
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    static const std::vector<gl::Recorded_Triangle>& Drawn() { return gl::recording().triangles; }

    // A view that keeps world x and z as camera x and y at a fixed depth of
    // 4000, so every recorded vertex tells the world point it came from and
    // the whole floor block lies inside the window.
    static void Look_Straight_Down() { view_matrix.m = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4000}; }
    // Look_Straight_Down maps world x to screen x = 256 + 0.2048 * x and world z to screen y =
    // 0.2048 * z - 192, and these two functions undo that. 0.2048 is 819.2 / 4000, so world x = 35
    // lands at 263.168.
    static double World_X(const gl::Recorded_Vertex& v) { return (v.x - 256.0) / 0.2048; }
    static double World_Z(const gl::Recorded_Vertex& v) { return (v.y + 192.0) / 0.2048; }
};

TEST_F(Stage, FloorAndLightLayerGridsHaveTheirSpacingAndReachTheTextureEdgeExactly) {
    Load_Floor("floor.bmp");
    Load_Light_Layer("light.bmp");
    struct Case {
        const Stage_Mesh& mesh;
        float spacing, height;
    };
    // Each grid is 8 by 8 vertices (64) with 7 by 7 squares of two faces each (98). Vertex k sits
    // at row k / 8 and column k % 8, so the edge lies at 3.5 spacings, 35 for the floor and 70 for
    // the light layer.
    for (const Case& c : {Case{floor_mesh, 10.0f, -5.9f}, Case{light_layer_mesh, 20.0f, -5.8f}}) {
        ASSERT_EQ(c.mesh.vertex_count, 64);
        ASSERT_EQ(c.mesh.face_count, 98);
        const float half = 3.5f * c.spacing;
        EXPECT_EQ(c.mesh.x[0], -half);
        EXPECT_EQ(c.mesh.z[0], -half);
        EXPECT_EQ(c.mesh.x[63], half);
        EXPECT_EQ(c.mesh.z[63], half);
        EXPECT_EQ(c.mesh.y[37], c.height);
        // u reaches 1 at column 7 (k = 7) and starts again at 0 in the next row (k = 8), and v
        // reaches 1 in the last row (k = 56).
        EXPECT_EQ(c.mesh.u[7], 1.0f);
        EXPECT_EQ(c.mesh.v[56], 1.0f);
        EXPECT_EQ(c.mesh.u[8], 0.0f);
        // Square (row 2, column 3): two faces from its corner k = 19.
        const std::array<int, 3> first{19, 27, 28}, second{19, 28, 20};
        // Square (2, 3) has corner k = 2 * 8 + 3 = 19 and uses faces 34 and 35. Its faces join 19
        // to the next row (27, 28) and back to 20.
        EXPECT_EQ(c.mesh.faces[2 * (2 * 7 + 3)], first);
        EXPECT_EQ(c.mesh.faces[2 * (2 * 7 + 3) + 1], second);
    }
    // Slots follow load order: floor 0, light layer 1.
    EXPECT_EQ(floor_mesh.texture_slot, 0);
    EXPECT_EQ(light_layer_mesh.texture_slot, 1);
}

TEST_F(Stage, BackdropPointsUseSinglePrecisionFactors) {
    Load_Backdrop("bg1.bmp", "bg2.bmp", "bg3.bmp");
    EXPECT_EQ(backdrop_mesh.texture_slots, (std::array<int, 3>{0, 1, 2}));
    // The x values are computed in float, which is why 39.6 and 80.4 come out as 39.600002 and
    // 80.400002.
    const std::array<float, 4> across{0.0f, 39.600002f, 80.400002f, 120.0f};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(backdrop_mesh.x[i], across[i % 4]) << i;
        EXPECT_FLOAT_EQ(backdrop_mesh.y[i], i < 4 ? 36.8f : -6.1f) << i;
        EXPECT_FLOAT_EQ(backdrop_mesh.z[i], 46.4f) << i;
    }
}

TEST_F(Stage, FloorTilesFollowTheCellOfTheCameraFocusTruncatedTowardZero) {
    Load_Floor("floor.bmp");
    struct Case {
        float focus_x, focus_z;
        int cell_x, cell_z;
    };
    // A floor tile is 70 wide and the cell is focus / 70 truncated toward zero. So 75 gives 1, -75
    // gives -1, 150 gives 2, and both 69.9 and -69.9 give 0.
    const Case cases[] = {{75, -5, 1, 0}, {-10, 0, 0, 0}, {-75, 150, -1, 2}, {69.9f, -69.9f, 0, 0}};
    for (const Case& c : cases) {
        gl::reset_recording();
        camera_focus = {c.focus_x, 3.0f, c.focus_z};
        Look_Straight_Down();
        Draw_Floor_Grid();
        // Nine tiles, a 3 by 3 block around the focus cell, each with 98 faces.
        ASSERT_EQ(Drawn().size(), 9u * 98u);
        // Tiles z row by z row; each tile's first vertex is its corner at
        // (offset - 35, offset - 35).
        int tile = 0;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx, ++tile) {
                const gl::Recorded_Vertex& corner = Drawn()[static_cast<std::size_t>(98 * tile)].vertices[0];
                // Cell 1 with dx = -1 puts the corner at 0 * 70 - 35 = -35.
                EXPECT_NEAR(World_X(corner), (c.cell_x + dx) * 70.0 - 35.0, 0.01) << c.focus_x << " tile " << tile;
                EXPECT_NEAR(World_Z(corner), (c.cell_z + dz) * 70.0 - 35.0, 0.01) << c.focus_z << " tile " << tile;
            }
        }
    }
}

TEST_F(Stage, TheLightLayerIsDrawnOnlyWhenOnAndStepsTheShakeASecondTime) {
    Load_Floor("floor.bmp");
    Load_Light_Layer("light.bmp");
    for (int on : {0, 1}) {
        gl::reset_recording();
        light_layer_on = on;
        // Shake starts at 1 and should end at 2 with the light layer off and 3 with it on.
        camera_shake = 1;
        Set_Camera();
        Draw_Floor_Grid();
        const unsigned int floor_texture = texture_names[static_cast<std::size_t>(floor_mesh.texture_slot)];
        const unsigned int light_texture = texture_names[static_cast<std::size_t>(light_layer_mesh.texture_slot)];
        std::size_t floor = 0, light = 0;
        for (const auto& t : Drawn()) {
            floor += t.texture == floor_texture ? 1 : 0;
            light += t.texture == light_texture ? 1 : 0;
        }
        EXPECT_GT(floor, 0u);
        // Every triangle drawn uses either the floor texture or the light texture.
        EXPECT_EQ(floor + light, Drawn().size());
        if (on == 1) {
            EXPECT_GT(light, 0u);
            // Drawn after the whole floor.
            EXPECT_EQ(Drawn().back().texture, light_texture);
        } else {
            EXPECT_EQ(light, 0u);
        }
        EXPECT_EQ(camera_shake, on == 1 ? 3 : 2);
    }
}

TEST_F(Stage, TheLightLayerTravelsWithTheFocusAndIgnoresTheYaw) {
    Load_Light_Layer("light.bmp");
    // The reference is drawn at the origin with yaw 0. After moving the focus and turning the yaw
    // to 77, the screen positions must match within 0.01.
    camera_pitch = 350;
    Draw_Light_Layer();
    const auto reference = Drawn();
    ASSERT_FALSE(reference.empty());
    camera_focus = {300.0f, 0.0f, -40.0f};
    camera_yaw = 77;
    gl::reset_recording();
    Draw_Light_Layer();
    ASSERT_EQ(Drawn().size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (std::size_t v = 0; v < 3; ++v) {
            EXPECT_NEAR(Drawn()[i].vertices[v].x, reference[i].vertices[v].x, 0.01) << i;
            EXPECT_NEAR(Drawn()[i].vertices[v].y, reference[i].vertices[v].y, 0.01) << i;
        }
    }
}

TEST_F(Stage, TheBackdropSlidesByAThirdOfTheYawAndThirtyFiveHundredthsOfTheFocus) {
    Load_Backdrop("bg1.bmp", "bg2.bmp", "bg3.bmp");
    struct Case {
        int yaw;
        float focus_x;
        float offset;
    };
    // The offset is (180 - yaw) / 3 + 0.35 * focus x, wrapped into [0, 120). Yaw 359 gives
    // -59.666664 + 120 = 60.333336, and focus -10 gives -3.5 + 120 = 116.5. The horizontal shift
    // is the negated offset.
    const Case cases[] = {{180, 0, 0}, {0, 0, 60}, {359, 0, 60.333336f}, {180, 100, 35}, {180, -10, 116.5f}};
    for (const Case& c : cases) {
        camera_yaw = c.yaw;
        camera_focus = {c.focus_x, 0, 0};
        Set_Backdrop_Camera();
        EXPECT_FLOAT_EQ(backdrop_offsets.horizontal, -c.offset) << "yaw " << c.yaw << " focus " << c.focus_x;
    }
}

TEST_F(Stage, BackdropPanelsReachTheTopEdgeAndTheirCopiesJoinEdgeToEdge) {
    Load_Backdrop("bg1.bmp", "bg2.bmp", "bg3.bmp");
    camera_yaw = 180;
    // Seen from the focus height the panorama's top lies above the window;
    // from high up it would show inside and is pulled up to the edge.
    for (float focus_y : {0.0f, 20.0f}) {
        gl::reset_recording();
        camera_focus = {0, focus_y, 0};
        Draw_Backdrop();
        // Three panels are drawn as two triangles each, in one batch per panel texture.
        ASSERT_EQ(Drawn().size(), 6u);
        EXPECT_EQ(gl::recording().batches, 3);
        for (std::size_t panel = 0; panel < 3; ++panel) {
            const auto& first = Drawn()[2 * panel];
            const auto& second = Drawn()[2 * panel + 1];
            EXPECT_EQ(first.texture, texture_names[panel]);
            EXPECT_EQ(second.texture, texture_names[panel]);
            // (top-left, bottom-right, bottom-left), then (top-left, top-right, bottom-right).
            const auto& top_left = first.vertices[0];
            const auto& top_right = second.vertices[1];
            // At focus height 0 the top edge is above 0. From height 20 it is pulled to exactly 0.
            if (focus_y == 0.0f) {
                EXPECT_GT(top_left.y, 0.0f);
            } else {
                EXPECT_EQ(top_left.y, 0.0f);
                EXPECT_EQ(top_right.y, 0.0f);
            }
            EXPECT_LT(first.vertices[1].y, top_left.y);
            // The two triangles share the top-left x and the bottom-right x, so they form one
            // rectangle.
            EXPECT_EQ(second.vertices[0].x, top_left.x);
            EXPECT_EQ(second.vertices[2].x, first.vertices[1].x);
            EXPECT_EQ(top_left.z, sprite_depth);
        }
        const float right_edge = Drawn()[5].vertices[1].x;
        gl::reset_recording();
        // A copy shifted by 120 must start where the first drawing's right edge ended, so copies
        // join with no gap.
        Draw_Backdrop_Offset(120.0f);
        ASSERT_EQ(Drawn().size(), 6u);
        EXPECT_EQ(Drawn()[0].vertices[0].x, right_edge) << "focus y " << focus_y;
    }
}

TEST_F(Stage, ABackdropAtOrBehindTheEyeIsNotDrawn) {
    Load_Backdrop("bg1.bmp", "bg2.bmp", "bg3.bmp");
    // For each distance at or behind the eye, depth must fall below 1 and neither draw may record
    // a triangle.
    for (float distance : {-23.2f, -40.0f, -1.0e30f}) {
        camera_distance = distance;
        Draw_Backdrop();
        EXPECT_LT(backdrop_offsets.depth, 1.0f);
        Draw_Backdrop_Offset(240.0f);
    }
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Stage, TheOpeningFloorIsOneSquareAtTheBackLayer) {
    Load_Floor_Quad("floor.bmp");
    sprite_depth = 511.0f;
    Matrix_Identity(view_matrix);
    // With identity rotation and 30 in the translation, the corner (-6, -5.9, -6) lies at camera
    // depth 24. Its screen x is -6 * 819.2 / 24 + 256 = 51.2.
    view_matrix.m[11] = 30.0f;
    Draw_Floor_Single();
    ASSERT_EQ(Drawn().size(), 2u);
    // sprite_depth was 511 before the draw, but every vertex uses -100 and the value is left at
    // -100.
    EXPECT_EQ(sprite_depth, -100.0f);
    for (const auto& t : Drawn()) {
        for (const auto& v : t.vertices) EXPECT_EQ(v.z, -100.0f);
    }
    // (-6, -5.9, -6) at camera depth 24.
    EXPECT_FLOAT_EQ(Drawn()[0].vertices[0].x, static_cast<float>(-6.0 * 819.2 / 24.0 + 256.0));
}

// Where the printed message stood in the standard output when the code was
// written: 0 when the code came first.
long stdout_at_code = -1;
// This replaces the debug output seam. It records how far the standard output has got when the
// code arrives, and still appends the text to the fake's debug_output.
void Note_Stdout_Position(const char* text) {
    stdout_at_code = std::ftell(stdout);
    fake_platform().debug_output += text;
}

TEST_F(Stage, AMissingPictureEndsTheProgramWithItsBuildersCode) {
    struct Case {
        const char* code;
        int status;
        bool code_first;
        void (*build)();
    };
    const Case cases[] = {
        {"017", 17, true, [] { Load_Floor_Quad("none.bmp"); }},
        {"018", 18, true, [] { Load_Floor("none.bmp"); }},
        {"019", 19, false, [] { Load_Light_Layer("none.bmp"); }},
        {"021", 21, false, [] { Load_Backdrop("none.bmp", "bg2.bmp", "none.bmp"); }},
        {"022", 22, false, [] { Load_Backdrop("bg1.bmp", "none.bmp", "none.bmp"); }},
        {"023", 23, false, [] { Load_Backdrop("bg1.bmp", "bg2.bmp", "none.bmp"); }},
    };
    platform_seams.debug_output = Note_Stdout_Position;
    for (const Case& c : cases) {
        fake_platform().debug_output.clear();
        stdout_at_code = -1;
        int status = -1;
        // The captured output is a fresh file, so its position counts what was printed.
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        try {
            c.build();
        } catch (const Exit_Requested& exit) {
            status = exit.status;
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status) << c.code;
        EXPECT_EQ(fake_platform().debug_output, c.code);
        const std::string message = "Texture Loading Error none.bmp\n";
        ASSERT_GE(printed.size(), message.size()) << c.code;
        EXPECT_EQ(printed.substr(printed.size() - message.size()), message) << c.code;
        const auto message_start = static_cast<long>(printed.size() - message.size());
        // When the code comes first it is noted where the message starts. Otherwise it is noted at
        // the end of everything printed.
        EXPECT_EQ(stdout_at_code, c.code_first ? message_start : static_cast<long>(printed.size())) << c.code;
    }
}

TEST_F(Stage, WithEverySlotTakenTheBuildersKeepTheOldSlotsAndStillBuild) {
    floor_mesh.texture_slot = 7;
    backdrop_mesh.texture_slots = {4, 5, 6};
    // With every texture slot taken, missing pictures neither exit nor write a code. The meshes
    // keep their old slots and the floor still gets its 98 faces.
    texture_count = texture_slot_count;
    Load_Floor("none.bmp");
    Load_Backdrop("none.bmp", "none.bmp", "none.bmp");
    EXPECT_EQ(floor_mesh.texture_slot, 7);
    EXPECT_EQ(floor_mesh.face_count, 98);
    EXPECT_EQ(backdrop_mesh.texture_slots, (std::array<int, 3>{4, 5, 6}));
    EXPECT_EQ(texture_count, texture_slot_count);
    EXPECT_TRUE(fake_platform().debug_output.empty());
    // The full slot count set by this test is put back to 0.
    texture_count = 0;
}

}  // namespace
