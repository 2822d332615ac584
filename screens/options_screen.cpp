// The options screen: the eight settings, both players' button assignment
// and the exit row that saves them. Either player drives the menu.
#include <cstddef>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

// Highlighted row, 0..12: rows 0..7 are settings, 8..11 the four button rows and 12 the exit row.
// Options_Mode puts it back on row 0 on each entry.
int options_cursor = 0;

namespace {

constexpr int first_button_row = 8;

// Sprite ids of the options set.
constexpr int background_sprite = 0;
constexpr int first_digit_sprite = 1;
constexpr int off_sprite = 19;  // "on" follows it
constexpr int damage_sprite_base = 20;  // + damage level 1..3
constexpr int arrow_sprite = 25;
constexpr int lit_arrow_sprite = 26;
constexpr int heading_sprite = 27;
constexpr int first_letter_sprite = 29;  // 4 per player: a, b, c, d
// One label per row, indexed by row. The ids are not in row order: row 4 uses 16 and row 6 uses
// 15.
constexpr std::array<int, options_row_count> label_sprites{11, 12, 13, 14, 16, 17, 15, 28, 37, 38, 39, 40, 18};

// Raw masks the button rows can show. A player's mask equal to entry k draws letter k.
constexpr std::array<std::uint16_t, 4> raw_button_bits{0x10, 0x20, 0x40, 0x80};
// Rows sit 15 pixels apart from y 32, so row 0 is at 32 and the exit row at 212.
int Row_Y(int row) { return 32 + 15 * row; }

// Steps a setting by `step`; past `high` it starts again at `wrap_high`, below
// `low` at `wrap_low`.
void Step_Wrapped(int& value, int step, int low, int high, int wrap_low, int wrap_high) {
    // For example, game_level 5 stepped right becomes 6, which is above high 5, so it wraps to 1.
    value += step;
    if (value < low) value = wrap_low;
    if (value > high) value = wrap_high;
}

void Toggle(int& value) { value = value == 0 ? 1 : 0; }

void Step_Row(int row, bool left) {
    switch (row) {
        case 0: Step_Wrapped(game_level, left ? -1 : 1, 1, 5, 5, 1); break;
        case 1:
            if (left) {
                // Left walks 9000, 8000, 7000, 6000, then 5000 falls below 5001 and wraps to 9000.
                // Right walks 6000 up to 9000, then 10000 wraps to 6000.
                Step_Wrapped(game_time, -1000, 5001, 9000, 9000, 9000);
            } else {
                Step_Wrapped(game_time, 1000, 5001, 9000, 9000, 6000);
            }
            break;
        case 2: Step_Wrapped(damage_level, left ? -1 : 1, 1, 3, 3, 1); break;
        case 3: Step_Wrapped(rounds_to_win, left ? -1 : 1, 1, 3, 3, 1); break;
        case 4: Toggle(special_roster); break;
        case 5: Toggle(sound_on); break;
        case 6: Step_Wrapped(coins_per_credit, left ? -1 : 1, 1, 5, 5, 1); break;
        case 7:
            if (left) {
                // The frame rate cycles from 40 to 80 in steps of 5. Left from 40 goes to 80, and
                // right from 80 goes to 40.
                game_fps = game_fps > 40 ? game_fps - 5 : 80;
            } else {
                game_fps = game_fps < 80 ? game_fps + 5 : 40;
            }
            break;
        default: break;  // the button rows and exit change nothing sideways
    }
}

// The first logical button pressed this frame, in the order punch1, punch2,
// kick1, kick2; -1 for none.
int First_Pressed_Button(const Player_Input& in) {
    // Each logical button is looked up through its pressed_slot entry, so when several are pressed
    // together the lowest index wins.
    for (std::size_t b = 0; b < 4; ++b) {
        if (in.button_pressed[pressed_slot[b]] >= 1) return static_cast<int>(b);
    }
    return -1;
}

void Draw_Digit(int digit, int x, int y) {
    if (digit < 0 || digit > 9) return;
    Draw_Sprite_Scaled(first_digit_sprite + digit, x, y, 0, 0);
}

void Draw_Choice(int sprite, int x, int y) { Draw_Sprite_Scaled(sprite, x, y, 0, 0); }

}  // namespace

void Assign_Option_Button(int player, int row_button, int pressed_button) {
    if (player < 0 || player > 1 || row_button < 0 || row_button > 3 || pressed_button < 0 || pressed_button > 3) {
        return;
    }
    if (row_button == pressed_button) return;
    std::array<std::uint16_t, 4>& masks = button_masks[static_cast<std::size_t>(player)];
    const auto a = static_cast<std::size_t>(row_button);
    // For example, with masks {0x10,0x20,0x40,0x80}, row 0 and pressed 2, slot 0 takes 0x40. Slot
    // 2 also holds 0x40, so it takes the old 0x10, giving {0x40,0x20,0x10,0x80}.
    const std::uint16_t old = masks[a];
    masks[a] = masks[static_cast<std::size_t>(pressed_button)];
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != a && masks[i] == masks[a]) masks[i] = old;
    }
}

