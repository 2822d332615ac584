// Move control: Set_Move, the move-state predicates, the voices, and the
// knock-down and get-up routines.
#include <cstddef>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_names.h"
#include "fight/moves.h"
#include "fight/placement.h"
#include "fight/replay.h"
#include "fight/round_flow.h"
#include "platform/platform.h"

namespace {

constexpr int missing_move_tries = 3;
constexpr int short_throw_frames = 80;  // a throw shorter than this gets the close framing

// Every table lookup by move number is guarded by this range check, and Is_Missing counts any
// number outside it as missing.
bool Is_Move_Number(int move) { return move >= 0 && move < move_count; }

std::size_t Index(int move) { return static_cast<std::size_t>(move); }

// A move counts as missing when its first frame is below 1 or its last frame lies past
// last_timeline_frame, so its frames are not in the loaded timeline.
bool Is_Missing(const Fighter& f, int move) {
    if (!Is_Move_Number(move)) return true;
    return f.move_first_frame[Index(move)] < 1 || f.move_last_frame[Index(move)] > last_timeline_frame;
}

// Length in timeline frames. There is no range check here, so callers pass a move number that
// Set_Move has already checked.
int Move_Length(const Fighter& f, int move) {
    return f.move_last_frame[Index(move)] - f.move_first_frame[Index(move)];
}

int Character_Of(int player) { return character_id[static_cast<std::size_t>(player)]; }

// The camera framing of a throw: a random wide framing, or the close one for
// a short throw.
void Start_Throw_Scene(const Fighter& f, int move) {
    // The wide framing is preset 2, 3 or 4, taken from frame_counter mod 3; for example
    // frame_counter 7 gives 7 % 3 + 2 = 3. Zeroing camera_preset_frames restarts the preset's
    // timing, and a throw shorter than 80 frames then overrides the choice with preset 1.
    camera_preset = (frame_counter % 3) + 2;
    camera_preset_frames = 0;
    if (Move_Length(f, move) < short_throw_frames) camera_preset = 1;
}

// The length sets the variant: under 81 frames it is 1 with preset 1; from 81 to 100 it is 1 or 3
// (frame_counter 5 gives 2 * 1 + 1 = 3); longer moves get 1 to 4. The move lists that follow run
// afterwards, so they override both values.
void Start_Super_Scene(Fighter& f, int move) {
    camera_preset = (frame_counter % 3) + 2;
    camera_preset_frames = 0;
    f.cinematic = 1;
    const int length = Move_Length(f, move);
    if (length < 81) {
        f.camera_variant = 1;
        camera_preset = 1;
    } else if (length < 101) {
        f.camera_variant = 2 * (frame_counter % 2) + 1;
    } else {
        f.camera_variant = (frame_counter % 4) + 1;
    }
    // Moves whose scene only reads well from one framing.
    if (Is_One_Of(move, {340, 341, 350, 355})) {
        camera_preset = 3;
        f.camera_variant = 3;
    } else if (Is_One_Of(move, {343, 348, 349, 351, 354, 357, 363, 365, 367, 371})) {
        f.camera_variant = 4;
    } else if (move == 344) {
        f.camera_variant = 2;
    } else if (move == 361 || move == 369) {
        camera_preset = 2;
        f.camera_variant = 2;
    } else if (move == 362 || move == 370) {
        camera_preset = 4;
        f.camera_variant = 2;
    }
}

// Only the first matching branch runs. The final branch zeroes push_frames, so each listed move
// keeps the push_frames it had.
void Set_Move_Flags(int player, Fighter& f, int move) {
    if (move == move_crouch_punch1) {
        ++f.hold_repeats;
    } else if (Is_One_Of(move, {move_crouch_kick2, move_kick2_b, move_wake_up_attack})) {
        Attack_Voice(player, 1);
    } else if (Is_One_Of(move, {move_throw_a, 104, 118})) {
        Start_Throw_Scene(f, move);
        f.cinematic = 1;
        const int character = Character_Of(player);
        // This runs after Start_Throw_Scene, so characters 2 and 3 get a wide framing even for a
        // short throw.
        if (character == 2 || character == 3) camera_preset = (frame_counter % 3) + 2;
    } else if (move == move_throw_b) {
        Start_Throw_Scene(f, move);
        f.cinematic = 1;
        // For character 6 this fixed framing replaces whatever Start_Throw_Scene chose.
        if (Character_Of(player) == 6) {
            camera_preset = 3;
            f.camera_variant = 2;
        }
    } else if (move == move_punch1) {
        ++f.grab_repeats;
    } else if (Is_One_Of(move, {move_punch2, move_punch2_b, move_air_kick2_moving, move_air_kick2_still})) {
        Attack_Voice(player, 0);
    } else if (Is_Between(move, move_cinematic_throw_first, move_cinematic_throw_last)) {
        Start_Super_Scene(f, move);
    } else if (Is_Between(move, move_grab_follow_first, move_grab_follow_last)) {
        f.grab_attack = 1;
    } else {
        f.push_frames = 0;
    }
}

// Adds one of the fighter's two throw bonuses to attack_damage and queues a button sound with
// first argument 2 * player; the voices use 2 * player + 1. A move in none of the lists returns
// before anything changes.
void Add_Throw_Bonus(int player, Fighter& f, int move) {
    struct Throw_Row {
        bool bonus_b;
        int sound;
    };
    Throw_Row row{};
    if (Is_One_Of(move, {37, 43, 180, 181, 188, 189, 325, 326})) {
        row = {false, sound_light_button};
    } else if (Is_One_Of(move, {38, 210, 211, 214, 216, 217, 219, 229})) {
        row = {true, sound_light_button};
    } else if (Is_One_Of(move, {39, 44, 240, 250, 263, 264, 265, 285, 327, 328})) {
        row = {false, sound_heavy_button};
    } else if (Is_One_Of(move, {40, 289, 290, 291, 296, 297, 298, 317, 319})) {
        row = {true, sound_heavy_button};
    } else {
        return;
    }
    // The bonus is added on top of the current damage, not assigned, so each call adds it again;
    // Set_Move calls this once per started move.
    f.attack_damage += row.bonus_b ? f.throw_bonus_b : f.throw_bonus_a;
    Queue_Sound(2 * player, row.sound);
}

// The sound numbers of one voice; variant 0 or 1 picks between the two attack sounds or the two
// hurt sounds.
struct Voice_Row {
    int attack_0, attack_1, hurt_0, hurt_1;
};
// By character id; the last four are the later characters that share a
// voice with an earlier one, and the boss has none.
constexpr std::array<Voice_Row, 14> voice_table{{
    {16, 16, 17, 17},     // 0
    {30, 31, 57, 33},     // 1
    {43, 45, 46, 47},     // 2
    {56, 56, 57, 58},     // 3
    {61, 64, 64, 65},     // 4
    {71, 72, 73, 74},     // 5
    {89, 90, 91, 88},     // 6
    {103, 104, 105, 106}, // 7
    {109, 111, 112, 107}, // 8
    {123, 124, 125, 125}, // 9
    {56, 56, 57, 58},     // 10
    {16, 16, 17, 17},     // 11
    {103, 104, 105, 106}, // 12
    {123, 124, 125, 125}, // 13
}};

// Returns null for a character id outside 0..13, and both voice functions then queue nothing.
const Voice_Row* Voice_Of(int player) {
    const int character = Character_Of(player);
    if (character < 0 || character >= static_cast<int>(voice_table.size())) return nullptr;
    return &voice_table[static_cast<std::size_t>(character)];
}

enum class Posture { standing, crouching };

// Free to act in a posture: in a move of that posture from which anything
// may start. A yes clears the flags of whatever the fighter did before (a
// standing yes also ends the crouch), so the answer is asked where it is
// used and never kept.
int Free_To_Act(int player, Posture posture) {
    Fighter& f = Fighter_Of(player);
    const int m = f.move;
    // Standing: a standing rest, a jump from air frame 38 on, a dash, a landing, the stand-up, or
    // a standing guard whose push has ended. Crouching: crouching down, crouching, or a crouching
    // guard whose push has ended.
    const bool free =
        posture == Posture::standing
            ? Is_Standing_Rest(m) || (Is_Jump(m) && f.air_frames >= 38) ||
                  Is_One_Of(m, {move_dash_forward, move_dash_back, move_land_a, move_land_b, move_stand_up}) ||
                  (m == move_guard_standing && f.push_frames == 0)
            : m == move_crouch_down || m == move_crouching || (m == move_guard_crouching && f.push_frames == 0);
    if (!free) return 0;
    // A crouching yes leaves the crouch flag set, so the crouch carries on.
    if (posture == Posture::standing) f.crouching = 0;
    f.airborne = 0;
    f.jump_direction = 0;
    f.getting_up = 0;
    f.attack_started = 0;
    return 1;
}

// Called while the fighter lies on the floor. In round state 1 it starts the round-end replay; in
// round state 0 it holds one frame and then starts the rise.
void Wait_On_Floor(int player, int rise) {
    Fighter& f = Fighter_Of(player);
    if (round_state == 1) {
        // The loser lies on the floor: the knock-out is over and the
        // round-end replay begins. The demo has no replay: its knock-out
        // countdown ends it, and a replay would run on into the match end.
        if (demo_match != 0) return;
        round_state = 2;
        // Marks the current recording position as the end of the replay.
        replay_end = replay_pos;
        round_replay_on = 1;
        round_replay_wait = 0;
        return;
    }
    if (round_state != 0) return;
    // On the first call down_hold goes from 0 to 1 and frame_cursor steps back one frame; on the
    // next call down_hold is 1 and the rise starts.
    if (f.down_hold < 1) {
        ++f.down_hold;
        --f.frame_cursor;
        return;
    }
    Start_Move_Directly(f, rise);
    f.lying = 0;
    f.getting_up = 1;
}

}  // namespace

