// Character models and props.
#include "content_gen/models.h"

#include <cmath>
#include <cstdio>

#include "core/file_names.h"
#include "content_gen/pack.h"

namespace {

// Bit 0 of i picks the x bound, bit 1 the y bound and bit 2 the z bound, so corner 0 is min, 7 is
// max, and 5 is (max.x, min.y, max.z).
Vec3 Corner(const Box& box, int i) {
    return {(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z};
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector, such as the corner of a box with no extent, gets the up normal instead of a
// division by zero.
Vec3 Normalised(Vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 0 ? v * (1.0f / length) : Vec3{0, 1, 0};
}

// Shadow triangles over a box's corners: bottom, top and the face toward -z
// cover the box's outline on the floor.
constexpr std::array<int, 18> shadow_triangles = {0, 1, 5, 0, 5, 4, 2, 3, 7, 2, 7, 6, 0, 1, 3, 0, 3, 2};

}  // namespace

// Face indexes count vertices from 1, so base is one past the current count: with 8 vertices
// already in the mesh, this box's corners become 9 to 16. Each corner's normal points away from
// the box centre.
void Mesh::Add_Box(const Box& box, int tag, int texture, int front_texture) {
    const int base = static_cast<int>(vertices.size()) + 1;
    const Vec3 centre = box.Centre();
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = Corner(box, i);
        vertices.push_back({p, Normalised(p - centre), tag});
    }
    // Quads as (corner, uv) with uv 1..4 = (0,0), (255,0), (255,255), (0,255).
    struct Side {
        std::array<int, 4> corners;
        Vec3 outward;
        bool front;
    };
    const std::array<Side, 6> sides{{
        {{3, 2, 0, 1}, {0, 0, -1}, false},  // -z
        {{7, 6, 4, 5}, {0, 0, 1}, true},    // +z: the face side, top-left first as seen from in front
        {{2, 6, 4, 0}, {-1, 0, 0}, false},  // -x
        {{7, 3, 1, 5}, {1, 0, 0}, false},   // +x
        {{6, 2, 3, 7}, {0, 1, 0}, false},   // +y
        {{0, 4, 5, 1}, {0, -1, 0}, false},  // -y
    }};
    for (const Side& side : sides) {
        std::array<int, 4> order = side.corners;
        std::array<int, 4> uv = {1, 2, 3, 4};
        const Vec3 a = Corner(box, order[0]), b = Corner(box, order[1]), c = Corner(box, order[2]);
        // When the first triangle's normal points against the side's outward direction, swapping
        // corners 1 and 3 reverses the winding while each corner keeps its uv. This also covers a
        // box whose min exceeds its max on some axis.
        if (Dot(Cross(b - a, c - a), side.outward) < 0) {
            std::swap(order[1], order[3]);
            std::swap(uv[1], uv[3]);
        }
        // The front texture replaces the box texture only on the +z side and only when
        // front_texture is 0 or more.
        const int tex = side.front && front_texture >= 0 ? front_texture : texture;
        // Each quad is split along its 0 to 2 diagonal into two triangles.
        faces.push_back({{base + order[0], base + order[1], base + order[2]}, {uv[0], uv[1], uv[2]}, tex});
        faces.push_back({{base + order[0], base + order[2], base + order[3]}, {uv[0], uv[2], uv[3]}, tex});
    }
}

Bytes Model_File(const Mesh& mesh, int max_tag, const std::array<Box, bone_count>* boxes,
                 const std::vector<std::string>& textures) {
    Bytes out;
    out.I32(static_cast<std::int32_t>(mesh.vertices.size()));
    for (const Mesh_Vertex& v : mesh.vertices) {
        for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z}) out.F32(f);
        out.I32(v.tag);
    }
    // There are always exactly four uvs, the quad corners that Add_Box's uv numbers 1 to 4 refer
    // to.
    out.I32(4);
    for (auto [u, v] : {std::pair{0.0f, 0.0f}, {255.0f, 0.0f}, {255.0f, 255.0f}, {0.0f, 255.0f}}) {
        out.F32(u);
        out.F32(v);
    }
    out.I32(static_cast<std::int32_t>(mesh.faces.size()));
    for (const Mesh_Face& f : mesh.faces) {
        // A face record is 16 bytes (six 16-bit indexes and a 32-bit texture), the size the offset
        // helpers of the malformed variants assume.
        for (int i : f.vertex) out.U16(static_cast<unsigned>(i));
        for (int i : f.uv) out.U16(static_cast<unsigned>(i));
        out.I32(f.texture);
    }
    // One record for each tag from 2 to max_tag, none when max_tag is below 2. Since tag indexes a
    // 22-entry array, max_tag must stay under bone_count whenever boxes are given; without boxes
    // every corner is zero.
    out.I32(max_tag);
    for (int tag = 2; tag <= max_tag; ++tag) {
        const Box box = boxes != nullptr ? (*boxes)[static_cast<std::size_t>(tag)] : Box{};
        for (int i = 0; i < 8; ++i) {
            const Vec3 c = Corner(box, i);
            out.F32(c.x);
            out.F32(c.y);
            out.F32(c.z);
        }
        for (int index : shadow_triangles) out.U16(static_cast<unsigned>(index));
    }
    out.I32(static_cast<std::int32_t>(textures.size()));
    // Each texture name takes a fixed 14-byte field.
    for (const std::string& name : textures) out.Name(name, 14);
    return out;
}
