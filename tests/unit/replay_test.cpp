// Instant replay: a recorded slot played back restores the kept state,
// leaves the rest alone, bursts recorded debris again, refills the sound
// queue and restarts a super's darkening and a hit's ground flash.
#include <gtest/gtest.h>

#include "fight/fight.h"
#include "graphics/graphics.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

namespace {

// Every global that a snapshot save or restore touches is cleared before and after each test, so
// no slot or effect carries from one test into another.
class Replay : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // All globals are zeroed except scene_brightness, which starts at 255.
    static void Reset() {
        fighters = {};
        replay_ring = {};
        replay_pos = replay_end = 0;
        hit_sparks = {};
        projectiles = {};
        debris = {};
        ground_flash = {};
        sound_queue = {};
        darken_state = 0;
        scene_brightness = 255;
        white_flash_frames = 0;
        model_flash_kind = model_flash_countdown = 0;
        ko_replay_pass = round_replay_on = 0;
        hit_point = {};
        body_centre = {};
    }

    // Distinct values in every kept field, from a seed.
    static void Fill_Kept_State(int seed) {
        // For seed 3, v(5) gives 305 and fv(4) gives 3.5. Steps of 0.125 are exact in a float, so
        // the restored floats can be compared with EXPECT_EQ.
        const auto v = [seed](int k) { return seed * 100 + k; };
        const auto fv = [seed](int k) { return static_cast<float>(seed) + 0.125f * static_cast<float>(k); };
        for (int p = 0; p < 2; ++p) {
            Fighter& f = Fighter_Of(p);
            // Player 1's offsets start at 50, well past player 0's highest offset of 20, so the
            // two players never share a value.
            const int k = p * 50;
            f.pos = {fv(k + 1), fv(k + 2), fv(k + 3)};
            f.height_offset = fv(k + 4);
            f.body_pitch = v(k + 5);
            // The remainders keep facing within 0–359 and move within the valid move range,
            // whatever the seed.
            f.facing = v(k + 6) % 360;
            f.body_roll = v(k + 7);
            f.lean = {v(k + 8), v(k + 9), v(k + 10)};
            f.frame_cursor = v(k + 11);
            f.move = v(k + 12) % move_count;
            // The chained assignment gives all four flags the same parity: 1 for seed 3 and player
            // 0, 0 for player 1.
            f.crouching = f.action_lock = f.airborne = f.getting_up = (seed + p) % 2;
            f.super_active = 1;
            // super_banner takes the opposite parity to the four flags above.
            f.super_banner = (seed + p + 1) % 2;
            for (std::size_t part = 0; part < fighter_bone_slots; ++part) {
                f.part_trail_active[part] = 1;
                f.part_trail_age[part] = v(k + 20) + static_cast<int>(part);
                f.part_trail_kind[part] = (seed + static_cast<int>(part)) % 3;
            }
        }
        for (std::size_t i = 0; i < hit_sparks.size(); ++i) {
            const int n = static_cast<int>(i);
            // The field order is active, age, type, facing, x, y, z, matching the comparison in
            // the first test.
            hit_sparks[i] = {1, v(n), n % 20, v(n + 1) % 360, fv(n), fv(n + 1), fv(n + 2)};
        }
        for (std::size_t i = 0; i < projectiles.size(); ++i) {
            Projectile& s = projectiles[i];
            const int n = static_cast<int>(i);
            s.active = 1;
            s.age = v(n);
            s.kind = 24 + n;
            s.angle = v(n + 3) % 360;
            s.x = fv(n);
            s.y = fv(n + 5);
            s.z = fv(n + 9);
        }
        // Seed 3 gives 2 and seed 8 gives 4, so the restore must change the value back.
        darken_state = 2 + seed % 3;  // held dark: no super restart either way
        // With seed 3, 301 % 256 gives 45.
        scene_brightness = v(1) % 256;
        white_flash_frames = seed;
        model_flash_kind = seed % 4;
        model_flash_countdown = 3;
    }

    // Records into the slot at replay_pos, so replay_pos must be set first. Restore_Frame reads
    // the slot at the same position.
    static void Save_Frame() {
        Save_Fighter_Snapshot(0);
        Save_Fighter_Snapshot(1);
        Save_Effects_Snapshot();
    }
    static void Restore_Frame() {
        Restore_Fighter_Snapshot(0);
        Restore_Fighter_Snapshot(1);
        Restore_Effects_Snapshot();
    }
};

