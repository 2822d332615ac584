// Model and prop drawing through the recording GL backend: which faces are
// drawn with which texture and colour, the pose pass's boxes and shadows,
// the jiggle, and faces too near the eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "core/flow_state.h"
#include "fight/fight.h"
#include "graphics/gl_recording.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace {

// The view's z translation. A vertex at z 0 is recorded at z -camera_depth, and faces with a
// corner at -camera_depth or beyond are dropped.
constexpr float camera_depth = 20.0f;

// Each test starts with empty models in knight 0 and prop 0 and an identity view pushed back by
// camera_depth. Texture slot n is named 700 + n, so a recorded texture name identifies the face's
// slot.
class Model_Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
        fighters = {};
        Knight& k = knights[0];
        k.max_vtx = k.max_face = k.max_uv = k.max_tag = 0;
        // 99 matches none of the slots the tests give their faces, so no face is taken for the
        // face picture unless a test sets these.
        k.face_texture = k.face_texture_dm = k.face_texture_vc = 99;
        k.bone_box_corners = {};
        k.shadow_tris = {};
        k.uv[1] = {0.25f, 0.75f};
        k.max_uv = 1;
        polygon_sprites[0].max_vtx = polygon_sprites[0].max_face = 0;
        game_mode = MODE_FIGHT;
        is_human = {1, 1};
        ladder_stage = 0;
        round_clock = 0;
        model_flash_kind = model_flash_countdown = 0;
        jiggle_offset = jiggle_direction = jiggle_amplitude = {};
        character_id = {0, 0};
        motion_timeline[0][0] = {};
        // Names slots 0 to 9 so every slot a test uses resolves to a known, distinct texture name.
        for (std::size_t slot = 0; slot < 10; ++slot) texture_names[slot] = Texture_Name(slot);
        Matrix_Identity(view_matrix);
        view_matrix.m[11] = camera_depth;
        for (auto& m : bone_view_matrix[0]) m = view_matrix;
        // Clears the recording and points GL at the mesh arrays the drawers fill. Tests that reset
        // the recording mid-test re-point the vertex array too.
        gl::reset_recording();
        gl::vertex_pointer(mesh_vertex_array.data());
        gl::tex_coord_pointer(mesh_texcoord_array.data());
    }
    void TearDown() override {
        game_mode = MODE_STARTUP_NOTICE;
        texture_names = {};
        fighters = {};
        knights[0].max_vtx = knights[0].max_face = knights[0].max_uv = knights[0].max_tag = 0;
        polygon_sprites[0].max_vtx = polygon_sprites[0].max_face = 0;
    }

    static unsigned int Texture_Name(std::size_t slot) { return 700 + static_cast<unsigned int>(slot); }
    static const std::vector<gl::Recorded_Triangle>& Drawn() { return gl::recording().triangles; }

    template <typename Block>
    static int Add_Vertex(Block& block, float x, float y, float z, int tag = 3, float jiggle_weight = 0) {
        const int i = ++block.max_vtx;
        block.vertex[static_cast<std::size_t>(i)] = Knight_Vertex{x, y, z, jiggle_weight, 0, 0, 1, tag};
        return i;
    }
    template <typename Block>
    static void Add_Face(Block& block, int a, int b, int c, std::uint32_t slot) {
        // Faces are also numbered from 1, because max_face is pre-incremented the same way.
        const int i = ++block.max_face;
        block.face[static_cast<std::size_t>(i)] =
            Knight_Face{{static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)},
                        {1, 1, 1},
                        slot};
    }
    // A triangle at the origin of its bone, clockwise on screen (front) or not.
    template <typename Block>
    static void Add_Triangle(Block& block, bool front, std::uint32_t slot, int tag = 3) {
        // a, b and c are the origin, one unit right and one unit down. Swapping b and c reverses
        // the winding, making the face a back face.
        const int a = Add_Vertex(block, 0, 0, 0, tag);
        const int b = Add_Vertex(block, 1, 0, 0, tag);
        const int c = Add_Vertex(block, 0, -1, 0, tag);
        if (front) {
            Add_Face(block, a, b, c, slot);
        } else {
            Add_Face(block, a, c, b, slot);
        }
    }
    static void Expect_No_Bind_Inside_A_Batch() { EXPECT_EQ(gl::recording().binds_inside_batch, 0); }
};

