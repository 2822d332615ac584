// The fight camera: round-intro shots, the live follow camera with its
// knock-out close-ups and move-driven presets, the replay angles, the
// win-pose shot, and recorded camera paths played around a fighter.
#include "fight/fight_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"

// The eye point that Camera_From_Eye_Look_At turns into yaw, pitch and distance; set by the
// eye-point preset and by Play_Camera_Path.
Point_3 camera_eye{};
// In degrees. Fixed shots copy these targets straight into camera_pitch and camera_yaw; live play
// steps toward them in Ease_Camera_Angles.
int camera_pitch_target = 0;
int camera_yaw_target = 0;
// Apply_Targets moves camera_distance a ninth of the way here each frame. Aim_Live reassigns it
// every frame while no intro shot runs, so the per-frame additions below are offsets from that
// base rather than running totals.
float camera_wanted_distance = 20.0f;
// Takes the wanted distance in Apply_Targets and the set distance in Set_Camera_Distance.
float camera_distance_copy = 15.0f;
// The yaw the live aim wants to look along. Apply_Targets turns it into the yaw target as 359
// minus it, so a view yaw of 0 gives a target of 359.
int camera_view_yaw = 0;
int camera_preset = 0;
int camera_preset_frames = 0;
int ko_camera = 0;
int camera_high = 0;
// Every aim adds its offsets to this yaw and wraps the sum.
int view_base_angle = 0;