TEST_F(Replay, SaveThenRestoreGivesBackTheKeptState) {
    replay_pos = 37;
    Fill_Kept_State(3);
    // Copies are taken before the save, so the checks compare against the state as it was
    // recorded.
    const std::array<Fighter, 2> recorded = fighters;
    const auto sparks = hit_sparks;
    const auto shots = projectiles;
    const int darken = darken_state, brightness = scene_brightness, white = white_flash_frames;
    const int flash_kind = model_flash_kind, flash_count = model_flash_countdown;
    Save_Frame();

    // Later frames move everything on, including state that is not kept.
    replay_pos = 38;
    // Seed 8 gives every kept field a value different from seed 3, so any field the restore misses
    // is caught.
    Fill_Kept_State(8);
    // Neither jump_direction nor life is in the kept set. The two checks after the restore show
    // they keep their later values.
    fighters[0].jump_direction = 1;
    fighters[1].life = 12;
    const int later_life = fighters[1].life;

    replay_pos = 37;
    Restore_Frame();
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const Fighter& f = Fighter_Of(p);
        const Fighter& r = recorded[static_cast<std::size_t>(p)];
        EXPECT_EQ(f.pos.x, r.pos.x);
        EXPECT_EQ(f.pos.y, r.pos.y);
        EXPECT_EQ(f.pos.z, r.pos.z);
        EXPECT_EQ(f.height_offset, r.height_offset);
        EXPECT_EQ(f.body_pitch, r.body_pitch);
        EXPECT_EQ(f.facing, r.facing);
        EXPECT_EQ(f.body_roll, r.body_roll);
        EXPECT_EQ(f.lean, r.lean);
        EXPECT_EQ(f.frame_cursor, r.frame_cursor);
        EXPECT_EQ(f.move, r.move);
        EXPECT_EQ(f.crouching, r.crouching);
        EXPECT_EQ(f.action_lock, r.action_lock);
        EXPECT_EQ(f.airborne, r.airborne);
        EXPECT_EQ(f.getting_up, r.getting_up);
        EXPECT_EQ(f.super_active, r.super_active);
        EXPECT_EQ(f.super_banner, r.super_banner);
        for (std::size_t part = 0; part < fighter_bone_slots; ++part) {
            EXPECT_EQ(f.part_trail_active[part], r.part_trail_active[part]);
            EXPECT_EQ(f.part_trail_age[part], r.part_trail_age[part]);
            EXPECT_EQ(f.part_trail_kind[part], r.part_trail_kind[part]);
        }
    }
    EXPECT_EQ(fighters[0].jump_direction, 1);
    EXPECT_EQ(fighters[1].life, later_life);
    for (std::size_t i = 0; i < hit_sparks.size(); ++i) {
        const Hit_Spark& s = hit_sparks[i];
        const Hit_Spark& r = sparks[i];
        // The fields are compared one by one inside a single EXPECT_TRUE, with the index in the
        // message to show which spark differs.
        EXPECT_TRUE(s.active == r.active && s.age == r.age && s.type == r.type && s.facing == r.facing &&
                    s.x == r.x && s.y == r.y && s.z == r.z)
            << "spark " << i;
    }
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        const Projectile& s = projectiles[i];
        const Projectile& r = shots[i];
        EXPECT_TRUE(s.active == r.active && s.age == r.age && s.kind == r.kind && s.angle == r.angle && s.x == r.x &&
                    s.y == r.y && s.z == r.z)
            << "projectile " << i;
    }
    EXPECT_EQ(darken_state, darken);
    EXPECT_EQ(scene_brightness, brightness);
    EXPECT_EQ(white_flash_frames, white);
    EXPECT_EQ(model_flash_kind, flash_kind);
    EXPECT_EQ(model_flash_countdown, flash_count);
}

