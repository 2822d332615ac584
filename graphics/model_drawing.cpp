// Model and prop drawing. A posed fighter is drawn in two passes: the pose
// pass places every bone in the world (the boxes the hit test reads, the
// body centre, the ground shadow), the mesh pass projects the model through
// the bones and draws its front faces. Props are rigid models placed
// anywhere in the scene. All projection happens here, on the processor.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/flow_state.h"
#include "fight/fighter.h"
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "graphics/models.h"
#include "platform/platform.h"

std::array<float, mesh_array_capacity * 3> mesh_vertex_array{};
std::array<float, mesh_array_capacity * 2> mesh_texcoord_array{};
std::array<Point_3, 2> body_centre{};
int model_flash_kind = 0;
int model_flash_countdown = 0;
std::array<Screen_Vertex, 8> shadow_corner_vertices{};

std::array<std::array<Matrix_3x4, bone_matrix_slots>, 2> world_matrix{};
std::array<std::array<Matrix_3x4, bone_matrix_slots>, 2> bone_view_matrix{};
std::array<int, mesh_array_capacity> projected_x{};
std::array<int, mesh_array_capacity> projected_y{};
std::array<Point_3, mesh_array_capacity> view_xyz{};
std::array<int, 2> jiggle_offset{};
std::array<int, 2> jiggle_direction{};
std::array<int, 2> jiggle_amplitude{};

