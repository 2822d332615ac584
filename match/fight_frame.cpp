// The fight mode's frame. Each call first draws the state the previous logic
// step left, then runs one logic step and moves the camera, so the picture
// always trails the state by one frame. Drawing changes state too (the darkening,
// the gauges, effect ageing, the loser held down during the win pose): a
// frame the pacer skips moves none of them.
#include "ai/ai.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "core/test_hooks.h"
#include "fight/combat.h"
#include "fight/effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/rankings.h"
#include "fight/replay.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "match/match.h"
#include "platform/platform.h"

namespace {

std::size_t Index(int player) { return static_cast<std::size_t>(player); }

Player_Input& Input_Of(int player) { return player_input[Index(player)]; }

// A side still fighting for the match: a person whose opponent has not yet
// won it. Every other side is driven by the CPU and may take a challenger.
bool Plays_For_Match(int player) { return is_human[Index(player)] == 1 && Opponent_Of(player).rounds_won < rounds_to_win; }

// Runs only in the intro, and only for sides that Plays_For_Match accepts.
void Intro_Stance_Switch(int player) {
    if (Stance_Switch_Asked(Input_Of(player))) Switch_Stance(Fighter_Of(player));
}

// A challenger pressing start on a side no person plays. Returns 1 when the
// join was taken. Outside the intro two bookkeeping rules come with a join
// that is taken: a match already won between two people counts for the
// winner's streak, and a challenger on the side of a CPU that has won the
// match leaves the beaten side to the CPU. Neither may run before a press: a
// beaten player who presses start must stay human through to select.
int Join_Test(int player, bool with_match_rules) {
    // A join is refused while another is pending (joining_player holds the joiner's number plus
    // one, 0 for none), without a start press or a credit, and in a demo.
    Player_Input& in = Input_Of(player);
    if (joining_player != 0 || in.start_pressed < 1 || credits < 1 || demo_match != 0) return 0;
    if (with_match_rules) {
        if (is_human[0] == 1 && is_human[1] == 1 && Opponent_Of(player).rounds_won >= rounds_to_win) {
            // Both sides are human and the opponent has already won the match, so the winner's
            // streak grows by one.
            Opponent_Of(player).win_streak += 1;
        }
        if (is_human[Index(player)] == 0 && Fighter_Of(player).rounds_won >= rounds_to_win) {
            // This side is the CPU and has won the match, so the challenger takes it and the
            // beaten side goes to the CPU.
            is_human[Index((player + 1) % 2)] = 0;
        }
    }
    // The press is consumed here; while joining_player is nonzero, Run_Fight_Screen draws but runs
    // no logic step and does not move the camera.
    in.start_pressed = 0;
    credits -= 1;
    Stop_Channel_Sounds();
    Play_Sound(announcer_channel, 167);
    join_countdown = 3;
    joining_player = player + 1;
    Rank_Wins(player);
    return 1;
}

void Round_Intro() {
    // Announcer cues are keyed on the camera path's frame: frame 5, and outside the final round
    // also frame 59 with a cue number offset by Rounds_Played().
    const int shot_frame = camera_paths[0].current_frame;
    if (Is_Final_Round()) {
        if (shot_frame == 5) Play_Sound(announcer_channel, 142);
    } else {
        if (shot_frame == 5) Play_Sound(announcer_channel, 137);
        if (shot_frame == 59) Play_Sound(announcer_channel, 138 + Rounds_Played());
    }
    // Once intro_counter is 1 or more it counts up one per frame: a cue plays at 22, and at 45 it
    // returns to 0 and sets clock_reset, so Fight_Frame leaves the intro once intro_shot is also
    // -1.
    if (intro_counter >= 1) {
        if (intro_counter == 22) Play_Sound(announcer_channel, 143);
        intro_counter += 1;
        if (intro_counter == 45) {
            intro_counter = 0;
            clock_reset = 1;
        }
    }
    Process_Frame_Events(0);
    Process_Frame_Events(1);
    for (int p = 0; p < 2; ++p) {
        Fighter& fighter = Fighter_Of(p);
        Advance_Move(p);
        // Cleared on every intro frame, so no crouch, jump, lock or get-up state carries into the
        // round.
        fighter.crouching = fighter.airborne = fighter.jump_direction = 0;
        fighter.action_lock = fighter.getting_up = 0;
        Read_Command_Input(p);
        if (Plays_For_Match(p)) {
            Intro_Stance_Switch(p);
        } else {
            // Other sides may take a challenger, but without the match rules, so the intro never
            // changes a streak or hands a side to the CPU.
            Join_Test(p, false);
        }
    }
    Resolve_Spacing();
    // Nothing flushes during the intro: cues of the intro poses would burst
    // out on the first live frame and be recorded into its slot.
    sound_queue.count = 0;
}

// The KO replay's two passes over the 30 frames that end with the knock-out.
void Ko_Replay() {
    // Playback: each call advances one slot and restores both fighters, the effects and the sounds
    // recorded in that slot.
    replay_pos = (replay_pos + 1) % replay_slot_count;
    Restore_Fighter_Snapshot(0);
    Restore_Fighter_Snapshot(1);
    Update_Fighter_Distance();
    Restore_Effects_Snapshot();
    Flush_Sound_Queue();
    // At replay_end a pass ends. After the first pass the position steps forward 220 slots modulo
    // the ring (back replay_slot_count - 220 slots) for a second pass; after the second pass the
    // state copied at the knock-out is handed back.
    if (replay_pos != replay_end) return;
    if (ko_replay_pass == 2) {
        ko_replay_pass = 0;
        for (int p = 0; p < 2; ++p) {
            Fighter& fighter = Fighter_Of(p);
            const Ko_Copy& copy = ko_copy[Index(p)];
            // Restores the copied move, cursor and position, so play resumes where the knock-out
            // left it; trail is the kind plus one, so kind 0 gives 1 and 0 means no trail to
            // relight.
            fighter.move = copy.move;
            fighter.frame_cursor = copy.frame_cursor;
            fighter.pos = copy.pos;
            if (copy.trail >= 1 && copy.trail <= 3) Ignite_Parts(p, copy.trail);
        }
    } else {
        ko_replay_pass = 2;
        replay_pos = (replay_pos + 220) % replay_slot_count;
    }
}

void Record_Frame() {
    // Recording stops after a knock-out once record_after_ko has counted down to 1. The knock-out
    // sets it to 100, so 99 more frames are recorded: 100 goes to 99 on the first, and 2 goes to 1
    // on the last.
    if (round_state >= 1 && record_after_ko == 1) return;
    if (record_after_ko > 1) record_after_ko -= 1;
    replay_pos = (replay_pos + 1) % replay_slot_count;
    Save_Fighter_Snapshot(0);
    Save_Fighter_Snapshot(1);
    Save_Effects_Snapshot();
}

void Knock_Out_Test() {
    // Checks only while no round is decided; player 0 is checked first, so if both sides drop on
    // the same frame, player 0 loses.
    if (round_state != 0) return;
    for (int p = 0; p < 2; ++p) {
        const Fighter& loser = Fighter_Of(p);
        // A side is down when its life is at or below the damage still pending against it.
        if (loser.life > loser.pending_damage) continue;
        const int w = (p + 1) % 2;
        Fighter& winner = Fighter_Of(w);
        round_state = 1;
        round_winner = w;
        winner.rounds_won += 1;
        fighters[0].see_through = fighters[1].see_through = 0;
        if (demo_match == 0 && is_human[Index(w)] == 1) time_rank = Rank_Time(w);
        record_after_ko = 100;
        // Tail counts this down before the round replay: 150 frames when the loser is already in
        // the knock-out fall, 500 otherwise.
        ko_countdown = loser.move == move_knock_out_fall ? 150 : 500;
        // A super, or a command move worth 10 damage or more, earns the KO replay: replay_end
        // marks this slot and the position jumps back for playback.
        if (winner.super_active == 1 || (winner.attack_damage >= 10 && winner.in_command_move == 1)) {
            ko_replay_pass = 1;
            replay_end = replay_pos;
            replay_pos = (replay_pos + 220) % replay_slot_count;
            for (int q = 0; q < 2; ++q) {
                const Fighter& f = Fighter_Of(q);
                const int trail = f.part_trail_active[2] != 0 ? f.part_trail_kind[2] + 1 : 0;
                ko_copy[Index(q)] = {f.move, f.frame_cursor, f.pos, trail};
            }
        }
        return;
    }
}

void Live_Frame() {
    // While the round replay is on, its 50th waiting frame asks Round_End_Replay to place the
    // replay camera.
    if (round_replay_on >= 1) {
        round_replay_wait += 1;
        if (round_replay_wait == 50) replay_camera_setup = 1;
    }
    for (int p = 0; p < 2; ++p) {
        Read_Command_Input(p);
        // People's sides only read input here, and the CPU drives them only when the test hook
        // asks. Every other side may take a challenger and is otherwise played by the CPU, unless
        // its opponent freezes it.
        if (Plays_For_Match(p)) {
            if (test_hooks.cpu_plays_human_sides != 0 && Opponent_Of(p).freezes_opponent == 0) Cpu_Control(p, character_id[Index(p)]);
            continue;
        }
        Join_Test(p, true);
        if (Opponent_Of(p).freezes_opponent == 0) Cpu_Control(p, character_id[Index(p)]);
    }
    // While the stage darkens for a super, nothing is recorded or stepped, but sounds are still
    // flushed and the knock-out test still runs.
    if (darken_state < 1) {
        Record_Frame();
        // Each side's input and step are skipped while the other side freezes its opponent; both
        // inputs are read before either side's events or moves run.
        if (fighters[1].freezes_opponent == 0) Interpret_Fighter_Input(0);
        if (fighters[0].freezes_opponent == 0) Interpret_Fighter_Input(1);
        // During hit stop neither side's events nor moves advance, and the counter drops by one
        // per frame.
        if (hit_stop < 1) {
            if (fighters[1].freezes_opponent == 0) Process_Frame_Events(0);
            if (fighters[0].freezes_opponent == 0) Process_Frame_Events(1);
            if (fighters[1].freezes_opponent == 0) Advance_Move(0);
            if (fighters[0].freezes_opponent == 0) Advance_Move(1);
        } else {
            hit_stop -= 1;
        }
        Check_Projectile_Clash();
        Resolve_Spacing();
    }
    Flush_Sound_Queue();
    Knock_Out_Test();
}

void Place_Replay_Camera() {
    // Focus x is the midpoint of both fighters' box centres; focus y is Max_Float of their
    // heights, raised to 0 if it is negative.
    Bone_Box_Center(0, 4);
    const Point_3 centre_0 = bone_box_centre[0];
    Bone_Box_Center(1, 4);
    const Point_3 centre_1 = bone_box_centre[1];
    camera_focus.x = static_cast<float>((double{centre_0.x} + double{centre_1.x}) / 2.0);
    const float high = Max_Float(centre_0.y, centre_1.y);
    camera_focus.y = high < 0.0f ? 0.0f : high;
    Update_Fighter_Distance();
    camera_distance = Camera_Distance_From_Separation();
    camera_distance_copy = camera_distance;
    Update_Swing_Chains(0);
    Update_Swing_Chains(1);
}

void Round_End_Replay() {
    fighters[0].attack_live = fighters[1].attack_live = 0;
    for (int p = 0; p < 2; ++p) {
        Read_Command_Input(p);
        if (Plays_For_Match(p)) {
            const int w = round_winner;
            const int loser = (w + 1) % 2;
            // The winner's start press skips the replay, and so does the loser's when the winner
            // is the CPU. replay_pos goes to the slot before replay_end (replay_slot_count - 1
            // when replay_end is 0), so when the stage is not darkening, the advance below lands
            // on replay_end this same frame.
            if (Input_Of(w).start_pressed >= 1 || (Input_Of(loser).start_pressed >= 1 && is_human[Index(w)] == 0)) {
                replay_pos = replay_end == 0 ? replay_slot_count - 1 : replay_end - 1;
                Input_Of(p).start_pressed = 0;
                Stop_Channel_Sounds();
            }
        } else if (Join_Test(p, true) == 1) {
            round_state = 0;
            time_up = 0;
        }
    }
    if (darken_state < 1) {
        Restore_Fighter_Snapshot(0);
        Restore_Fighter_Snapshot(1);
        Restore_Effects_Snapshot();
        Flush_Sound_Queue();
        replay_pos = (replay_pos + 1) % replay_slot_count;
        if (replay_camera_setup == 1) {
            replay_camera_setup = 0;
            Place_Replay_Camera();
        }
    }
    Update_Fighter_Distance();
    // When playback reaches replay_end the round is finished: the replay flags, darkening,
    // brightness, super state and effects are reset before the win pose starts.
    if (replay_pos != replay_end) return;
    for (Fighter& fighter : fighters) fighter.height_offset = 0.0f;
    round_replay_on = 0;
    round_replay_wait = 0;
    round_finished = 1;
    Stop_Channel_Sounds();
    darken_state = 0;
    scene_brightness = 255;
    Set_Scene_Brightness(255);
    for (Fighter& fighter : fighters) fighter.super_active = fighter.floored = fighter.super_banner = 0;
    Clear_Model_Flag_And_Count();
    Clear_Effects();
    Start_Win_Pose();
}

void Tail() {
    // Runs on every path of Fight_Frame but counts only while a knock-out is pending (round_state
    // 1); when the count reaches 0 the round moves to state 2.
    if (round_state != 1) return;
    ko_countdown -= 1;
    if (ko_countdown != 0) return;
    round_state = 2;
    if (demo_match == 0) {
        // The round replay will stop when playback comes back round to this slot.
        replay_end = replay_pos;
        round_replay_on = 1;
        round_replay_wait = 0;
    } else {
        // A demo match skips the replay and returns to the title.
        game_mode = MODE_TITLE;
        title_setup_pending = 1;
        Stop_Cd_Music();
    }
}

// The stage fades to black for a super move and back again.
void Step_Darkening() {
    // The fade down drops 15 a frame, so from 255 it reaches 0 in 17 frames. States 2 to 4 hold
    // black for three frames. State -1 fades up 10 a frame until it passes 255 (250 becomes 260,
    // clamped to 255), and state 0 ends the cycle.
    if (darken_state == 1) {
        if (scene_brightness > 10) scene_brightness -= 15;
        if (scene_brightness < 11) {
            scene_brightness = 0;
            darken_state = 2;
        }
    } else if (darken_state >= 2 && darken_state <= 4) {
        darken_state += 1;
        if (darken_state == 5) darken_state = -1;
    } else if (darken_state == -1) {
        if (scene_brightness < 255) scene_brightness += 10;
        if (scene_brightness > 255) {
            scene_brightness = 255;
            darken_state = 0;
        }
    }
}

bool Any_Super_Active() { return fighters[0].super_active == 1 || fighters[1].super_active == 1; }

void Draw_Full_Screen_Gradient(int sprite) {
    Set_Blend_Layer(140);
    Draw_Sprite_Scaled_Sized_Gradient(sprite, 0, 0, 320, 240);
}

// An empty hook of the drawing pass.
void Fight_Frame_Stub() {}

void Draw_Fighter_Alone(int player) {
    Draw_Shadow_And_Pose(player);
    Draw_Knight(player, Final_Boss_Fade(player));
}

}  // namespace

