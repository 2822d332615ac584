// Little-endian reading over a file image held whole in memory. Every read
// checks the bytes left first, so a short or hostile file can never be read
// past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

class Byte_Cursor {
public:
    Byte_Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Left() const { return size_ - pos_; }
    std::size_t Position() const { return pos_; }
    bool Has(std::size_t bytes) const { return bytes <= Left(); }
    // Skips `count` records of `record_size` bytes; false (and no move) when
    // they run past the end.
    bool Skip(std::size_t count, std::size_t record_size) {
        if (record_size != 0 && count > Left() / record_size) return false;
        pos_ += count * record_size;
        return true;
    }

    // Each read assumes the caller checked Has(); a read past the end yields
    // zero and leaves the cursor at the end.
    std::uint16_t U16() {
        if (!Has(2)) return static_cast<std::uint16_t>(Past_End());
        const std::uint8_t* p = Take(2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() {
        if (!Has(4)) return static_cast<std::uint32_t>(Past_End());
        const std::uint8_t* p = Take(4);
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    }
    std::int32_t S32() { return static_cast<std::int32_t>(U32()); }
    float F32() {
        const std::uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Copies `count` bytes into `out`.
    void Bytes(char* out, std::size_t count) {
        if (!Has(count)) {
            std::memset(out, 0, count);
            pos_ = size_;
            return;
        }
        std::memcpy(out, data_ + pos_, count);
        pos_ += count;
    }

private:
    // Written without a loop over the bytes: the loaders read hundreds of
    // thousands of fields, and a fuzzer's instrumentation counts every
    // comparison.
    std::uint32_t Past_End() {
        pos_ = size_;
        return 0;
    }
    const std::uint8_t* Take(std::size_t bytes) {
        const std::uint8_t* p = data_ + pos_;
        pos_ += bytes;
        return p;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Reads a whole file; false when it cannot be opened or read, or when it is
// longer than `size_limit` (then nothing of it is read).
bool Read_File_Bytes(const char* file_name, std::size_t size_limit, std::vector<std::uint8_t>& bytes);
// Opens a file for reading only when it is a regular file, never waiting on
// whatever else stands in its place (a FIFO, a device, a directory): those
// give nullptr at once, as a missing file does. Close with std::fclose.
std::FILE* Open_Regular_File(const char* file_name);
