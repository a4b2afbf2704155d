// The rescue run: every record of ctest is copied into a fresh table, leaving
// out the memo values that cannot be read; the fresh table then takes the old
// one's place and the old files stay beside it as ".DBO" and ".FPO". Its log
// is "LogRepair4.txt".
#pragma once

#include <string_view>

namespace tavolix {

// The step as the wizard starts it: the log's first line with the table path,
// then rescuememos.
int rescue_run(std::string_view table_path, std::string_view log_path);

// The names come from the files that ctest has open. The fresh table is the
// table's stem with "_New" and its extension in
// capitals (DBF when none), opened in work area 2 as newfile. Every record
// goes into it with its deletion mark; of a record that cannot be read
// with its memo fields, the fields that read are kept and each one that does
// not is logged. Both tables are closed before the swap, and the table's name
// is opened again as ctest in the current work area. 1 a damaged record was
// rescued, 0 none was found, -1 a failure (logged; a failed swap also shown).
int rescuememos(std::string_view log_path);

}  // namespace tavolix
