// A text box's value as text and back, in the value's own kind: numbers by
// the point and separator settings, dates and date-times by the date setting,
// logicals as T/Y or F/N (with or without points), any other value as text.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace ui {

// The text a box shows for the value when no picture shapes it.
std::string value_text(const rt::Value& v);

// What was typed, read in the kind of the value the box holds (like). A text
// that names no date, date-time or logical leaves that value as it is.
rt::Value typed_value(std::string_view text, const rt::Value& like);

}  // namespace ui
