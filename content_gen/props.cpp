// The three rigid props: a spinning fan, a burning card and an axe.
#include "core/file_names.h"
#include "content_gen/models.h"
#include "content_gen/pack.h"

// For each prop, builds a mesh from its boxes, writes the model referring to its texture, then
// writes that texture as a 32 x 32 picture of the prop's colour.
void Write_Props(Pack& pack) {
    struct Prop {
        const char* texture;
        Colour colour;
        std::vector<Box> boxes;
    };
    // Prop i is written under prop_file_names[i], so this order must match that table's order.
    const std::array<Prop, 3> props{{
        {"PROP_FAN.bmp", {230, 60, 60, 255},
         {{{-2.0f, -0.05f, -0.3f}, {2.0f, 0.05f, 0.3f}}, {{-0.3f, -0.05f, -2.0f}, {0.3f, 0.05f, 2.0f}},
          {{-1.4f, -0.04f, -1.4f}, {1.4f, 0.04f, 1.4f}}}},
        {"PROP_CRD.bmp", {250, 250, 240, 255}, {{{-0.6f, -0.9f, -0.03f}, {0.6f, 0.9f, 0.03f}}}},
        {"PROP_AXE.bmp", {150, 150, 160, 255},
         {{{-0.1f, -2.0f, -0.1f}, {0.1f, 1.5f, 0.1f}}, {{0.1f, 0.6f, -0.05f}, {1.2f, 1.6f, 0.05f}}}},
    }};
    for (std::size_t i = 0; i < props.size(); ++i) {
        Mesh mesh;
        // Props ignore vertex tags; each box gets its own for clarity.
        for (std::size_t b = 0; b < props[i].boxes.size(); ++b) mesh.Add_Box(props[i].boxes[b], static_cast<int>(b), 0);
        Note_Model_Texture(props[i].texture);
        pack.Write(prop_file_names[i], Model_File(mesh, 0, nullptr, {props[i].texture}));
        Picture picture(32, 32, props[i].colour);
        // A 2-pixel frame in the same colour at half brightness, so the edges of the texture show.
        picture.Frame_Rect(0, 0, 32, 32, 2, Scaled(props[i].colour, 0.5f));
        pack.Write(props[i].texture, picture.Raw());
    }
}
