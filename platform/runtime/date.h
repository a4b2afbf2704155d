// Calendar dates and date-times of the application language.
//
// A Date is a day number (the Julian day number, as the table files store it)
// with 0 as the empty date; a DateTime is a day number plus seconds of the day.
// The empty value of each compares lower than every real value. Years run from
// 1 to 9999 on the proleptic Gregorian calendar. Both storage forms of the table
// files live here: the 8-character "YYYYMMDD" text of D fields and the 8-byte
// day-number-plus-milliseconds form of T fields.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Date {
public:
    constexpr Date() = default;                                         // the empty date
    static constexpr int32_t first_julian = 1721426;                    // 1 January 1
    static constexpr int32_t last_julian = 5373484;                     // 31 December 9999
    static std::optional<Date> from_ymd(int year, int month, int day);  // nullopt when invalid
    // Takes the number as it is; callers reading files check it against the range.
    static constexpr Date from_julian(int32_t jdn) { return Date(jdn); }

    bool is_empty() const { return jdn_ == 0; }
    int32_t julian() const { return jdn_; }
    int year() const;  // year, month, day and dow are 0 for the empty date
    int month() const;
    int day() const;
    int dow() const;  // 1 Sunday .. 7 Saturday

    // Day and month steps; month steps clamp to the month's last day. A step
    // that leaves years 1..9999 gives the empty date; the empty date stays empty.
    Date add_days(int64_t days) const;
    Date add_months(int64_t months) const;
    int64_t days_between(Date other) const;  // other - this

    // D field storage: "YYYYMMDD"; blanks or zeros read as empty, anything else
    // unreadable gives nullopt.
    static std::optional<Date> from_dtos(std::string_view text);
    std::string to_dtos() const;  // 8 blanks for the empty date

    static bool is_leap_year(int year);
    static int days_in_month(int year, int month);

    auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(int32_t jdn) : jdn_(jdn) {}
    int32_t jdn_ = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;  // the empty date-time
    static std::optional<DateTime> from_parts(int year, int month, int day, int hour = 0,
                                              int minute = 0, int second = 0);
    static DateTime from_date(Date d, int32_t seconds_of_day = 0);  // empty date gives empty

    bool is_empty() const { return date_.is_empty(); }
    Date date() const { return date_; }
    int32_t seconds_of_day() const { return secs_; }
    int hour() const { return secs_ / 3600; }
    int minute() const { return secs_ / 60 % 60; }
    int second() const { return secs_ % 60; }

    DateTime add_seconds(int64_t seconds) const;  // rolls over into the next or previous day
    int64_t seconds_between(DateTime other) const;

    // T field storage: day number (int32 LE) then milliseconds of the day (int32 LE);
    // day 0 is empty. Milliseconds are rounded to the second.
    static std::optional<DateTime> from_storage(const unsigned char bytes[8]);
    void to_storage(unsigned char bytes[8]) const;

    auto operator<=>(const DateTime&) const = default;

private:
    static DateTime make(Date d, int32_t secs);  // secs within the day

    Date date_;
    int32_t secs_ = 0;
};

}  // namespace rt