namespace {

using D = double;

constexpr int pelvis_bone = 4;
constexpr int chest_bone = 3;
constexpr int foot_bone = 10;
constexpr int first_free_swinging_tag = 35;  // chains 1..4 are drawn from both sides
constexpr float shadow_height = -5.8f;
constexpr float shadow_depth = -100.0f;

// Per vertex (or shadow corner): 1 when it lies nearer the eye than any
// projected point may, so every face that uses it is left out.
std::array<std::uint8_t, mesh_array_capacity> too_near{};
std::array<Point_3, mesh_array_capacity> lit_normals{};

bool Is_Player(int player) { return player == 0 || player == 1; }

// Camera-space point to whole screen pixels (y downward); false when the
// point is too near the eye to project.
inline bool Project_To_Pixels(const Point_3& point, int& sx, int& sy) {
    if (!(point.z >= nearest_projected_depth)) {
        sx = sy = 0;
        return false;
    }
    sx = Truncate_To_Pixel(D{point.x} * focal_length / D{point.z} + 256.0);
    sy = Truncate_To_Pixel(192.0 - D{point.y} * focal_length / D{point.z});
    return true;
}

// A matrix widened to double once. The transforms below multiply in double;
// widening a float is exact, so widening a matrix once gives the very
// results of widening each element again at every vertex, without the
// twelve conversions a vertex.
struct Wide_Matrix {
    std::array<D, 12> m{};
};

Wide_Matrix Widen(const Matrix_3x4& matrix) {
    Wide_Matrix wide;
    std::copy(matrix.m.begin(), matrix.m.end(), wide.m.begin());
    return wide;
}

// Projects one model vertex into the scratch arrays and the GL vertex array.
// The transform is Transform_Point's, written out: this runs for every
// vertex of every model every frame.
void Project_Mesh_Vertex(std::size_t i, const Wide_Matrix& m, float x, float y, float z) {
    const D px = x, py = y, pz = z;
    const auto& e = m.m;
    Point_3& p = view_xyz[i];
    p.x = static_cast<float>(px * e[0] + py * e[3] + pz * e[6] + e[9]);
    p.y = static_cast<float>(px * e[1] + py * e[4] + pz * e[7] + e[10]);
    p.z = static_cast<float>(px * e[2] + py * e[5] + pz * e[8] + e[11]);
    too_near[i] = Project_To_Pixels(p, projected_x[i], projected_y[i]) ? 0 : 1;
    mesh_vertex_array[3 * i] = static_cast<float>(projected_x[i]);
    mesh_vertex_array[3 * i + 1] = static_cast<float>(-projected_y[i]);
    mesh_vertex_array[3 * i + 2] = -p.z;
}

void Run_Model_Flash() {
    if (model_flash_kind > 0) {
        model_flash_countdown -= 1;
        if (model_flash_countdown < 1) model_flash_kind = 0;
    }
}

void Copy_Rotation(Matrix_3x4& dst, const Matrix_3x4& src) {
    std::copy(src.m.begin(), src.m.begin() + 9, dst.m.begin());
}

// The matrix slot that carries a fighter vertex of this tag: its bone, its
// chain link, or the chest for the jiggle group; -1 for a tag no slot holds.
int Vertex_Slot(std::int32_t tag) {
    if (tag == jiggle_tag) return chest_bone;
    if (tag < 0 || tag >= bone_matrix_slots) return -1;
    return tag;
}

const Matrix_3x4* Vertex_Matrix(const std::array<Matrix_3x4, bone_matrix_slots>& slots, std::int32_t tag) {
    const int slot = Vertex_Slot(tag);
    return slot < 0 ? nullptr : &slots[static_cast<std::size_t>(slot)];
}

// Projects the fighter's vertices 1..max_vtx through the bone view
// matrices, the jiggle group lifted by the current jiggle.
void Project_Knight(int player) {
    const auto p = static_cast<std::size_t>(player);
    const Knight& knight = knights[p];
    const D jiggle = D{static_cast<double>(jiggle_offset[p])} / 100.0;
    const bool jiggling = jiggle_amplitude[p] > 0;
    std::array<Wide_Matrix, bone_matrix_slots> wide;
    for (std::size_t slot = 0; slot < wide.size(); ++slot) wide[slot] = Widen(bone_view_matrix[p][slot]);
    const int count = std::min(knight.max_vtx, mesh_array_capacity - 1);
    for (int n = 1; n <= count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const Knight_Vertex& v = knight.vertex[i];
        const int slot = Vertex_Slot(v.tag);
        if (slot < 0) {
            too_near[i] = 1;
            continue;
        }
        float y = v.y;
        if (v.tag == jiggle_tag && jiggling && v.jiggle_weight > 0.0f) {
            y = static_cast<float>(D{v.y} + jiggle * D{v.jiggle_weight});
        }
        Project_Mesh_Vertex(i, wide[static_cast<std::size_t>(slot)], v.x, y, v.z);
    }
}

// A face is drawn when all three corners could be projected and it faces
// the eye (clockwise on screen); the free-swinging chain parts are drawn
// either way. The two tests are apart so the model loops ask the cheap one
// first: they run for every face of every model every frame.
inline bool Corners_Projected(const Knight_Face& face, int vertex_count) {
    // Corner 0 wraps round to the top, so one comparison checks both ends.
    const auto last = static_cast<unsigned>(std::max(vertex_count, 0));
    const unsigned a = face.vertex[0], b = face.vertex[1], c = face.vertex[2];
    if (a - 1u >= last || b - 1u >= last || c - 1u >= last) return false;
    return (too_near[a] | too_near[b] | too_near[c]) == 0;
}

// Is_Front_Face's rule, written out: clockwise on screen (y downward), or
// without area. Pixels are held within 2^29, so the products fit 64 bits.
inline bool Faces_Eye(const Knight_Face& face) {
    const auto a = face.vertex[0], b = face.vertex[1], c = face.vertex[2];
    const std::int64_t x0 = projected_x[a], y0 = projected_y[a];
    const std::int64_t cross =
        (projected_x[b] - x0) * (projected_y[c] - y0) - (projected_y[b] - y0) * (projected_x[c] - x0);
    return cross >= 0;
}

// A fighter face whose first corner is on a free-swinging chain; only
// asked of a face whose corners were projected.
bool Swinging(const Knight& knight, const Knight_Face& face) {
    return knight.vertex[face.vertex[0]].tag >= first_free_swinging_tag;
}

// Binds a face's texture between batches: a texture cannot change inside
// one, so the open batch ends first and a new one begins after.
class Batch_Texture {
public:
    void Use(std::uint32_t slot) {
        if (bound_ && slot == slot_) return;
        gl::end();
        gl::bind_texture(texture_names[slot % texture_slot_count]);
        gl::begin(gl::TRIANGLES);
        bound_ = true;
        slot_ = slot;
    }

private:
    bool bound_ = false;
    std::uint32_t slot_ = 0;
};

Texture_Coord Face_Uv(const Texture_Coord* uvs, std::uint16_t index) {
    return index < model_uv_capacity ? uvs[index] : Texture_Coord{0, 0};
}

// The part of the pose passes that every variant shares: each bone of the
// fighter placed in the world with the given lift, its world box kept, the
// body centre taken from the pelvis, and (when asked) its ground shadow sent.
void Place_Bones(int player, float lift, bool with_lean, bool with_shadow) {
    const auto p = static_cast<std::size_t>(player);
    Fighter& fighter = fighters[p];
    const Knight& knight = knights[p];
    const int event = Timeline_At(player, fighter.frame_cursor).timeline_event;
    const int facing = Wrap_Degrees(fighter.facing);
    const int first = std::max(fighter.first_bone, 2);
    const int last = std::min(fighter.last_bone, pose_bone_count - 1);
    for (int bone = first; bone <= last; ++bone) {
        const auto b = static_cast<std::size_t>(bone);
        Matrix_3x4 posed = pose_matrix[p][b];
        if (with_lean && bone == 2 && (fighter.lean[0] != 0 || fighter.lean[1] != 0)) {
            Matrix_3x4 lean;
            Matrix_Rotate_X(lean, Wrap_Degrees(fighter.lean[0] + 360));
            Matrix_Multiply(posed, lean, pose_matrix[p][b]);
        }
        Matrix_3x4 placed;
        Matrix_Apply_Rotate_Y(placed, posed, facing);
        Copy_Rotation(world_matrix[p][b], placed);
        placed.m[9] = static_cast<float>(D{placed.m[9]} + D{fighter.pos.x});
        placed.m[10] = static_cast<float>(D{placed.m[10]} + D{lift});
        placed.m[11] = static_cast<float>(D{placed.m[11]} + D{fighter.pos.z});
        Matrix_Multiply(bone_view_matrix[p][b], placed, view_matrix);

        // The hand copies never have boxes; the weapon bones only on the
        // frames whose event names them.
        if (bone == 17 || bone == 18) continue;
        if ((bone == 19 || bone == 20) && event != bone) continue;

        const Box_Corners& corners = knight.bone_box_corners[b];
        Point_3 low{100000.0f, 100000.0f, 100000.0f}, high{-100000.0f, -100000.0f, -100000.0f};
        for (std::size_t c = 0; c < 8; ++c) {
            Point_3 w;
            Transform_Point(placed, corners[3 * c], corners[3 * c + 1], corners[3 * c + 2], w.x, w.y, w.z);
            low = {std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z)};
            high = {std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z)};
            if (!with_shadow) continue;
            // The shadow: the corner dropped to the floor and pushed back by
            // half its height, as if lit from above and in front.
            const auto shadow_z = static_cast<float>(D{w.z} + (D{w.y} - D{shadow_height}) / 2.0);
            Transform_Point(view_matrix, w.x, shadow_height, shadow_z, view_xyz[c].x, view_xyz[c].y, view_xyz[c].z);
            too_near[c] = Project_To_Pixels(view_xyz[c], projected_x[c], projected_y[c]) ? 0 : 1;
        }
        Bone_Boxes& boxes = fighter.bone_box;
        boxes.min_x[b] = low.x, boxes.max_x[b] = high.x;
        boxes.min_y[b] = low.y, boxes.max_y[b] = high.y;
        boxes.min_z[b] = low.z, boxes.max_z[b] = high.z;
        if (bone == pelvis_bone) {
            Point_3& centre = body_centre[p];
            centre = {static_cast<float>((D{low.x} + D{high.x}) / 2.0),
                      static_cast<float>((D{low.y} + D{high.y}) / 2.0),
                      static_cast<float>((D{low.z} + D{high.z}) / 2.0)};
            Snap_To_Facing_Line(player, centre.x, centre.z);
        }
        if (!with_shadow || game_mode == MODE_CONTINUE) continue;
        const Shadow_Tris& tris = knight.shadow_tris[b];
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const std::size_t c0 = tris[t] % 8u, c1 = tris[t + 1] % 8u, c2 = tris[t + 2] % 8u;
            if (too_near[c0] != 0 || too_near[c1] != 0 || too_near[c2] != 0) continue;
            for (std::size_t c : {c0, c1, c2}) {
                gl::vertex(static_cast<float>(projected_x[c]), static_cast<float>(-projected_y[c]), shadow_depth);
            }
        }
    }
}

}  // namespace

