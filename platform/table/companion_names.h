// The files beside a table that share its folder and stem: its memo file and
// its structural index. A companion that is made takes its extension in the
// case of the table's extension, so that software which tells case apart
// finds it: lower case for a lower-case or mixed extension, capitals for a
// capital one or none. One that exists in another case is used as it is.
#pragma once

#include <string>
#include <string_view>

namespace table {

// The memo file: PJX PJT, SCX SCT, VCX VCT, FRX FRT, every other extension and
// none FPT (stock.dbf stock.fpt, STOCK.DBF STOCK.FPT, Stock.Dbf Stock.fpt).
std::string memo_path_for(std::string_view table_path);

// The structural compound index: CDX in the case of the table's extension.
std::string structural_index_path(std::string_view table_path);

// A name for a new table file in folder (ending in "/") that no other process
// takes in the same instant: a unique name of this process and its id.
std::string fresh_table_path(std::string_view folder);

}  // namespace table
