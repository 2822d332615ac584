// Fight effects through the recording GL backend: the fixed pools, how each
// spark type is drawn and how long it lives, projectile flight and its
// freeze, the debris burst and the body-part trails.
#include <gtest/gtest.h>

#include <vector>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// Drives the fight effect pools (hit sparks, projectiles, debris, ground flash and body-part
// trails) through their spawn calls and Draw_Fight_Effects, then reads back what the recording GL
// backend captured. SetUp gives texture slot k the GL name texture_base + k, so any recorded
// triangle's texture converts back to its slot. It also puts the world origin 20 units in front of
// the view and installs three one-triangle props. Each test spawns effects and calls Draw_Frame
// once per frame; Draw_Frame clears the recording first, so queries see only that frame.
// Reset_State zeroes every global the effects read, and case loops call it to start each case from
// empty pools.
constexpr unsigned int texture_base = 10000;
constexpr std::uint32_t prop_slot_base = 900;  // prop k is drawn with slot 900 + k

class Fight_Effects : public ::testing::Test {
protected:
    // The trig and frame-count tables are filled before anything is spawned, because later checks
    // compare positions against step_sin and step_cos.
    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        Init_Effect_Frame_Counts();
        Reset_State();
        // Slot k becomes GL name 10000 + k; Drawn_Slots subtracts texture_base to get k back.
        for (std::size_t slot = 0; slot < texture_names.size(); ++slot)
            texture_names[slot] = texture_base + static_cast<unsigned int>(slot);
        Matrix_Identity(view_matrix);
        view_matrix.m[11] = 20.0f;  // the world origin lies 20 units in front of the camera
        // Props 0, 1 and 2 draw with slots 900, 901 and 902, so Count_Drawn on those slots tells
        // which prop a projectile used.
        for (std::uint32_t prop = 0; prop < 3; ++prop) Add_Prop_Triangle(polygon_sprites[prop], prop_slot_base + prop);
        // Drops anything recorded during setup, so each test starts with an empty triangle list.
        gl::reset_recording();
    }
    // Undoes what SetUp and the tests changed: the texture table is emptied, the props lose their
    // geometry and blending goes back to normal, so the next test inherits none of it.
    void TearDown() override {
        Reset_State();
        texture_names = {};
        for (auto& prop : polygon_sprites) prop.max_vtx = prop.max_face = 0;
        Blend_Normal();
    }
    // frame_counter restarts at 1, not 0, and only slot 0 of replay_ring is cleared here; tests
    // that use another ring slot clear it themselves.
    static void Reset_State() {
        hit_sparks = {};
        projectiles = {};
        debris = {};
        ground_flash = {};
        fighters = {};
        body_centre = {};
        character_id = {0, 0};
        hit_stop = 0;
        frame_counter = 1;
        right_facing_player = 0;
        ko_replay_pass = 0;
        round_replay_on = 0;
        replay_pos = 0;
        replay_ring[0] = {};
    }
    // One triangle in both windings: whichever way the prop turns, one of
    // them faces the camera.
    static void Add_Prop_Triangle(Polygon_Sprite& prop, std::uint32_t slot) {
        // Vertices and faces are filled from index 1, and max_vtx and max_face name the last index
        // used.
        prop.max_vtx = 3;
        prop.max_face = 2;
        prop.vertex[1] = Knight_Vertex{0, 0, 0, 0, 0, 0, 1, 0};
        prop.vertex[2] = Knight_Vertex{0.3f, 0.1f, 0.2f, 0, 0, 0, 1, 0};
        prop.vertex[3] = Knight_Vertex{0.1f, -0.3f, 0.1f, 0, 0, 0, 1, 0};
        prop.face[1] = Knight_Face{{1, 2, 3}, {0, 0, 0}, slot};
        prop.face[2] = Knight_Face{{1, 3, 2}, {0, 0, 0}, slot};
    }
    // The texture slot of every triangle drawn since the last reset.
    static std::vector<int> Drawn_Slots() {
        std::vector<int> slots;
        // Subtracting texture_base turns each recorded GL texture name back into its slot.
        for (const auto& t : gl::recording().triangles) slots.push_back(static_cast<int>(t.texture - texture_base));
        return slots;
    }
    // Slots of the billboards drawn (two triangles each).
    static std::vector<int> Drawn_Squares() {
        std::vector<int> slots;
        const auto all = Drawn_Slots();
        // Keeps the first slot of each consecutive pair of triangles; an odd trailing triangle is
        // ignored.
        for (std::size_t i = 0; i + 1 < all.size(); i += 2) slots.push_back(all[i]);
        return slots;
    }
    // Counts triangles, not billboards, so one billboard in slot s adds 2.
    static int Count_Drawn(int slot) {
        int n = 0;
        for (int s : Drawn_Slots()) n += s == slot ? 1 : 0;
        return n;
    }
    // Because the recording is reset first, every query made after this call sees only this
    // frame's triangles.
    static void Draw_Frame() {
        gl::reset_recording();
        Draw_Fight_Effects();
    }
};

