// Round flow: the round and fight-frame globals, fight set-up with the round
// clock and its judgement, match end and the arcade ladder, the gauges and
// the in-fight overlay. The fight mode's frame, which reads people's input
// and runs the CPU sides, is in match/.
#pragma once

#include <array>

#include "fight/fighter.h"

// ---------------------------------------------------------------------------
// Round-flow globals, shared by the fight frame, the overlay, the camera and
// the fight logic; reset by Init_Round unless said.
extern int round_state;        // 0 fighting, 1 knock-out countdown, 2 round over
extern int round_winner;       // the round's winner, read once a knock-out or judgement set it
extern int round_finished;     // the win pose is on (counts up during the win shot)
extern int intro_shot;         // -1 none, else the intro camera shot 0..2
extern int intro_counter;      // 0 off, else counts the intro tail to 45
extern int joining_player;     // 0 none, else index + 1 of a challenger's side
extern int join_countdown;
extern int white_flash_frames; // plain white frames still to show (not reset per round)
extern int skip_next_swap;
extern int darken_state;       // 0 normal, 1 darkening, 2..4 held dark, -1 brightening
extern int scene_brightness;   // 0..255
extern int ko_countdown;
extern int record_after_ko;
extern int ko_replay_pass;     // 0 off, 1 and 2 the two passes
extern int round_replay_on;
extern int round_replay_wait;
extern int replay_camera_setup;
extern int win_pose_kind;
extern int hit_stop;           // frames in which neither fighter's events nor moves advance
extern int time_rank;
struct Ko_Copy {
    int move, frame_cursor;
    Position_3 pos;
    int trail;  // trail kind + 1, 0 for none
};
extern std::array<Ko_Copy, 2> ko_copy;

// The round clock, in hundredths of a game second.
extern int round_clock;
extern int time_left;
extern int clock_reset;
extern int time_up;
extern int time_up_frames;

// Captions of the overlay: 0 or -1 off, 1 left side, 2 right side.
extern int first_attack_caption;
extern int first_attack_caption_frames;
extern int reversal_caption;
extern int reversal_caption_frames;

// The round-end replay is on screen (it waits 50 frames before it plays).
bool Round_Replay_Playing();
int Rounds_Played();
// The round announced as the last one: the next round won ends the match
// whoever wins it.
bool Is_Final_Round();

// ---------------------------------------------------------------------------
// Fight set-up, round timer and round end.
void Reset_Fighter_Counters();
void Init_Round();
void Update_Round_Timer();
void Judge_Round_End();
void Accept_Challenger();

// ---------------------------------------------------------------------------
// Match end, arcade ladder and demo set-up.
inline constexpr int ladder_length = 11;
inline constexpr int final_stage = ladder_length - 1;  // the boss's stage
extern int ladder_stage;  // 0..10 the arcade ladder; 11 ends in the staff roll
extern std::array<int, ladder_length> ladder_order;  // the CPU opponent's model row by stage
extern int demo_pair_index;
void End_Match();
void Shuffle_Ladder();
void Setup_Cpu_Opponent();
// The alpha a CPU side at the last ladder stage is drawn with: it fades out
// as the round runs on and damage brings it back; model_solid otherwise.
int Final_Boss_Fade(int player);
void Setup_Demo_Match();

// ---------------------------------------------------------------------------
// Gauges and overlay. The gauges move only on drawn fight frames.
void Update_Gauges();
// Cuts pending damage to life, then draws both life bars.
void Draw_Life_Gauges();
// The winner strikes its win pose and the loser lies down.
void Start_Win_Pose();
void Draw_Fight_Hud();
void Draw_Power_Gauges();
void Draw_Credits(int x, int y);
// The time-ranking row just entered (0..4) with its time.
void Draw_Record_Rank(int rank);
// Also counts a challenger's join down and accepts it.
void Draw_Fight_Announcements();

// ---------------------------------------------------------------------------
// Swing chains: the loose parts of a model swing behind the body.
void Update_Swing_Chains(int player);
// After a load or a round start: the next update takes each chain's anchor
// from the pose it finds, so the chains do not swing from where the last
// round left them.
void Settle_Swing_Chains(int player);
// Per player: the next update takes the anchors from the pose it finds.
extern std::array<bool, 2> swing_chain_settle_pending;
