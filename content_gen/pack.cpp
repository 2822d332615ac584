/*
 * Writes little-endian fields into Bytes and reads or patches them in place within finished data.
 * Pack::Write puts one file on disk, and each failure goes through Generator_Fault, which prints
 * the message and exits with status 1.
 */
#include "content_gen/pack.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Low byte first. The cast keeps only the low 16 bits, so -1 writes FF FF.
void Bytes::I16(int value) {
    const auto bits = static_cast<std::uint16_t>(value);
    U8(static_cast<std::uint8_t>(bits & 0xFF));
    U8(static_cast<std::uint8_t>(bits >> 8));
}

// Masks to 16 bits and reuses the signed writer, since the bytes are identical.
void Bytes::U16(unsigned value) { I16(static_cast<int>(value & 0xFFFFu)); }

void Bytes::I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
}

// bit_cast stores the float's bits unchanged, so 1.0f is written as 00 00 80 3F.
void Bytes::F32(float value) { I32(std::bit_cast<std::int32_t>(value)); }

// At least one NUL must remain, so a field of width 8 holds at most 7 characters; a name of
// exactly width characters faults.
void Bytes::Name(const std::string& name, std::size_t width) {
    if (name.size() >= width) Generator_Fault("name too long for its field: " + name);
    for (std::size_t i = 0; i < width; ++i) U8(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

// at() throws on an offset past the end rather than growing the data.
void Put_I16(std::vector<std::uint8_t>& data, std::size_t offset, int value) {
    const auto bits = static_cast<std::uint16_t>(value);
    data.at(offset) = static_cast<std::uint8_t>(bits & 0xFF);
    data.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8);
}

void Put_I32(std::vector<std::uint8_t>& data, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) data.at(offset + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
}

// The int16 cast sign-extends, so bytes FF FF read as -1.
int Get_I16(const std::vector<std::uint8_t>& data, std::size_t offset) {
    return static_cast<std::int16_t>(data.at(offset) | (data.at(offset + 1) << 8));
}

std::int32_t Get_I32(const std::vector<std::uint8_t>& data, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(data.at(offset + i)) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The name is recorded before the omitted check, so a left-out file still counts as written and a
// second write of it still faults.
void Pack::Write(const std::string& name, const Bytes& bytes) {
    if (!written_.insert(name).second) Generator_Fault("file written twice: " + name);
    if (omitted_.contains(name)) return;
    if (bytes.picture) pictures_[name] = *bytes.picture;
    std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.Data().data()), static_cast<std::streamsize>(bytes.Size()));
    if (!out) Generator_Fault("cannot write " + (directory_ / name).string());
    total_bytes_ += bytes.Size();
}

void Generator_Fault(const std::string& message) {
    std::fprintf(stderr, "content_gen: %s\n", message.c_str());
    std::exit(1);
}
