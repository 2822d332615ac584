// Model and prop files (".3DM").
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "assets/assets.h"
#include "core/byte_cursor.h"
#include "fight/fighter.h"
#include "graphics/graphics.h"
#include "platform/platform.h"


namespace {

constexpr std::size_t vertex_record_size = 28;
constexpr std::size_t uv_record_size = 8;
constexpr std::size_t face_record_size = 16;
constexpr std::size_t tag_block_size = 132;

// A model file with every block filled to its capacity; one twice that size
// holds far more than any block can take and is refused before it is read.
constexpr std::size_t full_model_file_size =
    5 * 4 + vertex_record_size * (model_vertex_capacity - 1) + uv_record_size * (model_uv_capacity - 1) +
    face_record_size * (model_face_capacity - 1) + tag_block_size * (knight_tag_capacity - 2) +
    static_cast<std::size_t>(texture_name_size) * texture_slot_count;
constexpr std::size_t model_file_size_limit = 2 * full_model_file_size;

// Where each part of a ".3DM" image starts, found before anything is stored
// so that a file cut short or with a negative count stores nothing.
struct Model_Layout {
    std::int32_t vertices = 0, uvs = 0, faces = 0, max_tag = 0, textures = 0;
};

bool Read_Count(Byte_Cursor& cursor, std::size_t record_size, std::int32_t& count) {
    if (!cursor.Has(4)) return false;
    count = cursor.S32();
    return count >= 0 && cursor.Skip(static_cast<std::size_t>(count), record_size);
}

bool Measure_Model(const std::uint8_t* data, std::size_t size, Model_Layout& layout) {
    Byte_Cursor cursor(data, size);
    if (!Read_Count(cursor, vertex_record_size, layout.vertices)) return false;
    if (!Read_Count(cursor, uv_record_size, layout.uvs)) return false;
    if (!Read_Count(cursor, face_record_size, layout.faces)) return false;
    if (!cursor.Has(4)) return false;
    layout.max_tag = cursor.S32();
    if (layout.max_tag < 0) return false;
    if (!cursor.Skip(static_cast<std::size_t>(std::max(layout.max_tag - 1, 0)), tag_block_size)) return false;
    return Read_Count(cursor, static_cast<std::size_t>(texture_name_size), layout.textures);
}

// Prints the over-capacity warning when `count` does not fit below
// `capacity`, and gives the number of records to store.
std::int32_t Stored_Count(std::int32_t count, int capacity, const char* loader, const char* block,
                          const char* file_name, int index, const char* field) {
    if (count < capacity) return count;
    std::printf("%s ERROR(%s): %s[%d].%s is too large!!!\r\n", loader, file_name, block, index, field);
    return capacity - 1;
}

bool Fighter_Tag(std::int32_t tag) {
    return (tag >= 2 && tag <= jiggle_tag) || (tag >= first_chain_tag && tag <= last_chain_tag);
}

// The fighter-only part of a vertex: chains and the jiggle group. Returns
// false for a tag that no bone or chain link carries.
bool Take_Fighter_Tag(const Knight_Vertex& v, const char* file_name, int player, float& jiggle_min) {
    Fighter& fighter = fighters[player];
    if (v.tag >= first_chain_tag) {
        const int chain = (v.tag - first_chain_tag) / swing_chain_links;
        const int link = v.tag % swing_chain_links;
        if (chain >= swing_chain_count) {
            std::printf("\r\r%s file flag_index_number over(%d)\r\r\n", file_name, chain);
            return false;
        }
        Swing_Chain& c = fighter.swing_chains[chain];
        if (c.chain_active == 0) {
            c.chain_active = 1;
            c.chain_bone = 4;
            c.chain_flip = 1;
            c.chain_angle_min = 0;
            c.chain_angle_max = 0;
        }
        if (c.chain_last_link < link) c.chain_last_link = link;
        c.chain_rest_x[link] = v.x;
        c.chain_rest_y[link] = v.y;
        c.chain_rest_z[link] = v.z;
        return true;
    }
    if (!Fighter_Tag(v.tag)) return false;
    if (v.tag == jiggle_tag) {
        jiggle_min = std::min(jiggle_min, v.z);
        fighter.has_jiggle = 1;
    }
    return true;
}

struct Block_Names {
    const char* loader;
    const char* block;
};

// Fills `block` (a Knight or a Polygon_Sprite) from a measured image. For a
// fighter (`player` >= 0) the vertex tags are checked and interpreted.
template <typename Block>
void Store_Model(const std::uint8_t* data, std::size_t size, const Model_Layout& layout, Block& block,
                 const char* file_name, int index, int player, const Block_Names& names) {
    constexpr int tag_capacity = static_cast<int>(std::tuple_size_v<decltype(block.bone_box_corners)>);
    Byte_Cursor cursor(data, size);
    const int start_slot = texture_count;

    // Vertices. A record past the array is skipped; a fighter vertex whose
    // tag no bone carries is kept as a point at the root, and every face
    // that uses it is dropped.
    cursor.S32();
    const std::int32_t vertex_count = Stored_Count(layout.vertices, model_vertex_capacity, names.loader, names.block,
                                                   file_name, index, "max_vtx");
    std::array<bool, model_vertex_capacity> unusable{};
    unusable[0] = true;
    float jiggle_min = 100000.0f;
    for (std::int32_t i = 1; i <= layout.vertices; ++i) {
        Knight_Vertex v{};
        v.x = cursor.F32();
        v.y = cursor.F32();
        v.z = cursor.F32();
        v.normal_x = cursor.F32();
        v.normal_y = cursor.F32();
        v.normal_z = cursor.F32();
        v.tag = cursor.S32();
        if (i > vertex_count) continue;
        if (player >= 0 && !Take_Fighter_Tag(v, file_name, player, jiggle_min)) {
            v = Knight_Vertex{};
            v.tag = 3;
            unusable[i] = true;
        }
        block.vertex[i] = v;
    }
    block.max_vtx = vertex_count;
    if (player >= 0) {
        for (std::int32_t i = 1; i <= vertex_count; ++i) {
            if (block.vertex[i].tag == jiggle_tag) block.vertex[i].jiggle_weight = block.vertex[i].z - jiggle_min;
        }
    }

    // Texture coordinates, in texels on file.
    cursor.S32();
    const std::int32_t uv_count =
        Stored_Count(layout.uvs, model_uv_capacity, names.loader, names.block, file_name, index, "max_uv");
    for (std::int32_t i = 1; i <= layout.uvs; ++i) {
        const float u = cursor.F32();
        const float v = cursor.F32();
        if (i <= uv_count) block.uv[i] = Texture_Coord{u / 255.0f, v / 255.0f};
    }
    block.max_uv = uv_count;

    // Faces. One that names a vertex or uv not stored, or a texture outside
    // the slots, is dropped; the rest close up behind it.
    cursor.S32();
    const std::int32_t face_limit =
        Stored_Count(layout.faces, model_face_capacity, names.loader, names.block, file_name, index, "max_face");
    std::int32_t face_count = 0;
    for (std::int32_t i = 1; i <= layout.faces; ++i) {
        Knight_Face f{};
        for (auto& corner : f.vertex) corner = cursor.U16();
        for (auto& corner : f.uv) corner = cursor.U16();
        const std::int64_t slot = std::int64_t{cursor.S32()} + start_slot;
        if (i > face_limit) continue;
        bool usable = slot >= start_slot && slot < texture_slot_count;
        for (auto corner : f.vertex) usable = usable && corner <= vertex_count && !unusable[corner];
        for (auto corner : f.uv) usable = usable && corner <= uv_count;
        if (!usable) continue;
        f.texture = static_cast<std::uint32_t>(slot);
        block.face[++face_count] = f;
    }
    block.max_face = face_count;

    // Per-bone boxes and shadow triangles for tags 2..max_tag. A triangle
    // naming a corner past 7 is flattened to nothing.
    cursor.S32();
    const std::int32_t max_tag =
        Stored_Count(layout.max_tag, tag_capacity, names.loader, names.block, file_name, index, "max_tag");
    for (std::int32_t tag = 2; tag <= layout.max_tag; ++tag) {
        Box_Corners corners{};
        for (float& value : corners) value = cursor.F32();
        Shadow_Tris tris{};
        for (auto& corner : tris) corner = cursor.U16();
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            if (tris[t] > 7 || tris[t + 1] > 7 || tris[t + 2] > 7) tris[t] = tris[t + 1] = tris[t + 2] = 0;
        }
        if (tag > max_tag) continue;
        block.bone_box_corners[tag] = corners;
        block.shadow_tris[tag] = tris;
    }
    block.max_tag = max_tag;

