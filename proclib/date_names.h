// The German names of the weekdays (Monday first) and the months, short and
// long.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

// Monday 1 to Sunday 7.
int weekday_number(rt::Date d);
std::string_view weekday_name(rt::Date d, bool long_form);
std::string_view month_name(rt::Date d, bool long_form);

// The weekday of a date or date-time; form 0, left out or .F. short, 1 or
// .T. long. "" for an empty value or any other form.
std::string Wochentag(const rt::Value& tddate, const rt::Value& tnform = {});
// The month's name, in the forms of Wochentag.
std::string jCMonth(const rt::Value& tddate, const rt::Value& tnform = {});

}  // namespace proclib
