// The move interpreter: one frame of a fighter's input into walks, guards,
// dashes, jumps, crouches, stances, attacks, throws, command moves and supers.
//
// The "free" predicates clear the fighter's per-move flags when they answer
// yes, so they are asked exactly where a decision needs them and never cached.
#include <cstdint>
#include <initializer_list>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Button order of the pressed words and of the button move table.
enum Button { punch1 = 0, kick1 = 1, punch2 = 2, kick2 = 3 };
// The held words lie in another order: punch1, punch2, kick1, kick2.
constexpr std::array<std::size_t, 4> held_slot{0, 2, 1, 3};

// One button's moves, one per situation that Button_Move tells apart.
struct Button_Moves {
    int air_still, air_moving, crouching, neutral, forward, back, down_forward, get_up;
};
// The row index is the Button value, so button_moves[kick1] is the second row.
constexpr std::array<Button_Moves, 4> button_moves{{
    {325, 326, 37, 180, 181, 189, 188, 56},   // punch1
    {219, 229, 38, 210, 217, 216, 211, 216},  // kick1
    {327, 328, 39, 240, 181, 189, 188, 56},   // punch2
    {298, 289, 40, 290, 217, 216, 211, 40},   // kick2
}};

// What the thrown fighter plays, by the thrower's character.
constexpr std::array<int, character_id_count> thrown_by_throw_a{82, 84, 86, 88, 90, 92, 94, 96, 98, 100, 88, 82, 82, 100, 82};
// Both tables have character_id_count entries and are indexed through Character_Of, which maps an
// unknown id to 0.
constexpr std::array<int, character_id_count> thrown_by_throw_b{83, 85, 87, 89, 91, 93, 95, 97, 99, 101, 97, 83, 97, 99, 83};

// A close grab for command id 3: a matching character, button kind (punch or kick) and stance
// starts own_move and forces opponent_move on the opponent.
struct Character_Grab {
    int character;
    bool punch;
    int stance;
    int own_move;
    int opponent_move;
};
// Command_Move checks the rows in order and uses the first match; character 4 has one row for the
// punch and one for the kick in stance 23.
constexpr std::array<Character_Grab, 4> character_grabs{{
    {7, true, 0, 361, 431},
    {7, true, 23, 365, 435},
    {4, true, 23, 371, 441},
    {4, false, 23, 371, 441},
}};

// A super needs this much spare power, and starting one sets power_to_spend to it; Update_Gauges
// drains 2 a frame, so 100 takes 50 frames.
constexpr int super_cost = 100;

// A yes from either wrapper also clears the fighter's per-move flags, so each call can change
// state.
bool Free(int player) { return Is_Free_To_Act(player) == 1; }
bool Crouch_Free(int player) { return Is_Free_To_Act_Crouching(player) == 1; }

// One player's input for this frame. right_is_forward is true for right_facing_player and turns
// the left and right inputs into forward and back.
struct Frame_Input {
    const Player_Input& in;
    bool right_is_forward;

    bool Pressed(Button b) const { return in.button_pressed[b] >= 1; }
    // The held words lie in a different order, so for example Held(kick1) reads button_held[2].
    bool Held(Button b) const { return in.button_held[held_slot[b]] >= 1; }
    bool Any_Pressed() const { return Pressed(punch1) || Pressed(kick1) || Pressed(punch2) || Pressed(kick2); }
    bool Any_Direction_Held() const {
        return in.up_held >= 1 || in.down_held >= 1 || in.left_held >= 1 || in.right_held >= 1;
    }
    // Forward is right when right_is_forward is set and left otherwise; Back_Held uses the
    // opposite side.
    bool Forward_Tapped() const { return (right_is_forward ? in.right_tap_count : in.left_tap_count) >= 1; }
    bool Back_Held() const { return (right_is_forward ? in.left_held : in.right_held) >= 1; }
};

// True once the cursor reaches the move's follow-up frame; a follow-up frame below 1 means the
// move has none.
bool Past_Link(const Fighter& f) {
    if (f.move < 0 || f.move >= move_count) return false;
    const int link = f.move_followup_frame[f.move];
    return link >= 1 && f.frame_cursor >= link;
}

