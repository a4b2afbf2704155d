// How far a repair may lengthen a file: to at most twice its length, and by no
// more than the free space of its disk less a margin. A header that asks for
// more is itself what is wrong, and the repair mends the header instead.
#pragma once

#include <cstdint>
#include <string>

namespace tavolix {

inline constexpr int64_t kFreeSpaceMargin = 64 * 1024 * 1024;

// Whether the file at path, file_len bytes long, may grow to target bytes.
bool growth_allowed(const std::string& path, int64_t file_len, int64_t target);

}  // namespace tavolix
