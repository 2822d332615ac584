// Fight effects and the fight sound queue: the short-lived sparks, ground
// flash, projectiles, debris and body-part trails, spawned by the fight
// logic and drawn and aged once per drawn fight frame; and the sounds a
// frame raises, queued and played together at the end of its logic.
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Fight sound queue. Channels 0..3 are the fight channels (2p + 1 player p's
// voice, 2p its effects); the announcer plays at once on channel 4.
inline constexpr int fight_channel_count = 4;
inline constexpr int announcer_channel = 4;
inline constexpr int sound_queue_capacity = 5;
struct Queued_Sound {
    std::int16_t channel;
    std::int16_t id;
};
struct Sound_Queue {
    std::array<Queued_Sound, sound_queue_capacity> entries;
    int count;
};
extern Sound_Queue sound_queue;
extern std::array<int, fight_channel_count> last_channel_sound;
void Queue_Sound(int channel, int id);
void Flush_Sound_Queue();
void Stop_Channel_Sounds();
void Play_Sound(int channel, int id);

// ---------------------------------------------------------------------------
// Effect pools. A full pool drops a new effect silently.
struct Hit_Spark {
    int active = 0;
    int age = 0;  // may start below 0 to delay the spark
    int type = 0;
    int facing = 0;
    float x = 0, y = 0, z = 0;
};
struct Ground_Flash {
    int active = 0;
    int frame = 0;
    int kind = 0;
    float x = 0, y = 0, z = 0;
};
struct Projectile {
    int active = 0;
    int owner = 0;
    int hit_class = 0;
    int angle = 0;  // the owner's facing at launch
    int damage = 0;
    int age = 0;
    int kind = 0;
    float x = 0, y = 0, z = 0;
    float velocity_x = 0, velocity_y = 0, velocity_z = 0;
    int strength = 0;
};
struct Debris {
    int active = 0;
    int age = 0;
    float x = 0, y = 0, z = 0;
    float velocity_x = 0, velocity_y = 0, velocity_z = 0;
};
inline constexpr int hit_spark_count = 20;
inline constexpr int hit_spark_types = 20;
inline constexpr int projectile_count = 4;
inline constexpr int debris_count = 23;
extern std::array<Hit_Spark, hit_spark_count> hit_sparks;
extern Ground_Flash ground_flash;
extern std::array<Projectile, projectile_count> projectiles;
extern std::array<Debris, debris_count> debris;

// Lifetimes, set once at start-up.
extern std::array<int, hit_spark_types> spark_life;
extern int trail_length;
extern std::array<std::array<float, 2>, 4> effect_quad_uv;
void Init_Effect_Frame_Counts();

void Spawn_Hit_Spark(int player, float x, float y, float z, int type, int age);
void Spawn_Ground_Flash(float x, float y, float z, int kind);
void Spawn_Projectile(int owner, float x, float y, int hit_class, int damage, int kind);
void Spawn_Debris(int side, float x, float y, float z);
void Clear_Effects();
void Draw_Fight_Effects();
// Billboards of single effects; an index outside its pool draws nothing.
void Draw_Spark_Billboard(int spark, int slot, float size);
void Draw_Debris_Billboard(int fragment, int slot, float size);
void Draw_Spark_Ground_Quad(int spark, int slot, float size);
void Draw_Ground_Flash(int flash);
