// What each character's CPU routine posts, presses and starts, situation by
// situation; the shared routine supplies the order in which they are tried.
// Table entries are listed by remainder, 0 first.
#include "ai/cpu_internal.h"

namespace {

// Short names for the four buttons, so that each profile row fits on a line.
constexpr int p1 = cpu_punch1;
constexpr int k1 = cpu_kick1;
constexpr int p2 = cpu_punch2;
constexpr int k2 = cpu_kick2;

// The full post: the stance to take (0, 23 or -1), the command id and the button; all other fields
// keep their defaults, so stance change and approach-instead start at keep and never.
constexpr Cpu_Action Post(int stance, int command, int button) {
    Cpu_Action a;
    a.act = Cpu_Act::post;
    a.stance = stance;
    a.command = command;
    a.button = button;
    return a;
}
// A post in the current stance.
constexpr Cpu_Action Keep(int command, int button) { return Post(-1, command, button); }
// A post in the current stance whose button depends on that stance.
constexpr Cpu_Action Keep_By_Stance(int command, int button_in_a, int button_in_b) {
    // The button given first is used in stance_a and the other in stance_b; the command is the
    // same in both.
    Cpu_Action a = Keep(command, button_in_a);
    a.act = Cpu_Act::post_by_stance;
    a.other_button = button_in_b;
    return a;
}
// A bare button press with no command id, so the repeat filter and the cancel filter ignore it.
constexpr Cpu_Action Press(int button) {
    Cpu_Action a;
    a.act = Cpu_Act::press;
    a.button = button;
    return a;
}
// The same press with down held, so the move interpreter reads it as a crouching attack, and the
// driver's down hold then keeps down for three more frames.
constexpr Cpu_Action Down(int button) {
    Cpu_Action a = Press(button);
    a.down = true;
    return a;
}
// The first button within 8.5, the second beyond.
constexpr Cpu_Action Near_Far(int near, int far) {
    // The distance test at 8.5 is made when the action is performed, not when the table is built.
    Cpu_Action a;
    a.act = Cpu_Act::near_far;
    a.button = near;
    a.other_button = far;
    return a;
}
// This adds down to both the near and the far button.
constexpr Cpu_Action Down_Near_Far(int near, int far) {
    Cpu_Action a = Near_Far(near, far);
    a.down = true;
    return a;
}
// Starts move `move` directly through the shared routine, without any presses; the numbers are
// move ids from the fight's tables.
constexpr Cpu_Action Move(int move) {
    Cpu_Action a;
    a.act = Cpu_Act::set_move;
    a.move = move;
    return a;
}
// The actions that carry no data of their own: the low-or-jump choice, the approach and the dash.
constexpr Cpu_Action Act(Cpu_Act act) {
    Cpu_Action a;
    a.act = act;
    return a;
}
constexpr Cpu_Action low_or_jump = Act(Cpu_Act::low_or_jump);
constexpr Cpu_Action approach = Act(Cpu_Act::approach);
constexpr Cpu_Action dash = Act(Cpu_Act::dash);

// The stance change is applied before the action itself, so a post that keeps the stance then
// posts in the new one.
constexpr Cpu_Action Then(Cpu_Stance_Change change, Cpu_Action a) {
    a.change = change;
    return a;
}
// The cell gives way to an approach walk when the named situation holds, and performs its own
// action otherwise.
constexpr Cpu_Action Or_Approach(Cpu_Approach_Instead when, Cpu_Action a) {
    a.instead = when;
    return a;
}

// Fills entries from the front; unnamed entries stay nothing, and more than cpu_table_capacity
// actions fail to compile. Every table here names exactly `modulus` actions, except where it says
// nothing itself.
template <typename... Actions>
constexpr Cpu_Table Table(int modulus, Actions... actions) {
    Cpu_Table t;
    t.modulus = modulus;
    t.entries = {actions...};
    return t;
}
// One is a table of modulus 1, so every value draws its single entry; Both uses one table for both
// stances.
constexpr Cpu_Table One(Cpu_Action a) { return Table(1, a); }
constexpr Cpu_Stance_Tables Both(Cpu_Table t) { return {t, t}; }
// An empty table: modulus 1 with an entry of nothing, so a draw from it never acts.
constexpr Cpu_Table none{};

// The two answers to an attack under way: with down, and without.
constexpr Cpu_Table guard_crouch_near_down = Table(2, Down(p1), Down(p2));
// The down answers for the middle band and for standing always press down with kick2.
constexpr Cpu_Table guard_crouch_mid_down = One(Down(k2));
constexpr Cpu_Table guard_standing_down = One(Down(k2));
// The plain answers have no down: punch1 or punch2 when crouching near, kick1 or kick2 when
// standing, half each.
constexpr Cpu_Table guard_crouch_near_plain = Table(2, Press(p1), Press(p2));
constexpr Cpu_Table guard_standing_plain = Table(2, Press(k1), Press(k2));

// Remainders 0, 1 and 2 pick a low punch1, a standing punch2 and a low kick1, each a third of the
// time.
constexpr Cpu_Table close_standing_ban = Table(3, Down(p1), Press(p2), Down(k1));
// Half approach, half dash, where the dash first takes stance_b.
constexpr Cpu_Table approach_or_dash_in = Table(2, approach, Then(Cpu_Stance_Change::to_b, dash));

}  // namespace