void Enter_Options() {
    // The options can interrupt a demo fight: its silence must not follow us here.
    demo_match = 0;
    if (Load_Options_Textures() == 0) {
        Fatal_Exit_With_Message("053", "Option Texture Error");
    }
}

void Update_Options() {
    // Both players are handled in turn within one frame, so two taps in the same direction move
    // the cursor or a setting twice.
    for (int p = 0; p < 2; ++p) {
        Read_Screen_Command_Input(p);
        const Player_Input& in = player_input[static_cast<std::size_t>(p)];
        // Sideways input edits the row under the cursor before any up or down moves it this frame,
        // and left wins over right.
        if (in.left_tap_count >= 1) {
            Play_Sound(menu_channel, sound_menu_cursor);
            Step_Row(options_cursor, true);
        } else if (in.right_tap_count >= 1) {
            Play_Sound(menu_channel, sound_menu_cursor);
            Step_Row(options_cursor, false);
        }
        // Up from row 0 wraps to the exit row, and down from the exit row wraps back to row 0.
        if (in.up_tap_count >= 1) {
            Play_Sound(menu_channel, sound_menu_cursor);
            options_cursor -= 1;
            if (options_cursor < 0) options_cursor = options_exit_row;
        } else if (in.down_tap_count >= 1) {
            Play_Sound(menu_channel, sound_menu_cursor);
            options_cursor += 1;
            if (options_cursor > options_exit_row) options_cursor = 0;
        }
        const int pressed = First_Pressed_Button(in);
        if (pressed < 0) continue;
        // A button on a settings row (0..7) does nothing. The loop does not stop after exit is
        // chosen, so player 1 is still read this frame.
        if (options_cursor == options_exit_row) {
            Play_Sound(menu_channel, sound_menu_confirm);
            Save_Options();
            title_setup_pending = 1;
            game_mode = MODE_TITLE;
        } else if (options_cursor >= first_button_row) {
            Assign_Option_Button(p, options_cursor - first_button_row, pressed);
        }
    }
}

void Draw_Options_Menu(int cursor) {
    Draw_Sprite_Sized(background_sprite, 0, 0, 512, 384);
    Draw_Choice(heading_sprite, 40, 6);
    for (int row = 0; row < options_row_count; ++row) {
        Draw_Choice(label_sprites[static_cast<std::size_t>(row)], 40, Row_Y(row));
    }
    Draw_Digit(game_level, 250, Row_Y(0));
    // The time shows as its thousands digit followed by a fixed 0, so 6000..9000 reads 60..90.
    Draw_Digit(game_time / 1000, 244, Row_Y(1));
    Draw_Digit(0, 256, Row_Y(1));
    // A value outside a setting's known range draws nothing, just as Draw_Digit draws nothing for
    // numbers above 9.
    if (damage_level >= 1 && damage_level <= 3) Draw_Choice(damage_sprite_base + damage_level, 227, Row_Y(2));
    Draw_Digit(rounds_to_win, 250, Row_Y(3));
    if (special_roster == 0 || special_roster == 1) Draw_Choice(off_sprite + special_roster, 222, Row_Y(4));
    if (sound_on == 0 || sound_on == 1) Draw_Choice(off_sprite + sound_on, 222, Row_Y(5));
    Draw_Digit(coins_per_credit, 250, Row_Y(6));
    Draw_Digit(game_fps / 10, 244, Row_Y(7));
    Draw_Digit(game_fps % 10, 256, Row_Y(7));
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 4; ++i) {
            const std::uint16_t mask = button_masks[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
            for (int k = 0; k < 4; ++k) {
                // Only an exact match draws a letter: sprite 29 + 4 * player + k, in column 160
                // for player 0 and 240 for player 1.
                if (mask == raw_button_bits[static_cast<std::size_t>(k)]) {
                    Draw_Choice(first_letter_sprite + 4 * p + k, 160 + 80 * p, Row_Y(first_button_row + i));
                }
            }
        }
    }
    // The arrow is lit for 6 of every 10 frames.
    Draw_Choice(frame_counter % 10 < 6 ? lit_arrow_sprite : arrow_sprite, 20, Row_Y(cursor));
}

void Options_Mode() {
    // Set-up runs on the first frame after the flag is armed, and it also puts the cursor back on
    // row 0.
    if (options_setup_pending == 1) {
        options_setup_pending = 0;
        Enter_Options();
        options_cursor = 0;
    }
    // Input is applied before drawing, so this frame already shows its own changes.
    Update_Options();
    Clear_Depth();
    Clear_Screen_Rgb(0, 0, 0);
    Set_Blend_Layer(40);
    Draw_Options_Menu(options_cursor);
    Swap_Buffers();
    Pace_Unpaced_Screen();
}
