// Opens only regular files, and loops over pread, pwrite and write so callers
// see whole transfers or a short count.
#include "platform/files/raw_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files::detail {

// Opens regular files and moves bytes at 64-bit offsets. The three transfer loops share one
// pattern: a call interrupted by a signal is repeated, a partial one continues after the bytes
// done, and an error or zero ends the loop, so a short count is the only sign of trouble.
static_assert(sizeof(off_t) == 8, "64-bit file offsets are needed");

int open_regular(const std::string& path, int flags) {
    // Without O_NONBLOCK, opening a pipe with no other end could wait forever; the flag is cleared
    // below once the file proves regular. The mode matters only when `flags` creates the file.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string read_at(int fd, size_t count, int64_t offset) {
    std::string bytes(count, '\0');
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, bytes.data() + done, count - done, offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Cuts off the zero filling: 10 bytes asked at offset 4 of a 9-byte file leave 5.
    bytes.resize(done);
    return bytes;
}

size_t write_at(int fd, std::string_view bytes, int64_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t append(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace files::detail
