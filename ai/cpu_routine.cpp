// The one character routine: a fixed order of situations, from the most
// urgent (getting up, in the air, an attack coming) to plain spacing, each
// answered from the acting character's profile.
#include <cstddef>

#include "ai/cpu_internal.h"
#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Converts a player number to an array index with no range check; Cpu_Think only ever passes its
// own player and (player + 1) % 2.
std::size_t At(int player) { return static_cast<std::size_t>(player); }

// Tells Cpu_Think what to do after a step: go_on tries the next step, end returns at once without
// Tail, and tail runs Tail and then returns.
enum class Outcome { go_on, end, tail };

// Built once per Cpu_Think call and passed to every step. self and other are references, so the
// steps read each fighter's current state. s is the draw key for most profile tables, while random
// picks the parity and chance cases.
struct Situation {
    int p;
    int o;
    Fighter& self;
    Fighter& other;
    float d;
    int random;  // cpu_random
    int s;       // own life + cpu_random + cpu_attack_interval
    const Cpu_Profile& profile;
};

// True when either the standing or the crouching ready check returns 1.
bool Ready(int player) { return Cpu_Attack_Ready(player) == 1 || Cpu_Attack_Ready_Crouching(player) == 1; }
// Both parity tests go through Cpu_Remainder, so their result for a negative value is whatever
// that function returns.
bool Is_Even(int value) { return Cpu_Remainder(value, 2) == 0; }
bool Is_Odd(int value) { return Cpu_Remainder(value, 2) == 1; }

// Any stance other than stance_a picks the b table.
const Cpu_Table& By_Stance(const Cpu_Stance_Tables& tables, int stance) {
    return stance != stance_a ? tables.in_stance_b : tables.in_stance_a;
}

// Runs after every step that returns tail and after Spacing or Close. The approach continues
// first, the optional down hold comes next, and the repetition check runs last.
void Tail(const Situation& x) {
    Cpu_Continue_Approach(x.p);
    if (x.profile.hold_down_in_tail) Cpu_Hold_Down(x.p);
    Cpu_Check_Repetition(x.p);
}

// Comes first in the order: while the side is getting up, Cpu_Down_Response alone acts and no
// later step runs.
Outcome Get_Up(const Situation& x) {
    if (x.self.getting_up != 1) return Outcome::go_on;
    Cpu_Down_Response(x.p, x.o);
    return Outcome::end;
}

// While the side is airborne and unlocked, the routine ends even when no air attack is ready.
// Under 6.5 it presses punch2, otherwise kick2; at d = 5.0 that is punch2.
Outcome In_The_Air(const Situation& x) {
    if (x.self.airborne != 1 || x.self.action_lock != 0) return Outcome::go_on;
    if (Cpu_Air_Attack_Ready(x.p) == 1) Cpu_Press_Button(x.p, x.d < 6.5f ? cpu_punch2 : cpu_kick2);
    return Outcome::end;
}

// The table response and evade hold run for every profile, and Cpu_Evade_Hold only runs when the
// table response did not return 1. Projectile avoidance and dash punishing run only when the
// profile sets all_early_answers.
Outcome Early_Answers(const Situation& x) {
    if (Cpu_Respond_From_Table(x.p) == 1 || Cpu_Evade_Hold(x.p) == 1) return Outcome::end;
    if (!x.profile.all_early_answers) return Outcome::go_on;
    if (Cpu_Avoid_Projectile(x.p) == 1 || Cpu_Punish_Dash(x.p) == 1) return Outcome::end;
    return Outcome::go_on;
}

// At 10 or more, a defined far jump-in post wins against an unlocked airborne opponent with
// jump_direction 1. Otherwise the distance picks the near or far table, the stance picks its half,
// and power_key picks the draw key.
const Cpu_Action& Power_Post(const Situation& x) {
    const Cpu_Profile& profile = x.profile;
    if (x.d >= 10.0f && profile.power_far_jump_in.act != Cpu_Act::nothing && x.other.airborne == 1 &&
        x.other.action_lock == 0 && x.other.jump_direction == 1)
        return profile.power_far_jump_in;
    const int key = profile.power_key == Cpu_Key::attack_interval ? cpu_attack_interval[At(x.p)] : x.random;
    return Cpu_Draw(By_Stance(x.d >= 10.0f ? profile.power_far : profile.power_near, x.self.stance), key);
}

