// ".3DM" models and props: whatever the bytes, the stored counts fit their
// arrays and every stored index points inside them.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "fight/fight.h"
#include "fuzz/fuzz_check.h"
#include "graphics/graphics.h"

namespace {

// Checks a parsed block against its capacities: counts in range, each face's indices inside the
// block's arrays and a known texture slot, and shadow corners at most 7 for every tag from 2;
// fighter vertices must also be tagged to a bone up to jiggle_tag or to a chain slot.
template <typename Block>
void Check_Block(const Block& block, int tag_capacity, bool fighter) {
    FUZZ_CHECK(block.max_vtx >= 0 && block.max_vtx < model_vertex_capacity);
    FUZZ_CHECK(block.max_uv >= 0 && block.max_uv < model_uv_capacity);
    FUZZ_CHECK(block.max_face >= 0 && block.max_face < model_face_capacity);
    FUZZ_CHECK(block.max_tag < tag_capacity);
    // Faces and vertices start at index 1, so the loops run through the stored maximum inclusive.
    for (int i = 1; i <= block.max_face; ++i) {
        const Knight_Face& face = block.face[i];
        for (auto v : face.vertex) FUZZ_CHECK(v >= 1 && v <= block.max_vtx);
        for (auto uv : face.uv) FUZZ_CHECK(uv <= block.max_uv);
        FUZZ_CHECK(face.texture < static_cast<std::uint32_t>(texture_slot_count));
    }
    for (int tag = 2; tag <= block.max_tag; ++tag) {
        for (auto corner : block.shadow_tris[tag]) FUZZ_CHECK(corner <= 7);
    }
    if (!fighter) return;
    for (int i = 1; i <= block.max_vtx; ++i) {
        const int tag = block.vertex[i].tag;
        FUZZ_CHECK((tag >= 2 && tag <= jiggle_tag) || (tag >= first_chain_tag && tag <= last_chain_tag));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Start the texture names anywhere, up to every slot taken.
    texture_count = static_cast<int>(size % (texture_slot_count + 1));
    if (Parse_3DM(data, size, "fuzz.3dm", 0) == 1) {
        Check_Block(knights[0], knight_tag_capacity, true);
        // Every chain's last link and the fighter's last bone must also stay below their
        // capacities.
        for (const Swing_Chain& chain : fighters[0].swing_chains) {
            FUZZ_CHECK(chain.chain_last_link >= 0 && chain.chain_last_link < swing_chain_links);
        }
        FUZZ_CHECK(fighters[0].last_bone < knight_tag_capacity);
    }
    // The same bytes are also parsed as a prop into slot 1, which is checked without vertex tags.
    if (Parse_3DSprite(data, size, "fuzz.3dm", 1) == 1) Check_Block(polygon_sprites[1], prop_tag_capacity, false);
    // Every texture name must end in a terminating zero, including names left by earlier inputs.
    for (const auto& name : texture_file_names) FUZZ_CHECK(name.back() == '\0');
    return 0;
}
