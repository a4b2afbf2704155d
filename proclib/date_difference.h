// Differences of dates and date-times: Time_Diff in days, hours, minutes or
// seconds, DatumDiff in completed years, months or days.
#pragma once

#include <cstdint>

#include "platform/runtime/value.h"

namespace proclib {

// Second minus first. A date is joined with its time text by DATE2DT, a
// date-time is taken as it is. Flags: & 3 the unit (0 days, 1 hours,
// 2 minutes, 3 seconds), 8 the absolute value, 16 the integer part. 0 when
// either value is empty.
double Time_Diff(const rt::Value& tnflags, const rt::Value& tvfirst, const rt::Value& tcfirsttime,
                 const rt::Value& tvsecond, const rt::Value& tcsecondtime);

// Completed years ("J"), months ("M") or days ("D", the default) from the
// earlier to the later value; a time of day that has not come round again
// takes a day off. With tlrest "M" gives the months after the years and "D"
// the days after the months; with tlsign the result is negative when the first
// value is the later. 0 when either value is empty or for another unit.
int64_t DatumDiff(const rt::Value& tvfirst, const rt::Value& tvsecond, const rt::Value& tcunit = {},
                  const rt::Value& tlrest = {}, const rt::Value& tlsign = {});

}  // namespace proclib
