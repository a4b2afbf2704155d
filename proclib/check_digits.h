// Check digits of identification numbers, by scheme:
//   1 modulus 11, weights 2 to 7 from the right, repeating
//   2 modulus 10, digits at odd places from the left doubled (their digit sum)
//   3 modulus 11, weights 2, 3, 4 ... from the right, rising
//   4 institution codes: two class digits, six serial digits that count, the check digit
//   5 health-insurance numbers: a letter (as two digits, A 01 .. Z 26, else 00),
//     eight digits, the check digit
// Only the digits of the number text count.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// With treturn the check digit as a one-character text; otherwise whether the
// check digit (given, or for schemes 4 and 5 the number's last digit) fits.
// A number without digits or of zeros only gives " " or true; a number of the
// wrong length for schemes 4 and 5 gives false, with treturn too.
rt::Value jchk_digit(const rt::Value& tnscheme, const rt::Value& tcnumber,
                     const rt::Value& tncheck = {}, const rt::Value& treturn = {});

}  // namespace proclib
