// The pictures of the screen sprite sets. Each set has a colour of its own.
// Three kinds of picture, by how the screens draw them:
//   - additive pictures (effect animations, glows, the continue backdrop):
//     fully opaque on black, because the additive blend multiplies the
//     screen by the picture's alpha and a transparent texel would blacken it;
//   - HUD text and digits: drawn in the pixel font on a transparent ground;
//   - backgrounds, portraits and plates: opaque pictures.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "content_gen/characters.h"
#include "content_gen/picture.h"
#include "content_gen/screen_pictures.h"

namespace screen_art {

std::string Stem(const std::string& file) { return file.substr(0, file.find('.')); }

bool Starts_With(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int Text_Width(const std::string& text, int scale_x) { return Picture::Text_Width(text, scale_x); }

int Centred_At(int centre, const std::string& text, int scale_x) { return centre - Text_Width(text, scale_x) / 2; }

void Text_Across(std::initializer_list<Placed> parts, int x, int y, const std::string& text, int scale_x, int scale_y,
                 Colour c, bool shadow) {
    for (const Placed& part : parts) part.picture.Text_Stretched(x - part.x, y - part.y, text, scale_x, scale_y, c, shadow);
}

Picture Digit_Picture(int width, int height, int digit, int x, int y, int scale_x, int scale_y, Colour c) {
    Picture p(width, height, {0, 0, 0, 0});
    p.Text_Stretched(x, y, std::string(1, static_cast<char>('0' + digit)), scale_x, scale_y, c, true);
    return p;
}

}  // namespace screen_art

namespace screen_art {

// A head and shoulders; wide pictures (the select and versus portraits,
// 256 x 128) put the figure on the left of a panel with a band of the
// character's accent behind it.
Picture Portrait(int character, int width, int height, Colour ground) {
    const Character_Look& look = Look_Of(character);
    Picture p(width, height, {0, 0, 0, 255});
    p.Vertical_Gradient(Scaled(ground, 0.6f), Scaled(ground, 0.2f));
    const int size = std::min(width, height);
    if (width > height) {
        for (int i = 0; i < 6; ++i) {
            p.Fill_Rect(size + 12 * i, 0, 6, height, Mix(Scaled(ground, 0.4f), look.accent, 0.35f - 0.05f * static_cast<float>(i)));
        }
    }
    Draw_Face(p, character, width > height ? 8 : (width - size) / 2, 0, size);
    p.Frame_Rect(0, 0, width, height, std::max(1, size / 32), look.accent);
    return p;
}

void Draw_Face(Picture& p, int character, int x, int y, int size) {
    const Character_Look& look = Look_Of(character);
    const float s = static_cast<float>(size) / 128.0f;
    const float cx = static_cast<float>(x) + 64.0f * s;
    const float top = static_cast<float>(y);
    auto at = [&](float v) { return static_cast<int>(cx + (v - 64) * s); };
    auto dy = [&](float v) { return static_cast<int>(top + v * s); };
    auto px = [&](float v) { return std::max(1, static_cast<int>(v * s)); };
    // Shoulders (kept inside the square), head, hair and eyes.
    for (int row = dy(100); row < y + size; ++row) {
        const float half = 58.0f * s * std::sqrt(std::max(0.0f, 1.0f - std::pow((static_cast<float>(row) - top - 150 * s) / (58 * s), 2.0f)));
        p.Fill_Rect(static_cast<int>(cx - half), row, static_cast<int>(2 * half), 1, look.costume);
    }
    p.Fill_Disc(cx, top + 56 * s, 30 * s, look.skin);
    p.Fill_Rect(at(36), dy(24), px(56), px(14), look.hair);
    p.Fill_Rect(at(50), dy(52), px(6), px(5), {20, 20, 20});
    p.Fill_Rect(at(72), dy(52), px(6), px(5), {20, 20, 20});
}

Picture Name_Plate(const std::string& name, int width, int height, Colour colour) {
    Picture p(width, height, {0, 0, 0, 0});
    p.Centred_Text(name, colour, 8, true);
    return p;
}

Picture Background(const std::string& stem, Colour colour) {
    Picture p(256, 256, {0, 0, 0, 255});
    p.Vertical_Gradient(Scaled(colour, 0.55f), Scaled(colour, 0.1f));
    Fixed_Random random(static_cast<std::uint32_t>(stem.size() * 977 + static_cast<std::size_t>(stem[0])));
    for (int i = 0; i < 24; ++i) {
        const int x = random.Below(256), y = random.Below(256), size = 8 + random.Below(40);
        p.Frame_Rect(x, y, size, size, 1, Scaled(colour, 0.8f));
    }
    return p;
}

Picture Additive_Glow(int width, int height, Colour colour) {
    Picture p(width, height, {0, 0, 0, 255});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (width == height) {
        p.Glow(w / 2, h / 2, w / 2, colour);
    } else {
        for (int i = 0; i < 8; ++i) p.Glow(w * (static_cast<float>(i) + 0.5f) / 8.0f, h / 2, h * 0.9f, Scaled(colour, 0.6f));
    }
    return p;
}

}  // namespace screen_art

using namespace screen_art;

namespace {

// Digit pictures: a stem prefix followed by one digit.
bool Digit_Of(const std::string& stem, std::string& prefix, int& digit) {
    // The title's credit digits; every other set draws its digits itself.
    static const std::array<const char*, 1> prefixes = {"crf"};
    for (const char* p : prefixes) {
        const std::string pre = p;
        if (stem.size() == pre.size() + 1 && Starts_With(stem, pre) && std::isdigit(static_cast<unsigned char>(stem.back()))) {
            prefix = pre;
            digit = stem.back() - '0';
            return true;
        }
    }
    return false;
}

// Effect animations: a four-letter family and a four-digit frame number.
struct Effect_Family {
    const char* stem;
    Colour colour;
    int frames;
};
constexpr std::array<Effect_Family, 15> effect_families{{
    {"hit2", {255, 200, 80}, 16}, {"gur1", {80, 160, 255}, 16}, {"down", {200, 180, 140}, 16},
    {"ene1", {255, 120, 40}, 16}, {"ene2", {255, 60, 200}, 16}, {"blo1", {255, 240, 160}, 16},
    {"blam", {255, 90, 30}, 16}, {"sspe", {120, 220, 255}, 20}, {"wave", {80, 255, 200}, 16},
    {"gur2", {150, 200, 255}, 16}, {"exp1", {255, 160, 40}, 16}, {"exp2", {255, 220, 120}, 16},
    {"fire", {255, 100, 20}, 16}, {"blo2", {200, 255, 120}, 16}, {"pow2", {255, 255, 120}, 16},
}};

Picture Effect_Frame(const Effect_Family& family, int frame) {
    Picture p(64, 64, {0, 0, 0, 255});
    const float t = static_cast<float>(frame - 1) / static_cast<float>(family.frames - 1);
    const float fade = 1.0f - 0.8f * t;
    Fixed_Random random(static_cast<std::uint32_t>(frame * 131 + family.stem[0] * 7 + family.stem[3]));
    // A core that shrinks, a ring that grows and a few sparks flying out.
    p.Glow(32, 32, 10.0f + 18.0f * (1.0f - t), Scaled(family.colour, fade));
    const float ring = 6.0f + 24.0f * t;
    for (int a = 0; a < 360; a += 3) {
        const float rad = static_cast<float>(a) * 3.14159265f / 180.0f;
        p.Glow(32.0f + ring * std::cos(rad), 32.0f + ring * std::sin(rad), 3.0f, Scaled(family.colour, 0.5f * fade));
    }
    for (int s = 0; s < 8; ++s) {
        const float rad = random.Unit() * 6.2831853f;
        const float dist = (0.3f + 0.7f * random.Unit()) * 28.0f * t + 4.0f;
        p.Glow(32.0f + dist * std::cos(rad), 32.0f + dist * std::sin(rad), 4.0f, Scaled({255, 255, 255}, fade));
    }
    return p;
}

// The captions no screen of its own draws: one line on a 128 x 32 plate.
// The options screen takes its words from here too.
const std::map<std::string, std::string>& Captions() {
    static const std::map<std::string, std::string> captions = {
        {"replyang", "REPLAY"}, {"crdt", "CREDIT"}, {"crfbr", "/"}, {"setup", "SETUP"},
        {"gameleve", "GAME LEVEL"}, {"gametime", "GAME TIME"}, {"damage", "DAMAGE"}, {"gamepoin", "GAME POINT"},
        {"coins", "COINS"}, {"special", "SPECIAL"}, {"sound", "SOUND"}, {"exit", "EXIT"}, {"off", "OFF"},
        {"on", "ON"}, {"high", "HIGH"}, {"mideum", "MID"}, {"low", "LOW"}, {"arrow01", ">"}, {"arrow02", ">"},
        {"mode", "OPTIONS"}, {"g_fps", "FPS"}, {"1pa", "1P A"}, {"1pb", "1P B"}, {"1pc", "1P C"}, {"1pd", "1P D"},
        {"2pa", "2P A"}, {"2pb", "2P B"}, {"2pc", "2P C"}, {"2pd", "2P D"}, {"punch1", "PUNCH 1"},
        {"punch2", "PUNCH 2"}, {"kick1", "KICK 1"}, {"kick2", "KICK 2"}, {"fontbar", ""}, {"vfntbar", ""},
        {"bar", ""},
    };
    return captions;
}

Picture Caption(const std::string& stem, Colour colour) {
    const auto& captions = Captions();
    const auto found = captions.find(stem);
    const std::string text = found != captions.end() ? found->second : Upper(stem);
    Picture p(128, 32, {0, 0, 0, 0});
    if (text.empty()) {
        // A plain bar behind text.
        p.Fill_Rect(0, 8, p.Width(), 16, {colour.r, colour.g, colour.b, 160});
        return p;
    }
    p.Centred_Text(text, colour, 4, true);
    return p;
}

// The character whose picture a per-character file shows, or -1.
int Character_Of_Picture(const std::string& file) {
    for (int c = 0; c < 15; ++c) {
        if (file == versus_portrait_files[static_cast<std::size_t>(c)].portrait ||
            file == versus_portrait_files[static_cast<std::size_t>(c)].name_plate) {
            return c;
        }
    }
    return -1;
}

Picture Digit(const std::string& prefix, int digit, Colour colour) {
    const bool small = prefix == "crf";
    Picture p(small ? 16 : 32, small ? 16 : 32, {0, 0, 0, 0});
    p.Centred_Text(std::string(1, static_cast<char>('0' + digit)), colour, small ? 2 : 4, true);
    return p;
}

Picture Card(const std::string& stem) {
    Picture p(32, 64, {250, 250, 245, 255});
    p.Frame_Rect(0, 0, 32, 64, 2, {180, 20, 20});
    std::string mark = Upper(stem.substr(5));
    if (mark == "ACE") mark = "A";
    if (mark == "JOK") mark = "JK";
    p.Centred_Text(mark, {180, 20, 20}, 3, false);
    return p;
}

Picture Solid(Colour c) { return Picture(16, 16, c); }

// Draws one picture of a set; `colour` is the set's own.
Picture Screen_Picture(const std::string& file, Colour colour) {
    const std::string stem = Stem(file);
    std::string prefix;
    int digit = 0;
    if (file == white_file_name) return Solid({255, 255, 255, 255});
    if (file == reserved_picture_file_name) return Solid({220, 40, 40, 255});
    if (file == yellow_picture_file_name) return Solid({240, 220, 40, 255});
    if (stem == "g") return Solid({40, 220, 60, 255});
    if (stem == "s") return Solid({200, 200, 210, 255});
    for (const Effect_Family& family : effect_families) {
        if (stem.size() == 8 && Starts_With(stem, family.stem)) return Effect_Frame(family, std::stoi(stem.substr(4)));
    }
    for (auto design : {Notice_Set_Picture, Title_Set_Picture, Select_Set_Picture, Versus_Set_Picture, Fight_Set_Picture, Ranking_Set_Picture}) {
        if (std::optional<Picture> p = design(stem, colour)) return *p;
    }
    if (std::optional<Picture> p = Staff_Roll_Picture(stem)) return *p;
    if (Digit_Of(stem, prefix, digit)) return Digit(prefix, digit, colour);
    if (stem.size() >= 2 && stem[0] == 'f' && std::isdigit(static_cast<unsigned char>(stem[1]))) {
        Picture p(32, 32, {0, 0, 0, 0});  // ranking places 1..10
        p.Centred_Text(stem.substr(1), colour, 3, true);
        return p;
    }
    if (stem == "dlight" || stem == "effct") return Additive_Glow(64, 64, {255, 255, 255});
    if (stem == "titlblk") return Additive_Glow(256, 64, {255, 230, 160});
    if (stem == "contibk1" || stem == "contibk2") {
        Picture p(256, 256, {0, 0, 0, 255});
        const int phase = stem.back() - '1';
        for (int i = 0; i < 8; ++i) p.Glow(static_cast<float>(32 * i + 16 * phase), 128.0f, 40.0f, {120, 30, 30});
        return p;
    }
    const int character = Character_Of_Picture(file);
    if (character >= 0) {
        if (file == versus_portrait_files[static_cast<std::size_t>(character)].portrait) return Portrait(character, 256, 128, colour);
        // Drawn at 128 x 32 on the select screen and the versus screen alike.
        return Name_Plate(Look_Of(character).display_name, 128, 32, Look_Of(character).accent);
    }
    if (Starts_With(stem, "s_") || Starts_With(stem, "_")) {
        for (int c = 0; c < 15; ++c) {
            const std::string plate = Plate_Stem(c);
            if (stem == "s_" + plate || stem == "_" + plate) {
                // Under the life bars, scaled from 64 x 8 grid units: player 0's
                // name from the left end, player 1's to the right end.
                const bool right = Starts_With(stem, "_");
                const std::string name = Look_Of(c).display_name;
                Picture picture(64, 8, {0, 0, 0, 0});
                picture.Text(right ? 63 - Text_Width(name, 1) - 1 : 0, 0, name, 1, right ? Colour{255, 255, 255} : Look_Of(c).accent, true);
                return picture;
            }
        }
    }
    if (Starts_With(stem, "chslt")) {
        // The select cursors: a frame in the set's colour (the last one dark).
        Picture p(32, 32, {0, 0, 0, 0});
        p.Frame_Rect(0, 0, 32, 32, 3, stem == "chsltblk" ? Colour{20, 20, 20} : colour);
        return p;
    }
    if (Starts_With(stem, "card_")) return Card(stem);
    if (stem == "win_full" || stem == "win_empt") {
        Picture p(16, 16, {0, 0, 0, 0});
        p.Fill_Disc(8, 8, 7, {40, 40, 40, 255});
        if (stem == "win_full") p.Fill_Disc(8, 8, 5, {255, 220, 60, 255});
        return p;
    }
    if (stem == "life") {
        Picture p(128, 16, {0, 0, 0, 0});
        p.Fill_Rect(0, 2, 128, 12, {250, 210, 40, 255});
        p.Frame_Rect(0, 2, 128, 12, 1, {60, 30, 0, 255});
        return p;
    }
    if (Starts_With(stem, "ma")) {
        Picture p(256, 32, {0, 0, 0, 0});
        p.Frame_Rect(0, 4, 256, 24, 2, {colour.r, colour.g, colour.b, 255});
        p.Fill_Rect(2, 6, 252, 20, {0, 0, 0, 96});
        return p;
    }
    static const std::array<const char*, 12> backgrounds = {"titlbck", "sbck1", "sbck2", "vsbck1", "vsbck2", "vsbck3",
                                                            "sqback1", "sqback2", "chrbx1_1", "chrbx1_2", "seleff",
                                                            "seleff2"};
    for (const char* name : backgrounds) {
        if (stem == name) return Background(stem, colour);
    }
    if (stem == "logo") {
        Picture p(128, 32, {255, 255, 255, 255});
        p.Centred_Text("STEEL WORKS", {20, 20, 20}, 2, false);
        return p;
    }
    return Caption(stem, colour);
}

// The options screen sets its rows 15 grid units apart and its two-digit
// values' digits 12 apart: its words, letters and digits are one short line
// of the font (10 units tall, so a row keeps a gap under it) and the heading
// is larger. Labels and button letters start at their picture's left edge;
// the values are one column centred on grid x 255: a digit drawn alone at
// 250 and a pair drawn at 244 and 256 both centre there, so the value words,
// drawn further left, set their letters in from where they are drawn.
constexpr Picture::Row_Heights options_rows{2, 1, 1, 2, 1, 1, 2};
constexpr int options_value_centre = 255;

int Options_Value_Drawn_At(const std::string& stem) {
    if (stem == "off" || stem == "on") return 222;
    if (stem == "high" || stem == "mideum" || stem == "low") return 227;
    return -1;
}

// The options rows from the top, as the screen draws them: from grid y 32,
// 15 apart; the arrow at x 20 and the labels at 40 on every row, the values
// on the first eight and both players' button letters (at 160 and 240) on
// the four after them.
constexpr std::array<const char*, 13> options_label_stems{"gameleve", "gametime", "damage", "gamepoin", "special",
                                                          "sound",    "coins",    "g_fps",  "punch1",   "punch2",
                                                          "kick1",    "kick2",    "exit"};
constexpr int options_first_row_y = 32, options_row_step = 15, options_value_rows = 8, options_button_rows = 4;

struct Texel_Box {
    int x0, y0, x1, y1;  // right and bottom excluded
    bool Meets(const Texel_Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where the options screen puts letters, in backdrop texels. The screen
// draws on the 320 x 240 grid scaled by 1.6 but stretches the backdrop over
// the whole 512 x 384 window: a grid unit is 0.8 texel across and 16/15 of
// a texel down. Each box keeps a few texels of calm round its letters.
std::vector<Texel_Box> Options_Text_Boxes() {
    constexpr int calm = 3;
    std::vector<Texel_Box> boxes;
    auto add = [&boxes](int x, int y, int width, int height) {
        boxes.push_back({x * 4 / 5 - calm, y * 16 / 15 - calm, ((x + width) * 4 + 4) / 5 + calm,
                         ((y + height) * 16 + 14) / 15 + calm});
    };
    // The shadow sets the letters' ink a little right of and below their width.
    auto words = [](const std::string& text) { return Picture::Text_Width(text, 2) + 2; };
    add(40, 6, Picture::Text_Width(Captions().at("mode"), 3) + 3, 2 + 7 * 3 + 3);
    int widest_value = words("00");
    for (const char* value : {"high", "mideum", "low", "off", "on"}) {
        widest_value = std::max(widest_value, words(Captions().at(value)));
    }
    for (int row = 0; row < static_cast<int>(options_label_stems.size()); ++row) {
        const int y = options_first_row_y + options_row_step * row;
        add(20, y, words(Captions().at("arrow01")), options_row_step);
        add(40, y, words(Captions().at(options_label_stems[static_cast<std::size_t>(row)])), options_row_step);
        if (row < options_value_rows) {
            add(options_value_centre - widest_value / 2 - 1, y, widest_value + 2, options_row_step);
        } else if (row < options_value_rows + options_button_rows) {
            add(160, y, words(Captions().at("1pa")), options_row_step);
            add(240, y, words(Captions().at("2pa")), options_row_step);
        }
    }
    return boxes;
}

// The backdrop of the other screens, but its squares only where no letters
// are: every row reads on the plain gradient.
Picture Options_Backdrop(const std::string& stem, Colour colour) {
    Picture p(256, 256, {0, 0, 0, 255});
    p.Vertical_Gradient(Scaled(colour, 0.55f), Scaled(colour, 0.1f));
    const std::vector<Texel_Box> text = Options_Text_Boxes();
    Fixed_Random random(static_cast<std::uint32_t>(stem.size() * 977 + static_cast<std::size_t>(stem[0])));
    int drawn = 0;
    for (int tries = 0; tries < 4000 && drawn < 24; ++tries) {
        // A square may hang over any edge of the picture: the margins are narrow.
        const int size = 8 + random.Below(40);
        const int x = random.Below(256 + size / 2) - size / 2, y = random.Below(256 + size / 2) - size / 2;
        const Texel_Box square{x, y, x + size, y + size};
        bool clear = true;
        for (const Texel_Box& box : text) clear = clear && !square.Meets(box);
        if (!clear) continue;
        p.Frame_Rect(x, y, size, size, 1, Scaled(colour, 0.8f));
        ++drawn;
    }
    return p;
}

Picture Options_Picture(const std::string& file, Colour colour) {
    const std::string stem = Stem(file);
    if (stem == "setup") return Options_Backdrop(stem, colour);
    if (stem.size() == 1 && std::isdigit(static_cast<unsigned char>(stem[0]))) {
        Picture p(16, 16, {0, 0, 0, 0});
        p.Text_Rows(0, 1, stem, 2, options_rows, colour, true);
        return p;
    }
    const auto& captions = Captions();
    const auto found = captions.find(stem);
    if (found == captions.end()) return Screen_Picture(file, colour);
    const std::string& text = found->second;
    if (stem == "mode") {
        Picture p(128, 32, {0, 0, 0, 0});
        p.Text(0, 2, text, 3, colour, true);
        return p;
    }
    const int drawn_at = Options_Value_Drawn_At(stem);
    const int x = drawn_at < 0 ? 0 : options_value_centre - drawn_at - Picture::Text_Width(text, 2) / 2;
    const int right = x + Picture::Text_Width(text, 2) + 1;
    const int width = right <= 16 ? 16 : right <= 64 ? 64 : 128;
    Picture p(width, 16, {0, 0, 0, 0});
    // The cursor blinks between a dim and a lit arrow.
    p.Text_Rows(x, 1, text, 2, options_rows, stem == "arrow01" ? Scaled(colour, 0.5f) : colour, true);
    return p;
}

template <typename Set>
void Write_Set(Pack& pack, const Set& set, Colour colour) {
    for (const Sprite_Set_Entry& entry : set) {
        if (pack.Written().contains(entry.file)) continue;  // shared by several sets
        pack.Write(entry.file, Screen_Picture(entry.file, colour).Raw_Compact());
    }
}

}  // namespace

void Write_Screen_Pictures(Pack& pack) {
    Write_Set(pack, fight_sprite_set, {255, 150, 60});
    Write_Set(pack, select_sprite_set, {90, 150, 255});
    Write_Set(pack, versus_sprite_set, {200, 100, 255});
    for (const auto& files : versus_portrait_files) {
        for (const char* name : {files.portrait, files.name_plate}) {
            if (!pack.Written().contains(name)) pack.Write(name, Screen_Picture(name, {200, 100, 255}).Raw_Compact());
        }
    }
    Write_Set(pack, title_sprite_set, {250, 210, 80});
    Write_Set(pack, staff_roll_sprite_set, {120, 230, 140});
    Write_Set(pack, ranking_sprite_set, {60, 210, 200});
    Write_Set(pack, logo_sprite_set, {255, 255, 255});
    for (const Sprite_Set_Entry& entry : options_sprite_set) {
        if (!pack.Written().contains(entry.file)) pack.Write(entry.file, Options_Picture(entry.file, {80, 230, 255}).Raw_Compact());
    }
    Write_Set(pack, startup_notice_sprite_set, {200, 200, 200});
}
