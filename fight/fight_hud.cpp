// The in-fight overlay: the HUD (gauge frames, timer, name plates, round
// lamps, the champion and credit line) and the announcements (round and
// fight calls, knock-out, time-over, the result, perfect, the record time,
// replay, combo counts, first-attack and reversal captions, the challenger).
// Positions are on the 320 x 240 layout for the scaled drawers and in window
// pixels for the plain ones.
#include <algorithm>
#include <cstddef>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/rankings.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Sprite ids of the fight sprite set.
constexpr int first_timer_digit = 0;
constexpr int fight_call = 20;
constexpr int knock_out_picture = 21;
constexpr int replay_picture = 22;
constexpr int time_over_picture = 23;
constexpr int challenger_picture = 27;
constexpr int champion_title = 28;
constexpr int challenger_title = 29;
constexpr int first_champion_digit = 30;
constexpr int round_lamp_full = 40;
constexpr int round_lamp_empty = 41;
constexpr int life_frame = 42;
constexpr int life_frame_end = 43;
constexpr int first_combo_digit = 127;
constexpr int first_attack_picture = 308;
constexpr int combo_picture = 309;
constexpr int first_round_number = 310;
constexpr int final_round_picture = 314;
constexpr int round_picture = 315;
constexpr int power_frame = 316;
constexpr int stance_lamp_a = 317;
constexpr int stance_lamp_b = 318;
// Each of the four stock levels (none, one, two, full) starts 5 pictures further on.
constexpr int first_stock_lamp = 319;  // five pictures a stock level
constexpr int first_gauge_frame = 339; // seven pictures
constexpr int gauge_bar_top = 347;
constexpr int gauge_bar = 348;
constexpr int first_left_plate = 360;
constexpr int first_right_plate = 376;
constexpr int you_win_picture = 392;
constexpr int you_lose_picture = 393;
constexpr int perfect_picture_b = 394;
constexpr int perfect_picture_a = 395;
constexpr int round_glow = 397;
constexpr int final_round_glow = 398;
constexpr int fight_glow = 399;
constexpr int credit_title = 413;
constexpr int reversed_controls_picture = 414;
constexpr int reversal_picture = 415;
constexpr int first_ordinal = 416;
constexpr int first_large_digit = 421;
constexpr int first_small_digit = 431;
constexpr int record_separator = 442;
constexpr int record_left = 443;
constexpr int record_right = 444;
constexpr int demo_banner = 445;
constexpr int congratulations_a = 446;
constexpr int congratulations_b = 447;
constexpr int press_start_title = 306;
constexpr int insert_coin_title = 307;

// Power runs 0..300 in three stocks of 100.
constexpr int full_power = 300;
constexpr int stock = 100;
// Bar width, in layout units, of one full stock.
constexpr int gauge_width = 67;
// Caption frame counts stop here, which is where the sliding captions come to rest off their side.
constexpr int caption_end = 50;

// Callers pass only 0 or 1.
std::size_t Index(int player) { return static_cast<std::size_t>(player); }

// A two-digit number as the HUD shows it: a third digit would name a
// picture that is no digit.
int Two_Digits(int value) { return std::clamp(value, 0, 99); }

// The scaled drawers have no mirrored member with a given size: the mirrored
// pictures are placed in window pixels through the sized one.
void Draw_Scaled_Sized_Flip_X(int id, int x, int y, int w, int h) {
    // Each of x, y, width and height is scaled separately.
    Draw_Sprite_Sized_Flip_X(id, Scale_Screen_Coordinate(x), Scale_Screen_Coordinate(y), Scale_Screen_Coordinate(w),
                             Scale_Screen_Coordinate(h));
}

// Credit-line blink: 0 off, 1 the start or coin call, 2 the credits.
int Blink_Phase() {
    // A 200-frame cycle: off 0-40, the call 41-100, off 101-140, the credits 141-199.
    const int q = frame_counter % 200;
    if (q <= 40 || (q >= 101 && q <= 140)) return 0;
    if (q <= 100) return 1;
    return 2;
}

void Draw_Round_Lamps() {
    // Player 0's lamps run leftward from x 192 and player 1's rightward from 301, 20 apart,
    // rounds_to_win of each.
    for (int p = 0; p < 2; ++p) {
        const Fighter& f = Fighter_Of(p);
        for (int i = 0; i < rounds_to_win; ++i) {
            const int x = p == 0 ? 192 - 20 * i : 301 + 20 * i;
            bool full = i < f.rounds_won;
            // The lamp just won blinks until the round is over.
            if (round_state >= 1 && p == round_winner && i == f.rounds_won - 1 && ko_countdown % 30 > 12) full = false;
            Draw_Sprite(full ? round_lamp_full : round_lamp_empty, x, 53, 16, 8);
        }
    }
}

