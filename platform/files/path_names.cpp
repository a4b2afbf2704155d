// Name parts of a path: folder, file name, stem and extension. Pure text work;
// "\" and "/" both separate, the extension is what follows the file name's last dot.
#include <algorithm>

#include "platform/files/files.h"

namespace files {
namespace {

// Where the file name starts: after the last separator.
size_t name_start(std::string_view path) {
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string_view::npos ? 0 : sep + 1;
}

// The position of the extension's dot within `path`, npos when none.
size_t extension_dot(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < name_start(path) ? std::string_view::npos : dot;
}

std::string_view without_dot(std::string_view ext) {
    return ext.starts_with('.') ? ext.substr(1) : ext;
}

}  // namespace

std::string normalise_separators(std::string_view path) {
    std::string normal(path);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    return normal;
}

std::string folder_of(std::string_view path) {
    return std::string(path.substr(0, name_start(path)));
}

std::string file_name(std::string_view path) {
    return std::string(path.substr(name_start(path)));
}

std::string stem(std::string_view path) {
    const size_t start = name_start(path);
    const size_t dot = extension_dot(path);
    return std::string(
        path.substr(start, (dot == std::string_view::npos ? path.size() : dot) - start));
}

std::string extension(std::string_view path) {
    const size_t dot = extension_dot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

bool has_dot(std::string_view path) {
    return extension_dot(path) != std::string_view::npos;
}

std::string force_extension(std::string_view path, std::string_view ext) {
    const size_t dot = extension_dot(path);
    std::string forced(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
    ext = without_dot(ext);
    if (!ext.empty()) forced.append(".").append(ext);
    return forced;
}

std::string default_extension(std::string_view path, std::string_view ext) {
    return has_dot(path) ? std::string(path) : force_extension(path, ext);
}

}  // namespace files
