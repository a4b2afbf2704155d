// Reads of the record runs that must not raise: the error a read raised,
// none when it succeeded.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/table/record_copy.h"
#include "platform/table/table_file.h"

namespace tavolix {

// The current record with its memo fields.
std::optional<rt::Error> scatter_error(table::Table& t, rt::ObjectRef* record = nullptr);

// The current record's bytes with its memo blocks, as insert_copy takes them.
std::optional<rt::Error> copy_error(table::Table& t, table::RecordCopy& copy);

// One field's value.
std::optional<rt::Error> field_error(table::Table& t, std::string_view name,
                                     rt::Value* value = nullptr);

// The fields whose values live in the memo file: memo, general and blob, in
// the order of the structure.
std::vector<const table::Field*> memo_fields(const table::Table& t);

}  // namespace tavolix