void Fight_Frame() {
    // The intro path runs until intro_shot is -1 and intro_counter is 0; Tail runs on every path.
    if (intro_shot != -1 || intro_counter >= 1) {
        Round_Intro();
        Tail();
        return;
    }
    // When the second pass ends during this call, Ko_Replay sets ko_replay_pass to 0, and the same
    // call falls through to a normal frame.
    if (ko_replay_pass >= 1) {
        Ko_Replay();
        if (ko_replay_pass > 0) {
            if (Round_Replay_Playing()) Round_End_Replay();
            Tail();
            return;
        }
    }
    if (Round_Replay_Playing()) {
        Round_End_Replay();
    } else {
        Live_Frame();
    }
    Tail();
}

void Draw_Fight_Background() {
    Set_Camera();
    Step_Darkening();
    // The first test that matches picks the background: reversed controls on side 0, then side 1;
    // an active super (sprite 126 shaded 128 on every 16th frame, 64 otherwise); the plain stage
    // when neither side shows a super banner; otherwise gradient 450 for side 0's banner or 451
    // for side 1's.
    if (reversed_controls[0] == 1) {
        Draw_Full_Screen_Gradient(451);
    } else if (reversed_controls[1] == 1) {
        Draw_Full_Screen_Gradient(450);
    } else if (Any_Super_Active()) {
        Set_Blend_Layer(141);
        Blend_Normal();
        Draw_Sprite_Scaled_Sized_Shade(126, 0, 0, 320, 240, frame_counter % 16 == 0 ? 128 : 64);
    } else if (fighters[0].super_banner != 1 && fighters[1].super_banner != 1) {
        Set_Blend_Layer(200);
        Draw_Floor_Grid();
        Set_Blend_Layer(8);
        Draw_Backdrop();
        for (const float shift : {-120.0f, 120.0f, -240.0f, 240.0f}) Draw_Backdrop_Offset(shift);
    } else if (fighters[0].super_banner == 1) {
        Draw_Full_Screen_Gradient(450);
    } else {
        Draw_Full_Screen_Gradient(451);
    }
    // The flash ages by one on each drawn frame and ends after 16 frames, but it is drawn only
    // while a super is active.
    if (ground_flash.active != 0) {
        if (Any_Super_Active()) Draw_Ground_Flash(0);
        ground_flash.frame += 1;
        if (ground_flash.frame >= 16) ground_flash.active = 0;
    }
}

