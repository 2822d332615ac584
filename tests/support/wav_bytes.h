// Canonical 44-byte-header PCM WAV files for the sound tests.
#pragma once

#include <cstdint>
#include <vector>

// `frames` sample frames of a square wave at full scale over `period` frames.
inline std::vector<std::uint8_t> Wav_Bytes(int channels, int rate, int bits, int frames, int period = 20) {
    // Bytes per sample frame: 2 channels of 16 bits give 4, so 100 frames make 400 data bytes.
    const int block = channels * bits / 8;
    const std::uint32_t data_size = static_cast<std::uint32_t>(frames * block);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + data_size);
    // Writes `size` bytes low byte first, the little-endian order WAV headers use.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&bytes](const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after itself: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header, then the samples.
    put(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * block), 4);
    put(static_cast<std::uint32_t>(block), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(data_size, 4);
    for (int f = 0; f < frames; ++f) {
        // With the default period 20, frames 0..9 of each period are high and frames 10..19 are
        // low.
        const bool high = (f % period) < period / 2;
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned around 128 and 16-bit ones are signed, so -24000 goes in
            // as its two's-complement bit pattern.
            if (bits == 8) {
                put(high ? 0xE0 : 0x20, 1);
            } else {
                put(static_cast<std::uint16_t>(high ? 24000 : -24000), 2);
            }
        }
    }
    return bytes;
}