// Twenty-one sparks alternate between players 0 and 1. The pool keeps the first twenty, in slot
// order and each with its spawner's facing, and drops the extra one rather than overwriting a
// slot.
TEST_F(Fight_Effects, FullPoolsDropNewEffects) {
    fighters[0].facing = 90;
    fighters[1].facing = 270;
    for (int i = 0; i < 21; ++i) Spawn_Hit_Spark(i % 2, static_cast<float>(i), 0, 0, 1, 0);
    for (int i = 0; i < 20; ++i) {
        const Hit_Spark& s = hit_sparks[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.x, static_cast<float>(i)) << "first free slot, in order";
        EXPECT_EQ(s.facing, i % 2 == 0 ? 90 : 270) << "the spawning player's facing";
    }
    Draw_Frame();
    EXPECT_EQ(Drawn_Squares().size(), 20u) << "the 21st spark was dropped";

    // The x coordinate doubles as the launch index, so the order in which slots fill can be read
    // back from it.
    for (int i = 0; i < 5; ++i) Spawn_Projectile(0, static_cast<float>(i), 1.0f, 1, 5, 24);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(projectiles[static_cast<std::size_t>(i)].x, static_cast<float>(i));
    // A freed slot is taken again by the next launch.
    projectiles[2].active = 0;
    Spawn_Projectile(1, 9.0f, 1.0f, 1, 5, 24);
    EXPECT_EQ(projectiles[2].x, 9.0f);
    EXPECT_EQ(projectiles[2].owner, 1);
}

// A negative last argument delays the spark. With delay d nothing is drawn for d frames; then the
// first picture, slot 61 for type 3, appears at age zero. The spark still runs a full 16 frames,
// ending on 61 + 15, and then frees its slot.
TEST_F(Fight_Effects, ADelayedSparkIsFirstDrawnAtAgeZero) {
    for (int delay : {1, 6}) {
        // The pool is cleared between delays so the spark lands in slot 0 again.
        hit_sparks = {};
        Spawn_Hit_Spark(0, 0, 0, 0, 3, -delay);
        for (int frame = 0; frame < delay; ++frame) {
            Draw_Frame();
            EXPECT_TRUE(Drawn_Slots().empty()) << "delay " << delay << " frame " << frame;
        }
        Draw_Frame();
        EXPECT_EQ(Drawn_Squares(), (std::vector<int>{61})) << "delay " << delay;
        // It still lives its whole life once shown.
        for (int frame = 1; frame < 16; ++frame) Draw_Frame();
        EXPECT_EQ(Drawn_Squares(), (std::vector<int>{61 + 15}));
        EXPECT_EQ(hit_sparks[0].active, 0);
    }
}

