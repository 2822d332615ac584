// Asset loading: the readers of models, props, motion, skeletons, frame
// tables, camera paths and raw images; character and stage loading; and the
// per-screen sprite sets. Every reader checks sizes, counts and indexes
// before it writes, so loaded data is safe to use.
#pragma once

// ---------------------------------------------------------------------------
// Motion files.
int Load_Preload_Motion(const char* file_name);

// ---------------------------------------------------------------------------
// Models and props.
void Load_3DSprite(const char* file_name, int index);

// ---------------------------------------------------------------------------
// Character and stage loading.
int Load_Character(int player);
int Load_Stage(int side);
void Play_Character_Music(int side);
void Load_Opening_Camera();

// ---------------------------------------------------------------------------
// Screen sprite sets.
int Load_Startup_Notice_Textures();
int Load_Versus_Textures();
int Load_Fight_Textures();
