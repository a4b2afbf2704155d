// The date boxes' shortcut keys: which keys are shortcuts, the key table that
// moves a date or date-time by days, months, years, hours, minutes and
// seconds, today or now for an empty value, and the limit test after a key.
#pragma once

#include <optional>

#include "platform/runtime/value.h"

namespace basedat::date_keys {

inline constexpr int kSpace = 32;
inline constexpr int kShiftBit = 1;

// Whether the key (code and shift state) is a shortcut of a box in date mode
// or, with datetime, in date-time mode. Codes without a character are none.
bool is_shortcut(int code, int shift, bool datetime);
// h or H: the value becomes today or now, nothing else.
bool is_today_key(int code);

// Today (a date) or now (a date-time) from the framework's current-date
// service; when that fails or gives another kind, from the clock.
rt::Value today_or_now(bool datetime);

// The value moved by the key's row of the table, nullopt when no row of the
// mode takes the key (Space, h and H included). The arithmetic follows the
// value's kind; the hour, minute and second rows take a date as its midnight.
// A null stays null; a value of no date kind raises the operand error.
std::optional<rt::Value> moved(const rt::Value& value, int code, int shift, bool datetime);

// The limit test: the value, or the value before the key when it lies below
// a non-empty lower or above a non-empty upper limit, each with the wait text
// "Datumsgrenzwert erreicht!" until a key press or click. A limit and a value
// of different kinds compare on whole days.
rt::Value within_limits(const rt::Value& value, const rt::Value& before, const rt::Value& lower,
                        const rt::Value& upper);

}  // namespace basedat::date_keys
