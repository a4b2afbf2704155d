// Binding of a control's Value to its ControlSource.
//
// A source names a property of the form or of an object ("Thisform.ctable",
// "Thisform.Container1.Text1.Value", "This.Parent.nvalue"), a variable of the
// run time ("m.lcname", "lcname"), or else a field of a table in the current
// data session ("alias.field", or a field of the current area): read from the
// current record, written with the engine's replace, which raises its errors.
// Refresh pulls the value; leaving the control after its validation passes
// pushes it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/value.h"

namespace ui {

class Object;

std::optional<rt::Value> read_source(const Object& control, std::string_view source);
bool write_source(const Object& control, std::string_view source, const rt::Value& v);

}  // namespace ui
