// Texture slots, the upload rules and the sprite table. Slots fill from 0
// upward and are emptied all at once when a screen loads its own pictures.
#include <cstdio>

#include "graphics/gl_layer.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

// GL texture names by slot; Release_All_Textures deletes exactly the entries below texture_count.
std::array<unsigned int, texture_slot_count> texture_names{};
// Next free slot and number of filled slots; Load_Raster raises it only after a load succeeds, so
// a failed load leaves the same slot for the next call.
int texture_count = 0;
std::array<std::array<char, 14>, texture_slot_count> texture_file_names{};
int model_texture_mode = 0;
// Size of the picture the last successful Load_Texture_Slot call read; Load_Raster copies it into
// the sprite tables right after that call.
int last_texture_width = 0;
int last_texture_height = 0;

// Indexed by sprite id; sprite_texture holds a slot number, not a GL name, and sprite_width and
// sprite_height hold the size of that slot's picture.
std::array<unsigned int, sprite_count> sprite_texture{};
std::array<unsigned int, sprite_count> sprite_width{};
std::array<unsigned int, sprite_count> sprite_height{};
std::array<Sprite_Quad, sprite_count> sprite_quads{};

namespace {

// Applies to whichever texture is bound, so it runs after the upload while the new name is still
// bound; outside model mode the filter is linear in windowed builds and nearest otherwise.
void Set_Upload_Parameters() {
    if (model_texture_mode == 1) {
        // Model skins tile across their faces.
        gl::tex_parameter(gl::TEXTURE_WRAP_S, gl::REPEAT);
        gl::tex_parameter(gl::TEXTURE_WRAP_T, gl::REPEAT);
        gl::tex_parameter(gl::TEXTURE_MIN_FILTER, gl::LINEAR);
        gl::tex_parameter(gl::TEXTURE_MAG_FILTER, gl::LINEAR);
        return;
    }
    // Edge texels, not a border colour: with a border, linear filtering would
    // darken the rim of every picture.
    gl::tex_parameter(gl::TEXTURE_WRAP_S, gl::CLAMP_TO_EDGE);
    gl::tex_parameter(gl::TEXTURE_WRAP_T, gl::CLAMP_TO_EDGE);
    const gl::Enum filter = windowed_build != 0 ? gl::LINEAR : gl::NEAREST;
    gl::tex_parameter(gl::TEXTURE_MIN_FILTER, filter);
    gl::tex_parameter(gl::TEXTURE_MAG_FILTER, filter);
}

bool Is_Slot(int slot) { return slot >= 0 && slot < texture_slot_count; }

}  // namespace

int Load_Texture_File(const char* file_name, unsigned int& gl_name, int& width, int& height) {
    // Rows are read tightly packed: with the default alignment of 4, a 5-pixel RGB row of 15 bytes
    // would be read as 16.
    gl::unpack_alignment(1);
    gl_name = gl::gen_texture();
    gl::bind_texture(gl_name);
    int w = 0, h = 0, bytes_per_pixel = 0;
    if (Load_Raw_Image(file_name, w, h, bytes_per_pixel) == 0) {
        // The name holds no picture; give it back rather than leak it.
        gl::bind_texture(0);
        gl::delete_texture(gl_name);
        gl_name = 0;
        return 0;
    }
    // Four upload bytes per pixel go up as RGBA and any other count as RGB; the pixels are taken
    // from image_buffer only after Load_Raw_Image reported success.
    if (Raw_Image_Upload_Bytes(bytes_per_pixel) == 4) {
        gl::tex_image(4, w, h, gl::RGBA, image_buffer.data());
    } else {
        gl::tex_image(3, w, h, gl::RGB, image_buffer.data());
    }
    Set_Upload_Parameters();
    width = w;
    height = h;
    return 1;
}

// Writes the new GL name straight into texture_names[slot] and the picture size into
// last_texture_width and last_texture_height; when the image does not load, the slot's name ends
// up 0.
int Load_Texture_Slot(const char* file_name, int slot) {
    if (!Is_Slot(slot)) {
        std::printf("\n%s error\n", file_name);
        return 0;
    }
    if (Load_Texture_File(file_name, texture_names[static_cast<std::size_t>(slot)], last_texture_width,
                          last_texture_height) == 0) {
        std::printf("\n%s error\n", file_name);
        return 0;
    }
    return 1;
}

int Load_Raster(const char* file_name, int sprite_id, float depth) {
    if (texture_count >= texture_slot_count) {
        std::printf("Load_Raster out ERROR\r\n");
        return 0;
    }
    if (sprite_id < 0 || sprite_id >= sprite_count) {
        std::printf("Load_Raster ERROR(%s): sprite %d is out of range!!!\r\n", file_name, sprite_id);
        return 0;
    }
    // The next free slot is texture_count itself, and Load_Texture_Slot has already checked that
    // it is in range.
    if (Load_Texture_Slot(file_name, texture_count) == 0) {
        std::printf("Texture Loading Error %s\n", file_name);
        return 0;
    }
    const auto id = static_cast<std::size_t>(sprite_id);
    sprite_texture[id] = static_cast<unsigned int>(texture_count);
    sprite_width[id] = static_cast<unsigned int>(last_texture_width);
    sprite_height[id] = static_cast<unsigned int>(last_texture_height);
    // Depth maps linearly onto z = 2 * depth + 2, so depth 0 gives z 2 and depth 0.5 gives z 3,
    // the same for all four corners.
    const auto z = static_cast<float>(2.0 * static_cast<double>(depth) + 2.0);
    for (Screen_Vertex& corner : sprite_quads[id].q) corner.z = z;
    ++texture_count;
    return 1;
}

void Release_All_Textures() {
    // File names are cleared and pending GL commands flushed before the names are deleted; slots
    // at or above the count are not touched.
    for (auto& name : texture_file_names) name.fill('\0');
    gl::flush();
    for (int slot = 0; slot < texture_count && slot < texture_slot_count; ++slot) {
        gl::delete_texture(texture_names[static_cast<std::size_t>(slot)]);
    }
    texture_count = 0;
}

void Reset_Sprite_Quads() {
    // Corners 0 to 3 get texture coordinates (0,0), (1,0), (1,1), (0,1), so each quad shows the
    // whole texture; only u and v are set, and positions and z keep their values.
    for (Sprite_Quad& quad : sprite_quads) {
        quad.q[0].u = 0.0f, quad.q[0].v = 0.0f;
        quad.q[1].u = 1.0f, quad.q[1].v = 0.0f;
        quad.q[2].u = 1.0f, quad.q[2].v = 1.0f;
        quad.q[3].u = 0.0f, quad.q[3].v = 1.0f;
    }
    for (Screen_Vertex& corner : shadow_corner_vertices) {
        corner.r = corner.g = corner.b = corner.a = 0;
        corner.u = corner.v = 0.0f;
    }
}
