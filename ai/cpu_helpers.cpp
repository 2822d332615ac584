// The small decisions the character routines are built from: attack gates,
// direction presses, jumps, dashes, the approach walk, the early answers,
// the get-up decision and the power charge.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "ai/cpu_internal.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

// The approach walk per side: the flag is 1 while forward is still being pressed, and the counter
// holds the frames left. Cpu_Start_Approach sets both and Cpu_Continue_Approach counts them down.
std::array<int, 2> cpu_approach{};
std::array<int, 2> cpu_approach_frames{};

namespace {

std::size_t At(int player) { return static_cast<std::size_t>(player); }
Player_Input& Input_Of(int player) { return player_input[At(player)]; }
int First_Frame(const Fighter& f, int move) { return f.move_first_frame[static_cast<std::size_t>(move)]; }
int Last_Frame(const Fighter& f, int move) { return f.move_last_frame[static_cast<std::size_t>(move)]; }
// The other side of the two players: 0 gives 1 and 1 gives 0.
int Opponent(int player) { return (player + 1) % 2; }

// Forward is right for the right-facing player, left for the other.
std::int16_t& Forward_Flag(int player) {
    // Returns a reference into the record, so callers set or clear the flag directly; which key
    // counts as forward flips with right_facing_player.
    Player_Input& in = Input_Of(player);
    return player == right_facing_player ? in.right_held : in.left_held;
}
std::int16_t& Back_Flag(int player) {
    Player_Input& in = Input_Of(player);
    return player == right_facing_player ? in.left_held : in.right_held;
}

void Hold_Back(int player) {
    Back_Flag(player) = 1;
    Forward_Flag(player) = 0;
}

void Press_Both_Kicks(int player) {
    Cpu_Press_Button(player, cpu_kick1);
    Cpu_Press_Button(player, cpu_kick2);
}

// The dash-like tap: always the right key for right_facing_player 1 and the
// left key for 0, whichever side acts.
void Tap_With_Both_Kicks(int player) {
    // This sets a tap count rather than a held flag, together with both kicks in the same frame.
    Player_Input& in = Input_Of(player);
    if (right_facing_player == 1) {
        in.right_tap_count = 1;
    } else {
        in.left_tap_count = 1;
    }
    Press_Both_Kicks(player);
}

void Down_Tap_With_Both_Kicks(int player) {
    Input_Of(player).down_tap_count = 1;
    Press_Both_Kicks(player);
}

// A high-interval (easy) side lets an evasion pass one time in five of the
// interval's hundredth parts.
bool Easy_Side_Lets_Pass(int player) {
    // With interval 200, 200 / 5 = 40, so remainders 0..39 let the evasion pass, 40 times in 100.
    // At 170 or below nothing ever passes, and a negative draw of -1 always passes.
    const std::size_t p = At(player);
    return cpu_attack_interval[p] > 170 && cpu_attack_interval[p] / 5 > Cpu_Remainder(cpu_random[p], 100);
}

void Evade_And_Wait(int player) {
    Cpu_Evade(player);
    // Filling the wait to the interval makes Cpu_Attack_Ready report ready on the next check,
    // unless an attack press empties the wait first.
    cpu_attack_wait[At(player)] = cpu_attack_interval[At(player)];
}

// A chain code: command id c / 4, stance_b for even codes, kick1 when bit 1 is set.
void Post_Chain_Code(int player, int code) {
    // Code 14 gives stance_b, command 3 and kick1, because bit 1 is set. Code 13 gives stance_a,
    // command 3 and punch1.
    Cpu_Post(player, code % 2 == 0 ? stance_b : stance_a, code / 4, (code & 2) != 0 ? cpu_kick1 : cpu_punch1);
}

// Codes 10 and 11, and any code outside 0..31, still count as a match in Cpu_Respond_From_Table
// but post nothing.
bool Is_Costly_Code(int code) { return code >= 0 && code <= 9; }
bool Is_Cheap_Code(int code) { return code >= 12 && code <= 31; }

}  // namespace

// ---------------------------------------------------------------------------
// Virtual buttons.
void Cpu_Press_Button(int player, int button) {
    // A button outside 0..3 is ignored, so an action whose button is -1 presses nothing.
    if (button < 0 || button > 3) return;
    Input_Of(player).button_pressed[static_cast<std::size_t>(button)] = 1;
}

void Cpu_Press_Down(int player) { Input_Of(player).down_held = 1; }