void Draw_Top_Line(int player) {
    const bool right = player == 1;
    // A human side draws nothing until either fighter has a streak. Then a streak holder shows the
    // champion title with its streak and the other shows the challenger title.
    const bool any_streak = fighters[0].win_streak >= 1 || fighters[1].win_streak >= 1;
    if (is_human[Index(player)] == 1) {
        if (!any_streak) return;
        const int streak = Two_Digits(Fighter_Of(player).win_streak);
        if (streak >= 1) {
            Draw_Sprite_Scaled(champion_title, right ? 195 : 20, 4, 0, 0);
            Draw_Sprite_Scaled_Sized(first_champion_digit + streak / 10, right ? 257 : 82, 4, 8, 8);
            Draw_Sprite_Scaled_Sized(first_champion_digit + streak % 10, right ? 265 : 90, 4, 8, 8);
        } else {
            Draw_Sprite_Scaled(challenger_title, right ? 200 : 25, 4, 0, 0);
        }
        return;
    }
    const int phase = Blink_Phase();
    // Free play shows the start call in both lit phases; otherwise phase 1 picks start or coin by
    // credits and phase 2 shows the credits.
    if (free_play == 1) {
        if (phase >= 1) Draw_Sprite_Scaled(press_start_title, right ? 185 : 10, 4, 0, 0);
    } else if (phase == 1) {
        if (credits > 0) {
            Draw_Sprite_Scaled(press_start_title, right ? 185 : 10, 4, 0, 0);
        } else {
            Draw_Sprite_Scaled(insert_coin_title, right ? 200 : 25, 4, 0, 0);
        }
    } else if (phase == 2) {
        Draw_Credits(right ? 200 : 25, 4);
    }
}

// A glow is light added over the words it frames, brightening as it zooms
// in and dimming as it fades. The level goes into the colour alone: as an
// alpha it would scale the picture behind the glow too (the additive blend
// weighs the destination by the source alpha), and under the normal blend
// the glow's black ground would show as a dark box.
void Draw_Glow(int glow, int x, int y, int w, int h, int level) {
    // Additive blending stays on after the draw; callers set and restore the layer.
    Blend_Add();
    Draw_Sprite_Scaled_Sized_Tinted(glow, x, y, w, h, static_cast<std::uint16_t>(level));
}

// The round or final-round call over the intro shot, with its glow.
void Draw_Round_Call(int shot_frame) {
    const int s = shot_frame;
    const bool final_round = Is_Final_Round();
    // The call itself appears from frame 27, once the glow has zoomed in.
    if (s >= 27) {
        if (final_round) {
            Draw_Sprite(final_round_picture, 134, 145, 0, 0);
        } else {
            Draw_Sprite(round_picture, 108, 177, 0, 0);
            // The number picture follows Rounds_Played, clamped to 0..3.
            Draw_Sprite(first_round_number + std::clamp(Rounds_Played(), 0, 3), 296, 177, 0, 0);
        }
    }
    const int glow = final_round ? final_round_glow : round_glow;
    const int gx = final_round ? 82 : 80;
    const int gy = final_round ? 90 : 110;
    const int gw = final_round ? 162 : 160;
    const int gh = final_round ? 80 : 40;
    if (s < 27) {
        // Example: frame 0 gives v 26, so the glow is 520 units wider and centred, at level 0;
        // each frame it narrows by 20 and brightens by 10.
        const int v = 26 - s;
        Set_Blend_Layer(41);
        Draw_Glow(glow, gx - 10 * v, gy, gw + 20 * v, gh, std::min(10 * s, 255));
    } else if (s <= 46) {
        Set_Blend_Layer(45);
        // Fades 15 a frame after the zoom, reaching 0 at frame 44.
        Draw_Glow(glow, gx, gy, gw, gh, std::max(0, 255 - 15 * (s - 27)));
        Set_Blend_Layer(40);
    }
}

void Draw_Fight_Call(int c) {
    // The glow zooms in both ways until count 17, brightening 10 a frame. From 17 the word shows,
    // and the glow fades 20 a frame until it hits 0 just before count 30.
    if (c <= 17) {
        const int v = 17 - c;
        Set_Blend_Layer(41);
        Draw_Glow(fight_glow, 78 - 16 * v, 90 - 8 * v, 160 + 32 * v, 80 + 16 * v, std::min(10 * c, 255));
    }
    if (c >= 17) {
        Draw_Sprite(fight_call, 126, 145, 0, 0);
        if (c <= 30) {
            Set_Blend_Layer(45);
            Draw_Glow(fight_glow, 78, 90, 160, 80, std::max(0, 255 - 20 * (c - 17)));
            Set_Blend_Layer(40);
        }
    }
}

