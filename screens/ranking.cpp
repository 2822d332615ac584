// The ranking screen: one of the two tables (fight/rankings.h) per visit.
#include <cstddef>
#include <cstdint>

#include <algorithm>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fighter.h"
#include "fight/moves.h"
#include "fight/rankings.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "match/match.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

int ranking_setup_pending = 0;
int ranking_frames = 0;
int ranking_page = 1;

namespace {

// Sprite ids of the ranking set.
constexpr int point_sprite = 100;
constexpr int backdrop_left_sprite = 101;
constexpr int backdrop_right_sprite = 102;
constexpr int heading_sprite = 103;
constexpr int wins_word_sprite = 104;
constexpr int first_rank_label_sprite = 105;
constexpr int first_digit_sprite = 115;
constexpr int first_small_digit_sprite = 125;
constexpr int first_character_sprite = 135;
constexpr int fade_sprite = 149;
// Characters with a picture of their own; the next id is the fade picture.
constexpr int pictured_characters = 14;

constexpr int fade_start_frame = 875;
constexpr int lines_per_half = 5;

// Where a page stands at frame n: the first row of the half shown and how
// far its lines have come in (a rises from 0, holds, and falls back to 0).
struct Page_Phase {
    int first_row;
    int a;
};
Page_Phase Phase_At(int n) {
    if (n < 500) return {5, n < 300 ? n - 100 : 500 - n};
    return {0, n < 700 ? n - 500 : 900 - n};
}

void Draw_Heading(int n) {
    Set_Blend_Layer(40);
    const int drop = n < 100 ? std::min(2 * (n - 50), 0) : 0;
    Draw_Sprite(heading_sprite, 143, 33 + drop, 0, 0);
}

void Draw_Backdrop_Pictures() {
    Draw_Sprite_Scaled_Sized_Level(backdrop_left_sprite, 0, 0, 256, 256, 100);
    Draw_Sprite_Scaled_Sized_Level(backdrop_right_sprite, 256, 0, 64, 256, 100);
}

void Draw_Character_Picture(int character, int x, int y) {
    if (character < 0 || character >= pictured_characters) return;
    Draw_Sprite(first_character_sprite + character, x, y, 0, 0);
}

// One line of a page: its left part slides in from the left, its right
// part from the right, ten frames after the line above.
struct Line_Place {
    int left, right, y;
};
Line_Place Line_At(int k, int a) {
    const int u = (50 - a) * 10;
    return {std::min(-u - 100 * k, 0), std::max(100 * k + u, 0), 54 * k + 87};
}

template <typename Draw_Line>
void Draw_Page(int n, Draw_Line draw_line) {
    sprite_depth = 511.0f;
    Draw_Backdrop_Pictures();
    Draw_Heading(n);
    if (n >= 100) {
        const Page_Phase phase = Phase_At(n);
        for (int k = 0; k < lines_per_half; ++k) draw_line(k, phase.first_row + k, Line_At(k, phase.a));
    }
    sprite_depth = -100.0f;
}

}  // namespace

void Draw_Wins_Ranking(int frames) {
    Draw_Page(frames, [](int k, int row, const Line_Place& line) {
        const auto r = static_cast<std::size_t>(row);
        Draw_Character_Picture(wins_ranking_character[r], line.left + 125, 54 * k + 92);
        Draw_Sprite(first_rank_label_sprite + row, line.left + 57, line.y, 0, 0);
        const int v = std::max<int>(wins_ranking_wins[r], 0);
        if (v < 100) {
            if (v >= 10) Draw_Sprite(first_digit_sprite + v / 10, line.right + 254, line.y, 0, 0);
            Draw_Sprite(first_digit_sprite + v % 10, line.right + 294, line.y, 0, 0);
        } else {
            Draw_Sprite(first_digit_sprite + 9, line.right + 254, line.y, 0, 0);
            Draw_Sprite(first_digit_sprite + 9, line.right + 294, line.y, 0, 0);
        }
        Draw_Sprite(wins_word_sprite, line.right + 334, line.y, 0, 0);
    });
}

void Draw_Time_Ranking(int frames) {
    Draw_Page(frames, [](int k, int row, const Line_Place& line) {
        const auto r = static_cast<std::size_t>(row);
        Draw_Sprite(first_rank_label_sprite + row, line.left + 57, line.y, 0, 0);
        Draw_Character_Picture(time_ranking_character[r], line.left + 125, 54 * k + 92);
        // Two digits of seconds are all the page has room for.
        const int t = std::clamp<int>(time_ranking_time[r], 0, 9999);
        if (t >= 1000) Draw_Sprite(first_digit_sprite + t / 1000, line.right + 294, line.y, 0, 0);
        Draw_Sprite(first_digit_sprite + t / 100 % 10, line.right + 334, line.y, 0, 0);
        Draw_Sprite(point_sprite, line.right + 374, 54 * k + 94, 0, 0);
        Draw_Sprite(first_small_digit_sprite + t % 100 / 10, line.right + 400, 54 * k + 97, 0, 0);
        Draw_Sprite(first_small_digit_sprite + t % 10, line.right + 429, 54 * k + 97, 0, 0);
    });
}

namespace {

void Setup_Ranking() {
    ranking_setup_pending = 0;
    ranking_frames = 1;
    Load_Ranking_Textures();
    Init_Round();
    camera_distance = 25.0f;
    Clear_Screen_Rgb(0, 0, 0);
    Set_Scene_Brightness(255);
    for (int i = 0; i < 2; ++i) {
        Clear_Screen_Rgb(0, 0, 0);
        Swap_Buffers();
    }
    Set_Frame_Rate(screen_rate);
}


}  // namespace

void Ranking_Mode() {
    if (ranking_setup_pending == 1) Setup_Ranking();
    // The screen acts on no key; reading keeps start current for the coin
    // logic, which in free play takes start as a coin.
    if (free_play == 1) Read_Both_Players();
    if (ranking_frames < ranking_screen_frames) {
        ranking_frames += 1;
    } else {
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
    }
    camera_focus.x += 0.15f;
    if (Pace_Frame() == 0) return;
    Clear_Depth();
    Draw_Fight_Background();
    Set_Blend_Layer(45);
    Blend_Normal();
    if (ranking_page == 1) {
        Draw_Time_Ranking(ranking_frames);
    } else if (ranking_page == 0) {
        Draw_Wins_Ranking(ranking_frames);
    }
    if (ranking_frames > fade_start_frame) {
        Set_Blend_Layer(141);
        Blend_Normal();
        Clear_Depth();
        Draw_Sprite_Scaled_Sized_Shade(fade_sprite, 0, 0, 320, 240,
                                       static_cast<std::uint16_t>(std::min((ranking_frames - fade_start_frame) * 10, 255)));
    }
    Swap_Buffers();
}
