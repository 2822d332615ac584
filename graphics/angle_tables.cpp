// Whole-degree angle tables. Every rotation and every step along a facing
// looks its sine and cosine up here, so the values must be exactly the ones
// the game was tuned with: each entry is formed in double from a float pi and
// stored as float.
#include <cmath>

#include "graphics/graphics.h"

std::array<float, 360> sin_table{};
std::array<float, 360> cos_table{};
std::array<float, 360> step_sin{};
std::array<float, 360> step_cos{};
std::array<float, 90> arcsin_steps{};

namespace {

// The two tables were built with two different float approximations of pi.
constexpr float degree_table_pi = 3.141592f;
constexpr float step_table_pi = 3.1415927f;
constexpr float step_factor = 0.2f;

double Radians(int degrees, float pi) { return static_cast<double>(degrees) * static_cast<double>(pi) / 180.0; }

float Step_Of(float value) { return static_cast<float>(static_cast<double>(step_factor) * static_cast<double>(value)); }

}  // namespace

int Wrap_Degrees(int degrees) {
    const int wrapped = degrees % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

void Init_Degree_Trig_Tables() {
    for (int d = 0; d < 360; ++d) {
        sin_table[static_cast<std::size_t>(d)] = static_cast<float>(std::sin(Radians(d, degree_table_pi)));
        cos_table[static_cast<std::size_t>(d)] = static_cast<float>(std::cos(Radians(d, degree_table_pi)));
    }
}

int Init_Trig_Tables() {
    for (int d = 0; d < 90; ++d) {
        arcsin_steps[static_cast<std::size_t>(d)] = static_cast<float>(std::sin(Radians(d, step_table_pi)));
    }
    // The sentinel closes the last interval so every ratio in [0, 1] finds one.
    arcsin_steps[0] = 0.0f;
    arcsin_steps[89] = 10.0f;

    auto sine = [](int d) { return static_cast<float>(std::sin(Radians(d, step_table_pi))); };
    auto cosine = [](int d) { return static_cast<float>(std::cos(Radians(d, step_table_pi))); };
    for (int d = 0; d < 360; ++d) {
        step_sin[static_cast<std::size_t>(d)] = Step_Of(sine(d));
        step_cos[static_cast<std::size_t>(d)] = Step_Of(cosine(d));
    }
    // A zero step (or a rounding residue) would stall anything moving along
    // these axes, so they borrow the neighbouring degree.
    step_sin[0] = Step_Of(sine(1));
    step_sin[180] = Step_Of(sine(181));
    step_cos[90] = Step_Of(cosine(89));
    step_cos[270] = Step_Of(cosine(269));
    return 1;
}
