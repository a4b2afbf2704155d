// POSIX implementation of the engine's file access and byte-range locks.
#include "platform/table/os_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace table {

namespace {

constexpr int64_t kLockBase = int64_t{1} << 40;
constexpr int64_t kUsageByte = kLockBase;
constexpr int64_t kFileLockStart = kLockBase + 1;
constexpr int64_t kFileLockLength = int64_t{1} << 33;  // header byte plus every record byte

int64_t record_lock_byte(uint32_t recno) {
    return kFileLockStart + 1 + recno;
}

rt::Fault io_fault(int error_number, const std::string& what) {
    if (error_number == ENOSPC || error_number == EFBIG || error_number == EDQUOT)
        return fault(err::kDiskFull, what);
    return fault(err::kAccessDenied, what);
}

}  // namespace

OsFile::~OsFile() {
    close();
}

OsFile::OsFile(OsFile&& other) noexcept {
    *this = std::move(other);
}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        read_only_ = other.read_only_;
        dev_ = other.dev_;
        ino_ = other.ino_;
        windowed_ = other.windowed_;
        window_start_ = -1;
    }
    return *this;
}

Result<OsFile> OsFile::open(const std::string& path, bool read_only) {
    int fd = ::open(path.c_str(), (read_only ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fault(err::kFileNotFound, path);
        return fault(err::kAccessDenied, path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fault(err::kAccessDenied, path);
    }
    OsFile f;
    f.fd_ = fd;
    f.read_only_ = read_only;
    f.dev_ = st.st_dev;
    f.ino_ = st.st_ino;
    return f;
}

Result<OsFile> OsFile::create(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return io_fault(errno, path);
    struct stat st {};
    ::fstat(fd, &st);
    OsFile f;
    f.fd_ = fd;
    f.dev_ = st.st_dev;
    f.ino_ = st.st_ino;
    return f;
}

int64_t OsFile::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

std::string OsFile::read_at(int64_t offset, size_t count) const {
    std::string out(count, '\0');
    size_t got = 0;
    while (got < count && offset >= 0) {
        ssize_t n = ::pread(fd_, out.data() + got, count - got, offset + int64_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    out.resize(got);
    return out;
}

void OsFile::set_read_window(bool on) {
    windowed_ = on;
    window_start_ = -1;
    window_.clear();
}

bool OsFile::read_exact(int64_t offset, size_t count, char* out) const {
    constexpr size_t kWindow = 256 * 1024;
    if (!windowed_ || count > kWindow / 4 || offset < 0) return read_direct(offset, count, out);
    if (window_start_ < 0 || offset < window_start_ ||
        offset + int64_t(count) > window_start_ + int64_t(window_.size())) {
        window_start_ = offset;
        window_ = read_at(offset, kWindow);
        if (window_.size() < count) return false;
    }
    std::copy_n(window_.data() + (offset - window_start_), count, out);
    return true;
}

bool OsFile::read_direct(int64_t offset, size_t count, char* out) const {
    size_t got = 0;
    while (got < count && offset >= 0) {
        ssize_t n = ::pread(fd_, out + got, count - got, offset + int64_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return got == count;
}

Result<Ok> OsFile::write_at(int64_t offset, std::string_view bytes) {
    if (read_only_) return fault(err::kReadOnly);
    window_start_ = -1;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return io_fault(errno, {});
        if (n == 0) return fault(err::kDiskFull);
        done += size_t(n);
    }
    return Ok{};
}

Result<Ok> OsFile::truncate(int64_t size) {
    window_start_ = -1;
    if (::ftruncate(fd_, size) != 0) return io_fault(errno, {});
    return Ok{};
}

Result<Ok> OsFile::sync() {
    if (::fdatasync(fd_) != 0) return io_fault(errno, {});
    return Ok{};
}

void OsFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

LockResult OsFile::set_lock(int64_t start, int64_t length, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return LockResult::Granted;
    if (errno == EAGAIN || errno == EACCES) return LockResult::Conflict;
    return LockResult::Failed;
}

LockResult OsFile::lock_usage(bool exclusive) {
    // A read-only descriptor cannot hold a write lock; exclusive use of a
    // read-only file still conflicts through the read lock of every opener.
    short type = exclusive && !read_only_ ? F_WRLCK : F_RDLCK;
    return set_lock(kUsageByte, 1, type);
}

LockResult OsFile::lock_file() {
    return set_lock(kFileLockStart, kFileLockLength, read_only_ ? F_RDLCK : F_WRLCK);
}

void OsFile::unlock_file() {
    set_lock(kFileLockStart, kFileLockLength, F_UNLCK);
}

LockResult OsFile::lock_record(uint32_t recno) {
    return set_lock(record_lock_byte(recno), 1, read_only_ ? F_RDLCK : F_WRLCK);
}

void OsFile::unlock_record(uint32_t recno) {
    set_lock(record_lock_byte(recno), 1, F_UNLCK);
}

}  // namespace table
