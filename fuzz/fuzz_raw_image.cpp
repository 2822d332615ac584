// Raw images: the pixels never run past the image buffer.
#include <cstddef>
#include <cstdint>

#include "graphics/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Raw_Image_Header header;
    Parse_Raw_Image(data, size, header, image_buffer.data(), image_buffer.size());
    return 0;
}
