// Character select: each person picks a character and costume under a
// countdown; a side nobody plays is the CPU's, and a second player may join
// there by pressing start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_names.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

int roster_size = 10;
int select_countdown = select_countdown_start;
int select_exit_frames = 0;
std::array<int, 2> select_slide{};
std::array<int, 2> select_previous_character{};

namespace {

constexpr int first_name_call = 127;  // the announcer calls the ten regular characters
constexpr int special_chosen_sound = 149;
constexpr int select_track = 14;
constexpr int regular_roster = 10;
constexpr int special_roster_size = 14;
constexpr int boss_character = 14;
constexpr int slide_start = 5;

// Sprite ids of the select set.
constexpr int first_figure = 10;  // upper 10 + 2c, lower 11 + 2c
constexpr int first_name = 32;
constexpr int first_portrait = 48;
constexpr int cpu_portrait = 62;
constexpr int cpu_question = 30;
constexpr int cpu_caption = 72;

constexpr float front_depth = 511.0f;
constexpr float back_depth = -100.0f;

std::uint16_t Level(int value) { return static_cast<std::uint16_t>(value < 0 ? 0 : value); }

// Two players may take one character only in different costumes.
void Keep_Costumes_Apart(int p) {
    int& own = selection[At(p)];
    if (own != selection[At(1 - p)]) return;
    own = own >= second_costume ? own % second_costume : own + second_costume;
}

// A person who was left on the boss (a challenger who took over its side),
// or on no model row at all, starts from the side's default.
bool Needs_Default(int p) {
    const int own = selection[At(p)];
    return is_human[At(p)] == 1 && (character_id[At(p)] == boss_character || own < 0 || own >= 2 * second_costume);
}

void Join(int p) {
    Player_Input& in = player_input[At(p)];
    in.start_pressed = 0;
    Play_Sound(menu_channel, sound_menu_confirm);
    credits -= 1;
    select_exit_frames = 0;
    player_decided[At(p)] = 0;
    is_human[At(p)] = 1;
    selection[At(p)] = 9;
    Keep_Costumes_Apart(p);
    // Shown from this frame on, so the panel never draws the CPU's old character.
    character_id[At(p)] = selection[At(p)] % second_costume;
    select_countdown = select_countdown_start;
    Second_Tick(0);
}

void Move_Cursor(int p, const Player_Input& in) {
    int& own = selection[At(p)];
    if (in.left_tap_count >= 1) {
        select_slide[At(p)] = slide_start;
        select_previous_character[At(p)] = character_id[At(p)];
        Play_Sound(menu_channel, sound_menu_cursor);
        own -= 1;
        if (own < 0 || own % second_costume >= roster_size) own = roster_size - 1;
        Keep_Costumes_Apart(p);
    } else if (in.right_tap_count >= 1) {
        select_slide[At(p)] = -slide_start;
        select_previous_character[At(p)] = character_id[At(p)];
        Play_Sound(menu_channel, sound_menu_cursor);
        own += 1;
        if (own % second_costume == roster_size) own = 0;
        Keep_Costumes_Apart(p);
    }
    // Up held picks the second costume, unless the other side wears it.
    const int other = selection[At(1 - p)];
    if (in.up_held == 0) {
        if (own >= second_costume) {
            own -= second_costume;
            if (own == other) own += second_costume;
        }
    } else if (own < second_costume) {
        own += second_costume;
        if (own == other) own -= second_costume;
    }
}

void Decide(int p) {
    const int c = selection[At(p)] % second_costume;
    Play_Sound(menu_channel, c < regular_roster ? first_name_call + c : special_chosen_sound);
    player_decided[At(p)] = 1;
    white_flash_frames = 1;
}

// One panel; the right one is the left one mirrored.
void Draw_Panel(int p) {
    const bool right = p == 1;
    const int base = right ? 256 : 0;
    if (is_human[At(p)] == 0) {
        if (right) {
            Draw_Sprite_Flip_X(cpu_portrait, 256, 16, 0, 0);
        } else {
            Draw_Sprite(cpu_portrait, 0, 16, 0, 0);
        }
        Draw_Sprite(cpu_question, right ? 388 : 59, 23, 0, 0);
        Draw_Sprite(cpu_caption, right ? 349 : 37, 191, 0, 0);
        return;
    }
    const int c = character_id[At(p)];
    const int d = select_slide[At(p)];
    const int q = select_previous_character[At(p)];
    auto plain = right ? Draw_Sprite_Flip_X : Draw_Sprite;
    auto lit = right ? Draw_Sprite_Level_Flip_X : Draw_Sprite_Level;

    plain(first_portrait + c, base, 16, 0, 0);
    // The previous character's figure slides out and fades.
    if (q >= 0 && q < regular_roster && d != 0) {
        const int x = base + (d < 0 ? 30 + 6 * d : 6 * d - 30);
        const std::uint16_t level = Level(d < 0 ? -42 * d : 42 * d);
        lit(first_figure + 2 * q, x, 16, 0, 0, level);
        lit(first_figure + 2 * q + 1, x, 272, 0, 0, level);
    }
    // The new one slides in and brightens.
    if (c >= 0 && c < regular_roster) {
        if (d == 0) {
            plain(first_figure + 2 * c, base, 16, 0, 0);
            plain(first_figure + 2 * c + 1, base, 272, 0, 0);
        } else {
            const std::uint16_t level = Level(d >= 1 ? (6 - d) * 42 : (d + 6) * 42);
            lit(first_figure + 2 * c, base + 6 * d, 16, 0, 0, level);
            lit(first_figure + 2 * c + 1, base + 6 * d, 272, 0, 0, level);
        }
    }
    // The name plate rolls the new name up over the old one.
    const int plate_x = right ? 344 : 40;
    if (d == 0) {
        Draw_Sprite_Sized(first_name + c, plate_x, 258, 128, 32);
    } else {
        const int e = (slide_start - std::abs(d)) * 6;
        if (q >= 0 && q < special_roster_size) Draw_Sprite_Sized(first_name + q, plate_x, 258, 128, 32 - e);
        Draw_Sprite_Sized(first_name + c, plate_x, 290 - e, 128, e);
    }
}

// The frame over a character of the roster strip and the side's marker;
// odd and even characters sit at different heights.
void Draw_Cursor(int frame, int c, int marker, int marker_x) {
    const int x = 47 * c + 15;
    if (c % 2 == 1) {
        Draw_Sprite_Flip_XY(frame, x, 311, 0, 0);
        Draw_Sprite(marker, marker_x, 312, 0, 0);
    } else {
        Draw_Sprite(frame, x, 304, 0, 0);
        Draw_Sprite(marker, marker_x, 291, 0, 0);
    }
}

void Draw_Roster_Cursors() {
    const int c0 = character_id[0];
    const int c1 = character_id[1];
    if (is_human[0] == 1 && is_human[1] == 1 && c0 == c1 && c0 >= 0 && c0 < regular_roster) {
        Draw_Cursor(79, c0, 75, 47 * c0 + 33);
        Draw_Sprite(76, 47 * c0 + 55, c0 % 2 == 1 ? 312 : 291, 0, 0);
        return;
    }
    for (int p = 0; p < 2; ++p) {
        const int c = character_id[At(p)];
        if (is_human[At(p)] != 1 || c < 0 || c >= regular_roster) continue;
        Set_Blend_Layer(43);
        Draw_Cursor(77 + p, c, 73 + p, 47 * c + (p == 0 ? 33 : 55));
        Set_Blend_Layer(42);
    }
}

}  // namespace

