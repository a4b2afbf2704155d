// The free space of the disk that holds a path.
#include <filesystem>

#include "platform/files/files.h"

namespace files {

int64_t free_space(std::string_view path) {
    std::error_code ec;
    const std::filesystem::space_info info = std::filesystem::space(resolve(path), ec);
    return ec ? -1 : int64_t(info.available);
}

}  // namespace files
