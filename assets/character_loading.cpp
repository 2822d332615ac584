// Character and stage loading.
#include "assets/assets.h"

int Load_Character(int /*player*/) { return 1; }
int Load_Stage(int /*side*/) { return 1; }
void Play_Character_Music(int /*side*/) {}
void Load_Opening_Camera() {}
