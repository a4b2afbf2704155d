// The key table of the date boxes and its limit test.
#include "class/basedat/date_keys.h"

#include <cctype>
#include <string_view>

#include "platform/runtime/clock.h"
#include "platform/runtime/error.h"
#include "platform/ui/wait_window.h"
#include "proclib/current_date.h"

namespace basedat::date_keys {

namespace {

// Turns a key code and shift state into a new date value, with fixed rows as the rule book. moved
// takes the first row of kRows that accepts the key and hands it to step, which does the
// arithmetic. within_limits then decides between that result and the value before the key.
// is_shortcut keeps its own list of keys, so a new row in kRows needs a matching entry there.
// Nothing is remembered between calls.
constexpr int kUp = 5, kDown = 24, kShiftUp = 56, kShiftDown = 50, kCtrlUp = 141, kCtrlDown = 145;
constexpr int kDay = 86400, kHour = 3600, kMinute = 60;
constexpr char kLimitText[] = "Datumsgrenzwert erreicht!";

// One row: its letter, its other code and when that code counts, and its step.
enum class Other { None, Always, WithShiftBit, ShiftAlone, NotShiftAlone };
enum class Unit { Days, Months, Seconds };
// The amount counts in the row's unit: a year is 12 months, an hour 3600 seconds.
struct Row {
    int letter;
    int other;
    Other when;
    Unit unit;
    int amount;
};

// In table order; date mode stops after the rows of j and J.
constexpr Row kRows[] = {
    {'t', kUp, Other::Always, Unit::Days, 1},
    {'T', kDown, Other::Always, Unit::Days, -1},
    {'m', kShiftUp, Other::WithShiftBit, Unit::Months, 1},
    {'M', kShiftDown, Other::WithShiftBit, Unit::Months, -1},
    {'j', kCtrlUp, Other::Always, Unit::Months, 12},
    {'J', kCtrlDown, Other::Always, Unit::Months, -12},
    {'s', '+', Other::ShiftAlone, Unit::Seconds, kHour},
    {'S', '-', Other::ShiftAlone, Unit::Seconds, -kHour},
    {'n', '+', Other::NotShiftAlone, Unit::Seconds, kMinute},
    {'N', '-', Other::NotShiftAlone, Unit::Seconds, -kMinute},
    {'k', 0, Other::None, Unit::Seconds, 1},
    {'K', 0, Other::None, Unit::Seconds, -1},
};
// Has to match the position of the J row: a row added before it without raising this count would
// push J out of date mode.
constexpr size_t kDateRows = 6;

// The letter counts whatever the shift state. With '+', shift 1 picks the hour row and shift 0 the
// minute row; shift 3 also picks minutes, because ShiftAlone wants exactly the one bit.
bool takes(const Row& row, int code, int shift) {
    if (code == row.letter) return true;
    if (code != row.other) return false;
    switch (row.when) {
        // The k and K rows hold 0 as their other code, so a key code of 0 gets this far and must
        // be refused here.
        case Other::None:
            return false;
        case Other::Always:
            return true;
        case Other::WithShiftBit:
            return (shift & kShiftBit) != 0;
        case Other::ShiftAlone:
            return shift == kShiftBit;
        case Other::NotShiftAlone:
            return shift != kShiftBit;
    }
    return false;
}

// Needs a date or a date-time; moved checks that first. A date stays a date for days and months
// but becomes a date-time for seconds: S on a date gives 23:00 of the day before.
rt::Value step(const rt::Value& v, const Row& row) {
    if (v.kind() == rt::Kind::Date && row.unit != Unit::Seconds) {
        const rt::Date d = v.as_date();
        return rt::Value(row.unit == Unit::Days ? d.add_days(row.amount)
                                                : d.add_months(row.amount));
    }
    const rt::DateTime t =
        v.kind() == rt::Kind::Date ? rt::DateTime::from_date(v.as_date()) : v.as_datetime();
    switch (row.unit) {
        case Unit::Days:
            return rt::Value(t.add_seconds(int64_t(row.amount) * kDay));
        case Unit::Months:
            // Only the date part moves by months; the time of day is carried over unchanged.
            return rt::Value(
                rt::DateTime::from_date(t.date().add_months(row.amount), t.seconds_of_day()));
        case Unit::Seconds:
            break;
    }
    return rt::Value(t.add_seconds(row.amount));
}

// The order of the value against the limit; on whole days when their kinds differ.
std::optional<int> order(const rt::Value& value, const rt::Value& limit) {
    if (value.is_date_kind() && limit.is_date_kind() && value.kind() != limit.kind()) {
        // Dropping the time lets a date limit include its whole day: 18:00 on the day of the upper
        // limit compares as equal and passes.
        const auto day = [](const rt::Value& v) {
            return v.kind() == rt::Kind::Date ? v.as_date() : v.as_datetime().date();
        };
        return day(value) < day(limit) ? -1 : day(value) > day(limit) ? 1 : 0;
    }
    return rt::compare(value, limit);
}

// The value before when the value lies beyond the limit on the side's sign.
rt::Value held_at(const rt::Value& value, const rt::Value& before, const rt::Value& limit,
                  int side) {
    // A null or empty limit means no limit on that side.
    if (limit.is_null() || limit.is_empty() || value.is_null()) return value;
    const std::optional<int> o = order(value, limit);
    // The side is -1 for the lower and 1 for the upper limit, so a positive product means beyond
    // it: a value below the lower gives -1 * -1 = 1. Equal values and pairs without an order pass.
    if (!o || *o * side <= 0) return value;
    ui::wait_window(kLimitText, {.seconds = 0.0});
    return before;
}

}  // namespace

bool is_shortcut(int code, int shift, bool datetime) {
    if (code == kUp || code == kDown || code == kCtrlUp || code == kCtrlDown) return true;
    // 56 and 50 are also the character codes of the digits 8 and 2; without the shift bit they
    // must stay ordinary typing.
    if ((code == kShiftUp || code == kShiftDown) && (shift & kShiftBit)) return true;
    // Keeps the code in the range that toupper and the conversion to one character can take.
    if (code < 0 || code > 255) return false;
    const char upper = char(std::toupper(static_cast<unsigned char>(code)));
    if (std::string_view(" HJMT").find(upper) != std::string_view::npos) return true;
    return datetime && std::string_view("SNK+-").find(upper) != std::string_view::npos;
}

bool is_today_key(int code) {
    return code == 'h' || code == 'H';
}

rt::Value today_or_now(bool datetime) {
    const rt::Kind kind = datetime ? rt::Kind::DateTime : rt::Kind::Date;
    try {
        const rt::TryScope scope;
        rt::Value v = proclib::jAktDATE(rt::Value(datetime ? 2 : 1));
        // A result of the wrong kind is not converted; it falls through to the clock like an
        // error.
        if (v.kind() == kind) return v;
    } catch (const rt::RuntimeError&) {
        // The clock stands in, without a message.
    }
    return datetime ? rt::Value(rt::now()) : rt::Value(rt::today());
}

std::optional<rt::Value> moved(const rt::Value& value, int code, int shift, bool datetime) {
    const size_t rows = datetime ? std::size(kRows) : kDateRows;
    for (size_t i = 0; i < rows; ++i) {
        if (!takes(kRows[i], code, shift)) continue;
        // The key is matched before the value is looked at, so an unknown key gives nullopt even
        // for a null value.
        if (value.is_null()) return value;
        if (!value.is_date_kind()) {
            rt::raise(rt::Fault(rt::kErrOperandMismatch));
            return value;
        }
        return step(value, kRows[i]);
    }
    return std::nullopt;
}

rt::Value within_limits(const rt::Value& value, const rt::Value& before, const rt::Value& lower,
                        const rt::Value& upper) {
    const rt::Value kept = held_at(value, before, lower, -1);
    // Tests what the lower limit left over. When that is already the earlier value, the result
    // stays the same whatever this test says, though the wait text may appear a second time.
    return held_at(kept, before, upper, 1);
}

}  // namespace basedat::date_keys
