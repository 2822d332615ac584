// Inside the CPU opponent: the virtual buttons, the decision helpers the
// character routines are built from, and the per-character profiles that
// drive the one shared routine.
#pragma once

#include <array>
#include <cstdint>

#include "ai/ai.h"
#include "core/flow_state.h"

// The four attack buttons, in the order of the input record's words.
inline constexpr int cpu_punch1 = 0;
inline constexpr int cpu_kick1 = 1;
inline constexpr int cpu_punch2 = 2;
inline constexpr int cpu_kick2 = 3;

// The approach walk, per player.
extern std::array<int, 2> cpu_approach;
extern std::array<int, 2> cpu_approach_frames;

// ---------------------------------------------------------------------------
// Virtual buttons.
void Cpu_Press_Button(int player, int button);
void Cpu_Press_Down(int player);
// Sets the forward flag (and clears back) whatever the move; the jumps use it.
void Cpu_Hold_Forward(int player);
// "Post": stance (when not -1), command id and the button.
void Cpu_Post(int player, int stance, int command, int button);

// ---------------------------------------------------------------------------
// Driver pieces.
void Cpu_Drop_Attack_Input(int player);
void Cpu_Reset_Attack_Wait(int player);
void Cpu_Hold_Down(int player);
void Cpu_Avoid_Repeat(int player);
// Whether Cpu_Avoid_Repeat would take back an attack posted with `command`.
bool Cpu_Repeat_Would_Drop(int player, int command);
void Cpu_Cancel_Command(int player);
// Any attack press empties the wait; otherwise it fills up to the interval.
void Cpu_Update_Attack_Wait(int player);

// ---------------------------------------------------------------------------
// Decision helpers.
int Cpu_Attack_Ready(int player);
int Cpu_Attack_Ready_Crouching(int player);
int Cpu_Air_Attack_Ready(int player);
void Cpu_Press_Forward(int player);
void Cpu_Press_Back(int player);
// A jump's presses: up with forward or back held, and the air attack armed.
// Jumping at the opponent from whatever move presses them alone; the two
// regular jumps start from settled standing moves and re-anchor the body.
enum class Cpu_Direction : std::uint8_t { forward, back };
void Cpu_Press_Jump(int player, Cpu_Direction direction);
void Cpu_Jump_Forward(int player);
void Cpu_Jump_Back(int player);
void Cpu_Start_Dash(int player);
void Cpu_Start_Back_Dash(int player);
void Cpu_Start_Approach(int player);
void Cpu_Continue_Approach(int player);
void Cpu_Toggle_Stance(int player);
int Cpu_Respond_From_Table(int player);
int Cpu_Evade_Hold(int player);
int Cpu_Avoid_Projectile(int player);
int Cpu_Punish_Dash(int player);
void Cpu_Evade(int player);
void Cpu_Down_Response(int player, int opponent);
void Cpu_Charge_Or_Approach(int player);
// Whether the side's character has a move for `command` with `button`, the
// way the move interpreter looks it up in `command_table`.
bool Cpu_Command_Has_Move(int player, int command, int button);

// value % modulus for a non-negative value, else -1 ("nothing"): every
// weighted draw goes through here so odd data can never index below a table.
constexpr int Cpu_Remainder(int value, int modulus) {
    if (value < 0 || modulus < 1) return -1;
    return value % modulus;
}

// ---------------------------------------------------------------------------
// Profiles. An action is one cell of a character's tables.
enum class Cpu_Act : std::uint8_t {
    nothing,
    post,         // (stance, command, button)
    press,        // button, with down when `down`
    near_far,     // button if d < 8.5, else other_button; with down when `down`
    post_by_stance,  // (keep, command, button) in stance_a, other_button in stance_b
    set_move,     // Set_Move(move)
    low_or_jump,  // kick2; beyond 11.5 with down, or a forward jump one frame in three
    approach,
    dash,
};
// to_a and to_b take stance_a and stance_b.
enum class Cpu_Stance_Change : std::uint8_t { keep, to_a, to_b, toggle };
// Cells that give way to an approach walk in a given situation.
enum class Cpu_Approach_Instead : std::uint8_t { never, opponent_charging, self_weak };

