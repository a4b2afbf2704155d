// The two selects of the folder browser, built from its settings: the rows
// of one folder that are folders, or those that are not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/value.h"
#include "platform/table/select.h"

namespace basedat {

struct FolderSettings {
    std::string ctable;
    std::string cfldlist;
    rt::Value cexpr;  // no text: no filter
    std::string cparentid_fld;
    std::string ctype_fld;
    rt::Value corder;
};

// The order keys of corder: a column number, or a comma list of numbers and
// names, each maybe followed by ASC or DESC; empty or neither: column 1.
std::vector<table::OrderKey> order_keys(const rt::Value& corder);

// The select into qFolder (folders true) or qItem of the rows whose parent
// is cparentid; nullopt when cexpr does not parse (its error raised).
std::optional<table::SelectQuery> folder_query(const FolderSettings& settings,
                                               const std::string& cparentid, bool folders);

}  // namespace basedat
