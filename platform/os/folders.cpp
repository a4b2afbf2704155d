// Special folders after the XDG base and user-folder conventions, the start
// folder from the process's own executable, and canonical paths.
#include "platform/os/folders.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/files/files.h"
#include "platform/os/names.h"

namespace os {

namespace {

// Works out folders from environment variables, the user's user-dirs.dirs file and the home
// folder, and gets the program's folder and canonical paths from the system. special_folder sends
// a number through folder_for to the matching source and strips trailing slashes from the result,
// though a lone "/" stays. The start folder is separate: an override in a file-level variable wins
// over the folder read once from /proc/self/exe.
std::string without_trailing_separator(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

// An absolute path from the environment variable, else home + fallback.
std::optional<std::string> base_folder(const char* variable, const char* fallback) {
    // A relative or empty value counts as unset. An absolute one is returned before home is looked
    // up, so it works even when home is unknown.
    if (const char* set = std::getenv(variable); set && *set == '/') return std::string(set);
    auto home = home_folder();
    if (!home) return std::nullopt;
    return *home + "/" + fallback;
}

// A folder of user-dirs.dirs (XDG_DESKTOP_DIR="$HOME/Desktop"), else home + fallback.
std::optional<std::string> user_folder(std::string_view key, const char* fallback) {
    auto home = home_folder();
    if (!home) return std::nullopt;
    // Home is known by now, so base_folder has its fallback to give when the variable is unset.
    auto config = base_folder("XDG_CONFIG_HOME", ".config");
    std::ifstream dirs(*config + "/user-dirs.dirs");
    const std::string prefix = std::string(key) + "=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
        // The prefix includes the opening quote, and the final 1 drops the closing one. A line
        // that stops at the opening quote makes the count wrap to the largest size_t; substr then
        // gives an empty value, which the test for "/" drops.
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME")) value = *home + value.substr(5);
        if (value.starts_with('/')) return value;
    }
    // With an empty fallback, as for the documents folder, the result is home itself with no slash
    // added.
    return *home + (*fallback ? "/" : "") + fallback;
}

std::optional<std::string> folder_for(int number) {
    switch (number) {
        case kFolderPersonal:
            return user_folder("XDG_DOCUMENTS_DIR", "");
        case kFolderDesktop:
            return user_folder("XDG_DESKTOP_DIR", "Desktop");
        case kFolderAppData:
            return base_folder("XDG_CONFIG_HOME", ".config");
        case kFolderLocalAppData:
            return base_folder("XDG_DATA_HOME", ".local/share");
        case kFolderCommonAppData: {
            const char* dirs = std::getenv("XDG_CONFIG_DIRS");
            // Only the first folder of the colon-separated list counts: "/a:/b" gives "/a".
            // Without a colon, find gives npos and the whole value is taken.
            std::string first =
                dirs ? std::string(dirs).substr(0, std::string(dirs).find(':')) : "";
            return first.starts_with('/') ? first : std::string("/etc/xdg");
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> special_folder(int number) {
    auto folder = folder_for(number);
    if (!folder) return std::nullopt;
    return without_trailing_separator(*folder);
}

namespace {
std::optional<std::string> g_start_folder;
}  // namespace

void set_start_folder(std::optional<std::string> folder) {
    // An empty folder becomes "/" here; only nullopt brings back the program's own folder.
    if (folder && !folder->ends_with('/')) *folder += '/';
    g_start_folder = std::move(folder);
}

std::optional<std::string> start_folder() {
    if (g_start_folder) return g_start_folder;
    // The program's file does not change while it runs.
    static const std::optional<std::string> own = []() -> std::optional<std::string> {
        char path[PATH_MAX + 1] = {};
        const ssize_t n = ::readlink("/proc/self/exe", path, PATH_MAX);
        if (n <= 0) return std::nullopt;
        // readlink does not terminate what it writes, so the length comes from its return value.
        return files::folder_of(std::string_view(path, size_t(n)));
    }();
    return own;
}

std::optional<std::string> canonical_path(std::string_view path) {
    if (path.empty()) return std::nullopt;
    char* resolved = ::realpath(files::normalise_separators(path).c_str(), nullptr);
    if (!resolved) return std::nullopt;
    // realpath allocated this buffer itself because it was given a null one, so the text is copied
    // before the buffer is freed.
    std::string canonical(resolved);
    std::free(resolved);
    return canonical;
}

}  // namespace os