TEST_F(Replay, EffectsOutsideTheSlotFollowTheirOwnRules) {
    replay_pos = 5;
    // Straight after Reset, slot 5 records every spark, projectile and trail as inactive.
    Save_Frame();  // nothing alive in the recorded frame
    hit_sparks[3] = {1, 6, 2, 90, 1.0f, 2.0f, 3.0f};
    projectiles[1].active = 1;
    projectiles[1].age = 9;
    Fighter_Of(1).part_trail_active[7] = 1;
    Fighter_Of(1).part_trail_age[7] = 11;
    Fighter_Of(1).part_trail_kind[7] = 2;
    // Only the effects part is restored; the fighter snapshots stay untouched.
    Restore_Effects_Snapshot();
    // A live spark keeps running through the playback...
    EXPECT_EQ(hit_sparks[3].active, 1);
    EXPECT_EQ(hit_sparks[3].age, 6);
    EXPECT_EQ(hit_sparks[3].x, 1.0f);
    // ...a projectile the slot does not hold is switched off, and a trail
    // goes off keeping its age and kind.
    EXPECT_EQ(projectiles[1].active, 0);
    EXPECT_EQ(Fighter_Of(1).part_trail_active[7], 0);
    EXPECT_EQ(Fighter_Of(1).part_trail_age[7], 11);
    EXPECT_EQ(Fighter_Of(1).part_trail_kind[7], 2);
}

TEST_F(Replay, ADebrisBurstRecordedInASlotBurstsAgain) {
    replay_ring[11].debris.flag = 1;  // left by an earlier recording
    replay_pos = 10;
    Save_Frame();
    // Saving slot 10 cleared the debris flag in the following slot, 11, so a burst from an old
    // recording does not fire again.
    EXPECT_EQ(replay_ring[11].debris.flag, 0);
    // Spawning debris while slot 10 is current sets that slot's burst flag.
    Spawn_Debris(1, 2.0f, -3.0f, 0.5f);
    EXPECT_EQ(replay_ring[10].debris.flag, 1);
    // The debris is emptied, so any debris after the restore can only come from the slot's burst.
    Clear_Effects();

    // Played back: the burst starts again, and recording it is not repeated.
    round_replay_on = 1;
    replay_ring[10].debris.flag = 1;
    replay_pos = 10;
    Restore_Effects_Snapshot();
    // Every debris piece restarts at age 0 at the spawn point given above.
    for (const Debris& d : debris) {
        EXPECT_EQ(d.active, 1);
        EXPECT_EQ(d.age, 0);
        EXPECT_EQ(d.x, 2.0f);
        EXPECT_EQ(d.y, -3.0f);
        EXPECT_EQ(d.z, 0.5f);
    }
    // A slot without a burst throws none.
    Clear_Effects();
    replay_pos = 11;
    Restore_Effects_Snapshot();
    for (const Debris& d : debris) EXPECT_EQ(d.active, 0);
}

TEST_F(Replay, TheSlotsSoundsRefillTheQueueAtMostFive) {
    struct Case {
        int recorded_count, queued;
    };
    // A recorded count of 9 is capped at 5, and a negative count queues nothing.
    const Case cases[] = {{0, 0}, {3, 3}, {5, 5}, {9, 5}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded_count);
        Replay_Slot& slot = replay_ring[20];
        slot.sound_count = c.recorded_count;
        // Every entry up to capacity is filled, so the capped cases read real entries and the
        // check can follow their order.
        for (int i = 0; i < sound_queue_capacity; ++i) {
            slot.sounds[static_cast<std::size_t>(i)] = {i % 4, 100 + i};
        }
        replay_pos = 20;
        sound_queue = {};
        sound_queue.count = 4;  // whatever the live frame left is replaced
        // Restoring player 0 alone is enough to refill the queue.
        Restore_Fighter_Snapshot(0);
        ASSERT_EQ(sound_queue.count, c.queued);
        for (int i = 0; i < c.queued; ++i) {
            EXPECT_EQ(sound_queue.entries[static_cast<std::size_t>(i)].channel, i % 4);
            EXPECT_EQ(sound_queue.entries[static_cast<std::size_t>(i)].id, 100 + i);
        }
    }
}

