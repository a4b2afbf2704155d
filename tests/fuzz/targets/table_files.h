// One fuzz input as the files of one table: the table file, its memo file, its
// compound index and a single index file. An input holds the four files' bytes
// in that order, each one after the first preceded by kFileSeparator; a part
// that is empty or missing is a file that is not there. The regression folders
// hold the same files by name: t.dbf, t.fpt, t.cdx and t.idx.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

inline constexpr std::string_view kFileSeparator = "--tavolix-next-file--";

struct TableFiles {
    std::string dbf, fpt, cdx, idx;
};

TableFiles split_input(std::string_view input);
// The input that split_input takes apart into these files.
std::string join_files(const TableFiles& files);
// The table file at dbf_path and the files of the same stem beside it with the
// extensions fpt, cdx and idx.
TableFiles read_table(const std::string& dbf_path);

// Writes the files into folder as t.dbf, t.fpt, t.cdx and t.idx, removing
// those that are absent; gives the table file's path.
std::string write_table(const TableFiles& files, const std::string& folder);

// A folder of this process's own, made on first use and removed at exit.
const std::string& work_folder();

}  // namespace fuzz