// The back face's first vertex carries tag c.tag. The cases expect tags 3, 21 and 34 to be culled
// and 35 and 54 to be drawn, while the front face is always drawn first.
TEST_F(Model_Drawing, OnlyFrontFacesAreDrawnUnlessTheFirstVertexSwingsFreely) {
    struct Case {
        int tag;
        bool back_face_drawn;
    };
    for (const Case& c : {Case{3, false}, Case{21, false}, Case{34, false}, Case{35, true}, Case{54, true}}) {
        // Rerunning SetUp empties knight 0, so each case draws exactly two faces.
        SetUp();
        Add_Triangle(knights[0], true, 1);
        Add_Triangle(knights[0], false, 2, c.tag);
        Draw_Knight(0);
        ASSERT_EQ(Drawn().size(), c.back_face_drawn ? 2u : 1u) << "tag " << c.tag;
        EXPECT_EQ(Drawn()[0].texture, Texture_Name(1));
        if (c.back_face_drawn) {
            EXPECT_EQ(Drawn()[1].texture, Texture_Name(2));
        }
    }
    // Props have no swinging parts: every back face is left out.
    SetUp();
    Add_Triangle(polygon_sprites[0], true, 1);
    Add_Triangle(polygon_sprites[0], false, 2, 54);
    Draw_Polygon_Sprite(0, 0, 0, 0, 0, 0, 0, 1.0f);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].texture, Texture_Name(1));
}

// The face picture (slot 2) is swapped by timeline_attack. 0 and 599 keep slot 2, 650 gives the dm
// slot 3, 700 and 799 give the vc slot 4, and 800 returns to slot 2. In MODE_CONTINUE the dm slot
// is used whatever the attack. The body face (slot 5) never changes.
TEST_F(Model_Drawing, TheFacePictureShowsPainOrAShoutByTheAttackValue) {
    Knight& k = knights[0];
    k.face_texture = 2;
    k.face_texture_dm = 3;
    k.face_texture_vc = 4;
    Add_Triangle(k, true, 2);  // the face
    Add_Triangle(k, true, 5);  // the body
    struct Case {
        int attack;
        int mode;
        unsigned int face;
    };
    const Case cases[] = {
        {0, MODE_FIGHT, 2},   {599, MODE_FIGHT, 2}, {650, MODE_FIGHT, 3},  {700, MODE_FIGHT, 4},
        {799, MODE_FIGHT, 4}, {800, MODE_FIGHT, 2}, {0, MODE_CONTINUE, 3}, {700, MODE_CONTINUE, 3},
    };
    for (const Case& c : cases) {
        gl::reset_recording();
        gl::vertex_pointer(mesh_vertex_array.data());
        motion_timeline[0][0].timeline_attack = static_cast<std::int16_t>(c.attack);
        game_mode = c.mode;
        Draw_Knight(0);
        ASSERT_EQ(Drawn().size(), 2u);
        EXPECT_EQ(Drawn()[0].texture, Texture_Name(c.face)) << "attack " << c.attack << " mode " << c.mode;
        EXPECT_EQ(Drawn()[1].texture, Texture_Name(5));
        Expect_No_Bind_Inside_A_Batch();
    }
}

// Four faces with slots 0, 1, 2 and 0 in both knight 0 and prop 0. Every drawer must record four
// triangles with those textures and bind none inside a batch. It must also leave the batch closed
// and shading flat.
TEST_F(Model_Drawing, EveryMeshDrawerBindsEachFacesTextureOutsideTheBatch) {
    for (std::uint32_t face = 0; face < 4; ++face) {
        Add_Triangle(knights[0], true, face % 3);
        Add_Triangle(polygon_sprites[0], true, face % 3);
    }
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*draw)();
    };
    const Case cases[] = {
        {"fighter", [] { Draw_Knight(0); }},
        {"lit fighter", [] { Draw_Knight_Lit(0); }},
        {"prop", [] { Draw_Polygon_Sprite(0, 0, 0, 0, 0, 0, 0, 1.0f); }},
    };
    for (const Case& c : cases) {
        gl::reset_recording();
        gl::vertex_pointer(mesh_vertex_array.data());
        c.draw();
        ASSERT_EQ(Drawn().size(), 4u) << c.name;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Drawn()[i].texture, Texture_Name(i % 3)) << c.name << " " << i;
        Expect_No_Bind_Inside_A_Batch();
        EXPECT_FALSE(gl::recording().inside_batch) << c.name;
        EXPECT_EQ(gl::recording().shade, gl::FLAT) << c.name;
    }
}

