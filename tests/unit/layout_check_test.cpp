// The layout check: every screen and fight moment is played through the
// real Idle_Frame into the recording backend, every picture drawn as a
// screen quad is traced back to its file in the pack, and what the picture
// manifest says of that file is held against where the frame put it. A
// picture with text must not be drawn mirrored, must not overlap another
// picture with text (unless both were made as one group), and must not
// leave the 512 x 384 window unless it is sliding in.
//
// Tracing a quad back: a sprite quad is the two triangles the sprite
// drawers send for it, bound to one texture. Which file a texture holds is
// read from the texture itself: the recording keeps the pixels each texture
// was given, and every picture of the manifest, read by the game's own
// loader, has exactly those pixels. This needs no knowledge of which set,
// portrait, banner or prop loader put the picture into which slot or sprite
// id (those tables decide what a sprite id means only while their set is
// in), and it cannot be fooled by the stale ids a set leaves behind.
// Identical pictures under two names are one picture to the check, as long
// as the manifest says the same of both.
//
// Only sprite quads are checked: pictures that skin the 3D scene (models,
// props, the stage) are not laid out on the screen.
//
// Where a picture is: the part of it that shows (its ink), not its whole
// square. Transparent margins overlap freely; for pictures drawn with the
// additive blend the ink is what is not black, for the others what is not
// transparent, mapped through the quad's corners to the screen.
//
// Sliding in: a picture partly or wholly outside the window is sliding in
// when the same picture, at the same size, shows more of itself inside (or
// comes nearer) in the next frame looked at, or showed less of itself (or
// was further away) in the frame before.
// A picture that stays put across the window's edge, or moves outward, is
// cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/screen_moments.h"
#include "tests/unit/picture_manifest.h"
#include "tests/unit/screens_flow_fixture.h"

namespace {

using screen_moments::Moment;

constexpr float window_width = 512.0f, window_height = 384.0f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    bool Empty() const { return x1 - x0 <= 0.0f || y1 - y0 <= 0.0f; }
};

Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

const Box window_box{0, 0, window_width, window_height};

float Outside_Window(const Box& b) { return b.Area() - Intersection(b, window_box).Area(); }

// How far into the window a picture is: the area it shows there, or, while
// none of it shows, minus its distance from the window.
float Inwardness(const Box& b) {
    const float inside = Intersection(b, window_box).Area();
    if (inside > 0.0f) return inside;
    const float dx = std::max({0.0f, -b.x1, b.x0 - window_width});
    const float dy = std::max({0.0f, -b.y1, b.y0 - window_height});
    return -(dx + dy);
}

std::string Describe(const Box& b) {
    std::ostringstream out;
    out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
    return out.str();
}

// --- Pictures of the pack by their pixels ----------------------------------

std::uint64_t Pixel_Key(int width, int height, int bytes_per_texel, const std::uint8_t* pixels) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(width));
    mix(static_cast<std::uint64_t>(height));
    mix(static_cast<std::uint64_t>(bytes_per_texel));
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                          static_cast<std::size_t>(bytes_per_texel);
    for (std::size_t i = 0; i < n; ++i) mix(pixels[i]);
    return h;
}

struct Catalogue {
    picture_manifest::Manifest manifest;
    std::map<std::uint64_t, std::vector<std::string>> files_by_pixels;
};

// Read once with the working directory in the pack.
const Catalogue& Pictures() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        c.manifest = picture_manifest::Read("picture_manifest.txt");
        for (const auto& [file, entry] : c.manifest.pictures) {
            int w = 0, h = 0, bytes_per_pixel = 0;
            if (Load_Raw_Image(file.c_str(), w, h, bytes_per_pixel) == 0) continue;
            c.files_by_pixels[Pixel_Key(w, h, Raw_Image_Upload_Bytes(bytes_per_pixel), image_buffer.data())].push_back(file);
        }
        return c;
    }();
    return catalogue;
}

