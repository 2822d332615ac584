#include "tests/support/fight_state_hash.h"

#include <cstring>
#include <type_traits>

#include "ai/ai.h"
#include "fight/fight.h"
#include "graphics/fight_camera.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// FNV-1a over the object's bytes. Every record hashed here is made of 4-byte
// fields only, so there are no padding bytes of undefined value.
class Hasher {
public:
    template <typename T>
    Hasher& operator<<(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) {
            hash_ ^= b;
            hash_ *= 1099511628211ull;
        }
        return *this;
    }
    std::uint64_t Value() const { return hash_; }

private:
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
      << cpu_last_command << cpu_last_stance;
    h << camera_focus << camera_target << camera_pitch << camera_yaw << camera_distance << camera_shake
      << camera_eye << camera_pitch_target << camera_yaw_target << camera_wanted_distance << camera_distance_copy
      << camera_view_yaw << camera_preset << camera_preset_frames << ko_camera << camera_high << view_base_angle;
    h << body_centre << model_flash_kind << model_flash_countdown << player_input << frame_counter << game_mode;
    return h.Value();
}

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
    round_state = round_winner = round_finished = 0;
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
    cpu_random = {};
    cpu_tick = 0;
    cpu_attack_wait = {};
    cpu_attack_interval = cpu_attack_interval_base = {70, 70};
    cpu_down_hold = {};
    cpu_action_history = cpu_command_history = cpu_stance_history = cpu_posted_commands = {};
    cpu_last_command = cpu_last_stance = {};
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
