// A synthetic frame layout for the move control and sequencer tests: every
// move 0..669 owns frames Frame_First(m)..Frame_First(m) + 15 of a timeline
// that is otherwise empty, and the two jumps 9 and 21 share one long range
// (the data gives them the same frames). Link and alt frames are 0 unless a
// test sets them. The fixture saves and restores the timelines and resets
// every global the move code reads or writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ai/ai.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "fight/fight_camera.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"

inline constexpr int frames_move_span = 20;
inline constexpr int frames_move_length = 15;
inline constexpr int frames_laid_out = 670;
inline constexpr int frames_jump_first = 13400;
inline constexpr int frames_jump_last = 13460;

constexpr int Frame_First(int move) {
    return move == 9 || move == 21 ? frames_jump_first : 10 + frames_move_span * move;
}
constexpr int Frame_Last(int move) {
    return move == 9 || move == 21 ? frames_jump_last : Frame_First(move) + frames_move_length;
}

class Move_Frames_Fixture : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void SetUp() override {
        saved_timeline_ = std::make_unique<Timelines>(motion_timeline);
        Reset();
    }

    // A fresh fight state; table-driven tests call it before every case.
    static void Reset() {
        for (auto& timeline : motion_timeline) timeline.fill(Timeline_Frame{});
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Reset_Globals();
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            for (int m = 0; m < frames_laid_out; ++m) Give(p, m, Frame_First(m), Frame_Last(m));
            f.life = 100;
            f.down_hold = 1;
            f.first_bone = 2;
            f.last_bone = 20;
            Place(p, 22, Frame_First(22) + 1);
        }
        fighters[0].pos = {-5.0f, 3.2f, 0.0f};
        fighters[1].pos = {5.0f, 3.2f, 0.0f};
        fighters[0].facing = fighters[0].facing_to_opponent = 90;
        fighters[1].facing = fighters[1].facing_to_opponent = 270;
    }

    void TearDown() override {
        motion_timeline = *saved_timeline_;
        Reset_Globals();
    }

    static void Reset_Globals() {
        Reset_Fight_World();
        character_id = {0, 0};
        frame_counter = 0;
        bone_box_centre = {};
        jiggle_amplitude = {};
        jiggle_direction = {};
        jiggle_offset = {};
    }

    static void Give(int p, int move, int first, int last, int alt = 0, int link = 0) {
        Fighter& f = Fighter_Of(p);
        const auto i = static_cast<std::size_t>(move);
        f.move_first_frame[i] = first;
        f.move_last_frame[i] = last;
        f.move_alt_first_frame[i] = alt;
        f.move_followup_frame[i] = link;
    }
    static void Remove(int p, int move) { Give(p, move, 0, 0); }
    static void Place(int p, int move, int frame) {
        Fighter_Of(p).move = move;
        Fighter_Of(p).frame_cursor = frame;
    }
    static void Set_Attack_Value(int p, int frame, int value) {
        motion_timeline[static_cast<std::size_t>(p)][static_cast<std::size_t>(frame)].timeline_attack =
            static_cast<std::int16_t>(value);
    }
    static Player_Input& Input(int p) { return player_input[static_cast<std::size_t>(p)]; }

    // The queued sounds as (channel, id), oldest first.
    static std::vector<std::pair<int, int>> Queued() {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < sound_queue.count; ++i) {
            const Queued_Sound& s = sound_queue.entries[static_cast<std::size_t>(i)];
            out.emplace_back(s.channel, s.id);
        }
        return out;
    }

private:
    using Timelines = std::array<std::array<Timeline_Frame, timeline_frame_count>, 2>;
    std::unique_ptr<Timelines> saved_timeline_;
};

// The pressed flags are stored punch1, kick1, punch2, kick2.
inline constexpr int pressed_punch1 = 0;
inline constexpr int pressed_kick1 = 1;
inline constexpr int pressed_punch2 = 2;
inline constexpr int pressed_kick2 = 3;
