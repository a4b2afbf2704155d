// POSIX implementation of the positional file: pread and pwrite loops that
// see whole transfers, with the fault seam asked before each operation.
#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/fault_seam.h"
#include "platform/files/io_fault.h"

namespace files {

// Owns one descriptor of a regular file and reads, writes, resizes and locks it by absolute
// offset, or appends at its end. The ways to open a file meet in open_with(), which hands out a
// File after checking its kind. Operations the fault hook can refuse ask refusal() before touching
// the file, and failed transfers name the offset they reached. fd_ is negative when nothing is
// held, and a move passes it on, so a descriptor is closed once. The assertion keeps int64_t
// offsets whole when they become off_t.
static_assert(sizeof(off_t) == 8, "64-bit file offsets are needed");

using detail::Doing;
using detail::io_fault;

// A failure to close is lost here; a caller that must know of it calls close() first.
File::~File() {
    (void)close();
}

// The assignment closes what fd_ holds, so its default must be negative.
File::File(File&& other) noexcept {
    *this = std::move(other);
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        (void)close();
        // The source is left at -1, so its destructor closes nothing.
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        access_ = other.access_;
        dev_ = other.dev_;
        ino_ = other.ino_;
    }
    return *this;
}

Result<File> File::open_with(const std::string& path, int flags, Access access, bool creating) {
    const Doing doing = creating ? Doing::Creating : Doing::Opening;
    if (creating)
        if (int refused = detail::refusal(Operation::Create, path))
            return io_fault(doing, path, refused);
    // O_NONBLOCK keeps the open from waiting on a pipe with no other end; the kind check below
    // then turns the pipe away. The mode 0666 counts only for a new file and is narrowed by the
    // umask.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return io_fault(doing, path, errno);
    // From here f owns the descriptor, so the early returns below close it.
    File f;
    f.fd_ = fd;
    f.path_ = path;
    f.access_ = access;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return io_fault(doing, path, errno);
    if (!S_ISREG(st.st_mode)) return io_fault(doing, path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // Non-blocking mode served the open alone and is taken off again.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return io_fault(doing, path, errno);
    // Device and inode identify the file itself, whatever name it was opened by.
    f.dev_ = st.st_dev;
    f.ino_ = st.st_ino;
    return f;
}

Result<File> File::open(const std::string& path, Access access) {
    static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // The array is indexed by the Access value, so its order must follow the enum's.
    return open_with(path, kFlags[int(access)], access, false);
}

Result<File> File::create(const std::string& path) {
    return open_with(path, O_RDWR | O_CREAT | O_TRUNC, Access::ReadWrite, true);
}

Result<File> File::create_new(const std::string& path) {
    // O_EXCL checks and creates in one step: an existing path fails with EEXIST and keeps its
    // content.
    return open_with(path, O_RDWR | O_CREAT | O_EXCL, Access::ReadWrite, true);
}

Result<File> File::open_for_append(const std::string& path) {
    return open_with(path, O_WRONLY | O_CREAT | O_APPEND, Access::Write, true);
}

Result<size_t> File::read_into(int64_t offset, size_t count, char* out) const {
    if (int refused = detail::refusal(Operation::Read, path_, offset, count))
        return io_fault(Doing::Reading, path_, refused, offset);
    size_t done = 0;
    // pread may give less than asked. For 100 bytes at offset 40, a first answer of 60 makes the
    // next call ask for 40 at offset 100.
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, count - done, offset + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return io_fault(Doing::Reading, path_, errno, offset + int64_t(done));
        // The end of the file is no fault: the caller gets a count below the one it asked for.
        if (n == 0) break;
        done += size_t(n);
    }
    return done;
}

Result<std::string> File::read_at(int64_t offset, size_t count) const {
    std::string bytes(count, '\0');
    auto got = read_into(offset, count, bytes.data());
    if (auto* e = std::get_if<rt::Fault>(&got)) return *e;
    bytes.resize(std::get<size_t>(got));
    return bytes;
}

