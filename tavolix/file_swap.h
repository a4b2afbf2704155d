// Putting a rescued table in the old one's place: the table and memo file
// become the backups ".DBO" and ".FPO", the fresh files take their names.
// Every step is a rename that replaces nothing, so no file is lost on the way.
#pragma once

#include <string>
#include <vector>

namespace tavolix {

struct SwapFiles {
    std::string table, memo;              // the table's files; memo empty when none
    std::string fresh_table, fresh_memo;  // the rescued files; fresh_memo empty when none
};

// Earlier backups are first moved aside and removed only when the whole swap
// stands. When a step fails, the steps already made are undone, so the files
// are back where they were, and the lines naming what happened are given;
// empty when the swap stands.
std::vector<std::string> swap_in_rescued(const SwapFiles& f);

}  // namespace tavolix
