// The classes into which the open step sorts the table engine's open errors,
// and the box each class shows before any repair.
#pragma once

#include <string>

namespace tavolix {

enum class OpenErrorClass { DiskFull, Locked, InUse, Index, Table, Memo, Other };

// 56 disk full; 108, 1705 locked or access denied; 3 in use (already open in
// this program); 1683, 19, 20, 26, 114, 1707, 1141 index; 15, 2091 damaged
// table; 41 damaged or missing memo file; every other number other.
OpenErrorClass classify_open_error(int number);

// Shows the class's box for the table path as the caller gave it.
void show_open_error_box(OpenErrorClass c, const std::string& path);

}  // namespace tavolix
