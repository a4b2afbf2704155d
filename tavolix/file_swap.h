// Putting a rescued table in the old one's place: the table and memo file
// become the backups ".DBO" and ".FPO", replacing earlier ones, and the fresh
// files take their names. Also the look at a table's folder for a swap a
// crash cut short.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/error.h"

namespace tavolix {

struct SwapFiles {
    std::string table, memo;              // the table's files; memo empty when none
    std::string fresh_table, fresh_memo;  // the rescued files; fresh_memo empty when none
};

// One set installed by the file layer: when a step fails, the steps already
// made are undone, so the files are back where they were. The fault names the
// failed step with its reason, and every undo that failed in turn.
rt::Result<rt::Ok> swap_in_rescued(const SwapFiles& f);

// Finishes or rolls back what a crash left of a swap, a pack or a copy beside
// the table, before the tool reads its files directly; the next log begun
// says what was done.
void clear_interrupted_swaps(std::string_view table_path);

}  // namespace tavolix