TEST_F(Replay, ReplayedSoundsPlayAgainThroughTheFlush) {
    Load_Fake_Sounds();
    sound_on = 1;
    replay_pos = 30;
    // With replay_pos at 30, queuing also records the sounds into slot 30, which is why that
    // slot's count is 2 at the end.
    Queue_Sound(1, 12);
    Queue_Sound(2, 40);
    Flush_Sound_Queue();
    const std::vector<int> live = Played_Sound_Ids();
    ASSERT_EQ(live, (std::vector<int>{12, 40}));
    // The fake voices are marked idle so the same sounds can play again. Played_Sound_Ids keeps
    // the whole history, which is why the list grows to four.
    for (Fake_Platform::Voice& voice : fake_platform().voices) voice.playing = false;
    Restore_Fighter_Snapshot(0);
    // Two restores still add 12 and 40 only once: the queue is refilled, not appended to.
    Restore_Fighter_Snapshot(1);
    Flush_Sound_Queue();
    EXPECT_EQ(Played_Sound_Ids(), (std::vector<int>{12, 40, 12, 40}));
    // Playback does not record again, so the slot still holds the original two sounds.
    EXPECT_EQ(replay_ring[30].sound_count, 2);
}

// Recording stops while the screen darkens, so no recorded slot holds the
// start of a darkening; a slot that did would start the super again.
TEST_F(Replay, ADarkeningSlotStartsTheSuperAgainForPlayerZero) {
    Replay_Slot& slot = replay_ring[40];
    // A state of 1 is the start of a darkening, the case that restarts the super.
    slot.darken_state = 1;
    slot.scene_brightness = 200;
    slot.sound_count = 1;
    slot.sounds[0] = {3, 50};
    replay_pos = 40;
    Restore_Fighter_Snapshot(0);
    EXPECT_EQ(Fighter_Of(0).freezes_opponent, 1);
    EXPECT_EQ(darken_state, 1);
    EXPECT_EQ(scene_brightness, 200);
    // Two entries: the slot's one recorded sound, followed by the super start's sound 161 on
    // channel 0.
    ASSERT_EQ(sound_queue.count, 2);
    EXPECT_EQ(sound_queue.entries[1].id, 161);
    EXPECT_EQ(sound_queue.entries[1].channel, 0);
    // The slot's super flag wins over the one the start set.
    EXPECT_EQ(Fighter_Of(0).super_active, 0);

    // Player 1's restore finds the screen darkening already.
    Restore_Fighter_Snapshot(1);
    // Only player 0 gets the opponent freeze from a restarted super.
    EXPECT_EQ(Fighter_Of(1).freezes_opponent, 0);
    EXPECT_EQ(Fighter_Of(1).super_active, 0);
}

TEST_F(Replay, AHitFlashInTheSlotLightsTheGroundOnceWithItsTint) {
    struct Case {
        int kind, live_countdown, tint;
        bool flashes;
    };
    // Kinds 2 and 3 light the ground with their own tint, while kinds 7 and 0 both give tint 4. A
    // live countdown of 1 stops the flash.
    const Case cases[] = {{2, 0, 2, true}, {3, 0, 3, true}, {7, 0, 4, true}, {0, 0, 4, true}, {2, 1, 0, false}};
    // Only the x of the hit point reaches the flash. y is always -5.65 and z is 0.
    hit_point = {1.5f, 2.0f, 3.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " live " << c.live_countdown);
        ground_flash = {};
        Replay_Slot& slot = replay_ring[50];
        slot.model_flash_kind = c.kind;
        slot.model_flash_countdown = 6;
        replay_pos = 50;
        model_flash_countdown = c.live_countdown;
        Restore_Fighter_Snapshot(0);
        // Restoring both players still lights the ground once, with the values checked below.
        Restore_Fighter_Snapshot(1);
        EXPECT_EQ(ground_flash.active, c.flashes ? 1 : 0);
        if (c.flashes) {
            EXPECT_EQ(ground_flash.kind, c.tint);
            EXPECT_EQ(ground_flash.x, 1.5f);
            EXPECT_EQ(ground_flash.y, -5.65f);
            EXPECT_EQ(ground_flash.z, 0.0f);
        }
        // The slot's kind and countdown are copied in every case, including the one where the
        // ground does not flash.
        EXPECT_EQ(model_flash_kind, c.kind);
        EXPECT_EQ(model_flash_countdown, 6);
    }
}

}  // namespace
