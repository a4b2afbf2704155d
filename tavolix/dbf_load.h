// DBF_load: the open step. Opens the table exclusively under the alias ctest,
// and when that fails sorts the error into its class, shows the class's box,
// runs the repair that fits and opens the table once more.
#pragma once

#include <string_view>

namespace tavolix {

inline constexpr const char* kTableAlias = "ctest";

// The table goes into the work area that holds ctest, else the lowest free
// one; the current work area stays. The path is taken as it stands.
//   0  the table is open as ctest; also for an empty path, where nothing opens
//  -1  not open: a class without repair, a failed index or table repair, or a
//      failed second open
//  -2  the memo-file repair failed; not open
// The repairs' own errors (a missing template memo file) are not caught here.
int DBF_load(std::string_view path);

}  // namespace tavolix
