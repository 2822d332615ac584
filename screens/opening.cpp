// The opening demo: the logo page, then two fighters playing their recorded
// opening motion on one floor tile while a recorded camera path cuts between
// them, a white flash, the title logo zooming in and a fade back to the title.
#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "assets/assets.h"
#include "core/file_names.h"
#include "core/flow_state.h"
#include "fight/combat.h"
#include "fight/effects.h"
#include "fight/fight_camera.h"
#include "fight/moves.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

int opening_setup_pending = 1;
int opening_logo_frames = 0;
int opening_flash_level = 0;
int opening_end_frames = 0;
int opening_script_frame = 0;
int opening_skipped_frames = 0;

namespace {

// Sprite ids: the logo set, and the two pictures the set-up adds.
constexpr int logo_left_sprite = 0;
constexpr int logo_right_sprite = 1;
constexpr int title_left_sprite = 2;
constexpr int title_right_sprite = 3;
constexpr int title_glow_sprite = 4;
constexpr int maker_logo_sprite = 7;
constexpr int banner_sprite = 450;
constexpr int white_sprite = 451;
constexpr float added_picture_depth = 20.0f;

constexpr int scene_path = 1;
constexpr int path_end_keeps_going = 3;  // ending the path ends nothing else
constexpr int opening_track = 12;
constexpr int flash_sound = 161;
constexpr int closing_sound = 168;
constexpr int closing_sound_frame = 17;
constexpr int cue_sound = 176;

constexpr int fade_frames = 60;
constexpr int logo_hold_end = 150;
constexpr int zoom_frames = 30;
constexpr int closing_fade_start = 90;
// A late machine still draws one frame in this many: the flash and the
// closing only move on drawn frames.
constexpr int most_skipped_frames = 4;

// One black frame between shots, at these frames of the script.
constexpr std::array<int, 15> cut_frames{118, 200, 325, 408, 453, 570, 724, 796, 851, 920, 958, 1028, 1090, 1110, 1152};
// The shots that show player 0; every other frame shows player 1.
struct Frame_Range {
    int first, last;
};
constexpr std::array<Frame_Range, 5> player_0_shots{{{0, 199}, {452, 569}, {723, 795}, {855, 1027}, {1152, 1280}}};

bool Is_Cut_Frame(int frame) { return std::find(cut_frames.begin(), cut_frames.end(), frame) != cut_frames.end(); }

int Shown_Player(int frame) {
    for (const Frame_Range& shot : player_0_shots) {
        if (frame >= shot.first && frame <= shot.last) return 0;
    }
    return 1;
}

bool Draws_This_Frame() {
    if (Pace_Frame() == 1 || opening_skipped_frames >= most_skipped_frames) {
        opening_skipped_frames = 0;
        return true;
    }
    opening_skipped_frames += 1;
    return false;
}

void Draw_Full_Shade(int level) {
    Draw_Sprite_Scaled_Sized_Shade(white_sprite, 0, 0, 320, 240, static_cast<std::uint16_t>(level));
}

void Logo_Frame() {
    Clear_Depth();
    Clear_Screen_Rgb(0, 0, 0);
    opening_logo_frames += 1;
    const int n = opening_logo_frames;
    if (!Draws_This_Frame()) return;
    Clear_Depth();
    Draw_Logo_Screen();
    if (n <= fade_frames) {
        Set_Blend_Layer(141);
        Blend_Normal();
        Clear_Depth();
        Draw_Full_Shade(Fade_In_Level(n));
    } else if (n > logo_hold_end) {
        Set_Blend_Layer(141);
        Blend_Normal();
        Clear_Depth();
        Draw_Full_Shade(Fade_Out_Level(n - logo_hold_end));
        // The music starts as the page goes dark, not at the set-up.
        if (n > opening_logo_length - 2) {
            Play_Cd_Track_2(opening_track);
            Set_Frame_Rate(screen_rate);
        }
    }
    Swap_Buffers();
}

// Undoes the step the sequencer just took, so the poses freeze.
void Hold_Poses() {
    for (Fighter& fighter : fighters) fighter.frame_cursor -= 1;
}

void Draw_Scene_Frame(bool script_stepped) {
    Clear_Depth();
    if (script_stepped && Is_Cut_Frame(opening_script_frame)) {
        Clear_Screen_Rgb(0, 0, 0);
        Swap_Buffers();
        Clear_Screen_Rgb(0, 0, 0);
    }
    if (opening_end_frames >= closing_fade_start) {
        Draw_Title_Logo_Zoom(opening_end_frames);
        Set_Blend_Layer(141);
        Blend_Normal();
        Clear_Depth();
        Draw_Full_Shade(std::min((opening_end_frames - closing_fade_start) * 10, 255));
        Swap_Buffers();
        return;
    }
    Set_Blend_Layer(141);
    Blend_Normal();
    const auto veil = static_cast<std::uint16_t>(frame_counter % 16 == 0 ? 128 : 64);
    if (opening_end_frames == 0) {
        Draw_Sprite_Scaled_Sized_Shade(white_sprite, 0, 0, 320, 240, veil);
    } else {
        Draw_Sprite_Scaled_Sized_Level(white_sprite, 0, 0, 320, 240, veil);
    }
    if (opening_flash_level >= 1) {
        opening_flash_level += 10;
        Clear_Depth();
        Draw_Sprite_Scaled_Sized_Level(white_sprite, 0, 0, 320, 240,
                                       static_cast<std::uint16_t>(std::min(opening_flash_level, 255)));
        if (opening_flash_level >= 255) {
            opening_flash_level = 0;
            if (opening_end_frames == 0) opening_end_frames = 1;
        }
    }
    if (opening_end_frames < zoom_frames) {
        Set_Camera();
        Set_Blend_Layer(204);
        Draw_Floor_Single();
        Set_Blend_Layer(142);
        const int shown = Shown_Player(opening_script_frame);
        Draw_Knight_Lit(shown);
        Update_Swing_Chains(shown);
    }
    if (opening_end_frames >= 1) Draw_Title_Logo_Zoom(opening_end_frames);
    Swap_Buffers();
}

}  // namespace

