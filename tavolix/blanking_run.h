// The blanking run: every memo, general or blob field that the memo file
// cannot deliver is replaced by an empty value, then the table is packed. Its
// log is "LogRepair3.txt".
#pragma once

#include <string_view>

namespace tavolix {

// The step as the wizard starts it: the log's first line with the table path,
// all index tags of the current table removed (a failure passed over), then
// delefpterr on the table open as ctest.
int blanking_run(std::string_view table_path, std::string_view log_path);

// Selects ctest and visits its records that are not marked deleted, in
// record-number order. A field that raises 41 is logged, emptied and the
// record visited again; any other error is logged and ends the run before the
// pack, as does a field that still fails after it was emptied. Then packs:
// deleted records go, the memo file is rewritten; a failed pack leaves the
// table whole, is logged and shown. 1 a field was replaced, 0 none, -1 an
// unexpected error or a failed pack.
int delefpterr(std::string_view log_path);

}  // namespace tavolix
