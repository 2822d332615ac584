// Camera path files ".CAM": one column (look-at or eye) of a recorded path.
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "core/byte_cursor.h"
#include "graphics/graphics.h"

namespace {

constexpr std::size_t count_size = 2;
constexpr std::size_t point_size = 12;
constexpr double file_units_per_world_unit = 5.0;

float Read_Float(const std::uint8_t* p) {
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float To_World(float file_value) { return static_cast<float>(static_cast<double>(file_value) / file_units_per_world_unit); }

}  // namespace

int Parse_Camera_Path(const std::uint8_t* data, std::size_t size, Camera_Path& path, int column) {
    if (data == nullptr || size < count_size || column < 0 || column > 1) return 0;
    int count = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
    // The path holds no more than its capacity, and a file holds no more
    // points than it has bytes for; a negative count holds none.
    if (count < 0) count = 0;
    if (count > camera_path_capacity) count = camera_path_capacity;
    const auto present = static_cast<int>((size - count_size) / point_size);
    if (count > present) count = present;
    const auto c = static_cast<std::size_t>(column);
    for (int k = 0; k < count; ++k) {
        const std::uint8_t* p = data + count_size + point_size * static_cast<std::size_t>(k);
        const auto i = static_cast<std::size_t>(k);
        path.x[i][c] = To_World(Read_Float(p));
        path.y[i][c] = To_World(Read_Float(p + 4));
        path.z[i][c] = To_World(Read_Float(p + 8));
    }
    path.frame_count = count;
    return 1;
}

int Load_Camera_Path(const char* file_name, int path, int column) {
    if (path < 0 || path >= static_cast<int>(camera_paths.size())) return 0;
    std::FILE* file = Open_Regular_File(file_name);
    if (file == nullptr) return 0;
    // Nothing past a full path is ever stored.
    std::vector<std::uint8_t> bytes(count_size + point_size * camera_path_capacity);
    const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return Parse_Camera_Path(bytes.data(), size, camera_paths[static_cast<std::size_t>(path)], column);
}
