// rename, renameat2, link and unlink with their faults.
#include "platform/files/moves.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/fault_seam.h"
#include "platform/files/io_fault.h"

namespace files::detail {

namespace {

// Changes single directory entries and turns a failing errno into a fault. Linking, moving and
// removing first ask refusal(): a nonzero answer is taken as the errno and the system call is
// skipped, so both kinds of failure take one path to io_fault(). The lookups use lstat, so a
// symbolic link is judged itself, not its target.
int rename_no_replace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean that the kernel or file system cannot do the flagged rename, so the plain way
    // below is tried; another errno, such as EEXIST, is the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (entry_exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool entry_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Inode numbers are unique only within one device, so both are compared. A name that cannot be
// looked up matches nothing, not even itself.
bool same_entry(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::vector<std::string> entry_names(const std::string& folder) {
    std::vector<std::string> out;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    // A folder that cannot be opened gives the same empty list as one without entries.
    if (!dir) return out;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") out.push_back(name);
    }
    ::closedir(dir);
    return out;
}

rt::Result<rt::Ok> link_entry(const std::string& from, const std::string& to, bool* unsupported) {
    int error_number = refusal(Operation::Link, from, 0, 0, to);
    if (!error_number) error_number = ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    // Set on success too, then to false, so a caller may read it without looking at the result
    // first.
    if (unsupported)
        *unsupported = error_number == EPERM || error_number == EXDEV ||
                       error_number == EOPNOTSUPP || error_number == EMLINK ||
                       error_number == ENOSYS;
    if (!error_number) return rt::Ok{};
    const std::string& about = error_number == EEXIST ? to : from;
    return io_fault(Doing::Moving, about, error_number, -1, "linking to " + to);
}

rt::Result<rt::Ok> move_entry(const std::string& from, const std::string& to, bool replace) {
    int error_number = refusal(Operation::Rename, from, 0, 0, to);
    if (!error_number) {
        if (replace)
            error_number = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
        else
            error_number = rename_no_replace(from, to);
    }
    if (!error_number) return rt::Ok{};
    // A taken name is about the target, everything else about the source.
    const std::string& about = error_number == EEXIST ? to : from;
    return io_fault(Doing::Moving, about, error_number, -1,
                    error_number == EEXIST ? "renaming " + from : "renaming to " + to);
}

rt::Result<rt::Ok> remove_entry(const std::string& path) {
    int error_number = refusal(Operation::Remove, path);
    if (!error_number) {
        struct stat st {};
        // A folder is refused here with EISDIR, which io_fault() reports under the writing number;
        // unlink on a symbolic link removes the link and leaves its target.
        if (::lstat(path.c_str(), &st) != 0)
            error_number = errno;
        else if (S_ISDIR(st.st_mode))
            error_number = EISDIR;
        else if (::unlink(path.c_str()) != 0)
            error_number = errno;
    }
    if (!error_number) return rt::Ok{};
    return io_fault(Doing::Removing, path, error_number);
}

}  // namespace files::detail