// After a knock-out: the record time, a perfect round, or the knock-out call.
void Draw_Knock_Out_Result() {
    // time_rank counts from 1 while Draw_Record_Rank takes a rank from 0. Perfect shows when the
    // round winner's first_hit_pending is 1, switching pictures every 4 frames.
    if (time_rank > 0) {
        Draw_Record_Rank(time_rank - 1);
    } else if (round_winner >= 0 && round_winner <= 1 && Fighter_Of(round_winner).first_hit_pending == 1) {
        Draw_Sprite(frame_counter % 8 < 4 ? perfect_picture_a : perfect_picture_b, 190, 271, 0, 0);
    } else {
        Draw_Sprite(knock_out_picture, 190, 271, 0, 0);
    }
}

void Draw_Match_Result() {
    const int w = round_winner;
    if (w < 0 || w > 1) return;
    // Two humans get the knock-out picture rather than a win or lose. A human winner at ladder
    // stage 10 with enough rounds gets the two-part congratulations.
    if (is_human[0] == 1 && is_human[1] == 1) {
        Draw_Sprite(knock_out_picture, 190, 271, 0, 0);
    } else if (is_human[Index(w)] == 1) {
        if (ladder_stage == 10 && Fighter_Of(w).rounds_won >= rounds_to_win) {
            Draw_Sprite(congratulations_a, 91, 302, 0, 0);
            Draw_Sprite(congratulations_b, 352, 302, 0, 0);
        } else {
            Draw_Sprite(you_win_picture, 171, 271, 0, 0);
        }
    } else {
        Draw_Sprite(you_lose_picture, 164, 271, 0, 0);
    }
}

// A caption that shows for 25 frames, then slides off its side.
void Draw_Sliding_Caption(int id, int state, int count, int left_x, int right_x) {
    // Example: at count 26 a left caption moves to left_x - 8 and a right one to right_x + 8. At
    // the cap of 50 both rest 200 units off.
    if (state == 1) Draw_Sprite(id, count < 26 ? left_x : left_x + 200 - 8 * count, 80, 0, 0);
    if (state == 2) Draw_Sprite(id, count < 26 ? right_x : 8 * count + right_x - 200, 80, 0, 0);
}

void Draw_Combo(int player) {
    const Fighter& f = Fighter_Of(player);
    const bool right = player == 1;
    const int count = Two_Digits(f.combo_count);
    Draw_Sprite_Scaled(combo_picture, right ? 270 : 10, 49, 0, 0);
    const int tens = first_combo_digit + count / 10;
    const int units = first_combo_digit + count % 10;
    // combo_display counts down each drawn frame. Above 25 the digits grow from 0 (at 30) to 24
    // (at 26), pop to 36 at 25, then settle at 30. The tens stay put while the units move with the
    // size.
    const int d = f.combo_display;
    if (d > 25) {
        const int s = 30 - 6 * (d - 25);
        Draw_Sprite_Scaled_Sized(tens, right ? 215 : 63, 50, s, s);
        Draw_Sprite_Scaled_Sized(units, right ? s + 240 : s + 58, 50, s, s);
    } else if (d == 25) {
        Draw_Sprite_Scaled_Sized(tens, right ? 215 : 63, 50, 36, 36);
        Draw_Sprite_Scaled_Sized(units, right ? 210 : 94, 50, 36, 36);
    } else {
        Draw_Sprite_Scaled_Sized(tens, right ? 215 : 63, 50, 30, 30);
        Draw_Sprite_Scaled_Sized(units, right ? 240 : 88, 50, 30, 30);
    }
}

void Draw_Captions() {
    // A combo outranks the other captions and cancels the first-attack caption; fighter 0's combo
    // is shown when both have one.
    if (fighters[0].combo_count >= 2 || fighters[1].combo_count >= 2) {
        first_attack_caption = -1;
        Draw_Combo(fighters[0].combo_count >= 2 ? 0 : 1);
    } else if (first_attack_caption == 1 || first_attack_caption == 2) {
        if (first_attack_caption_frames < caption_end) first_attack_caption_frames += 1;
        Draw_Sliding_Caption(first_attack_picture, first_attack_caption, first_attack_caption_frames, 10, 352);
    } else if (reversal_caption == 1 || reversal_caption == 2) {
        if (reversal_caption_frames < caption_end) reversal_caption_frames += 1;
        Draw_Sliding_Caption(reversal_picture, reversal_caption, reversal_caption_frames, 16, 362);
    }
}

