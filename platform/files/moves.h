// Renames and removals of single directory entries, through the fault seam.
#pragma once

#include <string>

#include "platform/runtime/error.h"

namespace files::detail {

// Moves the entry; with replace false an existing `to` makes it fail with 7,
// race-free where the system can.
rt::Result<rt::Ok> move_entry(const std::string& from, const std::string& to, bool replace);
// Removes a file (not a folder).
rt::Result<rt::Ok> remove_entry(const std::string& path);
// Whether there is an entry of that exact name (a link counts as itself).
bool entry_exists(const std::string& path);
bool is_folder(const std::string& path);

}  // namespace files::detail
