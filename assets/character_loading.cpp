// Character and stage loading.
#include "assets/assets.h"
#include "assets/file_names.h"

int Load_Character(int /*player*/) { return 1; }
int Load_Stage(int /*side*/) { return 1; }
void Play_Character_Music(int /*side*/) {}
void Load_Opening_Camera() {
    // The opening demo's path: column 1 is the eye, column 0 the look-at point.
    Load_Camera_Path(opening_camera_eye_file_name, 1, 1);
    Load_Camera_Path(opening_camera_target_file_name, 1, 0);
}