    // Texture names, from the first free slot; names that would lie past the
    // last slot are skipped.
    cursor.S32();
    if (std::int64_t{layout.textures} + start_slot >= texture_slot_count) {
        std::printf("%s ERROR(%s): Max_Texture is too large!!!\r\n", names.loader, file_name);
    }
    for (std::int32_t i = 0; i < layout.textures; ++i) {
        std::array<char, texture_name_size> name{};
        cursor.Bytes(name.data(), name.size());
        name.back() = '\0';  // at most 13 characters, whatever the file holds
        if (start_slot + i < texture_slot_count) texture_file_names[start_slot + i] = name;
    }

    if (player >= 0) {
        fighters[player].first_bone = 2;
        fighters[player].last_bone = block.max_tag;
    }
}

// Uploads the names the parse stored, from slot `start_slot` on. Entries met
// once every slot is taken are skipped. Returns the list entry that failed,
// or -1.
int Upload_Model_Textures(int start_slot, std::int32_t entries, int face_entry, int player) {
    for (std::int32_t i = 0; i < entries && texture_count < texture_slot_count; ++i) {
        if (player >= 0 && i == face_entry) knights[player].face_texture = static_cast<std::uint32_t>(texture_count);
        if (Load_Texture_Slot(texture_file_names[start_slot + i].data(), texture_count) == 0) return i;
        texture_count += 1;
    }
    return -1;
}

