// Scene set-up at start-up: the angle tables, the camera, the sprite
// quads, the frame rate and the fight effects' lifetimes.
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

int Init_Scene() {
    Init_Degree_Trig_Tables();
    camera_focus = Point_3{};
    camera_target = Point_3{};
    Reset_Sprite_Quads();
    Set_Frame_Rate(game_fps);
    Init_Effect_Frame_Counts();
    return 1;
}
