// Whole-number arguments.
#include "proclib/arguments.h"

#include <algorithm>
#include <cmath>

namespace proclib {

std::optional<int64_t> whole_argument(const rt::Value& v) {
    if (!is_number(v) || !std::isfinite(v.as_number())) return std::nullopt;
    return int64_t(std::clamp(std::trunc(v.as_number()), -1e15, 1e15));
}

}  // namespace proclib
