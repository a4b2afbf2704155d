// Dates and date-times as the date procedures take their arguments: a date
// counts as its midnight where a date-time is wanted, a date-time as its day
// where a date is; a value of any other kind counts as the empty one.
#pragma once

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

rt::Date date_of(const rt::Value& v);
rt::DateTime datetime_of(const rt::Value& v);
// The date-time as a value of the kind the caller asked for: its day as a date
// when as_date, else the date-time itself.
rt::Value date_or_datetime(rt::DateTime t, bool as_date);

}  // namespace proclib