void Cpu_Hold_Forward(int player) {
    Forward_Flag(player) = 1;
    Back_Flag(player) = 0;
}

void Cpu_Post(int player, int stance, int command, int button) {
    Fighter& self = Fighter_Of(player);
    // The command id is set even when the button is out of range and nothing gets pressed.
    if (stance >= 0) self.stance = stance;
    self.command_id = command;
    Cpu_Press_Button(player, button);
}

// ---------------------------------------------------------------------------
// Attack gates.
int Cpu_Attack_Ready(int player) {
    Fighter& self = Fighter_Of(player);
    const std::size_t p = At(player);
    const int m = self.move;
    const bool plain_attack = Is_Button_Attack(m);
    // A quick side (interval 50 or less) fills the wait once a plain attack passes its midpoint.
    // With first frame 10 and last frame 30, 30 - 20 / 2 = 20, so this applies from frame 21 on.
    if (cpu_attack_interval[p] < 51 && plain_attack &&
        self.frame_cursor > Last_Frame(self, m) - (Last_Frame(self, m) - First_Frame(self, m)) / 2)
        cpu_attack_wait[p] = cpu_attack_interval[p];
    // A plain attack in progress reaches the wait check even when the side is not free to act,
    // which lets a fresh attack cut into it.
    if (Is_Free_To_Act(player) != 1 && !plain_attack) return 0;
    return cpu_attack_wait[p] == cpu_attack_interval[p] ? 1 : 0;
}

int Cpu_Attack_Ready_Crouching(int player) {
    if (Is_Free_To_Act_Crouching(player) != 1) return 0;
    const Fighter& self = Fighter_Of(player);
    // On the crouching move's first frame or earlier it is never ready, so an attack cannot follow
    // on the frame the crouch starts.
    if (self.frame_cursor <= First_Frame(self, self.move)) return 0;
    return cpu_attack_wait[At(player)] == cpu_attack_interval[At(player)] ? 1 : 0;
}

