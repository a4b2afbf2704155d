// Marking deleted the records that a header repair added beyond the old
// count, so that bytes which were never a record stay out of the data while
// remaining recoverable.
#pragma once

#include <cstdint>
#include <string>

#include "tavolix/table_header.h"

namespace tavolix {

// Sets the deletion flag "*" of records old_count + 1 to new_count of the
// table at path, whose header the repair has already given new_count.
void mark_surplus_deleted(const std::string& path, const DbfHeader& d, int64_t old_count,
                          int64_t new_count);

}  // namespace tavolix
