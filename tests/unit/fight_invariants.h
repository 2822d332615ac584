// What must hold after every fight frame, whoever plays: each broken rule is
// named in the returned text, so a long run can stop at the first bad frame
// and say what went wrong.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>

#include "core/flow_state.h"
#include "fight/fight.h"
#include "platform/platform.h"

namespace fight_invariants {

inline bool Finite(float v) { return std::isfinite(v); }

// Every broken invariant of the frame, as text (empty when all hold).
// `life_before` is both fighters' life before the frame.
inline std::string Broken_Invariants(const std::array<int, 2>& life_before) {
    std::ostringstream out;
    for (int p = 0; p < 2; ++p) {
        const Fighter& f = fighters[static_cast<std::size_t>(p)];
        if (f.move < 0 || f.move > 999) out << " p" << p << " move " << f.move;
        if (f.facing < 0 || f.facing > 359) out << " p" << p << " facing " << f.facing;
        if (f.facing_to_opponent != 90 && f.facing_to_opponent != 270) {
            out << " p" << p << " facing_to_opponent " << f.facing_to_opponent;
        }
        if (!Finite(f.pos.x) || !Finite(f.pos.y) || !Finite(f.pos.z) || !Finite(f.height_offset)) {
            out << " p" << p << " position not finite";
        }
        for (std::size_t b = 2; b < fighter_bone_slots; ++b) {
            if (!Finite(f.bone_box.min_x[b]) || !Finite(f.bone_box.max_y[b]) || !Finite(f.bone_box.min_z[b])) {
                out << " p" << p << " box " << b << " not finite";
            }
        }
        if (f.air_frames > 39) out << " p" << p << " air_frames " << f.air_frames;
        if (f.life < 0) out << " p" << p << " life " << f.life;
        if (f.pending_damage < 0) out << " p" << p << " pending " << f.pending_damage;
        if (f.power < 0 || f.power > 300) out << " p" << p << " power " << f.power;
        // Life only rises when a new round starts (its intro shot is set).
        if (f.life > life_before[static_cast<std::size_t>(p)] && intro_shot == -1 && game_mode == MODE_FIGHT) {
            out << " p" << p << " life rose " << life_before[static_cast<std::size_t>(p)] << " -> " << f.life;
        }
    }
    if (game_mode == MODE_FIGHT && fighters[0].facing_to_opponent == fighters[1].facing_to_opponent) {
        out << " both face the same way";
    }
    if (sound_queue.count < 0 || sound_queue.count > sound_queue_capacity) out << " queue " << sound_queue.count;
    if (hit_stop < 0 || hit_stop > 30) out << " hit_stop " << hit_stop;
    return out.str();
}

}  // namespace fight_invariants
