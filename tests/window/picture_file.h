// Pictures of what a window test shows: the back buffer read into memory
// and written as a PNG under the build directory (test_artifacts/) for a
// person to look at.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "graphics/gl_layer.h"
#include "tests/window/graphics_window.h"

namespace picture_file {

namespace fs = std::filesystem;
using graphics_window::Rgb;

// A PNG of the frame: stored (uncompressed) deflate blocks need no library.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // This is the reflected CRC-32 with polynomial 0xEDB88320. Inverting on entry and exit turns
    // the default 0 into the usual all-ones start, and passing a previous result continues a
    // running CRC.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The value 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the most significant byte first, the big-endian order PNG uses for lengths and CRCs.
inline void Put_U32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void Put_Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put_U32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts only the data, but the CRC covers the four type bytes plus the data. That
    // is why the body is assembled before the CRC is taken.
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put_U32(out, Crc32(body.data(), body.size()));
}

// `rgba` rows bottom first, as the back buffer is read.
inline void Write_Png(const fs::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> raw;
    // Rows are written top first by walking the bottom-first buffer backwards. Each row starts
    // with a filter-type byte, and alpha is dropped to give 3 bytes per pixel.
    for (int y = height - 1; y >= 0; --y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            raw.insert(raw.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        }
    }
    // The zlib header: deflate with a 32K window. 0x7801 is 30721 = 31 x 991, which passes the
    // header's divisible-by-31 check.
    std::vector<std::uint8_t> z{0x78, 0x01};
    // This is Adler-32 of the uncompressed bytes, which zlib appends after the deflate data.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, and only the last block has its final flag set to
    // 1. The length follows little-endian, then its ones' complement. A 512 x 384 frame gives 384
    // x 1537 = 590208 bytes: nine full blocks and one of 393 bytes.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - at));
        z.push_back(at + length == raw.size() ? 1 : 0);
        z.insert(z.end(),
                 {static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8),
                  static_cast<std::uint8_t>(~length & 0xFF), static_cast<std::uint8_t>((~length >> 8) & 0xFF)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    Put_U32(z, (b << 16) | a);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put_U32(header, static_cast<std::uint32_t>(width));
    Put_U32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 2 (truecolour RGB), then compression, filter and interlace all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Put_Chunk(png, "IHDR", header);
    Put_Chunk(png, "IDAT", z);
    Put_Chunk(png, "IEND", {});
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

struct Frame {
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(512 * 384 * 4);
    Rgb At(int x, int y) const {
        // Rows are kept bottom first, so screen row y is buffer row 383 - y.
        const std::size_t i = (static_cast<std::size_t>(383 - y) * 512 + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};
inline Frame Read_Frame() {
    // Flushing first lets queued drawing reach the buffer before it is read.
    gl::flush();
    Frame frame;
    gl::read_pixels(0, 0, 512, 384, frame.rgba.data());
    return frame;
}


// Where the pictures of a test run are kept: beside the content pack.
inline fs::path Artifact_Path(const char* name) { return fs::path(CONTENT_DIR).parent_path() / "test_artifacts" / name; }

}  // namespace picture_file
