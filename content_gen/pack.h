// The content pack being written: the output directory, the files left out
// or replaced by malformed variants, and the little-endian byte writer that
// every format uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the pack notes of a picture it writes, for the picture manifest.
struct Picture_Note {
    int width = 0, height = 0;
    bool has_text = false;
};

// Little-endian bytes of one file, written field by field.
class Bytes {
public:
    // Set when the bytes are a picture's raw image.
    std::optional<Picture_Note> picture;

    void U8(std::uint8_t value) { data_.push_back(value); }
    void I16(int value);
    void U16(unsigned value);
    void I32(std::int32_t value);
    void F32(float value);
    // A NUL-padded name field of a fixed width.
    void Name(const std::string& name, std::size_t width);
    void Append(const std::vector<std::uint8_t>& more) { data_.insert(data_.end(), more.begin(), more.end()); }

    std::vector<std::uint8_t>& Data() { return data_; }
    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::size_t Size() const { return data_.size(); }

private:
    std::vector<std::uint8_t> data_;
};

// Little-endian field access into finished bytes (the malformed variants
// rewrite counts in place).
void Put_I16(std::vector<std::uint8_t>& data, std::size_t offset, int value);
void Put_I32(std::vector<std::uint8_t>& data, std::size_t offset, std::int32_t value);
int Get_I16(const std::vector<std::uint8_t>& data, std::size_t offset);
std::int32_t Get_I32(const std::vector<std::uint8_t>& data, std::size_t offset);

class Pack {
public:
    explicit Pack(std::filesystem::path directory) : directory_(std::move(directory)) {}

    void Omit(const std::string& name) { omitted_.insert(name); }
    // Writes one file of the pack, unless it is left out. Writing the same
    // name twice is a generator fault and ends the run.
    void Write(const std::string& name, const Bytes& bytes);

    const std::filesystem::path& Directory() const { return directory_; }
    const std::set<std::string>& Written() const { return written_; }
    const std::set<std::string>& Omitted() const { return omitted_; }
    // The pictures written (left-out files not included), by file name.
    const std::map<std::string, Picture_Note>& Pictures() const { return pictures_; }
    std::uintmax_t Total_Bytes() const { return total_bytes_; }

private:
    std::filesystem::path directory_;
    std::set<std::string> omitted_;
    std::set<std::string> written_;
    std::map<std::string, Picture_Note> pictures_;
    std::uintmax_t total_bytes_ = 0;
};

// A small fixed-seed generator: the pack must come out byte-identical on
// every run, so nothing else may supply randomness.
class Fixed_Random {
public:
    explicit Fixed_Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }

private:
    std::uint32_t state_;
};

[[noreturn]] void Generator_Fault(const std::string& message);

// The writers of the pack, by topic.
void Write_Screen_Pictures(Pack& pack);
void Write_Stage_Pictures(Pack& pack);
void Write_Characters(Pack& pack);  // skeletons, models, faces, motion, tables
void Write_Props(Pack& pack);
void Write_Opening_Demo(Pack& pack);
void Write_Camera_Paths(Pack& pack);
void Write_Sound_Effects(Pack& pack);
void Write_Music(Pack& pack);

// Malformed variants for the negative tests of the readers.
struct Malformation {
    const char* kind;
    const char* file;
    const char* what;
};
const std::vector<Malformation>& Malformations();
// Rewrites the named victim file of the pack; false for an unknown kind.
bool Apply_Malformation(Pack& pack, const std::string& kind);

// Checks that every name of the game's tables and every picture that a
// written model names was written (or deliberately left out).
void Check_Manifest(const Pack& pack);
// Writes "picture_manifest.txt" beside the pack: every picture written, its
// size, whether it carries text and the group it was drawn for. The game
// never reads it; the layout check does.
void Write_Picture_Manifest(const Pack& pack);
// Pictures named inside model files, noted by the model writer.
void Note_Model_Texture(const std::string& name);
