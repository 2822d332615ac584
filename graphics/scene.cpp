// Scene set-up at start-up.
#include "graphics/graphics.h"
#include "platform/platform.h"

std::array<float, mesh_array_capacity * 3> mesh_vertex_array{};
std::array<float, mesh_array_capacity * 2> mesh_texcoord_array{};

int Init_Scene() {
    Set_Frame_Rate(game_fps);
    return 1;
}

int Init_Trig_Tables() { return 1; }
