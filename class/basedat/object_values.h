// Reading and writing the run-time values the framework keeps on objects:
// numbers and logicals by name that may be missing, and recorded values that
// are added on first use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace basedat {

// The property's number when it exists and holds a non-null number.
std::optional<double> number_of(const rt::Object& o, std::string_view name);
// The property's logical when it exists and holds a non-null logical.
std::optional<bool> logical_of(const rt::Object& o, std::string_view name);
// The property's logical, false when it is missing or no logical.
bool flag_of(const rt::Object& o, std::string_view name);
// The object a value holds; nullptr for any other value and for .NULL.
rt::ObjectRef object_in(const rt::Value& v);
// The property's text when it exists and holds a non-null text, else "".
std::string text_of(const rt::Object& o, std::string_view name);
// Adds the property with the value, or sets it when it exists.
void put(rt::Object& o, std::string_view name, rt::Value v);

}  // namespace basedat
