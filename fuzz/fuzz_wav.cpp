// WAV files: the header against any claimed size, and the whole file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    Wav_Format format;
    std::span<const std::uint8_t> samples;
    Parse_Wav(file, &format, &samples);
    if (size >= wav_header_size) Parse_Wav_Header(file.first(wav_header_size), size, &format);
    return 0;
}