void Draw_Fighters() {
    for (int p = 0; p < 2; ++p) {
        if (Fighter_Of(p).has_jiggle == 1) Step_Jiggle(p);
    }
    // In the continue mode only the loser is drawn; after a finished round only the winner is
    // drawn, and the opponent is put into move_lying again on each frame.
    if (game_mode == MODE_CONTINUE) {
        const int loser = (round_winner + 1) % 2;
        Draw_Fighter_Alone(loser);
        Update_Swing_Chains(loser);
    } else if (round_finished >= 1) {
        fight_frame_counter = 0;
        const int w = round_winner;
        Second_Pass_Hook();
        Update_Swing_Chains(w);
        Draw_Fighter_Alone(w);
        Start_Move_Directly(Opponent_Of(w), move_lying);
    } else if (!Round_Replay_Playing() && intro_shot == -1 && intro_counter < 1 && demo_match == 0) {
        Draw_Shadow_And_Pose(0);
        Draw_Shadow_And_Pose(1);
        for (int p = 0; p < 2; ++p) {
            Second_Pass_Hook();
            Draw_Knight(p, Final_Boss_Fade(p));
        }
        Update_Swing_Chains(0);
        Update_Swing_Chains(1);
    } else {
        Update_Swing_Chains(0);
        Draw_Shadow_And_Pose(0);
        Update_Swing_Chains(1);
        Draw_Shadow_And_Pose(1);
        for (int p = 0; p < 2; ++p) {
            Second_Pass_Hook();
            Draw_Knight(p, Final_Boss_Fade(p));
        }
    }
    // Effects are drawn only until the round is finished.
    if (round_finished == 0) Draw_Fight_Effects();
}

