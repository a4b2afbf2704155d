// The bound on the lengthening of the header and memo repairs.
#include "tavolix/growth_limit.h"

#include "platform/files/files.h"

namespace tavolix {

bool growth_allowed(const std::string& path, int64_t file_len, int64_t target) {
    if (target > 2 * file_len) return false;
    return target - file_len <= files::free_space(path) - kFreeSpaceMargin;
}

}  // namespace tavolix