// Only a CPU side on ladder stage 10 fades: a human side or stage 9 stays at 255. Up to clock 100
// alpha stays 255, at 107 it is 254, and by 2207 it has reached a floor of 32. Pending damage or
// see_through also change the alpha, as the other cases show.
TEST_F(Model_Drawing, TheFinalBossFadesAsTheRoundRunsOn) {
    Add_Triangle(knights[0], true, 1);
    struct Case {
        int human, ladder, clock, damage, see_through;
        int alpha;
    };
    const Case cases[] = {
        {1, 10, 107, 0, 0, 255}, {0, 9, 500, 0, 0, 255},  {0, 10, 99, 0, 0, 255},   {0, 10, 100, 0, 0, 255},
        {0, 10, 107, 0, 0, 254}, {0, 10, 107, 1, 0, 255}, {0, 10, 1500, 3, 0, 115}, {0, 10, 2207, 0, 0, 32},
        {0, 10, 9000, 0, 0, 32}, {1, 10, 107, 0, 1, 128}, {0, 10, 107, 0, 1, 254},
    };
    for (const Case& c : cases) {
        gl::reset_recording();
        gl::vertex_pointer(mesh_vertex_array.data());
        is_human[0] = c.human;
        ladder_stage = c.ladder;
        round_clock = c.clock;
        fighters[0].pending_damage = c.damage;
        fighters[0].see_through = c.see_through;
        Draw_Knight(0, Final_Boss_Fade(0));
        ASSERT_EQ(Drawn().size(), 1u);
        EXPECT_EQ(Drawn()[0].vertices[0].color[3], c.alpha)
            << "human " << c.human << " ladder " << c.ladder << " clock " << c.clock << " damage " << c.damage;
        // Whatever alpha the triangles carry, the current GL colour must be back to opaque white
        // after drawing.
        EXPECT_EQ(gl::recording().color, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    }
}

// Strength 2 starts an amplitude of 70. The offset climbs 7, 14, up to 70 over ten steps, holds 70
// on the eleventh, stays within -30 to 110, and must settle to offset and amplitude 0 within 200
// steps.
TEST_F(Model_Drawing, AStrongJiggleRisesBySevensTurnsAtSeventyAndComesToRest) {
    Start_Jiggle(0, 2, 1);
    EXPECT_EQ(jiggle_amplitude[0], 70);
    std::vector<int> offsets;
    // The frame == 0 term makes sure at least one step runs before the amplitude is tested.
    for (int frame = 0; frame < 200 && (frame == 0 || jiggle_amplitude[0] > 0); ++frame) {
        Step_Jiggle(0);
        offsets.push_back(jiggle_offset[0]);
        EXPECT_LE(jiggle_offset[0], 110);
        EXPECT_GE(jiggle_offset[0], -30);
    }
    ASSERT_GE(offsets.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(offsets[i], 7 * static_cast<int>(i + 1));
    EXPECT_EQ(offsets[10], 70);
    EXPECT_LT(offsets.size(), 200u) << "the jiggle never came to rest";
    EXPECT_EQ(jiggle_offset[0], 0);
    EXPECT_EQ(jiggle_amplitude[0], 0);

    // Side 1, direction -1: strength 1 expects 60, 3 expects 80 and 9 expects 60, and the
    // direction is stored as given.
    for (auto [strength, amplitude] : {std::pair{1, 60}, {3, 80}, {9, 60}}) {
        Start_Jiggle(1, strength, -1);
        EXPECT_EQ(jiggle_amplitude[1], amplitude) << strength;
        EXPECT_EQ(jiggle_direction[1], -1);
    }
}

// Two corners have jiggle weight 2 and one has weight 0. Only bone 3's matrix is usable, because
// the jiggle_tag matrix is zeroed, so correct positions show that jiggle vertices are placed
// through bone 3.
TEST_F(Model_Drawing, JiggleVerticesRideTheChestLiftedByTheirWeight) {
    Knight& k = knights[0];
    const int a = Add_Vertex(k, 0, 0, 0, jiggle_tag, 2.0f);
    const int b = Add_Vertex(k, 1, 0, 0, jiggle_tag, 0.0f);
    const int c = Add_Vertex(k, 0, -1, 0, jiggle_tag, 2.0f);
    Add_Face(k, a, b, c, 1);
    // Only the chest's matrix carries the group.
    Matrix_Identity(bone_view_matrix[0][3]);
    bone_view_matrix[0][3].m[11] = camera_depth;
    bone_view_matrix[0][jiggle_tag].m = {};
    // An offset of 50 with weight 2 gives a lift of 1 once the amplitude is non-zero.
    jiggle_offset[0] = 50;
    for (int amplitude : {0, 40}) {
        gl::reset_recording();
        gl::vertex_pointer(mesh_vertex_array.data());
        jiggle_amplitude[0] = amplitude;
        Draw_Knight(0);
        ASSERT_EQ(Drawn().size(), 1u);
        const float lift = amplitude > 0 ? 1.0f : 0.0f;  // 50 hundredths of weight 2
        const auto& v = Drawn()[0].vertices;
        // With lift 1, 192 - 819.2 / 20 = 151.04, which truncates to 151 and is recorded as -151.
        // With amplitude 0 the result is -192, the same as the weight-0 corner.
        EXPECT_EQ(v[0].y, -std::trunc(192.0f - lift * 819.2f / camera_depth)) << amplitude;
        EXPECT_EQ(v[1].y, -192.0f) << "weight 0 never moves";
        EXPECT_EQ(v[0].z, -camera_depth);
    }
}

// Each z puts a knight face's first corner, and all three corners of a prop face, 0.5 in front of
// the eye, exactly at it, 3 behind it, or very far behind it. All of these faces must be dropped,
// so only the front triangle in slot 1 is drawn.
TEST_F(Model_Drawing, FacesWithACornerTooNearOrBehindTheEyeAreLeftOut) {
    Add_Triangle(knights[0], true, 1);
    for (float z : {-camera_depth + 0.5f, -camera_depth, -camera_depth - 3.0f, -1.0e30f}) {
        const int a = Add_Vertex(knights[0], 5, 5, z);
        const int b = Add_Vertex(knights[0], 6, 5, 0);
        const int c = Add_Vertex(knights[0], 5, 4, 0);
        Add_Face(knights[0], a, b, c, 2);
        const int d = Add_Vertex(polygon_sprites[0], 0, 0, z);
        const int e = Add_Vertex(polygon_sprites[0], 1, 0, z);
        const int f = Add_Vertex(polygon_sprites[0], 0, -1, z);
        Add_Face(polygon_sprites[0], d, e, f, 2);
    }
    Draw_Knight(0);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].texture, Texture_Name(1));
    gl::reset_recording();
    // Only the recording is reset here. The prop's faces are all dropped, so the drawer is never
    // expected to read through the vertex pointer.
    Draw_Polygon_Sprite(0, 0, 0, 0, 0, 0, 0, 1.0f);
    EXPECT_TRUE(Drawn().empty());
}

