// The start folder, the long and short forms of a path, and its drive and
// folder parts.
#include <string>

#include "platform/files/files.h"
#include "platform/os/folders.h"
#include "platform/runtime/arguments.h"
#include "proclib/api_binding.h"
#include "proclib/arguments.h"
#include "proclib/folders.h"

namespace proclib {

namespace {

constexpr int kPathBuffer = 512;

// The path as the function converts it; "" when it gives none or needs more
// than the buffer holds.
std::string converted(const ApiFunction& f, const rt::Value& path) {
    bind_unless_bound(f);
    rt::Arguments args({path, rt::Value(std::string(kPathBuffer, '\0')), rt::Value(kPathBuffer)});
    const int n = integer_result(call_bound(f, args));
    if (n <= 0 || n > kPathBuffer || !args[1].is_text()) return {};
    return args[1].as_text().substr(0, size_t(n));
}

}  // namespace

std::string jStartDir() {
    std::string folder = os::start_folder().value_or("");
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

std::string jGetLongPath(const rt::Value& path) {
    return converted({"GetLongPathName", "kernel32", "GetLongPathName"}, path);
}

std::string jGetShortPath(const rt::Value& path) {
    return converted({"GetShortPathName", "kernel32", "GetShortPathName"}, path);
}

std::string DriveName(const rt::Value& path, const rt::Value& withbackslash) {
    const std::string text = trimmed(text_or_empty(path));
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return {};
    std::string drive = text.substr(0, colon + 1);
    if (number_or(withbackslash, 0) != 0) drive += '\\';
    return drive;
}

std::string uffnpath(const rt::Value& filename) {
    return files::folder_of(text_or_empty(filename));
}

}  // namespace proclib
