// The continue screen after a lost match: the loser stands alone while the
// camera draws back and a count runs from 9 to 0; start with a credit takes
// up the fight again, else the game-over picture leads back to the title.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/fight.h"
#include "fight/fight_names.h"
#include "graphics/graphics.h"
#include "match/match.h"
#include "platform/platform.h"
#include "screens/screen_helpers.h"
#include "screens/screens.h"

// The side whose fighter lost; the camera follows that fighter while the screen runs.
int continue_side = 0;
// Counts frames up to zoom_limit; the camera distance is 10 plus this over 100, so it draws back
// from 10 to 15.
int continue_zoom_frames = 0;
// Lets the warning sound play only once, on the frame the count first reaches the game-over count.
int continue_warning_pending = 0;
// Frames counted toward the next step of the count; Second_Tick resets it.
int second_tick_count = 0;

namespace {

// Each step of the count takes this many calls of Second_Tick(1).
constexpr int frames_per_tick = 65;
constexpr int continue_sound = 165;
constexpr int warning_sound = 164;
constexpr int continue_track = 15;
constexpr int zoom_limit = 500;
constexpr float out_of_sight = 100.0f;

// Sprite ids of the fight set.
constexpr int continue_left = 24;
constexpr int game_over_picture = 25;
constexpr int continue_right = 26;
constexpr int first_count_digit = 10;
constexpr int background_phase_0 = 400;
constexpr int background_phase_1 = 401;

// The loser takes up the fight again against the same opponent.
void Continue_Fight(int loser) {
    // The other side: loser 0 gives winner 1, and loser 1 gives winner 0.
    const int winner = (loser + 1) % 2;
    player_input[At(loser)].start_pressed = 0;
    credits -= 1;
    Play_Sound(menu_channel, sound_menu_confirm);
    game_mode = MODE_FIGHT;
    // The loser plays the new fight as a human and the winner plays as the computer.
    is_human[At(loser)] = 1;
    is_human[At(winner)] = 0;
    Init_Round();
    for (Fighter& f : fighters) {
        f.power = 100;
        f.power_to_spend = 0;
        f.rounds_won = 0;
    }
    Play_Character_Music(winner);
    // Goes back from the screen's rate to the fight's rate.
    Set_Frame_Rate(game_fps);
}

}  // namespace

// Any count other than 1 restarts the second and returns false. With 1, the 65th call in a row
// returns true and starts the next second, so calls 1 to 64 return false.
bool Second_Tick(int count) {
    if (count != 1) {
        second_tick_count = 0;
        return false;
    }
    second_tick_count += 1;
    if (second_tick_count < frames_per_tick) return false;
    second_tick_count = 0;
    return true;
}

void Enter_Continue(int side) {
    // A side other than 0 or 1 is ignored and nothing changes.
    if (side != 0 && side != 1) return;
    Play_Cd_Track(continue_track);
    Second_Tick(0);
    continue_zoom_frames = 0;
    continue_side = side;
    Play_Sound(menu_channel, continue_sound);
    round_finished = 0;
    continue_warning_pending = 1;

    Fighter& winner = Opponent_Of(side);
    winner.pos.x = out_of_sight;
    winner.pos.z = out_of_sight;
    winner.height_offset = out_of_sight;

    Fighter& loser = Fighter_Of(side);
    loser.facing = 180;
    loser.facing_to_opponent = 180;
    loser.action_lock = 1;
    loser.height_offset = 0.0f;

    camera_shake = 0;
    // Shows two black frames before the screen's own pictures begin.
    for (int i = 0; i < 2; ++i) {
        Clear_Screen_Rgb(0, 0, 0);
        Swap_Buffers();
    }
    round_finished = 0;
    Set_Frame_Rate(screen_rate);
}

void Draw_Continue_Background(int v) {
    Set_Blend_Layer(13);
    Blend_Add();
    const int id = (frame_counter / 3) % 2 == 0 ? background_phase_0 : background_phase_1;
    // Brightness follows the remaining count: v 9 gives 255, v 4 gives 113, and v 0 gives 0. With
    // additive blending, the picture fades out as the count runs down.
    const auto level = static_cast<std::uint16_t>(std::clamp(static_cast<int>(v * 255.0 / 9.0), 0, 255));
    Draw_Sprite_Scaled_Sized_Tinted(id, 0, 0, 320, 240, level);
}

// Clamping d to 0..9 keeps the digit sprite inside the ten sprites that start at
// first_count_digit.
void Draw_Continue_Prompt(int d) {
    sprite_depth = 511.0f;
    Draw_Sprite(continue_left, 101, 239, 0, 0);
    Draw_Sprite(continue_right, 357, 239, 0, 0);
    Draw_Sprite(first_count_digit + std::clamp(d, 0, 9), 238, 302, 0, 0);
    sprite_depth = -100.0f;
}

void Draw_Game_Over() {
    sprite_depth = 511.0f;
    Draw_Sprite(game_over_picture, 144, 239, 0, 0);
    sprite_depth = -100.0f;
}

void Continue_Mode() {
    if (Second_Tick(1)) continue_count += 1;
    // When the count runs out, the screen leaves for the title and paces the frame without
    // drawing.
    if (continue_count >= continue_end_count) {
        Stop_Cd_Music();
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
        Pace_Unpaced_Screen();
        return;
    }
    if (continue_count == continue_game_over_count && continue_warning_pending == 1) {
        Play_Sound(menu_channel, warning_sound);
        continue_warning_pending = 0;
    }

    // The loser is the first side that has not won the rounds it needs. The loop stops there, so
    // when side 0 lost, side 1's input is not read this frame.
    int loser = -1;
    for (int p = 0; p < 2; ++p) {
        Read_Screen_Command_Input(p);
        if (Fighter_Of(p).rounds_won != rounds_to_win) {
            loser = p;
            break;
        }
    }
    if (loser >= 0) {
        const Player_Input& in = player_input[At(loser)];
        if (in.start_pressed >= 1 && credits >= 1) {
            Continue_Fight(loser);
            Pace_Unpaced_Screen();
            return;
        }
        if (Any_Button_Pressed(in)) {
            // A button skips the rest of this second.
            continue_count += 1;
            Second_Tick(0);
        }
    }

    continue_zoom_frames = std::min(continue_zoom_frames + 1, zoom_limit);
    const Fighter& shown = Fighter_Of(continue_side);
    camera_focus = {shown.pos.x, -2.9f, 0.0f};
    camera_pitch = 90;
    camera_yaw = 0;
    camera_distance = 10.0f + static_cast<float>(continue_zoom_frames) / 100.0f;

    // When the frame is skipped, the count and the camera have still moved on.
    if (Pace_Frame() == 0) return;
    Clear_Depth();
    Set_Camera();
    Draw_Fight_Background();
    Draw_Continue_Background(std::max(9 - continue_count, 0));
    Clear_Depth();
    Draw_Fighters();
    Set_Blend_Layer(42);
    if (continue_count < continue_game_over_count) {
        Draw_Continue_Prompt(9 - continue_count);
    } else {
        Draw_Game_Over();
    }
    Swap_Buffers();
}
