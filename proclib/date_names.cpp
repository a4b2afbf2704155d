// Weekday and month names.
#include "proclib/date_names.h"

#include <array>
#include <optional>

#include "proclib/arguments.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"

namespace proclib {

namespace {

// The order of these four tables is the index used below: Monday and January stand at 0, so a name
// is found at its 1-based number less one.
constexpr std::array<std::string_view, 7> kShortDays{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr std::array<std::string_view, 7> kLongDays{"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                    "Freitag", "Samstag",  "Sonntag"};
constexpr std::array<std::string_view, 12> kShortMonths{"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
constexpr std::array<std::string_view, 12> kLongMonths{
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Short (false) or long (true); nullopt for a form number other than 0 and 1.
std::optional<bool> long_form(const rt::Value& form) {
    // This test has to come before the one for logicals, which answers long without reading the
    // logical's value.
    if (omitted(form)) return false;
    if (form.kind() == rt::Kind::Logical) return true;
    if (!is_number(form)) return std::nullopt;
    // The number is compared as it is, without rounding, so 1.5 is refused like 2.
    double n = form.as_number();
    if (n == 0) return false;
    if (n == 1) return true;
    return std::nullopt;
}

}  // namespace

// Turns a count that starts with Sunday as 1 into one that starts with Monday: Sunday gives (1 +
// 5) % 7 + 1 = 7, Monday (2 + 5) % 7 + 1 = 1.
int weekday_number(rt::Date d) {
    return (d.dow() + 5) % 7 + 1;
}

std::string_view weekday_name(rt::Date d, bool long_form) {
    // The empty date has to leave here, before a table index is made from it. The views returned
    // point into string literals, so they stay valid for the whole run.
    if (d.is_empty()) return {};
    return (long_form ? kLongDays : kShortDays)[size_t(weekday_number(d) - 1)];
}

std::string_view month_name(rt::Date d, bool long_form) {
    if (d.is_empty()) return {};
    return (long_form ? kLongMonths : kShortMonths)[size_t(d.month() - 1)];
}

std::string Wochentag(const rt::Value& tddate, const rt::Value& tnform) {
    std::optional<bool> form = long_form(tnform);
    // A value that is neither a date nor a date-time can pass this test; date_of then makes it the
    // empty date, and weekday_name answers that with an empty name.
    if (isEMPTY(tddate) || !form) return {};
    return std::string(weekday_name(date_of(tddate), *form));
}

std::string jCMonth(const rt::Value& tddate, const rt::Value& tnform) {
    std::optional<bool> form = long_form(tnform);
    if (isEMPTY(tddate) || !form) return {};
    return std::string(month_name(date_of(tddate), *form));
}

}  // namespace proclib
