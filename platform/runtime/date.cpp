// Calendar arithmetic on Julian day numbers and the two table storage forms.
//
// The conversions are the integer ones of the proleptic Gregorian calendar;
// every step that would leave years 1..9999 gives the empty value instead.
#include "platform/runtime/date.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace rt {

namespace {

constexpr int64_t seconds_per_day = 86400;

// Counts years from March, so a leap day comes last in its year and (153 * m + 2) / 5 gives the
// days before month m: 0 for March, 31 for April. January and February belong to the year before
// (a = 1). For 1 January 1, y is 4800 and m is 10, and the sum is 1721426, which is first_julian.
int32_t julian_of(int year, int month, int day) {
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

struct Ymd {
    int year, month, day;
};

// Undoes julian_of: b is the century, d the year within it, e the day of the March-based year and
// m its month from 0. m / 10 is 1 for January and February, which moves them into the next
// calendar year. The 64-bit steps keep 4 * a from overflowing, since from_julian takes numbers
// unchecked.
Ymd ymd_of(int32_t jdn) {
    const int64_t a = int64_t{jdn} + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    return {static_cast<int>(100 * b + d - 4800 + m / 10), static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

// Takes 64 bits so that a caller can test a sum before narrowing it to int32_t.
bool in_range(int64_t jdn) {
    return jdn >= Date::first_julian && jdn <= Date::last_julian;
}

int32_t read_le32(const unsigned char* p) {
    // Widening each byte to unsigned first keeps the shift by 24 clear of a sign bit.
    const uint32_t u =
        uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    return static_cast<int32_t>(u);
}

void write_le32(unsigned char* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

}  // namespace

bool Date::is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

std::optional<Date> Date::from_ymd(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month))
        return std::nullopt;
    return Date(julian_of(year, month, day));
}

int Date::year() const {
    return is_empty() ? 0 : ymd_of(jdn_).year;
}
int Date::month() const {
    return is_empty() ? 0 : ymd_of(jdn_).month;
}
int Date::day() const {
    return is_empty() ? 0 : ymd_of(jdn_).day;
}
int Date::dow() const {
    // Day 1721426, 1 January 1, gives 1721427 % 7 + 1 = 2, a Monday.
    return is_empty() ? 0 : (jdn_ + 1) % 7 + 1;
}

Date Date::add_days(int64_t days) const {
    if (is_empty()) return {};
    const int64_t target = int64_t{jdn_} + days;
    return in_range(target) ? Date(static_cast<int32_t>(target)) : Date();
}

Date Date::add_months(int64_t months) const {
    if (is_empty()) return {};
    const Ymd d = ymd_of(jdn_);
    // Months count from year 0, so 12 is January of year 1 and 120000 would be January of year
    // 10000. 31 January 2023 plus one month gives 24277: year 2023, remainder 1, so February, and
    // the day drops to 28.
    const int64_t total = int64_t{d.year} * 12 + (d.month - 1) + months;
    if (total < 12 || total >= 10000 * 12) return {};
    const int year = static_cast<int>(total / 12);
    const int month = static_cast<int>(total % 12) + 1;
    const int day = std::min(d.day, days_in_month(year, month));
    return Date(julian_of(year, month, day));
}

int64_t Date::days_between(Date other) const {
    if (is_empty() || other.is_empty()) return 0;
    return int64_t{other.jdn_} - jdn_;
}

std::optional<Date> Date::from_dtos(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    // Must come before the digit loop, which refuses blanks, and before from_ymd, which refuses
    // year 0.
    if (text.find_first_not_of(" 0") == std::string_view::npos) return Date();
    int parts[3] = {0, 0, 0};
    static constexpr int widths[] = {4, 2, 2};
    size_t pos = 0;
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < widths[p]; ++i, ++pos) {
            const char c = text[pos];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    return from_ymd(parts[0], parts[1], parts[2]);
}

std::string Date::to_dtos() const {
    if (is_empty()) return std::string(8, ' ');
    const Ymd d = ymd_of(jdn_);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

std::optional<DateTime> DateTime::from_parts(int year, int month, int day, int hour, int minute,
                                             int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const auto d = Date::from_ymd(year, month, day);
    if (!d) return std::nullopt;
    return from_date(*d, hour * 3600 + minute * 60 + second);
}

// Going through add_seconds lets a count outside 0..86399 roll into a neighbouring day.
DateTime DateTime::from_date(Date d, int32_t seconds_of_day) {
    return make(d, 0).add_seconds(seconds_of_day);
}

DateTime DateTime::make(Date d, int32_t secs) {
    DateTime t;
    t.date_ = d;
    // The default comparison looks at the seconds too, so they must be 0 for all empty values to
    // be equal.
    t.secs_ = d.is_empty() ? 0 : secs;
    return t;
}

DateTime DateTime::add_seconds(int64_t seconds) const {
    if (is_empty()) return {};
    // Works on one count of seconds since day 0: 23:59:59 plus 2 leaves a remainder of 1 and the
    // day one higher.
    const int64_t total = int64_t{date_.julian()} * seconds_per_day + secs_ + seconds;
    int64_t day = total / seconds_per_day;
    int64_t secs = total % seconds_per_day;
    if (secs < 0) {
        secs += seconds_per_day;
        --day;
    }
    if (!in_range(day)) return {};
    return make(Date::from_julian(static_cast<int32_t>(day)), static_cast<int32_t>(secs));
}

int64_t DateTime::seconds_between(DateTime other) const {
    if (is_empty() || other.is_empty()) return 0;
    return date_.days_between(other.date_) * seconds_per_day + other.secs_ - secs_;
}

std::optional<DateTime> DateTime::from_storage(const unsigned char bytes[8]) {
    static constexpr unsigned char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // Read as a number, four blanks would be a day far out of range and give nullopt, so this test
    // comes first.
    if (std::memcmp(bytes, blanks, 8) == 0) return DateTime();
    const int32_t day = read_le32(bytes);
    const int32_t ms = read_le32(bytes + 4);
    if (day == 0) return DateTime();
    if (!in_range(day) || ms < 0 || ms >= seconds_per_day * 1000) return std::nullopt;
    // Rounding can reach the next midnight: 86399500 ms becomes 86400 seconds, which add_seconds
    // turns into 0:00:00 of the following day.
    return make(Date::from_julian(day), 0).add_seconds((int64_t{ms} + 500) / 1000);
}

void DateTime::to_storage(unsigned char bytes[8]) const {
    write_le32(bytes, date_.julian());
    // At most 86399000, which fits int32_t. An empty value is written as eight zero bytes, which
    // from_storage reads back as empty.
    write_le32(bytes + 4, is_empty() ? 0 : secs_ * 1000);
}

}  // namespace rt