Result<Ok> File::write_at(int64_t offset, std::string_view bytes, size_t* written) {
    // Set before the hook is asked, so a refused write reports 0 bytes.
    if (written) *written = 0;
    if (int refused = detail::refusal(Operation::Write, path_, offset, bytes.size()))
        return io_fault(Doing::Writing, path_, refused, offset);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 would repeat forever, so it counts as a full disk. Bytes already written
        // stay in the file and are reported through written.
        if (n <= 0) {
            if (written) *written = done;
            return io_fault(Doing::Writing, path_, n < 0 ? errno : ENOSPC, offset + int64_t(done));
        }
        done += size_t(n);
    }
    if (written) *written = done;
    return Ok{};
}

// Needs a File from open_for_append(): write() goes to the descriptor's own position, and O_APPEND
// is what puts that at the end. The size read first serves the fault's offset and the way back
// after a failure.
Result<Ok> File::append(std::string_view bytes) {
    auto end = size();
    if (auto* e = std::get_if<rt::Fault>(&end)) return *e;
    const int64_t at = std::get<int64_t>(end);
    if (int refused = detail::refusal(Operation::Write, path_, at, bytes.size()))
        return io_fault(Doing::Writing, path_, refused, at);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Kept before ftruncate, which may overwrite errno.
            const int error_number = n < 0 ? errno : ENOSPC;
            (void)::ftruncate(fd_, at);  // takes back what part of the bytes made it
            return io_fault(Doing::Writing, path_, error_number, at + int64_t(done));
        }
        done += size_t(n);
    }
    return Ok{};
}

Result<int64_t> File::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return io_fault(Doing::Reading, path_, errno);
    return int64_t(st.st_size);
}

Result<Ok> File::resize(int64_t size) {
    if (int refused = detail::refusal(Operation::Resize, path_, size))
        return io_fault(Doing::Writing, path_, refused, size);
    // Growing the file fills the new part with zeros.
    if (::ftruncate(fd_, size) != 0) return io_fault(Doing::Writing, path_, errno, size);
    return Ok{};
}

Result<Ok> File::flush() {
    if (int refused = detail::refusal(Operation::Flush, path_))
        return io_fault(Doing::Writing, path_, refused);
    // Waits until the data and the size needed to read it back are on the disk; timestamps may
    // follow later.
    if (::fdatasync(fd_) != 0) return io_fault(Doing::Writing, path_, errno);
    return Ok{};
}

bool File::reserve(int64_t offset, int64_t length) {
    if (detail::refusal(Operation::Reserve, path_, offset, size_t(length))) return false;
    // The size stays as it was even when the range lies past the end. A false answer is no fault,
    // as writes can go on without the reservation.
    return ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, offset, length) == 0;
}

Result<Ok> File::take_mode_of(const std::string& path) {
    struct stat st {};
    // Without a regular file to copy from, the present mode stays and the call succeeds.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Ok{};
    if (::fchmod(fd_, st.st_mode & 07777) != 0) return io_fault(Doing::Writing, path_, errno);
    return Ok{};
}

Result<Ok> File::close() {
    if (fd_ < 0) return Ok{};
    // fd_ is given up before the result is known, because Linux frees the number even when close
    // fails; a second close could hit another file that got it since.
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (!closed && errno != EINTR) return io_fault(Doing::Writing, path_, errno);
    return Ok{};
}

LockResult File::lock(int64_t start, int64_t length, bool exclusive) {
    // The zeroed l_pid is required for this kind of lock.
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    // The lock belongs to this open of the file, not to the process, so two Files on one path
    // conflict even within a program. The call does not wait, and a length of 0 reaches to the end
    // of the file however it grows.
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return LockResult::Granted;
    if (errno == EAGAIN || errno == EACCES) return LockResult::Conflict;
    return LockResult::Failed;
}

void File::unlock(int64_t start, int64_t length) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    (void)::fcntl(fd_, F_OFD_SETLK, &fl);
}

}  // namespace files
