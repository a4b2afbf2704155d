// The first and last day of a date's month or year.
#pragma once

#include <source_location>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

// The first day of the month of a date or date-time, with tlyear of its year.
// Any other argument raises the invalid-argument error (11); the empty date
// after Continue.
rt::Date jFirstDayOfMonth(const rt::Value& tddate, const rt::Value& tlyear = {},
                          std::source_location where = std::source_location::current());
// The last day of the month, with tlyear 31 December; as jFirstDayOfMonth
// for any other argument.
rt::Date jLastDayOfMonth(const rt::Value& tddate, const rt::Value& tlyear = {},
                         std::source_location where = std::source_location::current());

}  // namespace proclib