namespace {

using D = double;

// Character_Row clamps ids into 0..14, so any id reads a row of the win tables.
constexpr int character_rows = 15;

// Win shot: the yaw offsets of the two orbiting kinds by character.
constexpr std::array<int, character_rows> win_yaw_offset_kind2{0, 0, 0, 0, 0, 55, 45, 30, 0, 60, 30, 30, -30, 30, 0};
constexpr std::array<int, character_rows> win_yaw_offset_kind3{45, 30, 0, 30, 0, 55, 45, 30, 0, 45, 30, 30, 20, 25, 45};

// In frames. Run_Win_Shot ends the match when the shot frame reaches win_shot_length.
constexpr int intro_shot_length = 60;
constexpr int win_shot_length = 180;
constexpr float live_distance = 15.0f;
// Below this length an eye-to-target line counts as zero in Camera_From_Eye_Look_At.
constexpr float eye_point_epsilon = 1e-6f;

// Out-of-range players are clamped, so -3 reads slot 0 and 7 reads slot 1 of the two-element
// arrays.
std::size_t Player_Index(int player) { return static_cast<std::size_t>(std::clamp(player, 0, 1)); }

std::size_t Character_Row(int player) {
    return static_cast<std::size_t>(std::clamp(character_id[Player_Index(player)], 0, character_rows - 1));
}

// The intro and win shots keep their frame count in path 0's frame counter; the HUD reads the same
// counter to time the round call.
int& Shot_Frame() { return camera_paths[0].current_frame; }

// The whole degrees whose sine brackets the ratio; 89 when none does (a
// ratio above 1, or not a number).
int Degrees_From_Ratio(D ratio) {
    // The first bracketing pair wins, so a ratio equal to a table entry returns the lower degree.
    for (std::size_t k = 0; k + 1 < arcsin_steps.size(); ++k) {
        if (D{arcsin_steps[k]} <= ratio && ratio <= D{arcsin_steps[k + 1]}) return static_cast<int>(k);
    }
    return 89;
}

// A ninth of the way, settling on the target once the step is tiny.
float Ease_Toward(float value, float target) {
    // Example: value 10, target 19 gives step 1 and returns 11. Once the gap is under 0.18 the
    // step falls below 0.02 and the value snaps onto the target.
    const D step = std::fabs(D{target} - D{value}) / 9.0;
    if (step < 0.02) return target;
    return static_cast<float>(D{value} < D{target} ? D{value} + step : D{value} - step);
}

// A tenth of the way, at least one degree, never past the target.
int Step_Angle_Toward(int value, int target) {
    // Example: 0 toward 25 steps by 2 to 2; 24 toward 25 steps by the minimum 1 and lands on 25.
    const int step = std::max(1, std::abs(value - target) / 10);
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// Above 15 units the camera backs off, so it looks down a little more.
float Height_For_Distance(float wanted) {
    // Example: wanted 28 gives (28 - 15) / 2.6 = 5.0; 15 or less gives 0.
    return wanted > live_distance ? static_cast<float>((D{wanted} - 15.0) / 2.6) : 0.0f;
}

void End_Intro_Shot() {
    // -1 means no intro shot. Setting intro_counter to 1 starts the fight call that the HUD draws,
    // and Apply_Targets keeps the camera fixed while it is 1 or more.
    intro_shot = -1;
    intro_counter = 1;
    camera_pitch = camera_yaw = 0;
    camera_pitch_target = camera_yaw_target = 0;
}

void Set_Camera_Distance(float distance) {
    // Keeps camera_distance_copy equal to the distance each shot sets.
    camera_distance = distance;
    camera_distance_copy = distance;
}

// ---------------------------------------------------------------------------
// Stage 1: where the camera wants to be.

void Aim_Ko_Replay(D mid_x, D mid_z) {
    // Pass 1 looks from 30 degrees past the base angle and every other pass from 150, pitched 30
    // degrees down at the midpoint on the ground.
    camera_wanted_distance = 14.0f;
    camera_pitch_target = 30;
    camera_yaw_target = Wrap_Degrees(view_base_angle + (ko_replay_pass == 1 ? 30 : 150));
    camera_target = {static_cast<float>(mid_x), 0.0f, static_cast<float>(mid_z)};
}

// Replays and the demo cycle through fixed angles, each held 250 frames.
void Aim_Timed_Presets(D mid_x, D mid_z, D y0, D y1) {
    camera_wanted_distance = Camera_Distance_From_Separation();
    // Folded into 0..1749 even for a negative frame_counter. Each 250-frame slice picks one
    // preset. Example: q 600 gives preset 2, pitch 50 with spin 240.
    const int q = ((frame_counter % 1750) + 1750) % 1750;
    const int side = Wrap_Degrees(view_base_angle + 30);
    // The orbiting presets take their yaw from q, so they turn one degree per frame.
    const int spin = q % 360;
    struct Preset {
        int pitch, yaw;
    };
    const std::array<Preset, 7> presets{{{15, side},
                                         {30, spin},
                                         {50, spin},
                                         {30, spin},
                                         {15, side},
                                         {-4, side},
                                         {-4, Wrap_Degrees(view_base_angle + 330)}}};
    const Preset& preset = presets[static_cast<std::size_t>(std::clamp(q / 250, 0, 6))];
    camera_pitch_target = preset.pitch;
    camera_yaw_target = preset.yaw;
    // When darken_state is below 1, the camera aims at the midpoint at the height of the higher
    // body centre, or the ground if both are below it. Otherwise it closes to 7 units on the first
    // fighter whose freezes_opponent is set. If neither is set, camera_target keeps its last
    // value.
    if (darken_state < 1) {
        camera_target = {static_cast<float>(mid_x), static_cast<float>(std::max({0.0, y0, y1})),
                         static_cast<float>(mid_z)};
        return;
    }
    camera_wanted_distance = 7.0f;
    for (int p = 0; p < 2; ++p) {
        if (Fighter_Of(p).freezes_opponent != 0) {
            camera_target = body_centre[Player_Index(p)];
            break;
        }
    }
}

void Aim_Live(D mid_x, D mid_z, D y0, D y1) {
    // Reset from the base each frame; the close-up and the presets below override it.
    camera_view_yaw = Wrap_Degrees(view_base_angle);
    const int level_pitch = camera_high == 1 ? 20 : 0;
    camera_pitch_target = level_pitch;

    D point_x = mid_x, point_z = mid_z;
    // close_up holds for any ko_camera of 1 or more once round_state is 1 or more, but only modes
    // 1 and 2 choose a fighter to frame; other modes keep the midpoint.
    const bool close_up = round_state >= 1 && ko_camera >= 1;
    if (round_state >= 1 && (ko_camera == 1 || ko_camera == 2)) {
        const Fighter& first = Fighter_Of(0);
        // fallen is 0 when fighter 0's life minus pending damage is below 1, and 1 otherwise. Mode
        // 1 frames the other fighter from 45 degrees off its facing; mode 2 frames the fallen one
        // along its facing.
        const int fallen = first.life - first.pending_damage < 1 ? 0 : 1;
        const int framed = ko_camera == 1 ? 1 - fallen : fallen;
        const Point_3& centre = body_centre[Player_Index(framed)];
        camera_view_yaw = Wrap_Degrees(Fighter_Of(framed).facing + (ko_camera == 1 ? 45 : 0));
        point_x = centre.x;
        point_z = centre.z;
        // This overwrites the global separation, so the distance rules below see 9 or 13.
        fighter_distance = ko_camera == 1 ? 9.0f : 13.0f;
    }
    // Only without an intro shot. Beyond a separation of 14 the distance grows one for one from
    // 15, capped at 45. Example: separation 20 gives 21.
    if (intro_shot == -1) {
        if (close_up) {
            camera_wanted_distance = fighter_distance;
        } else if (fighter_distance > 14.0f) {
            camera_wanted_distance = static_cast<float>(std::min(45.0, 15.0 + (D{fighter_distance} - 14.0)));
        } else {
            camera_wanted_distance = live_distance;
        }
    }

    const Fighter& f0 = Fighter_Of(0);
    const Fighter& f1 = Fighter_Of(1);
    const D mean_height = std::max(0.0, (y0 + y1) / 2.0);
    camera_target.x = static_cast<float>(point_x);
    camera_target.z = static_cast<float>(point_z);

    if (camera_preset < 1) {
        // When a fighter is in the air and not action-locked, the focus height drops to 0 rather
        // than the mean height.
        const bool flying = (f0.airborne != 0 && f0.action_lock == 0) || (f1.airborne != 0 && f1.action_lock == 0);
        D y = flying ? 0.0 : mean_height;
        camera_pitch_target = level_pitch;
        // Same lift as Height_For_Distance. Example: a distance of 21 raises the focus by about
        // 2.31.
        if (intro_shot == -1 && camera_wanted_distance > live_distance) {
            y += (D{camera_wanted_distance} - 15.0) / 2.6;
        }
        camera_target.y = static_cast<float>(y);
        Ease_Camera_Focus();
        return;
    }

    struct Preset_Angle {
        int pitch, yaw_offset;
    };
    constexpr std::array<Preset_Angle, 4> preset_angles{{{0, 0}, {-5, 315}, {45, 315}, {20, 75}}};
    // Presets 1 to 4 index the table; 5 and above clamp to its fourth row. These set camera_pitch
    // directly, without easing.
    const Preset_Angle& angle = preset_angles[static_cast<std::size_t>(std::clamp(camera_preset, 1, 4) - 1)];
    camera_pitch = angle.pitch;
    camera_view_yaw = Wrap_Degrees(view_base_angle + angle.yaw_offset);

    const D highest = std::max({0.0, y0, y1});
    // A negative variant on both fighters means no cinematic move is framing itself.
    if (f0.camera_variant < 0 && f1.camera_variant < 0) {
        camera_preset_frames += 1;
        if (camera_preset <= 4) camera_target.y = static_cast<float>(mean_height);
        if (camera_preset == 1) {
            // Preset 1 backs off by the height difference above 1 unit, then lifts the focus for
            // that distance.
            if (height_difference >= 1.0f) {
                camera_wanted_distance = static_cast<float>(D{camera_wanted_distance} + D{height_difference} - 1.0);
            }
            camera_target.y = Height_For_Distance(camera_wanted_distance);
            camera_pitch_target = 0;
        } else if (camera_preset <= 4) {
            // Example: on the preset's first frame (frames 1) push is 49 and adds 4.9 units. At
            // frame 50 it adds nothing, and from frame 100 on it takes off the 5-unit floor.
            const int push = std::max(-50, 50 - camera_preset_frames);
            camera_wanted_distance = static_cast<float>(D{camera_wanted_distance} + D{static_cast<double>(push)} / 10.0);
        } else if (f0.grab_attack == 0 && f1.grab_attack == 0) {
            // Eye-point preset: the eye sits on the ground straight down +z from the target, 15
            // units plus the separation (at least 4). The view yaw is stored as 359 minus
            // camera_yaw so that Apply_Targets' 359 minus the view yaw gives camera_yaw back.
            camera_target.y = static_cast<float>(std::max(0.0, std::min(y0, y1)));
            camera_eye = {camera_target.x, 0.0f,
                          static_cast<float>(D{camera_target.z} + 15.0 + std::max(4.0, D{fighter_distance}))};
            camera_wanted_distance = Camera_From_Eye_Look_At();
            camera_view_yaw = 359 - camera_yaw;
            camera_pitch_target = camera_pitch;
        } else {
            camera_target.y = Height_For_Distance(camera_wanted_distance);
            camera_pitch_target = 0;
        }
    } else {
        // A cinematic move frames itself by the sum of both variants.
        const int linger = std::max(0, 100 - camera_preset_frames);
        switch (f0.camera_variant + f1.camera_variant) {
        case 1:
            if (height_difference >= 1.0f) {
                camera_wanted_distance = static_cast<float>(D{camera_wanted_distance} + D{height_difference} - 1.0);
            }
            camera_target.y = Height_For_Distance(camera_wanted_distance);
            camera_pitch = 0;
            break;
        case 2:
        case 3:
            camera_target.y = static_cast<float>(highest);
            camera_wanted_distance = static_cast<float>(std::max(4.0, D{fighter_distance}) + 8.0 +
                                                        D{static_cast<double>(linger)} / 20.0);
            // Adds 2.5 degrees per unit of the highest body centre, truncated. Example: pitch 0
            // with a highest of 2 gives 5.
            camera_pitch = static_cast<int>(std::trunc(D{static_cast<double>(camera_pitch)} + 2.5 * highest));
            break;
        case 4: {
            camera_target.y = static_cast<float>(highest);
            camera_wanted_distance =
                static_cast<float>(D{camera_wanted_distance} + D{static_cast<double>(linger)} / 20.0);
            camera_pitch = -5;
            // Follows fighter 0 unless only fighter 1 has cinematic set.
            const int scene = f0.cinematic != 0 || f1.cinematic == 0 ? 0 : 1;
            const Fighter& actor = Fighter_Of(scene);
            // Frames left in the actor's move. The yaw turns one degree for each frame played, so
            // the camera orbits as the move runs.
            const int left = actor.move_last_frame[static_cast<std::size_t>(std::clamp(actor.move, 0, move_count - 1))] -
                             actor.frame_cursor;
            camera_view_yaw = Wrap_Degrees(view_base_angle + 360 - left);
            break;
        }
        default:
            break;
        }
        camera_preset_frames += 1;
        // Past 80 degrees the angles reset and one fighter's variant is forced to 1, which changes
        // the sum the switch sees next frame.
        if (camera_pitch > 80) {
            camera_pitch_target = 0;
            camera_yaw_target = Wrap_Degrees(359 - camera_view_yaw);
            if (f0.camera_variant < 1) {
                Fighter_Of(1).camera_variant = 1;
            } else {
                Fighter_Of(0).camera_variant = 1;
            }
        }
    }
    Ease_Camera_Focus();
}

// ---------------------------------------------------------------------------
// Stage 2: move toward it.

void Apply_Targets() {
    // The copy takes the wanted value before easing, not the eased distance.
    camera_distance_copy = camera_wanted_distance;
    camera_distance = Ease_Toward(camera_distance, camera_wanted_distance);
    // In every fixed case the angles jump to their targets and the focus is not clamped: intro
    // shot, knock-out replay, win shot, round replay, demo, or a running fight call.
    const bool fixed = intro_shot != -1 || ko_replay_pass >= 1 || round_finished >= 1 || Round_Replay_Playing() ||
                       demo_match != 0 || intro_counter >= 1;
    if (fixed) {
        camera_pitch = camera_pitch_target;
        camera_yaw = camera_yaw_target;
        Ease_Camera_Focus();
        return;
    }
    // Example: a view yaw of 0 gives a target of 359.
    camera_yaw_target = Wrap_Degrees(359 - camera_view_yaw);
    Ease_Camera_Angles();
    if (Round_Replay_Playing() || camera_preset >= 1) return;
    // Live focus stays in a square around the arena centre. Example: radius 30 keeps it within 22
    // units on x and on z.
    const D reach = D{arena_radius} - 8.0;
    camera_focus.x = static_cast<float>(std::clamp(D{camera_focus.x}, D{arena_centre.x} - reach, D{arena_centre.x} + reach));
    camera_focus.z = static_cast<float>(std::clamp(D{camera_focus.z}, D{arena_centre.z} - reach, D{arena_centre.z} + reach));
}

// ---------------------------------------------------------------------------
// Stage 3: the fixed shots.

void Run_Intro_Shot() {
    int& s = Shot_Frame();
    const D frame = s;
    switch (intro_shot) {
    // Example: at frame 30 the distance is 20 and the yaw target 300. The yaw stays below 360 for
    // all 60 frames.
    case 0: {
        camera_pitch = 0;
        Set_Camera_Distance(static_cast<float>(25.0 - 10.0 * frame / 60.0));
        const int yaw = 2 * s + 240;
        camera_yaw_target = yaw >= 360 ? 359 : Wrap_Degrees(yaw);
        s += 1;
        if (s >= intro_shot_length) End_Intro_Shot();
        break;
    }
    // Pulls straight in from 45 units, reaching 15.5 on the last frame, then snaps to the live 15.
    case 1:
        camera_pitch = 0;
        camera_yaw = 0;
        Set_Camera_Distance(static_cast<float>(45.0 - frame / 2.0));
        s += 1;
        if (s >= intro_shot_length) {
            End_Intro_Shot();
            Set_Camera_Distance(live_distance);
        }
        break;
    case 2:
        // The first round's shot swings down from overhead, from 30 frames
        // before the path's start.
        if (s < intro_shot_length) {
            // Example: frame 0 gives t -60, so distance about 21.7, pitch 60 and yaw 120; frame 59
            // gives t -1, so distance about 15.1, pitch 1 and yaw 2.
            const int t = s - intro_shot_length;
            Set_Camera_Distance(static_cast<float>(15.0 - 10.0 * D{static_cast<double>(t)} / 90.0));
            camera_pitch = camera_pitch_target = -t;
            const int yaw = -2 * t;
            camera_yaw = camera_yaw_target = yaw >= 360 ? 359 : Wrap_Degrees(yaw);
        }
        s += 1;
        if (s >= intro_shot_length) {
            Set_Camera_Distance(live_distance);
            End_Intro_Shot();
        }
        break;
    default:
        break;
    }
}

void Run_Win_Shot() {
    // round_finished counts win-shot frames; Apply_Targets and the HUD test it as the finished
    // flag.
    round_finished += 1;
    const int winner = std::clamp(round_winner, 0, 1);
    const int loser = 1 - winner;
    Player_Input& winner_input = player_input[static_cast<std::size_t>(winner)];
    const bool winner_presses = winner_input.start_pressed != 0;
    const bool loser_presses = player_input[static_cast<std::size_t>(loser)].start_pressed != 0;
    // Start by the winner, or by the loser when the winner is not human, cuts the shot and ends
    // the match at once.
    if (winner_presses || (loser_presses && is_human[static_cast<std::size_t>(winner)] == 0)) {
        winner_input.start_pressed = 0;
        Stop_Channel_Sounds();
        End_Match();
        return;
    }
    const Fighter& w = Fighter_Of(winner);
    int& s = Shot_Frame();
    const std::size_t row = Character_Row(winner);
    camera_focus.x = camera_target.x = w.pos.x;
    camera_focus.z = camera_target.z = w.pos.z;
    const D frame = s;
    switch (win_pose_kind) {
    case 2:
        camera_focus.y = camera_target.y = win_focus_height[0][row];
        camera_pitch = 355;
        // Closes 0.4 units per frame from 13 to the floor of 4, which it reaches after about 23
        // frames.
        Set_Camera_Distance(static_cast<float>(13.0 - std::min(9.0, 0.4 * frame)));
        camera_yaw = Wrap_Degrees(w.facing + win_yaw_offset_kind2[row]);
        break;
    case 3:
        camera_focus.y = camera_target.y = win_focus_height[1][row];
        camera_pitch = 0;
        // Closes 0.1 units per frame from 14.5 to 5.5, reached at frame 90.
        Set_Camera_Distance(static_cast<float>(14.5 - std::min(9.0, 0.1 * frame)));
        camera_yaw = Wrap_Degrees(w.facing + win_yaw_offset_kind3[row]);
        break;
    case 4:
        camera_focus.y = camera_target.y = win_focus_height[w.move == move_win_pose_b ? 1 : 0][row];
        camera_pitch = 0;
        Set_Camera_Distance(6.0f);
        // Orbits at 6 units, one degree per shot frame, starting 270 degrees past the winner's
        // facing.
        camera_yaw = Wrap_Degrees(s + w.facing + 270);
        break;
    default:
        break;
    }
    // Targets match the angles, so the fixed mode in Apply_Targets keeps them next frame.
    camera_pitch_target = camera_pitch;
    camera_yaw_target = camera_yaw;
    s += 1;
    // Reaching the shot length without a start press ends the match.
    if (s == win_shot_length) End_Match();
}

}  // namespace

float Camera_Distance_From_Separation() {
    const D d = fighter_distance;
    // Example: separation 11 or less with no height difference gives 11; separation 21 gives 11 +
    // 11 = 22; the result is capped at 45.
    const D lift = height_difference >= 1.0f ? D{height_difference} - 1.0 : 0.0;
    if (d <= 11.0) return static_cast<float>(11.0 + lift);
    return static_cast<float>(std::min(45.0, 11.0 + 1.1 * (d - 11.0) + lift));
}

float Camera_From_Eye_Look_At() {
    const D dx = D{camera_target.x} - D{camera_eye.x};
    const D dy = D{camera_target.y} - D{camera_eye.y};
    const D dz = D{camera_target.z} - D{camera_eye.z};
    const D horizontal = std::sqrt(dx * dx + dz * dz);
    const D full = std::sqrt(horizontal * horizontal + dy * dy);
    // The camera stands 1.1 times the eye-to-target length back, slightly behind the eye point.
    const D distance = 1.1 * full;
    // An eye on the look-at point (or straight above it) gives no direction:
    // the camera keeps the angles it had.
    if (full < D{eye_point_epsilon}) return static_cast<float>(distance);
    if (horizontal >= D{eye_point_epsilon}) {
        // k is the degree angle of the line off the x axis, and the x and z signs pick a yaw
        // around 90 or 270. Example: an eye below in both x and z with k 30 gives yaw 60 and
        // camera_yaw 300.
        const int k = Degrees_From_Ratio(std::fabs(dz) / horizontal);
        int yaw = 0;
        if (camera_eye.x < camera_target.x) {
            yaw = camera_eye.z < camera_target.z ? 90 - k : 90 + k;
        } else {
            yaw = camera_eye.z >= camera_target.z ? 270 - k : 270 + k;
        }
        camera_yaw = Wrap_Degrees(360 - yaw);
    }
    // The ratio divides by the scaled distance, so it stays at or below about 0.91. An eye at or
    // below the target gives a negative pitch.
    const int k = Degrees_From_Ratio(std::fabs(dy) / distance);
    camera_pitch = camera_eye.y <= camera_target.y ? -k : k;
    return static_cast<float>(distance);
}

void Ease_Camera_Focus() {
    camera_focus.x = Ease_Toward(camera_focus.x, camera_target.x);
    camera_focus.y = Ease_Toward(camera_focus.y, camera_target.y);
}

void Ease_Camera_Angles() {
    // Pitch steps without wrapping around 360.
    if (camera_pitch != camera_pitch_target) camera_pitch = Step_Angle_Toward(camera_pitch, camera_pitch_target);
    if (camera_yaw == camera_yaw_target) return;
    const int apart = std::abs(camera_yaw - camera_yaw_target);
    if (apart < 180) {
        camera_yaw = Step_Angle_Toward(camera_yaw, camera_yaw_target);
        return;
    }
    // Across 0/360: the short way round.
    const int remaining = 360 - apart;
    const int step = std::max(1, remaining / 10);
    if (step >= remaining) {
        camera_yaw = camera_yaw_target;
    } else {
        camera_yaw = Wrap_Degrees(camera_yaw > camera_yaw_target ? camera_yaw + step : camera_yaw - step);
    }
}

void Update_Fight_Camera() {
    const Position_XZ& a = distance_point[0];
    const Position_XZ& b = distance_point[1];
    const D mid_x = (D{a.x} + D{b.x}) / 2.0;
    const D mid_z = (D{a.z} + D{b.z}) / 2.0;
    const D y0 = body_centre[0].y;
    const D y1 = body_centre[1].y;

    // Exactly one aim runs, by priority: knock-out replay, then round replay or demo, then live
    // play.
    if (ko_replay_pass >= 1) {
        Aim_Ko_Replay(mid_x, mid_z);
    } else if (Round_Replay_Playing() || demo_match != 0) {
        Aim_Timed_Presets(mid_x, mid_z, y0, y1);
    } else {
        Aim_Live(mid_x, mid_z, y0, y1);
    }

    Apply_Targets();

    // The fixed shots run after Apply_Targets, so they override its angles and distance this
    // frame.
    if (intro_shot >= 0) Run_Intro_Shot();
    if (round_finished >= 1) Run_Win_Shot();
}

int Play_Camera_Path(int path, int player, int end_action) {
    // Only paths 0 and 1 and players 0 and 1 are played. Track 0 gives the look-at point and track
    // 1 the eye at the path's current frame.
    const bool known_path = path >= 0 && path < 2;
    Camera_Path* played = known_path ? &camera_paths[static_cast<std::size_t>(path)] : nullptr;
    Point_3 look{}, eye{};
    bool readable = false;
    if (player < 0 || player >= 2) {
        std::printf("\r\r\rCamera ERROR!!!\r\r\r\n");
    } else if (played != nullptr) {
        readable = Camera_Path_Point(path, 0, played->current_frame, look) == 1 &&
                   Camera_Path_Point(path, 1, played->current_frame, eye) == 1;
    } else {
        Camera_Path_Point(path, 0, 0, look);  // reports the bad path
    }
    // The frame advances even when nothing could be read. A path of N frames therefore returns 1
    // on the call that reads frame N-1.
    if (played != nullptr) played->current_frame += 1;
    // Nothing outside the recorded room can be shown: such a path ends here.
    if (readable) {
        const Fighter& fighter = Fighter_Of(player);
        Matrix_3x4 turn;
        // Recorded points are turned by the fighter's facing plus 270 and moved onto the fighter's
        // position.
        Matrix_Rotate_Y(turn, Wrap_Degrees(fighter.facing + 270));
        const auto around_fighter = [&](const Point_3& point) {
            Point_3 out{};
            Transform_Point(turn, point.x, point.y, point.z, out.x, out.y, out.z);
            return Point_3{static_cast<float>(D{out.x} + D{fighter.pos.x}),
                           static_cast<float>(D{out.y} + D{fighter.pos.y}),
                           static_cast<float>(D{out.z} + D{fighter.pos.z})};
        };
        camera_target = around_fighter(look);
        camera_eye = around_fighter(eye);
        camera_focus = camera_target;
        camera_distance = Camera_From_Eye_Look_At();
        // Targets copy the path's angles so that easing holds them.
        camera_pitch_target = camera_pitch;
        camera_yaw_target = camera_yaw;
        if (played->frame_count > played->current_frame) return 0;
    }
    // End action 0 ends the intro shot at the live distance, 1 ends the match, and any other value
    // just reports the end.
    if (end_action == 0) {
        End_Intro_Shot();
        Set_Camera_Distance(live_distance);
    } else if (end_action == 1) {
        End_Match();
    }
    return 1;
}
