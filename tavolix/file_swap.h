// Putting a rescued table in the old one's place: the table and memo file
// become the backups ".DBO" and ".FPO", replacing earlier ones, and the fresh
// files take their names.
#pragma once

#include <string>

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

}  // namespace tavolix
