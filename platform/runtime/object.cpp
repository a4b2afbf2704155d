// The run-time property bag of objects and their released state.
#include "platform/runtime/object.h"

#include <algorithm>

#include "platform/runtime/case_blind.h"

namespace rt {

std::vector<std::pair<std::string, Value>>::const_iterator Object::find_in_bag(
    std::string_view name) const {
    return std::find_if(bag_.begin(), bag_.end(),
                        [&](const auto& entry) { return same_name(entry.first, name); });
}

bool Object::has_property(std::string_view name) const {
    return find_in_bag(name) != bag_.end();
}

Value Object::get_property(std::string_view name) const {
    const auto it = find_in_bag(name);
    return it == bag_.end() ? Value() : it->second;
}

bool Object::set_property(std::string_view name, Value v) {
    const auto it = find_in_bag(name);
    if (it == bag_.end()) return false;
    bag_[static_cast<size_t>(it - bag_.begin())].second = std::move(v);
    return true;
}

bool Object::add_property(std::string_view name, Value initial) {
    if (has_property(name)) return false;
    bag_.emplace_back(std::string(name), std::move(initial));
    return true;
}

std::vector<std::string> Object::added_properties() const {
    std::vector<std::string> names;
    names.reserve(bag_.size());
    for (const auto& entry : bag_) names.push_back(entry.first);
    return names;
}

bool Object::has_method_code(std::string_view) const {
    return false;
}

}  // namespace rt