void Draw_Logo_Screen() {
    Set_Blend_Layer(40);
    Clear_Screen_Rgb(255, 255, 255);
    Draw_Sprite(logo_left_sprite, 93, 85, 0, 0);
    Draw_Sprite(logo_right_sprite, 349, 85, 0, 0);
    if (free_play == 0) Draw_Sprite(maker_logo_sprite, 374, 352, 0, 0);
}

void Draw_Title_Logo_Zoom(int n) {
    Set_Blend_Layer(40);
    sprite_depth = 511.0f;
    if (n >= zoom_frames) {
        Draw_Sprite(title_left_sprite, 9, 100, 0, 0);
        Draw_Sprite(title_right_sprite, 257, 100, 0, 0);
    } else {
        // The glow shrinks onto the logo and brightens.
        const int k = zoom_frames - n;
        Set_Blend_Layer(41);
        Blend_Add();
        Draw_Sprite_Scaled_Sized_Tinted(title_glow_sprite, -17 - 8 * k, 84 - 4 * k, 348 + 16 * k, 57 + 8 * k,
                                        static_cast<std::uint16_t>(std::clamp(10 * n, 0, 255)));
    }
    sprite_depth = -100.0f;
}

void Setup_Opening_Demo() {
    Release_All_Textures();
    if (Load_Logo_Textures() == 0) Fatal_Exit_With_Message("051", "Demo Raster Error, file not found");
    Reset_Fighter_Counters();
    light_layer_on = 0;
    Load_Floor_Quad(opening_floor_file_name);
    Load_Raster(opening_banner_file_name, banner_sprite, added_picture_depth);
    Load_Raster(opening_white_file_name, white_sprite, added_picture_depth);
    for (int p = 0; p < 2; ++p) {
        const auto i = static_cast<std::size_t>(p);
        selection[i] = opening_fighter_files[i].character;
        character_id[i] = opening_fighter_files[i].character;
        Load_Character_Model(p);
    }
    // Missing motion or tables only print: the demo runs with what the tables hold.
    for (int p = 0; p < 2; ++p) {
        const Opening_Fighter_Files& files = opening_fighter_files[static_cast<std::size_t>(p)];
        if (Load_Motion(files.motion, files.skeleton, p) == 0) std::printf("%d FX3 Error\n", p);
        if (Load_Preload_Table(preload_table_file_name, p) == 0) std::printf("Preload FX3 Table Error \n");
        if (Load_Character_Table(files.table, p) == 0) std::printf("%d Table Error\n", p);
    }
    std::fflush(stdout);
    Init_Round();
    // Both stand on the same spot; the camera shows one at a time.
    for (Fighter& fighter : fighters) {
        fighter.pos = {0.0f, 3.2f, 0.0f};
        fighter.body_pitch = 90;
        fighter.facing = 0;
        fighter.body_roll = 0;
        fighter.facing_to_opponent = 90;
        fighter.lean = {0, 0, 0};
    }
    camera_paths[scene_path].current_frame = 0;
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    Swap_Buffers();
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    opening_end_frames = 0;
    opening_flash_level = 0;
    opening_logo_frames = 0;
    opening_script_frame = 0;
    opening_skipped_frames = 0;
    for (int i = 0; i < 2; ++i) {
        Clear_Screen_Rgb(0, 0, 0);
        Swap_Buffers();
    }
    Set_Frame_Rate(screen_rate);
}

void Opening_Demo_Mode() {
    if (opening_setup_pending == 1) {
        opening_setup_pending = 0;
        Setup_Opening_Demo();
        Set_Scene_Brightness(255);
    }
    // Nothing here acts on the input; the coin logic reads start.
    Read_Both_Players();
    if (opening_logo_frames < opening_logo_length) {
        Logo_Frame();
        return;
    }

    for (int p = 0; p < 2; ++p) Build_Pose(p);
    for (int p = 0; p < 2; ++p) Process_Frame_Events(p);
    Flush_Sound_Queue();
    for (int p = 0; p < 2; ++p) Advance_Move(p);

    if (opening_end_frames == opening_closing_length) {
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
        Stop_Cd_Music();
        return;
    }

    // The script frame moves only while the camera path plays; through the
    // flash and the closing it holds the path's last frame, so the last shot
    // stays on screen and no cut or cue fires again.
    bool script_stepped = false;
    if (opening_end_frames >= 1) {
        opening_end_frames += 1;
        Hold_Poses();
        if (opening_end_frames == closing_sound_frame) Play_Sound(menu_channel, closing_sound);
    } else if (opening_flash_level < 1) {
        const Camera_Path& path = camera_paths[scene_path];
        if (Play_Camera_Path(scene_path, 0, path_end_keeps_going) == 1) {
            opening_flash_level = 1;
            Play_Sound(menu_channel, flash_sound);
        }
        opening_script_frame = std::min(path.current_frame, std::max(path.frame_count - 1, 0));
        script_stepped = true;
    } else {
        Hold_Poses();
    }

    if (Draws_This_Frame()) Draw_Scene_Frame(script_stepped);

    if (script_stepped && opening_script_frame >= 325 && opening_script_frame <= 450 &&
        opening_script_frame % 10 == 9) {
        Play_Sound(menu_channel, cue_sound);
    }
}