void Draw_Fight_Frame() {
    // Poses are built on every call, whether or not the frame is drawn.
    Build_Pose(0);
    Build_Pose(1);
    Fight_Frame_Stub();
    // A frame the pacer skips updates the camera and the poses without shadows and swaps nothing.
    // A white flash clears the screen to white and returns early, which also skips the round
    // timer.
    if (Pace_Frame() == 0) {
        Set_Camera();
        Update_Pose_No_Shadow(0);
        Update_Pose_No_Shadow(1);
    } else if (white_flash_frames >= 1) {
        Clear_Screen_Rgb(255, 255, 255);
        Clear_Depth();
        white_flash_frames -= 1;
        Swap_Buffers();
        return;
    } else {
        Clear_Depth();
        Draw_Fight_Background();
        Update_Gauges();
        // The round-end judgement and the HUD run only in live, undecided, non-demo play.
        if (!Round_Replay_Playing() && round_finished == 0 && demo_match == 0) {
            Judge_Round_End();
            Set_Blend_Layer(40);
            Draw_Fight_Hud();
        }
        Draw_Fighters();
        Set_Blend_Layer(40);
        Draw_Fight_Announcements();
        // A pending skip_next_swap cancels exactly one swap.
        if (skip_next_swap == 1) {
            skip_next_swap = 0;
        } else {
            Swap_Buffers();
        }
    }
    // The timer runs only in live play with no round decided, and it stops while either fighter is
    // in a win pose.
    if (round_replay_on == 0 && round_state == 0) {
        for (const Fighter& fighter : fighters) {
            if (fighter.move == move_win_pose_a || fighter.move == move_win_pose_b) return;
        }
        Update_Round_Timer();
    }
}

void Run_Fight_Screen() {
    Draw_Fight_Frame();
    // While a join is pending, the frame is drawn but neither the logic step nor the camera runs.
    if (joining_player != 0) return;
    Fight_Frame();
    Update_Fight_Camera();
}