// Each row gives a spark type, its lifetime and the slots of its first and last pictures. Where
// the two slots differ they are life - 1 apart, one picture per frame; where they match, the type
// shows one still picture for all 20 frames.
TEST_F(Fight_Effects, EachSparkTypeShowsItsPicturesForItsLifetime) {
    struct Case {
        int type;
        int life;
        int first_slot, last_slot;
    };
    const Case cases[] = {
        {0, 16, 77, 92},   {1, 16, 45, 60},   {4, 16, 93, 108},  {5, 20, 44, 44},   {6, 15, 191, 205},
        {7, 16, 109, 124}, {13, 16, 269, 284}, {14, 16, 269, 284}, {15, 20, 301, 301}, {19, 20, 305, 305},
    };
    for (const Case& c : cases) {
        hit_sparks = {};
        Spawn_Hit_Spark(0, 0, 0, 0, c.type, 0);
        // The spark must still be active before each draw; the draw at age life - 1 is its last
        // one and frees it.
        for (int age = 0; age < c.life; ++age) {
            ASSERT_EQ(hit_sparks[0].active, 1) << "type " << c.type << " age " << age;
            Draw_Frame();
            ASSERT_EQ(Drawn_Squares().size(), 1u) << "type " << c.type << " age " << age;
            if (age == 0) {
                EXPECT_EQ(Drawn_Squares()[0], c.first_slot) << "type " << c.type;
            }
            if (age == c.life - 1) {
                EXPECT_EQ(Drawn_Squares()[0], c.last_slot) << "type " << c.type;
            }
        }
        EXPECT_EQ(hit_sparks[0].active, 0) << "type " << c.type << " ends at its life";
    }
}

// The shot moves only when hit_stop is zero and neither fighter freezes its opponent. It drops a
// trail spark only on such an unfrozen frame, and here only on frame 8, not on frame 9.
TEST_F(Fight_Effects, ProjectilesFlyAndLeaveGroundSparksOnlyWhileNothingIsFrozen) {
    struct Case {
        int hit_stop;
        int freeze0, freeze1;
        int frame;
        bool moves;
        bool trail_spark;
    };
    const Case cases[] = {
        {0, 0, 0, 8, true, true},    {0, 0, 0, 9, true, false},  {1, 0, 0, 8, false, false},
        {0, 1, 0, 8, false, false},  {0, 0, 1, 8, false, false}, {5, 1, 1, 8, false, false},
    };
    for (const Case& c : cases) {
        Reset_State();
        fighters[0].facing = 90;
        // Player 0 faces 90, so one frame moves the shot by step_sin[90] * 2.5 along x and
        // step_cos[90] * 2.5 along z; y stays at 2.
        Spawn_Projectile(0, 1.0f, 2.0f, 1, 5, 24);
        hit_stop = c.hit_stop;
        fighters[0].freezes_opponent = c.freeze0;
        fighters[1].freezes_opponent = c.freeze1;
        frame_counter = c.frame;
        Draw_Frame();
        const Projectile& shot = projectiles[0];
        // The shot is drawn with prop 0 on every frame, frozen or not.
        EXPECT_GT(Count_Drawn(static_cast<int>(prop_slot_base)), 0) << "always drawn, hit_stop " << c.hit_stop;
        // A frozen frame leaves x at 1, z at 0 and age at 0; a moving frame adds the velocity once
        // and sets age to 1.
        const float step = c.moves ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(shot.x, 1.0f + step * step_sin[90] * 2.5f) << "hit_stop " << c.hit_stop << " frame " << c.frame;
        EXPECT_FLOAT_EQ(shot.z, step * step_cos[90] * 2.5f);
        EXPECT_EQ(shot.y, 2.0f);
        EXPECT_EQ(shot.age, c.moves ? 1 : 0);
        const Hit_Spark& trail = hit_sparks[0];
        EXPECT_EQ(trail.active, c.trail_spark ? 1 : 0) << "hit_stop " << c.hit_stop << " frame " << c.frame;
        // The trail spark starts where the shot stood before it moved, at height -5.6, as type 0,
        // and reads age 4 after this frame.
        if (c.trail_spark) {
            EXPECT_EQ(trail.x, 1.0f) << "where the shot was";
            EXPECT_EQ(trail.y, -5.6f);
            EXPECT_EQ(trail.type, 0);
            EXPECT_EQ(trail.age, 4);
        }
    }

    // Facing 270 flies the other way; a shot is spent at age 60.
    Reset_State();
    // Player 1 facing 270 gives a negative x velocity and angle 270. Age 58 is drawn to 59 and the
    // shot survives; the next draw reaches 60 and frees it.
    fighters[1].facing = 270;
    Spawn_Projectile(1, 0.0f, 0.0f, 1, 5, 24);
    EXPECT_FLOAT_EQ(projectiles[0].velocity_x, step_sin[270] * 2.5f);
    EXPECT_LT(projectiles[0].velocity_x, 0.0f);
    EXPECT_EQ(projectiles[0].angle, 270);
    projectiles[0].age = 58;
    Draw_Frame();
    EXPECT_EQ(projectiles[0].active, 1);
    Draw_Frame();
    EXPECT_EQ(projectiles[0].active, 0);
}