int Truncate_To_Pixel(double value) {
    constexpr int limit = 1 << 29;  // far outside any window; the face test's products fit 64 bits
    if (value > -limit && value < limit) return static_cast<int>(value);  // truncates toward zero
    if (std::isnan(value)) return 0;
    return value > 0 ? limit : -limit;
}

void Draw_Shadow_And_Pose(int player) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    const Fighter& fighter = fighters[p];
    Set_Blend_Layer(4);
    gl::disable(gl::BLEND);
    gl::begin(gl::TRIANGLES);
    gl::color4ub(0, 0, 0, 255);
    D lift = D{fighter.pos.y} + D{Body_Height_Amount(player)};
    if (Body_Is_Lying(player) == 1) {
        // A lying body rests its foot box on the character's floor level.
        Bone_Box_Center(player, foot_bone);
        const float floor_level = Heights_Of(player).lying_floor;
        lift = D{fighter.pos.y} + D{fighter.height_offset} - (D{bone_box_centre[p].y} - D{floor_level});
    }
    Place_Bones(player, static_cast<float>(lift), true, true);
    gl::color4ub(255, 255, 255, 255);
    gl::end();
    gl::enable(gl::BLEND);
}

void Update_Pose_No_Shadow(int player) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    const Fighter& fighter = fighters[p];
    Run_Model_Flash();
    const Body_Heights& heights = Heights_Of(player);
    const float stance = fighter.crouching == 1 ? heights.crouching : heights.standing;
    Place_Bones(player, static_cast<float>(D{fighter.pos.y} + D{fighter.height_offset} + D{stance}), false, false);
}