bool Enter_Character_Select() {
    select_exit_frames = 0;
    select_countdown = select_countdown_start;
    select_slide = {0, 0};
    Play_Cd_Track(select_track);
    Clear_Player_Input(0);
    Clear_Player_Input(1);
    white_flash_frames = 0;
    Set_Frame_Rate(screen_rate);
    for (int p = 0; p < 2; ++p) {
        if (is_human[At(p)] == 0) selection[At(p)] = selection_unchosen;
    }
    // Only people get a default: a CPU side keeps its "not chosen" mark, so
    // it never holds a selection a person then could not take.
    if (Needs_Default(0)) {
        character_id[0] = 0;
        selection[0] = 0;
    }
    if (Needs_Default(1)) {
        character_id[1] = 9;
        selection[1] = 0;
    }
    if (is_human[0] == 1 && is_human[1] == 1) Keep_Costumes_Apart(1);
    roster_size = special_roster == 1 ? special_roster_size : regular_roster;
    return true;
}

void Update_Character_Select() {
    if (Second_Tick(1)) select_countdown -= 1;
    for (int p = 0; p < 2; ++p) {
        int& slide = select_slide[At(p)];
        if (slide > 0) slide -= 1;
        if (slide < 0) slide += 1;
        Read_Screen_Input(p);
        const Player_Input& in = player_input[At(p)];
        if (is_human[At(p)] == 0) {
            player_decided[At(p)] = 1;
            if (in.start_pressed >= 1 && credits >= 1) Join(p);
            continue;
        }
        if (player_decided[At(p)] == 0) {
            Move_Cursor(p, in);
            if (Any_Button_Pressed(in) || select_countdown < 0) Decide(p);
        }
        character_id[At(p)] = selection[At(p)] % second_costume;
    }
    if (player_decided[0] == 1 && player_decided[1] == 1) {
        select_exit_frames += 1;
        if (select_exit_frames >= 2) {
            game_mode = MODE_MATCH_LOAD;
            Stop_Cd_Music();
        }
    }
}

