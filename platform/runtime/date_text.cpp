// Date texts in the date setting, written and read.
#include "platform/runtime/date_text.h"

#include <cstdio>

namespace rt {

namespace {

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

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

std::string blank_pattern(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if ((c >= '0' && c <= '9') || c == 'A' || c == 'P' || c == 'M') c = ' ';
    return out;
}

}  // namespace

std::string date_text(Date d, const Settings& s) {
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
        hour = hour % 12 == 0 ? 12 : hour % 12;
    }
    std::string time = two(hour) + ":" + two(t.minute());
    if (s.seconds) time += ":" + two(t.second());
    return date_text(t.date(), s) + " " + time + suffix;
}

std::optional<Date> read_date_text(std::string_view text, const Settings& s) {
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int count = 0;
    bool in_digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (!in_digits && ++count > 3) return std::nullopt;
            in_digits = true;
            int& p = parts[count - 1];
            if (++lengths[count - 1] > 4) return std::nullopt;
            p = p * 10 + (c - '0');
        } else {
            in_digits = false;
        }
    }
    if (count == 0) return Date();
    if (count != 3) return std::nullopt;
    int day = 0, month = 0, year = 0, year_len = 0;
    switch (s.date_order()) {
        case DateOrder::Mdy:
            month = parts[0], day = parts[1], year = parts[2], year_len = lengths[2];
            break;
        case DateOrder::Dmy:
            day = parts[0], month = parts[1], year = parts[2], year_len = lengths[2];
            break;
        case DateOrder::Ymd:
            year = parts[0], month = parts[1], day = parts[2], year_len = lengths[0];
            break;
    }
    if (year_len <= 2) year += 1900;
    return Date::from_ymd(year, month, day);
}

}  // namespace rt
