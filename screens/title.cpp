// Title screen and the attract cycle: the game waits here for a player, and
// after a while with nobody starting it steps through the attract screens.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/fight.h"
#include "fight/fight_names.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

int attract_step = 1;

namespace {


// Sprite ids of the title set.
constexpr int background_picture = 290;
constexpr int flame_picture = 302;
constexpr int first_quarter_picture = 294;
constexpr int logo_left_picture = 304;
constexpr int logo_right_picture = 305;
constexpr int advance_picture = 306;
constexpr int family_left_picture = 307;
constexpr int family_right_picture = 308;
constexpr int bar_picture = 309;
constexpr int press_start_left = 311;
constexpr int press_start_right = 312;
constexpr int insert_coin_picture = 313;
constexpr int credit_word = 413;

constexpr float front_depth = 511.0f;
constexpr float back_depth = -100.0f;

bool Holds_All_Four_Buttons(const Player_Input& in) {
    for (std::int16_t held : in.button_held) {
        if (held != 1) return false;
    }
    return true;
}

void Digit(int digit, int x, int y) { Draw_Sprite(sprite_first_credit_digit + digit, x, y, 16, 16); }

// The coins' worth held, as "CREDIT n" or "CREDIT n/k" when a credit costs
// more than one coin.
void Draw_Credit_Count() {
    const int v = credits * coins_per_credit + coins_pending;
    constexpr int y = 324;
    if (coins_per_credit < 2) {
        Draw_Sprite(credit_word, 203, 330, 0, 0);
        if (v < 10) {
            Digit(v, 288, y);
        } else {
            Digit(v % 100 / 10, 288, y);
            Digit(v % 10, 305, y);
        }
        return;
    }
    Draw_Sprite(credit_word, 179, 330, 0, 0);
    if (v < 10) {
        Digit(v, 264, y);
        Draw_Sprite(sprite_credit_slash, 280, y, 16, 16);
        Digit(coins_per_credit % 10, 296, y);
    } else {
        Digit(v % 100 / 10, 264, y);
        Digit(v % 10, 281, y);
        Draw_Sprite(sprite_credit_slash, 297, y, 16, 16);
        Digit(coins_per_credit % 10, 313, y);
    }
}

void Step_Attract_Cycle() {
    switch (attract_step) {
        case 0:
            game_mode = MODE_OPENING;
            opening_setup_pending = 1;
            demo_match = 0;
            attract_step = 1;
            break;
        case 1:
            game_mode = MODE_DEMO_LOAD;
            attract_step = 2;
            break;
        case 2:
            game_mode = MODE_RANKING;
            ranking_setup_pending = 1;
            ranking_page = 1 - ranking_page;
            attract_step = 3;
            break;
        case 3:
            game_mode = MODE_DEMO_LOAD;
            attract_step = 0;
            break;
        default: break;
    }
}

}  // namespace

void Enter_Title() {
    is_human = {0, 0};
    player_decided = {0, 0};
    selection = {0, 9};
    ladder_stage = 0;
    // A demo fight that ended here must not keep the menus silent.
    demo_match = 0;
    if (Load_Title_Textures() == 0) {
        // Fatal, as every missing screen set: the code is the exit status too.
        Fatal_Exit_With_Message("052", "Title Texture Error");
    }
    Stop_Cd_Music();
}

void Update_Title() {
    for (int p = 0; p < 2; ++p) {
        Read_Screen_Command_Input(p);
        Player_Input& in = player_input[At(p)];
        if (in.start_pressed < 1 || credits < 1) continue;
        // Start with all four buttons held opens the special roster.
        if (Holds_All_Four_Buttons(in)) special_roster = 1;
        in.start_pressed = 0;
        Shuffle_Ladder();
        select_setup_pending = 1;
        credits -= 1;
        Play_Sound(menu_channel, sound_menu_confirm);
        game_mode = MODE_SELECT;
        is_human[At(p)] = 1;
    }
}

void Draw_Title_Picture() {
    sprite_depth = front_depth;
    Draw_Sprite_Sized(background_picture, 0, 0, 512, 384);

    // Two copies of the flame scroll upwards and breathe over 90 frames.
    const float s = sin_table[static_cast<std::size_t>(2 * (frame_counter % 90))];
    const int flame_x = static_cast<int>(-16.0f * s);
    const int flame_w = static_cast<int>(320.0f + 32.0f * s);
    const int scroll = frame_counter % 240;
    Draw_Sprite_Scaled_Sized_Level(flame_picture, flame_x, -scroll, flame_w, 240, 192);
    Draw_Sprite_Scaled_Sized_Level(flame_picture, flame_x, 240 - scroll, flame_w, 240, 192);

    for (int q = 0; q < 4; ++q) Draw_Sprite(first_quarter_picture + q, (q % 2) * 256, (q / 2) * 256, 0, 0);
    Draw_Sprite(291, 186, 108, 0, 0);
    Draw_Sprite(292, 314, 108, 0, 0);
    Draw_Sprite(logo_left_picture, 9, 100, 0, 0);
    Draw_Sprite(logo_right_picture, 257, 100, 0, 0);
    Draw_Sprite(advance_picture, 167, 220, 0, 0);
    Draw_Sprite_Sized(bar_picture, 19, 228, 145, 8);
    Draw_Sprite_Sized_Flip_X(bar_picture, 352, 228, 145, 8);
    Draw_Sprite(family_left_picture, 61, 362, 0, 0);
    Draw_Sprite(family_right_picture, 317, 362, 0, 0);
    sprite_depth = back_depth;
}

void Draw_Title_Prompt() {
    sprite_depth = front_depth;
    // The prompt brightens and darkens over 128 frames.
    const int t = frame_counter % 128;
    const auto level = static_cast<std::uint16_t>((t < 64 ? 4 * t : 4 * (63 - t)) & 0xff);
    if (free_play == 1 || credits != 0) {
        Draw_Sprite_Level(press_start_left, 122, 284, 0, 0, level);
        Draw_Sprite_Level(press_start_right, 378, 284, 0, 0, level);
    } else {
        Draw_Sprite_Level(insert_coin_picture, 162, 285, 0, 0, level);
    }
    if (free_play == 0) Draw_Credit_Count();
    sprite_depth = back_depth;
}

void Title_Mode() {
    if (title_setup_pending == 1) {
        title_setup_pending = 0;
        Enter_Title();
        title_idle_frames = 0;
    }
    Update_Title();
    Clear_Screen_Rgb(0, 0, 0);
    Clear_Depth();
    Set_Blend_Layer(42);
    Draw_Title_Picture();
    title_idle_frames += 1;
    if (title_idle_frames == title_idle_limit) {
        if (credits >= 1 && free_play == 0) {
            title_idle_frames = 0;  // someone paid: keep waiting for the start
        } else {
            Step_Attract_Cycle();
        }
    }
    Draw_Title_Prompt();
    Swap_Buffers();
    Pace_Unpaced_Screen();
}
