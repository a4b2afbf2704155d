// Date functions: today and now, the date parts, steps by months, and the
// date texts (DTOS for keys, DTOC/CTOD/TTOC/CTOT by the date setting).
#include <array>
#include <cstdio>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/date_text.h"

namespace expr {

namespace {

// Implements the date and time functions and lists them in one table, which the library index
// reads through date_functions(). Each body takes its arguments through the typed accessors of
// Call, so a value of the wrong kind fails before any date work begins. Numeric parts are
// range-checked by part(), and the runtime's date types then decide whether the combination
// exists. Empty dates are handled before names are looked up or weekdays computed.
[[noreturn]] void bad_argument() {
    fail(rt::kErrInvalidArgument);
}

constexpr std::array<const char*, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

int part(const Call& c, size_t i, int low, int high) {
    const int64_t n = c.whole(i);
    // The range is tested on the 64-bit value, so the cast to int cannot lose anything.
    if (n < low || n > high) bad_argument();
    return static_cast<int>(n);
}

rt::Value date_fn(Call& c) {
    if (c.count() == 0) return rt::Value(rt::today());
    // The table allows zero to three arguments, so one or two get past the parser's count check
    // and are refused here.
    if (c.count() != 3) bad_argument();
    const auto d = rt::Date::from_ymd(part(c, 0, 1, 9999), part(c, 1, 1, 12), part(c, 2, 1, 31));
    // part() accepts day 31 in every month; a date such as 31 April is refused at this point.
    if (!d) bad_argument();
    return rt::Value(*d);
}

rt::Value datetime_fn(Call& c) {
    if (c.count() == 0) return rt::Value(rt::now());
    if (c.count() < 3) bad_argument();
    // Hour, minute and second may be left out from the right and then count as 0.
    const auto t = rt::DateTime::from_parts(
        part(c, 0, 1, 9999), part(c, 1, 1, 12), part(c, 2, 1, 31), c.has(3) ? part(c, 3, 0, 23) : 0,
        c.has(4) ? part(c, 4, 0, 59) : 0, c.has(5) ? part(c, 5, 0, 59) : 0);
    if (!t) bad_argument();
    return rt::Value(*t);
}

std::string clock_text(int seconds_of_day) {
    char buf[16];
    // For example, 3725 seconds give 01:02:05: 3725 / 3600 is 1, 3725 / 60 is 62 and 62 % 60 is 2,
    // and 3725 % 60 is 5.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds_of_day / 3600,
                  seconds_of_day / 60 % 60, seconds_of_day % 60);
    return buf;
}

// TIME(): "hh:mm:ss"; with an argument the hundredths follow.
rt::Value time_fn(Call& c) {
    // The clock is read once, so the seconds and the hundredths belong to the same instant.
    const rt::ClockReading r = rt::read_clock();
    std::string t = clock_text(r.at.seconds_of_day());
    if (c.has(0)) {
        char buf[16];
        // Integer division cuts rather than rounds: 987 milliseconds give .98, and the result
        // stays within two digits.
        std::snprintf(buf, sizeof buf, ".%02d", r.millisecond / 10);
        t += buf;
    }
    return rt::Value(std::move(t));
}

rt::Value dtos_fn(Call& c) {
    return rt::Value(c.date(0).to_dtos());
}

rt::Value dtoc_fn(Call& c) {
    if (c.has(1) && c.whole(1) == 1) return rt::Value(c.date(0).to_dtos());
    return rt::Value(rt::date_text(c.date(0)));
}

rt::Value ctod_fn(Call& c) {
    // A text that cannot be read as a date gives the empty date, not a fault.
    return rt::Value(rt::read_date_text(c.text(0)).value_or(rt::Date()));
}

rt::Value ctot_fn(Call& c) {
    return rt::Value(rt::read_datetime_text(c.text(0)).value_or(rt::DateTime()));
}

rt::Value ttoc_fn(Call& c) {
    const rt::DateTime t = c.datetime(0);
    const int64_t form = c.has(1) ? c.whole(1) : 0;
    if (form == 1) {
        // Fourteen blanks match the width of a filled result, eight date digits and six time
        // digits, so keys keep one length.
        if (t.is_empty()) return rt::Value(std::string(14, ' '));
        // The colon at 5 goes before the one at 2, because removing the earlier one would shift
        // the later: 13:45:09 becomes 13:4509, then 134509.
        return rt::Value(t.date().to_dtos() +
                         clock_text(t.seconds_of_day()).erase(5, 1).erase(2, 1));
    }
    const std::string full = rt::datetime_text(t);
    if (form == 2) {
        const size_t date_length = rt::date_text(t.date()).size();
        // The time part starts one separator after the date. With a date text of 10 characters it
        // begins at position 11; a full text no longer than the date has no time part.
        return rt::Value(full.size() > date_length ? full.substr(date_length + 1) : std::string());
    }
    return rt::Value(full);
}

rt::Value ttod_fn(Call& c) {
    return rt::Value(c.date(0));
}
rt::Value dtot_fn(Call& c) {
    return rt::Value(c.datetime(0));
}

rt::Value year_fn(Call& c) {
    return whole_number(c.date(0).year());
}
rt::Value month_fn(Call& c) {
    return whole_number(c.date(0).month());
}
rt::Value day_fn(Call& c) {
    return whole_number(c.date(0).day());
}

rt::DateTime time_arg(const Call& c) {
    // A plain date is refused here, whereas Call::datetime() would take it as midnight.
    if (c.arg(0).kind() != rt::Kind::DateTime) bad_argument();
    return c.arg(0).as_datetime();
}

rt::Value hour_fn(Call& c) {
    return whole_number(time_arg(c).hour());
}
rt::Value minute_fn(Call& c) {
    return whole_number(time_arg(c).minute());
}
rt::Value sec_fn(Call& c) {
    return whole_number(time_arg(c).second());
}

// DOW(date[, first day]): 1 for the first day of the week, Sunday unless given.
rt::Value dow_fn(Call& c) {
    const rt::Date d = c.date(0);
    const int first = c.has(1) ? part(c, 1, 0, 7) : 1;
    if (d.is_empty()) return whole_number(0);
    // Adding 7 keeps the remainder from going negative, and a first day of 0 counts as 1. With
    // weeks starting on Monday (2), Sunday (1) gives (1 - 2 + 7) % 7 + 1 = 7 and Monday gives 1.
    return whole_number((d.dow() - std::max(first, 1) + 7) % 7 + 1);
}

rt::Value cdow_fn(Call& c) {
    const rt::Date d = c.date(0);
    // The test for an empty date must come first, because dow() - 1 is used as an array index
    // without a bounds check.
    return rt::Value(d.is_empty() ? "" : kDays[static_cast<size_t>(d.dow() - 1)]);
}

rt::Value cmonth_fn(Call& c) {
    const rt::Date d = c.date(0);
    return rt::Value(d.is_empty() ? "" : kMonths[static_cast<size_t>(d.month() - 1)]);
}

rt::Value gomonth_fn(Call& c) {
    const int64_t months = c.whole(1);
    if (c.arg(0).kind() == rt::Kind::DateTime) {
        const rt::DateTime t = c.arg(0).as_datetime();
        // The months move only the date; the time of day is carried over unchanged.
        return rt::Value(rt::DateTime::from_date(t.date().add_months(months), t.seconds_of_day()));
    }
    return rt::Value(c.date(0).add_months(months));
}

// TIME is the one entry that does not turn a null argument into a null result: its body only asks
// whether an argument is present.
constexpr std::array kDate{
    Builtin{"DATE", 0, 3, true, date_fn},       Builtin{"DATETIME", 0, 6, true, datetime_fn},
    Builtin{"TIME", 0, 1, false, time_fn},      Builtin{"DTOS", 1, 1, true, dtos_fn},
    Builtin{"DTOC", 1, 2, true, dtoc_fn},       Builtin{"CTOD", 1, 1, true, ctod_fn},
    Builtin{"TTOC", 1, 2, true, ttoc_fn},       Builtin{"CTOT", 1, 1, true, ctot_fn},
    Builtin{"TTOD", 1, 1, true, ttod_fn},
    Builtin{"DTOT", 1, 1, true, dtot_fn},       Builtin{"YEAR", 1, 1, true, year_fn},
    Builtin{"MONTH", 1, 1, true, month_fn},     Builtin{"DAY", 1, 1, true, day_fn},
    Builtin{"HOUR", 1, 1, true, hour_fn},       Builtin{"MINUTE", 1, 1, true, minute_fn},
    Builtin{"SEC", 1, 1, true, sec_fn},         Builtin{"DOW", 1, 2, true, dow_fn},
    Builtin{"CDOW", 1, 1, true, cdow_fn},       Builtin{"CMONTH", 1, 1, true, cmonth_fn},
    Builtin{"GOMONTH", 2, 2, true, gomonth_fn},
};

}  // namespace

std::span<const Builtin> date_functions() {
    return kDate;
}

}  // namespace expr
