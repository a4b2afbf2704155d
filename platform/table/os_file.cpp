// POSIX implementation of the engine's file access and byte-range locks.
#include "platform/table/os_file.h"

#include <fcntl.h>
#include <sys/resource.h>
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
constexpr int64_t kReserveStep = int64_t{1} << 20;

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
        write_behind_ = other.write_behind_;
        held_ = std::move(other.held_);
        other.held_.clear();
        held_at_ = other.held_at_;
        reserved_end_ = std::exchange(other.reserved_end_, 0);
        disk_size_ = std::exchange(other.disk_size_, -1);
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
    const int64_t on_disk = disk_size_ >= 0 ? disk_size_ : stat_size();
    if (held_.empty()) return on_disk;
    return std::max(on_disk, held_at_ + int64_t(held_.size()));
}

int64_t OsFile::stat_size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

void OsFile::set_write_behind(bool on) {
    write_behind_ = on;
    disk_size_ = on ? stat_size() : -1;
}

std::string OsFile::read_at(int64_t offset, size_t count) const {
    std::string out(count, '\0');
    out.resize(read_file(offset, count, out.data()));
    return out;
}

// Reads what the file holds with the held bytes laid over it; a gap between
// the file's end and the held bytes reads as zeros. Gives the bytes read.
size_t OsFile::read_file(int64_t offset, size_t count, char* out) const {
    size_t got = 0;
    while (got < count && offset >= 0) {
        ssize_t n = ::pread(fd_, out + got, count - got, offset + int64_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    if (held_.empty() || offset < 0) return got;
    const int64_t held_end = held_at_ + int64_t(held_.size());
    const int64_t end =
        std::min(offset + int64_t(count), std::max(offset + int64_t(got), held_end));
    if (end <= offset) return got;
    std::fill(out + got, out + (end - offset), '\0');
    const int64_t from = std::max(offset, held_at_), to = std::min(end, held_end);
    if (from < to) std::copy_n(held_.data() + (from - held_at_), to - from, out + (from - offset));
    return size_t(end - offset);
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
    return read_file(offset, count, out) == count;
}

Result<Ok> OsFile::write_at(int64_t offset, std::string_view bytes) {
    if (read_only_) return fault(err::kReadOnly);
    window_start_ = -1;
    if (auto r = write_held(); failed(r)) return r;
    return write_direct(offset, bytes);
}

bool OsFile::can_hold(int64_t offset, size_t count) {
    if (!write_behind_ || read_only_ || offset < 0) return false;
    const int64_t end = offset + int64_t(count);
    if (held_.empty()) {
        if (end <= disk_size_) return false;
    } else if (offset < held_at_ || offset > held_at_ + int64_t(held_.size())) {
        return false;
    }
    return end <= reserved_end_ || reserve(offset, end);
}

bool OsFile::hold(int64_t offset, std::string_view bytes) {
    if (!can_hold(offset, bytes.size())) return false;
    window_start_ = -1;
    if (held_.empty()) held_at_ = offset;
    const size_t at = size_t(offset - held_at_);
    if (at + bytes.size() > held_.size()) held_.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), held_.begin() + ptrdiff_t(at));
    return true;
}

Result<Ok> OsFile::write_behind_at(int64_t offset, std::string_view bytes) {
    if (!hold(offset, bytes)) return write_at(offset, bytes);
    return held_full() ? write_held() : Result<Ok>(Ok{});
}

// Reserves disk space up to at least end, a step further when it can; never
// past the process's file size limit, where the write itself would fail.
bool OsFile::reserve(int64_t offset, int64_t end) {
    rlimit limit{};
    int64_t most = INT64_MAX;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        most = int64_t(limit.rlim_cur);
    if (end > most) return false;
    const int64_t from = std::max(offset, reserved_end_);
    for (int64_t to : {std::min(end + kReserveStep, most), end}) {
        if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, from, to - from) == 0) {
            reserved_end_ = to;
            return true;
        }
    }
    return false;
}

Result<Ok> OsFile::write_held() {
    if (held_.empty()) return Ok{};
    auto r = write_direct(held_at_, held_);
    held_.clear();
    return r;
}

Result<Ok> OsFile::write_direct(int64_t offset, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (disk_size_ >= 0) disk_size_ = stat_size();
            return n < 0 ? io_fault(errno, {}) : fault(err::kDiskFull);
        }
        done += size_t(n);
    }
    if (disk_size_ >= 0) disk_size_ = std::max(disk_size_, offset + int64_t(done));
    return Ok{};
}

Result<Ok> OsFile::truncate(int64_t size) {
    window_start_ = -1;
    if (held_at_ >= size)
        held_.clear();
    else if (held_at_ + int64_t(held_.size()) > size)
        held_.resize(size_t(size - held_at_));
    if (auto r = write_held(); failed(r)) return r;
    reserved_end_ = std::min(reserved_end_, size);
    const bool cut = ::ftruncate(fd_, size) == 0;
    const int error_number = errno;
    if (disk_size_ >= 0) disk_size_ = stat_size();
    if (!cut) return io_fault(error_number, {});
    return Ok{};
}

Result<Ok> OsFile::sync() {
    if (auto r = write_held(); failed(r)) return r;
    if (::fdatasync(fd_) != 0) return io_fault(errno, {});
    return Ok{};
}

void OsFile::close() {
    held_.clear();
    if (fd_ >= 0 && reserved_end_ > 0) {
        // Gives back the space reserved past the end.
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && reserved_end_ > st.st_size)
            (void)::ftruncate(fd_, st.st_size);
    }
    reserved_end_ = 0;
    disk_size_ = -1;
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
