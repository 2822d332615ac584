// The move sequencer: one frame along a fighter's move, and what follows
// when the move ends.
#include <algorithm>
#include <cstddef>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/combat.h"
#include "fight/cpu_memory.h"
#include "fight/effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

// Step per remaining push or pull frame.
const std::array<float, 16> push_profile{0.0f,    0.0f,   0.0f,   0.0f,  0.0f,   0.00195f, 0.0039f, 0.00781f,
                                         0.0025f, 0.05f,  0.075f, 0.125f, 0.25f, 0.5f,     0.5f,    0.6f};
// Height above the floor by frames since the jump began.
const std::array<float, 40> jump_height_table{
    0.0f, 0.0f, 0.0f,  0.0f,  0.0f, 1.4f, 2.8f, 4.0f, 4.2f, 5.2f, 6.2f, 7.0f, 7.8f, 8.4f,
    9.0f, 9.4f, 9.8f,  10.0f, 10.1f, 10.1f, 10.0f, 9.8f, 9.4f, 9.0f, 8.4f, 7.8f, 7.0f, 6.2f,
    5.2f, 4.2f, 4.0f,  2.8f,  1.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
// Per-player launch state, indexed by player 0 or 1. Launch_Arc reads all six arrays each frame,
// but it only advances launch_time.
std::array<float, 2> launch_time{};
std::array<float, 2> launch_step_x{};
std::array<float, 2> launch_step_z{};
std::array<float, 2> launch_base_height{};
std::array<float, 2> launch_rise{};
std::array<float, 2> launch_force{};

namespace {

// Size of end_rules. Finish_Move calls End_Move only for moves below this value, so any higher
// move goes straight on to Reanchor_After_Move when it ends.
constexpr int end_rule_moves = 600;  // moves from here on have no end rule
// When air_frames reaches 36, Jump_Arc moves the fighter onto move_jump_up's own frames.
// Horizontal drift also stops at frame first + 36.
constexpr int jump_landing_frame = 36;
constexpr int jump_drift_start = 5;
constexpr int jump_sound_frame = 3;
constexpr int landing_attack_value = 5;  // the frame where a foot or body meets the floor
// Once the round is over, Down_Hold_Rule lowers ko_countdown to at most this value on every held
// frame.
constexpr int ko_countdown_cap = 70;
// Launch_Arc's height is force * rise * t + base - 4.9 * t * t, and t grows by 0.07 per frame. For
// example, force * rise = 10 and base 0 at t = 0.7 gives 7 - 2.401 = 4.599.
constexpr float gravity = 4.9f;
constexpr float launch_time_step = 0.07f;
// The guard slide moves 1.3 times as far as a plain push of the same strength.
constexpr float guard_slide_scale = 1.3f;
constexpr float rush_step_scale = 4.0f;
constexpr float advance_step_scale = 2.0f;

// Callers pass non-negative values. A negative int converted to size_t becomes a huge index.
std::size_t Index(int value) { return static_cast<std::size_t>(value); }

// Reads the timeline_attack value of the given frame. The landing check, the win-pose jiggle and
// the attack-over test all use it.
int Attack_Value(int player, int frame) { return Timeline_At(player, frame).timeline_attack; }

// Order matters here. The saved root anchor is applied first, then Reanchor_After_Move runs, then
// the result is saved as the anchor for the move that just started.
void Anchor_New_Move(int player) {
    Apply_Root_Anchor(player);
    Reanchor_After_Move(player);
    Save_Root_Anchor(player);
}

// ---------------------------------------------------------------------------
// What follows the end of a move.
enum class End_Rule : unsigned char {
    // This is the default. Build_End_Rules gives it to every move below 600 that no range names.
    idle_return,
    restart_idle_a,
    restart_same,
    hold_win_pose,
    restart_lose_pose,
    restart_idle_b,
    crouch,
    turn_then_crouch,
    cpu_wait_then_turn_crouch,
    crouch_attack,
    lying,
    lying_turning,
    rise_done,
    turn_then_idle,
    rush_end,
    jump_back,
    moving_jump_back,
    face_lie_down,
    turn_lie_down_turning,
    lie_down_turning,
    face_away_lie_down,
    turn_lie_down,
    lie_down,
    // Does nothing. The cursor stays at or past the last frame, so each later Advance_Move calls
    // Finish_Move again until something else starts a move.
    stay,
};

// Both ends of the range are inclusive. A single move is written as low == high.
struct Rule_Range {
    int low, high;
    End_Rule rule;
};

// Rows are applied in order, so if two ranges overlapped the later row would win. Every high must
// stay below end_rule_moves for Build_End_Rules to stay within the array.
constexpr Rule_Range end_rule_ranges[] = {
    {0, 0, End_Rule::restart_idle_a},
    {22, 22, End_Rule::restart_idle_a},
    {1, 2, End_Rule::restart_same},
    {25, 26, End_Rule::restart_same},
    {12, 14, End_Rule::hold_win_pose},
    {18, 18, End_Rule::restart_lose_pose},
    {23, 24, End_Rule::restart_idle_b},
    {33, 35, End_Rule::crouch},
    {159, 160, End_Rule::crouch},
    {36, 36, End_Rule::turn_then_crouch},
    {41, 42, End_Rule::turn_then_crouch},
    {597, 598, End_Rule::cpu_wait_then_turn_crouch},
    {37, 40, End_Rule::crouch_attack},
    {43, 44, End_Rule::crouch_attack},
    {50, 50, End_Rule::lying},
    {51, 51, End_Rule::lying_turning},
    {56, 57, End_Rule::rise_done},
    {7, 7, End_Rule::turn_then_idle},
    {182, 182, End_Rule::turn_then_idle},
    {218, 218, End_Rule::turn_then_idle},
    {190, 208, End_Rule::rush_end},
    {220, 228, End_Rule::rush_end},
    {230, 238, End_Rule::rush_end},
    {266, 284, End_Rule::rush_end},
    {299, 316, End_Rule::rush_end},
    {500, 519, End_Rule::rush_end},
    {219, 219, End_Rule::jump_back},
    {298, 298, End_Rule::jump_back},
    {325, 325, End_Rule::jump_back},
    {327, 327, End_Rule::jump_back},
    {229, 229, End_Rule::moving_jump_back},
    {289, 289, End_Rule::moving_jump_back},
    {326, 326, End_Rule::moving_jump_back},
    {328, 328, End_Rule::moving_jump_back},
    {148, 148, End_Rule::face_lie_down},
    {165, 167, End_Rule::face_lie_down},
    {171, 175, End_Rule::face_lie_down},
    {410, 410, End_Rule::face_lie_down},
    {412, 414, End_Rule::face_lie_down},
    {416, 418, End_Rule::face_lie_down},
    {422, 431, End_Rule::face_lie_down},
    {434, 435, End_Rule::face_lie_down},
    {438, 479, End_Rule::face_lie_down},
    {570, 593, End_Rule::face_lie_down},
    {415, 415, End_Rule::turn_lie_down_turning},
    {419, 420, End_Rule::turn_lie_down_turning},
    {433, 433, End_Rule::turn_lie_down_turning},
    {85, 85, End_Rule::lie_down_turning},
    {88, 88, End_Rule::lie_down_turning},
    {105, 115, End_Rule::lie_down_turning},
    {158, 158, End_Rule::lie_down_turning},
    {162, 162, End_Rule::lie_down_turning},
    {164, 164, End_Rule::lie_down_turning},
    {436, 437, End_Rule::lie_down_turning},
    {432, 432, End_Rule::face_away_lie_down},
    {89, 89, End_Rule::turn_lie_down},
    {98, 98, End_Rule::turn_lie_down},
    {170, 170, End_Rule::turn_lie_down},
    {411, 411, End_Rule::turn_lie_down},
    {421, 421, End_Rule::turn_lie_down},
    {82, 83, End_Rule::lie_down},
    {86, 87, End_Rule::lie_down},
    {90, 97, End_Rule::lie_down},
    {99, 103, End_Rule::lie_down},
    {119, 129, End_Rule::lie_down},
    {143, 144, End_Rule::lie_down},
    {147, 147, End_Rule::lie_down},
    {157, 157, End_Rule::lie_down},
    {161, 161, End_Rule::lie_down},
    {163, 163, End_Rule::lie_down},
    {6, 6, End_Rule::stay},
    {27, 30, End_Rule::stay},
    {32, 32, End_Rule::stay},
    {45, 49, End_Rule::stay},
    {58, 79, End_Rule::stay},
    {130, 137, End_Rule::stay},
    {139, 142, End_Rule::stay},
    {168, 169, End_Rule::stay},
    {179, 179, End_Rule::stay},
    {209, 209, End_Rule::stay},
    {239, 239, End_Rule::stay},
    {243, 249, End_Rule::stay},
    {251, 259, End_Rule::stay},
    {286, 288, End_Rule::stay},
    {318, 318, End_Rule::stay},
    {320, 320, End_Rule::stay},
    {322, 322, End_Rule::stay},
    {324, 324, End_Rule::stay},
    {329, 329, End_Rule::stay},
    {332, 333, End_Rule::stay},
    {335, 339, End_Rule::stay},
    {480, 499, End_Rule::stay},
    {523, 529, End_Rule::stay},
    {542, 569, End_Rule::stay},
    {594, 596, End_Rule::stay},
};

// Every move below 600 not named in a range returns to idle.
constexpr std::array<End_Rule, end_rule_moves> Build_End_Rules() {
    // Every entry is filled with idle_return first, so only the listed ranges differ from the
    // default.
    std::array<End_Rule, end_rule_moves> rules{};
    for (End_Rule& rule : rules) rule = End_Rule::idle_return;
    for (const Rule_Range& range : end_rule_ranges) {
        // For example, the row {190, 208} writes rush_end into the 19 entries from 190 to 208.
        for (int move = range.low; move <= range.high; ++move) rules[static_cast<std::size_t>(move)] = range.rule;
    }
    return rules;
}
// The table is evaluated at compile time, so End_Move's lookup is a single array index.
constexpr std::array<End_Rule, end_rule_moves> end_rules = Build_End_Rules();

// Runs only while round_state is 0. It snaps both the camera target and the focus to the midpoint
// of the two distance points. For example, x values of 10 and 30 give 20.
void Recentre_Camera() {
    if (round_state != 0) return;
    ko_camera = 0;
    camera_yaw_target = 0;
    camera_yaw = 0;
    const float mid_x = (distance_point[0].x + distance_point[1].x) / 2.0f;
    const float mid_z = (distance_point[0].z + distance_point[1].z) / 2.0f;
    camera_target.x = mid_x;
    camera_target.z = mid_z;
    camera_focus.x = mid_x;
    camera_focus.z = mid_z;
}

void Clear_Run_Counts(int player) {
    Player_Input& input = player_input[Index(player)];
    input.left_run_count = 0;
    input.right_run_count = 0;
}

// The settle move is chosen by stance: stance_b gets move_idle_b_settle, and every other stance
// gets move_idle_a_settle.
void Start_Idle(Fighter& f) { Start_Move_Directly(f, f.stance == stance_b ? move_idle_b_settle : move_idle_a_settle); }

// The flags of a running move that both ways back to neutral clear.
void Clear_Move_Flags(Fighter& f) {
    // Chained assignments set every one of these fields to 0.
    f.crouching = f.airborne = f.jump_direction = f.action_lock = f.getting_up = 0;
    f.attack_live = f.attack_started = f.cinematic = f.camera_variant = f.in_command_move = 0;
    f.super_active = f.hit_by_super = f.super_startup = f.grab_attack = 0;
}

// Start_Pending_Move returning 1 means a queued move took over. In that case it is anchored, and
// the idle, facing and repeat resets are skipped. The flag clears, the down_hold set and the
// opponent's combo reset happen either way.
void Idle_Return(int player, int ended) {
    Fighter& f = Fighter_Of(player);
    f.down_hold = 1;
    Clear_Move_Flags(f);
    f.guard_slide = 0;
    Opponent_Of(player).combo_count = 0;
    Recentre_Camera();
    if (Start_Pending_Move(player) == 1) {
        Anchor_New_Move(player);
    } else {
        Start_Idle(f);
        move_pending[Index(player)] = 0;
        Clear_Run_Counts(player);
        f.grab_repeats = 0;
        f.hold_repeats = 0;
        // Throws end with facing snapped to the opponent, and any pending turn is dropped.
        if (ended == move_throw_a || ended == move_throw_b ||
            Is_Between(ended, move_cinematic_throw_first, move_cinematic_throw_last)) {
            // A throw or super scene may leave the fighter facing anywhere.
            f.facing = f.facing_to_opponent;
            f.turn_pending = 0;
        } else if (f.turn_pending == 1 && f.facing != f.facing_to_opponent) {
            // The turn replaces the idle settle that was just started. turn_pending stays 1 on
            // this path.
            Start_Move_Directly(f, move_turn);
        } else {
            f.turn_pending = 0;
        }
    }
    camera_preset = 0;
}

// Unlike Idle_Return, this anchors after both outcomes and never touches facing or move_pending.
// The move flags are cleared only when no pending move starts.
void Rush_End(int player) {
    Fighter& f = Fighter_Of(player);
    f.down_hold = 1;
    Recentre_Camera();
    if (Start_Pending_Move(player) != 1) {
        Start_Idle(f);
        Clear_Move_Flags(f);
        Clear_Run_Counts(player);
        f.grab_repeats = 0;
        f.hold_repeats = 0;
        Opponent_Of(player).combo_count = 0;
    }
    Anchor_New_Move(player);
    camera_preset = 0;
}

// Also resets the opponent's combo_count, as the lying and idle endings do.
void Crouch(int player) {
    Fighter& f = Fighter_Of(player);
    Start_Move_Directly(f, move_crouching);
    f.crouching = 1;
    f.guard_slide = 0;
    f.action_lock = 0;
    f.in_command_move = 0;
    Opponent_Of(player).combo_count = 0;
}

void Face_Opponent(Fighter& f) {
    f.facing = f.facing_to_opponent;
    f.turn_pending = 0;
}

// Adds 180 degrees and passes the sum through Wrap_Degrees.
void Turn_Around(Fighter& f) { f.facing = Wrap_Degrees(f.facing + 180); }

// turning chooses which get-up routine runs. clear_jump decides whether jump_direction is reset.
// face_lie_down is the only caller that keeps it.
void Lie_Down(int player, bool turning, bool clear_jump) {
    Fighter& f = Fighter_Of(player);
    f.action_lock = 0;
    f.airborne = 0;
    if (clear_jump) f.jump_direction = 0;
    f.lying = 1;
    Opponent_Of(player).combo_count = 0;
    if (turning) Down_Get_Up_Turning(player);
    else Down_Get_Up(player);
}

// Both jump variants take their cursor from move_jump_up's first frame plus air_frames, so the arc
// resumes at the current airtime. For example, air_frames 20 puts the cursor at first + 20.
void Back_Into_Jump(Fighter& f, int move) {
    f.move = move;
    f.frame_cursor = f.move_first_frame[Index(move_jump_up)] + f.air_frames;
    f.air_attack_ready = 0;
}

// m must be below end_rule_moves, which Finish_Move checks before calling.
void End_Move(int player, int m) {
    Fighter& f = Fighter_Of(player);
    switch (end_rules[Index(m)]) {
    case End_Rule::idle_return: Idle_Return(player, m); break;
    case End_Rule::restart_idle_a: Start_Move_Directly(f, move_idle_a); break;
    case End_Rule::restart_same: Start_Move_Directly(f, m); break;
    // The cursor stays on the last frame, so Finish_Move runs again each frame and the pose holds.
    // Finish_Move skips both anchor calls for win poses.
    case End_Rule::hold_win_pose: f.frame_cursor = f.move_last_frame[Index(m)]; break;
    // Only the cursor is rewound. f.move is left unchanged and Start_Move_Directly is not called.
    case End_Rule::restart_lose_pose: f.frame_cursor = f.move_first_frame[Index(move_lose_pose)]; break;
    case End_Rule::restart_idle_b: Start_Move_Directly(f, move_idle_b); break;
    case End_Rule::crouch: Crouch(player); break;
    case End_Rule::cpu_wait_then_turn_crouch:
        // Resets the CPU's wait to the full interval, then takes the same face-and-crouch path as
        // turn_then_crouch.
        cpu_attack_wait[Index(player)] = cpu_attack_interval[Index(player)];
        [[fallthrough]];
    case End_Rule::turn_then_crouch:
        Face_Opponent(f);
        Crouch(player);
        break;
    case End_Rule::crouch_attack:
        // A pending move can take over straight from the crouch attack. Otherwise the fighter
        // drops back into a plain crouch.
        if (Start_Pending_Move(player) == 1) {
            Anchor_New_Move(player);
        } else {
            move_pending[Index(player)] = 0;
            f.guard_slide = 0;
            Crouch(player);
            f.attack_started = 0;
            f.grab_repeats = 0;
            f.hold_repeats = 0;
        }
        break;
    case End_Rule::lying:
        Start_Move_Directly(f, move_lying);
        Down_Get_Up(player);
        break;
    case End_Rule::lying_turning:
        Start_Move_Directly(f, move_lying_turned);
        Down_Get_Up_Turning(player);
        break;
    case End_Rule::rise_done: {
        // A fighter back on its feet waits longer before the CPU attacks again:
        // the wait counts up to the attack interval, so cutting it back delays
        // the next attack.
        int& wait = cpu_attack_wait[Index(player)];
        // For example, a wait of 80 becomes 40, 120 becomes 80, and 300 becomes 230 after
        // truncation.
        if (wait < 100) wait /= 2;
        else if (wait < 150) wait = static_cast<int>(wait / 1.5);
        else wait = static_cast<int>(wait / 1.3);
        Face_Opponent(f);
        Idle_Return(player, m);
        break;
    }
    case End_Rule::turn_then_idle:
        Face_Opponent(f);
        Idle_Return(player, m);
        break;
    case End_Rule::rush_end: Rush_End(player); break;
    case End_Rule::jump_back: Back_Into_Jump(f, move_jump_up); break;
    case End_Rule::moving_jump_back: Back_Into_Jump(f, move_jump_directional); break;
    case End_Rule::face_lie_down:
        // Facing is flipped by 180 degrees rather than copied, and only when it differs from
        // facing_to_opponent. jump_direction is kept.
        if (f.facing != f.facing_to_opponent) Turn_Around(f);
        f.height_offset = 0.0f;
        Lie_Down(player, false, false);
        break;
    case End_Rule::turn_lie_down_turning:
        f.turn_pending = 0;
        Turn_Around(f);
        Lie_Down(player, true, true);
        break;
    case End_Rule::lie_down_turning: Lie_Down(player, true, true); break;
    case End_Rule::face_away_lie_down:
        // Facing is set directly to the opposite of the direction toward the opponent, whatever it
        // was before.
        f.facing = Wrap_Degrees(f.facing_to_opponent + 180);
        Lie_Down(player, false, true);
        break;
    case End_Rule::turn_lie_down:
        Turn_Around(f);
        Lie_Down(player, false, true);
        break;
    case End_Rule::lie_down: Lie_Down(player, false, true); break;
    case End_Rule::stay: break;
    }
}

// ---------------------------------------------------------------------------
// The frame logic of a running move.
void Launch_Arc(int player) {
    Fighter& f = Fighter_Of(player);
    const std::size_t p = Index(player);
    f.pos.x += launch_step_x[p];
    f.pos.z += launch_step_z[p];
    const float t = launch_time[p];
    // For example, force 2, rise 5, base 0 and t = 0.7 give 7 - 2.401 = 4.599.
    f.height_offset = launch_force[p] * launch_rise[p] * t + launch_base_height[p] - gravity * t * t;
    launch_time[p] = t + launch_time_step;
    // The clamp keeps height at 0 once the arc comes down. The height_offset > 0 checks in
    // Run_Frame_Logic then end the arc.
    if (f.height_offset < 0.0f) f.height_offset = 0.0f;
}

void Check_Landing(int player, int frame) {
    // A frame marked with the floor-contact value triggers Ground_Impact on that exact frame.
    if (Attack_Value(player, frame) == landing_attack_value) Ground_Impact(player);
}

// A down fighter holds its last frames: for good once the round is lost,
// otherwise for as long as the hit's down hold lasts.
void Down_Hold_Rule(int player, int fc, int last) {
    Fighter& f = Fighter_Of(player);
    // The decrement cancels Run_Frame's later increment, so the cursor holds at last - 2 or last -
    // 1 for as long as the round stays over.
    if (round_state >= 1 && fc >= last - 2) {
        --f.frame_cursor;
        Opponent_Of(player).combo_count = 0;
        ko_countdown = std::min(ko_countdown, ko_countdown_cap);
    } else if (fc == last - 2) {
        // Called once, on the single frame that is two before the last.
        Hold_Down_Frame(player);
    }
}

void Down_Logic(int player, int fc, int last) {
    Check_Landing(player, fc);
    Down_Hold_Rule(player, fc, last);
}

void Jump_Arc(int player, int fc, int first) {
    Fighter& f = Fighter_Of(player);
    // The jump sound is queued while air_frames is still 3, before the increment. Its channel is 2
    // * player.
    if (f.air_frames == jump_sound_frame) Queue_Sound(2 * player, sound_jump);
    ++f.air_frames;
    // The row is clamped to 0 through 39. For example, air_frames 17 increments to 18, which reads
    // 10.1. From 39 on, the height stays at the table's final 0.
    const int height_row = std::min(f.air_frames, static_cast<int>(jump_height_table.size()) - 1);
    f.height_offset = jump_height_table[Index(std::max(height_row, 0))];
    // Drift runs from first + 5 up to first + 35, and the air frames carry it on top of the table
    // height.
    if (fc >= first + jump_drift_start && fc < first + jump_landing_frame) {
        f.pos.x += f.jump_step.x;
        f.pos.z += f.jump_step.z;
    }
    // From air frame 36 every jump and air attack shares move_jump_up's landing frames.
    if (f.air_frames == jump_landing_frame) {
        f.move = move_jump_up;
        f.frame_cursor = f.move_first_frame[Index(move_jump_up)] + jump_landing_frame;
        f.air_attack_ready = 0;
    }
    Check_Landing(player, fc);
}

void Step_Along_Facing(Fighter& f, float scale) {
    // step_sin and step_cos are indexed by whole wrapped degrees. The step moves the fighter scale
    // units along its facing.
    const std::size_t a = Index(Wrap_Degrees(f.facing));
    f.pos.x += scale * step_sin[a];
    f.pos.z += scale * step_cos[a];
}

bool Is_Jump_Arc_Move(int m) { return Is_Jump(m) || Is_Air_Attack(m); }

// Moves that end on the floor and run the down logic: the thrown reactions,
// which also hold back the CPU's next attack, and the falls.
struct Down_Moves {
    int first, last;
    bool thrown;
};
// Down_Moves_Of returns the first row whose range holds the move. Rows are inclusive and marked
// thrown or not.
constexpr std::array<Down_Moves, 8> down_moves{{
    {82, 103, true},
    {105, 115, true},
    {119, 129, true},
    {143, 144, false},
    {147, 148, false},
    {163, 166, false},
    {170, 175, false},
    {410, 479, false},
}};

const Down_Moves* Down_Moves_Of(int m) {
    for (const Down_Moves& row : down_moves) {
        if (Is_Between(m, row.first, row.last)) return &row;
    }
    return nullptr;
}

// Only the first matching branch runs, so the order of the tests decides which logic a move gets.
void Run_Frame_Logic(int player, int m, int fc, int first, int last) {
    Fighter& f = Fighter_Of(player);
    if (Is_Dash(m)) {
        Check_Landing(player, fc);
    } else if (Is_Jump_Arc_Move(m)) {
        Jump_Arc(player, fc, first);
    } else if (Is_Win_Pose(m) || m == move_lose_pose) {
        f.height_offset = 0.0f;
    } else if (m == move_lying) {
        Down_Get_Up(player);
    } else if (m == move_lying_turned) {
        Down_Get_Up_Turning(player);
    } else if (const Down_Moves* down = Down_Moves_Of(m)) {
        // While a thrown reaction plays, the CPU's wait is reset to the full interval on every
        // frame.
        if (down->thrown) cpu_attack_wait[Index(player)] = cpu_attack_interval[Index(player)];
        Down_Logic(player, fc, last);
    } else if (Is_One_Of(m, {move_knock_down, move_knock_down_from_behind, move_launch_high})) {
        if (f.height_offset > 0.0f) {
            Launch_Arc(player);
            // Run_Frame increments the cursor afterwards, so the animation holds at first + 19
            // until the fighter lands. After that the down logic takes over.
            f.frame_cursor = std::min(f.frame_cursor, first + 18);
        } else {
            Down_Logic(player, fc, last);
        }
    } else if (Is_One_Of(m, {move_launch_light, move_launch_light_b}) || Is_Launcher(m)) {
        if (f.height_offset > 0.0f) {
            Launch_Arc(player);
            // Together with the later increment, the cursor holds at last - 1. The move therefore
            // cannot finish while the fighter is still in the air.
            f.frame_cursor = std::min(f.frame_cursor, last - 2);
        }
    } else if (m == 183) {
        // The fighter moves by jump_step for the first 28 frames. After that jump_step is zeroed.
        if (fc < first + 28) {
            f.pos.x += f.jump_step.x;
            f.pos.z += f.jump_step.z;
        } else {
            f.jump_step = {0.0f, 0.0f};
        }
    } else if (Is_One_Of(m, {197, 198, 273, 274})) {
        // Only the listed character_id values advance, and only once attack_started is set, at 2
        // units per frame.
        if (Is_One_Of(character_id[Index(player)], {2, 4, 7, 8, 10}) && f.attack_started == 1) {
            Step_Along_Facing(f, advance_step_scale);
        }
    } else if (m == 199) {
        // After frame first + 13 the cursor goes back to first + 5 and is then incremented, so
        // each repeat replays frames first + 6 to first + 13. rush_repeats 2 gives two extra
        // loops.
        if (f.rush_repeats > 0 && fc >= first + 5) {
            Step_Along_Facing(f, rush_step_scale);
            if (fc == first + 13) {
                f.frame_cursor = first + 5;
                --f.rush_repeats;
            }
        }
    } else if (Is_One_Of(m, {220, 221, 299, 300})) {
        // Each repeat holds frame last - 1 for one frame and steps 4 units. The move ends once
        // rush_repeats reaches 0.
        if (f.rush_repeats > 0 && fc == last - 1) {
            Step_Along_Facing(f, rush_step_scale);
            --f.frame_cursor;
            --f.rush_repeats;
        }
    } else if (m == move_power_charge) {
        // Adds one to power_to_add on every third value of the global frame_counter.
        if (frame_counter % 3 == 0) ++f.power_to_add;
    }
}

void Run_Push(Fighter& f, int fc, int first) {
    // back is the direction opposite the facing. A push moves along it when the fighter faces the
    // opponent, and the opposite way otherwise.
    const std::size_t back = Index(Wrap_Degrees(f.facing + 180));
    const bool facing_opponent = f.facing == f.facing_to_opponent;
    if (f.push_frames > 0) {
        // The remaining frames, capped at 15, pick the step, so the push slows as it runs out. For
        // example, 20 frames at strength 2 gives 0.6 * 2 = 1.2, and at 4 or fewer frames the step
        // is 0.
        const float k = push_profile[Index(std::min(f.push_frames, 15))] * static_cast<float>(f.push_strength);
        if (f.action_lock == 1 || f.guard_slide == 0) {
            const float sign = facing_opponent ? 1.0f : -1.0f;
            f.pos.x += sign * step_sin[back] * k;
            f.pos.z += sign * step_cos[back] * k;
        } else {
            // The guard frame holds while the guard slides back.
            if (fc > first + 4) --f.frame_cursor;
            // The guard slide ignores whether the fighter faces the opponent and always moves
            // toward back.
            f.pos.x += step_sin[back] * k * guard_slide_scale;
            f.pos.z += step_cos[back] * k * guard_slide_scale;
        }
        --f.push_frames;
    } else if (f.pull_frames > 0) {
        if (f.action_lock == 1) {
            const float k = push_profile[Index(std::min(f.pull_frames, 15))] * static_cast<float>(f.push_strength);
            const float sign = facing_opponent ? -1.0f : 1.0f;
            f.pos.x += sign * step_sin[back] * k;
            f.pos.z += sign * step_cos[back] * k;
        }
        --f.pull_frames;
    }
}

void Run_Jiggle(int player, int m, int last) {
    const Fighter& f = Fighter_Of(player);
    // Fighters without has_jiggle skip every jiggle call. frame is the cursor after this frame's
    // increment.
    if (f.has_jiggle != 1) return;
    const int frame = f.frame_cursor;
    if (Is_Win_Pose(m)) {
        // For win poses, the attack value mod 100 picks the Start_Jiggle arguments, and the
        // end-of-move checks below are skipped.
        switch (Attack_Value(player, frame) % 100) {
        case 1: Start_Jiggle(player, 3, 1); break;
        case 2: Start_Jiggle(player, 2, 1); break;
        case 3: Start_Jiggle(player, 1, 1); break;
        default: break;
        }
        return;
    }
    // Fifteen frames before the end, the listed moves and move_jump_up get the stronger call. Any
    // move other than a rest, crouch or lying move gets the middle one.
    if (frame == last - 15) {
        if (Is_One_Of(m, {185, 213, 261, 294}) || m == move_jump_up) {
            Start_Jiggle(player, 3, -1);
        } else if (!(Is_Standing_Rest(m) || Is_One_Of(m, {move_crouching, move_crouched_a, move_crouched_b}) ||
                     Is_Lying(m))) {
            Start_Jiggle(player, 2, -1);
        }
    }
    // Two frames before the end, standing up and crouching down get their own calls, with opposite
    // signs.
    if (frame == last - 2) {
        if (m == move_stand_up) Start_Jiggle(player, 1, -1);
        else if (m == move_crouch_down) Start_Jiggle(player, 1, 1);
    }
}

void Run_Frame(int player, int m, int fc) {
    Fighter& f = Fighter_Of(player);
    const int first = f.move_first_frame[Index(m)];
    const int last = f.move_last_frame[Index(m)];
    const int alt = f.move_alt_first_frame[Index(m)];
    const int link = f.move_followup_frame[Index(m)];

    // freezes_opponent clears once the cursor reaches the move's alternate first frame.
    if (fc >= alt) f.freezes_opponent = 0;
    // A pending move can start on five frames starting at link. For example, link 20 accepts fc 20
    // to 24, and at fc 25 the pending request is dropped.
    if (fc >= link && fc < link + 5 && Start_Pending_Move(player) == 1) Anchor_New_Move(player);
    if (fc == link + 5) move_pending[Index(player)] = 0;
    // The root anchor is saved on the first frame. If that save did not happen, it is saved on the
    // second frame instead.
    if (fc == first || (fc == first + 1 && f.anchor_saved == 0)) Save_Root_Anchor(player);

    Run_Push(f, fc, first);
    Run_Frame_Logic(player, m, fc, first, last);

    // The increment comes after the move logic, so the logic's rewinds and clamps are always
    // offset by one.
    ++f.frame_cursor;
    // The lying move holds its first frame until the fighter gets up; once
    // it has, the rise runs on from its own frames.
    if (Is_Lying(m) && f.move == m) f.frame_cursor = first;

    Run_Jiggle(player, m, last);

    // The attack-over test is skipped for the two punch moves.
    if (m != move_punch1 && m != move_crouch_punch1) {
        const int frame = f.frame_cursor;
        const int earlier = Attack_Value(player, frame - 3);
        // The attack ends when the value three frames back is one of the listed codes and the
        // current frame reads -1.
        const bool attack_over = Is_One_Of(earlier, {4, 10, 11, 12}) && Attack_Value(player, frame) == -1;
        // The flag is also cleared in the last nine frames or past link. For example, last 60
        // clears it from frame 52.
        if (attack_over || frame > last - 9 || frame > link) f.attack_started = 0;
    }
}

void Finish_Move(int player, int m) {
    Fighter& f = Fighter_Of(player);
    // These resets run for every move that reaches its last frame, including held poses that
    // finish again each frame.
    f.attack_level = 0;
    f.hit_by_super = 0;
    f.super_active = 0;
    f.floored = 0;
    f.super_startup = 0;
    // Standing rests and the crouch keep their lean. Every other ending move resets both lean
    // values.
    if (!(Is_Standing_Rest(m) || m == move_crouching)) {
        f.lean[0] = 0;
        f.lean[1] = 0;
    }
    // Win poses and button attacks end without the saved root anchor being applied.
    if (!(Is_Win_Pose(m) || Is_Crouch_Button_Attack(m) || Is_Button_Attack(m))) Apply_Root_Anchor(player);
    f.attack_live = 0;
    // The end rule runs before Reanchor_After_Move, so the reanchor sees whatever move the rule
    // started.
    if (m < end_rule_moves) End_Move(player, m);
    if (!Is_Win_Pose(m)) Reanchor_After_Move(player);
}

}  // namespace

// fc is captured before the guard adjustment below, so Run_Frame gets the cursor value from before
// any guard pin.
void Advance_Move(int player) {
    Fighter& f = Fighter_Of(player);
    const int m = f.move;
    // A move outside 0 to move_count does nothing: no frame runs, and even the knock-out fall
    // check below is skipped.
    if (m < 0 || m >= move_count) return;
    const int fc = f.frame_cursor;

    if (!Is_Guard(m)) {
        f.guard_slide = 0;
    } else if (f.push_frames > 0) {
        f.guard_slide = 1;
        f.frame_cursor = f.move_first_frame[Index(m)] + 4;
    }
    // The get-up moves and the rise guards keep the fighter on the floor.
    if (Is_One_Of(m, {move_get_up, move_get_up_turned, move_wake_up_attack}) || f.rise_guard_stand == 1 || f.rise_guard_crouch == 1) f.height_offset = 0.0f;

    // A move finishes once the cursor reaches its last frame. Run_Frame never runs the last frame
    // itself.
    if (f.frame_cursor >= f.move_last_frame[Index(m)]) {
        Finish_Move(player, m);
    } else {
        Run_Frame(player, m, fc);
    }

    // A fighter knocked out while on its feet falls once it is free.
    if (round_state >= 1 && f.life < 1 && (Is_Free_To_Act(player) == 1 || Is_Free_To_Act_Crouching(player) == 1)) {
        Start_Move_Directly(f, move_knock_out_fall);
        // The fall starts with action_lock and airborne set, so it cannot be interrupted as a free
        // fighter.
        f.action_lock = 1;
        f.airborne = 1;
    }
}
