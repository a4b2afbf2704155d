// The temporary folder and its fixed-name files, never through links.
#include "platform/os/temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {

namespace {

// Finds or makes the temporary folder and creates files in it; each refusal is an access-denied
// fault with its reason in brackets. create_temp_file asks temp_folder, which takes TMPDIR or else
// private_temp_folder, and that one has make_private_folder make or check a folder named after the
// effective user id.
rt::Fault refused(const std::string& path, const std::string& reason) {
    rt::Fault f(rt::kErrAccessDenied, {}, path);
    f.message = rt::standard_message(rt::kErrAccessDenied, path) + " (" + reason + ")";
    return f;
}

std::string with_separator(std::string folder) {
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

}  // namespace

rt::Result<rt::Ok> make_private_folder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return rt::Ok{};
    if (errno != EEXIST) return refused(path, std::strerror(errno));
    struct stat st {};
    // lstat looks at the name itself; stat would follow a link, and the link test below could not
    // see it.
    if (::lstat(path.c_str(), &st) != 0) return refused(path, std::strerror(errno));
    if (S_ISLNK(st.st_mode)) return refused(path, "a link stands at the name");
    if (!S_ISDIR(st.st_mode)) return refused(path, "not a folder");
    if (st.st_uid != ::geteuid()) return refused(path, "the folder belongs to another user");
    // The mask takes in the setuid, setgid and sticky bits, so 0755 and 01700 both lead to chmod.
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        return refused(path, std::strerror(errno));
    return rt::Ok{};
}

rt::Result<std::string> temp_folder() {
    // An empty TMPDIR counts as unset.
    if (const char* given = std::getenv("TMPDIR"); given && *given) return with_separator(given);
    return private_temp_folder();
}

rt::Result<std::string> private_temp_folder() {
    const std::string own = "/tmp/tavolix-" + std::to_string(::geteuid());
    if (auto made = make_private_folder(own); rt::failed(made)) return std::get<rt::Fault>(made);
    return with_separator(own);
}

rt::Result<std::string> create_temp_file(std::string_view name) {
    auto folder = temp_folder();
    if (auto* e = std::get_if<rt::Fault>(&folder)) return *e;
    const std::string path = std::get<std::string>(folder) + std::string(name);
    // Without O_TRUNC a file already there keeps its content; O_NONBLOCK keeps the open from
    // waiting on a FIFO.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return refused(path, errno == ELOOP ? "a link stands at the name" : std::strerror(errno));
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) return refused(path, "not a regular file");
    return path;
}

}  // namespace os
