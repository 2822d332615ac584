// Frame events: attacks started by body part with their kind, class and
// damage, sound cues, thrown projectiles, the probe-point hit test and its
// eligibility rules, projectile hits and the see-through drain.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "combat_fixture.h"
#include "core/flow_state.h"
#include "fight/fight_names.h"

namespace {

using combat_test::Combat;
using combat_test::First;
using combat_test::Set_Box;

// Scratch timeline frames no move of the fixture uses.
constexpr int scratch = 12000;

// Runs Process_Frame_Events for one fighter over hand-built timeline frames and checks the attack,
// damage, sound, projectile and hit state it leaves behind. Attack_Frame writes an empty frame at
// scratch and the event frame after it, then puts the cursor on the event frame, so the step
// always sees a change of event code. Probe_At shrinks bone 5 of a() to one point and
// Target_Unit_Cube gives d() a unit cube at one bone, so each hit test comes down to a point
// inside or outside a box. A landing is read as hit_stop becoming nonzero. Case loops call SetUp
// again by hand to reset the fixture before each case.
class Frame_Events : public Combat {
protected:
    // The attacker's cursor on a frame with event `bone` and attack value
    // `value`, after a frame with no event.
    void Attack_Frame(int bone, int value) {
        // The empty frame in front makes the event frame count as the start of a new run.
        Frame(0, scratch) = {};
        Frame(0, scratch + 1).timeline_event = static_cast<std::int16_t>(bone);
        Frame(0, scratch + 1).timeline_attack = static_cast<std::int16_t>(value);
        a().frame_cursor = scratch + 1;
    }
    // The attacker's bone 5 shrunk to one point.
    static void Probe_At(Position_3 point) { Set_Box(a(), 5, point, point); }
    // The defender's bone 3 as the unit cube at the origin.
    static void Target_Unit_Cube(int bone = 3) { Set_Box(d(), bone, {0, 0, 0}, {1, 1, 1}); }
    // A landed hit sets hit_stop, so any nonzero value is taken as a landing.
    static bool Landed() { return hit_stop != 0; }
};

// After an event 0, the events 5, 5, 5, 6, 6, 9 start an attack, with one power point, on the
// first frame of each run: frames 1, 4 and 6. Repeats of the same bone start nothing. Attack value
// 104 yields kind 4 at level 1.
TEST_F(Frame_Events, OneAttackPerRunOfACodeAndANewOneOnEachChangeOfBone) {
    const int events[] = {0, 5, 5, 5, 6, 6, 9};
    const bool starts[] = {false, true, false, false, true, false, true};
    for (int i = 0; i < 7; ++i) {
        Frame(0, scratch + i).timeline_event = static_cast<std::int16_t>(events[i]);
        Frame(0, scratch + i).timeline_attack = 104;
    }
    for (int i = 1; i < 7; ++i) {
        a().frame_cursor = scratch + i;
        a().attack_live = 0;  // spent on the frame before
        a().power_to_add = 0;
        Process_Frame_Events(0);
        EXPECT_EQ(a().attack_live == 1, starts[i]) << "frame " << i;
        EXPECT_EQ(a().power_to_add == 1, starts[i]) << "frame " << i;
    }
    EXPECT_EQ(a().attack_kind, 4);
    EXPECT_EQ(a().attack_level, 1);
}

// Event 1 with attack -1, after a frame on bone 5, clears the live attack, the super startup flag
// and the level.
TEST_F(Frame_Events, AFrameWithoutABoneEndsALiveAttack) {
    Frame(0, scratch).timeline_event = 5;
    Frame(0, scratch + 1).timeline_event = 1;
    Frame(0, scratch + 1).timeline_attack = -1;
    a().frame_cursor = scratch + 1;
    a().attack_live = 1;
    a().super_startup = 1;
    a().attack_level = 3;
    Process_Frame_Events(0);
    EXPECT_EQ(a().attack_live, 0);
    EXPECT_EQ(a().super_startup, 0);
    EXPECT_EQ(a().attack_level, 0);
}

TEST_F(Frame_Events, NoAttackWhileLockedOrLyingNorOnABoneTheSkeletonLacks) {
    // The three cases are action_lock set, lying set, and bone 22. None of them makes an attack
    // live or adds power.
    for (int c = 0; c < 3; ++c) {
        SetUp();
        if (c == 0) a().action_lock = 1;
        if (c == 1) a().lying = 1;
        Attack_Frame(c == 2 ? 22 : 5, 1);
        Process_Frame_Events(0);
        EXPECT_EQ(a().attack_live, 0) << c;
        EXPECT_EQ(a().power_to_add, 0) << c;
    }
}

// On bone 8 the values 5, 17, 38, 39 and 40 start nothing, add no power and keep the earlier
// damage of 9. Values 38, 39 and 40 also light a mode 1 trail on bone 8 of kind 0, 1 and 2
// respectively.
TEST_F(Frame_Events, MarkerValuesNeverMakeAnAttackLiveNorAddPower) {
    struct Case {
        int value;
        int trail_kind;  // -1: no trail
    };
    for (const Case& c : {Case{5, -1}, Case{17, -1}, Case{38, 0}, Case{39, 1}, Case{40, 2}}) {
        SetUp();
        a().attack_damage = 9;
        Attack_Frame(8, c.value);
        Process_Frame_Events(0);
        EXPECT_EQ(a().attack_live, 0) << c.value;
        EXPECT_EQ(a().attack_started, 0) << c.value;
        EXPECT_EQ(a().power_to_add, 0) << c.value;
        EXPECT_EQ(a().attack_damage, 9) << c.value << ": the last attack's damage stays";
        EXPECT_EQ(a().part_trail_active[8], c.trail_kind >= 0 ? 1 : 0) << c.value;
        if (c.trail_kind >= 0) {
            EXPECT_EQ(a().part_trail_kind[8], c.trail_kind) << c.value;
            EXPECT_EQ(a().part_trail_mode[8], 1) << c.value;
        }
    }
}

// Values 17, 18 and 19 spawn spark types 7, 4 and 7 at the centre of bone 6's box: (1,2,3) to
// (3,4,5) gives (2,3,4).
TEST_F(Frame_Events, SparkKindsAndSparksAtTheAttackingPart) {
    struct Case {
        int value, spark;
    };
    for (const Case& c : {Case{17, 7}, Case{18, 4}, Case{19, 7}}) {
        SetUp();
        Set_Box(a(), 6, {1, 2, 3}, {3, 4, 5});
        Attack_Frame(6, c.value);
        Process_Frame_Events(0);
        EXPECT_EQ(hit_sparks[0].active, 1) << c.value;
        EXPECT_EQ(hit_sparks[0].type, c.spark) << c.value;
        EXPECT_EQ(hit_sparks[0].x, 2.0f);
        EXPECT_EQ(hit_sparks[0].y, 3.0f);
        EXPECT_EQ(hit_sparks[0].z, 4.0f);
    }
}

// Each row gives a kind and a frame_counter, and the class, pull flag and damage that follow from
// them. Kinds 35, 36 and 43 depend on frame_counter: for example, kind 35 gives damage 2 at frame
// 3 and 1 at frame 4.
TEST_F(Frame_Events, KindGivesClassPullAndDamage) {
    struct Case {
        int kind, frame_counter, hit_class, pull, damage;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 4},    {1, 0, 1, 0, 3},    {2, 0, 2, 0, 4},    {3, 0, 3, 0, 3},    {4, 0, 1, 0, 5},
        {6, 0, 6, 0, 7},    {10, 0, 1, 0, 10},  {11, 0, 2, 0, 10},  {12, 0, 3, 0, 12},  {13, 0, 1, 1, 2},
        {14, 0, 2, 1, 2},   {15, 0, 3, 1, 2},   {16, 0, 16, 0, 2},  {18, 0, 1, 0, 1},   {20, 0, 20, 0, 7},
        {26, 0, 1, 1, 2},   {28, 0, 4, 0, 3},   {30, 0, 4, 0, 10},  {31, 0, 4, 0, 15},  {32, 0, 4, 0, 35},
        {33, 0, 2, 0, 10},  {34, 0, 1, 0, 7},   {41, 0, 1, 1, 9},   {37, 0, 1, 0, 7},
        {35, 3, 1, 1, 2},   {35, 4, 1, 1, 1},   {36, 6, 3, 1, 2},   {36, 7, 3, 1, 1},
        {43, 2, 1, 0, 5},   {43, 5, 1, 0, 8},   {43, 27, 1, 0, 10}, {43, 8, 1, 0, 13},  {43, 9, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        frame_counter = c.frame_counter;
        // Preset to the opposite of the expected value, so the step must actually write the flag.
        a().pull_attack = 1 - c.pull;
        Attack_Frame(9, c.kind);
        Process_Frame_Events(0);
        EXPECT_EQ(a().attack_class, c.hit_class) << "kind " << c.kind;
        EXPECT_EQ(a().pull_attack, c.pull) << "kind " << c.kind;
        EXPECT_EQ(a().attack_damage, c.damage) << "kind " << c.kind << " at " << c.frame_counter;
    }
}

// Level 5 halves the kind's damage, truncating: 510 gives 10 / 2 = 5 and 503 gives 3 / 2 = 1. Move
// 180 forces damage 1 whatever the value, and move 37 depends on frame_counter. A CPU fighter at
// ladder_stage 10 gets half as much again, truncated: 10 becomes 15, kind 1's 3 becomes 4, and 510
// goes 5 then 7. A person, or stage 9, keeps 10.
TEST_F(Frame_Events, DamageByLevelMoveAndTheLastStage) {
    struct Case {
        const char* name;
        int value, move, frame_counter, stage, human, damage;
    };
    const Case cases[] = {
        {"level 5 halves", 510, 22, 0, 0, 1, 5},
        {"level 5 halves, truncated", 503, 22, 0, 0, 1, 1},
        {"move 180 ignores kind and level", 510, 180, 0, 0, 1, 1},
        {"move 37 by the frame counter", 510, 37, 1, 0, 1, 2},
        {"CPU at the last stage", 10, 22, 0, 10, 0, 15},
        {"CPU at the last stage, truncated", 1, 22, 0, 10, 0, 4},
        {"CPU halved then raised", 510, 22, 0, 10, 0, 7},
        {"a person at the last stage", 10, 22, 0, 10, 1, 10},
        {"CPU before the last stage", 10, 22, 0, 9, 0, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        a().move = c.move;
        frame_counter = c.frame_counter;
        ladder_stage = c.stage;
        is_human[0] = c.human;
        Attack_Frame(9, c.value);
        Process_Frame_Events(0);
        EXPECT_EQ(a().attack_damage, c.damage) << c.name;
    }
}

// At the last stage a marker frame raises the damage it keeps once more: a
// marker on a new bone right after a blow of 10 leaves it at 22.
TEST_F(Frame_Events, AMarkerAfterABlowAtTheLastStageRaisesItsDamageAgain) {
    ladder_stage = 10;
    is_human[0] = 0;
    Frame(0, scratch) = {};
    Frame(0, scratch + 1).timeline_event = 9;
    Frame(0, scratch + 1).timeline_attack = 10;
    Frame(0, scratch + 2).timeline_event = 3;
    Frame(0, scratch + 2).timeline_attack = 5;
    a().frame_cursor = scratch + 1;
    Process_Frame_Events(0);
    // The blow on bone 9 is kind 10, whose damage of 10 is raised to 15 at the last stage.
    EXPECT_EQ(a().attack_damage, 15);
    EXPECT_EQ(a().attack_live, 1);
    a().frame_cursor = scratch + 2;
    Process_Frame_Events(0);
    // The marker on the new bone 3 raises the kept 15 by half again: 22.5, truncated to 22.
    EXPECT_EQ(a().attack_damage, 22);
}

// A CPU fighter at the last stage lands from many jumps between attacks:
// each landing raises the kept damage, which must level off, not overflow.
TEST_F(Frame_Events, MarkerFramesAtTheLastStageLevelOffTheDamage) {
    ladder_stage = 10;
    is_human[0] = 0;
    a().attack_damage = 10;
    // Sixty raises by half, starting from 10, would go far past int range. The value held after
    // them must be a fixed point that sixty more markers leave unchanged.
    for (int landing = 0; landing < 60; ++landing) {
        Attack_Frame(3, 5);
        Process_Frame_Events(0);
    }
    const int held = a().attack_damage;
    // Still a blow that knocks out a full life at the hardest damage level, halved.
    EXPECT_GE(held, 2 * 103);
    for (int landing = 0; landing < 60; ++landing) {
        Attack_Frame(3, 5);
        Process_Frame_Events(0);
    }
    EXPECT_EQ(a().attack_damage, held);
    // Markers, however many, never make the attack live.
    EXPECT_EQ(a().attack_live, 0);
}

// Negative event codes are sound cues, played here for fighter 1 as character 1. Each row maps a
// cue to a sound id. Cues 201, 202 and 204 go to channel 2 and all others to channel 3. Cues 7,
// 24, 200 and 203 all play sound 31.
TEST_F(Frame_Events, SoundCuesUseTheShortMapOnTheFightersChannels) {
    struct Case {
        int cue, channel, id;
    };
    // Player 1 is Hana, whose shout is sound 31; voice channel 3, effect channel 2.
    const Case cases[] = {
        {1, 3, 0},     {6, 3, 5},     {15, 3, 14},   {23, 3, 20},   {25, 3, 22},   {27, 3, 24},   {29, 3, 26},
        {31, 3, 28},   {32, 3, 29},   {61, 3, 48},   {62, 3, 49},   {64, 3, 51},   {65, 3, 52},   {82, 3, 60},
        {85, 3, 63},   {141, 3, 92},  {161, 3, 108}, {162, 3, 110}, {163, 3, 113}, {185, 3, 119}, {201, 2, 159},
        {202, 2, 158}, {204, 2, 155}, {203, 3, 31},  {7, 3, 31},    {24, 3, 31},   {200, 3, 31},
    };
    for (const Case& c : cases) {
        SetUp();
        character_id[1] = 1;
        // The event holds -cue; Process_Frame_Events(1) handles fighter 1, and it must queue
        // exactly one sound.
        Frame(1, scratch + 1).timeline_event = static_cast<std::int16_t>(-c.cue);
        d().frame_cursor = scratch + 1;
        Process_Frame_Events(1);
        ASSERT_EQ(sound_queue.count, 1) << "cue " << c.cue;
        EXPECT_EQ(sound_queue.entries[0].channel, c.channel) << "cue " << c.cue;
        EXPECT_EQ(sound_queue.entries[0].id, c.id) << "cue " << c.cue;
    }
}

// Kind 24 on bone 9 launches a projectile instead of making an attack live. The box (1,2,3) to
// (3,6,5) gives the shot x at its centre 2, y at its lower face 2, and z of 0 regardless of the
// box. The shot gets class 1, damage 7 and owner 0.
TEST_F(Frame_Events, ThrownKindsLaunchAProjectileFromThePart) {
    Set_Box(a(), 9, {1, 2, 3}, {3, 6, 5});
    Attack_Frame(9, 24);
    Process_Frame_Events(0);
    EXPECT_EQ(a().attack_live, 0);
    const Projectile& shot = projectiles[0];
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.owner, 0);
    EXPECT_EQ(shot.x, 2.0f);
    EXPECT_EQ(shot.y, 2.0f);
    EXPECT_EQ(shot.z, 0.0f);
    EXPECT_EQ(shot.hit_class, 1);
    EXPECT_EQ(shot.damage, 7);
    EXPECT_EQ(shot.kind, 24);
}

// The defender's unit cube is widened by 0.2 on the sides and front and by 1.5 on top. A probe
// exactly on a widened face misses, while one float inside lands. A landing clears attack_live,
// stores the probe as hit_point and adds kind 1's damage of 3 as pending damage.
TEST_F(Frame_Events, TheProbeTestIsStrictOnTheWidenedBox) {
    const float right = 1.0f + 0.2f;  // the widened faces, as the test computes them
    const float top = 1.0f + 1.5f;
    const float front = 1.0f + 0.2f;
    struct Case {
        const char* name;
        Position_3 point;
        bool lands;
    };
    const Case cases[] = {
        {"on the widened right face", {right, 0.5f, 0.5f}, false},
        {"just inside it", {std::nextafter(right, 0.0f), 0.5f, 0.5f}, true},
        {"on the widened top", {0.5f, top, 0.5f}, false},
        {"above the box but inside the widening", {0.5f, 2.4f, 0.5f}, true},
        {"on the widened front", {0.5f, 0.5f, front}, false},
        {"on the widened left face", {-0.2f, 0.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Target_Unit_Cube();
        Probe_At(c.point);
        Attack_Frame(5, 1);
        Process_Frame_Events(0);
        EXPECT_EQ(Landed(), c.lands) << c.name;
        EXPECT_EQ(a().attack_live, c.lands ? 0 : 1) << c.name;
        if (c.lands) {
            EXPECT_EQ(hit_point.x, c.point.x) << c.name;
            EXPECT_EQ(hit_point.y, c.point.y) << c.name;
            EXPECT_EQ(d().pending_damage, 3) << c.name;
        }
    }
}

TEST_F(Frame_Events, AnyOfTheSevenProbePointsLandsAndMarksTheHit) {
    // Probe points besides the centre lie on the box's faces; with bone 5 spanning x from 1.1 to
    // 1.7, the centre at 1.4 misses but the point at x 1.1 lands and becomes hit_point.
    Target_Unit_Cube();
    // Centre (1.4, 0.5, 0.5) lies outside; its left probe (1.1, ...) lies inside.
    Set_Box(a(), 5, {1.1f, 0.4f, 0.4f}, {1.7f, 0.6f, 0.6f});
    Attack_Frame(5, 1);
    Process_Frame_Events(0);
    ASSERT_TRUE(Landed());
    EXPECT_FLOAT_EQ(hit_point.x, 1.1f);
    EXPECT_FLOAT_EQ(hit_point.y, 0.5f);
}

// Bones 2 and 16 can be hit; bones 7, 13, 17 and 21 cannot.
TEST_F(Frame_Events, OnlyTheBodyPartsUpToBone16WithoutTheCopiesCanBeHit) {
    struct Case {
        int bone;
        bool lands;
    };
    for (const Case& c : {Case{2, true}, Case{7, false}, Case{13, false}, Case{16, true}, Case{17, false},
                          Case{21, false}}) {
        SetUp();
        Target_Unit_Cube(c.bone);
        Probe_At({0.5f, 0.5f, 0.5f});
        Attack_Frame(5, 1);
        Process_Frame_Events(0);
        EXPECT_EQ(Landed(), c.lands) << "bone " << c.bone;
    }
}

// Value 228 lands without the unit cube given to d() in other tests. hit_point is bone 5's centre
// in x and z with its top in y: (1, 4, 1). The blow lights kind 1, mode 0 trails on bones 2 to 16,
// except 7, 10, 13 and 16. Their ages are staggered as -2 * ((1 + bone) % 4): bone 5 starts at -4
// and bone 3 at 0.
TEST_F(Frame_Events, ABurningBlowLandsWithoutAnyBoxAndSetsTheDefenderAlight) {
    Set_Box(a(), 5, {0, 0, 0}, {2, 4, 2});
    frame_counter = 1;
    Attack_Frame(5, 228);  // kind 28, level 2
    Process_Frame_Events(0);
    ASSERT_TRUE(Landed());
    EXPECT_EQ(a().attack_live, 0);
    EXPECT_EQ(hit_point.x, 1.0f);
    EXPECT_EQ(hit_point.y, 4.0f);
    EXPECT_EQ(hit_point.z, 1.0f);
    for (int bone = 2; bone <= 16; ++bone) {
        const bool lit = bone != 7 && bone != 10 && bone != 13 && bone != 16;
        EXPECT_EQ(d().part_trail_active[bone], lit ? 1 : 0) << bone;
        if (lit) {
            EXPECT_EQ(d().part_trail_kind[bone], 1) << bone;
            EXPECT_EQ(d().part_trail_mode[bone], 0) << bone;
            EXPECT_EQ(d().part_trail_age[bone], -2 * ((1 + bone) % 4)) << bone;
        }
    }
}

// Each row sets one rule and whether a probe inside the cube still lands. A command move gets past
// floored. The attacker's super gets past hit_by_super, a level-4 attack and a super start.
// down_invulnerable and camera_variant block every attacker here.
TEST_F(Frame_Events, EachRuleThatPutsTheDefenderOutOfReach) {
    using Setup = std::function<void()>;
    struct Case {
        const char* name;
        Setup setup;
        int value;
        bool lands;
    };
    // Puts d() into move `move`, `length` frames long, with the cursor `from_end` frames before
    // its last frame. Moves 331 and 522 are out of reach at 36 and 26 frames from the end and
    // reachable at 35 and 25. Moves 597 and 598 are out of reach at 16, though value 3 still hits
    // 598 there.
    const auto long_move = [](int move, int length, int from_end) {
        d().move_last_frame[move] = First(move) + length;
        d().move = move;
        d().frame_cursor = First(move) + length - from_end;
    };
    const Case cases[] = {
        {"nothing in the way", [] {}, 1, true},
        {"floored", [] { d().floored = 1; }, 1, false},
        {"floored, by a command move", [] { d().floored = 1; a().in_command_move = 1; }, 1, true},
        {"hit by a super", [] { d().hit_by_super = 1; }, 1, false},
        {"hit by a super, by a super", [] { d().hit_by_super = 1; a().super_active = 1; }, 1, true},
        {"defender's level-4 attack", [] { d().attack_level = 4; }, 1, false},
        {"defender's level-4 attack, by a super", [] { d().attack_level = 4; a().super_active = 1; }, 1, true},
        {"down and invulnerable", [] { d().down_invulnerable = 1; }, 1, false},
        {"331 early", [&] { long_move(331, 40, 36); }, 1, false},
        {"331 late", [&] { long_move(331, 40, 35); }, 1, true},
        {"522 early", [&] { long_move(522, 40, 26); }, 1, false},
        {"522 late", [&] { long_move(522, 40, 25); }, 1, true},
        {"597 early", [&] { long_move(597, 40, 16); }, 1, false},
        {"598 early", [&] { long_move(598, 40, 16); }, 1, false},
        {"598 early, a low blow", [&] { long_move(598, 40, 16); }, 3, true},
        {"camera variant", [] { d().camera_variant = 1; }, 1, false},
        {"super start", [] { d().super_active = d().super_startup = d().in_command_move = 1; }, 1, false},
        {"super start, by a super",
         [] {
             d().super_active = d().super_startup = d().in_command_move = 1;
             a().super_active = 1;
         },
         1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Target_Unit_Cube();
        Probe_At({0.5f, 0.5f, 0.5f});
        c.setup();
        Attack_Frame(5, c.value);
        Process_Frame_Events(0);
        EXPECT_EQ(Landed(), c.lands) << c.name;
    }
}

// d() lies floored with bone 4 moved far from the cube. Only a cinematic attacker lands; a command
// move alone does not, unlike the plain floored case above.
TEST_F(Frame_Events, ABodyLyingFlatIsReachedOnlyByACinematicAttacker) {
    struct Case {
        const char* name;
        int command, cinematic;
        bool lands;
    };
    for (const Case& c : {Case{"plain", 0, 0, false}, Case{"command move", 1, 0, false},
                          Case{"cinematic", 0, 1, true}}) {
        SetUp();
        Target_Unit_Cube();
        Set_Box(d(), 4, {10, -4, 0}, {11, -3, 1});
        d().floored = 1;
        a().in_command_move = c.command;
        a().cinematic = c.cinematic;
        Probe_At({0.5f, 0.5f, 0.5f});
        Attack_Frame(5, 1);
        Process_Frame_Events(0);
        EXPECT_EQ(Landed(), c.lands) << c.name;
    }
}

class Projectile_Hits : public Frame_Events {
protected:
    // Projectile 0, owned by fighter 0, sits at x 100 with strength 10, class 1, damage 3 and kind
    // 25, and d() has 500 life; Process_Frame_Events(0) tests the shot against d().
    void SetUp() override {
        Frame_Events::SetUp();
        d().life = 500;
        projectiles[0] = Projectile{};
        projectiles[0].active = 1;
        projectiles[0].owner = 0;
        projectiles[0].hit_class = 1;
        projectiles[0].damage = 3;
        projectiles[0].kind = 25;
        projectiles[0].x = 100.0f;  // inside the defender's parked boxes
        projectiles[0].strength = 10;
    }
};

// Each call spends one point of strength, landed or not; the shot lands when strength % 3 == 1,
// that is at 10, 7, 4 and 1. After the step at strength 2 the stored damage is 10, so the last
// landing adds 10 instead of 3. The shot is then freed, and the last active spark in pool order is
// type 12.
TEST_F(Projectile_Hits, AStrongProjectileLandsEveryThirdFrameAndHardestAtTheLast) {
    for (int strength = 10; strength >= 1; --strength) {
        // hit_stop and combo_count are cleared so that each step is judged on its own.
        hit_stop = 0;
        a().combo_count = 0;
        const int before = d().pending_damage;
        Process_Frame_Events(0);
        const bool lands = strength % 3 == 1;
        EXPECT_EQ(Landed(), lands) << "strength " << strength;
        EXPECT_EQ(d().pending_damage - before, lands ? (strength == 1 ? 10 : 3) : 0) << "strength " << strength;
        EXPECT_EQ(projectiles[0].strength, strength - 1);
        if (strength == 2) {
            EXPECT_EQ(projectiles[0].damage, 10);
        }
    }
    EXPECT_EQ(projectiles[0].active, 0);
    const Hit_Spark* last = nullptr;
    for (const Hit_Spark& s : hit_sparks) {
        if (s.active == 1) last = &s;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->type, 12);
}

TEST_F(Projectile_Hits, AWeakProjectileLandsOnceAndIsGone) {
    // At strength 1 the shot lands once with its stored damage of 3 and is freed.
    projectiles[0].strength = 1;
    Process_Frame_Events(0);
    EXPECT_TRUE(Landed());
    EXPECT_EQ(d().pending_damage, 3);
    EXPECT_EQ(projectiles[0].active, 0);
}

TEST_F(Projectile_Hits, AMissedProjectileFliesOn) {
    // At x 0 the shot misses and keeps its strength of 10.
    projectiles[0].x = 0.0f;
    Process_Frame_Events(0);
    EXPECT_FALSE(Landed());
    EXPECT_EQ(projectiles[0].strength, 10);
}

class See_Through : public Combat {
protected:
    // see_through is set on a() and frame_counter starts at 100, a frame on which the drain
    // applies.
    void SetUp() override {
        Combat::SetUp();
        a().see_through = 1;
        frame_counter = 100;
    }
};

// a() gains 1 pending damage at frame 100 but not at 101. Reaching 85 on the ground puts a() into
// move_knock_out_fall at First(170), locked and airborne. Being airborne, a cinematic opponent or
// time_up each stop the drain, leaving 84 unchanged.
TEST_F(See_Through, DrainsAPointEveryFiftyFramesAndCanKnockOut) {
    struct Case {
        const char* name;
        int frame_counter, pending, airborne, opponent_cinematic, time_up;
        int pending_after;
        bool falls;
    };
    const Case cases[] = {
        {"on the beat", 100, 10, 0, 0, 0, 11, false},
        {"off the beat", 101, 10, 0, 0, 0, 10, false},
        {"the last point on the ground", 100, 84, 0, 0, 0, 85, true},
        {"the last point in the air", 100, 84, 1, 0, 0, 84, false},
        {"the last point in a throw scene", 100, 84, 0, 1, 0, 84, false},
        {"after a time-up", 100, 84, 0, 0, 1, 84, false},
    };
    for (const Case& c : cases) {
        SetUp();
        frame_counter = c.frame_counter;
        a().pending_damage = c.pending;
        a().airborne = c.airborne;
        d().cinematic = c.opponent_cinematic;
        time_up = c.time_up;
        Process_Frame_Events(0);
        EXPECT_EQ(a().pending_damage, c.pending_after) << c.name;
        EXPECT_EQ(a().move == move_knock_out_fall, c.falls) << c.name;
        if (c.falls) {
            EXPECT_EQ(a().frame_cursor, First(170));
            EXPECT_EQ(a().action_lock, 1);
            EXPECT_EQ(a().airborne, 1);
        }
    }
}

}  // namespace
