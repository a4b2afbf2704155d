// Locate with a condition of the application language: evaluated only (it
// reads fields and variables and computes), in the current data session, so
// that fields named without an alias are the current work area's.
#pragma once

#include <optional>

#include "platform/expr/expr.h"
#include "platform/table/table_environment.h"
#include "platform/table/table_file.h"

namespace table {

// The condition for the current record; a null counts as false, a value that
// is not logical raises 107; nullopt after a raised error.
std::optional<bool> condition_holds(const expr::Expression& condition, TableEnvironment& env,
                                    Where where);

// As Table::locate; a condition whose value is not logical raises 107, a
// null counts as false.
bool locate(Table& t, const expr::Expression& condition, Where where = Where::current());

}  // namespace table