// Ban's near power in stance_b is half command 1 and half command 0. Its spacing table approaches
// on remainders 1..3, so 3 in 5, posts on 0 and dashes on 4. Because it has a last-stage punish,
// its far punish applies only beyond 10.0 on the other stages.
const Cpu_Profile ban_profile{
    .name = "ban",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(One(Post(23, 1, p1))),
    .power_near = {One(Keep(1, p1)), Table(2, Keep(1, p1), Keep(0, p1))},
    .power_far_jump_in = {},
    .punish_far = Post(0, 5, k1),
    .punish_near = Post(23, 4, k1),
    .last_stage_punish = Post(0, 4, p1),
    .guard_crouch_near = guard_crouch_near_down,
    .guard_crouch_mid = guard_crouch_mid_down,
    .guard_standing = guard_standing_down,
    .guard_far = Post(23, 3, p1),
    .low_answer_near = Move(250),
    .low_answer_mid = Move(211),
    .low_answer_far = Post(23, 6, p1),
    .low_answer_far_on_frame = true,
    .low_answer_jump_in = false,
    .spacing = Table(5, Post(23, 3, p1), approach, approach, approach, dash),
    .dash_at_retreat = false,
    .middle_near = Table(5, Near_Far(p2, k2), Near_Far(p1, k2), Down_Near_Far(p2, k2), Move(181), Post(0, 1, k1)),
    .middle_far = {Table(5, low_or_jump, Down(k2), Keep(6, k1), Keep(3, p1), Keep(3, p1)),
                   Table(6, low_or_jump, Down(k2), Down(k2), Keep(5, p1), Keep(4, k1), Post(0, 3, p1))},
    .close_standing = close_standing_ban,
    .close_both_crouching = Press(k2),
    .close_low_odd = One(Move(250)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// In Hana's spacing, remainders 0 and 1 post command 3 unless the opponent is charging, in which
// case they approach. The remaining draws post command 5, approach or dash, one in five each. The
// near middle's last cell posts command 1 with punch1 in stance_a and with kick1 in stance_b.
const Cpu_Profile hana_profile{
    .name = "hana",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(Table(2, Post(0, 0, p1), Post(23, 1, k1))),
    .power_near = {One(Keep(1, p1)), One(Keep(1, k1))},
    .power_far_jump_in = {},
    .punish_far = Post(0, 4, p1),
    .punish_near = Post(0, 4, p1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_down,
    .guard_crouch_mid = guard_crouch_mid_down,
    .guard_standing = guard_standing_down,
    .guard_far = Post(0, 5, k1),
    .low_answer_near = Move(188),
    .low_answer_mid = Move(188),
    .low_answer_far = Post(0, 5, k1),
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = Table(5, Or_Approach(Cpu_Approach_Instead::opponent_charging, Post(0, 3, p1)),
                     Or_Approach(Cpu_Approach_Instead::opponent_charging, Post(0, 3, p1)), Post(0, 5, k1), approach,
                     dash),
    .dash_at_retreat = false,
    .middle_near = Table(5, Near_Far(p2, k2), Near_Far(p1, k2), Down_Near_Far(p2, k2), Move(188),
                         Keep_By_Stance(1, p1, k1)),
    .middle_far = {Table(5, low_or_jump, Down(k2), Keep(6, p1), Keep(0, p1), Keep(0, p1)),
                   Table(6, low_or_jump, Down(k2), Move(217), Keep(4, k1), Keep(0, p1), Keep(1, k1))},
    .close_standing = close_standing_ban,
    .close_both_crouching = Press(k2),
    .close_low_odd = One(Move(188)),
    .close_low_even = One(Down(k2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

namespace {
// The stance is toggled first; then, unless the opponent is charging, the post follows in the new
// stance, and otherwise an approach walk takes its place.
constexpr Cpu_Action Toggle_Then_Unless_Charging(Cpu_Action post) {
    return Then(Cpu_Stance_Change::toggle, Or_Approach(Cpu_Approach_Instead::opponent_charging, post));
}
}  // namespace

// Kaiden has no middle-band guard answer, because guard_crouch_mid is the empty table. Its spacing
// table has modulus 4: remainders 0 and 1 toggle the stance and post command 6, 2 approaches and 3
// dashes.
const Cpu_Profile kaiden_profile{
    .name = "kaiden",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(Table(2, Post(0, 1, p1), Post(23, 0, k1))),
    .power_near = Both(One(Keep(0, p1))),
    .power_far_jump_in = {},
    .punish_far = Post(0, 4, p1),
    .punish_near = Post(0, 4, p1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = Post(0, 6, p1),
    .low_answer_near = Move(188),
    .low_answer_mid = Move(188),
    .low_answer_far = Post(0, 6, p1),
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = Table(4, Toggle_Then_Unless_Charging(Keep(6, p1)), Toggle_Then_Unless_Charging(Keep(6, p1)), approach,
                     dash),
    .dash_at_retreat = false,
    .middle_near = Table(5, Near_Far(p2, k2), Near_Far(p1, k2), Down_Near_Far(p2, k2), Post(0, 3, p1), Post(0, 0, p1)),
    .middle_far = {Table(6, low_or_jump, Down(k2), Keep(3, k1), Keep(3, k1), Keep(5, p1), Keep(5, p1)),
                   Table(6, low_or_jump, Down(k2), Move(188), Keep(3, p1), Keep(5, p1), Post(0, 3, p1))},
    .close_standing = close_standing_ban,
    .close_both_crouching = Press(k2),
    .close_low_odd = One(Move(188)),
    .close_low_even = One(Down(k2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// Eunyu has no far guard answer and answers a far crouching opponent with an approach. It dashes
// at a retreating opponent. Its stance_b middle table has 7 cells, the third of which toggles the
// stance before starting the move.
const Cpu_Profile eunyu_profile{
    .name = "eunyu",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(One(Post(23, 0, p1))),
    .power_near = {Table(2, Keep(0, p1), Keep(0, k1)), One(Keep(0, k1))},
    .power_far_jump_in = {},
    .punish_far = Post(0, 4, k1),
    .punish_near = Post(0, 4, k1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_down,
    .guard_crouch_mid = guard_crouch_mid_down,
    .guard_standing = guard_standing_down,
    .guard_far = {},
    .low_answer_near = Move(211),
    .low_answer_mid = Move(211),
    .low_answer_far = approach,
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = approach_or_dash_in,
    .dash_at_retreat = true,
    .middle_near = Table(5, Near_Far(p2, k2), Near_Far(p1, k2), Down_Near_Far(p2, k2), Post(23, 3, p1), Post(0, 5, k1)),
    .middle_far = {Table(6, low_or_jump, Down(k2), Keep(3, k1), Keep(3, k1), Keep(5, k1), Keep(5, k1)),
                   Table(7, low_or_jump, Down(k2), Then(Cpu_Stance_Change::toggle, Move(211)), Keep(3, p1),
                         Keep(3, p1), Keep(3, k1), Keep(3, k1))},
    .close_standing = Table(2, Down(p1), Press(k2)),
    .close_both_crouching = Press(p2),
    .close_low_odd = Table(3, Move(211), Post(23, 3, p1), Post(0, 3, p1)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// Half of Bruce's far power draws do nothing, but an opponent jumping in always gets the same
// command 0 post with kick1. His middle tables have no low-or-jump cell, and the move cell
// switches to the other stance first.
const Cpu_Profile bruce_profile{
    .name = "bruce",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(Table(2, Post(0, 0, k1), Cpu_Action{})),
    .power_near = {One(Keep(0, p1)), Table(2, Keep(0, p1), Keep(0, k1))},
    .power_far_jump_in = Post(0, 0, k1),
    .punish_far = Post(23, 4, k1),
    .punish_near = Post(23, 4, k1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = Post(23, 3, p1),
    .low_answer_near = Post(0, 3, p1),
    .low_answer_mid = Move(211),
    .low_answer_far = approach,
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = approach_or_dash_in,
    .dash_at_retreat = true,
    .middle_near = Table(4, Near_Far(p2, k2), Near_Far(p1, k2), Down_Near_Far(p2, k2), Move(211)),
    .middle_far = {Table(5, Down(k2), Then(Cpu_Stance_Change::to_b, Move(211)), Keep(3, p1), Keep(6, p1), Keep(6, k1)),
                   Table(5, Down(k2), Then(Cpu_Stance_Change::to_a, Move(211)), Keep(3, k1), Keep(6, k1), Keep(4, k1))},
    .close_standing = Table(2, Down(p1), Press(k2)),
    .close_both_crouching = Press(p2),
    .close_low_odd = One(Move(211)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// Honoka takes only the two early answers, and the middle anti-air ignores game_level. Her close
// standing answer is always punch2, and her stance_a middle table has modulus 4 and no low-or-jump
// cell.
const Cpu_Profile honoka_profile{
    .name = "honoka",
    .all_early_answers = false,
    .power_key = Cpu_Key::random,
    .power_far = {One(Keep(1, p1)), Table(2, Keep(0, p1), Keep(1, p1))},
    .power_near = Both(One(Post(0, 0, p1))),
    .power_far_jump_in = {},
    .punish_far = Post(23, 4, p1),
    .punish_near = Post(23, 4, p1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = {},
    .low_answer_near = Move(211),
    .low_answer_mid = Move(211),
    .low_answer_far = approach,
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = approach_or_dash_in,
    .dash_at_retreat = false,
    .middle_near = Table(5, Post(0, 5, p1), Near_Far(p2, k2), Move(216), Post(23, 3, p1), Post(0, 3, k1)),
    .middle_far = {Table(4, Move(181), Down(k2), Keep(6, k1), Keep(5, k1)),
                   Table(7, low_or_jump, Down(k2), Post(0, 6, k1), Keep(7, k1), Keep(7, k1), Keep(6, p1), Keep(6, p1))},
    .close_standing = One(Press(p2)),
    .close_both_crouching = Press(k2),
    .close_low_odd = One(Move(211)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = true,
    .hold_down_in_tail = false,
};

// Rabalt draws power cells on the attack interval instead of cpu_random, so the same interval
// always picks the same cell: interval 70 with modulus 2 gives remainder 0, which is command 1 in
// stance_a and command 0 with kick1 in stance_b. His far and near power tables are identical.
const Cpu_Profile rabalt_profile{
    .name = "rabalt",
    .all_early_answers = true,
    .power_key = Cpu_Key::attack_interval,
    .power_far = {Table(2, Keep(1, p1), Keep(0, p1)), Table(2, Keep(0, k1), Keep(0, p1))},
    .power_near = {Table(2, Keep(1, p1), Keep(0, p1)), Table(2, Keep(0, k1), Keep(0, p1))},
    .power_far_jump_in = {},
    .punish_far = Post(0, 4, k1),
    .punish_near = Post(0, 4, k1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = Post(0, 6, p1),
    .low_answer_near = Move(188),
    .low_answer_mid = Post(0, 3, p1),
    .low_answer_far = Post(0, 3, p1),
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = true,
    .spacing = Table(4, Toggle_Then_Unless_Charging(Keep(3, p1)), Toggle_Then_Unless_Charging(Keep(3, p1)), approach,
                     dash),
    .dash_at_retreat = false,
    .middle_near = Table(4, Down_Near_Far(p2, k2), Move(188), Keep(3, k1), Post(23, 5, k1)),
    .middle_far = {Table(7, low_or_jump, Down(k2), Down(k2), Keep(3, k1), Keep(3, k1), Keep(4, k1), Keep(4, k1)),
                   Table(6, low_or_jump, Down(k2), Down(k2), Down(k2), Keep(3, p1), Keep(5, k1))},
    .close_standing = Table(3, Press(k2), Press(p2), Down(k1)),
    .close_both_crouching = Press(k2),
    .close_low_odd = One(Move(188)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// Reimei's stance_a middle table spreads 9 cells over five commands and weighs commands 6, 5 and 3
// two cells each. His close low answer on an odd draw picks the move, or command 6 in stance 0 or
// stance 23, a third each.
const Cpu_Profile reimei_profile{
    .name = "reimei",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(One(Keep(0, k1))),
    .power_near = Both(One(Keep(0, p1))),
    .power_far_jump_in = {},
    .punish_far = Post(23, 4, p1),
    .punish_near = Post(23, 4, p1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = {},
    .low_answer_near = Move(211),
    .low_answer_mid = Move(211),
    .low_answer_far = approach,
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = approach_or_dash_in,
    .dash_at_retreat = false,
    .middle_near = Table(5, Post(0, 5, p1), Down_Near_Far(p2, k2), Move(188), Post(23, 3, p1), Post(0, 5, k1)),
    .middle_far = {Table(9, low_or_jump, Down(k2), Keep(6, k1), Keep(6, k1), Keep(5, k1), Keep(5, k1), Keep(3, k1),
                         Keep(3, k1), Keep(7, k1)),
                   Table(7, low_or_jump, Down(k2), Post(0, 3, k1), Keep(3, p1), Keep(3, p1), Keep(6, p1), Keep(6, p1))},
    .close_standing = Table(3, Post(0, 3, p1), Post(23, 3, p1), Down(p2)),
    .close_both_crouching = Press(k2),
    .close_low_odd = Table(3, Move(211), Post(0, 6, p1), Post(23, 6, p1)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// Robot's stance_b middle table fills all ten cells, and half of them post command 7 with kick1.
// Neither middle table has a low-or-jump cell. Near power is drawn three ways between command 0
// posts.
const Cpu_Profile robot_profile{
    .name = "robot",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(One(Post(23, 0, k1))),
    .power_near = Both(Table(3, Post(0, 0, p1), Post(0, 0, k1), Post(23, 0, p1))),
    .power_far_jump_in = {},
    .punish_far = Post(0, 4, k1),
    .punish_near = Post(0, 4, k1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = {},
    .low_answer_near = Move(211),
    .low_answer_mid = Move(211),
    .low_answer_far = approach,
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = approach_or_dash_in,
    .dash_at_retreat = true,
    .middle_near = Table(5, Near_Far(p1, k2), Down_Near_Far(p2, k2), Move(181), Post(23, 3, p1), Post(0, 3, p1)),
    .middle_far = {Table(6, Down(k2), Keep(6, p1), Keep(6, p1), Keep(5, k1), Keep(5, k1), Keep(5, k1)),
                   Table(10, Keep(3, p1), Keep(3, p1), Down(k2), Down(k2), Keep(6, p1), Keep(7, k1), Keep(7, k1),
                         Keep(7, k1), Keep(7, k1), Keep(7, k1))},
    .close_standing = Table(2, Down(p1), Press(k2)),
    .close_both_crouching = Press(k2),
    .close_low_odd = Table(3, Move(211), Post(23, 3, p1), Post(0, 3, p1)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = false,
};

// Crow's spacing posts command 3 unless this side is weak, in which case it approaches; this side
// also holds down in the tail. His near middle table has 6 cells, and his far and near punishes
// differ in both stance and command.
const Cpu_Profile crow_profile{
    .name = "crow",
    .all_early_answers = true,
    .power_key = Cpu_Key::random,
    .power_far = Both(One(Post(0, 0, p1))),
    .power_near = Both(One(Post(23, 0, p1))),
    .power_far_jump_in = {},
    .punish_far = Post(0, 5, k1),
    .punish_near = Post(23, 4, p1),
    .last_stage_punish = {},
    .guard_crouch_near = guard_crouch_near_plain,
    .guard_crouch_mid = none,
    .guard_standing = guard_standing_plain,
    .guard_far = Post(23, 3, p1),
    .low_answer_near = Move(188),
    .low_answer_mid = Move(211),
    .low_answer_far = Post(23, 3, k1),
    .low_answer_far_on_frame = false,
    .low_answer_jump_in = false,
    .spacing = Table(3, Or_Approach(Cpu_Approach_Instead::self_weak, Post(23, 3, k1)), approach, dash),
    .dash_at_retreat = false,
    .middle_near = Table(6, Post(23, 4, p1), Post(23, 5, p1), Down_Near_Far(p2, k2), Post(0, 3, p1), Post(0, 1, k1),
                         Move(188)),
    .middle_far = {Table(5, low_or_jump, Down(k2), Move(211), Keep(3, p1), Keep(3, p1)),
                   Table(8, low_or_jump, Down(k2), Move(211), Keep(5, p1), Keep(5, p1), Keep(5, p1), Keep(3, p1),
                         Keep(6, p1))},
    .close_standing = close_standing_ban,
    .close_both_crouching = Press(k2),
    .close_low_odd = One(Move(188)),
    .close_low_even = One(Down(p2)),
    .middle_anti_air_always = false,
    .hold_down_in_tail = true,
};

// Each routine only binds its profile to the shared Cpu_Think, and Cpu_Routine_Of maps character
// ids onto these ten.
void Cpu_Think_Ban(int player) { Cpu_Think(player, ban_profile); }
void Cpu_Think_Hana(int player) { Cpu_Think(player, hana_profile); }
void Cpu_Think_Kaiden(int player) { Cpu_Think(player, kaiden_profile); }
void Cpu_Think_Eunyu(int player) { Cpu_Think(player, eunyu_profile); }
void Cpu_Think_Bruce(int player) { Cpu_Think(player, bruce_profile); }
void Cpu_Think_Honoka(int player) { Cpu_Think(player, honoka_profile); }
void Cpu_Think_Rabalt(int player) { Cpu_Think(player, rabalt_profile); }
void Cpu_Think_Reimei(int player) { Cpu_Think(player, reimei_profile); }
void Cpu_Think_Robot(int player) { Cpu_Think(player, robot_profile); }
void Cpu_Think_Crow(int player) { Cpu_Think(player, crow_profile); }
