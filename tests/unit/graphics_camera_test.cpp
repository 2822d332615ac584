// The view matrix from the camera globals, the shake, scene start-up and the
// camera path files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "assets/assets.h"
#include "graphics/graphics.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with the focus at the origin, pitch 359 (no X tilt), yaw 0, distance 15 and no
// shake. TearDown reruns SetUp, so the globals are left the same way.
class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        Init_Degree_Trig_Tables();
        camera_focus = {};
        camera_pitch = 359;
        camera_yaw = 0;
        camera_distance = 15.0f;
        camera_shake = 0;
    }
    void TearDown() override { SetUp(); }
    // Puts a world point through the current view_matrix and returns its camera-space coordinates.
    static Point_3 To_Camera(float x, float y, float z) {
        Point_3 p;
        Transform_Point(view_matrix, x, y, z, p.x, p.y, p.z);
        return p;
    }
};

// With distance 15 the focus lands 30 ahead on the camera axis, at screen x 256. The second half
// checks the same after moving the focus and turning both yaw and pitch, within float rounding.
TEST_F(Camera, TheFocusLiesAtTwiceTheDistanceStraightAhead) {
    Set_Camera();
    const Point_3 origin = To_Camera(0, 0, 0);
    EXPECT_EQ(origin.x, 0.0f);
    EXPECT_EQ(origin.y, 0.0f);
    EXPECT_EQ(origin.z, 30.0f);
    EXPECT_EQ(Project_Screen_X(origin.x, origin.z), 256.0f);

    camera_focus = {3, -2, 7};
    camera_yaw = 90;
    camera_pitch = 329;  // an X angle of 30
    Set_Camera();
    const Point_3 focus = To_Camera(3, -2, 7);
    EXPECT_NEAR(focus.x, 0.0f, 1e-5f);
    EXPECT_NEAR(focus.y, 0.0f, 1e-5f);
    EXPECT_NEAR(focus.z, 30.0f, 1e-5f);
}

// Each case compares all 12 entries, bit for bit, with a direct rotation of 359 minus pitch about
// X and 20 about Y, translated 30 deep. For the wrapped cases, -1 becomes 359 and gives 0, and 718
// becomes 358 and gives 1.
TEST_F(Camera, PitchTurnsIntoAnXAngleOf359MinusIt) {
    struct Case {
        int pitch, x_angle;
    };
    const Case cases[] = {{359, 0}, {0, 359}, {330, 29}, {-1, 0}, {718, 1}};  // the last two: wrapped first
    for (const Case& c : cases) {
        camera_pitch = c.pitch;
        camera_yaw = 20;
        Set_Camera();
        Matrix_3x4 expected;
        Matrix_Rotate_XYZ_Translate(expected, c.x_angle, 20, 0, 0, 0, 30);
        for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(view_matrix.m[i], expected.m[i]) << c.pitch << " entry " << i;
    }
}

// With focus y 1 and shake started at 1, each call must set entry 10 to minus the raised focus
// height, walking the nine offsets in order. Once the table ends the counter is 0 and further
// calls keep it there.
TEST_F(Camera, AShakeRaisesTheFocusThroughItsTableAndStops) {
    camera_focus = {0, 1, 0};
    camera_shake = 1;
    const float offsets[] = {0.2f, -0.5f, 0.15f, -0.3f, 0.1f, -0.1f, 0.05f, 0.0f, 0.0f};
    for (float offset : offsets) {
        Set_Camera();
        EXPECT_FLOAT_EQ(view_matrix.m[10], -(1.0f + offset)) << offset;
    }
    EXPECT_EQ(camera_shake, 0);
    Set_Camera();
    EXPECT_EQ(camera_shake, 0) << "a still camera stays still";
}

// Counters past the table or negative must give no offset: entry 10 stays 0 for a focus y of 0.
// The counter must end at zero or below.
TEST_F(Camera, AShakeCounterOutsideItsTableStopsSafely) {
    for (int bad : {10, 57, -3}) {
        camera_shake = bad;
        Set_Camera();
        EXPECT_FLOAT_EQ(view_matrix.m[10], 0.0f) << bad;
        EXPECT_LE(camera_shake, 0) << bad;
    }
}

// Each global is first spoiled with a value Init_Scene must overwrite, so a bare return of 1
// cannot pass.
TEST(Scene, StartUpBuildsTablesAndClearsTheCamera) {
    Fake_Platform_Scope platform;
    sin_table[90] = 0.0f;
    camera_focus = {1, 2, 3};
    camera_target = {4, 5, 6};
    sprite_quads[5].q[1].u = 0.25f;
    EXPECT_EQ(Init_Scene(), 1);
    EXPECT_EQ(sin_table[90], 1.0f);
    EXPECT_EQ(camera_focus.y, 0.0f);
    EXPECT_EQ(camera_target.z, 0.0f);
    EXPECT_EQ(sprite_quads[5].q[1].u, 1.0f);
    EXPECT_EQ(frames_per_second, game_fps);
}

// Clear_Model_Flag resets only the kind, while Clear_Model_Flag_And_Count also zeroes the
// countdown.
TEST(Model_Flag, ClearsTheFlashAndOptionallyItsCount) {
    model_flash_kind = 3;
    model_flash_countdown = 9;
    Clear_Model_Flag();
    EXPECT_EQ(model_flash_kind, 0);
    EXPECT_EQ(model_flash_countdown, 9);
    model_flash_kind = 3;
    Clear_Model_Flag_And_Count();
    EXPECT_EQ(model_flash_kind, 0);
    EXPECT_EQ(model_flash_countdown, 0);
}