// Power not already promised to a pending drain: power 250 with 100 still to spend leaves 150,
// enough for one super.
int Spare_Power(const Fighter& f) { return f.power - f.power_to_spend; }

std::size_t Character_Of(int player) {
    const int c = character_id[static_cast<std::size_t>(player)];
    return (c >= 0 && c < character_id_count) ? static_cast<std::size_t>(c) : 0;
}

// The anchor is applied, re-anchored and saved before Start_Super runs.
void Begin_Super(int player) {
    Fighter& f = Fighter_Of(player);
    f.power_to_spend = super_cost;
    Apply_Root_Anchor(player);
    Reanchor_After_Move(player);
    Save_Root_Anchor(player);
    Start_Super(player);
}

// The command slot of a command id with the punch (or else the kick)
// pressed; the button also sets the stance, whether or not the move starts.
int Pick_Command_Slot(Fighter& f, const Frame_Input& input, int id) {
    // A punch takes precedence over a kick. Punch1 or kick1 gives stance_a and the heavy button
    // gives stance_b, and the stance stays changed even if the move then fails to start.
    if (input.Pressed(punch1) || input.Pressed(punch2)) {
        f.stance = input.Pressed(punch1) ? stance_a : stance_b;
        return Command_Slot(id, false, f.stance == stance_a);
    }
    f.stance = input.Pressed(kick1) ? stance_a : stance_b;
    return Command_Slot(id, true, f.stance == stance_a);
}

// Returns true when the stance toggle applied (the call then ends).
bool Stance_Toggle(Fighter& f, const Frame_Input& input) {
    if (!Stance_Switch_Asked(input.in)) return false;
    Switch_Stance(f);
    return true;
}

// Returns true when the call ends.
bool Turn_To_Opponent(int player) {
    // A pending turn is dropped if the fighter already faces the opponent. Otherwise the turn
    // starts only when the fighter is free and not jumping or dashing, and stays pending until
    // then.
    Fighter& f = Fighter_Of(player);
    if (f.turn_pending != 1 || f.facing == f.facing_to_opponent) {
        f.turn_pending = 0;
        return false;
    }
    if ((Free(player) || Crouch_Free(player)) && !Is_Jump(f.move) && !Is_Dash(f.move)) {
        Start_Move_Directly(f, f.crouching == 1 ? move_turn_crouching : move_turn);
        return true;
    }
    return false;
}

bool Power_Charge(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    // A charge needs both buttons of one pair held (punch1 with kick1, or punch2 with kick2) and
    // no direction held.
    const bool charge = ((input.Held(punch1) && input.Held(kick1)) || (input.Held(punch2) && input.Held(kick2))) &&
                        !input.Any_Direction_Held();
    if (charge) {
        if (Free(player)) {
            Apply_Root_Anchor(player);
            Start_Move_Directly(f, move_power_charge);
            return true;
        }
        // The charge loops its frames 26..42 while the buttons stay held.
        if (f.move == move_power_charge && f.frame_cursor == f.move_first_frame[move_power_charge] + 42)
            f.frame_cursor = f.move_first_frame[move_power_charge] + 26;
    } else if (f.move == move_power_charge) {
        // Letting go ends the charge in the current stance's settle idle and clears the part
        // trails.
        Start_Move_Directly(f, f.stance != stance_a ? move_idle_b_settle : move_idle_a_settle);
        f.part_trail_active.fill(0);
        f.part_trail_age.fill(0);
    }
    return false;
}

bool Both_Kicks(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    Fighter& o = Opponent_Of(player);
    // Both kicks with down tapped gives the down move and with forward tapped the forward move;
    // otherwise, in guard with enough spare power, it becomes a guard cancel.
    if (!(input.Pressed(kick1) && input.Pressed(kick2))) return false;
    if ((Free(player) || Crouch_Free(player)) && input.in.down_tap_count >= 1) {
        Apply_Root_Anchor(player);
        Start_Move_Directly(f, move_both_kicks_down);
        return true;
    }
    if ((Free(player) || Crouch_Free(player)) && input.Forward_Tapped()) {
        Apply_Root_Anchor(player);
        Start_Move_Directly(f, move_both_kicks_forward);
        return true;
    }
    if (Is_Guard(f.move) && Spare_Power(f) >= super_cost) {
        // Guard cancel.
        f.in_command_move = 1;
        f.super_active = 1;
        f.freezes_opponent = 1;
        // Interpret_Fighter_Input stops a fighter whose opponent has freezes_opponent set, so this
        // freezes the opponent and keeps this player free to act.
        o.freezes_opponent = 0;
        Apply_Root_Anchor(player);
        Set_Move(player, move_guard_cancel, 1);
        Reanchor_After_Move(player);
        f.power_to_spend = super_cost;
        Save_Root_Anchor(player);
        Start_Super(player);
        return true;
    }
    return false;
}