// A face picture into the next free slot; false when the upload fails.
bool Upload_Face_Picture(const char* file_name, std::uint32_t& slot) {
    if (texture_count >= texture_slot_count) return true;
    slot = static_cast<std::uint32_t>(texture_count);
    if (Load_Texture_Slot(file_name, texture_count) == 0) return false;
    texture_count += 1;
    return true;
}

constexpr Block_Names knight_names{"Load_3DM", "Knight"};
constexpr Block_Names sprite_names{"Load_3DSprite", "Polygon_Sprite"};

int Parse_Knight(const std::uint8_t* data, std::size_t size, const char* file_name, int player,
                 std::int32_t& texture_entries) {
    Model_Layout layout;
    if (player < 0 || player > 1 || !Measure_Model(data, size, layout)) return 0;
    Store_Model(data, size, layout, knights[player], file_name, player, player, knight_names);
    texture_entries = layout.textures;
    return 1;
}

int Parse_Sprite(const std::uint8_t* data, std::size_t size, const char* file_name, int index,
                 std::int32_t& texture_entries) {
    Model_Layout layout;
    if (index < 0 || index > 2 || !Measure_Model(data, size, layout)) return 0;
    Store_Model(data, size, layout, polygon_sprites[index], file_name, index, -1, sprite_names);
    texture_entries = layout.textures;
    return 1;
}

// What tells the fighter's model from a prop's: the parser, and the codes a
// failed load ends the game with.
struct Model_Kind {
    int (*parse)(const std::uint8_t* data, std::size_t size, const char* file_name, int index,
                 std::int32_t& texture_entries);
    bool fighter;
    const char* open_code;
    const char* texture_code;
};

constexpr Model_Kind knight_kind{Parse_Knight, true, "011", "012"};
constexpr Model_Kind sprite_kind{Parse_Sprite, false, "015", "016"};

// Reads a model into its record and uploads the textures it names, leaving
// the model texture mode on for what the caller uploads after it. A model
// file that cannot be read whole, that is cut short or that is far too long
// fails as a file that cannot be opened: the match cannot go on without it.
void Load_Model_File(const Model_Kind& kind, const char* file_name, int index, int face_entry) {
    const int start_slot = texture_count;
    model_texture_mode = 1;
    std::vector<std::uint8_t> bytes;
    std::int32_t entries = 0;
    if (!Read_File_Bytes(file_name, model_file_size_limit, bytes) || kind.parse(bytes.data(), bytes.size(), file_name, index, entries) == 0) {
        std::printf("open error %s\n", file_name);
        Fatal_Exit(kind.open_code);
    }
    const int player = kind.fighter ? index : -1;
    if (kind.fighter) knights[index].face_texture = static_cast<std::uint32_t>(texture_count);
    const int failed = Upload_Model_Textures(start_slot, entries, face_entry, player);
    if (failed >= 0) {
        std::printf("Texture Loading Error %s\n", texture_file_names[start_slot + failed].data());
        std::printf("%d\n", start_slot + failed);
        Fatal_Exit(kind.texture_code);
    }
}

}  // namespace

int Parse_3DM(const std::uint8_t* data, std::size_t size, const char* file_name, int player) {
    std::int32_t entries = 0;
    return Parse_Knight(data, size, file_name, player, entries);
}

int Parse_3DSprite(const std::uint8_t* data, std::size_t size, const char* file_name, int index) {
    std::int32_t entries = 0;
    return Parse_Sprite(data, size, file_name, index, entries);
}

void Load_3DM(const char* file_name, int player, const char* dm_bitmap, const char* vc_bitmap, int face_entry) {
    Load_Model_File(knight_kind, file_name, player, face_entry);
    Knight& knight = knights[player];
    if (!Upload_Face_Picture(dm_bitmap, knight.face_texture_dm)) {
        std::printf("Texture Loading Error %s\n", dm_bitmap);
        Fatal_Exit("013");
    }
    if (!Upload_Face_Picture(vc_bitmap, knight.face_texture_vc)) {
        std::printf("Texture Loading Error %s\n", vc_bitmap);
        Fatal_Exit("014");
    }
    model_texture_mode = 0;
}

void Load_3DSprite(const char* file_name, int index) {
    Load_Model_File(sprite_kind, file_name, index, -1);
    // The prop's textures are in; later uploads are screen pictures again.
    model_texture_mode = 0;
}
