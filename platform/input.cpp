// Player input: held keys and joysticks into the two input records.
#include "platform/platform.h"

std::array<Player_Input, 2> player_input{};
std::array<Input_Source, 2> input_source{};
std::array<std::uint16_t, 2> raw_pad{0xFFFF, 0xFFFF};

namespace {

// Raw-button bits of raw_pad, cleared while the button is down.
constexpr std::uint16_t raw_a = 0x10;
constexpr std::uint16_t raw_b = 0x20;
constexpr std::uint16_t raw_c = 0x40;
constexpr std::uint16_t raw_d = 0x80;

// Joystick thresholds: left and up need nearly the end of travel.
constexpr std::uint32_t axis_low = 256;
constexpr std::uint32_t axis_high = 36000;

// left, right, up, down, raw a, raw c, raw b, raw d; then the two extra keys.
constexpr std::array<std::array<std::int16_t, 8>, 2> default_key_codes{{
    {'D', 'G', 'R', 'F', VK_TAB, VK_CAPITAL, 'Q', 'A'},
    {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'U', 'J', 'I', 'K'},
}};
constexpr std::array<std::array<std::int16_t, 2>, 2> default_extra_key_codes{{{'W', 'S'}, {'O', 'L'}}};

// The counters only count down; stopping at a floor keeps a long-idle
// counter from wrapping round to a value that reads as a fresh tap.
void Count_Down(std::int16_t& counter) {
    if (counter > input_counter_floor) counter = static_cast<std::int16_t>(counter - 1);
}

bool Key_Held(int code) { return platform_seams.key_held(code); }

// A direction with a tap counter and (for left and right) a run counter.
void Read_Direction(bool held, std::int16_t& held_flag, std::int16_t& was_held, std::int16_t& tap_count,
                    std::int16_t* run_count) {
    if (held) {
        held_flag = 1;
        if (was_held == 0) {
            was_held = 1;
            tap_count = 4;
            if (run_count != nullptr) *run_count = 2;
        } else {
            Count_Down(tap_count);
            if (run_count != nullptr) Count_Down(*run_count);
        }
    } else {
        held_flag = 0;
        Count_Down(tap_count);
        was_held = 0;
    }
}

}  // namespace

void Init_Input() {
    for (int p = 0; p < 2; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // The pads are polled on every read; their device ids are their numbers.
        input_source[i].device = p;
        player_input[i].key_code = default_key_codes[i];
        player_input[i].extra_key_code = default_extra_key_codes[i];
    }
}

void Read_Player_Input(int player) {
    if (player < 0 || player > 1) return;
    const auto p = static_cast<std::size_t>(player);
    Player_Input& in = player_input[p];
    Input_Source& source = input_source[p];

    Joystick_Reading stick;
    std::uint32_t buttons = 0;
    if (source.device != input_device_keyboard_only && source.device != input_device_none) {
        Joystick_Reading reading;
        if (platform_seams.joystick_read(source.device, &reading)) {
            stick = reading;
            buttons = reading.buttons & 0xFu;  // buttons beyond the fourth are not the game's
        }
    }

    std::uint16_t pad = 0xFFFF;
    if (Key_Held(in.key_code[7]) || buttons >= 8) {
        if (buttons > 7) buttons -= 8;
        pad &= static_cast<std::uint16_t>(~(start_mask | raw_d));
    }
    if (Key_Held(in.key_code[6]) || buttons >= 4) {
        if (buttons > 3) buttons -= 4;
        pad &= static_cast<std::uint16_t>(~raw_b);
    }
    if (Key_Held(in.key_code[5]) || buttons >= 2) {
        if (buttons > 1) buttons -= 2;
        pad &= static_cast<std::uint16_t>(~raw_c);
    }
    if (Key_Held(in.key_code[4]) || buttons > 0) {
        if (buttons > 0) buttons -= 1;
        pad &= static_cast<std::uint16_t>(~raw_a);
    }
    raw_pad[p] = pad;

    for (std::size_t e = 0; e < 2; ++e) {
        if (Key_Held(in.extra_key_code[e])) {
            in.extra_pressed[e] = in.extra_held[e] == 0 ? 1 : 0;
            in.extra_held[e] = 1;
        } else {
            in.extra_pressed[e] = 0;
            in.extra_held[e] = 0;
        }
    }

    if ((pad & start_mask) != 0) {
        source.start_was_held = 0;
        in.start_pressed = 0;
        in.start_held = 0;
    } else {
        in.start_pressed = source.start_was_held == 0 ? 1 : 0;
        source.start_was_held = 1;
        in.start_held = 1;
    }

    for (std::size_t b = 0; b < 4; ++b) {
        const std::size_t slot = pressed_slot[b];
        std::int16_t& was_held = source.button_was_held[slot];
        if ((pad & button_masks[p][b]) != 0) {
            was_held = 0;
            in.button_pressed[slot] = 0;
            in.button_held[b] = 0;
        } else {
            in.button_pressed[slot] = was_held == 0 ? 1 : 0;
            was_held = 1;
            in.button_held[b] = 1;
        }
    }

    Read_Direction(Key_Held(in.key_code[0]) || stick.x < axis_low, in.left_held, source.left_was_held,
                   in.left_tap_count, &in.left_run_count);
    Read_Direction(Key_Held(in.key_code[1]) || stick.x > axis_high, in.right_held, source.right_was_held,
                   in.right_tap_count, &in.right_run_count);
    Read_Direction(Key_Held(in.key_code[2]) || stick.y < axis_low, in.up_held, source.up_was_held,
                   in.up_tap_count, nullptr);
    const bool down_first_frame = source.down_was_held == 0;
    const bool down = Key_Held(in.key_code[3]) || stick.y > axis_high;
    Read_Direction(down, in.down_held, source.down_was_held, in.down_tap_count, nullptr);
    if (down && down_first_frame) {
        in.left_run_count = 0;
        in.right_run_count = 0;
    }
}

bool Read_Input_Of(int player) {
    if (player < 0 || player > 1) return false;
    if (input_source[static_cast<std::size_t>(player)].device == input_device_none) {
        Read_No_Device(player);
        return false;
    }
    Read_Player_Input(player);
    return true;
}

bool Read_Screen_Input(int player) {
    Clear_Player_Input(player);
    return Read_Input_Of(player);
}

void Clear_Player_Input(int player) {
    if (player < 0 || player > 1) return;
    Player_Input& in = player_input[static_cast<std::size_t>(player)];
    in.button_pressed = {};
    in.start_pressed = 0;
    in.up_tap_count = 0;
    in.down_tap_count = 0;
    in.left_tap_count = 0;
    in.right_tap_count = 0;
    in.up_held = 0;
    in.down_held = 0;
    in.left_held = 0;
    in.right_held = 0;
    in.button_held = {};
}

void Read_No_Device(int /*player*/) {}
