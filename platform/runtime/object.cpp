// The run-time property bag of objects and their released state.
//
// Names are nearly always plain ASCII; those compare by their bytes with the
// letters folded, without the Unicode folding of same_name.
#include "platform/runtime/object.h"

#include "platform/runtime/case_blind.h"

namespace rt {

const Object::Property* Object::find_in_bag(std::string_view name) const {
    const bool ascii = is_ascii(name);
    for (const Property& p : bag_) {
        if (ascii && p.ascii ? same_ascii_name(p.name, name) : same_name(p.name, name)) return &p;
    }
    return nullptr;
}

bool Object::has_property(std::string_view name) const {
    return find_in_bag(name) != nullptr;
}

Value Object::get_property(std::string_view name) const {
    const Property* p = find_in_bag(name);
    return p ? p->value : Value();
}

bool Object::set_property(std::string_view name, Value v) {
    const Property* p = find_in_bag(name);
    if (!p) return false;
    bag_[static_cast<size_t>(p - bag_.data())].value = std::move(v);
    return true;
}

bool Object::add_property(std::string_view name, Value initial) {
    if (has_property(name)) return false;
    bag_.emplace_back(std::string(name), is_ascii(name), std::move(initial));
    return true;
}

std::vector<std::string> Object::added_properties() const {
    std::vector<std::string> names;
    names.reserve(bag_.size());
    for (const Property& p : bag_) names.push_back(p.name);
    return names;
}

bool Object::has_method_code(std::string_view) const {
    return false;
}

}  // namespace rt
