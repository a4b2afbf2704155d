// Date and date-time differences.
#include "proclib/date_difference.h"

#include <cmath>
#include <string>

#include "platform/runtime/codepage.h"
#include "proclib/arguments.h"
#include "proclib/date_time.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"

namespace proclib {

namespace {

// Measures the distance between two values in two ways. Time_Diff works on elapsed seconds and
// scales them to the unit picked by the flags, so it can give fractions. DatumDiff counts by the
// calendar: it orders the two values, moves the earlier date forward by whole years or months
// where asked, and counts what is left, putting the sign back at the end.
constexpr int kUnitMask = 3;
constexpr int kAbsolute = 8;
constexpr int kWhole = 16;
// Indexed by the two lowest flag bits, so the order is fixed: flags 26 = 16 + 8 + 2 gives whole,
// absolute minutes.
constexpr double kUnitSeconds[] = {86400, 3600, 60, 1};

rt::DateTime joined(const rt::Value& v, const rt::Value& time) {
    return v.kind() == rt::Kind::DateTime ? v.as_datetime() : DATE2DT(v, time);
}

// Numbers months without a break across years: December 2023 is 24288, January 2024 is 24289.
int64_t month_index(rt::Date d) {
    return int64_t(d.year()) * 12 + d.month();
}

}  // namespace

double Time_Diff(const rt::Value& tnflags, const rt::Value& tvfirst, const rt::Value& tcfirsttime,
                 const rt::Value& tvsecond, const rt::Value& tcsecondtime) {
    if (isEMPTY(tvfirst) || isEMPTY(tvsecond)) return 0;
    rt::DateTime first = joined(tvfirst, tcfirsttime), second = joined(tvsecond, tcsecondtime);
    if (first.is_empty() || second.is_empty()) return 0;
    int64_t flags = whole_or(tnflags, 0);
    double d = double(first.seconds_between(second));
    if (flags & kAbsolute) d = std::fabs(d);
    d /= kUnitSeconds[flags & kUnitMask];
    // Cuts toward zero: -90 minutes in hours is -1.5 and becomes -1.
    if (flags & kWhole) d = std::trunc(d);
    return d;
}

int64_t DatumDiff(const rt::Value& tvfirst, const rt::Value& tvsecond, const rt::Value& tcunit,
                  const rt::Value& tlrest, const rt::Value& tlsign) {
    if (isEMPTY(tvfirst) || isEMPTY(tvsecond)) return 0;
    std::string unit = rt::upper(text_or_empty(tcunit));
    if (unit.empty()) unit = "D";
    rt::DateTime first = datetime_of(tvfirst), second = datetime_of(tvsecond);
    const int sign = is_true(tlsign) && first > second ? -1 : 1;
    rt::DateTime earlier = std::min(first, second), later = std::max(first, second);
    // From 1 March 18:00 to 3 March 06:00 the dates are two days apart, but one full day has
    // passed.
    const int64_t day_short = earlier.seconds_of_day() > later.seconds_of_day() ? 1 : 0;
    rt::Date a = earlier.date(), b = later.date();
    const bool rest = is_true(tlrest);

    int64_t years = 0, months = 0;
    if (unit == "J" || (unit == "M" && rest)) {
        years = b.year() - a.year();
        // The anniversary is not reached yet: 15 May 2000 to 14 May 2024 gives 23, not 24.
        if (b < a.add_months(years * 12)) --years;
        a = a.add_months(years * 12);
    }
    // Days with tlrest skip the step for years, because the month count already spans them. From
    // 20 January to 10 March 2023 two months shrink to one, the start moves to 20 February, and 18
    // days remain.
    if (unit == "M" || (unit == "D" && rest)) {
        months = month_index(b) - month_index(a);
        if (b.day() < a.day()) --months;
        a = a.add_months(months);
    }
    if (unit == "J") return sign * years;
    if (unit == "M") return sign * months;
    if (unit == "D") return sign * (a.days_between(b) - day_short);
    return 0;
}

}  // namespace proclib
