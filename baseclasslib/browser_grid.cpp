// The browser's global object and the field a column shows.
#include "baseclasslib/browser_grid.h"

#include "platform/runtime/blanks.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/ui/object.h"
#include "platform/ui/table_source.h"

namespace baseclasslib {

// Finds the browser's global object and works out which control source and which field type a
// column shows. The lookup raises rather than returning null, so a caller can use the pointer at
// once.
proclib::HostObject* browser_object() {
    proclib::HostObject* browser = proclib::host::object(kBrowserObject);
    if (!browser) rt::raise(rt::Fault(rt::kErrVariableNotFound, "", std::string(kBrowserObject)));
    return browser;
}

std::string key_text(std::string_view text) {
    return rt::upper(rt::trim_blanks(text));
}

// The result is 0 when no field source is found, when the source has no table, or when the table
// lacks the field.
char field_type(std::string_view controlsource) {
    const auto source = ui::field_source(controlsource);
    if (!source || !source->table) return 0;
    const table::Field* field = source->table->find_field(source->field);
    return field ? field->type : 0;
}

namespace {

std::string own_source(const ui::Object& object) {
    if (!object.has(ui::Prop::ControlSource)) return {};
    return std::string(rt::trim_blanks(object.text(ui::Prop::ControlSource)));
}

}  // namespace

// A blank source counts as none, so the parent's is taken; without a parent the result stays
// empty.
std::string shown_source(const ui::Object& control) {
    std::string own = own_source(control);
    if (!own.empty() || !control.parent()) return own;
    return own_source(*control.parent());
}

}  // namespace baseclasslib
