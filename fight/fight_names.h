// The fight's vocabulary: the move numbers that code starts or compares by
// name, the two stances, the hit classes, the attack kinds with a rule of
// their own, and the sound ids the fight plays from more than one place.
// Data only, so the skeleton pose, the loaders and the content generator may
// include it as they include the fighter record. Tables of data (command and
// chain tables, per-move flag rows, damage tables) keep their own numbers.
#pragma once

// Stances: the button family last used. punch1 and kick1 pick stance_a,
// punch2 and kick2 stance_b; the stance picks the idle, the walks and the
// stance variants of a few moves.
inline constexpr int stance_a = 0;
inline constexpr int stance_b = 23;

// Standing idle. An idle return starts the stance's settling move, which
// ends into that stance's idle loop.
inline constexpr int move_idle_a = 0;          // also the round-start move
inline constexpr int move_idle_a_settle = 22;
inline constexpr int move_idle_b = 23;
inline constexpr int move_idle_b_settle = 24;

inline constexpr int move_walk_forward_a = 1;
inline constexpr int move_walk_back_a = 2;
inline constexpr int move_walk_forward_b = 25;
inline constexpr int move_walk_back_b = 26;

inline constexpr int move_dash_forward = 3;
inline constexpr int move_dash_back = 4;
inline constexpr int move_dash_forward_alt = 5;  // a second forward dash, kept in place like the others

inline constexpr int move_turn = 7;
inline constexpr int move_turn_crouching = 36;

inline constexpr int move_guard_standing = 8;
inline constexpr int move_guard_crouching = 35;

inline constexpr int move_jump_up = 9;
inline constexpr int move_jump_directional = 21;
inline constexpr int move_land_a = 10;
inline constexpr int move_land_b = 11;

inline constexpr int move_win_pose_a = 12;
inline constexpr int move_win_pose_b = 13;
inline constexpr int move_win_pose_c = 14;
inline constexpr int move_lose_pose = 18;

inline constexpr int move_crouch_down = 30;
inline constexpr int move_stand_up = 31;
inline constexpr int move_crouching = 32;
inline constexpr int move_crouched_a = 33;  // crouched states that return to move_crouching
inline constexpr int move_crouched_b = 34;

// Single-button attacks.
inline constexpr int move_crouch_punch1 = 37;
inline constexpr int move_crouch_kick1 = 38;
inline constexpr int move_crouch_punch2 = 39;
inline constexpr int move_crouch_kick2 = 40;
inline constexpr int move_punch1 = 180;
inline constexpr int move_punch1_forward = 181;
inline constexpr int move_punch1_down_forward = 188;
inline constexpr int move_punch1_back = 189;
inline constexpr int move_kick1 = 210;
inline constexpr int move_kick1_down_forward = 211;
inline constexpr int move_kick1_back = 216;
inline constexpr int move_kick1_forward = 217;
inline constexpr int move_punch2 = 240;
inline constexpr int move_punch2_b = 241;  // stance_b's punch2, when the character has it
inline constexpr int move_kick2_b = 242;   // stance_b's kick2, when the character has it
inline constexpr int move_kick2 = 290;
inline constexpr int move_air_kick1_still = 219;
inline constexpr int move_air_kick1_moving = 229;
inline constexpr int move_air_kick2_moving = 289;
inline constexpr int move_air_kick2_still = 298;
inline constexpr int move_air_punch1_still = 325;
inline constexpr int move_air_punch1_moving = 326;
inline constexpr int move_air_punch2_still = 327;
inline constexpr int move_air_punch2_moving = 328;

// On the floor and back up.
inline constexpr int move_lying = 50;
inline constexpr int move_lying_turned = 51;  // lying face down: rises turning round
inline constexpr int move_roll_back = 55;
inline constexpr int move_get_up = 56;
inline constexpr int move_get_up_turned = 57;

// Throws: the two stance throws, the clash when a throw is broken, and the
// first of the thrown reactions (one pair per thrower's character).
inline constexpr int move_throw_a = 80;
inline constexpr int move_throw_b = 81;
inline constexpr int move_thrown_first = 82;
inline constexpr int move_throw_clash_grabbed = 116;
inline constexpr int move_throw_clash_thrower = 117;

