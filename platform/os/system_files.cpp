// The system functions on files and paths.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/attributes.h"
#include "platform/files/files.h"
#include "platform/os/folders.h"
#include "platform/os/last_error.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"
#include "platform/os/temp_folder.h"

namespace os::calls {

namespace {

// Carries out the file and path functions with POSIX calls and the files helpers, and turns their
// outcomes into the library's results and last error. Yes-or-no functions end in succeeded, which
// leaves the last error alone on success. Functions that return a path share into_buffer, whose
// result is either the length written or the capacity needed. The attribute functions turn a fault
// into a last error through attribute_error.
rt::Value succeeded(bool ok, int32_t error) {
    if (!ok) set_last_error(error);
    return rt::Value(ok ? 1 : 0);
}

// Copies text into the buffer argument of the stated capacity: its length on
// success, else the capacity it needs (its NUL counted) and nothing written.
rt::Value into_buffer(rt::Arguments& a, size_t buffer, int32_t capacity, const std::string& text) {
    // The stated capacity is not enough by itself: the argument's real length also limits the
    // room, and a negative capacity counts as 0. With capacity 260 and a buffer of 10, a text of 9
    // fits, while one of 10 writes nothing and returns 11.
    const size_t room = std::min(size_t(std::max(capacity, 0)), buffer_length(a, buffer));
    if (text.size() + 1 > room) {
        set_last_error(kErrorInsufficientBuffer);
        return rt::Value(int(text.size() + 1));
    }
    fill_buffer(a, buffer, text);
    return rt::Value(int(text.size()));
}

// The last error of a failed attribute call: a missing file, else refused.
int32_t attribute_error(const rt::Fault& f) {
    return f.number == rt::kErrFileNotFound ? kErrorFileNotFound : kErrorAccessDenied;
}

}  // namespace

rt::Value delete_file(rt::Arguments& a) {
    const std::string path = files::resolve(text_argument(a, 0));
    struct stat st {};
    // lstat does not follow links, so a link to a folder passes this test and unlink removes the
    // link itself.
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return succeeded(false, kErrorAccessDenied);
    const bool ok = ::unlink(path.c_str()) == 0;
    return succeeded(ok, ok ? 0 : error_for_errno(errno));
}

rt::Value path_file_exists(rt::Arguments& a) {
    const std::string path = text_argument(a, 0);
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as missing. An empty path is
    // refused before resolve sees it.
    const bool ok = !path.empty() && ::stat(files::resolve(path).c_str(), &st) == 0;
    return succeeded(ok, kErrorFileNotFound);
}

rt::Value create_directory(rt::Arguments& a) {
    const std::string path = files::resolve(text_argument(a, 0));
    // Creates one level only; the process's umask narrows the 0777.
    const bool ok = !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
    // mkdir reports ENOENT when a parent folder is missing, hence path not found instead of file
    // not found.
    return succeeded(ok, errno == ENOENT ? kErrorPathNotFound : error_for_errno(errno));
}

rt::Value get_temp_path(rt::Arguments& a) {
    auto folder = temp_folder();
    if (rt::failed(folder)) return succeeded(false, kErrorAccessDenied);
    return into_buffer(a, 1, integer_argument(a, 0), std::get<std::string>(folder));
}

rt::Value get_long_path_name(rt::Arguments& a) {
    auto canonical = canonical_path(text_argument(a, 0));
    if (!canonical) return succeeded(false, kErrorFileNotFound);
    return into_buffer(a, 1, integer_argument(a, 2), *canonical);
}

rt::Value get_file_attributes(rt::Arguments& a) {
    rt::Result<int> attributes = files::file_attributes(text_argument(a, 0));
    // The attributes are themselves the result, so failure is -1 here; set_file_attributes answers
    // 1 or 0.
    if (auto* f = std::get_if<rt::Fault>(&attributes)) return failed_call(attribute_error(*f), -1);
    return rt::Value(std::get<int>(attributes));
}

rt::Value set_file_attributes(rt::Arguments& a) {
    rt::Result<rt::Ok> set =
        files::set_file_attributes(text_argument(a, 0), integer_argument(a, 1));
    if (auto* f = std::get_if<rt::Fault>(&set)) return failed_call(attribute_error(*f), 0);
    return rt::Value(1);
}

}  // namespace os::calls
