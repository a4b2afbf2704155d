// Collection: the language's collection object, its items in the order they
// were added, counted by its Count property.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/object.h"

namespace rt {

class Collection : public Object {
public:
    std::vector<std::string> class_chain() const override { return {"collection"}; }

    void add(Value item) { items_.push_back(std::move(item)); }
    size_t count() const { return items_.size(); }
    // 1-based; an index out of range throws std::out_of_range.
    const Value& item(size_t index) const { return items_.at(index - 1); }

    bool has_property(std::string_view name) const override;
    Value get_property(std::string_view name) const override;

private:
    std::vector<Value> items_;
};

}  // namespace rt
