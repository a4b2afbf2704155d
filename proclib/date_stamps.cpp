// Digit stamps, display texts and clock texts.
#include "proclib/date_stamps.h"

#include "platform/runtime/date_text.h"
#include "proclib/arguments.h"
#include "proclib/date_time.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"

namespace proclib {

namespace {

constexpr size_t kStampLength = 14;
constexpr size_t kMinutesLength = 16;  // dd.mm.yyyy hh:mm
constexpr int64_t kDaySeconds = 86400;

// The date format the framework's forms set: German order with the century,
// "." between the parts, the 24-hour clock.
rt::Settings framework_format() {
    // Changes are made to a copy, so the settings in force for the rest of the program stay as
    // they are.
    rt::Settings s = rt::settings();
    s.date_format = rt::DateFormat::German;
    s.century = true;
    s.mark = '.';
    s.hours = 24;
    s.seconds = true;
    return s;
}

}  // namespace

// Each part has a fixed width, so jTTOC can cut the stamp by position, and stamps of four-digit
// years sort as texts in the order of time.
std::string digit_stamp(rt::DateTime t) {
    // Blanks of the full length keep those positions valid for the empty date-time too.
    if (t.is_empty()) return std::string(kStampLength, ' ');
    rt::Date d = t.date();
    return zero_padded(d.year(), 4) + zero_padded(d.month()) + zero_padded(d.day()) +
           zero_padded(t.hour()) + zero_padded(t.minute()) + zero_padded(t.second());
}

std::string jDTOC(const rt::Value& tddate, const rt::Value& tnflags) {
    if (!tddate.is_date_kind() || isEMPTY(tddate)) return {};
    // The flags are bits: 1 asks for the time and 2 only qualifies it, so 2 alone changes nothing.
    // With 3, a date-time at midnight is shown as a plain date.
    const int64_t flags = whole_or(tnflags, 0);
    const rt::Settings format = framework_format();
    if ((flags & 1) && tddate.kind() == rt::Kind::DateTime) {
        rt::DateTime t = tddate.as_datetime();
        // The text comes with seconds, as in "15.03.2024 09:05:30"; cutting it at 16 characters
        // leaves "15.03.2024 09:05".
        if (!(flags & 2) || t.seconds_of_day() != 0)
            return rt::datetime_text(t, format).substr(0, kMinutesLength) + " Uhr";
    }
    return rt::date_text(date_of(tddate), format);
}

// Rearranges the stamp by position, so the settings play no part. For an empty date-time the
// separators remain, with blanks between them.
std::string jTTOC(const rt::Value& ttdatetime) {
    std::string s = digit_stamp(datetime_of(ttdatetime));
    return s.substr(6, 2) + "." + s.substr(4, 2) + "." + s.substr(0, 4) + " " + s.substr(8, 2) +
           ":" + s.substr(10, 2) + ":" + s.substr(12, 2);
}

std::string TIMESTRING(const rt::Value& tddate, const rt::Value& tctime, const rt::Value& tnminutes,
                       const rt::Value& tlcap) {
    return digit_stamp(mktime(tddate, tctime, tnminutes, tlcap));
}

std::string Sec2TimeStr(const rt::Value& tnseconds, const rt::Value& tlshort) {
    int64_t seconds = whole_or(tnseconds, 0);
    // The day is taken off once and not by remainder: 90000 gives "01:00:00", but 180000 leaves
    // 93600 and gives "26:00:00".
    if (seconds >= kDaySeconds) seconds -= kDaySeconds;
    int64_t hours = seconds / 3600, rest = seconds % 3600;
    std::string text = zero_padded(hours) + ":" + zero_padded(rest / 60);
    if (!is_true(tlshort)) text += ":" + zero_padded(rest % 60);
    return text;
}

}  // namespace proclib