// Sets only the move and its first frame: no range check, fallback, flags or anchoring as in
// Set_Move, so the caller must pass a move that exists.
void Start_Move_Directly(Fighter& fighter, int move) {
    fighter.move = move;
    fighter.frame_cursor = fighter.move_first_frame[static_cast<std::size_t>(move)];
}

void Set_Move(int player, int move, int from_first) {
    Fighter& f = Fighter_Of(player);
    // The crouch flag survives only for moves numbered from move_crouch_punch1 to
    // move_crouch_kick2.
    if (!Is_Between(move, move_crouch_punch1, move_crouch_kick2)) f.crouching = 0;
    f.attack_started = 1;
    // A pending turn is settled only on the ground; in the air it stays pending.
    if (f.turn_pending == 1 && f.airborne == 0 && f.facing != f.facing_to_opponent) {
        f.turn_pending = 0;
        f.facing = f.facing_to_opponent;
    }
    // f.move still holds the move being left, so this re-anchors a fighter coming out of a dash.
    if (Is_One_Of(f.move, {move_dash_forward, move_dash_back, move_dash_forward_alt})) Apply_Root_Anchor(player);

    // For example, a missing move with punch2 pressed becomes move_punch2; if that is missing too,
    // each later try returns move_punch2 again, so the loop stops after three tries.
    for (int tries = 0; tries < missing_move_tries && Is_Missing(f, move); ++tries) {
        move = Fallback_Move(player, move);
    }
    // A move number outside the tables cannot be started at all.
    if (!Is_Move_Number(move)) return;

    // In stance_b the punch2 and kick2 moves swap to their _b forms, but only when those forms
    // have frames (first frame above 1).
    if (f.stance == stance_b) {
        if (move == move_punch2 && f.move_first_frame[Index(move_punch2_b)] > 1) move = move_punch2_b;
        else if (move == move_kick2 && f.move_first_frame[Index(move_kick2_b)] > 1) move = move_kick2_b;
    }
    f.move = move;

    const int alt = f.move_alt_first_frame[Index(move)];
    // The alternate start frame is used unless from_first is 1, the move has no alternate start
    // (0), or a super is active.
    if (from_first != 1 && alt != 0 && f.super_active != 1) {
        f.frame_cursor = alt;
    } else {
        f.frame_cursor = f.move_first_frame[Index(move)];
    }

    Set_Move_Flags(player, f, move);
    Add_Throw_Bonus(player, f, move);
    // The directional button moves chain like a motion command's move.
    if (Is_One_Of(move, {move_punch1_forward, move_punch1_down_forward, move_punch1_back, move_kick1_down_forward,
                         move_kick1_back, move_kick1_forward}))
        f.in_command_move = 1;

    // cinematic may have just been set by Set_Move_Flags; the opponent is then re-anchored so both
    // fighters are placed for the scene.
    if (f.cinematic > 0) {
        const int opponent = (player + 1) % 2;
        Apply_Root_Anchor(opponent);
        Reanchor_After_Move(opponent);
    }
    Save_Root_Anchor(player);
}

