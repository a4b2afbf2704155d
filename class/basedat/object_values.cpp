// Values by name on objects, tolerant of missing properties.
#include "class/basedat/object_values.h"

namespace basedat {

// Reads properties by name without failing on absent or unsuitable ones: each such reader asks
// has_property first, then tests the kind and .NULL. before converting. logical_of keeps a missing
// logical apart from a false one, and flag_of builds on it where that difference does not matter.
std::optional<double> number_of(const rt::Object& o, std::string_view name) {
    if (!o.has_property(name)) return std::nullopt;
    rt::Value v = o.get_property(name);
    if (!v.is_numeric() || v.is_null()) return std::nullopt;
    return v.as_number();
}

std::string text_of(const rt::Object& o, std::string_view name) {
    if (!o.has_property(name)) return {};
    rt::Value v = o.get_property(name);
    return v.is_text() && !v.is_null() ? v.as_text() : std::string();
}

std::optional<bool> logical_of(const rt::Object& o, std::string_view name) {
    if (!o.has_property(name)) return std::nullopt;
    rt::Value v = o.get_property(name);
    if (v.kind() != rt::Kind::Logical || v.is_null()) return std::nullopt;
    return v.as_logical();
}

bool flag_of(const rt::Object& o, std::string_view name) {
    return logical_of(o, name).value_or(false);
}

rt::ObjectRef object_in(const rt::Value& v) {
    if (v.kind() != rt::Kind::Object || v.is_null()) return nullptr;
    return v.as_object();
}

void put(rt::Object& o, std::string_view name, rt::Value v) {
    // The value is moved only in the second call, since it is still needed there when add_property
    // returns false.
    if (!o.add_property(name, v)) o.set_property(name, std::move(v));
}

}  // namespace basedat
