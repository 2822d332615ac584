// Moves: command input, the move and chain tables, move control, the move
// sequencer, the move interpreter and command moves with their chain links.
// Every action of a fighter is a move started by number; these routines
// start, advance and end them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "fight/fight_names.h"
#include "fight/fighter.h"

struct Player_Input;

// Move-number tests the fight code asks everywhere: one of a list, or
// inside a range of numbers (both ends included).
inline bool Is_One_Of(int value, std::initializer_list<int> values) {
    for (const int v : values) {
        if (v == value) return true;
    }
    return false;
}
inline bool Is_Between(int value, int low, int high) { return value >= low && value <= high; }

// Standing still or walking, in either stance.
inline bool Is_Standing_Rest(int move) {
    return Is_One_Of(move, {move_idle_a, move_walk_forward_a, move_walk_back_a, move_idle_a_settle, move_idle_b,
                            move_idle_b_settle, move_walk_forward_b, move_walk_back_b});
}
inline bool Is_Jump(int move) { return move == move_jump_up || move == move_jump_directional; }
inline bool Is_Dash(int move) { return move == move_dash_forward || move == move_dash_back; }
inline bool Is_Guard(int move) { return move == move_guard_standing || move == move_guard_crouching; }
inline bool Is_Win_Pose(int move) { return Is_Between(move, move_win_pose_a, move_win_pose_c); }
inline bool Is_Lying(int move) { return move == move_lying || move == move_lying_turned; }
// The plain single-button attacks, standing and crouching.
inline bool Is_Button_Attack(int move) { return Is_One_Of(move, {move_punch1, move_kick1, move_punch2, move_kick2}); }
inline bool Is_Crouch_Button_Attack(int move) { return Is_Between(move, move_crouch_punch1, move_crouch_kick2); }
// The launchers: moves that lift their own body off the floor.
inline bool Is_Launcher(int move) {
    return Is_Between(move, move_launcher_a_first, move_launcher_a_last) ||
           Is_Between(move, move_launcher_b_first, move_launcher_b_last);
}
// Crouching down, standing up, and the crouched states between.
inline bool Is_Crouch_Family(int move) { return Is_Between(move, move_crouch_down, move_crouched_b); }

// The kicks and the punches thrown in the air.
inline bool Is_Air_Kick(int move) {
    return Is_One_Of(move, {move_air_kick1_still, move_air_kick1_moving, move_air_kick2_moving, move_air_kick2_still});
}
inline bool Is_Air_Attack(int move) {
    return Is_Air_Kick(move) || Is_Between(move, move_air_punch1_still, move_air_punch2_moving);
}

// ---------------------------------------------------------------------------
// Command input: direction codes into each fighter's command ring, matched
// against the motion patterns into `command_id`.
extern int round_state;  // 0 fighting, 1 knock-out countdown, 2 round over (round flow)
extern int round_winner;
extern std::array<int, 2> reversed_controls;
extern std::array<int, 2> reversed_controls_frames;
// Called after every input read of a device outside character select.
void Update_Command_Buffer(int player);
// The read of one frame that feeds the command ring: the platform's read,
// then, when a device was read outside character select, the ring's push.
// Every read of the fight and of the screens that show fighters goes through
// it, so the rings carry on from screen to fight as they always have.
void Read_Command_Input(int player);
// The same with the record cleared first (a screen's read).
void Read_Screen_Command_Input(int player);
// Takes back what a side's device pressed this frame: a beaten fighter's
// controls in the knock-out countdown, a CPU side's before its routine
// presses for it. In the attract demo start is no fighter's control but a
// coin, so its press stays for the next frame's system-key check.
void Take_Back_Controls(int player);
void Swap_Reversed_Directions(int player);
void Clear_Command_Ring(int player);

// ---------------------------------------------------------------------------
// Move and chain tables. A command slot is 4 x command id + button variant;
// `command_table` maps it to a move per character, `chain_table` lists the
// follow-ups allowed while a command move runs (first fitting entry wins).
inline constexpr int character_table_rows = 16;  // character ids 0..15
inline constexpr int command_slot_count = 36;
inline constexpr int chain_entry_count = 36;
inline constexpr std::uint16_t no_command_move = 999;
inline constexpr std::uint16_t empty_chain_field = 0xFFFF;
// The slot of a command id pressed with a kick (else a punch) of the
// stance_a family (punch1 or kick1) or of the stance_b family (punch2 or kick2).
constexpr int Command_Slot(int command_id, bool kick, bool in_stance_a) {
    return 4 * command_id + (kick ? 2 : 0) + (in_stance_a ? 1 : 0);
}

struct Chain_Entry {
    std::uint16_t from_move;
    std::uint16_t command;
    std::uint16_t to_move;
    std::uint16_t queued;
    std::uint16_t flag;
};

extern std::array<std::array<std::uint16_t, command_slot_count>, character_table_rows> command_table;
extern std::array<std::array<Chain_Entry, chain_entry_count>, character_table_rows> chain_table;

void Init_Move_Tables();

// ---------------------------------------------------------------------------
// Move control: starting a move by number, the state predicates asked before
// a move starts (the two "free" ones clear flags when they answer 1), the
// voices, and the knock-down and get-up routines.
// Selects the short sound-cue map of frame events, and makes the pain cry
// play its first variant; 1 in both programs.
inline constexpr int voice_cues_reduced = 1;
// The last timeline frame a move may use; a move ending past it is missing.
inline constexpr int last_timeline_frame = 13500;

void Set_Move(int player, int move, int from_first);
// Holding one punch and pressing the other asks to switch the stance.
bool Stance_Switch_Asked(const Player_Input& in);
// Stance 0 and 23 trade places, and a standing or stance-turn move turns with them.
void Switch_Stance(Fighter& fighter);
// Starts a move at its own first frame, without Set_Move's rules.
void Start_Move_Directly(Fighter& fighter, int move);
int Fallback_Move(int player, int move);
int Is_Free_To_Act(int player);
int Is_Free_To_Act_Crouching(int player);
int Is_Down_And_Alive(int player);
int Can_Attack_In_Air(int player);
void Attack_Voice(int player, int variant);
void Hurt_Voice(int player, int variant);
void Start_Get_Up(int player, int direction, int follow_up);
void Hold_Down_Frame(int player);
void Down_Get_Up(int player);
void Down_Get_Up_Turning(int player);

// ---------------------------------------------------------------------------
// Move sequencer: one frame along the current move, and what follows its end.
extern const std::array<float, 16> push_profile;
extern const std::array<float, 40> jump_height_table;
// The launch arc of a heavy hit, per player, set by the hit code.
extern std::array<float, 2> launch_time;
extern std::array<float, 2> launch_step_x;
extern std::array<float, 2> launch_step_z;
extern std::array<float, 2> launch_base_height;
extern std::array<float, 2> launch_rise;
extern std::array<float, 2> launch_force;
void Advance_Move(int player);

// ---------------------------------------------------------------------------
// Move interpreter: one frame of a fighter's input into movement and moves.
void Interpret_Fighter_Input(int player);

// ---------------------------------------------------------------------------
// Command moves, chain links and pending follow-ups.
extern std::array<int, 2> pending_move;  // the queued follow-up
extern std::array<int, 2> move_pending;  // 1 while it waits for its window
int Start_Command_Move(int player, int command);
int Find_Chain_Move(int player, int command);
void Queue_Follow_Up(int player, int move);
int Start_Pending_Move(int player);
