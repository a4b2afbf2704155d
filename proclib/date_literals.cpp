// Writing strict date literals.
#include "proclib/date_literals.h"

#include <algorithm>

#include "proclib/arguments.h"
#include "proclib/date_stamps.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"
#include "proclib/message_box.h"

namespace proclib {

namespace {

// Writes dates as literals in braces. The three public functions decide whether the time belongs
// in the text, convert the value with datetime_of and deal with the empty one, then call literal.
// They differ in the separator, in how the year is padded and in what an empty or unsuitable value
// gives.
constexpr int kDate = 1;
constexpr std::string_view kEmptyDate = "{}", kEmptyDateTime = "{/:}";

std::string clock_of(rt::DateTime t) {
    return zero_padded(t.hour()) + ":" + zero_padded(t.minute()) + ":" + zero_padded(t.second());
}

// "{^" date [" " clock] "}" with the year as given.
std::string literal(const std::string& year, rt::DateTime t, char separator, bool with_time) {
    // The year arrives as finished text because the callers pad it differently; month, day and
    // clock are padded with zeros here.
    rt::Date d = t.date();
    std::string text =
        "{^" + year + separator + zero_padded(d.month()) + separator + zero_padded(d.day());
    if (with_time) text += " " + clock_of(t);
    return text + "}";
}

std::string empty_literal(bool with_time) {
    return std::string(with_time ? kEmptyDateTime : kEmptyDate);
}

}  // namespace

rt::Value jT2SQL(const rt::Value& tddate, const rt::Value& tnkind) {
    // A given kind other than 1 adds the time, also one that is not a number, since that reads as
    // 0.
    const bool with_time = !omitted(tnkind) && whole_or(tnkind, 0) != kDate;
    rt::DateTime t = datetime_of(tddate);
    // Must come before the text is built, as an empty value has no year, month or day to write.
    if (isEMPTY(tddate) || t.is_empty()) return date_or_datetime({}, !with_time);
    return rt::Value(literal(zero_padded(t.date().year(), 4), t, '/', with_time));
}

std::string DateTime2Const(const rt::Value& tddate, const rt::Value& tnkind) {
    // Without a kind the type of the value decides: a date is written alone, anything else with
    // its time.
    const bool with_time =
        omitted(tnkind) ? tddate.kind() != rt::Kind::Date : whole_or(tnkind, 0) != kDate;
    rt::DateTime t = datetime_of(tddate);
    if (t.is_empty()) return empty_literal(with_time);
    std::string year = std::to_string(t.date().year());
    // The minimum keeps the unsigned subtraction from wrapping for a year longer than four digits;
    // a year 987 becomes " 987".
    return literal(std::string(4 - std::min<size_t>(4, year.size()), ' ') + year, t, '/',
                   with_time);
}

std::string Time2const(const rt::Value& tddate, const rt::Value& tldateonly) {
    // A null is reported like a value of a wrong kind, even when its type is a date.
    if (!tddate.is_date_kind() || tddate.is_null()) {
        jMESSAGEBOX(rt::Value("Wert " + rt::canonical_text(tddate) + " kein Datum/Zeit"));
        return {};
    }
    const bool with_time = !is_true(tldateonly);
    rt::DateTime t = datetime_of(tddate);
    if (t.is_empty()) return empty_literal(with_time);
    std::string s = digit_stamp(t);
    return literal(s.substr(0, 4), t, '-', with_time);
}

}  // namespace proclib