// Checks the pressed flags in the order punch1, punch2, kick1, kick2 (indexes 0, 2, 1, 3) and
// returns the move unchanged when none is pressed.
int Fallback_Move(int player, int move) {
    const Player_Input& input = player_input[static_cast<std::size_t>(player)];
    // The pressed flags are stored punch1, kick1, punch2, kick2.
    if (input.button_pressed[0] == 1) return move_punch1;
    if (input.button_pressed[2] == 1) return move_punch2;
    if (input.button_pressed[1] == 1) return move_kick1;
    if (input.button_pressed[3] == 1) return move_kick2;
    return move;
}

int Is_Free_To_Act(int player) { return Free_To_Act(player, Posture::standing); }

int Is_Free_To_Act_Crouching(int player) { return Free_To_Act(player, Posture::crouching); }

int Is_Down_And_Alive(int player) {
    const Fighter& f = Fighter_Of(player);
    // True only for a fighter still alive, in a lying move, who has been held on the floor at
    // least once.
    return f.down_hold >= 1 && Is_Lying(f.move) && f.life > 0 ? 1 : 0;
}

int Can_Attack_In_Air(int player) {
    const Fighter& f = Fighter_Of(player);
    // An air attack is allowed only between air frames 4 and 35 and only while air_attack_ready is
    // 1.
    return Is_Jump(f.move) && Is_Between(f.air_frames, 4, 35) && f.air_attack_ready == 1 ? 1 : 0;
}

