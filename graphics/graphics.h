// Graphics engine: 3D math and angle tables, projection and screen-space
// triangle output, GL state between layers, texture slots and 2D sprites,
// camera, billboards, stages, skeleton pose and model drawing. All of it
// draws through the GL layer (gl_layer.h).
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Screen-space triangle output and GL state.
extern float sprite_depth;

void Swap_Buffers();
void Swap_Buffers_2();
void Clear_Screen_Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
void Clear_Depth();
void Blend_Normal();
void Blend_Add();
void Set_Blend_Layer(int code);
void Second_Pass_Hook();

// ---------------------------------------------------------------------------
// Texture slots, raw images and the sprite table.
inline constexpr int texture_slot_count = 1000;
extern std::array<unsigned int, texture_slot_count> texture_names;
extern int texture_count;
extern std::array<std::array<char, 14>, texture_slot_count> texture_file_names;
extern int model_texture_mode;
int Load_Texture_Slot(const char* file_name, int slot);
void Release_All_Textures();

// ---------------------------------------------------------------------------
// Scene set-up and angle tables.
int Init_Scene();
int Init_Trig_Tables();

// ---------------------------------------------------------------------------
// Model drawing: the client arrays bound once at start-up.
inline constexpr int mesh_array_capacity = 900;
extern std::array<float, mesh_array_capacity * 3> mesh_vertex_array;
extern std::array<float, mesh_array_capacity * 2> mesh_texcoord_array;