// Integer division decides the wish. With interval 20 and life 80, the first test is 25 < random %
// 100 with power at least 100; the second needs power of 214 or more. lucky holds for ticks
// 0..ladder_stage*7-1 of every 100, so stage 3 gives 21 of 100. When lucky, guarding or a standing
// opponent who is not walking back lets it go on; otherwise only a standing opponent does.
Outcome Power_Command(const Situation& x) {
    const int interval = cpu_attack_interval[At(x.p)];
    const int life = x.self.life;
    const int power = x.self.power;
    const bool wants = ((interval + life) / 4 < Cpu_Remainder(x.random, 100) && power >= 100) ||
                       power >= (life + interval) / 7 + 200;
    if (!wants || !(x.d < 13.0f) || !Ready(x.p)) return Outcome::go_on;
    const int tick = Cpu_Remainder(cpu_tick, 100);
    const bool lucky = tick >= 0 && tick < ladder_stage * 7;
    const bool opponent_low = x.other.crouching == 1;
    const bool goes_on =
        lucky ? (x.other.move != move_walk_back_a && x.other.move != move_walk_back_b && !opponent_low) ||
                    x.self.move == move_guard_standing || x.self.move == move_guard_crouching
              : !opponent_low;
    if (!goes_on) return Outcome::go_on;
    // A post that starts no move, or that the repeat filter would take back,
    // spends nothing and would end the routine here frame after frame, the
    // side standing still: it counts as no post.
    const Cpu_Action& post = Power_Post(x);
    if (post.act != Cpu_Act::post || !Cpu_Command_Has_Move(x.p, post.command, post.button) ||
        Cpu_Repeat_Would_Drop(x.p, post.command))
        return Outcome::go_on;
    Cpu_Perform(x.p, post);
    return Outcome::end;
}

// Reacts only to an unlocked airborne opponent. A drop straight down (direction 0) under 10 is
// always in range. Without a last-stage post the range is under 14.5 with direction 1. With one,
// stage 10 uses that post under 13, and other stages need 10 < d < 14.5. For example, d = 12 on
// stage 5 fires punish_far.
Outcome Airborne_Punish(const Situation& x) {
    if (x.other.airborne != 1 || x.other.action_lock != 0) return Outcome::go_on;
    const int direction = x.other.jump_direction;
    const float d = x.d;
    const bool near_drop = d < 10.0f && direction == 0;
    bool in_range = false;
    const Cpu_Action* post = d >= 10.0f ? &x.profile.punish_far : &x.profile.punish_near;
    if (x.profile.last_stage_punish.act != Cpu_Act::nothing) {
        if (ladder_stage == 10) {
            in_range = (d < 13.0f && direction == 1) || near_drop;
            post = &x.profile.last_stage_punish;
        } else {
            in_range = (d > 10.0f && d < 14.5f && direction == 1) || near_drop;
        }
    } else {
        in_range = (d < 14.5f && direction == 1) || near_drop;
    }
    if (!in_range || !Ready(x.p)) return Outcome::go_on;
    Cpu_Perform(x.p, *post);
    return Outcome::end;
}

