/*
 * Computes the Count property from the item vector on each read, so it cannot go stale; other
 * names go to Object.
 */
#include "platform/runtime/collection.h"

#include "platform/runtime/case_blind.h"

namespace rt {

bool Collection::has_property(std::string_view name) const {
    return same_name(name, "Count") || Object::has_property(name);
}

Value Collection::get_property(std::string_view name) const {
    if (same_name(name, "Count")) return Value(int64_t(items_.size()));
    return Object::get_property(name);
}

}  // namespace rt
