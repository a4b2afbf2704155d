// Arguments: values passed, and the variables passed by reference.
#include "platform/runtime/arguments.h"

#include "platform/runtime/variables.h"

namespace rt {

// Keeps a call's arguments in order, each with its value, the variable it refers to and a mark for
// having been set. set only marks the item; the variable store changes when write_back runs.
Arguments::Arguments(std::vector<Value> by_value) {
    items_.reserve(by_value.size());
    for (Value& v : by_value) add(std::move(v));
}

void Arguments::add(Value v) {
    items_.push_back({std::move(v), {}});
}

void Arguments::add_reference(std::string_view variable, Value current) {
    items_.push_back({std::move(current), std::string(variable)});
}

const Value& Arguments::operator[](size_t i) const {
    // Static, so the reference handed out for an omitted argument stays valid.
    static const Value omitted(false);
    return passed(i) ? items_[i].value : omitted;
}

void Arguments::set(size_t i, Value v) {
    Item& item = items_.at(i);
    item.value = std::move(v);
    item.set = true;
}

void Arguments::write_back() const {
    for (const Item& item : items_)
        if (item.set && !item.variable.empty()) variables().set(item.variable, item.value);
}

Arguments Arguments::from(size_t first) const {
    Arguments rest;
    if (first < items_.size()) rest.items_.assign(items_.begin() + long(first), items_.end());
    // Copies start unmarked, so the new list writes back only what is set through it.
    for (Item& item : rest.items_) item.set = false;
    return rest;
}

}  // namespace rt
