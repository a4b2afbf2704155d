// Reads of the record runs that must not raise: the error number of a read,
// 0 when it succeeded.
#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/table/table_file.h"

namespace tavolix {

// The current record with its memo fields; the error number, 0 when it read.
int scatter_error(table::Table& t, rt::ObjectRef* record = nullptr);

// One field's value; the error number, 0 when it read.
int field_error(table::Table& t, std::string_view name, rt::Value* value = nullptr);

// The fields whose values live in the memo file: memo, general and blob, in
// the order of the structure.
std::vector<const table::Field*> memo_fields(const table::Table& t);

}  // namespace tavolix
