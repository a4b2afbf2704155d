// Resolution of control sources: object paths, variables, then table fields.
#include "platform/ui/binding.h"

#include <string>

#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/table_source.h"

namespace ui {

namespace {

// Finds the place a control's source text names and reads or writes the value there. Both entry
// points trim the text, then try an object path, a variable and a table field in that order, so a
// variable hides a field of the same name. Once a path yields an object the later places are not
// tried, even when the property is missing.
struct Target {
    Object* object = nullptr;
    std::string property;
};

// "Thisform.a.b.prop" or "This.Parent.prop": the object and its property.
std::optional<Target> object_target(const Object& control, std::string_view source) {
    size_t dot = source.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view head = source.substr(0, dot);
    Object* at = nullptr;
    if (rt::same_name(head, "thisform")) {
        at = control.form();
    } else if (rt::same_name(head, "this")) {
        at = const_cast<Object*>(&control);
    } else {
        return std::nullopt;
    }
    std::string_view rest = source.substr(dot + 1);
    // Each turn consumes one name up to a dot, and what follows the last dot is left as the
    // property: for "Thisform.a.b.prop" at goes from the form to a to b, and rest ends as "prop".
    // A step that finds nothing leaves at null for the remaining turns.
    for (;;) {
        size_t next = rest.find('.');
        if (next == std::string_view::npos) break;
        std::string_view part = rest.substr(0, next);
        at = rt::same_name(part, "parent") ? (at ? at->parent() : nullptr)
                                           : (at ? at->member(part) : nullptr);
        rest = rest.substr(next + 1);
    }
    // A broken path gives no target, so the callers go on to try the whole text as a variable and
    // then as a field.
    if (!at) return std::nullopt;
    return Target{at, std::string(rest)};
}

}  // namespace

std::optional<rt::Value> read_source(const Object& control, std::string_view source) {
    source = rt::trim_blanks(source);
    if (auto t = object_target(control, source)) {
        if (!t->object->has_property(t->property)) return std::nullopt;
        return t->object->get_property(t->property);
    }
    if (auto v = rt::variables().get(source)) return v;
    if (auto f = field_source(source)) return f->table->field(f->field);
    return std::nullopt;
}

bool write_source(const Object& control, std::string_view source, const rt::Value& v) {
    source = rt::trim_blanks(source);
    if (auto t = object_target(control, source)) return t->object->set_property(t->property, v);
    if (rt::variables().set(source, v)) return true;
    auto f = field_source(source);
    return f && f->table->replace(f->field, v);
}

}  // namespace ui
