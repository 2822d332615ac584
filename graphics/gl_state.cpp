// GL state routines that the drawing code calls between layers.
#include "graphics/gl_layer.h"
#include "graphics/graphics.h"

// Frame-level GL state: the buffer swap, colour and depth clears and blend choice between layers;
// sprite_depth is the shared sprite depth, starting at -100.
float sprite_depth = -100.0f;

void Swap_Buffers() {
    gl::swap_buffers();
    gl::flush();
}

void Swap_Buffers_2() { Swap_Buffers(); }

void Clear_Screen_Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Each byte divides by 255, so 255 gives 1.0; alpha is always 1.
    gl::clear_color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                    static_cast<float>(b) / 255.0f, 1.0f);
    gl::clear(gl::COLOR_BUFFER_BIT);
}

void Clear_Depth() { gl::clear(gl::DEPTH_BUFFER_BIT); }

void Blend_Normal() { gl::blend_func(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA); }

void Blend_Add() { gl::blend_func(gl::SRC_ALPHA, gl::SRC_ALPHA); }

void Set_Blend_Layer(int code) {
    // Odd codes leave the current blend function unchanged.
    if (code % 2 == 0) Blend_Normal();
}

void Second_Pass_Hook() {}
