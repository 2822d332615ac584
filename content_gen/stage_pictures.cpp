// Stage pictures: floors, backdrop panels, the light layers and the name
// banners shown during a fight. Each stage has a palette of its own.
#include <cmath>

#include "core/file_names.h"
#include "content_gen/characters.h"
#include "content_gen/picture.h"

namespace {

struct Palette {
    Colour sky_top, sky_bottom, ground, ground_line, scenery;
};

Palette Stage_Palette(int stage) {
    Fixed_Random random(static_cast<std::uint32_t>(stage * 97 + 13));
    auto pick = [&](int lo, int hi) { return static_cast<std::uint8_t>(lo + random.Below(hi - lo)); };
    const Colour sky{pick(40, 200), pick(40, 200), pick(80, 255), 255};
    const Colour ground{pick(60, 160), pick(50, 140), pick(40, 120), 255};
    return {sky, Scaled(sky, 0.45f), ground, Scaled(ground, 0.6f), {pick(20, 90), pick(20, 90), pick(30, 110), 255}};
}

Picture Floor(int stage) {
    const Palette palette = Stage_Palette(stage);
    Picture p(256, 256, palette.ground);
    Fixed_Random random(static_cast<std::uint32_t>(stage * 31 + 5));
    for (int i = 0; i < 600; ++i) {
        const int x = random.Below(256), y = random.Below(256);
        p.Set(x, y, Scaled(palette.ground, 0.8f + 0.4f * random.Unit()));
    }
    for (int i = 0; i < 256; i += 64) {
        p.Fill_Rect(i, 0, 2, 256, palette.ground_line);
        p.Fill_Rect(0, i, 256, 2, palette.ground_line);
    }
    return p;
}

// Three panels make one panorama; the skyline continues across them.
Picture Backdrop(int stage, int panel) {
    const Palette palette = Stage_Palette(stage);
    Picture p(256, 128, {0, 0, 0, 255});
    p.Vertical_Gradient(palette.sky_top, palette.sky_bottom);
    Fixed_Random random(static_cast<std::uint32_t>(stage * 1000 + panel * 17 + 3));
    int x = 0;
    while (x < 256) {
        const int width = 12 + random.Below(30), height = 20 + random.Below(70);
        p.Fill_Rect(x, 128 - height, width, height, palette.scenery);
        for (int wy = 128 - height + 4; wy < 124; wy += 8) {
            for (int wx = x + 3; wx < x + width - 3; wx += 6) {
                if (random.Below(3) == 0) p.Fill_Rect(wx, wy, 2, 3, {250, 230, 150, 255});
            }
        }
        x += width + random.Below(6);
    }
    return p;
}

// The full-screen backdrop of a character's super move and of the reversed
// controls (stretched over the whole window behind the fighters, under a
// cycling colour wash): rays in the character's colours. No name: every
// caption of those moments is drawn over it.
Picture Banner(int character) {
    const Character_Look& look = Look_Of(character);
    Picture p(256, 256, {0, 0, 0, 255});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float angle = std::atan2(static_cast<float>(y) - 150.0f, static_cast<float>(x) - 128.0f);
            const bool ray = static_cast<int>(std::floor((angle + 3.14159265f) * 24.0f / 3.14159265f)) % 2 == 0;
            const float fade = 0.35f + 0.65f * static_cast<float>(y) / 255.0f;
            p.Set(x, y, Scaled(ray ? look.accent : look.costume, ray ? 0.75f * fade : 0.35f * fade));
        }
    }
    return p;
}

}  // namespace

void Write_Stage_Pictures(Pack& pack) {
    for (std::size_t i = 0; i < all_stage_pictures.size(); ++i) {
        const Stage_Pictures& stage = *all_stage_pictures[i];
        const int number = static_cast<int>(i) + 1;
        pack.Write(stage.floor, Floor(number).Raw(3));
        for (int panel = 0; panel < 3; ++panel) {
            pack.Write(stage.backdrop[panel], Backdrop(number, panel).Raw(3));
        }
    }
    // The light layers: a plain white one and a pool of light.
    pack.Write(white_upper_file_name, Picture(16, 16, {255, 255, 255, 255}).Raw());
    Picture light(128, 128, {0, 0, 0, 0});
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float dx = (static_cast<float>(x) - 63.5f) / 64.0f, dy = (static_cast<float>(y) - 63.5f) / 64.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const auto alpha = static_cast<std::uint8_t>(d < 1.0f ? std::lround(110.0f * (1.0f - d)) : 0);
            light.Set(x, y, {255, 250, 220, alpha});
        }
    }
    pack.Write(light_file_name, light.Raw());
    for (int character = 0; character < 15; ++character) {
        const char* banner = name_banner_files[static_cast<std::size_t>(character)];
        if (!pack.Written().contains(banner)) pack.Write(banner, Banner(character).Raw(3));
    }
}