bool Super_Command(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    // Busy means not free in either posture and not in a command move, or past the move's
    // follow-up frame.
    const bool busy = (!Free(player) && !Crouch_Free(player) && f.in_command_move != 1) || Past_Link(f);
    // A busy fighter can still start a super if none of action_lock, airborne or in_command_move
    // is set, or if super_active is already 1.
    if (busy && (f.action_lock != 0 || f.airborne != 0 || f.in_command_move != 0) && f.super_active != 1) return false;
    if (Spare_Power(f) < super_cost || round_state != 0 || round_finished != 0) return false;
    if (f.move == move_wake_up_attack) return false;
    if (f.cinematic == 1 && f.camera_variant == 0) return false;
    // Supers use command ids 0 to 2 and need a button pressed this frame.
    if (f.command_id < 0 || f.command_id > 2 || !input.Any_Pressed()) return false;
    const int slot = Pick_Command_Slot(f, input, f.command_id);
    if (Start_Command_Move(player, slot) != 1) return false;
    Begin_Super(player);
    return true;
}

// unused lets Command_Move go on with its normal path; failed ends it with false.
enum class Extra_Key { unused, started, failed };

// The extra keys turn a command id 3..7 into the super of the current
// stance's punch or kick.
Extra_Key Extra_Key_Super(int player, Player_Input& in) {
    Fighter& f = Fighter_Of(player);
    const bool punch_key = in.extra_pressed[0] >= 1;
    const bool kick_key = !punch_key && in.extra_pressed[1] >= 1;
    if (!(punch_key || kick_key) || Spare_Power(f) < super_cost || round_state != 0) return Extra_Key::unused;
    // Turns command id 3..7 into a super id: 3 and 4 give 0, 5 and 6 give 1, 7 gives 2; for
    // example 6 gives 1.
    f.command_id = f.command_id <= 4 ? 0 : (f.command_id <= 6 ? 1 : 2);
    int slot = 0;
    if (punch_key) {
        // Writes a press of the current stance's button into the input. If the player also pressed
        // punch1 this frame, the stance becomes stance_a.
        in.button_pressed[f.stance == stance_a ? punch1 : punch2] = 1;
        f.stance = in.button_pressed[punch1] >= 1 ? stance_a : stance_b;
        slot = Command_Slot(f.command_id, false, f.stance == stance_a);
    } else {
        in.button_pressed[f.stance == stance_a ? kick1 : kick2] = 1;
        f.stance = in.button_pressed[kick1] >= 1 ? stance_a : stance_b;
        slot = Command_Slot(f.command_id, true, f.stance == stance_a);
    }
    if (Start_Command_Move(player, slot) != 1) return Extra_Key::failed;
    Begin_Super(player);
    return Extra_Key::started;
}

