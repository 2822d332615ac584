// The title, character select and versus screens drawn from the generated
// content in a real window and read back. The pictures are kept under the
// build directory (test_artifacts/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/window/graphics_window.h"
#include "tests/window/picture_file.h"

namespace {

namespace fs = std::filesystem;
using graphics_window::Rgb;
using picture_file::Frame;

// Pixels that are neither black nor white: pictures were drawn there.
int Coloured(const Frame& frame) {
    int n = 0;
    for (int y = 0; y < 384; ++y) {
        for (int x = 0; x < 512; ++x) {
            const Rgb c = frame.At(x, y);
            const int sum = c.r + c.g + c.b;
            n += sum > 30 && sum < 3 * 250 ? 1 : 0;
        }
    }
    return n;
}

fs::path Save(const Frame& frame, const char* name) {
    const fs::path artifact = picture_file::Artifact_Path(name);
    picture_file::Write_Png(artifact, 512, 384, frame.rgba);
    return artifact;
}

class Arcade_Screens_Window : public ::testing::Test {
protected:
    fs::path old_directory = fs::current_path();
    Platform_Seams saved_seams = platform_seams;

    void SetUp() override {
        graphics_window::Open_Window();
        graphics_window::Set_Drawing_State();
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Reset_Sprite_Quads();
        Release_All_Textures();
        sprite_depth = -100.0f;
        // Nobody at the keyboard, and no pads.
        platform_seams.key_held = [](int) { return false; };
        platform_seams.joystick_read = [](int, Joystick_Reading*) { return false; };
        fs::current_path(CONTENT_DIR);
    }
    void TearDown() override {
        Release_All_Textures();
        platform_seams = saved_seams;
        is_human = {0, 0};
        game_mode = MODE_STARTUP_NOTICE;
        fs::current_path(old_directory);
    }
};

TEST_F(Arcade_Screens_Window, TitleSelectAndVersusScreensFromTheContent) {
    // Title: the picture and the prompt at its brightest.
    frame_counter = 63;
    Enter_Title();
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    Set_Blend_Layer(42);
    Draw_Title_Picture();
    Draw_Title_Prompt();
    const Frame title = picture_file::Read_Frame();
    const fs::path title_picture = Save(title, "screen_title.png");
    RecordProperty("title", title_picture.string());
    EXPECT_GT(Coloured(title), 512 * 384 / 2) << "see " << title_picture;

    // Select: player 1 on character 3, the right side left to the CPU.
    is_human = {1, 0};
    selection = {3, 9};
    character_id = {3, 9};
    special_roster = 0;
    Enter_Character_Select();
    Load_Select_Textures();
    character_id[0] = selection[0] % 15;
    select_slide = {0, 0};
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    Set_Blend_Layer(42);
    Draw_Character_Select(17);
    const Frame select = picture_file::Read_Frame();
    const fs::path select_picture = Save(select, "screen_select.png");
    RecordProperty("select", select_picture.string());
    EXPECT_GT(Coloured(select), 512 * 384 / 2) << "see " << select_picture;
    EXPECT_EQ(selection[1], selection_unchosen);

    // Versus: the third ladder stage against character 7. The intro swaps
    // after its last frame; the software renderer under the virtual display
    // keeps the back buffer, which still holds that finished picture.
    selection = {3, 7};
    ladder_stage = 2;
    demo_match = 0;
    Load_Versus_Textures();
    for (std::size_t p = 0; p < 2; ++p) character_id[p] = selection[p] % 15;
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    Play_Versus_Intro();
    const Frame versus = picture_file::Read_Frame();
    const fs::path versus_picture = Save(versus, "screen_versus.png");
    RecordProperty("versus", versus_picture.string());
    EXPECT_GT(Coloured(versus), 512 * 384 / 2) << "see " << versus_picture;
    Stop_Cd_Music();
}

}  // namespace