int Cpu_Air_Attack_Ready(int player) {
    // The side must be able to attack in the air and must have been airborne for at least 16
    // frames.
    if (Can_Attack_In_Air(player) <= 0 || Fighter_Of(player).air_frames < 16) return 0;
    // Against any crouching move the reach shrinks from 10.0 to 6.5.
    if (Is_One_Of(Opponent_Of(player).move,
                  {move_crouching, move_crouch_punch1, move_crouch_kick1, move_crouch_punch2, move_crouch_kick2}))
        return fighter_distance < 6.5f ? 1 : 0;
    return fighter_distance < 10.0f ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Presses, jumps and dashes.
void Cpu_Press_Forward(int player) {
    // During a back walk, a directional jump or a dash the flags are left as they are, so forward
    // is not laid over those moves.
    if (Is_One_Of(Fighter_Of(player).move, {move_walk_back_a, move_walk_back_b, move_jump_directional,
                                           move_dash_forward, move_dash_back}))
        return;
    Cpu_Hold_Forward(player);
}

void Cpu_Press_Back(int player) {
    if (Is_One_Of(Fighter_Of(player).move, {move_walk_forward_a, move_walk_forward_b, move_jump_directional,
                                           move_dash_forward, move_dash_back}))
        return;
    Hold_Back(player);
}

void Cpu_Press_Jump(int player, Cpu_Direction direction) {
    if (direction == Cpu_Direction::forward) {
        Cpu_Hold_Forward(player);
    } else {
        Hold_Back(player);
    }
    // Up is held in the same frame as the direction; air_attack_ready is set here so that a later
    // frame can attack in the air.
    Input_Of(player).up_held = 1;
    Fighter_Of(player).air_attack_ready = 1;
}

namespace {
// A jump or a dash starts only from one of `moves` past its first two frames.
bool Settled_In(const Fighter& self, std::initializer_list<int> moves) {
    // With a first frame of 40, the side must be on frame 42 or later.
    return Is_One_Of(self.move, moves) && self.frame_cursor > First_Frame(self, self.move) + 1;
}

// A jump taken like a move start: the body re-anchored before the presses
// and its anchor saved after them.
void Start_Jump(int player, std::initializer_list<int> from_moves, Cpu_Direction direction) {
    if (!Settled_In(Fighter_Of(player), from_moves)) return;
    Apply_Root_Anchor(player);
    Reanchor_After_Move(player);
    Cpu_Press_Jump(player, direction);
    Save_Root_Anchor(player);
}
}  // namespace

// Forward from standing, walking or guarding; back from standing or walking.
void Cpu_Jump_Forward(int player) {
    Start_Jump(player,
               {move_idle_a, move_idle_b, move_idle_a_settle, move_idle_b_settle, move_walk_forward_a,
                move_walk_forward_b, move_walk_back_a, move_walk_back_b, move_guard_standing, move_guard_crouching},
               Cpu_Direction::forward);
}

void Cpu_Jump_Back(int player) {
    Start_Jump(player,
               {move_idle_a, move_idle_b, move_walk_forward_a, move_walk_forward_b, move_walk_back_a, move_walk_back_b},
               Cpu_Direction::back);
}

namespace {
void Start_Dash_Move(int player, int dash) {
    Fighter& self = Fighter_Of(player);
    // Only the two idle moves can start a dash, not their settle variants and not the walks.
    if (!Settled_In(self, {move_idle_a, move_idle_b})) return;
    Apply_Root_Anchor(player);
    // The dash is set as the move itself rather than spelled out with presses.
    Start_Move_Directly(self, dash);
    Reanchor_After_Move(player);
    Save_Root_Anchor(player);
}
}  // namespace

void Cpu_Start_Dash(int player) { Start_Dash_Move(player, move_dash_forward); }
void Cpu_Start_Back_Dash(int player) { Start_Dash_Move(player, move_dash_back); }

// ---------------------------------------------------------------------------
// Approach walk and stance.
void Cpu_Start_Approach(int player) {
    Fighter& self = Fighter_Of(player);
    cpu_approach[At(player)] = 1;
    // This gives 50..99 frames of forward presses; frame 1234 gives 34 + 50 = 84.
    cpu_approach_frames[At(player)] = frame_counter % 50 + 50;
    // In stance_b a walk_forward_b already under way is not restarted; in stance_a the walk is
    // restarted on every call.
    if (self.stance != stance_a) {
        if (self.move != move_walk_forward_b) Start_Move_Directly(self, move_walk_forward_b);
    } else {
        Start_Move_Directly(self, move_walk_forward_a);
    }
}

void Cpu_Continue_Approach(int player) {
    const std::size_t p = At(player);
    const int move = Fighter_Of(player).move;
    // Once another move has replaced the walk, the approach ends and nothing is pressed.
    if (move != move_walk_forward_a && move != move_walk_forward_b) {
        cpu_approach[p] = 0;
        return;
    }
    if (cpu_approach[p] == 1) {
        Cpu_Press_Forward(player);
        cpu_approach_frames[p] -= 1;
        // When the counter runs out, only the forward presses stop; the side keeps walking as long
        // as the walk move lasts.
        if (cpu_approach_frames[p] <= 0) cpu_approach[p] = 0;
    }
    // Within 5.5, punch2 is pressed and the approach ends, even after the counted presses have run
    // out.
    if (fighter_distance < 5.5f) {
        Cpu_Press_Button(player, cpu_punch2);
        cpu_approach[p] = 0;
    }
}

void Cpu_Toggle_Stance(int player) {
    Fighter& self = Fighter_Of(player);
    self.stance = self.stance != stance_a ? stance_a : stance_b;
}

// ---------------------------------------------------------------------------
// Early answers.
int Cpu_Respond_From_Table(int player) {
    const Fighter& self = Fighter_Of(player);
    const std::size_t p = At(player);
    // It answers only on a frame whose timeline event is 1, only while the side faces the
    // opponent, and only during a command move.
    if (Timeline_At(player, self.frame_cursor).timeline_event != 1) return 0;
    if (self.facing != self.facing_to_opponent || self.in_command_move != 1) return 0;
    const int character = character_id[p];
    if (character < 0 || character >= character_table_rows) return 0;
    const auto& rows = chain_table[static_cast<std::size_t>(character)];
    const int random = cpu_random[p];

    // An odd (life + random) scans the rows from the last one backward and answers from the first
    // match; an even sum takes the forward path below.
    if ((self.life + random) % 2 != 0) {
        for (int row = chain_entry_count - 1; row >= 0; --row) {
            const Chain_Entry& entry = rows[static_cast<std::size_t>(row)];
            if (entry.from_move == empty_chain_field || entry.from_move != self.move) continue;
            const int code = entry.command;
            if (Is_Costly_Code(code)) {
                if (self.power >= 100) Post_Chain_Code(player, code);
            } else if (Is_Cheap_Code(code)) {
                Post_Chain_Code(player, code);
            }
            // This returns 1 on the matching row even when its code posts nothing or the power is
            // below 100.
            return 1;
        }
        return 0;
    }

    // The forward path may post on several rows; a later post overwrites the command and stance
    // and adds its button.
    bool matched = false;
    for (const Chain_Entry& entry : rows) {
        // An empty from_move ends the rows, and the result is whether any row matched.
        if (entry.from_move == empty_chain_field) return matched ? 1 : 0;
        if (entry.from_move != self.move) continue;
        matched = true;
        const int code = entry.command;
        if (Is_Costly_Code(code)) {
            // A costly code also needs a draw above (interval + life) / 4. With interval 70 and
            // life 90 that is 40, so it posts on remainders 41..99, 59 times in 100.
            if (self.power >= 100 && (cpu_attack_interval[p] + self.life) / 4 < Cpu_Remainder(random, 100))
                Post_Chain_Code(player, code);
        } else if (Is_Cheap_Code(code)) {
            Post_Chain_Code(player, code);
        }
        // An odd cpu_random stops at the first match; an even one keeps scanning for more matches.
        if (random % 2 != 0) return 1;
    }
    return 0;
}

int Cpu_Evade_Hold(int player) {
    const Fighter& other = Opponent_Of(player);
    const std::size_t p = At(player);
    // The window uses crouch_kick2's first frame for every crouch attack. With a first frame of
    // 120, the opponent must be before frame 123.
    const int hold_window = First_Frame(other, move_crouch_kick2) + 3;
    // This branch ignores the easy-side pass and leaves the wait untouched; it also fires when the
    // side is not ready, provided the interval is below frame_counter % 200.
    if (other.crouching == 1 && Is_Crouch_Button_Attack(other.move) &&
        (Cpu_Attack_Ready(player) == 1 || Cpu_Attack_Ready_Crouching(player) == 1 ||
         cpu_attack_interval[p] < frame_counter % 200) &&
        fighter_distance < 16.0f && other.frame_cursor < hold_window) {
        Cpu_Evade(player);
        return 1;
    }
    // A crouch_kick2 that the first branch let through can still be evaded here, but an easy side
    // may let it pass and the wait is filled.
    if (other.move == move_crouch_kick2 && other.frame_cursor < hold_window && fighter_distance < 16.0f) {
        if (Easy_Side_Lets_Pass(player)) return 0;
        Evade_And_Wait(player);
        return 1;
    }
    return 0;
}

int Cpu_Avoid_Projectile(int player) {
    if (Easy_Side_Lets_Pass(player)) return 0;
    const int opponent = Opponent(player);
    const float own_x = body_centre[At(player)].x;
    // Only the opponent's active shots count, and only their horizontal gap to this side's body
    // centre.
    for (const Projectile& shot : projectiles) {
        if (shot.active == 0 || shot.owner != opponent) continue;
        if (std::fabs(own_x - shot.x) < 16.0f) {
            Evade_And_Wait(player);
            return 1;
        }
    }
    const Fighter& other = Opponent_Of(player);
    int special = -1;
    // For the opponent characters listed, the named move within its first 12 frames, and within
    // 16.0, is evaded like a shot.
    switch (character_id[At(opponent)]) {
    case 6: case 1: case 11: special = 190; break;
    case 13: special = 194; break;
    case 2: special = 201; break;
    default: break;
    }
    if (special >= 0 && other.move == special && other.frame_cursor < First_Frame(other, special) + 12 &&
        fighter_distance < 16.0f) {
        Evade_And_Wait(player);
        return 1;
    }
    return 0;
}

int Cpu_Punish_Dash(int player) {
    if (Cpu_Attack_Ready(player) != 1 || !(fighter_distance <= 8.5f) || Opponent_Of(player).move != move_dash_forward)
        return 0;
    const std::size_t p = At(player);
    // A slower side sometimes lets the dash go. At interval 120 and level 1, (120 + 3 - 40) / 4 =
    // 20, so it skips on remainders 0..19; at level 3 the value is 0 and it never skips.
    if (cpu_attack_interval[p] > 50 &&
        (cpu_attack_interval[p] + 3 - 40 * std::min(3, game_level)) / 4 > Cpu_Remainder(cpu_random[p], 100))
        return 0;
    Apply_Root_Anchor(player);
    Down_Tap_With_Both_Kicks(player);
    return 1;
}

void Cpu_Evade(int player) {
    const float d = fighter_distance;
    const int random = cpu_random[At(player)];
    // From 10.0 to 25.0 it jumps forward on three remainders in four and taps on the fourth;
    // beyond 25.0 it always taps; below 10.0 it down-taps on two in three and taps on the third.
    if (d >= 10.0f && d <= 25.0f) {
        // A negative cpu_random gives -1, which falls to default and presses nothing.
        switch (Cpu_Remainder(random, 4)) {
        case 0: case 1: case 2: Cpu_Jump_Forward(player); break;
        case 3: Tap_With_Both_Kicks(player); break;
        default: break;
        }
    } else if (d > 25.0f) {
        Tap_With_Both_Kicks(player);
    } else {
        switch (Cpu_Remainder(random, 3)) {
        case 0: case 1: Down_Tap_With_Both_Kicks(player); break;
        case 2: Tap_With_Both_Kicks(player); break;
        default: break;
        }
    }
}

void Cpu_Down_Response(int player, int opponent) {
    const Fighter& self = Fighter_Of(player);
    const Fighter& other = Fighter_Of(opponent);
    if (fighter_distance < 8.5f) {
        // Power 150 with life 20 qualifies through the first test; power 180 with life 50
        // qualifies only on an even cpu_random.
        const bool take = (self.power > 100 && self.life < 30) ||
                          (self.power >= 176 && self.life >= 30 && cpu_random[At(player)] % 2 == 0);
        if (take && (other.airborne == 1 || other.attack_started == 1)) {
            Press_Both_Kicks(player);
            return;
        }
    }
    Cpu_Press_Back(player);
    // Against an airborne opponent only back is held; down is added only against a grounded,
    // crouching or low-attacking opponent.
    if (other.airborne != 0) return;
    if (other.crouching == 1 ||
        Is_One_Of(other.move,
                  {move_crouch_down, move_crouch_punch1, move_crouch_kick1, move_crouch_punch2, move_crouch_kick2}))
        Cpu_Press_Down(player);
}

void Cpu_Charge_Or_Approach(int player) {
    Fighter& self = Fighter_Of(player);
    const std::size_t p = At(player);
    // While a turn is pending the side neither charges nor approaches.
    if (self.turn_pending != 0) return;
    Player_Input& in = Input_Of(player);
    if (Is_Free_To_Act(player) == 1) {
        const int chance = Cpu_Remainder(cpu_random[p], 100);
        // Chances 0..50 make 51 in 100. A negative cpu_random gives -1 and always falls through to
        // the approach.
        if (chance >= 0 && chance < 51 && time_left >= 1550 && is_human[At(Opponent(player))] == 1) {
            if (self.power < 200) {
                Apply_Root_Anchor(player);
                Start_Move_Directly(self, move_power_charge);
                // Holding all four buttons keeps the charge going; at power 200 or more the side
                // does nothing on this draw.
                in.button_held = {1, 1, 1, 1};
            }
            return;
        }
        Cpu_Start_Approach(player);
        Cpu_Reset_Attack_Wait(player);
        return;
    }
    // The hold is renewed each frame only while the charge move lasts, power is below 200 and
    // time_left is at least 1551.
    if (self.move == move_power_charge && self.power < 200 && time_left >= 1551) in.button_held = {1, 1, 1, 1};
}

bool Cpu_Command_Has_Move(int player, int command, int button) {
    if (command < 0 || button < cpu_punch1 || button > cpu_kick2) return false;
    // The interpreter takes the stance from the button: punch1 and kick1
    // pick the stance_a slot of the command, punch2 and kick2 the other.
    const bool kick = button == cpu_kick1 || button == cpu_kick2;
    const bool in_stance_a = button == cpu_punch1 || button == cpu_kick1;
    // A slot at or past command_slot_count means no move.
    const int slot = Command_Slot(command, kick, in_stance_a);
    if (slot >= command_slot_count) return false;
    const int c = character_id[At(player)];
    // An unknown character id falls back to the last row of the table instead of reading outside
    // it.
    const std::size_t row = c >= 0 && c < character_table_rows ? static_cast<std::size_t>(c) : character_table_rows - 1;
    const int move = command_table[row][static_cast<std::size_t>(slot)];
    // The move counts only when it is not no_command_move, lies below move_count, and has a first
    // frame above 1.
    return move != no_command_move && move < move_count && First_Frame(Fighter_Of(player), move) > 1;
}
