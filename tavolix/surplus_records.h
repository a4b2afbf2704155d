// Marking deleted the records that a header repair added beyond the old
// count, so that bytes which were never a record stay out of the data while
// remaining recoverable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavolix {

// Opens the table at path through the table engine, exclusively, in the
// lowest free work area of the current session (which becomes the current
// area), marks deleted the given records and closes it again. The engine's
// errors are raised to the caller's handlers.
void mark_surplus_deleted(const std::string& path, const std::vector<int64_t>& records);

}  // namespace tavolix
