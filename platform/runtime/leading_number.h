// The number a text begins with, as VAL reads it: after blanks and tabs an
// optional sign and digits, then the point and digits and an exponent. A text
// that begins with no number reads as 0; a number too large for a double as
// the largest one with its sign.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

struct LeadingNumber {
    double value = 0;
    int decimals = 0;  // the digits after the point
};

// Without a point only a whole number is read: sign and digits.
LeadingNumber leading_number(std::string_view text, std::optional<char> point);

// VAL's value: read at the point setting, with the decimals it was written
// with but at least the setting's.
Value leading_value(std::string_view text);

}  // namespace rt