// Returns true when the call ends.
bool Command_Move(int player, Player_Input& in, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    Fighter& o = Opponent_Of(player);
    const bool ready = Free(player) || Crouch_Free(player) || Is_Button_Attack(f.move) ||
                       Is_Crouch_Button_Attack(f.move) || f.in_command_move == 1;
    // A command move is refused during the opponent's cinematic, while locked, or past the
    // follow-up frame, and only ids 3 to 7 go on.
    if (!ready || o.cinematic != 0 || f.action_lock != 0 || Past_Link(f)) return false;
    if (f.command_id < 3 || f.command_id > 7) return false;

    switch (Extra_Key_Super(player, in)) {
    case Extra_Key::started: return true;
    case Extra_Key::failed: return false;  // the changed command id no longer qualifies
    case Extra_Key::unused: break;
    }

    if (!input.Any_Pressed()) return false;
    const bool punch = input.Pressed(punch1) || input.Pressed(punch2);
    const int slot = Pick_Command_Slot(f, input, f.command_id);

    // The grab table is checked only for command id 3, within 8.5 units, and when not already
    // chaining a command move.
    if (f.command_id == 3 && f.in_command_move == 0 && fighter_distance <= 8.5f) {
        const int c = character_id[static_cast<std::size_t>(player)];
        for (const Character_Grab& grab : character_grabs) {
            if (grab.character != c || grab.punch != punch || grab.stance != f.stance) continue;
            // If the opponent is not free, the search stops and no later row is tried; this Free
            // call can also clear the opponent's flags.
            if (!Free((player + 1) % 2)) break;
            Set_Move(player, grab.own_move, 1);
            f.in_command_move = 1;
            Start_Move_Directly(o, grab.opponent_move);
            o.action_lock = 1;
            o.airborne = 1;
            Align_For_Throw();
            // Returns false even though the grab started; Interpret_Fighter_Input goes on to the
            // stance and crouch steps and then stops at the in_command_move check.
            return false;
        }
    }

    if (Start_Command_Move(player, slot) != 1) return false;
    // A rush started with a punch repeats 2 times for punch1 and 4 times for punch2.
    if (f.command_id == 6 && punch) f.rush_repeats = input.Pressed(punch1) ? 2 : 4;
    Apply_Root_Anchor(player);
    Reanchor_After_Move(player);
    Save_Root_Anchor(player);
    return true;
}

bool Throw(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    Fighter& o = Opponent_Of(player);
    const int opponent = (player + 1) % 2;
    // A throw needs the fighters within 5.5 units, each facing the other, and both free.
    if (!(fighter_distance <= 5.5f && f.facing == f.facing_to_opponent && o.facing == o.facing_to_opponent &&
          Free(opponent) && Free(player)))
        return false;
    if (!(input.Pressed(punch2) || input.Pressed(kick2))) return false;
    const int throw_move = f.stance == stance_a ? move_throw_a : (f.stance == stance_b ? move_throw_b : 0);
    if (throw_move == 0) return false;

    const Player_Input& opponent_in = player_input[static_cast<std::size_t>(opponent)];
    // The opponent breaks the throw by pressing punch2 or kick2 in the same frame.
    const bool opponent_breaks = opponent_in.button_pressed[punch2] >= 1 || opponent_in.button_pressed[kick2] >= 1;
    // A computer opponent breaks when min(20, 2 * ladder_stage + 5) exceeds (frame_counter + life)
    // % 30. At stage 3 the limit is 11, so 11 of the 30 values break; from stage 8 on the limit
    // stays at 20.
    const bool cpu_breaks = is_human[static_cast<std::size_t>(opponent)] == 0 &&
                            Min_Int(20, 2 * ladder_stage + 5) > (frame_counter + o.life) % 30;
    Apply_Root_Anchor(player);
    Apply_Root_Anchor(opponent);
    if (opponent_breaks || cpu_breaks) {
        Start_Move_Directly(o, move_throw_clash_grabbed);
        Start_Move_Directly(f, move_throw_clash_thrower);
        return true;
    }
    Set_Move(player, throw_move, 1);
    const std::size_t c = Character_Of(player);
    // The thrown fighter's move depends on the thrower's character and on which throw was started.
    Start_Move_Directly(o, throw_move == move_throw_a ? thrown_by_throw_a[c] : thrown_by_throw_b[c]);
    o.action_lock = 1;
    o.airborne = 1;
    Align_For_Throw();
    return true;
}

// A forward, back or down-forward button move: started when free, else
// while busy as a command move.
void Directional_Move(int player, int move, bool crouch_allowed) {
    Fighter& f = Fighter_Of(player);
    // Down-forward moves may also start from a crouch; forward and back moves start only from
    // standing.
    if (Free(player) || (crouch_allowed && Crouch_Free(player))) {
        Set_Move(player, move, 1);
    } else if (f.cinematic == 0 && f.action_lock == 0 && f.airborne == 0 && f.getting_up == 0) {
        Start_Command_Move(player, move);
    }
}