void Draw_Demo_Announcements() {
    const int phase = Blink_Phase();
    if (free_play == 0) {
        if (phase == 1) Draw_Sprite_Scaled(insert_coin_title, 120, 190, 0, 0);
        if (phase == 2) Draw_Credits(120, 190);
    }
    Draw_Sprite_Scaled(demo_banner, 2, 7, 0, 0);
}

void Draw_Announcements() {
    // Counts down on every drawn frame, whatever this call goes on to show.
    for (Fighter& f : fighters) {
        if (f.combo_display > 0) f.combo_display -= 1;
    }
    // Captions show only while the round is not finished.
    if (round_finished == 0) Draw_Captions();
    // This picture and the challenger's are placed in window pixels: 256 wide
    // at their x they would run off the 320-wide layout.
    if ((reversed_controls[0] == 1 || reversed_controls[1] == 1) && frame_counter % 100 > 40) {
        Draw_Sprite_Sized(reversed_controls_picture, 84, 167, 256, 32);
    }
    // Player 1's power frame is the mirror image of player 0's.
    if (!Round_Replay_Playing() && round_finished == 0) {
        Draw_Sprite_Scaled_Sized(power_frame, 11, 215, 128, 32);
        Draw_Scaled_Sized_Flip_X(power_frame, 190, 215, 128, 32);
        Draw_Power_Gauges();
    }
    if (joining_player != 0) {
        // The challenger picture replaces every other announcement until the countdown hits 0,
        // which accepts the challenger.
        join_countdown -= 1;
        Draw_Sprite_Sized(challenger_picture, 76, 101, 256, 64);
        if (join_countdown <= 0) Accept_Challenger();
        return;
    }
    // Outside replays one announcement shows, by priority: round call, fight call, time over,
    // nothing during the fight, match result, knock-out result.
    if (round_replay_on == 0) {
        const int shot_frame = camera_paths[0].current_frame;
        // The round call covers shot frames 0..60 while an intro shot runs.
        if (intro_shot != -1 && shot_frame >= 0 && shot_frame <= 60) {
            Draw_Round_Call(shot_frame);
        } else if (intro_counter >= 1) {
            Draw_Fight_Call(intro_counter);
        } else if (time_up == 1) {
            Draw_Sprite(time_over_picture, 144, 168, 0, 0);
        } else if (round_state == 0) {
            // nothing while the round is fought
        } else if (round_finished >= 1) {
            Draw_Match_Result();
        } else {
            Draw_Knock_Out_Result();
        }
        return;
    }
    if (Round_Replay_Playing()) {
        // Replay shows 12 of every 20 frames.
        if (frame_counter % 20 < 12) Draw_Sprite(replay_picture, 344, 321, 0, 0);
    } else {
        Draw_Knock_Out_Result();
    }
}

}  // namespace

void Draw_Power_Gauges() {
    const int f = frame_counter;
    for (int p = 0; p < 2; ++p) {
        const Fighter& fighter = Fighter_Of(p);
        const bool right = p == 1;
        // Example: power 150 picks the one-stock lamps and a bar of 50 * 67 / 100 = 33 units. At
        // full power the remainder is 0, so only the full bar shows.
        const int power = std::clamp(fighter.power, 0, full_power);
        int lamp = first_stock_lamp;
        if (power == full_power) {
            lamp += 15;
        } else if (power >= 2 * stock) {
            lamp += 10;
        } else if (power >= stock) {
            lamp += 5;
        }
        Draw_Sprite_Scaled_Sized(lamp + f % 5, right ? 293 : 20, 219, 16, 16);
        if (power == full_power) {
            Draw_Sprite_Scaled_Sized(gauge_bar_top, right ? 219 : 43, 229, gauge_width, 1);
            Draw_Sprite_Scaled_Sized(gauge_bar, right ? 219 : 43, 230, gauge_width, 4);
        }
        Draw_Sprite_Scaled_Sized(first_gauge_frame + f % 7, right ? 223 : 54, 220, 64, 8);
        const int w = (power % stock) * gauge_width / stock;
        // The left bar grows leftward from x 110; the right one grows rightward from 219.
        const int x = right ? 219 : 110 - w;
        Draw_Sprite_Scaled_Sized(gauge_bar_top, x, 229, w, 1);
        Draw_Sprite_Scaled_Sized(gauge_bar, x, 230, w, 4);
        const int stance_lamp = fighter.stance != stance_a ? stance_lamp_b : stance_lamp_a;
        Draw_Sprite_Scaled_Sized(stance_lamp, right ? 242 : 71, 214, 32, 16);
    }
}