// Character 13 turns requested kind 25 into -200 and kinds 24 and 43 into -100; character 6 turns
// 25 into -300. Every other pair keeps the requested kind, and only the owner's character counts.
// Kind 25 gets strength 10 and every other kind gets 1. The prop drawn follows the final kind:
// -200 and -100 use prop 2, -300, 42 and 43 use prop 1, and 24 and 25 use prop 0.
TEST_F(Fight_Effects, ProjectileKindAndStrengthFollowTheCharacter) {
    struct Case {
        int owner, character, kind;
        int final_kind, strength;
        std::uint32_t prop;
    };
    const Case cases[] = {
        {0, 13, 25, -200, 10, 2}, {1, 6, 25, -300, 10, 1}, {0, 0, 25, 25, 10, 0}, {1, 13, 24, -100, 1, 2},
        {0, 13, 43, -100, 1, 2},  {0, 6, 24, 24, 1, 0},    {1, 2, 42, 42, 1, 1},   {0, 4, 43, 43, 1, 1},
    };
    for (const Case& c : cases) {
        Reset_State();
        character_id[static_cast<std::size_t>(c.owner)] = c.character;
        character_id[static_cast<std::size_t>(1 - c.owner)] = 13 - c.character;  // the other side must not matter
        Spawn_Projectile(c.owner, 0, 0, 2, 7, c.kind);
        const Projectile& shot = projectiles[0];
        EXPECT_EQ(shot.kind, c.final_kind) << "character " << c.character << " kind " << c.kind;
        EXPECT_EQ(shot.strength, c.strength) << "character " << c.character << " kind " << c.kind;
        EXPECT_EQ(shot.hit_class, 2);
        EXPECT_EQ(shot.damage, 7);
        Draw_Frame();
        EXPECT_GT(Count_Drawn(static_cast<int>(prop_slot_base + c.prop)), 0) << "kind " << shot.kind;
        // The axes are drawn with normal blending, everything else adds light;
        // either way additive blending is back for the effects after them.
        const bool axe = c.prop == 2;
        // Only triangles drawn with this case's prop are checked for their blend destination.
        for (const auto& t : gl::recording().triangles) {
            if (t.texture != texture_base + prop_slot_base + c.prop) continue;
            EXPECT_EQ(t.blend_destination, axe ? gl::ONE_MINUS_SRC_ALPHA : gl::SRC_ALPHA) << "kind " << shot.kind;
        }
        EXPECT_EQ(gl::recording().blend_destination, gl::SRC_ALPHA);
    }
}

