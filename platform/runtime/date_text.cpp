// Date and date-time texts in the date setting, written and read.
#include "platform/runtime/date_text.h"

#include <cctype>
#include <cstdio>

namespace rt {

namespace {

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Without the century 2024 becomes "24", which date_of would read back as 1924.
std::string year_text(int year, bool century) {
    char buf[16];
    if (century)
        std::snprintf(buf, sizeof buf, "%04d", year);
    else
        std::snprintf(buf, sizeof buf, "%02d", year % 100);
    return buf;
}

std::string join(const Settings& s, const std::string& d, const std::string& m,
                 const std::string& y) {
    const std::string sep(1, s.date_mark());
    switch (s.date_order()) {
        case DateOrder::Mdy:
            return m + sep + d + sep + y;
        case DateOrder::Dmy:
            return d + sep + m + sep + y;
        case DateOrder::Ymd:
            return y + sep + m + sep + d;
    }
    return {};
}

// Blanks digits and the letters of AM and PM but keeps separators and colons, so an empty value is
// as long as a real one in the same setting.
std::string blank_pattern(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if ((c >= '0' && c <= '9') || c == 'A' || c == 'P' || c == 'M') c = ' ';
    return out;
}

// The runs of digits of a text, at most `most` of them and four digits each;
// nullopt when there are more.
struct DigitGroups {
    // The lengths are kept because the value alone cannot tell "24" from "0024".
    int value[6] = {0, 0, 0, 0, 0, 0};
    int length[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
};

// Any character that is not a digit ends a group. "12.5.2024" gives the values 12, 5, 2024 and the
// lengths 2, 1, 4. most must not exceed 6, the size of the arrays: the count is checked against it
// before a new group is written.
std::optional<DigitGroups> digit_groups(std::string_view text, int most) {
    DigitGroups g;
    bool in_digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (!in_digits && ++g.count > most) return std::nullopt;
            in_digits = true;
            if (++g.length[g.count - 1] > 4) return std::nullopt;
            g.value[g.count - 1] = g.value[g.count - 1] * 10 + (c - '0');
        } else {
            in_digits = false;
        }
    }
    return g;
}

// The first three groups as day, month and year in the setting's order; a
// year of one or two digits is in the 1900s.
std::optional<Date> date_of(const DigitGroups& g, const Settings& s) {
    int day = 0, month = 0, year = 0, year_len = 0;
    switch (s.date_order()) {
        case DateOrder::Mdy:
            month = g.value[0], day = g.value[1], year = g.value[2], year_len = g.length[2];
            break;
        case DateOrder::Dmy:
            day = g.value[0], month = g.value[1], year = g.value[2], year_len = g.length[2];
            break;
        case DateOrder::Ymd:
            year = g.value[0], month = g.value[1], day = g.value[2], year_len = g.length[0];
            break;
    }
    // Goes by the digits typed, not the value: "24" is 1924, while "0024" stays year 24.
    if (year_len <= 2) year += 1900;
    return Date::from_ymd(year, month, day);
}

// 'A' or 'P' when the text carries an AM or PM mark (any case).
std::optional<char> half_of_day(std::string_view text) {
    // Written as i + 1 < size because size() - 1 would wrap around for an empty text.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const char a = char(std::toupper((unsigned char)text[i]));
        if ((a == 'A' || a == 'P') && std::toupper((unsigned char)text[i + 1]) == 'M') return a;
    }
    return std::nullopt;
}

}  // namespace

std::string date_text(Date d, const Settings& s) {
    // Formats a real date and blanks it, so the pattern follows order, separator and century.
    // first_julian is not empty, so the recursion ends after one step.
    if (d.is_empty()) return blank_pattern(date_text(Date::from_julian(Date::first_julian), s));
    return join(s, two(d.day()), two(d.month()), year_text(d.year(), s.century));
}

std::string datetime_text(DateTime t, const Settings& s) {
    if (t.is_empty())
        return blank_pattern(
            datetime_text(DateTime::from_date(Date::from_julian(Date::first_julian)), s));
    int hour = t.hour();
    std::string suffix;
    if (s.hours == 12) {
        suffix = hour < 12 ? " AM" : " PM";
        // Hours 0 and 12 both show as 12, and 13 shows as 01 PM. The suffix is chosen first
        // because it needs the 24-hour value.
        hour = hour % 12 == 0 ? 12 : hour % 12;
    }
    std::string time = two(hour) + ":" + two(t.minute());
    if (s.seconds) time += ":" + two(t.second());
    return date_text(t.date(), s) + " " + time + suffix;
}

std::optional<Date> read_date_text(std::string_view text, const Settings& s) {
    const auto groups = digit_groups(text, 3);
    if (!groups) return std::nullopt;
    if (groups->count == 0) return Date();
    if (groups->count != 3) return std::nullopt;
    return date_of(*groups, s);
}

std::optional<DateTime> read_datetime_text(std::string_view text, const Settings& s) {
    // Groups 0 to 2 are the date and 3 to 5 the time; a group that is missing keeps its initial 0.
    const auto groups = digit_groups(text, 6);
    if (!groups) return std::nullopt;
    if (groups->count == 0) return DateTime();
    if (groups->count < 3) return std::nullopt;
    const auto date = date_of(*groups, s);
    if (!date) return std::nullopt;
    int hour = groups->value[3];
    const int minute = groups->value[4], second = groups->value[5];
    if (const auto half = half_of_day(text)) {
        // A mark needs an hour group of its own, from 1 to 12; a date followed only by PM is
        // refused.
        if (groups->count == 3 || hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
        hour = hour % 12 + (*half == 'P' ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::from_date(*date, hour * 3600 + minute * 60 + second);
}

}  // namespace rt
