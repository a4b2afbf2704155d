// Path shortening for display: a path cut to a number of characters by
// leaving out folders, never the file name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace proclib {

// The path when it has at most `most` characters; else the longest form of
// at most `most` characters that keeps its beginning up to a separator (or
// nothing of it) and its end from a separator on, file name included, with
// "..." for the folders left out between them. "/" and "\" both separate.
// When not even "..." and the file name fit, the file name's beginning
// followed by "...", cut to `most` characters.
std::string compact_path(std::string_view path, size_t most);

}  // namespace proclib