// Builds a camera file: a 16-bit little-endian point count, then each point as three little-endian
// 32-bit floats. The count is taken apart from the points, so a test can claim more or fewer than
// are written. Only its low 16 bits are kept.
std::vector<std::uint8_t> Camera_File(int count, const std::vector<std::array<float, 3>>& points) {
    std::vector<std::uint8_t> bytes;
    const auto n = static_cast<std::uint16_t>(count);
    bytes.push_back(static_cast<std::uint8_t>(n & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(n >> 8));
    for (const auto& p : points) {
        for (float value : p) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, 4);
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    return bytes;
}

// Each test gets a fresh value-initialised path on the heap.
class Camera_Paths : public ::testing::Test {
protected:
    // Large records: keep them off the stack.
    std::unique_ptr<Camera_Path> path = std::make_unique<Camera_Path>();
};

// File values are divided by 5 into world units: (5, 10, -15) becomes (1, 2, -3) and (2.5, 0, 1)
// becomes (0.5, 0, 0.2). They are stored in the column given by the last argument.
TEST_F(Camera_Paths, FillOneColumnInWorldUnits) {
    path->current_frame = 17;
    path->x[1][1] = 99.0f;
    const auto bytes = Camera_File(2, {{5, 10, -15}, {2.5f, 0, 1}});
    ASSERT_EQ(Parse_Camera_Path(bytes.data(), bytes.size(), *path, 0), 1);
    EXPECT_EQ(path->frame_count, 2);
    EXPECT_EQ(path->current_frame, 17) << "playback position is left alone";
    EXPECT_EQ(path->x[0][0], 1.0f);
    EXPECT_EQ(path->y[0][0], 2.0f);
    EXPECT_EQ(path->z[0][0], -3.0f);
    EXPECT_EQ(path->x[1][0], 0.5f);
    EXPECT_EQ(path->z[1][0], 0.2f);
    EXPECT_EQ(path->x[1][1], 99.0f) << "the other column is untouched";
}

// The expected frame count follows the file's count. A count above capacity is cut to
// camera_path_capacity, and a count past the points present is cut to those points. A negative
// count loads nothing. Each loaded x is 5 / 5 = 1 in column 1, and column 0 keeps its -1 marker.
TEST_F(Camera_Paths, CountsAreHeldToTheCapacityAndTheBytesPresent) {
    struct Case {
        const char* what;
        int count;
        int points_in_file;
        int frame_count;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"more points than the path holds", 2000, 2000, camera_path_capacity},
        {"a count past the end of the file", 10, 3, 3},
        {"negative", -5, 2, 0},
    };
    for (const Case& c : cases) {
        path->x[0][0] = -1.0f;
        const std::vector<std::array<float, 3>> points(static_cast<std::size_t>(c.points_in_file), {5, 5, 5});
        const auto bytes = Camera_File(c.count, points);
        ASSERT_EQ(Parse_Camera_Path(bytes.data(), bytes.size(), *path, 1), 1) << c.what;
        EXPECT_EQ(path->frame_count, c.frame_count) << c.what;
        EXPECT_EQ(path->x[0][0], -1.0f) << c.what << ": column 0 untouched";
        if (c.frame_count > 0) {
            EXPECT_EQ(path->x[static_cast<std::size_t>(c.frame_count - 1)][1], 1.0f) << c.what;
        }
    }
    // A single byte cannot hold the count, so the parse returns 0 and the earlier frame_count of 8
    // is kept.
    const std::uint8_t one_byte[1] = {3};
    path->frame_count = 8;
    EXPECT_EQ(Parse_Camera_Path(one_byte, 1, *path, 0), 0);
    EXPECT_EQ(path->frame_count, 8);
}

// The file goes in a per-process temp directory so parallel runs don't share it, and its x of 50
// loads as 10. A missing file, path 2 and path -1 each return 0, print nothing and keep the
// earlier load.
TEST(Camera_Path_Files, LoadIntoAPathOrFailSilently) {
    const fs::path directory = fs::temp_directory_path() / ("graphics_camera_" + std::to_string(::getpid()));
    fs::create_directories(directory);
    const fs::path file = directory / "OPEN_POS.CAM";
    const auto bytes = Camera_File(1, {{50, 0, 0}});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    camera_paths[1].frame_count = 0;
    EXPECT_EQ(Load_Camera_Path(file.c_str(), 1, 1), 1);
    EXPECT_EQ(camera_paths[1].frame_count, 1);
    EXPECT_EQ(camera_paths[1].x[0][1], 10.0f);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Camera_Path((directory / "NONE.CAM").c_str(), 1, 0), 0);
    EXPECT_EQ(Load_Camera_Path(file.c_str(), 2, 0), 0);
    EXPECT_EQ(Load_Camera_Path(file.c_str(), -1, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(camera_paths[1].frame_count, 1) << "a failed load keeps the path";
    fs::remove_all(directory);
    // The global path is cleared so later tests don't see this load.
    camera_paths[1] = Camera_Path{};
}

// Frame 1349 of path 1 is read back. Every case with path, column or frame out of range must
// return 0 and print the error line each time.
TEST(Camera_Path_Points, AReadBeyondThePathsIsRefusedWithTheMessage) {
    camera_paths[1].y[1349][0] = 4.5f;
    Point_3 p;
    ASSERT_EQ(Camera_Path_Point(1, 0, 1349, p), 1);
    EXPECT_EQ(p.y, 4.5f);
    struct Case {
        int path, column, frame;
    };
    const Case cases[] = {{2, 0, 0}, {-1, 0, 0}, {0, 2, 0}, {0, -1, 0}, {0, 0, 1350}, {1, 1, -1}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Camera_Path_Point(c.path, c.column, c.frame, p), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\r\r\rCamera ERROR!!!\r\r\r\n");
    }
    camera_paths[1] = Camera_Path{};
}

}  // namespace
