// Date and date-time comparisons.
#include "proclib/date_compare.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"
#include "proclib/arguments.h"
#include "proclib/date_values.h"
#include "proclib/is_empty.h"
#include "proclib/time_text.h"

namespace proclib {

namespace {

// Compares dates and date-times after bringing both sides to one type. The two comparison
// functions turn the operator text into a Relation, reject empty operands, and let holds apply the
// relation; they differ in how they build and coarsen the operands. The range tests and MinDate
// need no operator and work on converted values directly.
enum class Relation { Equal, Less, Greater, LessOrEqual, GreaterOrEqual };

// The relation an operator text names. A text must be a piece of "=<==>="
// to pass; the pieces that name none of the six ("=<", "=>", "<==", ...) are
// rejected as well.
std::optional<Relation> relation(const rt::Value& op) {
    std::string text = text_or_empty(op);
    if (text.empty() || std::string_view("=<==>=").find(text) == std::string_view::npos)
        return std::nullopt;
    if (text == "=" || text == "==") return Relation::Equal;
    if (text == "<") return Relation::Less;
    if (text == ">") return Relation::Greater;
    if (text == "<=") return Relation::LessOrEqual;
    if (text == ">=") return Relation::GreaterOrEqual;
    return std::nullopt;
}

// Gives an int so that the callers can return it beside their -1 for input that cannot be
// compared.
template <class T>
int holds(Relation r, const T& a, const T& b) {
    switch (r) {
        case Relation::Equal:
            return a == b;
        case Relation::Less:
            return a < b;
        case Relation::Greater:
            return a > b;
        case Relation::LessOrEqual:
            return a <= b;
        case Relation::GreaterOrEqual:
            return a >= b;
    }
    return 0;
}

// Returns the fault as a value instead of a time when from_parts refuses the parts; the guarded
// calls in DATETIME_COMP deal with it. The time text is first brought to six places with blanks.
std::variant<rt::DateTime, rt::Fault> at_time(const rt::Value& day, const rt::Value& time) {
    rt::Date d = date_of(day);
    TimeParts t = time_parts(six_places(time, ' '));
    auto at = rt::DateTime::from_parts(d.year(), d.month(), d.day(), t.hour, t.minute, t.second);
    if (!at) return rt::Fault(rt::kErrInvalidArgument);
    return *at;
}

// Takes the seconds off unless they are wanted: 10:15:42 becomes 10:15:00, so two times within one
// minute compare as equal.
rt::DateTime to_minutes(rt::DateTime t, bool seconds) {
    return seconds ? t : t.add_seconds(-t.second());
}

constexpr int kDays = 1, kMinutes = 2;

}  // namespace

int DATETIME_COMP(const rt::Value& tcop, const rt::Value& tdfirst, const rt::Value& tdsecond,
                  const rt::Value& tcfirsttime, const rt::Value& tcsecondtime,
                  std::source_location where) {
    std::optional<Relation> r = relation(tcop);
    // Tested before the times are read, so a bad time text beside an empty date raises no error.
    if (isEMPTY(tdfirst) || isEMPTY(tdsecond) || !r) return -1;
    // The operands are guarded one by one: when the first fails, the second is not read and cannot
    // raise a further error. The caller's source position goes along with both.
    auto first = rt::guarded<rt::DateTime>([&] { return at_time(tdfirst, tcfirsttime); }, where);
    if (!first) return -1;
    auto second = rt::guarded<rt::DateTime>([&] { return at_time(tdsecond, tcsecondtime); }, where);
    if (!second) return -1;
    return holds(*r, *first, *second);
}

int DT_COMP(const rt::Value& tcop, const rt::Value& tvfirst, const rt::Value& tvsecond,
            const rt::Value& tvprecision, const rt::Value& tlseconds) {
    std::optional<Relation> r = relation(tcop);
    if (isEMPTY(tvfirst) || isEMPTY(tvsecond) || !r) return -1;
    // A logical is mapped by hand: .T. means days, .F. means 0 and so the full values.
    int64_t precision = tvprecision.kind() == rt::Kind::Logical ? (is_true(tvprecision) ? 1 : 0)
                                                                : whole_or(tvprecision, 0);
    rt::DateTime a = datetime_of(tvfirst), b = datetime_of(tvsecond);
    if (precision == kDays) return holds(*r, a.date(), b.date());
    if (precision == kMinutes) {
        const bool seconds = is_true(tlseconds);
        return holds(*r, to_minutes(a, seconds), to_minutes(b, seconds));
    }
    return holds(*r, a, b);
}

bool BetweenDates(const rt::Value& tddate, const rt::Value& tdlower, const rt::Value& tdupper,
                  const rt::Value& tlblank) {
    // An empty day is accepted before the bounds are looked at, whatever they are.
    if (is_true(tlblank) && isEMPTY(tddate)) return true;
    // Only the upper bound has a replacement when empty; the lower one is converted as it comes.
    rt::Date upper =
        isEMPTY(tdupper) ? rt::Date::from_julian(rt::Date::last_julian) : date_of(tdupper);
    rt::Date d = date_of(tddate);
    return date_of(tdlower) <= d && d <= upper;
}

bool jBetweenTimes(const rt::Value& ttdatetime, const rt::Value& ttlower, const rt::Value& ttupper,
                   const rt::Value& tlblank) {
    if (is_true(tlblank) && isEMPTY(ttdatetime)) return true;
    // The replacement bound ends at 23:59:00, and the time of day counts in this test: with an
    // upper bound of 12:00:00, 12:00:01 on the same day is outside.
    rt::DateTime upper = isEMPTY(ttupper) ? *rt::DateTime::from_parts(9999, 12, 31, 23, 59, 0)
                                          : datetime_of(ttupper);
    rt::DateTime t = datetime_of(ttdatetime);
    return datetime_of(ttlower) <= t && t <= upper;
}

rt::Value MinDate(const rt::Value& tctype, const std::vector<rt::Value>& dates) {
    // The start value doubles as the result when nothing qualifies, so a later date in the list
    // cannot win against it.
    rt::DateTime earliest = *rt::DateTime::from_parts(2999, 12, 31, 23, 59, 59);
    // Values of other kinds are skipped without an error, as empty ones are.
    for (const rt::Value& d : dates)
        if (!isEMPTY(d) && d.is_date_kind()) earliest = std::min(earliest, datetime_of(d));
    std::string type = text_or_empty(tctype);
    return date_or_datetime(earliest, !type.empty() && (type[0] == 'D' || type[0] == 'd'));
}

}  // namespace proclib
