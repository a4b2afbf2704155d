// The file swap of the rescue run.
#include "tavolix/file_swap.h"

#include "platform/files/files.h"
#include "platform/table/companion_names.h"
#include "tavolix/companion_files.h"

namespace tavolix {

namespace {

struct Move {
    std::string from, to;
};

std::string failed_move(const Move& m) {
    return "Datei " + m.from + " nicht umbenannt in " + m.to;
}

// Beside an earlier backup, under the stem with "_Alt".
std::string parked(const std::string& backup) {
    return files::folder_of(backup) + files::stem(backup) + "_Alt." + files::extension(backup);
}

}  // namespace

std::vector<std::string> swap_in_rescued(const SwapFiles& f) {
    const std::string table_backup = table_backup_name(f.table);
    const std::string memo_backup = memo_backup_name(f.table);
    std::vector<Move> moves;
    std::vector<std::string> earlier;
    for (const std::string& backup : {table_backup, memo_backup}) {
        if (!files::exists(backup)) continue;
        moves.push_back({backup, parked(backup)});
        earlier.push_back(parked(backup));
    }
    moves.push_back({f.table, table_backup});
    if (!f.memo.empty()) moves.push_back({f.memo, memo_backup});
    moves.push_back({f.fresh_table, f.table});
    if (!f.fresh_memo.empty())
        moves.push_back({f.fresh_memo, f.memo.empty() ? table::memo_path_for(f.table) : f.memo});

    for (size_t done = 0; done < moves.size(); ++done) {
        if (files::rename(moves[done].from, moves[done].to)) continue;
        std::vector<std::string> lines{failed_move(moves[done])};
        while (done-- > 0) {
            const Move back{moves[done].to, moves[done].from};
            if (!files::rename(back.from, back.to)) lines.push_back(failed_move(back));
        }
        return lines;
    }
    for (const std::string& old : earlier) files::remove(old);
    return {};
}

}  // namespace tavolix
