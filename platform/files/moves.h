// Renames, links and removals of single directory entries, through the fault seam.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/error.h"

namespace files::detail {

// Moves the entry; with replace false an existing `to` makes it fail with 7,
// race-free where the system can.
rt::Result<rt::Ok> move_entry(const std::string& from, const std::string& to, bool replace);
// A second name for the file at `from`; an existing `to` makes it fail with 7.
// `unsupported`, when given, says whether the failure was the folder's holding
// no second names (as some file systems).
rt::Result<rt::Ok> link_entry(const std::string& from, const std::string& to,
                              bool* unsupported = nullptr);
// Removes a file (not a folder).
rt::Result<rt::Ok> remove_entry(const std::string& path);
// Whether there is an entry of that exact name (a link counts as itself).
bool entry_exists(const std::string& path);
bool is_folder(const std::string& path);
// Whether both names are entries of one file.
bool same_entry(const std::string& a, const std::string& b);
// Every name in the folder, hidden ones included; "" is the current folder.
std::vector<std::string> entry_names(const std::string& folder);

}  // namespace files::detail
