// The file swap of the rescue run, and the look for one a crash cut short.
#include "tavolix/file_swap.h"

#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/table/companion_names.h"
#include "tavolix/companion_files.h"

namespace tavolix {

rt::Result<rt::Ok> swap_in_rescued(const SwapFiles& f) {
    return files::install({{f.fresh_table, f.table, table_backup_name(f.table)},
                           {f.fresh_memo, f.memo.empty() ? table::memo_path_for(f.table) : f.memo,
                            memo_backup_name(f.table)}});
}

void clear_interrupted_swaps(std::string_view table_path) {
    (void)files::finish_interrupted(files::folder_of(files::resolve(table_path)));
}

}  // namespace tavolix
