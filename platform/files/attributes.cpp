// File attributes on the file's mode, its name and its extended attribute;
// the owner from the file's own status.
#include "platform/files/attributes.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/io_fault.h"

namespace files {

namespace {

using detail::Doing;
using detail::io_fault;

// Read by stored_bits() and written by store_bits(); under another name, flags already stored on
// files would no longer be found.
constexpr const char* kStored = "user.tavolix.attributes";
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

struct Stored {
    char letter;
    int bit;
};
// Reading and writing walk this one table, which keeps letters and bits in step. The read-only,
// folder and normal bits are absent because file_attributes() works them out.
constexpr Stored kStoredBits[] = {{'H', kAttrHidden}, {'S', kAttrSystem}, {'A', kAttrArchive}};

// The stored bits; 0 when the file has none or its file system keeps none.
rt::Result<int> stored_bits(const std::string& path) {
    // Room for more than the three letters store_bits() can write. A value longer than this makes
    // getxattr fail with ERANGE, which comes back as a fault.
    char buffer[16];
    const ssize_t n = ::getxattr(path.c_str(), kStored, buffer, sizeof buffer);
    if (n < 0) {
        if (errno == ENODATA || errno == ENOTSUP) return 0;
        return io_fault(Doing::Reading, path, errno, -1, "extended attribute");
    }
    int bits = 0;
    // The value has no closing null, so its length n bounds the search. Order is free and unknown
    // letters are ignored: "AH" gives 32 + 2 = 34.
    for (const Stored& s : kStoredBits)
        if (std::string_view(buffer, size_t(n)).find(s.letter) != std::string_view::npos)
            bits |= s.bit;
    return bits;
}

rt::Result<rt::Ok> store_bits(const std::string& path, int bits) {
    std::string letters;
    for (const Stored& s : kStoredBits)
        if (bits & s.bit) letters += s.letter;
    // With no flag left the attribute is removed rather than stored empty. One that is missing or
    // unsupported is already as wanted, so clearing succeeds where setting would fault.
    if (letters.empty()) {
        if (::removexattr(path.c_str(), kStored) == 0 || errno == ENODATA || errno == ENOTSUP)
            return rt::Ok{};
        return io_fault(Doing::Writing, path, errno, -1, "extended attribute");
    }
    if (::setxattr(path.c_str(), kStored, letters.data(), letters.size(), 0) != 0)
        return io_fault(Doing::Writing, path, errno, -1, "extended attribute");
    return rt::Ok{};
}

}  // namespace

rt::Result<int> file_attributes(std::string_view path) {
    const std::string target = resolve(path);
    struct stat st {};
    // An empty path is not looked up, so errno says nothing about it and ENOENT is given instead.
    if (path.empty() || ::stat(target.c_str(), &st) != 0)
        return io_fault(Doing::Reading, target, path.empty() ? ENOENT : errno);
    rt::Result<int> stored = stored_bits(target);
    if (rt::failed(stored)) return stored;
    // A file ".x" with mode 0444 and a stored A gives 32 + 1 + 2 = 35.
    int bits = std::get<int>(stored);
    if ((st.st_mode & kWriteBits) == 0) bits |= kAttrReadOnly;
    if (file_name(target).starts_with('.')) bits |= kAttrHidden;
    if (S_ISDIR(st.st_mode)) bits |= kAttrDirectory;
    return bits == 0 ? kAttrNormal : bits;
}

rt::Result<rt::Ok> set_file_attributes(std::string_view path, int attributes) {
    const std::string target = resolve(path);
    struct stat st {};
    if (path.empty() || ::stat(target.c_str(), &st) != 0)
        return io_fault(Doing::Writing, target, path.empty() ? ENOENT : errno);
    // Comes before the mode change because writing a user attribute needs write permission, which
    // setting read-only takes away. If chmod then fails, the flags stay stored.
    rt::Result<rt::Ok> stored = store_bits(target, attributes);
    if (rt::failed(stored)) return stored;
    // The set-id and sticky bits are kept too, since chmod replaces them all. Mode 0664 made
    // read-only becomes 0444, and made writable again 0644.
    mode_t mode = st.st_mode & 07777;
    if (attributes & kAttrReadOnly)
        mode &= ~kWriteBits;
    else if ((mode & kWriteBits) == 0)
        mode |= S_IWUSR;  // writable again for its owner; the others stay as they were
    // An unchanged mode is not written, as chmod is refused to those who do not own the file.
    if (mode != (st.st_mode & 07777) && ::chmod(target.c_str(), mode) != 0)
        return io_fault(Doing::Writing, target, errno);
    return rt::Ok{};
}

bool is_plain_file(std::string_view path) {
    struct stat st {};
    return !path.empty() && ::lstat(resolve(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> owner_of(std::string_view path) {
    struct stat st {};
    if (path.empty() || ::lstat(resolve(path).c_str(), &st) != 0) return std::nullopt;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size. The strings in
    // entry point into this buffer, so the name is copied out before it goes.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // An unknown user number is no error: the call returns 0 and leaves found null, so both are
    // tested.
    if (::getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return std::string(found->pw_name);
    return std::to_string(st.st_uid);
}

}  // namespace files
