// The writers of a value by name and the date boxes' rules over them.
#include "class/basedat/named_write.h"

#include <optional>
#include <string>

#include "class/basedat/control_protocol.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/ui/object.h"
#include "platform/ui/table_source.h"

namespace basedat::named_write {

namespace {

// The text before the name's last point, and after it; the whole name after
// it when it has no point.
struct SplitName {
    std::string_view target, field;
    bool dotted = false;
};

SplitName split(std::string_view name) {
    name = rt::trim_blanks(name);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {name, name, false};
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

bool replace_in(table::Table* t, std::string_view field, const rt::Value& v) {
    if (!t || field.empty() || !t->find_field(field)) return false;
    bool done = false;
    const std::optional<rt::Error> error = rt::error_of([&] { done = t->replace(field, v); });
    return done && !error;
}

// A variable (no point, or "m.") or the property of an object by its path.
struct Place {
    rt::Object* owner = nullptr;  // nullptr: the variable
    std::string name;
};

bool is_variable_name(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos || (dot == 1 && rt::same_name(name.substr(0, 1), "m"));
}

// The variable, or the property after the last point of the object the path
// before it names (thisform, this, a host object or a variable holding an
// object, then members).
std::optional<Place> place_named(ui::Object& self, std::string_view name) {
    name = rt::trim_blanks(name);
    if (is_variable_name(name)) {
        if (!rt::variables().exists(name)) return std::nullopt;
        return Place{nullptr, std::string(name)};
    }
    const SplitName parts = split(name);
    rt::Object* owner = protocol::owner_named(self, std::string(parts.target));
    if (!owner || !owner->has_property(parts.field)) return std::nullopt;
    return Place{owner, std::string(parts.field)};
}

rt::Value current(const Place& p) {
    if (p.owner) return p.owner->get_property(p.name);
    return rt::variables().get(p.name).value_or(rt::Value());
}

bool store(const Place& p, const rt::Value& v) {
    return p.owner ? p.owner->set_property(p.name, v) : rt::variables().set(p.name, v);
}

// The field of the table open under the alias in the current data session.
bool to_table_field(std::string_view alias, std::string_view field, const rt::Value& v) {
    alias = rt::trim_blanks(alias);
    return !alias.empty() && replace_in(ui::table_in_use(alias), field, v);
}

// The field of the table in the selected work area.
bool to_selected_field(std::string_view field, const rt::Value& v) {
    return replace_in(table::Session::current().table(), rt::trim_blanks(field), v);
}

// The visible memory variable of that name (with or without "m.").
bool to_memory_variable(std::string_view name, const rt::Value& v) {
    return rt::variables().set(rt::trim_blanks(name), v);
}

bool to_variable_or_property(ui::Object& self, std::string_view name, const rt::Value& v) {
    const std::optional<Place> p = place_named(self, name);
    return p && store(*p, v);
}

}  // namespace

bool pick_to_source(ui::Object& self, std::string_view name, const rt::Value& v) {
    const SplitName parts = split(name);
    bool written = false;
    if (!parts.dotted)
        written = to_selected_field(parts.field, v);
    else if (rt::same_name(parts.target, "m") && parts.target.size() == 1)
        written = to_memory_variable(parts.field, v);
    else
        written = to_table_field(parts.target, parts.field, v);
    return written || to_variable_or_property(self, name, v);
}

void save_to_source(ui::Object& self, std::string_view name, const rt::Value& v) {
    const SplitName parts = split(name);
    if (to_table_field(parts.target, parts.field, v)) return;
    const std::optional<Place> p = place_named(self, name);
    if (!p) {
        const bool variable = is_variable_name(rt::trim_blanks(name));
        rt::raise(rt::Fault(variable ? rt::kErrVariableNotFound : rt::kErrPropertyNotFound, "",
                            std::string(variable ? rt::trim_blanks(name) : parts.field)));
        return;
    }
    rt::Value stored = v;
    if (current(*p).kind() == rt::Kind::DateTime && v.kind() == rt::Kind::Date)
        stored = rt::Value(rt::DateTime::from_date(v.as_date()));
    store(*p, stored);
}

}  // namespace basedat::named_write
