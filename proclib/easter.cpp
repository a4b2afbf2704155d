// Easter Sunday.
#include "proclib/easter.h"

#include "proclib/arguments.h"
#include "proclib/date_values.h"

namespace proclib {

namespace {

// Computes Easter Sunday as a day counted from the start of March and carries it into April when
// it passes 31; 2024 gives d = 4, e = 5 and March 31.
constexpr int kFirstYear = 1900, kLastYear = 2099;
constexpr int kM = 24, kN = 5;  // Gauss's constants for those years

}  // namespace

rt::Date jOstern(const rt::Value& tvyear) {
    int year = 0;
    if (is_number(tvyear))
        year = int(whole_or(tvyear, 0));
    else if (tvyear.is_date_kind())
        year = date_of(tvyear).year();
    if (year < kFirstYear || year > kLastYear) return {};
    int a = year % 4, b = year % 7, c = year % 19;
    int d = (19 * c + kM) % 30;
    int e = (2 * a + 4 * b + 6 * d + kN) % 7;
    // This is 1 only for the latest results, moving them a week earlier: 1954 has d = 28, e = 6
    // and gets April 18, not 25.
    int f = (c + 11 * d + 22 * e) / 451;
    int march = 22 + d + e - 7 * f;
    if (march > 31) return rt::Date::from_ymd(year, 4, d + e - 7 * f - 9).value_or(rt::Date());
    return rt::Date::from_ymd(year, 3, march).value_or(rt::Date());
}

}  // namespace proclib