void Attack_Voice(int player, int variant) {
    const Voice_Row* voice = Voice_Of(player);
    // A variant other than 0 or 1 queues nothing.
    if (voice == nullptr || (variant != 0 && variant != 1)) return;
    Queue_Sound(2 * player + 1, variant == 0 ? voice->attack_0 : voice->attack_1);
}

void Hurt_Voice(int player, int variant) {
    const Voice_Row* voice = Voice_Of(player);
    if (voice == nullptr || (variant != 0 && variant != 1)) return;
    // With reduced voice cues every hurt plays the first hurt sound.
    if (voice_cues_reduced == 1) variant = 0;
    Queue_Sound(2 * player + 1, variant == 0 ? voice->hurt_0 : voice->hurt_1);
}

void Start_Get_Up(int player, int direction, int follow_up) {
    Fighter& f = Fighter_Of(player);
    // Set_Move may settle a pending turn, so the rise is chosen first.
    const int rise = f.turn_pending == 1 ? move_get_up_turned : move_get_up;
    f.lying = 0;
    f.getting_up = 1;
    // Direction -1 plays the back roll first and queues the rise after it; in either case
    // follow_up is queued last.
    if (direction == -1) {
        Set_Move(player, move_roll_back, 1);
        Queue_Follow_Up(player, rise);
    } else {
        Set_Move(player, rise, 1);
    }
    Queue_Follow_Up(player, follow_up);
}

// On the first call the fighter holds a frame with down_invulnerable set; each later call clears
// the flag.
void Hold_Down_Frame(int player) {
    Fighter& f = Fighter_Of(player);
    if (f.down_hold < 1) {
        ++f.down_hold;
        --f.frame_cursor;
        f.floored = 0;
        f.down_invulnerable = 1;
    } else {
        f.down_invulnerable = 0;
    }
}

// Both get-up routines share Wait_On_Floor and differ only in the rise move they start.
void Down_Get_Up(int player) { Wait_On_Floor(player, move_get_up); }

void Down_Get_Up_Turning(int player) { Wait_On_Floor(player, move_get_up_turned); }
