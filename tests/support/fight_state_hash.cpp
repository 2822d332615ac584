/*
 * Turns the fight's globals and the arcade flow's globals into two 64-bit hashes, and sets the
 * fight's globals back to fixed starting values. A local Hasher takes each value by its raw bytes:
 * whole eight-byte words first, then a tail tagged with its length. Fight_State_Hash and
 * Flow_State_Hash each feed a fresh Hasher a fixed list of globals in a fixed order, so a hash
 * depends on that order as well as on the values. Reset_Fight_World writes constants to those
 * fight globals and a few more, and hands the CPU's part to Reset_Cpu_Memory.
 */
#include "core/flow_state.h"
#include "fight/rankings.h"
#include "tests/support/fight_state_hash.h"

#include <cstring>
#include <type_traits>

#include "ai/ai.h"
#include "ai/cpu_internal.h"
#include "assets/assets.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace {

// A multiply-and-fold hash over the object's bytes, eight at a time (the
// fighter records are large and a long run hashes them every frame). Every
// record hashed here is made of 4-byte fields only, so there are no padding
// bytes of undefined value.
class Hasher {
public:
    // Hashes the whole object as one run of bytes, so an array or a record goes in as a single
    // value; returning *this lets one statement chain many values. A 12-byte value, for instance,
    // mixes one full word and then a four-byte tail.
    template <typename T>
    Hasher& operator<<(const T& value) {
        // Types whose bytes hold pointers, such as std::vector or std::string, fail to compile
        // here instead of hashing addresses.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        std::size_t i = 0;
        for (; i + 8 <= sizeof(T); i += 8) {
            std::uint64_t word;
            // memcpy reads the word from any alignment without breaking the aliasing rules.
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        if (i < sizeof(T)) {
            std::memcpy(&tail, bytes + i, sizeof(T) - i);
            // Mixing the byte count in with the tail means a tail of zero bytes still changes the
            // hash. It also means values whose bytes match but whose lengths differ do not mix
            // alike.
            Mix(tail ^ (static_cast<std::uint64_t>(sizeof(T) - i) << 56));
        }
        return *this;
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Mix(std::uint64_t word) {
        // Multiplying by a large odd constant carries each input bit upward; the shift and XOR
        // then fold the high bits back down, so the next word meets a state that all earlier bits
        // have touched.
        hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 29;
    }
    // A fixed non-zero start, so two Hashers fed the same values in the same order return the same
    // result.
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t Fight_State_Hash() {
    Hasher h;
    h << fighters << fighter_distance << height_difference << hit_point << arena_centre << arena_radius
      << right_facing_player << left_facing_player << distance_point << turn_block_frames;
    h << round_state << round_winner << round_finished << intro_shot << intro_counter << joining_player
      << join_countdown << white_flash_frames << skip_next_swap << darken_state << scene_brightness << ko_countdown
      << record_after_ko << ko_replay_pass << round_replay_on << round_replay_wait << replay_camera_setup
      << win_pose_kind << hit_stop << time_rank << ko_copy << round_clock << time_left << clock_reset << time_up
      << time_up_frames << first_attack_caption << first_attack_caption_frames << reversal_caption
      << reversal_caption_frames << replay_pos << replay_end << reversed_controls << reversed_controls_frames;
    h << pending_move << move_pending << launch_time << launch_step_x << launch_step_z << launch_base_height
      << launch_rise << launch_force;
    h << hit_sparks << ground_flash << projectiles << debris << sound_queue << last_channel_sound;
    h << cpu_random << cpu_tick << cpu_attack_wait << cpu_attack_interval << cpu_attack_interval_base
      << cpu_down_hold << cpu_action_history << cpu_command_history << cpu_stance_history << cpu_posted_commands
      << cpu_last_command << cpu_last_stance << cpu_approach << cpu_approach_frames;
    h << camera_focus << camera_target << camera_pitch << camera_yaw << camera_distance << camera_shake
      << camera_eye << camera_pitch_target << camera_yaw_target << camera_wanted_distance << camera_distance_copy
      << camera_view_yaw << camera_preset << camera_preset_frames << ko_camera << camera_high << view_base_angle;
    h << body_centre << model_flash_kind << model_flash_countdown << player_input << frame_counter << game_mode;
    return h.Value();
}

// game_mode, frame_counter and white_flash_frames are fed here and in Fight_State_Hash, so a
// change in any of them moves both hashes.
std::uint64_t Flow_State_Hash() {
    Hasher h;
    h << game_mode << frame_counter << fight_frame_counter << credits << coins_pending << coins_inserted
      << credits_granted << coin_latch << demo_match << title_idle_frames << continue_count << title_setup_pending
      << options_setup_pending << select_setup_pending << player_decided << versus_stage_side << is_human;
    h << selection << character_id << ladder_stage << ladder_order << demo_pair_index << staff_roll_setup_pending;
    h << attract_step << roster_size << select_countdown << select_exit_frames << select_slide
      << select_previous_character << continue_side << continue_zoom_frames << continue_warning_pending
      << second_tick_count << ranking_setup_pending << ranking_frames << ranking_page << options_cursor
      << opening_setup_pending << opening_logo_frames << opening_flash_level << opening_end_frames
      << opening_script_frame << opening_skipped_frames << staff_roll_counter << notice_frames
      << notice_setup_pending;
    h << wins_ranking_character << wins_ranking_wins << time_ranking_character << time_ranking_time;
    h << game_level << game_time << damage_level << rounds_to_win << special_roster << sound_on << coins_per_credit
      << game_fps << button_masks << cd_track;
    h << frames_per_second << frame_period_ms << pace_balance << last_tick << pace_now << white_flash_frames;
    return h.Value();
}

void Reset_Cpu_Memory() {
    cpu_random = {};
    cpu_tick = 0;
    cpu_attack_wait = {};
    // Both players' attack interval and its base start at 70, the one non-zero value among the
    // CPU's fields.
    cpu_attack_interval = cpu_attack_interval_base = {70, 70};
    cpu_down_hold = {};
    // Chained assignment runs right to left: the last variable is cleared, and each one before it
    // copies that value, so the chained variables need assignable types.
    cpu_action_history = cpu_command_history = cpu_stance_history = cpu_posted_commands = {};
    cpu_last_command = cpu_last_stance = {};
    cpu_approach = cpu_approach_frames = {};
}

// Each field gets the constant written for it, not a zero-fill: arena_radius, the facing players,
// intro_shot, scene_brightness, the camera distances and raw_pad start non-zero. It also sets
// replay_ring, input_source, raw_pad, continue_setup_side and swing_chain_settle_pending, which
// Fight_State_Hash does not read.
void Reset_Fight_World() {
    fighters = {};
    fighter_distance = height_difference = 0.0f;
    hit_point = {};
    arena_centre = {};
    arena_radius = 25.0f;
    right_facing_player = 0;
    left_facing_player = 1;
    distance_point = {};
    turn_block_frames = {};
    demo_match = 0;
    round_state = round_winner = round_finished = 0;
    // The screen moments treat intro_shot != -1 as an intro shot under way, so -1 here means none
    // has started.
    continue_setup_side = -1;
    intro_shot = -1;
    intro_counter = joining_player = join_countdown = white_flash_frames = skip_next_swap = darken_state = 0;
    scene_brightness = 255;
    ko_countdown = record_after_ko = ko_replay_pass = round_replay_on = round_replay_wait = 0;
    replay_camera_setup = win_pose_kind = hit_stop = time_rank = 0;
    ko_copy = {};
    round_clock = time_left = clock_reset = time_up = time_up_frames = 0;
    first_attack_caption = first_attack_caption_frames = reversal_caption = reversal_caption_frames = 0;
    replay_ring = {};
    replay_pos = replay_end = 0;
    reversed_controls = reversed_controls_frames = {};
    pending_move = move_pending = {};
    launch_time = launch_step_x = launch_step_z = launch_base_height = launch_rise = launch_force = {};
    hit_sparks = {};
    ground_flash = {};
    projectiles = {};
    debris = {};
    sound_queue = {};
    last_channel_sound = {};
    swing_chain_settle_pending = {};
    Reset_Cpu_Memory();
    camera_focus = camera_target = camera_eye = {};
    camera_pitch = camera_yaw = camera_shake = 0;
    camera_distance = 15.0f;
    camera_pitch_target = camera_yaw_target = camera_view_yaw = 0;
    camera_wanted_distance = 20.0f;
    camera_distance_copy = 15.0f;
    camera_preset = camera_preset_frames = ko_camera = camera_high = view_base_angle = 0;
    body_centre = {};
    model_flash_kind = model_flash_countdown = 0;
    player_input = {};
    input_source = {};
    raw_pad = {0xFFFF, 0xFFFF};
}