// Within 16 of a started attack, the side always presses back first. Against a command move it
// adds down for a low-class move or a crouching opponent. It presses both kicks when it has 100 or
// more power and the opponent's life is under 10, or on frames that are a multiple of 100 with the
// opponent's life under 50 or its own power over 200. That branch ends without Tail.
Outcome Guard(const Situation& x) {
    if (!(x.d < 16.0f) || x.other.attack_started != 1) return Outcome::go_on;
    Cpu_Press_Back(x.p);
    if (x.other.in_command_move == 1) {
        if (x.other.attack_class == hit_class_low || x.other.crouching == 1) Cpu_Press_Down(x.p);
        const bool on_beat = frame_counter % 100 == 0;
        if (x.self.power >= 100 &&
            (x.other.life < 10 || (on_beat && x.other.life < 50) || (on_beat && x.self.power > 200))) {
            Cpu_Press_Button(x.p, cpu_kick1);
            Cpu_Press_Button(x.p, cpu_kick2);
        }
        return Outcome::end;
    }
    const int move = x.other.move;
    const bool light_crouch_attack = Is_One_Of(move, {move_crouch_punch1, move_crouch_kick1, move_crouch_punch2});
    // Crouch kick 2 at any range, or a light crouch attack under 13, is only answered by
    // crouching. A light one at 13..16 gets no counter at all.
    if (move == move_crouch_kick2 || (light_crouch_attack && x.d < 13.0f)) {
        Cpu_Press_Down(x.p);
        return Outcome::end;
    }
    if (light_crouch_attack) return Outcome::tail;
    if (x.d < 13.0f) {
        if (Cpu_Attack_Ready_Crouching(x.p) == 1) {
            Cpu_Perform(x.p, Cpu_Draw(x.d < 10.0f ? x.profile.guard_crouch_near : x.profile.guard_crouch_mid, x.s));
        } else if (Cpu_Attack_Ready(x.p) == 1) {
            Cpu_Perform(x.p, Cpu_Draw(x.profile.guard_standing, x.s));
        }
    } else if (x.profile.guard_far.act != Cpu_Act::nothing && Ready(x.p)) {
        Cpu_Perform(x.p, x.profile.guard_far);
    }
    return Outcome::tail;
}

// Both-kicks moves within 16 are always met by holding down. The down variant is answered with
// kick2 only in its last 21 frames (a last frame of 60 means cursor 39 on), and the forward
// variant with kick1 only under 13.
Outcome Low_Rush(const Situation& x) {
    const int move = x.other.move;
    if ((move != move_both_kicks_down && move != move_both_kicks_forward) || !(x.d < 16.0f)) return Outcome::go_on;
    Cpu_Press_Down(x.p);
    if (Ready(x.p)) {
        if (move == move_both_kicks_down) {
            if (x.other.frame_cursor >= x.other.move_last_frame[move_both_kicks_down] - 21)
                Cpu_Press_Button(x.p, cpu_kick2);
        } else if (x.d < 13.0f) {
            Cpu_Press_Button(x.p, cpu_kick1);
        }
    }
    return Outcome::tail;
}

// The answer to an opponent rising above the side; false when it does not apply.
bool Anti_Air(const Situation& x, bool distance_test, bool level_chance) {
    // Above means airborne or a centre more than 2.0 higher. Below game level 3 the answer fires
    // only when the chance is under level*25: never at level 0, 25 of 100 at level 1, 50 at level
    // 2. A skipped answer still returns true, so the caller takes its tail with no input.
    const bool above = x.other.airborne == 1 || body_centre[At(x.o)].y - body_centre[At(x.p)].y > 2.0f;
    if (!above || x.other.action_lock != 0) return false;
    if (distance_test && !(x.d < 8.5f)) return false;
    if (level_chance && game_level < 3) {
        const int chance = Cpu_Remainder(x.random, 100);
        if (chance < 0 || chance >= game_level * 25) return true;
    }
    Player_Input& in = player_input[At(x.p)];
    in.down_tap_count = 1;
    Cpu_Press_Button(x.p, cpu_kick1);
    Cpu_Press_Button(x.p, cpu_kick2);
    return true;
}

// The cases are tried in order. An even random under 13 always gives down plus kick2, so the near
// post needs an odd random. A jump-in fires when random % 3 is 0. With low_answer_far_on_frame
// set, the far post fires only on frames whose count mod 20 is 11..19.
void Low_Answer(const Situation& x) {
    const Cpu_Profile& profile = x.profile;
    if (Is_Even(x.random) && x.d < 13.0f) {
        Cpu_Press_Down(x.p);
        Cpu_Press_Button(x.p, cpu_kick2);
    } else if (x.d < 10.0f) {
        Cpu_Perform(x.p, profile.low_answer_near);
    } else if (profile.low_answer_jump_in && x.d < 14.5f && Cpu_Remainder(x.random, 3) == 0) {
        Cpu_Press_Jump(x.p, Cpu_Direction::forward);  // from whatever move, without re-anchoring
    } else if (x.d < 13.0f) {
        Cpu_Perform(x.p, profile.low_answer_mid);
    } else if (!profile.low_answer_far_on_frame || frame_counter % 20 > 10) {
        Cpu_Perform(x.p, profile.low_answer_far);
    }
}

