// Binding of a control's Value to its ControlSource.
//
// A source names a property of the form or of an object ("Thisform.ctable",
// "Thisform.Container1.Text1.Value", "This.Parent.nvalue"), a variable of the
// run time ("m.lcname", "lcname"), or else what the data layer resolves, a
// field ("alias.field"). Refresh pulls the value; leaving the control after its
// validation passes pushes it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/value.h"

namespace ui {

class Object;

// What the table engine resolves for bindings: fields by name. Installed once
// by the layer that owns them.
class DataAccess {
public:
    virtual ~DataAccess() = default;
    virtual std::optional<rt::Value> read(std::string_view name) = 0;
    virtual bool write(std::string_view name, const rt::Value& v) = 0;
};
void set_data_access(DataAccess* access);

std::optional<rt::Value> read_source(const Object& control, std::string_view source);
bool write_source(const Object& control, std::string_view source, const rt::Value& v);

}  // namespace ui
