// A real GL window for pixel checks of the drawing code (run under Xvfb):
// the game's fixed drawing state, pictures written as raw image files and
// loaded as sprites, and reads of the back buffer.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/gl_layer.h"
#include "graphics/graphics.h"

namespace graphics_window {

struct Rgb {
    int r, g, b;
};

[[noreturn]] inline void Window_Failed() {
    std::fprintf(stderr, "no window for the pixel tests\n");
    std::abort();
}

// The GL driver keeps allocations until the process ends and is unloaded
// before the leak checker runs, which then cannot name it to suppress its
// reports. Keeping every loaded driver module mapped lets it be named.
inline void Keep_Gl_Driver_Loaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (path.find("_dri.so") != std::string::npos || path.find("libgallium") != std::string::npos) {
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// One window per test process; every test draws into its back buffer.
inline void Open_Window() {
    static bool opened = false;
    if (opened) return;
    if (gl::create_window("STEELWIN", "graphics_pixels", 0, 0, 512, 384, Window_Failed) == 0) Window_Failed();
    Keep_Gl_Driver_Loaded();
    opened = true;
}

// The state every frame of the game draws under.
inline void Set_Drawing_State() {
    gl::viewport(0, 0, 512, 384);
    gl::matrix_mode(gl::PROJECTION);
    gl::load_identity();
    gl::ortho(0.0, 512.0, -384.0, 0.0, -5120.0, 5120.0);
    gl::matrix_mode(gl::MODELVIEW);
    gl::load_identity();
    gl::enable(gl::DEPTH_TEST);
    gl::depth_func(gl::LEQUAL);
    gl::disable(gl::CULL_FACE);
    gl::tex_env_modulate();
    gl::shade_model(gl::FLAT);
    gl::enable(gl::BLEND);
    Blend_Normal();
    gl::enable(gl::TEXTURE_2D);
    gl::color3ub(255, 255, 255);
}

class Pixels : public ::testing::Test {
protected:
    std::filesystem::path directory;

    void SetUp() override {
        Open_Window();
        Set_Drawing_State();
        Init_Degree_Trig_Tables();
        Reset_Sprite_Quads();
        Release_All_Textures();
        model_texture_mode = 0;
        sprite_depth = -100.0f;
        directory = std::filesystem::temp_directory_path() / ("graphics_pixels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        Clear_Screen_Rgb(0, 0, 0);
        Clear_Depth();
    }
    void TearDown() override {
        Release_All_Textures();
        sprite_depth = -100.0f;
        std::filesystem::remove_all(directory);
    }

    // Writes a picture (RGBA rows, top row first) and loads it as sprite `id`.
    void Load_Picture(int id, int width, int height, const std::vector<std::uint8_t>& rgba) {
        const std::string name = (directory / ("pic" + std::to_string(id) + ".bmp")).string();
        std::vector<std::uint8_t> bytes;
        for (int field : {width, height, 4}) {
            bytes.push_back(static_cast<std::uint8_t>(field & 0xff));
            bytes.push_back(static_cast<std::uint8_t>(field >> 8));
        }
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(Load_Raster(name.c_str(), id, 0.0f), 1);
    }
    void Load_Plain(int id, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        Load_Picture(id, 2, 2, {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a});
    }

    // The back buffer as drawn, addressed in screen pixels (y downward).
    struct Frame {
        std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(512 * 384 * 4);
        Rgb At(int x, int y) const {
            const std::size_t i = (static_cast<std::size_t>(383 - y) * 512 + static_cast<std::size_t>(x)) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2]};
        }
    };
    static Frame Read() {
        gl::flush();
        Frame frame;
        gl::read_pixels(0, 0, 512, 384, frame.rgba.data());
        return frame;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline void Expect_Colour(const Rgb& got, const Rgb& want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " got " << got;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " got " << got;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " got " << got;
}

}  // namespace graphics_window
