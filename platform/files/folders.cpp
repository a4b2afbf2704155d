// Folders: test, creation with parents, removal with contents, and the
// process's current folder.
#include <filesystem>

#include "platform/files/files.h"

namespace files {
namespace fs = std::filesystem;

bool folder_exists(std::string_view path) {
    std::error_code ec;
    // With the error code passed, a path that cannot be examined gives false and throws nothing.
    return !path.empty() && fs::is_directory(resolve(path), ec);
}

bool create_folder(std::string_view path) {
    if (path.empty()) return false;
    const std::string target = resolve(path);
    std::error_code ec;
    fs::create_directories(target, ec);
    // Asks the disk again because create_directories also returns false when the folder was
    // already there.
    return fs::is_directory(target, ec);
}

bool remove_folder(std::string_view path) {
    const std::string target = resolve(path);
    std::error_code ec;
    const fs::path absolute = fs::absolute(target, ec);
    // never the root of the file system
    if (path.empty() || ec || absolute.lexically_normal() == absolute.root_path()) return false;
    // A link is judged as itself, not by its target, so a path ending in the name of a link to a
    // folder is refused.
    if (!fs::is_directory(fs::symlink_status(target, ec))) return false;
    fs::remove_all(target, ec);
    // Contents go one by one, so false can leave the folder partly emptied.
    return !ec && !fs::exists(fs::symlink_status(target, ec));
}

std::string current_folder() {
    std::error_code ec;
    std::string folder = fs::current_path(ec).string();
    if (ec) return {};
    // The root already ends in its separator and gets no second one.
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

bool set_current_folder(std::string_view path) {
    std::error_code ec;
    if (path.empty()) return false;
    fs::current_path(resolve(path), ec);
    return !ec;
}

}  // namespace files