Outcome Spacing(const Situation& x) {
    const float d = x.d;
    // Against a crouching opponent.
    if (d < 16.0f && x.other.crouching == 1 && Ready(x.p)) {
        if (Anti_Air(x, true, !x.profile.middle_anti_air_always)) return Outcome::tail;
        if (x.self.crouching == 1) {
            if (Cpu_Attack_Ready_Crouching(x.p) == 1) Cpu_Press_Button(x.p, d < 10.0f ? cpu_punch1 : cpu_kick2);
        } else if (Cpu_Attack_Ready(x.p) == 1) {
            Low_Answer(x);
        }
        return Outcome::tail;
    }
    // Far.
    if (d >= 13.0f) {
        if (d >= 25.0f) {
            Cpu_Charge_Or_Approach(x.p);
        } else if (d >= 16.0f) {
            // In the 16..25 band, a free side jumps in beyond 21; otherwise it starts an approach
            // when random % 200 is 101..199.
            const bool free = Is_Free_To_Act(x.p) == 1;
            if (free && d > 21.0f) {
                Cpu_Jump_Forward(x.p);
            } else if (free && Cpu_Remainder(x.random, 200) > 100) {
                Cpu_Start_Approach(x.p);
            }
        } else if (Ready(x.p)) {
            Cpu_Perform(x.p, Cpu_Draw(x.profile.spacing, x.s));
        }
        return Outcome::tail;
    }
    // Middle: back off to 10.0 while the side may not attack.
    const std::size_t p = At(x.p);
    if (d < 10.0f && cpu_attack_wait[p] != cpu_attack_interval[p]) {
        // The side presses back only below 9.2 or while already walking back, so a walk that has
        // started runs on to 10. At d = 9.5 with no walk, it stands.
        if (d + 0.8f < 10.0f || x.self.move == move_walk_back_a || x.self.move == move_walk_back_b)
            Cpu_Press_Back(x.p);
        return Outcome::tail;
    }
    if (!Ready(x.p)) return Outcome::tail;
    // The dash does not end the step, so the middle table draw below still runs in the same frame.
    if (x.profile.dash_at_retreat && Is_Even(x.s) &&
        (x.other.move == move_walk_back_a || x.other.move == move_walk_back_b || x.other.guard_slide == 1))
        Cpu_Start_Dash(x.p);
    if (d < 10.0f) {
        Cpu_Perform(x.p, Cpu_Draw(x.profile.middle_near, x.s));
    } else {
        Cpu_Perform(x.p, Cpu_Draw(By_Stance(x.profile.middle_far, x.self.stance), x.s));
    }
    return Outcome::tail;
}

// Used under 5.5. Against a standing opponent the anti-air has no distance test but keeps the
// level chance; without a standing attack ready, the side backs off.
Outcome Close(const Situation& x) {
    if (x.other.crouching != 1) {
        if (Anti_Air(x, false, true)) return Outcome::tail;
        if (Cpu_Attack_Ready(x.p) == 1) {
            Cpu_Perform(x.p, Cpu_Draw(x.profile.close_standing, x.s));
        } else {
            Cpu_Press_Back(x.p);
        }
    } else if (x.self.crouching == 1) {
        if (Cpu_Attack_Ready_Crouching(x.p) == 1) Cpu_Perform(x.p, x.profile.close_both_crouching);
    } else if (Cpu_Attack_Ready(x.p) == 1) {
        Cpu_Perform(x.p, Cpu_Draw(Is_Odd(x.random) ? x.profile.close_low_odd : x.profile.close_low_even, x.s));
    } else {
        Cpu_Press_Down(x.p);
    }
    return Outcome::tail;
}

}  // namespace

