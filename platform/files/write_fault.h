// The write-fault seam as the writers of this folder consult it.
#pragma once

#include <cstdint>
#include <string>

namespace files::detail {

// True when the installed hook refuses this write.
bool write_refused(const std::string& path, int64_t offset, size_t size);

}  // namespace files::detail
