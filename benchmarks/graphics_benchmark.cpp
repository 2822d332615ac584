// Per-triangle cost of the near-plane clipper and per-sprite cost of the 2D
// drawers, measured against the recording GL backend.
#include <benchmark/benchmark.h>

#include "graphics/gl_recording.h"
#include "graphics/graphics.h"

namespace {

Screen_Vertex At(float x, float y, float z) {
    Screen_Vertex v;
    v.x = x, v.y = y, v.z = z;
    v.u = 0.5f, v.v = 0.25f;
    v.r = v.g = v.b = v.a = 200;
    return v;
}

// arg: how many of the three vertices lie in front of the near plane.
void Clip_Project_Per_Triangle(benchmark::State& state) {
    const auto in_front = static_cast<int>(state.range(0));
    const Screen_Vertex v0 = At(-20, -5, in_front >= 1 ? 60.0f : 5.0f);
    const Screen_Vertex v1 = At(20, -5, in_front >= 2 ? 40.0f : 2.0f);
    const Screen_Vertex v2 = At(0, -5, in_front >= 3 ? 30.0f : -4.0f);
    gl::reset_recording();
    gl::begin(gl::TRIANGLES);
    int count = 0;
    for (auto _ : state) {
        Clip_Project_Triangle(v0, v1, v2);
        if (++count == 1000) {  // keep the recording from growing
            gl::swap_buffers();
            count = 0;
        }
    }
    gl::end();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Clip_Project_Per_Triangle)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void Sprite_Drawing(benchmark::State& state) {
    Reset_Sprite_Quads();
    sprite_width[10] = 64;
    sprite_height[10] = 32;
    gl::reset_recording();
    int count = 0;
    for (auto _ : state) {
        Draw_Sprite(10, 100, 50, 0, 0);
        Draw_Sprite_Scaled_Sized_Level(10, 0, 0, 320, 240, 128);
        Draw_Sprite_Scaled_Sized_Gradient(10, 0, 0, 320, 240);
        if (++count == 1000) {
            gl::swap_buffers();
            count = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(Sprite_Drawing);

}  // namespace