void Draw_Credits(int x, int y) {
    Draw_Sprite_Scaled_Sized(credit_title, x, y, 64, 16);
    // Coins shown as n over coins per credit when that is 2 or more. Example: 2 credits at 3 coins
    // with 1 pending shows 7/3.
    const int n = std::max(0, credits * coins_per_credit + coins_pending);
    const bool show_divisor = coins_per_credit >= 2;
    const int divisor = sprite_first_credit_digit + std::clamp(coins_per_credit, 0, 9);
    if (n < 10) {
        Draw_Sprite_Scaled_Sized(sprite_first_credit_digit + n, x + 68, y, 16, 16);
        if (show_divisor) {
            Draw_Sprite_Scaled_Sized(sprite_credit_slash, x + 76, y, 16, 16);
            Draw_Sprite_Scaled_Sized(divisor, x + 83, y, 16, 16);
        }
    } else {
        // From 10 coins two digits of n modulo 100 show, and the slash and divisor shift 8 units
        // right.
        Draw_Sprite_Scaled_Sized(sprite_first_credit_digit + (n % 100) / 10, x + 68, y, 16, 16);
        Draw_Sprite_Scaled_Sized(sprite_first_credit_digit + n % 10, x + 76, y, 16, 16);
        if (show_divisor) {
            Draw_Sprite_Scaled_Sized(sprite_credit_slash, x + 84, y, 16, 16);
            Draw_Sprite_Scaled_Sized(divisor, x + 91, y, 16, 16);
        }
    }
}

void Draw_Record_Rank(int rank) {
    // The time is in hundredths. Example: 1234 shows 12 seconds and 34, with seconds held to 99.
    const int t = time_ranking_time[static_cast<std::size_t>(std::clamp(rank, 0, 4))];
    const int seconds = Two_Digits(t / 100);
    const int hundredths = t % 100;
    Set_Blend_Layer(40);
    Draw_Sprite(record_left, 85, 225, 0, 0);
    Draw_Sprite(record_right, 287, 225, 0, 0);
    Draw_Sprite(first_ordinal + std::clamp(rank, 0, 4), 214, 223, 0, 0);
    Draw_Sprite(record_separator, 265, 263, 0, 0);
    Draw_Sprite(first_large_digit + seconds / 10, 212, 263, 0, 0);
    Draw_Sprite(first_large_digit + seconds % 10, 238, 263, 0, 0);
    Draw_Sprite(first_small_digit + hundredths / 10, 286, 271, 0, 0);
    Draw_Sprite(first_small_digit + hundredths % 10, 305, 271, 0, 0);
}

void Draw_Fight_Hud() {
    // The HUD draws at depth -100; announcements draw at 511 and restore -100 afterwards.
    sprite_depth = -100.0f;
    Draw_Sprite_Scaled_Sized(life_frame, 5, 12, 128, 32);
    Draw_Sprite_Scaled_Sized(life_frame_end, 133, 12, 8, 32);
    Draw_Scaled_Sized_Flip_X(life_frame_end, 178, 12, 8, 32);
    // Player 1's life frame is the mirror image of player 0's.
    Draw_Scaled_Sized_Flip_X(life_frame, 185, 12, 128, 32);
    Draw_Life_Gauges();
    // The timer shows time_left divided by 100, held to 0..99.
    const int t = Two_Digits(time_left / 100);
    Draw_Sprite(first_timer_digit + t / 10, 225, 12, 0, 0);
    Draw_Sprite(first_timer_digit + t % 10, 254, 12, 0, 0);
    // Plate pictures run 16 a side, indexed by character ids clamped to 0..14.
    Draw_Sprite_Scaled_Sized(first_left_plate + std::clamp(character_id[0], 0, 14), 4, 30, 64, 8);
    Draw_Sprite_Scaled_Sized(first_right_plate + std::clamp(character_id[1], 0, 14), 252, 30, 64, 8);
    Draw_Round_Lamps();
    Draw_Top_Line(0);
    Draw_Top_Line(1);
}

void Draw_Fight_Announcements() {
    sprite_depth = 511.0f;
    if (demo_match != 0) {
        Draw_Demo_Announcements();
    } else {
        Draw_Announcements();
    }
    sprite_depth = -100.0f;
}
