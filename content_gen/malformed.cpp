// Malformed variants of each format, for the readers' negative tests: counts
// over capacity, negative counts, indexes out of range and sizes past the
// file's end. Each rewrites one fixed file of an otherwise whole pack.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/file_names.h"
#include "content_gen/pack.h"

namespace {

using Data = std::vector<std::uint8_t>;

// Offsets inside a model file.
std::size_t Model_Uv_Count_Offset(const Data& d) { return 4 + 28 * static_cast<std::size_t>(Get_I32(d, 0)); }
// A model file opens with its vertex count, then 28 bytes a vertex (six floats and a tag), then
// the uv count and 8 bytes a uv, then the face count and 16 bytes a face, then the tag count; each
// offset adds the section before it. For one box of 8 vertices and 4 uvs: uv count at 4 + 224 =
// 228, face count at 228 + 4 + 32 = 264, and its 12 faces put the tag count at 264 + 4 + 192 =
// 460.
std::size_t Model_Face_Count_Offset(const Data& d) {
    const std::size_t uv = Model_Uv_Count_Offset(d);
    return uv + 4 + 8 * static_cast<std::size_t>(Get_I32(d, uv));
}
std::size_t Model_Tag_Count_Offset(const Data& d) {
    const std::size_t faces = Model_Face_Count_Offset(d);
    return faces + 4 + 16 * static_cast<std::size_t>(Get_I32(d, faces));
}

// Only ever shortens: a size at or past the end leaves the data as it is.
void Truncate(Data& d, std::size_t size) { d.resize(std::min(d.size(), size)); }

// A kind's description paired with the edit it makes to the whole file's bytes in memory.
struct Variant {
    Malformation about;
    std::function<void(Data&)> apply;
};

// The names are function-local statics because each Malformation keeps only their c_str()
// pointers, which must stay valid as long as the variant list does.
const std::vector<Variant>& Variants() {
    static const std::string model = first_costume_rows[0].model;
    static const std::string motion = character_motion_files[0].motion;
    static const std::string skeleton = character_motion_files[0].skeleton;
    static const std::string table = character_motion_files[0].table;
    static const std::string image = fight_sprite_set[0].file;
    // The sound and music names come from the game's printf-style name formats; a name longer than
    // 15 characters would be cut short by snprintf.
    static const std::string sound = [] {
        char name[16];
        std::snprintf(name, sizeof name, sound_file_format_low, 0);
        return std::string(name);
    }();
    static const std::string music = [] {
        char name[16];
        std::snprintf(name, sizeof name, music_track_file_format, first_music_track);
        return std::string(name);
    }();
    // Kinds must be unique, since Apply_Malformation acts on the first match only.
    static const std::vector<Variant> variants = {
        {{"model-count-over", model.c_str(), "vertex count 5000, past what a model holds and the file's end"},
         [](Data& d) { Put_I32(d, 0, 5000); }},
        {{"model-negative-count", model.c_str(), "vertex count -1"}, [](Data& d) { Put_I32(d, 0, -1); }},
        {{"model-index-out-of-range", model.c_str(), "first face names vertex 60000, uv 60000 and texture 99"},
         [](Data& d) {
             // The first face record starts just after the face count: three 16-bit vertex indexes
             // at +0, three 16-bit uv indexes at +6 and the 32-bit texture at +12.
             const std::size_t face = Model_Face_Count_Offset(d) + 4;
             Put_I16(d, face, 60000);
             Put_I16(d, face + 6, 60000);
             Put_I32(d, face + 12, 99);
         }},
        {{"model-tag-over", model.c_str(), "max tag 40, past the 21 bones a model has"},
         [](Data& d) { Put_I32(d, Model_Tag_Count_Offset(d), 40); }},
        {{"model-truncated", model.c_str(), "the file ends inside its faces"},
         [](Data& d) { Truncate(d, Model_Face_Count_Offset(d) + 20); }},
        {{"prop-tag-over", prop_file_names[0], "max tag 10, past the 4 a prop holds"},
         [](Data& d) { Put_I32(d, Model_Tag_Count_Offset(d), 10); }},
        {{"motion-count-over", motion.c_str(), "last keyframe 60000, past the own motion's 2500 and the file's end"},
         [](Data& d) { Put_I16(d, 0, 60000); }},
        {{"motion-bone-over", motion.c_str(), "last bone 40"}, [](Data& d) { Put_I16(d, 2, 40); }},
        {{"motion-truncated", motion.c_str(), "the file ends half-way"}, [](Data& d) { Truncate(d, d.size() / 2); }},
        {{"preload-motion-count-over", preload_motion_file_name, "last keyframe 7000, past the 6700 shared keyframes"},
         [](Data& d) { Put_I16(d, 0, 7000); }},
        {{"skeleton-count-over", skeleton.c_str(), "last bone 100, past the 30 offsets"},
         [](Data& d) { Put_I16(d, 0, 100); }},
        {{"skeleton-negative-count", skeleton.c_str(), "last bone -5"}, [](Data& d) { Put_I16(d, 0, -5); }},
        {{"table-count-over", table.c_str(), "last frame 20000, past the timeline and the file's end"},
         [](Data& d) { Put_I16(d, 8000, 20000); }},
        {{"table-truncated", table.c_str(), "the file ends inside the move tables"},
         [](Data& d) { Truncate(d, 3000); }},
        {{"preload-table-count-over", preload_table_file_name, "last frame 14000, past the 13500-frame timeline"},
         [](Data& d) { Put_I16(d, 8000, 14000); }},
        {{"preload-table-negative-count", preload_table_file_name, "last frame -3"},
         [](Data& d) { Put_I16(d, 8000, -3); }},
        {{"preload-table-range-out-of-range", preload_table_file_name, "move 0 spans frames -5 to 20000"},
         [](Data& d) {
             // Move 0's frame range is the first two 16-bit values: its start at 0, its end at 2.
             Put_I16(d, 0, -5);
             Put_I16(d, 2, 20000);
         }},
        {{"camera-count-over", opening_camera_eye_file_name, "2000 points, past the 1350 a path holds"},
         [](Data& d) { Put_I16(d, 0, 2000); }},
        {{"camera-negative-count", opening_camera_eye_file_name, "point count -1"}, [](Data& d) { Put_I16(d, 0, -1); }},
        {{"camera-truncated", opening_camera_eye_file_name, "the file ends half-way"},
         [](Data& d) { Truncate(d, d.size() / 2); }},
        {{"image-too-large", image.c_str(), "512 x 512 pixels of 4 bytes, past the image buffer"},
         [](Data& d) {
             // The image header is three 16-bit values: width at 0, height at 2, bytes per pixel
             // at 4; 512 x 512 x 4 asks for 1,048,576 bytes of pixels.
             Put_I16(d, 0, 512);
             Put_I16(d, 2, 512);
         }},
        {{"image-negative-size", image.c_str(), "width -4"}, [](Data& d) { Put_I16(d, 0, -4); }},
        {{"image-bad-depth", image.c_str(), "7 bytes per pixel"}, [](Data& d) { Put_I16(d, 4, 7); }},
        {{"image-truncated", image.c_str(), "half of the pixels"}, [](Data& d) { Truncate(d, 6 + (d.size() - 6) / 2); }},
        {{"sound-size-past-end", sound.c_str(), "data size 10,000,000 bytes"}, [](Data& d) { Put_I32(d, 40, 10000000); }},
        {{"sound-truncated", sound.c_str(), "20 bytes, shorter than the header"}, [](Data& d) { Truncate(d, 20); }},
        {{"music-size-past-end", music.c_str(), "data size 2,000,000,000 bytes"},
         [](Data& d) { Put_I32(d, 40, 2000000000); }},
        {{"music-truncated", music.c_str(), "20 bytes, shorter than the header"}, [](Data& d) { Truncate(d, 20); }},
    };
    return variants;
}

}  // namespace

// Built once from Variants in the same order, so --list-malformed prints the kinds in the order
// given there.
const std::vector<Malformation>& Malformations() {
    static const std::vector<Malformation> list = [] {
        std::vector<Malformation> all;
        for (const Variant& v : Variants()) all.push_back(v.about);
        return all;
    }();
    return list;
}

// Returns false when no variant has this kind; when one does, it reads the whole file, edits it in
// memory and writes it back in place.
bool Apply_Malformation(Pack& pack, const std::string& kind) {
    for (const Variant& variant : Variants()) {
        if (kind != variant.about.kind) continue;
        const auto path = pack.Directory() / variant.about.file;
        std::ifstream in(path, std::ios::binary);
        // A file dropped with --omit is missing from the directory, so it has nothing to malform,
        // which is a generator fault.
        if (!in) Generator_Fault(std::string("cannot malform a file that was left out: ") + variant.about.file);
        Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The whole file is already in memory, so it is safe to open the same path for truncation
        // afterwards.
        in.close();
        variant.apply(data);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // The stream's state after the write shows whether all the bytes reached the file.
        if (!out) Generator_Fault("cannot rewrite " + path.string());
        return true;
    }
    return false;
}
