// Comparisons and range tests of dates and date-times, and the earliest of
// several.
//
// The comparison operators are "=", "==", "<", ">", "<=" and ">="; an
// operator text that is none of them, among them "<>" and "#", is rejected.
#pragma once

#include <source_location>
#include <vector>

#include "platform/runtime/value.h"

namespace proclib {

// The relation tcop between the two days at their times: 1 when it holds, 0
// when not, -1 for an empty date or a rejected operator. A time text that is
// not text counts as six blanks. A time that names no time of day (hour 24
// or more, minute or second 60 or more) raises the invalid-argument error
// (11); -1 after Continue.
int DATETIME_COMP(const rt::Value& tcop, const rt::Value& tdfirst, const rt::Value& tdsecond,
                  const rt::Value& tcfirsttime = {}, const rt::Value& tcsecondtime = {},
                  std::source_location where = std::source_location::current());

// The relation between two dates or date-times at a precision: 1 (or .T.)
// the days alone, 2 the minutes (with tlseconds the seconds), any other the
// values as they are. 1, 0 or -1 as DATETIME_COMP.
int DT_COMP(const rt::Value& tcop, const rt::Value& tvfirst, const rt::Value& tvsecond,
            const rt::Value& tvprecision = {}, const rt::Value& tlseconds = {});

// Whether the day lies within the bounds, bounds included; an empty upper
// bound is 31 December 9999. With tlblank an empty day is within.
bool BetweenDates(const rt::Value& tddate, const rt::Value& tdlower, const rt::Value& tdupper,
                  const rt::Value& tlblank = {});
// The same on whole date-times; an empty upper bound is 31 December 9999 23:59.
bool jBetweenTimes(const rt::Value& ttdatetime, const rt::Value& ttlower, const rt::Value& ttupper,
                   const rt::Value& tlblank = {});

// The earliest of the dates and date-times that are not empty (up to ten),
// as a date when tctype begins with "D" (either case), else as a date-time;
// 31 December 2999 23:59:59 when none is.
rt::Value MinDate(const rt::Value& tctype, const std::vector<rt::Value>& dates);

}  // namespace proclib