// What the check knows of one texture: its picture and where its ink is.
struct Texture_Picture {
    std::string file;          // empty: no picture of the manifest
    std::string problem;       // set when the texture names pictures the manifest tells apart
    bool text = false;
    std::string group = "-";
    int width = 0, height = 0;
    Box ink_over, ink_added;   // texel boxes: drawn over the screen, added to it
};

Box Ink(const gl::Recorded_Texture& t, bool added) {
    const int n = t.format == gl::RGBA ? 4 : 3;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) *
                                  static_cast<std::size_t>(n);
            const bool opaque = n == 3 || t.pixels[i + 3] != 0;
            const bool lit = t.pixels[i] + t.pixels[i + 1] + t.pixels[i + 2] > 0;
            if (added ? (opaque && lit) : opaque) {
                box.x0 = std::min(box.x0, static_cast<float>(x));
                box.y0 = std::min(box.y0, static_cast<float>(y));
                box.x1 = std::max(box.x1, static_cast<float>(x + 1));
                box.y1 = std::max(box.y1, static_cast<float>(y + 1));
            }
        }
    }
    return box;
}

const Texture_Picture& Picture_Of_Texture(unsigned int name) {
    // GL names are never reused, so a name's picture never changes.
    static std::map<unsigned int, Texture_Picture> known;
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    Texture_Picture p;
    const auto texture = gl::recording().textures.find(name);
    if (texture != gl::recording().textures.end() && texture->second.width > 0) {
        const gl::Recorded_Texture& t = texture->second;
        p.width = t.width;
        p.height = t.height;
        const auto files = Pictures().files_by_pixels.find(
            Pixel_Key(t.width, t.height, t.format == gl::RGBA ? 4 : 3, t.pixels.data()));
        if (files != Pictures().files_by_pixels.end()) {
            p.file = files->second.front();
            const picture_manifest::Entry& first = Pictures().manifest.pictures.at(p.file);
            p.text = first.text;
            p.group = first.group;
            for (const std::string& other : files->second) {
                const picture_manifest::Entry& e = Pictures().manifest.pictures.at(other);
                if (e.text != first.text || e.group != first.group) {
                    p.problem = p.file + " and " + other + " are the same picture but listed differently";
                }
            }
            if (p.text) {
                p.ink_over = Ink(t, false);
                p.ink_added = Ink(t, true);
            }
        }
    }
    return known.emplace(name, p).first->second;
}

// --- Quads of a frame -------------------------------------------------------

struct Placed {
    const Texture_Picture* picture = nullptr;
    Box ink;        // on the screen, y downward
    bool mirrored = false;
};

struct Corner {
    float x, y, u, v;
};

Corner Corner_Of(const gl::Recorded_Vertex& v) { return {v.x, -v.y, v.u, v.v}; }

bool Same_Point(const gl::Recorded_Vertex& a, const gl::Recorded_Vertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
}

bool Shows(const gl::Recorded_Triangle& t) {
    const bool added = t.blend && t.blend_destination == gl::SRC_ALPHA;
    for (const gl::Recorded_Vertex& v : t.vertices) {
        if (!t.blend) return true;
        if (v.color[3] == 0) continue;
        if (!added || v.color[0] + v.color[1] + v.color[2] > 0) return true;
    }
    return false;
}