void Draw_Knight(int player, int fade_alpha) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    const Fighter& fighter = fighters[p];
    const Knight& knight = knights[p];
    Set_Blend_Layer(46);
    Second_Pass_Hook();
    Run_Model_Flash();
    const int attack_level = Timeline_At(player, fighter.frame_cursor).timeline_attack / 100;
    Project_Knight(player);

    gl::shade_model(gl::SMOOTH);
    gl::begin(gl::TRIANGLES);
    if (fade_alpha != model_solid) {
        gl::color4ub(255, 255, 255, static_cast<std::uint8_t>(std::clamp(fade_alpha, 0, 255)));
    } else if (fighter.see_through == 1) {
        gl::color4ub(255, 255, 255, 128);
    }
    Batch_Texture texture;
    const int faces = std::min(knight.max_face, model_face_capacity - 1);
    const int vertices = std::min(knight.max_vtx, model_vertex_capacity - 1);
    for (int n = 1; n <= faces; ++n) {
        const Knight_Face& face = knight.face[static_cast<std::size_t>(n)];
        if (!Corners_Projected(face, vertices)) continue;
        if (!Swinging(knight, face) && !Faces_Eye(face)) continue;
        std::uint32_t slot = face.texture;
        if (slot == knight.face_texture) {
            // The face picture shows pain on a heavy hit and during the
            // continue count, a shout on a shouting frame.
            if (attack_level == 6 || game_mode == MODE_CONTINUE) {
                slot = knight.face_texture_dm;
            } else if (attack_level == 7) {
                slot = knight.face_texture_vc;
            }
        }
        texture.Use(slot);
        for (std::size_t c = 0; c < 3; ++c) {
            const Texture_Coord uv = Face_Uv(knight.uv.data(), face.uv[c]);
            mesh_texcoord_array[2u * face.vertex[c]] = uv.u;
            mesh_texcoord_array[2u * face.vertex[c] + 1] = uv.v;
        }
        for (std::size_t c = 0; c < 3; ++c) gl::array_element(face.vertex[c]);
    }
    gl::color4ub(255, 255, 255, 255);
    gl::end();
    gl::shade_model(gl::FLAT);
}