void Render_Character_Select() {
    if (select_countdown < 0) select_countdown = 0;
    if (white_flash_frames == 1) {
        white_flash_frames = 0;
        Clear_Screen_Rgb(255, 255, 255);
    } else {
        Clear_Screen_Rgb(0, 0, 0);
        Clear_Depth();
        Set_Blend_Layer(42);
        Draw_Character_Select(select_countdown);
    }
    Swap_Buffers();
}

void Draw_Character_Select(int n) {
    sprite_depth = front_depth;
    // A strip that scrolls up four pixels a frame behind everything.
    const int k = frame_counter % 35;
    for (int y : {210 - 4 * k, 70 - 4 * k, -70 - 4 * k}) Draw_Sprite_Sized_Flip_XY(69, 0, y, 512, 140);
    Draw_Sprite(67, 0, 142, 0, 0);
    Draw_Sprite(68, 256, 142, 0, 0);

    Draw_Panel(0);
    Draw_Panel(1);

    Draw_Sprite(81, 131, 11, 0, 0);
    Draw_Sprite(82, 184, 160, 0, 0);
    Draw_Sprite(83, 312, 160, 0, 0);
    Draw_Sprite(63, 11, 300, 0, 0);
    Draw_Sprite(64, 267, 300, 0, 0);
    Draw_Sprite(71, 0, 278, 0, 0);
    Draw_Sprite_Flip_X(71, 256, 278, 0, 0);

    Draw_Roster_Cursors();

    const int shown = n < 0 ? 0 : n % 100;
    Draw_Sprite(shown / 10, 223, 254, 0, 0);
    Draw_Sprite(shown % 10, 257, 254, 0, 0);
    sprite_depth = back_depth;
}

void Character_Select_Mode() {
    if (select_setup_pending == 1) {
        select_setup_pending = 0;
        Enter_Character_Select();
        Load_Select_Textures();
        Set_Frame_Rate(screen_rate);
        Second_Tick(0);
    }
    Update_Character_Select();
    Render_Character_Select();
    Pace_Unpaced_Screen();
}
