// The engine's file access: held writes and the read window over the file
// layer's positional file, and the lock offsets.
#include "platform/table/os_file.h"

#include <sys/resource.h>

#include <algorithm>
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
        file_ = std::move(other.file_);
        read_only_ = other.read_only_;
        windowed_ = other.windowed_;
        window_start_ = -1;
        holding_ = other.holding_;
        held_ = std::move(other.held_);
        other.held_.clear();
        held_at_ = other.held_at_;
        reserved_end_ = std::exchange(other.reserved_end_, 0);
        disk_size_ = std::exchange(other.disk_size_, -1);
    }
    return *this;
}

Result<OsFile> OsFile::open(const std::string& path, bool read_only) {
    auto f = files::File::open(path, read_only ? files::Access::Read : files::Access::ReadWrite);
    if (auto* e = std::get_if<rt::Fault>(&f)) return *e;
    OsFile out;
    out.file_ = std::move(std::get<files::File>(f));
    out.read_only_ = read_only;
    return out;
}

Result<OsFile> OsFile::create(const std::string& path) {
    auto f = files::File::create(path);
    if (auto* e = std::get_if<rt::Fault>(&f)) return *e;
    OsFile out;
    out.file_ = std::move(std::get<files::File>(f));
    return out;
}

Result<int64_t> OsFile::size() const {
    int64_t on_disk = disk_size_;
    if (on_disk < 0) {
        auto s = file_.size();
        if (failed(s)) return s;
        on_disk = std::get<int64_t>(s);
    }
    if (held_.empty()) return on_disk;
    return std::max(on_disk, held_at_ + int64_t(held_.size()));
}

void OsFile::refresh_disk_size() {
    if (disk_size_ < 0) return;
    if (auto s = file_.size(); !failed(s)) disk_size_ = std::get<int64_t>(s);
}

Result<Ok> OsFile::set_holding(bool on) {
    holding_ = on;
    disk_size_ = -1;
    if (!on) return Ok{};
    auto s = file_.size();
    if (auto* e = std::get_if<rt::Fault>(&s)) {
        holding_ = false;
        return *e;
    }
    disk_size_ = std::get<int64_t>(s);
    return Ok{};
}

Result<std::string> OsFile::read_at(int64_t offset, size_t count) const {
    std::string out(count, '\0');
    auto got = read_file(offset, count, out.data());
    if (auto* e = std::get_if<rt::Fault>(&got)) return *e;
    out.resize(std::get<size_t>(got));
    return out;
}

// Reads what the file holds with the held bytes laid over it; a gap between
// the file's end and the held bytes reads as zeros. Gives the bytes read.
Result<size_t> OsFile::read_file(int64_t offset, size_t count, char* out) const {
    if (offset < 0) return size_t{0};
    auto read = file_.read_into(offset, count, out);
    if (failed(read) || held_.empty()) return read;
    const size_t got = std::get<size_t>(read);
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

Result<bool> OsFile::read_now(int64_t offset, size_t count, char* out) const {
    auto got = read_file(offset, count, out);
    if (auto* e = std::get_if<rt::Fault>(&got)) return *e;
    return std::get<size_t>(got) == count;
}

Result<bool> OsFile::read_exact(int64_t offset, size_t count, char* out) const {
    constexpr size_t kWindow = 256 * 1024;
    const bool in_window = window_start_ >= 0 && offset >= window_start_ &&
                           offset + int64_t(count) <= window_start_ + int64_t(window_.size());
    // A window is read for a walk through the file: a read past the start
    // of the one before and not far beyond its end; a read elsewhere costs
    // what it reads.
    constexpr int64_t kGap = 4096;
    const bool onward = last_read_ >= 0 && offset > last_read_ &&
                        offset <= last_read_ + int64_t(last_count_) + kGap;
    last_read_ = offset;
    last_count_ = count;
    if (!windowed_ || !in_window) {
        if (!windowed_ || !onward || count > kWindow / 4 || offset < 0)
            return read_now(offset, count, out);
        // The window's storage stays between fills: fresh pages each time
        // would cost more than the read.
        window_.resize(kWindow);
        auto got = read_file(offset, kWindow, window_.data());
        // A fault further on in the window is not this read's: it meets the
        // read that reaches it.
        if (failed(got)) {
            window_start_ = -1;
            return read_now(offset, count, out);
        }
        window_.resize(std::get<size_t>(got));
        window_start_ = offset;
        if (window_.size() < count) return false;
    }
    std::copy_n(window_.data() + (offset - window_start_), count, out);
    return true;
}

Result<Ok> OsFile::write_at(int64_t offset, std::string_view bytes) {
    if (read_only_) return fault(err::kReadOnly);
    window_start_ = -1;
    if (auto r = write_held(); failed(r)) return r;
    return write_direct(offset, bytes);
}

bool OsFile::can_hold(int64_t offset, size_t count) {
    if (!holding_ || read_only_ || offset < 0) return false;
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

Result<Ok> OsFile::hold_or_write_at(int64_t offset, std::string_view bytes) {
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
        if (file_.reserve(from, to - from)) {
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
    auto r = file_.write_at(offset, bytes);
    if (failed(r))
        refresh_disk_size();
    else if (disk_size_ >= 0)
        disk_size_ = std::max(disk_size_, offset + int64_t(bytes.size()));
    return r;
}

Result<Ok> OsFile::truncate(int64_t size) {
    window_start_ = -1;
    if (held_at_ >= size)
        held_.clear();
    else if (held_at_ + int64_t(held_.size()) > size)
        held_.resize(size_t(size - held_at_));
    if (auto r = write_held(); failed(r)) return r;
    reserved_end_ = std::min(reserved_end_, size);
    auto r = file_.resize(size);
    refresh_disk_size();
    return r;
}

Result<Ok> OsFile::sync() {
    if (auto r = write_held(); failed(r)) return r;
    return file_.flush();
}

void OsFile::close() {
    held_.clear();
    if (file_.is_open() && reserved_end_ > 0) {
        // Gives back the space reserved past the end.
        if (auto s = file_.size(); !failed(s) && reserved_end_ > std::get<int64_t>(s))
            (void)file_.resize(std::get<int64_t>(s));
    }
    reserved_end_ = 0;
    disk_size_ = -1;
    (void)file_.close();
}

LockResult OsFile::lock_usage(bool exclusive) {
    // A read-only descriptor cannot hold a write lock; exclusive use of a
    // read-only file still conflicts through the read lock of every opener.
    return file_.lock(kUsageByte, 1, exclusive && !read_only_);
}

LockResult OsFile::lock_file() {
    return file_.lock(kFileLockStart, kFileLockLength, !read_only_);
}

void OsFile::unlock_file() {
    file_.unlock(kFileLockStart, kFileLockLength);
}

LockResult OsFile::lock_record(uint32_t recno) {
    return file_.lock(record_lock_byte(recno), 1, !read_only_);
}

void OsFile::unlock_record(uint32_t recno) {
    file_.unlock(record_lock_byte(recno), 1);
}

}  // namespace table