void Draw_Knight_Lit(int player) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    const Fighter& fighter = fighters[p];
    const Knight& knight = knights[p];
    gl::shade_model(gl::SMOOTH);
    gl::begin(gl::TRIANGLES);
    Run_Model_Flash();
    Place_Bones(player, static_cast<float>(D{fighter.pos.y} + D{fighter.height_offset}), false, false);
    Project_Knight(player);
    const int vertices = std::min(knight.max_vtx, model_vertex_capacity - 1);
    for (int n = 1; n <= vertices; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const Knight_Vertex& v = knight.vertex[i];
        const Matrix_3x4* turn = Vertex_Matrix(world_matrix[p], v.tag);
        if (turn == nullptr) continue;
        Point_3& normal = lit_normals[i];
        Rotate_Vector(*turn, v.normal_x, v.normal_y, v.normal_z, normal.x, normal.y, normal.z);
    }
    Batch_Texture texture;
    const int faces = std::min(knight.max_face, model_face_capacity - 1);
    for (int n = 1; n <= faces; ++n) {
        const Knight_Face& face = knight.face[static_cast<std::size_t>(n)];
        if (!Corners_Projected(face, vertices)) continue;
        if (!Swinging(knight, face) && !Faces_Eye(face)) continue;
        texture.Use(face.texture);
        for (std::size_t c = 0; c < 3; ++c) {
            const std::size_t i = face.vertex[c];
            const Texture_Coord uv = Face_Uv(knight.uv.data(), face.uv[c]);
            gl::normal(lit_normals[i].x, lit_normals[i].y, lit_normals[i].z);
            gl::tex_coord(uv.u, uv.v);
            gl::vertex(mesh_vertex_array[3 * i], mesh_vertex_array[3 * i + 1], mesh_vertex_array[3 * i + 2]);
        }
    }
    gl::end();
    gl::shade_model(gl::FLAT);
}

void Draw_Polygon_Sprite(int index, float x, float y, float z, int angle_x, int angle_y, int angle_z, float scale) {
    if (index < 0 || index >= static_cast<int>(polygon_sprites.size())) return;
    const Polygon_Sprite& prop = polygon_sprites[static_cast<std::size_t>(index)];
    gl::shade_model(gl::SMOOTH);
    gl::begin(gl::TRIANGLES);
    Matrix_3x4 scaled, turned, placed, seen;
    Matrix_Scale(scaled, scale);
    Matrix_Rotate_XYZ_Translate(turned, Wrap_Degrees(angle_x), Wrap_Degrees(angle_y), Wrap_Degrees(angle_z), x, y, z);
    Matrix_Multiply(placed, scaled, turned);
    Matrix_Multiply(seen, placed, view_matrix);
    const Wide_Matrix wide_seen = Widen(seen);
    const int vertices = std::min(prop.max_vtx, model_vertex_capacity - 1);
    for (int n = 1; n <= vertices; ++n) {
        const auto i = static_cast<std::size_t>(n);
        Project_Mesh_Vertex(i, wide_seen, prop.vertex[i].x, prop.vertex[i].y, prop.vertex[i].z);
    }
    Batch_Texture texture;
    const int faces = std::min(prop.max_face, model_face_capacity - 1);
    for (int n = 1; n <= faces; ++n) {
        const Knight_Face& face = prop.face[static_cast<std::size_t>(n)];
        if (!Corners_Projected(face, vertices) || !Faces_Eye(face)) continue;
        texture.Use(face.texture);
        for (std::size_t c = 0; c < 3; ++c) {
            const std::size_t i = face.vertex[c];
            const Texture_Coord uv = Face_Uv(prop.uv.data(), face.uv[c]);
            gl::tex_coord(uv.u, uv.v);
            gl::vertex(mesh_vertex_array[3 * i], mesh_vertex_array[3 * i + 1], mesh_vertex_array[3 * i + 2]);
        }
    }
    gl::end();
    gl::shade_model(gl::FLAT);
}

