// Builds little-endian file images for the loader tests, and writes them to
// files where a test needs the file-reading path.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

struct Test_Bytes {
    std::vector<std::uint8_t> data;

    Test_Bytes& U16(int value) {
        data.push_back(static_cast<std::uint8_t>(value & 0xFF));
        data.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        return *this;
    }
    Test_Bytes& S16(int value) { return U16(value & 0xFFFF); }
    Test_Bytes& S32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Test_Bytes& F32(float value) {
        std::int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return S32(bits);
    }
    // A fixed-size text field, NUL-padded (or cut, with no terminator).
    Test_Bytes& Text(const std::string& text, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) data.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
        return *this;
    }
    Test_Bytes& Zeros(std::size_t count) {
        data.insert(data.end(), count, 0);
        return *this;
    }
    std::size_t Size() const { return data.size(); }
    const std::uint8_t* Data() const { return data.data(); }

    void Write(const std::string& file_name) const {
        std::ofstream out(file_name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
};
