// Month and year bounds.
#include "proclib/month_bounds.h"

#include "platform/runtime/error.h"
#include "proclib/arguments.h"
#include "proclib/date_values.h"

namespace proclib {

namespace {

// The date of the argument, the invalid-argument error for any other kind.
std::optional<rt::Date> date_argument(const rt::Value& v, std::source_location where) {
    return rt::guarded<rt::Date>(
        [&]() -> std::variant<rt::Date, rt::Fault> {
            if (!v.is_date_kind()) return rt::Fault(rt::kErrInvalidArgument);
            return date_of(v);
        },
        where);
}

}  // namespace

rt::Date jFirstDayOfMonth(const rt::Value& tddate, const rt::Value& tlyear,
                          std::source_location where) {
    std::optional<rt::Date> d = date_argument(tddate, where);
    if (!d || d->is_empty()) return {};
    return rt::Date::from_ymd(d->year(), is_true(tlyear) ? 1 : d->month(), 1).value_or(rt::Date());
}

rt::Date jLastDayOfMonth(const rt::Value& tddate, const rt::Value& tlyear,
                         std::source_location where) {
    std::optional<rt::Date> d = date_argument(tddate, where);
    if (!d || d->is_empty()) return {};
    // Counted from the month's own length: the month after December 9999 lies
    // off the calendar.
    const int month = is_true(tlyear) ? 12 : d->month();
    return rt::Date::from_ymd(d->year(), month, rt::Date::days_in_month(d->year(), month))
        .value_or(rt::Date());
}

}  // namespace proclib