// The first pressed button in Button order wins, and the branches below pick that button's move by
// situation, in priority order.
void Button_Move(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    const Player_Input& in = input.in;
    int b = -1;
    for (int candidate : {punch1, kick1, punch2, kick2}) {
        if (input.Pressed(static_cast<Button>(candidate))) {
            b = candidate;
            break;
        }
    }
    if (b < 0) return;
    const Button_Moves& moves = button_moves[static_cast<std::size_t>(b)];

    if (Can_Attack_In_Air(player) == 1) {
        // A jump with no horizontal step takes the still air move.
        const bool still = f.jump_step.x == 0.0f && f.jump_step.z == 0.0f;
        Set_Move(player, still ? moves.air_still : moves.air_moving, 1);
    } else if (Is_Down_And_Alive(player) == 1) {
        // A fighter down and alive gets up, and the button's get_up move is queued to follow.
        Start_Get_Up(player, 1, moves.get_up);
    } else if (f.move == move_lying && f.down_hold < 1) {
        // The first press while lying and not yet held only counts toward down_hold.
        f.down_hold += 1;
    } else if (in.down_tap_count >= 1) {
        if (input.Forward_Tapped()) {
            Directional_Move(player, moves.down_forward, true);
        } else if (Crouch_Free(player)) {
            Set_Move(player, moves.crouching, 1);
        } else if (Free(player)) {
            Set_Move(player, moves.neutral, 1);
        }
    } else if (in.left_tap_count >= 1) {
        Directional_Move(player, input.right_is_forward ? moves.back : moves.forward, false);
    } else if (in.right_tap_count >= 1) {
        Directional_Move(player, input.right_is_forward ? moves.forward : moves.back, false);
    } else if (Free(player)) {
        Set_Move(player, moves.neutral, 1);
    } else if (Crouch_Free(player)) {
        Set_Move(player, moves.crouching, 1);
    } else {
        // A busy fighter queues the neutral move to follow the current one.
        Queue_Follow_Up(player, moves.neutral);
    }
}

void Crouch(Fighter& f, const Player_Input& in) {
    if (in.down_held >= 1) {
        // A rising jump after air frame 36 can drop straight into a crouch.
        if (Is_Standing_Rest(f.move) || f.move == move_guard_standing ||
            (f.move == move_jump_up && f.air_frames > 36)) {
            Start_Move_Directly(f, move_crouch_down);
        } else if (f.move == move_crouch_down && f.frame_cursor == f.move_last_frame[move_crouch_down]) {
            Start_Move_Directly(f, move_crouching);
            f.crouching = 1;
        } else if (f.move == move_crouching && f.frame_cursor >= f.move_last_frame[move_crouching]) {
            f.frame_cursor = f.move_first_frame[move_crouching];
        }
    } else if (Is_One_Of(f.move, {move_crouch_down, move_crouching, move_guard_crouching})) {
        Start_Move_Directly(f, move_stand_up);
        f.crouching = 0;
    }
}

// A guard held over several frames keeps the cursor within its first five frames (first frame +
// 4). A new guard sets guard_slide, which stops walking until Stand_Still clears it.
void Guard(Fighter& f) {
    const bool crouched = f.crouching == 1 || f.move == move_crouch_down;
    const int guard_move = crouched ? move_guard_crouching : move_guard_standing;
    if (f.move == guard_move) {
        f.frame_cursor = Min_Int(f.frame_cursor, f.move_first_frame[guard_move] + 4);
    } else {
        Start_Move_Directly(f, guard_move);
        f.guard_slide = 1;
    }
    if (crouched) f.crouching = 1;
}

void Walk_Move(Fighter& f, bool forward) {
    if (f.move == move_crouching) return;
    // Walks start only from the idle or settle idle of the fighter's stance; any other move is
    // left as it is.
    if (f.move == move_idle_a || f.move == move_idle_a_settle)
        Start_Move_Directly(f, forward ? move_walk_forward_a : move_walk_back_a);
    else if (f.move == move_idle_b || f.move == move_idle_b_settle)
        Start_Move_Directly(f, forward ? move_walk_forward_b : move_walk_back_b);
}

