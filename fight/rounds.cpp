// Fight set-up, round timer and round end; match end and the arcade ladder.
#include "fight/round_flow.h"

int round_winner = 0;
int round_state = 0;
int round_finished = 0;
int intro_shot = -1;
int intro_counter = 0;
int joining_player = 0;
int join_countdown = 0;
int white_flash_frames = 0;
int skip_next_swap = 0;
int darken_state = 0;
int scene_brightness = 255;
int ko_countdown = 0;
int record_after_ko = 0;
int ko_replay_pass = 0;
int round_replay_on = 0;
int round_replay_wait = 0;
int replay_camera_setup = 0;
int win_pose_kind = 0;
int hit_stop = 0;
int time_rank = 0;
std::array<Ko_Copy, 2> ko_copy{};
int round_clock = 0;
int time_left = 0;
int clock_reset = 0;
int time_up = 0;
int time_up_frames = 0;
int first_attack_caption = 0;
int first_attack_caption_frames = 0;
int reversal_caption = 0;
int reversal_caption_frames = 0;
int ladder_stage = 0;

void Reset_Fighter_Counters() {
    // The character load that follows sets the jiggle and chain flags again.
    for (Fighter& fighter : fighters) {
        for (Swing_Chain& chain : fighter.swing_chains) chain.chain_active = 0;
        fighter.has_jiggle = 0;
        fighter.power = 100;
        fighter.power_to_spend = 0;
    }
}
void Init_Round() {}
void Update_Round_Timer() {}
void Judge_Round_End() {}
void Accept_Challenger() {}
void End_Match() {}
void Setup_Cpu_Opponent() {}
void Setup_Demo_Match() {}
