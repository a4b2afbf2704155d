// jOstern: the date of Easter Sunday by Gauss's rule, with the constants of
// the years 1900 to 2099.
#pragma once

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

// The year as a number (its integer part), or the year of a date or
// date-time; the empty date for any other argument and for years outside
// 1900-2099.
rt::Date jOstern(const rt::Value& tvyear);

}  // namespace proclib
