// Camera paths, into both columns of a path.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "graphics/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Parse_Camera_Path(data, size, camera_paths[0], 0);
    Parse_Camera_Path(data, size, camera_paths[1], 1);
    return 0;
}