void Start_Jiggle(int player, int strength, int direction) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    jiggle_amplitude[p] = strength == 2 ? 70 : strength == 3 ? 80 : 60;
    jiggle_direction[p] = direction;
    jiggle_offset[p] = 0;
}

void Step_Jiggle(int player) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    int& offset = jiggle_offset[p];
    int& direction = jiggle_direction[p];
    int& amplitude = jiggle_amplitude[p];
    if (amplitude > 0) {
        const int step = std::min(amplitude / 9, 9);
        if (direction == 1) {
            offset += step;
            const int top = std::min(amplitude, 110);
            if (offset > top) {
                offset = top;
                direction = -1;
                amplitude -= 7;
            }
        } else if (direction == -1) {
            offset -= step;
            const int bottom = std::max(-amplitude, -30);
            if (offset < bottom) {
                offset = bottom;
                direction = 1;
                amplitude -= 13;
            }
        }
    }
    if (amplitude < 30 && ((offset >= 0 && direction == 1) || (offset <= 0 && direction == -1))) {
        amplitude = 0;
        offset = 0;
    }
}

void Rest_Swing_Chains(int player) {
    if (!Is_Player(player)) return;
    const auto p = static_cast<std::size_t>(player);
    Fighter& fighter = fighters[p];
    const int facing = Wrap_Degrees(fighter.facing);
    for (std::size_t c = 0; c < fighter.swing_chains.size(); ++c) {
        Swing_Chain& chain = fighter.swing_chains[c];
        if (chain.chain_active != 1 || chain.chain_bone < 2 || chain.chain_bone >= pose_bone_count) continue;
        const int last_link = std::clamp(chain.chain_last_link, 0, swing_chain_links - 1);
        const int angle = std::clamp(0, std::min(chain.chain_angle_min, chain.chain_angle_max),
                                     std::max(chain.chain_angle_min, chain.chain_angle_max));
        // The root frame: the anchor bone turned by the resting swing angle,
        // moved so that link 0's rest point sits on the anchor.
        Point_3 anchor;
        Bone_Point_To_World(player, chain.chain_bone, chain.chain_rest_x[0], chain.chain_rest_y[0],
                            chain.chain_rest_z[0], anchor.x, anchor.y, anchor.z);
        Matrix_3x4 swing, root;
        Matrix_Rotate_X(swing, Wrap_Degrees(angle + 360));
        Matrix_Multiply(root, bone_point_matrix[p], swing);
        Point_3 moved;
        Transform_Point(root, chain.chain_rest_x[0], chain.chain_rest_y[0], chain.chain_rest_z[0], moved.x, moved.y,
                        moved.z);
        root.m[9] = static_cast<float>(D{root.m[9]} + D{anchor.x} - D{moved.x});
        root.m[10] = static_cast<float>(D{root.m[10]} + D{anchor.y} - D{moved.y});
        root.m[11] = static_cast<float>(D{root.m[11]} + D{anchor.z} - D{moved.z});
        chain.chain_anchor = {anchor.x, anchor.y, anchor.z};
        chain.chain_angle = angle;
        // At rest every link hangs straight on from the one before, so all
        // link frames are the root frame.
        Matrix_3x4 placed;
        Matrix_Apply_Rotate_Y(placed, root, facing);
        placed.m[9] = static_cast<float>(D{placed.m[9]} + D{fighter.pos.x});
        placed.m[10] = static_cast<float>(D{placed.m[10]} + D{fighter.pos.y});
        placed.m[11] = static_cast<float>(D{placed.m[11]} + D{fighter.pos.z});
        for (int link = 0; link <= last_link; ++link) {
            chain.chain_frame[static_cast<std::size_t>(link + 1)] = root.m;
            const auto slot =
                static_cast<std::size_t>(first_chain_tag) + swing_chain_links * c + static_cast<std::size_t>(link);
            Copy_Rotation(world_matrix[p][slot], placed);
            Matrix_Multiply(bone_view_matrix[p][slot], placed, view_matrix);
        }
    }
}
