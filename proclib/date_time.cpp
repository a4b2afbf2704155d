// Building and moving date-times.
#include "proclib/date_time.h"

#include "proclib/arguments.h"
#include "proclib/current_date.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"
#include "proclib/time_text.h"

namespace proclib {

namespace {

constexpr int kDaySeconds = 86400;

// A value out of range becomes 0 and is not moved to the nearest bound, so minute 75 counts as 0
// and not as 59.
int within(int value, int high) {
    return value >= 0 && value <= high ? value : 0;
}

rt::DateTime without_seconds(rt::DateTime t) {
    return t.add_seconds(-t.second());
}

}  // namespace

rt::DateTime DATE2DT(const rt::Value& tddate, const rt::Value& tctime) {
    if (isEMPTY(tddate)) return {};
    rt::Date d = date_of(tddate);
    // Each part is checked on its own, so a bad hour does not discard the minute: hour 25 with
    // minute 30 gives 00:30.
    TimeParts t = time_parts(six_places(tctime, ' '));
    return rt::DateTime::from_parts(d.year(), d.month(), d.day(), within(t.hour, 23),
                                    within(t.minute, 59), within(t.second, 59))
        .value_or(rt::DateTime());
}

// Adds the time to midnight as a count of seconds. Unlike DATE2DT it does not limit the parts, so
// an excess carries on: "23:50" with 20 more minutes is 82800 + 70 * 60 = 87000 seconds, 00:10 on
// the next day. Negative minutes move back in the same way.
rt::DateTime mktime(const rt::Value& tddate, const rt::Value& tctime, const rt::Value& tnminutes,
                    const rt::Value& tlcap) {
    rt::Date d = date_of(tddate);
    if (d.is_empty()) return {};
    TimeParts t = time_parts(Zeitform(tctime));
    int64_t minutes = int64_t(t.minute) + whole_or(tnminutes, 0);
    rt::DateTime at =
        rt::DateTime::from_date(d).add_seconds(int64_t(t.hour) * 3600 + minutes * 60 + t.second);
    if (is_true(tlcap)) {
        // The current time is fetched only when the cap is asked for. If it comes back empty, the
        // result stays uncapped.
        rt::DateTime now = datetime_of(jAktDATE(rt::Value(2)));
        if (!now.is_empty() && at > now) return now;
    }
    return at;
}

rt::DateTime jGomonthT(const rt::Value& ttdatetime, const rt::Value& tnmonths) {
    rt::DateTime t = datetime_of(ttdatetime);
    // Only the day is moved by months; the seconds of the day are set aside and put back on the
    // new date.
    rt::Date moved = t.date().add_months(whole_or(tnmonths, 0));
    return rt::DateTime::from_date(moved, t.seconds_of_day());
}

rt::DateTime jStartOfDay(const rt::Value& ttdatetime) {
    return rt::DateTime::from_date(date_of(ttdatetime));
}

rt::DateTime jEndOfDay(const rt::Value& ttdatetime) {
    // The last second counted from midnight is 86399, which is 23:59:59.
    return rt::DateTime::from_date(date_of(ttdatetime), kDaySeconds - 1);
}

bool jIsTime(const rt::Value& ttdatetime) {
    return datetime_of(ttdatetime).seconds_of_day() != 0;
}

rt::DateTime jT2DHM(const rt::Value& ttdatetime) {
    return without_seconds(datetime_of(ttdatetime));
}

rt::DateTime jRemSec(const rt::Value& ttdatetime) {
    // The kind has to be tested before datetime_of, which would turn a date into its midnight and
    // give the same result as jT2DHM.
    if (ttdatetime.kind() != rt::Kind::DateTime) return {};
    return without_seconds(datetime_of(ttdatetime));
}

}  // namespace proclib
