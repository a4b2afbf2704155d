// Date-times built from a date and a time text, moved by minutes and months,
// and cut at the day's bounds or to the minute.
#pragma once

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace proclib {

// The day of tddate at the time tctime (hh:mm:ss, colons optional); an hour
// outside 0-23, a minute or second outside 0-59 counts as 0. The empty
// date-time for an empty date.
rt::DateTime DATE2DT(const rt::Value& tddate, const rt::Value& tctime = {});

// The midnight of tddate plus the time tctime and tnminutes more minutes,
// which may carry into the hours and days; with tlcap never later than now
// (jAktDATE kind 2). The empty date-time for an empty date.
rt::DateTime mktime(const rt::Value& tddate, const rt::Value& tctime = {},
                    const rt::Value& tnminutes = {}, const rt::Value& tlcap = {});

// The date-time moved by tnmonths (the month's last day where the day is
// missing), its time of day unchanged.
rt::DateTime jGomonthT(const rt::Value& ttdatetime, const rt::Value& tnmonths = {});

rt::DateTime jStartOfDay(const rt::Value& ttdatetime);  // midnight
rt::DateTime jEndOfDay(const rt::Value& ttdatetime);    // 23:59:59
bool jIsTime(const rt::Value& ttdatetime);              // a time of day other than midnight

// The date-time with its seconds set to 0; a date gives its midnight.
rt::DateTime jT2DHM(const rt::Value& ttdatetime);
// The same for a date-time; the empty date-time for any other kind.
rt::DateTime jRemSec(const rt::Value& ttdatetime);

}  // namespace proclib
