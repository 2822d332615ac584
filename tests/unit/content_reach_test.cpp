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

    // Plays `move` from the stand; true when the defender was hit (or
    // grabbed) for more than `chip` points.
    static bool Lands(int move, bool attacker_crouches, int chip = 0) {
        const int life = F(1).life;
        if (attacker_crouches) F(0).crouching = 1;
        Set_Move(0, move, 1);
        const int length = F(0).move_last_frame[static_cast<std::size_t>(move)] -
                           F(0).move_first_frame[static_cast<std::size_t>(move)];
        for (int i = 0; i <= length + 2 && F(0).move == move; ++i) {
            Step();
            if (life - F(1).life + F(1).pending_damage > chip || F(1).action_lock == 1) return true;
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
// side guards them whenever it stands. The command blows each routine posts
// most from the middle range sweep low so that they get through, from
// anywhere in the band they are posted in: Robot's kick command 5 and Ban's
// kick commands 6 and 4 from 10 to 13 apart, Crow's punch command 4 from 5.5
// to 10.
// Robot's punch command 3 stays a mid kick and shows the guard holding. A
// guarded projectile still chips a point, so a blow counts only above that.
TEST_F(Content_Reach, MiddleRangeCommandSweepsGetUnderAStandingGuard) {
    struct Sweep_Case {
        int row;
        int move;
        std::array<float, 2> band;
        bool lands;
    };
    constexpr int ban_row = 0, robot_row = 8, crow_row = 9;
    constexpr int guarded_chip = 1;
    constexpr std::array<Sweep_Case, 5> sweeps{{
        {robot_row, 228, {10.0f, 13.0f}, true},
        {robot_row, 226, {10.0f, 13.0f}, false},
        {ban_row, 192, {10.0f, 13.0f}, true},
        {ban_row, 267, {10.0f, 13.0f}, true},
        {crow_row, 268, {6.0f, 9.5f}, true},
    }};
    for (const Sweep_Case& c : sweeps) {
        Load_Match(c.row, c.row == ban_row ? 8 : 0);
        for (const float d : c.band) {
            SCOPED_TRACE("row " + std::to_string(c.row) + ", move " + std::to_string(c.move) + " from " +
                         std::to_string(d));
            ASSERT_NO_FATAL_FAILURE(Stand_Apart(d, false));
            Hold({keys[1].right});  // back, for the side on the right
            EXPECT_EQ(Lands(c.move, false, guarded_chip), c.lands);
        }
        TearDown();
    }
}

// Ban's and Crow's routines post their command 3 grab from the middle range
// (10 to 13 apart) and beyond, and Crow posts its power grab from there too:
// each grab lunges in and seizes from anywhere in that range, and still
// catches nothing from 16 apart.
TEST_F(Content_Reach, GrabsPostedFromTheMiddleRangeSeizeFromThere) {
    constexpr int ban_row = 0, crow_row = 9;
    constexpr int command_3_grab = 220, crow_power_grab = 221;
    struct Grab_Case {
        int row;
        int move;
    };
    constexpr std::array<Grab_Case, 3> grabs{{{ban_row, command_3_grab}, {crow_row, command_3_grab},
                                              {crow_row, crow_power_grab}}};
    for (const Grab_Case& g : grabs) {
        Load_Match(g.row, 8);
        for (const auto& [d, lands] : {std::pair{10.0f, true}, std::pair{13.0f, true}, std::pair{16.0f, false}}) {
            SCOPED_TRACE("row " + std::to_string(g.row) + ", move " + std::to_string(g.move) + " from " +
                         std::to_string(d));
            ASSERT_NO_FATAL_FAILURE(Stand_Apart(d, false));
            EXPECT_EQ(Lands(g.move, false), lands);
        }
        TearDown();
    }
}

// Eunyu's routine answers every jump, near or far, with its kick command 4,
// the heavy low sweep Ban's kick command 6 also is; Eunyu's lands for half
// the damage.
TEST_F(Content_Reach, EunyusAnswerSweepDealsHalfTheHeavySweep) {
    constexpr int ban_row = 0, eunyu_row = 3;
    constexpr int sweep = 192;
    struct Sweep_Damage {
        int row;
        int damage;
    };
    for (const Sweep_Damage& c : {Sweep_Damage{ban_row, 12}, Sweep_Damage{eunyu_row, 6}}) {
        Load_Match(c.row, 8);
        SCOPED_TRACE("row " + std::to_string(c.row));
        ASSERT_NO_FATAL_FAILURE(Stand_Apart(11.0f, false));
        const int life = F(1).life;
        ASSERT_TRUE(Lands(sweep, false));
        Step(2);
        EXPECT_EQ(life - F(1).life + F(1).pending_damage, c.damage);
        TearDown();
    }
}

}  // namespace