// Draws entry value mod modulus: a modulus of 4 and a value of 10 give entry 2. An entry outside
// 0..capacity-1 returns a static value-initialised action, so the returned reference never
// dangles.
const Cpu_Action& Cpu_Draw(const Cpu_Table& table, int value) {
    static constexpr Cpu_Action nothing{};
    const int entry = Cpu_Remainder(value, table.modulus);
    if (entry < 0 || entry >= cpu_table_capacity) return nothing;
    return table.entries[static_cast<std::size_t>(entry)];
}

// The stance change is applied before the approach check, so an action replaced by an approach
// still changes stance, and post_by_stance picks its button from the changed stance. near_far and
// low_or_jump read the global fighter_distance, not a Situation.
void Cpu_Perform(int player, const Cpu_Action& action) {
    if (action.act == Cpu_Act::nothing) return;
    Fighter& self = Fighter_Of(player);
    switch (action.change) {
    case Cpu_Stance_Change::keep: break;
    case Cpu_Stance_Change::to_a: self.stance = stance_a; break;
    case Cpu_Stance_Change::to_b: self.stance = stance_b; break;
    case Cpu_Stance_Change::toggle: Cpu_Toggle_Stance(player); break;
    }
    const bool approach_instead =
        (action.instead == Cpu_Approach_Instead::opponent_charging && Opponent_Of(player).move == move_power_charge) ||
        (action.instead == Cpu_Approach_Instead::self_weak && self.power <= 100 && self.life < 50);
    if (approach_instead) {
        Cpu_Start_Approach(player);
        return;
    }
    switch (action.act) {
    case Cpu_Act::nothing: break;
    case Cpu_Act::post: Cpu_Post(player, action.stance, action.command, action.button); break;
    case Cpu_Act::press:
        if (action.down) Cpu_Press_Down(player);
        Cpu_Press_Button(player, action.button);
        break;
    case Cpu_Act::near_far:
        if (action.down) Cpu_Press_Down(player);
        Cpu_Press_Button(player, fighter_distance < 8.5f ? action.button : action.other_button);
        break;
    case Cpu_Act::post_by_stance:
        Cpu_Post(player, -1, action.command, self.stance != stance_a ? action.other_button : action.button);
        break;
    case Cpu_Act::set_move: Set_Move(player, action.move, 1); break;
    case Cpu_Act::low_or_jump: {
        Player_Input& in = player_input[At(player)];
        Cpu_Press_Button(player, cpu_kick2);
        // Beyond 11.5, one frame in three turns the kick into a forward jump and clears the kick2
        // press; other frames add down to it.
        if (fighter_distance > 11.5f) {
            if (frame_counter % 3 == 0) {
                Cpu_Jump_Forward(player);
                in.button_pressed[cpu_kick2] = 0;
            } else {
                Cpu_Press_Down(player);
            }
        }
        break;
    }
    case Cpu_Act::approach: Cpu_Start_Approach(player); break;
    case Cpu_Act::dash: Cpu_Start_Dash(player); break;
    }
}

void Cpu_Think(int player, const Cpu_Profile& profile) {
    // Maps 0 to 1 and 1 to 0. The draw key s is the sum of life, random and interval, so 60 + 7 +
    // 30 gives 97.
    const int opponent = (player + 1) % 2;
    Fighter& self = Fighter_Of(player);
    const int random = cpu_random[At(player)];
    const Situation x{player,
                      opponent,
                      self,
                      Fighter_Of(opponent),
                      fighter_distance,
                      random,
                      self.life + random + cpu_attack_interval[At(player)],
                      profile};

    using Step = Outcome (*)(const Situation&);
    static constexpr std::array<Step, 7> urgent = {Get_Up, In_The_Air, Early_Answers, Power_Command,
                                                   Airborne_Punish, Guard, Low_Rush};
    // The first step that does not return go_on decides the frame. When every step goes on, 5.5
    // splits Spacing from Close, their outcome is ignored, and Tail always runs.
    for (Step step : urgent) {
        switch (step(x)) {
        case Outcome::go_on: continue;
        case Outcome::end: return;
        case Outcome::tail: Tail(x); return;
        }
    }
    if (x.d >= 5.5f) {
        Spacing(x);
    } else {
        Close(x);
    }
    Tail(x);
}