void Dash(int player, bool forward) {
    Fighter& f = Fighter_Of(player);
    // The step timer and jump step are cleared even when the dash is refused.
    f.step_timer = 0;
    f.jump_step = {0.0f, 0.0f};
    if (forward) {
        // A crouching fighter may dash forward only while crouching down or standing up, and may
        // never dash back.
        if (f.crouching == 1 && f.move != move_crouch_down && f.move != move_stand_up) return;
    } else if (f.crouching == 1) {
        return;
    }
    Apply_Root_Anchor(player);
    Start_Move_Directly(f, forward ? move_dash_forward : move_dash_back);
    Reanchor_After_Move(player);
}

void Walk_Or_Guard(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    const Fighter& o = Opponent_Of(player);
    const Player_Input& in = input.in;
    const bool left = in.left_held >= 1;
    // Left is forward exactly when right is not forward: with right_is_forward true, holding left
    // means back.
    const bool forward = left != input.right_is_forward;
    // The fighter is threatened when the opponent has started an attack within 17 units or has a
    // projectile live.
    const bool threatened = (o.attack_started == 1 && fighter_distance <= 17.0f) || o.projectile_live == 1;
    if (!forward && threatened) {
        Guard(f);
        return;
    }
    // While guard_slide is set the fighter does not walk; Stand_Still clears it only for a human
    // player.
    if (f.guard_slide != 0) return;

    const int facing = Wrap_Degrees(f.facing);
    const int back = Wrap_Degrees(f.facing + 180);
    // A forward step is 1.2 times the table step; a back step is the table step along facing +
    // 180.
    const float dx = forward ? 1.2f * step_sin[facing] : step_sin[back];
    const float dz = forward ? 1.2f * step_cos[facing] : step_cos[back];
    if (!Is_One_Of(f.move, {move_crouching, move_stand_up, move_crouch_down})) {
        f.pos.x += dx;
        f.pos.z += dz;
    }

    // The run counter reads 2 on the first frame of a press; a second fresh
    // press while the step timer still has that press's sign is a dash.
    const bool fresh_press = (left ? in.left_run_count : in.right_run_count) >= 2;
    if (!fresh_press) {
        Walk_Move(f, forward);
    } else if (left ? f.step_timer < 0 : f.step_timer > 0) {
        Dash(player, forward);
    } else {
        f.step_timer = left ? -10 : 10;
        Walk_Move(f, forward);
    }
}

void Stand_Still(int player) {
    Fighter& f = Fighter_Of(player);
    // Only a human player's guard_slide is cleared here.
    if (is_human[static_cast<std::size_t>(player)] == 1) f.guard_slide = 0;
    Apply_Root_Anchor(player);
    // A walk ends in the stance's settle idle; a crouched move returns to the crouching loop.
    if (Is_One_Of(f.move, {move_walk_forward_a, move_walk_back_a, move_walk_forward_b, move_walk_back_b})) {
        Start_Move_Directly(f, f.stance != stance_a ? move_idle_b_settle : move_idle_a_settle);
        f.crouching = 0;
        f.airborne = 0;
        f.jump_direction = 0;
        f.getting_up = 0;
    } else if (f.move == move_crouched_a || f.move == move_crouched_b) {
        Start_Move_Directly(f, move_crouching);
    }
    Reanchor_After_Move(player);
}

void Jump(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    const Player_Input& in = input.in;
    if (!Free(player) || Is_Dash(f.move)) return;
    f.airborne = 1;
    f.air_frames = 0;
    f.air_attack_ready = 1;
    // The jump snaps the fighter to face the opponent and settles any pending turn.
    f.facing = f.facing_to_opponent;
    f.turn_pending = 0;
    if (in.left_held < 1 && in.right_held < 1) {
        Start_Move_Directly(f, move_jump_up);
        f.jump_direction = 0;
        f.jump_step = {0.0f, 0.0f};
        return;
    }
    const bool forward = (in.left_held >= 1) != input.right_is_forward;
    Start_Move_Directly(f, move_jump_directional);
    f.jump_direction = forward ? 1 : -1;
    const int a = Wrap_Degrees(forward ? f.facing : f.facing + 180);
    // A directional jump moves 1.9 units a frame along facing for forward or facing + 180 for
    // back.
    f.jump_step = {1.9f * step_sin[a], 1.9f * step_cos[a]};
}

