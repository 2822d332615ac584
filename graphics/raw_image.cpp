// The raw picture format: three little-endian 16-bit fields (width, height,
// bytes per pixel), then the rows top first with no padding.
#include <cstdio>
#include <vector>

#include "core/byte_cursor.h"
#include "graphics/graphics.h"

std::array<std::uint8_t, image_buffer_size> image_buffer{};

namespace {

int Read_Int16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

int Raw_Image_Upload_Bytes(int bytes_per_pixel) { return bytes_per_pixel == 4 ? 4 : 3; }

int Parse_Raw_Image(const std::uint8_t* data, std::size_t size, Raw_Image_Header& header, std::uint8_t* pixels,
                    std::size_t capacity) {
    if (data == nullptr || size < raw_image_header_size) return 0;
    Raw_Image_Header read;
    read.width = Read_Int16(data);
    read.height = Read_Int16(data + 2);
    read.bytes_per_pixel = Read_Int16(data + 4);
    if (read.width <= 0 || read.height <= 0 || read.bytes_per_pixel <= 0) return 0;
    const std::size_t pixel_count = static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height);
    const std::size_t stored = pixel_count * static_cast<std::size_t>(read.bytes_per_pixel);
    const std::size_t uploaded = pixel_count * static_cast<std::size_t>(Raw_Image_Upload_Bytes(read.bytes_per_pixel));
    // Both the read and the upload that follows must stay inside the buffer.
    if (stored > capacity || uploaded > capacity) return 0;
    // A short file gives what it has; the rest of the buffer keeps older pixels.
    const std::size_t present = size - raw_image_header_size;
    const std::size_t copied = present < stored ? present : stored;
    for (std::size_t i = 0; i < copied; ++i) pixels[i] = data[raw_image_header_size + i];
    header = read;
    return 1;
}

int Load_Raw_Image(const char* file_name, int& width, int& height, int& bytes_per_pixel) {
    std::FILE* file = Open_Regular_File(file_name);
    if (file == nullptr) {
        std::fprintf(stderr, "Loading Error %s\n", file_name);
        return 0;
    }
    // Nothing past a full buffer of pixels is ever used.
    std::vector<std::uint8_t> bytes(raw_image_header_size + image_buffer_size);
    const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    Raw_Image_Header header;
    if (Parse_Raw_Image(bytes.data(), size, header, image_buffer.data(), image_buffer.size()) == 0) {
        std::fprintf(stderr, "Load_Raw_Image ERROR(%s): the picture size is out of range!!!\n", file_name);
        return 0;
    }
    width = header.width;
    height = header.height;
    bytes_per_pixel = header.bytes_per_pixel;
    return 1;
}
