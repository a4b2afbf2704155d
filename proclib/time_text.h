// Time texts: a time of day as six digits hhmmss. Every procedure first takes
// the colons out, so hh:mm:ss, hh:mm, hhmm and hhmmss are all read; the hour
// needs its two digits. Zeitform normalises a time text, Zeit2Sec and
// Time2Num turn it into a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace proclib {

// The time text without its colons, cut or padded on the right with pad to
// six characters; a value that is not a text counts as the empty time.
std::string six_places(const rt::Value& time, char pad);

// Characters 1-2, 3-4 and 5-6 of a six-character time text, each read as a
// number (blanks read as 0).
struct TimeParts {
    int hour = 0, minute = 0, second = 0;
};
TimeParts time_parts(std::string_view six);

// The time text as hhmmss, each pair written back in two digits; six blanks
// for an empty time. "8:5" reads as hour 85.
std::string Zeitform(const rt::Value& tctime);

// Seconds of the day; 86400 added for a time before the roll-over (a time
// text, or a number of hours; none is midnight), and with tlend for a time
// equal to it as well. An empty time gives 0.
int64_t Zeit2Sec(const rt::Value& tctime, const rt::Value& tvrollover = {},
                 const rt::Value& tlend = {});

// The time of day in hours (kind 1, the default), minutes (2) or seconds
// (3), with fractions; 0 for an empty time, .F. for any other kind.
rt::Value Time2Num(const rt::Value& tctime, const rt::Value& tnkind = {});

}  // namespace proclib