// Hit reactions.
inline constexpr int move_fall_high_blow = 144;  // the blow that fells from a standing-only hit
inline constexpr int move_fall_low_blow = 148;   // a heavy low hit sweeps the legs
inline constexpr int move_hit_high = 150;
inline constexpr int move_hit_body = 152;
inline constexpr int move_hit_legs = 153;
inline constexpr int move_hit_high_reel = 154;   // a harder light hit on a fighter already in move_hit_high
inline constexpr int move_guard_break = 156;
inline constexpr int move_knock_down = 157;
inline constexpr int move_knock_down_from_behind = 158;
inline constexpr int move_hit_crouching = 159;
inline constexpr int move_light_fall_a = 163;    // hits on these count as light whatever their force
inline constexpr int move_light_fall_b = 164;
inline constexpr int move_fall_heavy = 166;
inline constexpr int move_launch_high = 167;
inline constexpr int move_knock_out_fall = 170;
inline constexpr int move_fall_spinning = 171;
inline constexpr int move_fall_blown_away = 172;
inline constexpr int move_fall_low_heavy = 173;
inline constexpr int move_launch_light = 176;
inline constexpr int move_launch_light_b = 177;
inline constexpr int move_stagger = 521;         // the special reaction

// The parry and what follows a parried blow.
inline constexpr int move_parry = 138;
inline constexpr int move_parry_counter = 366;
inline constexpr int move_parried = 436;

// Rush grabs that carry the opponent along, and the held opponent's moves.
inline constexpr int move_grab_rush_a = 500;
inline constexpr int move_grab_rush_b = 510;
inline constexpr int move_held_by_rush_a = 416;
inline constexpr int move_held_by_rush_b = 415;

// The launchers: command moves that lift their own body off the floor.
inline constexpr int move_launcher_a_first = 194;
inline constexpr int move_launcher_a_last = 196;
inline constexpr int move_launcher_b_first = 270;
inline constexpr int move_launcher_b_last = 272;

// Cinematic throws and command grabs, and the grab continuations.
inline constexpr int move_cinematic_throw_first = 340;
inline constexpr int move_cinematic_throw_last = 409;
inline constexpr int move_grab_follow_first = 530;
inline constexpr int move_grab_follow_last = 541;

inline constexpr int move_guard_cancel = 331;
inline constexpr int move_wake_up_attack = 522;
inline constexpr int move_both_kicks_down = 597;
inline constexpr int move_both_kicks_forward = 598;
inline constexpr int move_power_charge = 599;

// Hit classes (a fighter's attack_class).
inline constexpr int hit_class_grab = 0;
inline constexpr int hit_class_mid = 1;         // guarded standing or crouching
inline constexpr int hit_class_high = 2;        // guarded standing only
inline constexpr int hit_class_low = 3;         // guarded crouching only
inline constexpr int hit_class_burning = 4;     // hits without a box test
inline constexpr int hit_class_stagger = 6;     // the special reaction
inline constexpr int hit_class_heavy = 16;      // a mid hit with a heavy force
inline constexpr int hit_class_heaviest = 20;   // a mid hit with the heaviest force

// Attack kinds (the attack value mod 100) that a rule names.
inline constexpr int attack_kind_smash = 4;          // never a light hit, always throws debris
inline constexpr int attack_kind_ground_impact = 5;  // also marks a frame that is no attack
inline constexpr int attack_kind_low_stand_up = 9;   // a low hit that stands the defender up
inline constexpr int attack_kind_high_fell = 33;     // a high hit that fells

// Sounds the fight and the screens play from more than one place.
inline constexpr int sound_knock_out = 144;
inline constexpr int sound_menu_confirm = 147;
inline constexpr int sound_menu_cursor = 148;
inline constexpr int sound_guarded_hit = 151;
inline constexpr int sound_light_hit = 152;
inline constexpr int sound_heavy_hit = 153;
inline constexpr int sound_weapon_hit = 154;   // a blow by a hand-held weapon part
inline constexpr int sound_heavy_button = 158;
inline constexpr int sound_light_button = 159;
inline constexpr int sound_jump = 160;
inline constexpr int sound_super_start = 161;
inline constexpr int sound_unhurt_knock_out = 166;  // the winner took no damage in the round

// Pictures of the fight's set that the screens draw too: the credit count's
// digits 0..9 from the first, and its slash.
inline constexpr int sprite_first_credit_digit = 402;
inline constexpr int sprite_credit_slash = 412;