void Movement(int player, const Frame_Input& input) {
    Fighter& f = Fighter_Of(player);
    const Player_Input& in = input.in;
    if (in.up_held >= 1) {
        Jump(player, input);
        return;
    }
    // Walking and guarding need a fighter on the ground, in a rest, crouch or guard move, with no
    // turn pending.
    const bool on_feet = (Is_Standing_Rest(f.move) || Is_Crouch_Family(f.move) || Is_Guard(f.move)) &&
                         f.height_offset == 0.0f && f.turn_pending == 0;
    if (on_feet) {
        if (in.left_held < 1 && in.right_held < 1) Stand_Still(player);
        else Walk_Or_Guard(player, input);
    } else if (f.getting_up == 1 && input.Back_Held()) {
        // Holding back while getting up sets the guard taken on rising: low when down is held,
        // high otherwise.
        const bool low = in.down_held >= 1;
        f.rise_guard_stand = low ? 0 : 1;
        f.rise_guard_crouch = low ? 1 : 0;
    }
}

}  // namespace

bool Stance_Switch_Asked(const Player_Input& in) {
    // Facing plays no part here, so right_is_forward is simply false.
    const Frame_Input input{in, false};
    // One punch held while the other is pressed asks for the switch.
    return (input.Held(punch1) && input.Pressed(punch2)) || (input.Held(punch2) && input.Pressed(punch1));
}

void Switch_Stance(Fighter& f) {
    if (f.stance == stance_a) {
        // Only an idle fighter changes animation; in any other move just the stance value flips.
        if (f.move == move_idle_a || f.move == move_idle_a_settle) Start_Move_Directly(f, move_idle_b_settle);
        f.stance = stance_b;
    } else if (f.stance == stance_b) {
        if (f.move == move_idle_b || f.move == move_idle_b_settle) Start_Move_Directly(f, move_idle_a_settle);
        f.stance = stance_a;
    }
}

void Interpret_Fighter_Input(int player) {
    if (player < 0 || player > 1) return;
    Fighter& f = Fighter_Of(player);
    const Fighter& o = Opponent_Of(player);
    Player_Input& in = player_input[static_cast<std::size_t>(player)];
    // The steps below run in priority order, and each one that reports true ends the frame's
    // input.
    const Frame_Input input{in, player == right_facing_player};

    if (round_finished >= 1) return;
    if (f.action_lock == 1) {
        // The command ring is cleared so inputs made while locked cannot form a command later;
        // only the stance toggle still works.
        Clear_Command_Ring(player);
        Stance_Toggle(f, input);
        return;
    }
    if (Turn_To_Opponent(player)) return;
    if (Power_Charge(player, input)) return;
    if (Both_Kicks(player, input)) return;
    if (Super_Command(player, input)) return;
    if (Command_Move(player, in, input)) return;
    if (Stance_Toggle(f, input)) return;

    const bool wake_up_buttons = (input.Pressed(kick1) && input.Pressed(kick2)) ||
                                 (input.Pressed(punch1) && input.Pressed(kick1)) ||
                                 (input.Pressed(punch2) && input.Pressed(kick2));
    // The wake-up attack needs at least 76 power and spends 75.
    if (f.getting_up == 1 && f.power >= 76 && f.move != move_wake_up_attack && wake_up_buttons) {
        f.getting_up = 0;
        Set_Move(player, move_wake_up_attack, 1);
        f.power_to_spend = 75;
        return;
    }

    // The crouch updates before the command-move and freeze checks, so a fighter stopped by them
    // still crouches and stands.
    Crouch(f, in);

    if (f.in_command_move == 1) return;
    if (o.freezes_opponent == 1) return;

    if (Throw(player, input)) return;
    Button_Move(player, input);
    Movement(player, input);

    // The rise guard flags are kept only while a get-up move plays.
    if (f.move != move_get_up && f.move != move_get_up_turned) {
        f.rise_guard_stand = 0;
        f.rise_guard_crouch = 0;
    }
    // The dash window timer moves one step toward zero each frame.
    if (f.step_timer > 0) f.step_timer -= 1;
    else if (f.step_timer < 0) f.step_timer += 1;
}
