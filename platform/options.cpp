// The options and "OPTION.CFG": eight option globals and the two players'
// button assignments, kept as one 26-byte little-endian image.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "core/byte_cursor.h"
#include "core/file_names.h"
#include "platform/platform.h"

namespace {
// The defaults live in one place: the record's own initialisers.
constexpr Option_Values default_options{};
}  // namespace

int game_level = default_options.game_level;
int game_time = default_options.game_time;
int damage_level = default_options.damage_level;
int rounds_to_win = default_options.rounds_to_win;
int special_roster = default_options.special_roster;
int sound_on = default_options.sound_on;
int coins_per_credit = default_options.coins_per_credit;
int game_fps = default_options.game_fps;
std::array<std::array<std::uint16_t, 4>, 2> button_masks = default_options.button_masks;
Option_Image option_image{};

namespace {

constexpr std::array<std::uint16_t, 4> button_bits{0x10, 0x20, 0x40, 0x80};

int Signed_Byte(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }
int Signed_Word(std::uint8_t low, std::uint8_t high) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

bool In_Range(int value, int low, int high) { return value >= low && value <= high; }

// Takes `value` when it is one the options screen can produce.
void Take_If(int value, bool valid, int* field) {
    if (valid) *field = value;
}

// A value inside the screen's range but between its steps is taken at the
// nearest step (the higher on a tie), so the screen's wrap rules, which
// step from one grid value to the next, keep it in range.
void Take_Snapped(int value, int low, int high, int step, int* field) {
    if (value < low || value > high) return;
    const int snapped = low + (value - low + step / 2) / step * step;
    *field = snapped > high ? high : snapped;
}

bool Is_Button_Permutation(std::array<std::uint16_t, 4> row) {
    std::sort(row.begin(), row.end());
    return row == button_bits;
}

}  // namespace

Option_Values Current_Options() {
    return Option_Values{game_level, game_time, damage_level, rounds_to_win, special_roster, sound_on,
                         coins_per_credit, game_fps, button_masks};
}

void Apply_Options(const Option_Values& values) {
    game_level = values.game_level;
    game_time = values.game_time;
    damage_level = values.damage_level;
    rounds_to_win = values.rounds_to_win;
    special_roster = values.special_roster;
    sound_on = values.sound_on;
    coins_per_credit = values.coins_per_credit;
    game_fps = values.game_fps;
    button_masks = values.button_masks;
}

Option_Image Pack_Option_Image(const Option_Values& values) {
    Option_Image image{};
    const auto low_byte = [](int value) { return static_cast<std::uint8_t>(value & 0xFF); };
    image[0] = option_version;
    image[1] = low_byte(values.game_level);
    image[2] = low_byte(values.game_time);
    image[3] = low_byte(values.game_time >> 8);
    image[4] = low_byte(values.damage_level);
    image[5] = low_byte(values.rounds_to_win);
    image[6] = low_byte(values.special_roster);
    image[7] = low_byte(values.sound_on);
    image[8] = low_byte(values.coins_per_credit);
    image[9] = low_byte(values.game_fps);
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t at = 10 + 8 * row + 2 * i;
            image[at] = low_byte(values.button_masks[row][i]);
            image[at + 1] = low_byte(values.button_masks[row][i] >> 8);
        }
    }
    return image;
}

bool Unpack_Option_Image(std::span<const std::uint8_t> image, Option_Values* values) {
    if (image.size() != option_file_size || Signed_Byte(image[0]) != option_version) return false;
    Option_Values read;  // every field starts at its default
    const int level = Signed_Byte(image[1]);
    Take_If(level, In_Range(level, 1, 5), &read.game_level);
    const int time = Signed_Word(image[2], image[3]);
    Take_Snapped(time, 6000, 9000, 1000, &read.game_time);
    const int damage = Signed_Byte(image[4]);
    Take_If(damage, In_Range(damage, 1, 3), &read.damage_level);
    const int rounds = Signed_Byte(image[5]);
    Take_If(rounds, In_Range(rounds, 1, 3), &read.rounds_to_win);
    const int roster = Signed_Byte(image[6]);
    Take_If(roster, In_Range(roster, 0, 1), &read.special_roster);
    const int sound = Signed_Byte(image[7]);
    Take_If(sound, In_Range(sound, 0, 1), &read.sound_on);
    const int coins = Signed_Byte(image[8]);
    Take_If(coins, In_Range(coins, 1, 5), &read.coins_per_credit);
    const int fps = Signed_Byte(image[9]);
    Take_Snapped(fps, 40, 80, 5, &read.game_fps);
    for (std::size_t row = 0; row < 2; ++row) {
        std::array<std::uint16_t, 4> masks{};
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t at = 10 + 8 * row + 2 * i;
            masks[i] = static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
        }
        if (Is_Button_Permutation(masks)) read.button_masks[row] = masks;
    }
    *values = read;
    return true;
}

namespace {
// The scratch file is the game's own: whatever stands at its name (a file
// left by a crash, a FIFO, a link) is unlinked, never opened, so a write can
// neither wait on a FIFO nor land on what a link points at.
std::FILE* Create_Option_Temp_File() {
    ::unlink(option_temp_file_name);
    const int fd = ::open(option_temp_file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(option_temp_file_name);
    }
    return file;
}

// Only a regular file (or nothing) is replaced: a directory, FIFO or device
// put in its place is the user's, not a settings file to overwrite.
bool Option_File_Replaceable() {
    struct stat status {};
    if (::stat(option_file_name, &status) != 0) return true;
    return S_ISREG(status.st_mode);
}
}  // namespace

int Save_Option_File(const std::uint8_t* buffer, std::size_t size) {
    // Written beside the old file and renamed over it only when every byte is
    // on the disk, so a full disk or a crash never leaves a broken file.
    if (!Option_File_Replaceable()) return 0;
    std::FILE* file = Create_Option_Temp_File();
    if (file == nullptr) return 0;
    bool written = std::fwrite(buffer, 1, size, file) == size;
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(option_temp_file_name, option_file_name) != 0) {
        std::remove(option_temp_file_name);
        return 0;
    }
    return 1;
}

int Load_Option_File(std::uint8_t* buffer, std::size_t size) {
    std::FILE* file = Open_Regular_File(option_file_name);
    if (file == nullptr) return 0;
    // One byte more than asked shows a file that is longer than an image.
    std::array<std::uint8_t, option_file_size + 1> bytes{};
    const std::size_t wanted = std::min(size + 1, bytes.size());
    const std::size_t got = std::fread(bytes.data(), 1, wanted, file);
    std::fclose(file);
    if (got != size) return 0;
    std::copy_n(bytes.begin(), size, buffer);
    return 1;
}

int Save_Options() {
    option_image = Pack_Option_Image(Current_Options());
    if (Save_Option_File(option_image.data(), option_image.size()) != 0) return 1;
    // The settings stay in effect for this run; the player should know they
    // will not survive it.
    std::fprintf(stderr, "Save_Options ERROR(%s): the options could not be saved; the old file is kept\n",
                 option_file_name);
    return 0;
}

void Load_Options() {
    // A missing, short or foreign file leaves every default in place.
    Option_Image image{};
    if (Load_Option_File(image.data(), image.size()) == 0) return;
    option_image = image;
    Option_Values values = Current_Options();
    if (Unpack_Option_Image(option_image, &values)) Apply_Options(values);
}
