// Scene set-up at start-up.
#include "fight/fight.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

std::array<float, mesh_array_capacity * 3> mesh_vertex_array{};
std::array<float, mesh_array_capacity * 2> mesh_texcoord_array{};

// Sets the camera focus and target back to the origin, resets the sprite quads and sets the frame
// rate; it has no failure path and always returns 1.
int Init_Scene() {
    Init_Degree_Trig_Tables();
    camera_focus = Point_3{};
    camera_target = Point_3{};
    Reset_Sprite_Quads();
    Set_Frame_Rate(game_fps);
    Init_Effect_Frame_Counts();
    return 1;
}
