// Model and prop files: jointed box figures with outward-wound faces.
#pragma once

#include <string>
#include <vector>

#include "content_gen/characters.h"

struct Mesh_Vertex {
    Vec3 position, normal;
    int tag;
};
struct Mesh_Face {
    std::array<int, 3> vertex;  // 1-based
    std::array<int, 3> uv;      // 1-based
    int texture;                // index into the model's texture list
};
struct Mesh {
    std::vector<Mesh_Vertex> vertices;
    std::vector<Mesh_Face> faces;
    // Adds a box; each of its quads is wound so its normal points out of the box.
    void Add_Box(const Box& box, int tag, int texture, int front_texture = -1);
};

// The .3DM layout: vertices, texture coordinates, faces, tag blocks of
// tags 2..max_tag, texture names.
Bytes Model_File(const Mesh& mesh, int max_tag, const std::array<Box, bone_count>* boxes,
                 const std::vector<std::string>& textures);
