// Text of an index fault.
#include "platform/table/index_fault.h"

#include <cstdio>

namespace table {

std::string IndexFault::text() const {
    char where[32];
    std::snprintf(where, sizeof where, "offset 0x%llx: ", static_cast<unsigned long long>(offset));
    return where + reason;
}

}  // namespace table