// Sets up fighter 0 with bones 2 to 21, facing 90, at x 3. Every bone gets an identity pose and a
// unit box whose corners use index bit 0 for x, bit 1 for y and bit 2 for z. The box fields are
// filled with 12345, so Has_Box can tell which bones the pose pass wrote.
class Pose_Pass : public Model_Drawing {
protected:
    void SetUp() override {
        Model_Drawing::SetUp();
        Fighter& f = fighters[0];
        f.first_bone = 2;
        f.last_bone = 21;
        f.frame_cursor = 0;
        f.facing = 90;
        f.pos = {3, 0, 0};
        knights[0].max_tag = 21;
        // Every bone: the identity pose and a unit box around its origin,
        // whose shadow is six triangles.
        for (int bone = 2; bone <= 21; ++bone) {
            const auto b = static_cast<std::size_t>(bone);
            // Nine rotation entries and a zero translation. Tests move a bone by writing m[11].
            pose_matrix[0][b].m = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
            for (std::size_t c = 0; c < 8; ++c) {
                knights[0].bone_box_corners[b][3 * c] = (c & 1) ? 0.5f : -0.5f;
                knights[0].bone_box_corners[b][3 * c + 1] = (c & 2) ? 0.5f : -0.5f;
                knights[0].bone_box_corners[b][3 * c + 2] = (c & 4) ? 0.5f : -0.5f;
            }
            // Six triangles over the eight corner indices: the z -0.5 face, the z +0.5 face, and
            // the y -0.5 side.
            knights[0].shadow_tris[b] = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4};
        }
        for (auto* field : {&f.bone_box.min_x, &f.bone_box.max_x, &f.bone_box.min_y, &f.bone_box.max_y,
                            &f.bone_box.min_z, &f.bone_box.max_z}) {
            field->fill(12345.0f);
        }
    }
    static bool Has_Box(int bone) { return fighters[0].bone_box.min_x[static_cast<std::size_t>(bone)] != 12345.0f; }
};