// With right_facing_player 0, side 1 sends fragment 3 toward +x and fragment 15 slightly toward
// -x, and side 0 mirrors both. With right_facing_player 1 the result is mirrored again: side 0's
// fragment 3 goes to +x and side 1's fragment 15 goes to +x.
TEST_F(Fight_Effects, DebrisFliesMostlyAwayFromTheSideNamed) {
    struct Case {
        int side, right_facing;
        std::size_t fragment;
        float vx;
    };
    const Case cases[] = {
        {1, 0, 3, 10.0f / 50 * 4},  {1, 0, 15, -7.0f / 50 * 1.5f}, {0, 0, 3, -10.0f / 50 * 4},
        {0, 0, 15, 7.0f / 50 * 1.5f}, {0, 1, 3, 10.0f / 50 * 4},   {1, 1, 15, 7.0f / 50 * 1.5f},
    };
    for (const Case& c : cases) {
        Reset_State();
        right_facing_player = c.right_facing;
        Spawn_Debris(c.side, 1.0f, 2.0f, 3.0f);
        const Debris& d = debris[c.fragment];
        EXPECT_FLOAT_EQ(d.velocity_x, c.vx) << "side " << c.side << " fragment " << c.fragment;
    }
    // These read the burst left by the last case, side 1 with right_facing_player 1.
    EXPECT_FLOAT_EQ(debris[3].velocity_z, 3.0f / 20);
    EXPECT_FLOAT_EQ(debris[3].velocity_y, 17.0f / 50);
    EXPECT_FLOAT_EQ(debris[16].velocity_z, -17.0f / 20);

    // Every fragment is drawn and moves each frame until age 50.
    Draw_Frame();
    // Each fragment is one billboard in slot 94, so two triangles per fragment.
    EXPECT_EQ(Count_Drawn(94), 2 * debris_count);
    for (int frame = 1; frame < 49; ++frame) Draw_Frame();
    EXPECT_NEAR(debris[3].y, 2.0f + 49 * 17.0f / 50, 1e-3f) << "no gravity";
    // The fiftieth draw frees every fragment.
    Draw_Frame();
    for (const Debris& d : debris) EXPECT_EQ(d.active, 0);
}

// A burst records its side and position in replay_ring at replay_pos only while no replay runs. A
// knockout replay pass of 1 or 2, or a running round replay, leaves the slot's flag at 0.
TEST_F(Fight_Effects, ABurstIsRecordedForReplayOnlyOnLiveFrames) {
    struct Case {
        int ko_pass, round_replay;
        int recorded;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{2, 0, 0}, Case{0, 1, 0}}) {
        Reset_State();
        replay_pos = 42;
        // Reset_State clears only ring slot 0, so slot 42 is cleared here before the case and
        // again after it.
        replay_ring[42] = {};
        ko_replay_pass = c.ko_pass;
        round_replay_on = c.round_replay;
        Spawn_Debris(1, 1.0f, 2.0f, 3.0f);
        const Replay_Slot::Debris_Burst& burst = replay_ring[42].debris;
        EXPECT_EQ(burst.flag, c.recorded) << "ko pass " << c.ko_pass << " round replay " << c.round_replay;
        if (c.recorded == 1) {
            EXPECT_EQ(burst.side, 1);
            EXPECT_EQ(burst.x, 1.0f);
            EXPECT_EQ(burst.y, 2.0f);
            EXPECT_EQ(burst.z, 3.0f);
        }
        replay_ring[42] = {};
    }
}

