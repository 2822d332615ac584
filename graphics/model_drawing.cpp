// Skeleton pose and model drawing: the state that the camera, billboard and
// texture code share with the pose passes and mesh drawers.
#include "graphics/graphics.h"

std::array<Point_3, 2> body_centre{};
int model_flash_kind = 0;
int model_flash_countdown = 0;
std::array<Screen_Vertex, 8> shadow_corner_vertices{};
