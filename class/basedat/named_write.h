// Writing a value to a place given by name, as the date boxes write their
// value back: a field of a named table, a field of the selected table, a
// memory variable, or a variable or property; the engine's errors of a field
// write are caught, not routed.
#pragma once

#include <string_view>

#include "platform/runtime/value.h"

namespace ui {
class Object;
}

namespace basedat::named_write {

// A calendar pick: with a point, "M" (any case) before the last point names a
// memory variable, any other text a table whose field is replaced; without a
// point, the field of the selected table. When that fails, the variable or
// property of that name.
bool pick_to_source(ui::Object& self, std::string_view name, const rt::Value& v);

// A box's save: the field after the last point in the table named before it
// (without a point, the whole name names both). When that fails, the variable
// or property of that name, the value as a date-time at midnight when the
// variable now holds a date-time; a failure there raises (12 for a variable,
// 1734 for a property), to the running method's error handling.
void save_to_source(ui::Object& self, std::string_view name, const rt::Value& v);

}  // namespace basedat::named_write
