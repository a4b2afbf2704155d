// Operations on whole files: test, read, fresh write, line append, delete,
// rename, copy and replace. Rewrites build a temporary file beside the target
// and rename it into place only when it is complete and on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/files/files.h"
#include "platform/files/raw_io.h"
#include "platform/files/write_fault.h"

namespace files {
namespace {

constexpr size_t kCopyChunk = 1024 * 1024;

std::optional<struct stat> status_of(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return st;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool same_entry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string without_trailing_separators(std::string_view path) {
    std::string trimmed = normalise_separators(path);
    while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.pop_back();
    return trimmed;
}

// A temporary file beside `target` that nobody else can have made: O_EXCL.
int create_beside(const std::string& target, std::string& temp_path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_path = folder_of(target) + "." + file_name(target) + ".tmp" +
                    std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes a fresh `target` through `fill`, which gets the temporary file's
// descriptor; the old target stays untouched unless everything succeeds.
bool write_beside(const std::string& target, const std::function<bool(int fd)>& fill) {
    std::string temp_path;
    const int fd = create_beside(target, temp_path);
    if (fd < 0) return false;
    bool done = fill(fd);
    if (done) {
        if (auto old = status_of(target); old && S_ISREG(old->st_mode)) {
            done = ::fchmod(fd, old->st_mode & 07777) == 0;
        }
    }
    done = done && ::fsync(fd) == 0;
    done = ::close(fd) == 0 && done;
    done = done && ::rename(temp_path.c_str(), target.c_str()) == 0;
    if (!done) ::unlink(temp_path.c_str());
    return done;
}

// Renames without replacing an existing entry, race-free where the system can.
bool move_no_replace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    return !status_of(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool exists(std::string_view path) {
    return is_regular_file(resolve(path));
}

std::optional<std::string> read_all(std::string_view path) {
    const int fd = detail::open_regular(resolve(path), O_RDONLY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0) {
        bytes = detail::read_at(fd, static_cast<size_t>(st.st_size), 0);
        if (bytes->size() != static_cast<size_t>(st.st_size)) bytes.reset();  // a read error
    }
    ::close(fd);
    return bytes;
}

bool write_all(std::string_view path, std::string_view bytes) {
    const std::string target = resolve(path);
    return write_beside(target, [&](int fd) {
        return !detail::write_refused(target, 0, bytes.size()) &&
               detail::write_at(fd, bytes, 0) == bytes.size();
    });
}

bool append_line(std::string_view path, std::string_view line) {
    const std::string target = resolve(path);
    const int fd = detail::open_regular(target, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return false;
    const std::string bytes = std::string(line) + "\r\n";
    struct stat st {};
    bool done = ::fstat(fd, &st) == 0 && !detail::write_refused(target, st.st_size, bytes.size());
    if (done && detail::append(fd, bytes) != bytes.size()) {
        done = false;
        [[maybe_unused]] const int undone = ::ftruncate(fd, st.st_size);  // take back a torn line
    }
    done = ::close(fd) == 0 && done;
    return done;
}

bool remove(std::string_view path) {
    const std::string target = resolve(path);
    const auto st = status_of(target);
    return st && !S_ISDIR(st->st_mode) && ::unlink(target.c_str()) == 0;
}

bool rename(std::string_view from, std::string_view to) {
    const std::string source = resolve(without_trailing_separators(from));
    const auto source_status = status_of(source);
    if (!source_status) return false;
    const std::string wanted = without_trailing_separators(to);
    // an entry of the same name in any case blocks, unless it is the source itself
    if (const auto existing = status_of(resolve(wanted))) {
        if (!same_entry(*existing, *source_status)) return false;
    }
    const std::string target = resolve(folder_of(wanted)) + file_name(wanted);
    return target == source || move_no_replace(source, target);
}

bool copy(std::string_view from, std::string_view to) {
    const std::string source = resolve(from);
    const int in = detail::open_regular(source, O_RDONLY);
    if (in < 0) return false;
    struct stat st {};
    const std::string target = resolve(to);
    const bool done = ::fstat(in, &st) == 0 && write_beside(target, [&](int out) {
                          for (int64_t offset = 0; offset < st.st_size;) {
                              const std::string chunk = detail::read_at(in, kCopyChunk, offset);
                              if (chunk.empty()) return false;  // a read error before the end
                              if (detail::write_refused(target, offset, chunk.size()) ||
                                  detail::write_at(out, chunk, offset) != chunk.size()) {
                                  return false;
                              }
                              offset += static_cast<int64_t>(chunk.size());
                          }
                          return true;
                      });
    ::close(in);
    return done;
}

bool replace(std::string_view from, std::string_view to) {
    const std::string source = resolve(from);
    return status_of(source) && ::rename(source.c_str(), resolve(to).c_str()) == 0;
}

}  // namespace files
