// The seam between the table and its indexes. The table finds the structural
// index file at open (header flag bit 0, the table's stem with ".cdx") and
// hands it to the opener that the index half installs; every change of a
// record is then reported to each open index so it can keep its keys current.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/table/table_errors.h"

namespace table {

class Table;

class IndexSet {
public:
    virtual ~IndexSet() = default;
    // A record was appended, changed, deleted or recalled; before is empty for
    // an append. Both are whole record buffers, deletion byte included.
    virtual Result<Ok> record_changed(uint32_t recno, std::string_view before,
                                      std::string_view after) = 0;
    // Every record number changed (pack) or every record is gone (zap).
    virtual Result<Ok> table_rewritten() = 0;
};

// Opens the structural index of a table; a damaged file gives 114 (or the
// index's own number). Without an opener the table opens without its index.
using StructuralIndexOpener =
    std::function<Result<std::unique_ptr<IndexSet>>(Table& table, const std::string& path)>;
void set_structural_index_opener(StructuralIndexOpener opener);
const StructuralIndexOpener& structural_index_opener();

}  // namespace table
