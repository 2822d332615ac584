// Attack resolution: guard for a person and for the CPU, the CPU's guard
// chance, counters, command throws, chip damage, damage scaling, hit-stop,
// heavy and launch reactions, the knock-down hold and the time-up rule;
// projectiles that meet.
#include <gtest/gtest.h>

#include <functional>

#include "combat_fixture.h"
#include "core/flow_state.h"
#include "tests/support/fake_platform.h"

namespace {

using combat_test::Combat;
using combat_test::First;
using combat_test::Play_Move;
using combat_test::Set_Box;

// Fixture for Apply_Hit with player 0 always attacking and player 1 always defending. Each case in
// a loop calls SetUp again, because one hit changes both fighters and many globals.
class Attack_Resolution : public Combat {
protected:
    void SetUp() override {
        Combat::SetUp();
        // The CPU's guard never gives way unless a test asks for it.
        cpu_attack_interval_base = {50, 50};
        // A live attack is 1; a guard turns it to -1, which is what Guarded reads.
        a().attack_live = 1;
        a().attack_damage = 7;
        hit_point = {1.0f, 2.0f, 0.0f};
        // The defender's body low enough that a heavy blow does not lift it
        // higher.
        Set_Box(d(), 4, {99.0f, -3.0f, -0.5f}, {101.0f, 1.0f, 0.5f});
    }
    // from_projectile defaults to 0, a blow rather than a shot.
    static void Hit(int hit_class, int damage, int from_projectile = 0) {
        Apply_Hit(0, 1, hit_class, damage, from_projectile);
    }
    static bool Guarded() { return a().attack_live == -1; }
    // Holds only on the first frame of the move, which shows the hit started that move rather than
    // leaving an old one running.
    static bool Plays(const Fighter& f, int move) { return f.move == move && f.frame_cursor == First(move); }
};

// From the rows, classes 1 and 16 are guarded standing (move 8) or crouching (move 35). Class 2 is
// guarded only by a CPU in move 31, not in 32, not rising crouched, and not by a person
// crouch-guarding. Class 3 needs a crouch. A lock stops a CPU's standing guard and a person's
// crouching guard, but not a person walking back. A blow that gets through queues all 3 points of
// damage.
TEST_F(Attack_Resolution, GuardByClassForAPersonAndForTheCpu) {
    struct Case {
        const char* name;
        int hit_class, human, move, crouching, lock, rise_stand, rise_crouch;
        bool guards;
        int move_after;
    };
    const Case cases[] = {
        {"1: person walking back", 1, 1, 2, 0, 0, 0, 0, true, 8},
        {"1: person idle", 1, 1, 22, 0, 0, 0, 0, false, 150},
        {"1: CPU idle", 1, 0, 22, 0, 0, 0, 0, true, 8},
        {"1: CPU idle crouching", 1, 0, 22, 1, 0, 0, 0, true, 35},
        {"1: CPU idle but locked", 1, 0, 22, 0, 1, 0, 0, false, 150},
        {"1: person walking back while locked", 1, 1, 2, 0, 1, 0, 0, true, 8},
        {"1: person rising with back held", 1, 1, 56, 0, 0, 1, 0, true, 8},
        {"16: as class 1", 16, 0, 22, 0, 0, 0, 0, true, 8},
        {"2: person crouch-guarding", 2, 1, 35, 0, 0, 0, 0, false, 152},
        {"2: CPU in move 31", 2, 0, 31, 0, 0, 0, 0, true, 8},
        {"2: CPU in move 32", 2, 0, 32, 0, 0, 0, 0, false, 152},
        {"2: CPU rising crouched", 2, 0, 56, 0, 0, 0, 1, false, 152},
        {"3: person crouch-guarding", 3, 1, 35, 1, 0, 0, 0, true, 35},
        {"3: person crouch-guarding but locked", 3, 1, 35, 1, 1, 0, 0, false, 159},
        {"3: person walking back", 3, 1, 2, 0, 0, 0, 0, false, 153},
        {"3: CPU crouching", 3, 0, 30, 1, 0, 0, 0, true, 35},
        {"3: CPU idle", 3, 0, 22, 0, 0, 0, 0, false, 153},
        {"3: person rising, back and down held", 3, 1, 56, 0, 0, 0, 1, true, 35},
    };
    for (const Case& c : cases) {
        SetUp();
        is_human[1] = c.human;
        Play_Move(d(), c.move);
        d().crouching = c.crouching;
        d().action_lock = c.lock;
        d().rise_guard_stand = c.rise_stand;
        d().rise_guard_crouch = c.rise_crouch;
        Hit(c.hit_class, 3);
        EXPECT_EQ(Guarded(), c.guards) << c.name;
        EXPECT_TRUE(Plays(d(), c.move_after)) << c.name << ": in " << d().move;
        EXPECT_EQ(d().pending_damage, c.guards ? 0 : 3) << c.name;
        // guard_slide is checked only where the guard started a new move, not where the defender
        // was already in it.
        if (c.guards && c.move != c.move_after) {
            EXPECT_EQ(d().guard_slide, 1) << c.name;
        }
    }
}

// Damage 50 still counts as guarded, but it sends the defender to move 156 instead of move 8.
TEST_F(Attack_Resolution, AHeavyWeaponBreaksAStandingGuard) {
    Play_Move(d(), 2);
    a().attack_damage = 50;
    Hit(1, 3);
    EXPECT_TRUE(Guarded());
    EXPECT_TRUE(Plays(d(), 156));
}

TEST_F(Attack_Resolution, TheCpuGuardGivesWayByTheFrameCounter) {
    struct Case {
        const char* name;
        int hit_class, level, human, move, frame_counter;
        bool read;  // the attacker's move is the last that hit the CPU
        bool guards;
    };
    // Interval 70: class 1 at level 2 gives way below (70 - 40 + 3) / 3 = 11,
    // class 2 at level 1 below (70 - 30 + 3) / 4 = 10, class 3 at level 0
    // below 73 / 7 = 10, and never at level 2.
    const Case cases[] = {
        {"class 1 below", 1, 2, 0, 22, 210, false, false},
        {"class 1 at the bound", 1, 2, 0, 22, 211, false, true},
        {"class 1 below, but read", 1, 2, 0, 22, 210, true, true},
        {"class 1 level 5 counts as 3", 1, 5, 0, 22, 3, false, false},
        {"class 1 level 5 counts as 3, bound", 1, 5, 0, 22, 4, false, true},
        {"class 2 below", 2, 1, 0, 22, 9, false, false},
        {"class 2 at the bound", 2, 1, 0, 22, 10, false, true},
        {"class 3 below", 3, 0, 0, 30, 9, false, false},
        {"class 3 at the bound", 3, 0, 0, 30, 10, false, true},
        {"class 3 at level 2", 3, 2, 0, 30, 0, false, true},
        {"class 3 tries it on a person too", 3, 0, 1, 35, 9, false, false},
        {"class 1 never tries it on a person", 1, 0, 1, 2, 0, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        cpu_attack_interval_base[1] = 70;
        cpu_attack_interval[1] = 70;
        cpu_random[1] = c.read ? 49 : 0;  // 49 lets the read through, 0 turns it down
        a().move = 240;
        if (c.read) cpu_action_history[1][0] = 240;
        game_level = c.level;
        is_human[1] = c.human;
        frame_counter = c.frame_counter;
        Play_Move(d(), c.move);
        // Class 3 cases crouch, since a low blow is never guarded standing.
        d().crouching = c.hit_class == 3 ? 1 : 0;
        Hit(c.hit_class, 3);
        EXPECT_EQ(Guarded(), c.guards) << c.name;
    }
}

// From the rows, move 138 counters a class 1 or 2 blow from a grounded attacker within its first
// 12 frames (11 in counts, 12 does not), with the attacker's frame event 0 or 16. A counter sends
// the defender into move 366 and the attacker into move 436, locked and airborne, with no damage
// queued.
TEST_F(Attack_Resolution, TheCounterMoveCatchesEarlyBlowsFromTheGround) {
    struct Case {
        const char* name;
        int hit_class, frames_in, event, airborne;
        bool counters;
    };
    const Case cases[] = {
        {"class 1 in the window", 1, 11, 16, 0, true},
        {"class 2 in the window", 2, 0, 0, 0, true},
        {"after the window", 1, 12, 0, 0, false},
        {"a blow by a later part", 1, 0, 17, 0, false},
        {"from the air", 1, 0, 0, 1, false},
        {"a low blow", 3, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        d().move = 138;
        d().frame_cursor = First(138) + c.frames_in;
        a().airborne = c.airborne;
        // The event is read from the attacker's current timeline frame. In the rows, 16 still
        // allows the counter and 17 does not.
        Frame(0, a().frame_cursor).timeline_event = static_cast<std::int16_t>(c.event);
        Hit(c.hit_class, 5);
        EXPECT_EQ(d().move == 366, c.counters) << c.name;
        if (!c.counters) continue;
        EXPECT_EQ(d().in_command_move, 1) << c.name;
        EXPECT_TRUE(Plays(a(), 436)) << c.name;
        EXPECT_EQ(a().action_lock, 1);
        EXPECT_EQ(a().airborne, 1);
        EXPECT_EQ(d().pending_damage, 0);
    }
}

// Each row pairs a character id and attacker move with the two throw moves; defender_after 0 means
// no throw, so the blow lands as a plain 3. A height gap of 3.9 throws and 4.0 does not unless the
// defender is locked, while character 0's low throw works even at 9.0. Against a locked, airborne
// defender, only character 0's move 273 throws. Character 2's move 273 moves the attacker to move
// 270 instead.
TEST_F(Attack_Resolution, CommandThrowsByCharacterAndMove) {
    struct Case {
        const char* name;
        int hit_class, character, move;
        float height_gap;
        int lock, airborne;
        int attacker_after, defender_after;  // defender 0: a plain hit
    };
    const Case cases[] = {
        {"robot 197", 1, 8, 197, 0.0f, 0, 0, 349, 419},
        {"reimei 273", 1, 7, 273, 0.0f, 0, 0, 367, 437},
        {"special3 220", 1, 12, 220, 3.9f, 0, 0, 343, 413},
        {"crow 221", 1, 9, 221, 0.0f, 0, 0, 354, 424},
        {"too far apart in height", 1, 8, 197, 4.0f, 0, 0, 197, 0},
        {"too far apart, but held", 1, 8, 197, 4.0f, 1, 0, 349, 419},
        {"held in the air: only ban's 273", 1, 8, 197, 0.0f, 1, 1, 197, 0},
        {"held in the air: ban's 273", 1, 0, 273, 0.0f, 1, 1, 341, 411},
        {"held in the air: ban's 274", 1, 0, 274, 0.0f, 1, 1, 274, 0},
        {"kaiden 273 launches himself", 1, 2, 273, 0.0f, 0, 0, 270, 0},
        {"low: ban 197", 3, 0, 197, 9.0f, 0, 0, 340, 410},
        {"low: crow 197", 3, 9, 197, 0.0f, 0, 0, 355, 425},
        {"low: held in the air", 3, 9, 197, 0.0f, 1, 1, 197, 0},
        {"no row", 1, 5, 197, 0.0f, 0, 0, 197, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        character_id[0] = c.character;
        a().move = c.move;
        body_centre[1].y = c.height_gap;
        d().action_lock = c.lock;
        d().airborne = c.airborne;
        // Nonzero, so a throw can be seen resetting it to 0.
        d().height_offset = 1.0f;
        Hit(c.hit_class, 3);
        EXPECT_EQ(a().move, c.attacker_after) << c.name;
        if (c.defender_after != 0) {
            EXPECT_TRUE(Plays(d(), c.defender_after)) << c.name;
            EXPECT_EQ(d().height_offset, 0.0f) << c.name;
            EXPECT_EQ(d().action_lock, 1) << c.name;
            EXPECT_EQ(d().airborne, 1) << c.name;
            EXPECT_EQ(d().pending_damage, 0) << c.name;
        } else {
            EXPECT_EQ(d().pending_damage, 3) << c.name << ": a plain hit";
        }
    }
}

// A throw out of height range becomes a 10-point blow, and the super ends.
TEST_F(Attack_Resolution, AThrowTooHighTurnsIntoAPlainTenPointBlow) {
    character_id[0] = 8;
    a().move = 197;
    a().super_active = 1;
    body_centre[1].y = 5.0f;
    Hit(1, 3);
    EXPECT_EQ(a().attack_damage, 10);
    EXPECT_EQ(a().super_active, 0);
}

// From the rows, a guarded plain blow queues nothing and a guarded projectile queues one point
// whatever its damage. A guarded super adds damage * 3 / 2 eighths, rounded down, carrying each
// whole 8 into one point. For example, 7 eighths plus 12 * 3 / 2 = 18 makes 25: 3 points, with 1
// eighth left.
TEST_F(Attack_Resolution, GuardedDamageOnlyFromProjectilesAndSuperChipsInEighths) {
    struct Case {
        const char* name;
        int super_active, from_projectile, eighths_before, damage;
        int pending_after, eighths_after;
    };
    const Case cases[] = {
        {"a plain blow", 0, 0, 0, 9, 0, 0},
        {"a projectile", 0, 1, 0, 9, 1, 0},
        {"a super below an eighth-point", 1, 0, 0, 3, 0, 4},
        {"a super reaching a point", 1, 0, 4, 3, 1, 0},
        {"a super past a point", 1, 0, 0, 7, 1, 2},
        {"a big super", 1, 0, 7, 12, 3, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Play_Move(d(), 8);
        a().super_active = c.super_active;
        a().chip_eighths = c.eighths_before;
        Hit(1, c.damage, c.from_projectile);
        EXPECT_EQ(d().action_lock, 0) << c.name;
        // A guard never touches life directly; damage only waits in pending_damage.
        EXPECT_EQ(d().life, 85) << c.name;
        EXPECT_EQ(d().pending_damage, c.pending_after) << c.name;
        EXPECT_EQ(a().chip_eighths, c.eighths_after) << c.name;
    }
}

// Six eighths plus 2 * 3 / 2 = 3 make 9: one point, equal to the last point of life. So the guard
// gives way to knock-out move 170, and the super ends with its banner.
TEST_F(Attack_Resolution, AChipThatReachesLifeKnocksOutThroughTheGuard) {
    Play_Move(d(), 8);
    d().life = 1;
    a().super_active = 1;
    a().chip_eighths = 6;
    Hit(1, 2);
    EXPECT_EQ(d().pending_damage, 1);
    EXPECT_TRUE(Plays(d(), 170));
    EXPECT_EQ(d().action_lock, 1);
    EXPECT_EQ(d().airborne, 1);
    EXPECT_EQ(a().super_active, 0);
    EXPECT_EQ(a().super_banner, 1);
}

// From the rows, combo hits 3 to 5 cut 9 to 6 and hit 6 cuts it to 4. Supers cut 9 to 6, or to 4
// in move 331. A throw scene leaves plain damage as it is, but in a super it yields 1. A counter
// hit raises 6 to 9, except during a super.
TEST_F(Attack_Resolution, SupersAndLongCombosAreScaledDown) {
    struct Case {
        const char* name;
        int super_active, move, combo, cinematic, damage;
        int defender_attack_live, defender_attack_damage;
        int added;
    };
    const Case cases[] = {
        {"plain", 0, 240, 2, 0, 9, 0, 0, 9},
        {"third hit of a combo", 0, 240, 3, 0, 9, 0, 0, 6},
        {"fifth hit of a combo", 0, 240, 5, 0, 9, 0, 0, 6},
        {"sixth hit of a combo", 0, 240, 6, 0, 9, 0, 0, 4},
        {"super, small hit", 1, 240, 0, 0, 2, 0, 0, 2},
        {"super", 1, 240, 6, 0, 9, 0, 0, 6},
        {"super 331", 1, 331, 0, 0, 9, 0, 0, 4},
        {"throw scene", 0, 240, 0, 1, 9, 0, 0, 9},
        {"throw scene in a super, small", 1, 240, 0, 1, 1, 0, 0, 1},
        {"throw scene in a super", 1, 240, 0, 1, 2, 0, 0, 1},
        {"counter hit", 0, 240, 0, 0, 6, 1, 9, 9},
        {"counter hit of a combo", 0, 240, 3, 0, 6, 1, 9, 6},
        {"no counter for a super", 1, 240, 0, 0, 8, 1, 9, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        a().super_active = c.super_active;
        a().move = c.move;
        a().combo_count = c.combo;
        a().cinematic = c.cinematic;
        // A live attack with damage on the defender's side makes the blow a counter hit.
        d().attack_live = c.defender_attack_live;
        d().attack_damage = c.defender_attack_damage;
        Hit(1, c.damage);
        EXPECT_EQ(d().pending_damage, c.added) << c.name;
    }
}

// From the rows, 1 damage gives 2 frames of hit-stop, 7 gives 3, and 12 or 35 give 5, guarded or
// not. A blow that takes the last of life while round_state is 0 gives 30. With round_state 1, the
// damage rule applies again.
TEST_F(Attack_Resolution, HitStopByDamageAndForTheKnockOut) {
    struct Case {
        const char* name;
        int guard_move, life, round, damage;
        int hit_stop;
    };
    const Case cases[] = {
        {"a light hit", 22, 85, 0, 1, 2},
        {"a hit", 22, 85, 0, 7, 3},
        {"a heavy hit", 22, 85, 0, 12, 5},
        {"guarded", 8, 85, 0, 7, 3},
        {"guarded, heavy", 8, 85, 0, 35, 5},
        {"the knock-out", 22, 5, 0, 7, 30},
        {"after the knock-out", 22, 5, 1, 7, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        Play_Move(d(), c.guard_move);
        d().life = c.life;
        round_state = c.round;
        Hit(1, c.damage);
        EXPECT_EQ(hit_stop, c.hit_stop) << c.name;
    }
}

// A knock-out of life 5 by 7 points. With the attacker unhurt (pending_damage 0 and
// first_hit_pending 1) voice 166 plays; otherwise voice 144 plays.
TEST_F(Attack_Resolution, TheAnnouncerCallsAFlawlessKnockOut) {
    Fake_Platform_Scope platform;
    Load_Fake_Sounds();
    sound_on = 1;
    demo_match = 0;
    for (int hurt = 0; hurt < 2; ++hurt) {
        SetUp();
        // The fake platform's record is cleared each pass, so each pass sees only its own voice.
        fake_platform().played_voices.clear();
        a().pending_damage = hurt;
        a().first_hit_pending = 1 - hurt;
        d().life = 5;
        Hit(1, 7);
        EXPECT_EQ(Played_Sound_Ids(), std::vector<int>{hurt == 0 ? 166 : 144}) << hurt;
    }
}

// launch_time starts at 9, so a launch shows as a reset to 0. A launched defender is airborne,
// with height_offset and launch_base_height equal: 0.0001 from the fixture's low box, or 1.5 from
// the raised one. Blows from behind, or while turning, give move 158 with no launch.
TEST_F(Attack_Resolution, HeavyAndLaunchReactions) {
    using Setup = std::function<void()>;
    struct Case {
        const char* name;
        int hit_class, damage;
        Setup setup;
        int move_after;
        bool launched;
        float height;
    };
    // Raises bone 4's box to y 0.5 to 2.5, from which a launch starts at height 1.5.
    const auto high_body = [] { Set_Box(d(), 4, {99, 0.5f, 0}, {101, 2.5f, 1}); };
    const Case cases[] = {
        {"light", 1, 3, [] {}, 150, false, 0.0f},
        {"light, from 6 points", 1, 7, [] {}, 154, false, 0.0f},
        {"heavy", 1, 12, [] {}, 166, true, 0.0001f},
        {"heavy, high class", 2, 12, [] {}, 171, true, 0.0001f},
        {"heavy, 16 points", 1, 16, [] {}, 172, true, 0.0001f},
        {"heavy, low", 3, 12, [] {}, 173, true, 0.0001f},
        {"heavy, crouching", 1, 12, [] { d().crouching = 1; }, 157, true, 0.0001f},
        {"heavy force", 16, 5, [] {}, 167, true, 0.0001f},
        {"heavy, in the air", 1, 12, [] { d().airborne = 1; }, 171, true, 0.0001f},
        {"knock-out, weak", 1, 12, [] { d().life = 5; a().attack_damage = 4; }, 170, true, 0.0001f},
        {"knock-out", 1, 12, [] { d().life = 5; }, 157, true, 0.0001f},
        {"knock-out, high class", 2, 12, [] { d().life = 5; }, 171, true, 0.0001f},
        {"knock-out in the air", 1, 12, [] { d().life = 5; d().airborne = 1; }, 157, true, 0.0001f},
        {"launched again from high", 1, 3, high_body, 176, true, 1.5f},
        {"launched again from high, hard", 1, 12, high_body, 157, true, 1.5f},
        {"from behind", 1, 12, [] { d().facing = 270; d().facing_to_opponent = 90; }, 158, false, 0.0f},
        // Angles are not folded: 350 against 10 counts as from behind.
        {"from behind without a fold", 1, 12, [] { d().facing = 350; d().facing_to_opponent = 10; }, 158, false,
         0.0f},
        {"turning", 1, 12, [] { d().turn_pending = 1; }, 158, false, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        launch_time[1] = 9.0f;
        c.setup();
        Hit(c.hit_class, c.damage);
        EXPECT_EQ(d().move, c.move_after) << c.name;
        EXPECT_EQ(d().action_lock, 1) << c.name;
        EXPECT_EQ(launch_time[1] == 0.0f, c.launched) << c.name;
        if (c.launched) {
            EXPECT_EQ(d().airborne, 1) << c.name;
            EXPECT_FLOAT_EQ(d().height_offset, c.height) << c.name;
            EXPECT_FLOAT_EQ(launch_base_height[1], c.height) << c.name;
        }
    }
}

// Both facings are 270. The step is min(damage, 3) / 10 of the step tables, quartered for class
// 20, whose force is 6.5 against 1.0. The rise is 0.3 for a light force, 0.2 for a small blow to
// an airborne defender, 1.5 for class 20, and 0.5 for class 20 with 1 damage.
TEST_F(Attack_Resolution, TheLaunchArcBySideAndForce) {
    struct Case {
        const char* name;
        int hit_class, damage, airborne;
        float rise, step_scale;
    };
    const Case cases[] = {
        {"light force", 1, 12, 0, 0.3f, 1.0f},
        {"light force, a small blow in the air", 1, 2, 1, 0.2f, 1.0f},
        {"heavy force", 20, 12, 0, 1.5f, 0.25f},
        {"heavy force, a small blow", 20, 1, 0, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SetUp();
        d().facing_to_opponent = 270;
        d().facing = 270;
        d().airborne = c.airborne;
        // Airborne cases start one unit up, matching the airborne flag.
        d().height_offset = static_cast<float>(c.airborne);
        Hit(c.hit_class, c.damage);
        const float m = static_cast<float>(std::min(c.damage, 3));
        EXPECT_FLOAT_EQ(launch_rise[1], c.rise) << c.name;
        EXPECT_FLOAT_EQ(launch_step_x[1], m * step_sin[270] / 10.0f * c.step_scale) << c.name;
        EXPECT_FLOAT_EQ(launch_step_z[1], m * step_cos[270] / 10.0f * c.step_scale) << c.name;
        EXPECT_FLOAT_EQ(launch_force[1], c.hit_class == 20 ? 6.5f : 1.0f) << c.name;
    }
}

// A plain hit sets the hold to -4 whatever it was before. In a throw scene, the rows give -6 from
// 1 and -20 from -15.
TEST_F(Attack_Resolution, TheKnockDownHoldAfterAHit) {
    struct Case {
        const char* name;
        int cinematic, hold_before, damage, hold_after;
    };
    for (const Case& c : {Case{"a plain hit", 0, 1, 12, -4}, Case{"a throw scene", 1, 1, 7, -6},
                          Case{"a throw scene, floored", 1, -15, 9, -20}, Case{"a plain hit after it", 0, -20, 3, -4}}) {
        SetUp();
        a().cinematic = c.cinematic;
        d().down_hold = c.hold_before;
        Hit(1, c.damage);
        EXPECT_EQ(d().down_hold, c.hold_after) << c.name;
    }
}

// With time_up set, pending_damage stays at 4, but the reaction to 12 damage still runs: move 166,
// the lock, and 5 frames of hit-stop.
TEST_F(Attack_Resolution, AfterTimeUpAHitChangesEverythingButTheDamage) {
    time_up = 1;
    d().pending_damage = 4;
    Hit(1, 12);
    EXPECT_EQ(d().pending_damage, 4);
    EXPECT_EQ(d().action_lock, 1);
    EXPECT_EQ(d().move, 166);
    EXPECT_EQ(hit_stop, 5);
}

// With the attacker in move 37 and the defender in move 219, a class 3 blow leaves the move, the
// damage and the hit-stop unchanged, and down_hold ends at 1.
TEST_F(Attack_Resolution, ALowBlowPassesUnderAJump) {
    a().move = 37;
    Play_Move(d(), 219);
    d().pending_damage = 2;
    Hit(3, 5);
    EXPECT_EQ(d().move, 219);
    EXPECT_EQ(d().pending_damage, 2);
    EXPECT_EQ(hit_stop, 0);
    EXPECT_EQ(d().down_hold, 1);
}

// One 12-point hit on a CPU updates the captions, the combo display, the first-hit flags and the
// CPU's histories together. The CPU's interval drops from 70 to 69, and its attack wait goes from
// 9 to 4.
TEST_F(Attack_Resolution, AHitFeedsTheCaptionsTheComboAndTheCpu) {
    is_human[1] = 0;
    cpu_attack_wait[1] = 9;
    cpu_attack_interval[1] = 70;
    cpu_attack_interval_base[1] = 70;
    a().move = 240;
    d().attack_started = 1;
    cpu_last_command[1] = 5;
    Hit(1, 12);
    EXPECT_EQ(first_attack_caption, 1);
    EXPECT_EQ(a().combo_count, 1);
    EXPECT_EQ(a().combo_display, 30);
    EXPECT_EQ(d().drain_delay, 7);
    EXPECT_EQ(d().first_hit_pending, 0);
    EXPECT_EQ(a().first_hit_pending, 1);
    EXPECT_EQ(cpu_action_history[1][0], 240);
    EXPECT_EQ(cpu_command_history[1][0], 5);
    EXPECT_EQ(d().attack_started, 0);
    EXPECT_EQ(cpu_attack_interval[1], 69);
    EXPECT_EQ(cpu_attack_wait[1], 4);
    EXPECT_EQ(model_flash_kind, 4);
    EXPECT_EQ(model_flash_countdown, 32);
}

// Fixture for Check_Projectile_Clash, with shots placed directly in the projectile slots.
class Projectile_Clash : public Combat {
protected:
    // Clears the slot first, so no field from an earlier case remains.
    static void Shot(int slot, int owner, float x, int strength) {
        projectiles[slot] = Projectile{};
        projectiles[slot].active = 1;
        projectiles[slot].owner = owner;
        projectiles[slot].x = x;
        projectiles[slot].strength = strength;
    }
};

// From the rows, shots of different owners meet when their x values are at most 2.0 apart (2.5 is
// too far). Each meeting takes 1 from both strengths and queues sound 151. Two strong shots meet
// twice in one call, and a shot whose strength reaches 0 goes inactive. Shots of the same owner
// never meet.
TEST_F(Projectile_Clash, ProjectilesOfTheTwoSidesWearEachOtherDown) {
    struct Case {
        const char* name;
        int owner_b;
        float x_b;
        int strength_a, strength_b;
        int after_a, after_b;
        int sounds;
        int live_0, live_1;
    };
    const Case cases[] = {
        {"two weak ones", 1, 1.0f, 1, 1, 0, 0, 1, 1, 0},
        {"two strong ones meet twice", 1, 2.0f, 10, 10, 8, 8, 2, 1, 1},
        {"a strong one survives a weak one", 1, -1.5f, 10, 1, 9, 0, 1, 1, 0},
        {"too far apart", 1, 2.5f, 10, 10, 10, 10, 0, 1, 1},
        {"one side's own", 0, 0.0f, 10, 10, 10, 10, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Shot(0, 0, 0.0f, c.strength_a);
        Shot(2, c.owner_b, c.x_b, c.strength_b);
        Check_Projectile_Clash();
        EXPECT_EQ(projectiles[0].strength, c.after_a) << c.name;
        EXPECT_EQ(projectiles[2].strength, c.after_b) << c.name;
        EXPECT_EQ(projectiles[0].active, c.after_a > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(projectiles[2].active, c.after_b > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(sound_queue.count, c.sounds) << c.name;
        if (c.sounds > 0) {
            EXPECT_EQ(sound_queue.entries[0].id, 151) << c.name;
        }
        EXPECT_EQ(fighters[0].projectile_live, c.live_0) << c.name;
        EXPECT_EQ(fighters[1].projectile_live, c.live_1) << c.name;
    }
}

}  // namespace
