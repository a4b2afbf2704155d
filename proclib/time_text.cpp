// Time texts normalised and turned into numbers.
#include "proclib/time_text.h"

#include <algorithm>

#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr int kTimeLength = 6;
constexpr int64_t kDaySeconds = 86400;

bool blank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

int64_t seconds_of(const TimeParts& t) {
    return int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
}

// A roll-over text read as a time, a number as hours; none is midnight.
int64_t rollover_seconds(const rt::Value& v) {
    // The number 6.5 gives 23400. Without a roll-over the padding makes "000000", hence 0, and no
    // time of day lies before it.
    if (!is_number(v)) return seconds_of(time_parts(six_places(v, '0')));
    return whole_or(rt::Value(v.as_number() * 3600), 0);
}

}  // namespace

// The pad decides what a short time means: blanks let callers recognise an empty time, zeros
// complete it, so "08:3" becomes "083000".
std::string six_places(const rt::Value& time, char pad) {
    std::string s = text_or_empty(time);
    s.erase(std::remove(s.begin(), s.end(), ':'), s.end());
    s.resize(kTimeLength, pad);
    return s;
}

TimeParts time_parts(std::string_view six) {
    return {int(leading_whole(six.substr(0, 2))), int(leading_whole(six.substr(2, 2))),
            int(leading_whole(six.substr(4, 2)))};
}

std::string Zeitform(const rt::Value& tctime) {
    std::string six = six_places(tctime, ' ');
    if (blank(six)) return six;
    TimeParts t = time_parts(six);
    return zero_padded(t.hour) + zero_padded(t.minute) + zero_padded(t.second);
}

int64_t Zeit2Sec(const rt::Value& tctime, const rt::Value& tvrollover, const rt::Value& tlend) {
    if (blank(six_places(tctime, ' '))) return 0;
    int64_t seconds = seconds_of(time_parts(six_places(tctime, '0')));
    // With roll-over 6 (21600), "05:00" is 18000 and becomes 104400. "06:00" stays 21600, but
    // tlend raises the limit by one second and it becomes 108000, the end of a span of a full day.
    if (seconds < rollover_seconds(tvrollover) + (is_true(tlend) ? 1 : 0)) seconds += kDaySeconds;
    return seconds;
}

rt::Value Time2Num(const rt::Value& tctime, const rt::Value& tnkind) {
    std::string six = Zeitform(tctime);
    if (blank(six)) return rt::Value(0);
    TimeParts t = time_parts(six);
    // Held as doubles so the divisions keep their fractions: "06:45" gives 6.75 hours, 405 minutes
    // or 24300 seconds.
    double h = t.hour, m = t.minute, s = t.second;
    // Only an omitted kind means hours; a kind that is no number becomes 0 and ends in the default
    // branch.
    switch (omitted(tnkind) ? 1 : whole_or(tnkind, 0)) {
        case 1:
            return rt::Value(h + m / 60 + s / 3600);
        case 2:
            return rt::Value(h * 60 + m + s / 60);
        case 3:
            return rt::Value(h * 3600 + m * 60 + s);
        default:
            return rt::Value(false);
    }
}

}  // namespace proclib