// The pictures with text a frame shows, where their ink lands. The sprite
// drawers send corners 2, 3, 0 then 2, 0, 1 of a quad whose corners 0, 1, 3
// carry the texture's u and v axes.
std::vector<Placed> Text_Pictures(const std::vector<gl::Recorded_Triangle>& frame, std::set<std::string>& problems) {
    std::vector<Placed> placed;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        const gl::Recorded_Triangle& a = frame[i];
        const gl::Recorded_Triangle& b = frame[i + 1];
        if (a.texture != b.texture || !Same_Point(a.vertices[0], b.vertices[0]) ||
            !Same_Point(a.vertices[2], b.vertices[1])) {
            continue;
        }
        ++i;
        const Texture_Picture& picture = Picture_Of_Texture(a.texture);
        if (!picture.problem.empty()) problems.insert(picture.problem);
        if (picture.file.empty() && picture.width > 0) {
            problems.insert("a sprite's picture (" + std::to_string(picture.width) + " x " +
                            std::to_string(picture.height) + ") is no picture of the manifest");
        }
        if (!picture.text || !Shows(a)) continue;
        const Corner c0 = Corner_Of(a.vertices[2]), c1 = Corner_Of(b.vertices[2]), c3 = Corner_Of(a.vertices[1]);
        const float du = c1.u - c0.u, dv = c3.v - c0.v;
        if (du == 0.0f || dv == 0.0f || c1.x == c0.x || c3.y == c0.y) continue;  // nothing shows
        const bool added = a.blend && a.blend_destination == gl::SRC_ALPHA;
        const Box texels = added ? picture.ink_added : picture.ink_over;
        if (texels.Empty()) continue;
        // The ink in texture coordinates, within the part of the picture the quad shows.
        const float u0 = std::max(texels.x0 / static_cast<float>(picture.width), std::min(c0.u, c1.u));
        const float u1 = std::min(texels.x1 / static_cast<float>(picture.width), std::max(c0.u, c1.u));
        const float v0 = std::max(texels.y0 / static_cast<float>(picture.height), std::min(c0.v, c3.v));
        const float v1 = std::min(texels.y1 / static_cast<float>(picture.height), std::max(c0.v, c3.v));
        if (u1 <= u0 || v1 <= v0) continue;
        auto screen_x = [&](float u) { return c0.x + (u - c0.u) / du * (c1.x - c0.x); };
        auto screen_y = [&](float v) { return c0.y + (v - c0.v) / dv * (c3.y - c0.y); };
        Placed p;
        p.picture = &picture;
        p.ink = {std::min(screen_x(u0), screen_x(u1)), std::min(screen_y(v0), screen_y(v1)),
                 std::max(screen_x(u0), screen_x(u1)), std::max(screen_y(v0), screen_y(v1))};
        p.mirrored = (c1.x - c0.x) / du < 0.0f || (c3.y - c0.y) / dv < 0.0f;
        placed.push_back(p);
    }
    return placed;
}

// --- The check --------------------------------------------------------------

struct Finding {
    std::string detail;  // where it was first seen
};

class Layout_Check : public screens_flow::Flow {
protected:
    std::vector<std::vector<Placed>> frames;
    std::set<std::string> problems;

    void Watch_Swaps(bool on) {
        gl::recording().on_swap = on ? std::function<void()>([this] {
            frames.push_back(Text_Pictures(gl::recording().last_frame, problems));
        })
                                     : std::function<void()>();
    }

    // Plays one moment and returns its faults by key.
    std::map<std::string, Finding> Check(const Moment& moment) {
        frames.clear();
        Watch_Swaps(false);
        screen_moments::Reset_Game_State();
        moment.start([] { Step(); });
        Watch_Swaps(true);
        for (int i = 0; i < moment.look_frames; ++i) {
            if (moment.before_look_frame != nullptr) moment.before_look_frame(i);
            Step();
        }
        Watch_Swaps(false);
        EXPECT_TRUE(moment.in_place()) << "the moment was not reached";
        return Faults(moment.name);
    }

