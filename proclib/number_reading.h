// The number a text begins with, read by its form: after blanks and tabs an
// optional sign, digits, the point and digits, an optional exponent.
#pragma once

#include <string_view>

namespace proclib {

struct LeadingNumber {
    double value = 0;
    int decimals = 0;    // the digits after the point
    bool found = false;  // false when the text begins with no number
};

LeadingNumber leading_number(std::string_view text, char point);

}  // namespace proclib