// Each case sets trail kind, mode, action_lock and frame cursor, and checks whether the trail
// restarts at age 0 or ends after its run. Kind 0 in mode 0 restarts while locked with the cursor
// at least 17 frames before the move's last frame. Kind 1 in mode 0 needs at least 33 frames. Kind
// 1 in mode 1 restarts even when unlocked. Kind 0 in mode 1, every unlocked mode 0 case and kind 2
// all end.
TEST_F(Fight_Effects, TrailsOfALockedFighterCycleUntilNearTheMoveEnd) {
    constexpr std::size_t part = 5;
    constexpr int move = 100;
    constexpr int last_frame = 200;
    struct Case {
        int kind, mode, lock, cursor;
        bool again;
    };
    const Case cases[] = {
        {0, 0, 1, last_frame - 17, true},  {0, 0, 1, last_frame - 16, false}, {0, 0, 0, 0, false},
        {0, 1, 1, 0, false},               {1, 0, 1, last_frame - 33, true},  {1, 0, 1, last_frame - 32, false},
        {1, 1, 0, 0, true},                {1, 0, 0, 0, false},               {2, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        Reset_State();
        Fighter& f = fighters[1];
        f.move = move;
        f.move_last_frame[move] = last_frame;
        f.frame_cursor = c.cursor;
        f.action_lock = c.lock;
        f.bone_box.min_z[part] = -1.0f;
        f.bone_box.max_z[part] = 1.0f;
        f.part_trail_active[part] = 1;
        f.part_trail_kind[part] = c.kind;
        f.part_trail_mode[part] = c.mode;
        f.part_trail_age[part] = 0;
        // Kind 1 runs 32 frames and kinds 0 and 2 run 16; first_slot is the picture shown at age
        // 0.
        const int length = c.kind == 1 ? 32 : 16;
        const int first_slot = c.kind == 0 ? 253 : c.kind == 1 ? 285 : 205;
        for (int age = 0; age < length; ++age) {
            Draw_Frame();
            ASSERT_EQ(Drawn_Squares().size(), 1u) << "kind " << c.kind << " age " << age;
            // Kind 1 shows its 16 pictures twice, so at age 20 it draws 285 + 4.
            const int expected = first_slot + (c.kind == 1 ? age % 16 : age);
            EXPECT_EQ(Drawn_Squares()[0], expected) << "kind " << c.kind << " age " << age;
        }
        EXPECT_EQ(f.part_trail_active[part], c.again ? 1 : 0)
            << "kind " << c.kind << " mode " << c.mode << " lock " << c.lock << " cursor " << c.cursor;
        if (c.again) {
            EXPECT_EQ(f.part_trail_age[part], 0);
        }
    }

    // A staggered trail waits unseen.
    Reset_State();
    // A negative age counts up by one per frame and draws nothing until it reaches zero; -2
    // becomes -1 after one frame.
    fighters[0].part_trail_active[2] = 1;
    fighters[0].part_trail_age[2] = -2;
    Draw_Frame();
    EXPECT_TRUE(Drawn_Slots().empty());
    EXPECT_EQ(fighters[0].part_trail_age[2], -1);
}

// Bones 2, 20 and 21 each draw a kind 2 trail stepping one slot per frame from 205. After each
// draw the trail's age reads the frame's age + 1, and it goes out after 16 frames.
TEST_F(Fight_Effects, TrailsOnTheLastBonesAreDrawnAndAgeLikeAnyOther) {
    for (const std::size_t part : {std::size_t{2}, std::size_t{20}, std::size_t{21}}) {
        Reset_State();
        Fighter& f = fighters[0];
        f.bone_box.min_z[part] = -1.0f;
        f.bone_box.max_z[part] = 1.0f;
        f.part_trail_active[part] = 1;
        f.part_trail_kind[part] = 2;
        for (int age = 0; age < 16; ++age) {
            Draw_Frame();
            EXPECT_EQ(Drawn_Squares(), (std::vector<int>{205 + age})) << "bone " << part << " age " << age;
            EXPECT_EQ(f.part_trail_age[part], age + 1) << "bone " << part;
        }
        EXPECT_EQ(f.part_trail_active[part], 0) << "bone " << part << " burns out";
    }
}

// Player 1 in move 599 at frame 25 yields exactly one billboard, at slot 174; player 0 in move 22
// adds nothing.
TEST_F(Fight_Effects, ThePowerChargeMarksTheGroundUnderTheFighter) {
    fighters[1].move = 599;
    fighters[0].move = 22;
    frame_counter = 25;
    Draw_Frame();
    EXPECT_EQ(Drawn_Squares(), (std::vector<int>{169 + 5}));
}

// Clear_Effects stops sparks, projectiles, debris and body-part trails, and sets a trail's age
// back to 0. It keeps the ground flash active with its kind and frame. The draw that follows
// records no triangles and leaves the flash at frame 0.
TEST_F(Fight_Effects, ClearingStopsEverythingButTheGroundFlash) {
    fighters[0].facing = 90;
    Spawn_Hit_Spark(0, 0, 0, 0, 1, 0);
    Spawn_Projectile(0, 0, 0, 1, 5, 24);
    Spawn_Debris(0, 0, 0, 0);
    Spawn_Ground_Flash(1.0f, -5.65f, 0.0f, 3);
    fighters[1].part_trail_active[4] = 1;
    fighters[1].part_trail_age[4] = 7;
    Clear_Effects();
    Draw_Frame();
    EXPECT_TRUE(Drawn_Slots().empty());
    EXPECT_EQ(fighters[1].part_trail_age[4], 0);
    EXPECT_EQ(ground_flash.active, 1);
    EXPECT_EQ(ground_flash.kind, 3);
    EXPECT_EQ(ground_flash.frame, 0);
}

}  // namespace