    // The faults of the frames kept, by key.
    std::map<std::string, Finding> Faults(const std::string& name) const {
        std::map<std::string, Finding> faults;
        auto note = [&](const std::string& kind, const std::string& files, std::size_t frame, const std::string& where) {
            const std::string key = name + ": " + kind + ": " + files;
            if (!faults.count(key)) faults[key] = {"frame " + std::to_string(frame) + " " + where};
        };
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const std::vector<Placed>& shown = frames[f];
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const Placed& p = shown[i];
                const std::string& file = p.picture->file;
                if (p.mirrored && Inwardness(p.ink) > 0.0f) note("mirrored", file, f, Describe(p.ink));
                if (Outside_Window(p.ink) > 1.0f && !Sliding_In(f, p)) note("cut off", file, f, Describe(p.ink));
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const Placed& q = shown[j];
                    const Box both = Intersection(p.ink, q.ink);
                    if (both.x1 - both.x0 < 1.0f || both.y1 - both.y0 < 1.0f) continue;
                    if (p.picture->group != "-" && p.picture->group == q.picture->group) continue;
                    if (p.picture == q.picture && Describe(p.ink) == Describe(q.ink)) continue;  // drawn twice in place
                    const std::string pair = std::min(file, q.picture->file) + " + " + std::max(file, q.picture->file);
                    note("overlap", pair, f, Describe(p.ink) + " " + Describe(q.ink));
                }
            }
        }
        return faults;
    }

    // The same picture at the same size in the frame before or after, and
    // the move between them takes it further into the window.
    bool Sliding_In(std::size_t f, const Placed& p) const {
        const float inward = Inwardness(p.ink);
        auto same = [&p](const Placed& q) {
            return q.picture->file == p.picture->file && std::abs((q.ink.x1 - q.ink.x0) - (p.ink.x1 - p.ink.x0)) <= 1.0f &&
                   std::abs((q.ink.y1 - q.ink.y0) - (p.ink.y1 - p.ink.y0)) <= 1.0f;
        };
        if (f + 1 < frames.size()) {
            for (const Placed& q : frames[f + 1]) {
                if (same(q) && Inwardness(q.ink) > inward) return true;
            }
        }
        if (f > 0) {
            for (const Placed& q : frames[f - 1]) {
                if (same(q) && Inwardness(q.ink) < inward) return true;
            }
        }
        return false;
    }
};

// The check itself, on frames drawn by hand with the fight set's pictures:
// each rule fires on what breaks it and stays quiet otherwise.
TEST_F(Layout_Check, FindsMirroredOverlappingAndCutOffTextAndLetsSlidingTextIn) {
    constexpr int fight_call = 20, knock_out = 21, replay = 22, time_over = 23, white = 126;
    ASSERT_EQ(Load_Fight_Textures(), 1);
    ASSERT_TRUE(Pictures().manifest.pictures.at("fight.bmp").text);
    ASSERT_TRUE(Pictures().manifest.pictures.at("ko.bmp").text);
    ASSERT_TRUE(Pictures().manifest.pictures.at("replay.bmp").text);
    frames.clear();
    Watch_Swaps(true);
    for (int f = 0; f < 3; ++f) {
        Draw_Sprite_Flip_X(fight_call, 100, 10, 0, 0);      // mirrored
        Draw_Sprite(knock_out, 20, 150, 0, 0);               // overlaps the next one
        Draw_Sprite(knock_out, 60, 160, 0, 0);
        Draw_Sprite(time_over, 400, 300, 0, 0);              // stays across the edge
        Draw_Sprite(replay, -200 + 40 * f, 80, 0, 0);        // slides in from the left
        Draw_Sprite_Sized(white, 0, 0, 512, 384);            // no text: never a fault
        Swap_Buffers();
    }
    Watch_Swaps(false);
    std::set<std::string> found;
    for (const auto& [key, finding] : Faults("drawn")) found.insert(key);
    const std::set<std::string> expected = {
        "drawn: mirrored: fight.bmp",
        "drawn: overlap: ko.bmp + ko.bmp",
        "drawn: cut off: timeover.bmp",
    };
    EXPECT_EQ(found, expected);
}

TEST_F(Layout_Check, EveryMomentShowsItsTextUnmirroredApartAndInTheWindow) {
    ASSERT_TRUE(Pictures().manifest.error.empty()) << Pictures().manifest.error;
    ASSERT_GT(Pictures().manifest.pictures.size(), 500u);
    for (const Moment& moment : screen_moments::Moments()) {
        SCOPED_TRACE(moment.name);
        const std::map<std::string, Finding> faults = Check(moment);
        EXPECT_FALSE(frames.empty()) << "the moment drew no frame";
        for (const auto& [key, finding] : faults) ADD_FAILURE() << key << " at " << finding.detail;
        // Between moments the game starts afresh.
        Release_All_Textures();
        Stop_Cd_Music();
    }
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
