// The life and power gauges.
#include <algorithm>
#include <array>

#include "fight/round_flow.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

constexpr int power_full = 300;
constexpr int life_bar_sprite = 346;     // what is left
constexpr int damage_bar_sprite = 347;   // the damage still to drain
constexpr int life_bar_y = 20;
constexpr int life_bar_height = 6;
constexpr int left_bar_end = 134;   // player 0 grows leftward from here
constexpr int right_bar_start = 184;  // player 1 grows rightward from here

// Pixels per life point, so a full bar is about the same length at every
// life setting.
float Life_Scale() {
    static constexpr std::array<float, 3> scale = {1.6892f, 1.49047f, 1.23f};
    return scale[static_cast<std::size_t>(std::clamp(damage_level, 1, 3) - 1)];
}

int Bar_Pixels(int points, float scale) { return static_cast<int>(static_cast<float>(points) * scale); }

}  // namespace

void Update_Gauges() {
    for (Fighter& f : fighters) {
        if (f.pending_damage > 0) {
            if (f.drain_delay >= 1) {
                f.drain_delay -= 1;
            } else {
                f.life = std::max(0, f.life - 1);
                f.pending_damage -= 1;
            }
        }
        if (f.power_to_spend > 0) {
            f.power = std::max(0, f.power - 2);
            f.power_to_spend -= 2;
        }
        if (f.power_to_add > 0) {
            f.power = std::min(power_full, f.power + 1);
            f.power_to_add -= 1;
        }
    }
}

void Draw_Life_Gauges() {
    const float scale = Life_Scale();
    for (int player = 0; player < 2; ++player) {
        Fighter& f = Fighter_Of(player);
        if (f.life <= 0) continue;
        // A hit may have taken more than is left; the yellow part never
        // runs past the bar.
        if (f.pending_damage >= f.life) f.pending_damage = f.life;
        const int remaining = f.life - f.pending_damage;
        const int left = Bar_Pixels(remaining, scale);
        const int whole = Bar_Pixels(f.life, scale);
        if (player == 0) {
            const int green_x = static_cast<int>(static_cast<float>(left_bar_end) - static_cast<float>(remaining) * scale);
            const int yellow_x = static_cast<int>(static_cast<float>(left_bar_end) - static_cast<float>(f.life) * scale);
            Draw_Sprite_Scaled_Sized(life_bar_sprite, green_x, life_bar_y, left, life_bar_height);
            Draw_Sprite_Scaled_Sized(damage_bar_sprite, yellow_x, life_bar_y, whole - left, life_bar_height);
        } else {
            Draw_Sprite_Scaled_Sized(life_bar_sprite, right_bar_start, life_bar_y, left, life_bar_height);
            Draw_Sprite_Scaled_Sized(damage_bar_sprite, right_bar_start + left, life_bar_y, whole - left,
                                     life_bar_height);
        }
    }
}
