// "OPTION.CFG" images.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Option_Values values;
    // The harness checks nothing itself; only a crash or a sanitizer report counts.
    Unpack_Option_Image(std::span<const std::uint8_t>(data, size), &values);
    return 0;
}
