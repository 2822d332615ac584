// Whole-file reads for the byte parsers, and the one way the game opens a
// file for reading.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "core/byte_cursor.h"

std::FILE* Open_Regular_File(const char* file_name) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes;
    // with it, the open returns at once and the type check below refuses it.
    const int fd = ::open(file_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Plain blocking reads from here on: some file systems honour the flag
    // for regular files too and would answer a read with EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

namespace {

// True when an open file is longer than `size_limit` bytes, or its size
// cannot be known.
bool File_Longer_Than(std::FILE* file, std::size_t size_limit) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0) return true;
    return static_cast<std::uintmax_t>(status.st_size) > size_limit;
}

}  // namespace

bool Read_File_Bytes(const char* file_name, std::size_t size_limit, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::FILE* file = Open_Regular_File(file_name);
    if (file == nullptr) return false;
    // The size is known before anything is read, so a file far past what its
    // kind can hold costs no memory and no time. A file that grows while it
    // is read is stopped one byte past the limit.
    bool ok = !File_Longer_Than(file, size_limit);
    std::array<std::uint8_t, 65536> chunk;
    while (ok) {
        const std::size_t room = size_limit + 1 - bytes.size();
        const std::size_t got = std::fread(chunk.data(), 1, std::min(chunk.size(), room), file);
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        if (bytes.size() > size_limit) {
            ok = false;
        } else if (got < std::min(chunk.size(), room)) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}
