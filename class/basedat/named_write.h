// Writing a value to a place given by name, as the date boxes write their
// value back: a field of a named table, a field of the selected table, a
// memory variable, or a variable or property. Each writer gives false when it
// could not write; the engine's errors of a field write are caught, not
// routed. The rules that combine them stand at the end.
#pragma once

#include <string_view>

#include "platform/runtime/value.h"

namespace ui {
class Object;
}

namespace basedat::named_write {

// The field of the table open under the alias in the current data session.
bool to_table_field(std::string_view alias, std::string_view field, const rt::Value& v);
// The field of the table in the selected work area.
bool to_selected_field(std::string_view field, const rt::Value& v);
// The visible memory variable of that name (with or without "m.").
bool to_memory_variable(std::string_view name, const rt::Value& v);
// A name without a point, or with "m.": the visible variable; else the
// property after the last point of the object the path before it names
// (thisform, this, a host object or a variable holding an object, then
// members).
bool to_variable_or_property(ui::Object& self, std::string_view name, const rt::Value& v);

// The text before the name's last point, and after it; the whole name after
// it when it has no point.
struct SplitName {
    std::string_view target, field;
    bool dotted = false;
};
SplitName split(std::string_view name);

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
