// A text box's value as text and back, in the value's own kind: numbers by
// the point and separator settings, dates and date-times by the date setting,
// logicals as T/Y or F/N (with or without points), any other value as text.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/settings.h"
#include "platform/runtime/value.h"

namespace ui {

// The settings a box with the DateFormat shows and reads its dates in: 0 the
// ones in force, 1 to 12 the formats of the DATE setting in their order
// (American, ANSI, British, French, German, Italian, Japan, Taiwan, USA, MDY,
// DMY, YMD) in the date mark of that format.
rt::Settings date_settings(int date_format);

// The text a box shows for the value when no picture shapes it; dates and
// date-times in the date settings s.
std::string value_text(const rt::Value& v, const rt::Settings& s = rt::settings());

// What was typed, read in the kind of the value the box holds (like). A text
// that names no date, date-time or logical leaves that value as it is.
rt::Value typed_value(std::string_view text, const rt::Value& like,
                      const rt::Settings& s = rt::settings());

}  // namespace ui
