// A record's bytes as its file holds them, with the memo blocks its fields
// point to, and the field-by-field laying of such bytes into another table's
// layout: what copies of records write without decoding a field and encoding
// it again.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/table/dbf_header.h"
#include "platform/table/memo_file.h"

namespace table {

struct RecordCopy {
    // The layout of record: the header of the table read, valid while it is open.
    const Header* header = nullptr;
    std::string record;
    // The block of each memo field that points to one, by index into header->fields.
    std::vector<std::pair<size_t, MemoBlock>> memos;
};

// One field of a target layout and the source field of the same name it
// takes its bytes from.
struct FieldMap {
    const Field* from;
    const Field* to;
};

// The fields of `to` (_NullFlags left out) that `from` has a field of the same name for.
std::vector<FieldMap> fields_by_name(const Header& from, const Header& to);

// A record of `to` holding the deletion mark of `record` (laid out by `from`)
// and the bytes of each mapped field with its null and length bits; the
// other fields are blank and memo pointers are left to the caller.
std::string mapped_record(const Header& from, std::string_view record, const Header& to,
                          const std::vector<FieldMap>& map);

}  // namespace table
