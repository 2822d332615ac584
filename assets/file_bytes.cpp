// Whole-file reads for the byte parsers.
#include <array>
#include <cstdio>

#include "assets/byte_cursor.h"

// Empties `bytes`, then appends the file in 64 KiB chunks; false if it cannot be opened or a read
// fails, with any bytes read before the failure kept.
bool Read_File_Bytes(const char* file_name, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(file_name, "rb");
    if (file == nullptr) return false;
    std::array<std::uint8_t, 65536> chunk;
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        // A short read ends the loop, and ferror tells a read error from end of file.
        if (got < chunk.size()) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}