struct Cpu_Action {
    Cpu_Act act = Cpu_Act::nothing;
    int stance = -1;  // post: the stance to take, -1 to keep it
    int command = -1;
    int button = -1;
    int other_button = -1;
    bool down = false;
    int move = -1;
    Cpu_Stance_Change change = Cpu_Stance_Change::keep;  // applied first
    Cpu_Approach_Instead instead = Cpu_Approach_Instead::never;
};

inline constexpr int cpu_table_capacity = 10;
// A weighted table: entry value % modulus.
struct Cpu_Table {
    int modulus = 1;
    std::array<Cpu_Action, cpu_table_capacity> entries{};
};
// One table for stance_a and one for stance_b.
struct Cpu_Stance_Tables {
    Cpu_Table in_stance_a;
    Cpu_Table in_stance_b;
};

enum class Cpu_Key : std::uint8_t { random, attack_interval };

struct Cpu_Profile {
    const char* name;
    // Early answers: all four, or only the chain follow-up and the hold evasion.
    bool all_early_answers;
    // Power command, drawn on `power_key`: d >= 10.0 and d < 10.0.
    Cpu_Key power_key;
    Cpu_Stance_Tables power_far;
    Cpu_Stance_Tables power_near;
    // Far power post for an opponent jumping in, whatever the draw.
    Cpu_Action power_far_jump_in;
    // Airborne punish: d >= 10.0 and d < 10.0.
    Cpu_Action punish_far;
    Cpu_Action punish_near;
    // The last ladder stage's own punish; a side that has one punishes from
    // beyond 10.0 only (not at 10.0) on the other stages.
    Cpu_Action last_stage_punish;
    // Answers to an attack under way, by S: crouching ready d < 10.0 and
    // 10.0..13.0, standing ready; and the post at d >= 13.0.
    Cpu_Table guard_crouch_near;
    Cpu_Table guard_crouch_mid;
    Cpu_Table guard_standing;
    Cpu_Action guard_far;
    // A standing-ready side against a crouching opponent at 5.5..16.0.
    Cpu_Action low_answer_near;  // d < 10.0
    Cpu_Action low_answer_mid;   // 10.0..13.0
    Cpu_Action low_answer_far;   // 13.0..16.0
    bool low_answer_far_on_frame;   // the far answer only when frame_counter % 20 > 10
    bool low_answer_jump_in;        // below 14.5 one draw in three jumps at the opponent
    // 13.0..16.0 when ready, by S.
    Cpu_Table spacing;
    // Dashes in on an opponent walking back or sliding in guard (S even).
    bool dash_at_retreat;
    // Middle range tables, by S: d < 10.0, and 10.0..13.0 by stance.
    Cpu_Table middle_near;
    Cpu_Stance_Tables middle_far;
    // Close range, by S: opponent standing (standing ready), both crouching
    // (crouching ready), opponent crouching with cpu_random odd and even.
    Cpu_Table close_standing;
    Cpu_Action close_both_crouching;
    Cpu_Table close_low_odd;
    Cpu_Table close_low_even;
    // Chances and the tail.
    bool middle_anti_air_always;  // no game_level chance in the 5.5..8.5 anti-air
    bool hold_down_in_tail;
};

extern const Cpu_Profile ban_profile;
extern const Cpu_Profile hana_profile;
extern const Cpu_Profile kaiden_profile;
extern const Cpu_Profile eunyu_profile;
extern const Cpu_Profile bruce_profile;
extern const Cpu_Profile honoka_profile;
extern const Cpu_Profile rabalt_profile;
extern const Cpu_Profile reimei_profile;
extern const Cpu_Profile robot_profile;
extern const Cpu_Profile crow_profile;

// The shared routine and the actions it performs.
void Cpu_Think(int player, const Cpu_Profile& profile);
void Cpu_Perform(int player, const Cpu_Action& action);
// The table's action for value, or nothing.
const Cpu_Action& Cpu_Draw(const Cpu_Table& table, int value);

// The ten character routines.
void Cpu_Think_Ban(int player);
void Cpu_Think_Hana(int player);
void Cpu_Think_Kaiden(int player);
void Cpu_Think_Eunyu(int player);
void Cpu_Think_Bruce(int player);
void Cpu_Think_Honoka(int player);
void Cpu_Think_Rabalt(int player);
void Cpu_Think_Reimei(int player);
void Cpu_Think_Robot(int player);
void Cpu_Think_Crow(int player);

using Cpu_Routine = void (*)(int player);
// The routine for a character id, or nullptr when no routine plays it.
Cpu_Routine Cpu_Routine_Of(int character);
