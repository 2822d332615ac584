// How far apart the generated attacks land, measured the way the fight
// measures it: two characters from the pack stand a given distance apart,
// the attacker starts the move with Set_Move and the real per-frame routine
// runs until the move is over. Each attack must land from the far edge of
// the distance band the CPU picks it in, and miss from a step beyond, so
// a CPU side's choices connect and its whiffs stay whiffs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/unit/fight_pack.h"

namespace {

using namespace fight_pack;

Fighter& F(int p) { return fighters[static_cast<std::size_t>(p)]; }

class Content_Reach : public Pack_Fight {
protected:
    // A fresh round with the attacker (player 0) and the defender standing
    // `distance` apart on the fight line, both idle; the defender crouches
    // (holding down) when asked to.
    static void Stand_Apart(float distance, bool defender_crouches) {
        Release_All();
        Init_Round();
        Skip_Intro();
        // A new round leaves the last blow's push-back running.
        for (int p = 0; p < 2; ++p) F(p).push_frames = F(p).pull_frames = 0;
        // The round's first frames settle the bodies on their anchors.
        Step(4);
        // Moved with their last posed body centres, which the fight keeps
        // bodies in place by.
        for (int p = 0; p < 2; ++p) {
            const float shift = (p == 0 ? -distance : distance) / 2.0f - F(p).pos.x;
            F(p).pos.x += shift;
            body_centre[static_cast<std::size_t>(p)].x += shift;
        }
        if (defender_crouches) {
            Hold({keys[1].down});
            ASSERT_TRUE(Step_Until([] { return F(1).move == 32; }, 30));
        } else {
            Step();
        }
        ASSERT_NEAR(fighter_distance, distance, 0.01f);
    }

    // Plays `move` from the stand; true when the defender was hit (or grabbed).
    static bool Lands(int move, bool attacker_crouches) {
        const int life = F(1).life;
        if (attacker_crouches) F(0).crouching = 1;
        Set_Move(0, move, 1);
        const int length = F(0).move_last_frame[static_cast<std::size_t>(move)] -
                           F(0).move_first_frame[static_cast<std::size_t>(move)];
        for (int i = 0; i <= length + 2 && F(0).move == move; ++i) {
            Step();
            if (F(1).pending_damage > 0 || F(1).life < life || F(1).action_lock == 1) return true;
        }
        return false;
    }
};

struct Reach_Case {
    int move;
    float distance;
    bool hits;
    bool attacker_crouches = false;
    bool defender_crouches = false;
};

// Band edges: the quick buttons close in to 5.5, the strong punch to 8.5,
// the strong kick to 11, the directional attacks to 13. The misses lie a
// dash step beyond: an arm's guard held out adds a little reach against
// some bodies.
constexpr std::array<Reach_Case, 44> reach_cases{{
    {180, 5.5f, true},  {180, 7.5f, false},
    {210, 5.5f, true},  {210, 7.5f, false},
    {37, 5.5f, true, true},  {37, 7.5f, false, true},
    {38, 5.5f, true, true},  {38, 7.5f, false, true},
    {240, 8.5f, true},  {240, 11.0f, false},
    {241, 8.5f, true},  {241, 11.0f, false},
    {39, 8.5f, true, true},  {39, 11.0f, false, true},
    {290, 11.0f, true}, {290, 14.0f, false},
    {242, 11.0f, true}, {242, 14.0f, false},
    {40, 11.0f, true, true}, {40, 14.0f, false, true},
    {181, 13.0f, true}, {181, 16.0f, false},
    {188, 13.0f, true}, {188, 16.0f, false},
    {189, 13.0f, true}, {189, 16.0f, false},
    {211, 13.0f, true}, {211, 16.0f, false},
    {216, 13.0f, true}, {216, 16.0f, false},
    {217, 13.0f, true}, {217, 16.0f, false},
    {250, 13.0f, true}, {250, 16.0f, false},
    // The lunges carry the body into a close opponent without passing it.
    {211, 4.5f, true},  {250, 4.5f, true},  {217, 4.5f, true}, {290, 4.5f, true},
    // The low attacks the CPU answers a crouching opponent with.
    {211, 13.0f, true, false, true}, {250, 9.5f, true, false, true}, {188, 13.0f, true, false, true},
    {40, 11.0f, true, true, true},  {38, 5.5f, true, true, true}, {37, 5.5f, true, true, true},
}};

// Pairs of model rows: heavy against light, weapon bearers, a second costume.
constexpr std::array<std::array<int, 2>, 4> pairs{{{0, 8}, {8, 1}, {5, 13}, {21, 6}}};

TEST_F(Content_Reach, AttacksLandFromTheEdgeOfTheirBandAndMissFromBeyond) {
    for (const auto& rows : pairs) {
        Load_Match(rows[0], rows[1]);
        for (const Reach_Case& c : reach_cases) {
            SCOPED_TRACE("rows " + std::to_string(rows[0]) + " against " + std::to_string(rows[1]) + ", move " +
                         std::to_string(c.move) + " from " + std::to_string(c.distance));
            ASSERT_NO_FATAL_FAILURE(Stand_Apart(c.distance, c.defender_crouches));
            EXPECT_EQ(Lands(c.move, c.attacker_crouches), c.hits);
        }
        TearDown();
    }
}

// A standing side that holds back guards every mid and high blow, and a CPU
// side guards them whenever it stands: Robot's kick command 5, the command
// it posts most from the middle range, sweeps low so that it gets through,
// from anywhere in that range. Its punch command 3 stays a mid kick and
// shows the guard holding.
TEST_F(Content_Reach, RobotsMiddleRangeKickCommandSweepsUnderAStandingGuard) {
    constexpr int robot_row = 8;
    constexpr int kick_command_5 = 228;
    constexpr int punch_command_3 = 226;
    Load_Match(robot_row, 0);
    for (const float d : {10.0f, 13.0f}) {
        for (const auto& [move, lands] : {std::pair{kick_command_5, true}, std::pair{punch_command_3, false}}) {
            SCOPED_TRACE("move " + std::to_string(move) + " from " + std::to_string(d));
            ASSERT_NO_FATAL_FAILURE(Stand_Apart(d, false));
            Hold({keys[1].right});  // back, for the side on the right
            EXPECT_EQ(Lands(move, false), lands);
        }
    }
}

}  // namespace