// With bones 2 to 4, both modes must write all three boxes, but only MODE_FIGHT draws shadows.
// Those are 3 × 6 unblended triangles at z -100 in opaque black, and afterwards blending is back
// on and the colour is white again.
TEST_F(Pose_Pass, ShadowsAreDrawnFromTheBoxesExceptDuringTheContinueCount) {
    fighters[0].last_bone = 4;
    for (int mode : {MODE_FIGHT, MODE_CONTINUE}) {
        gl::reset_recording();
        game_mode = mode;
        // Refilling min_x makes the second mode write its boxes again instead of passing on the
        // first mode's results.
        fighters[0].bone_box.min_x.fill(12345.0f);
        Draw_Shadow_And_Pose(0);
        EXPECT_TRUE(Has_Box(2) && Has_Box(3) && Has_Box(4)) << mode;
        if (mode == MODE_CONTINUE) {
            EXPECT_TRUE(Drawn().empty());
        } else {
            ASSERT_EQ(Drawn().size(), 3u * 6u);
            for (const auto& t : Drawn()) {
                EXPECT_FALSE(t.blend);
                for (const auto& v : t.vertices) {
                    EXPECT_EQ(v.z, -100.0f);
                    EXPECT_EQ(v.color, (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
                }
            }
        }
        EXPECT_TRUE(gl::is_enabled(gl::BLEND));
        EXPECT_EQ(gl::recording().color, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    }
}

TEST_F(Pose_Pass, HandCopiesNeverGetBoxesAndWeaponBonesOnlyOnTheirFrames) {
    // timeline_event 0 means neither weapon frame. 19 and 20 each select one of bones 19 and 20.
    for (int event : {0, 19, 20}) {
        // SetUp refills the 12345 sentinels and clears the recording for each event.
        SetUp();
        motion_timeline[0][0].timeline_event = static_cast<std::int16_t>(event);
        Draw_Shadow_And_Pose(0);
        EXPECT_TRUE(Has_Box(16) && Has_Box(21));
        EXPECT_FALSE(Has_Box(17) || Has_Box(18)) << event;
        EXPECT_EQ(Has_Box(19), event == 19);
        EXPECT_EQ(Has_Box(20), event == 20);
        // Bones 2 to 16 make 15 boxes, plus bone 21, plus one weapon bone when the event is not 0.
        // Event 19 gives 17 boxes and so 102 shadow triangles.
        const int boxed = 16 - 2 + 1 + 1 + (event != 0 ? 1 : 0);
        EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(6 * boxed)) << event;
    }
    // Clears the event so later tests draw with timeline_event 0.
    motion_timeline[0][0] = {};
}

// The pelvis (bone 4) sits at z 2, and the anchor is at x 1. Both passes are run on the same
// setup.
TEST_F(Pose_Pass, TheBodyCentreIsThePelvisBoxSnappedOntoTheFacingLine) {
    fighters[0].anchor_pos = {1, 0, 0};
    pose_matrix[0][4].m[11] = 2.0f;  // the pelvis in front of the line
    for (auto pass : {Draw_Shadow_And_Pose, Update_Pose_No_Shadow}) {
        body_centre[0] = {};
        pass(0);
        const Point_3& c = body_centre[0];
        // At facing 90 the pelvis's z offset of 2 is added to the fighter's x of 3.
        EXPECT_FLOAT_EQ(c.x, 3.0f + 2.0f);  // turned a quarter: z became x
        // Facing 90 moves the point along z onto the line through the anchor.
        EXPECT_NEAR(c.z, step_cos[90] * (c.x - 1.0f) / step_sin[90], 1e-6);
    }
}

// Moving the eye to -1.9 with facing 0 brings part of bone 2's shadow too near. Only two of its
// six triangles may remain, and none may carry a non-finite coordinate.
TEST_F(Pose_Pass, AShadowCornerBehindTheEyeDropsItsTriangles) {
    fighters[0].last_bone = 2;
    // The shadow's near half lies too near the eye.
    view_matrix.m[11] = -1.9f;
    fighters[0].facing = 0;
    fighters[0].pos = {0, 0, 0};
    Draw_Shadow_And_Pose(0);
    for (const auto& t : Drawn()) {
        for (const auto& v : t.vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
    EXPECT_EQ(Drawn().size(), 2u);
}

}  // namespace
