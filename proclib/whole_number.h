// Whole numbers of the codecs in 128-bit integers, so that byte strings and
// digit texts of more than 53 bits keep every bit.
#pragma once

#include <optional>

#include "platform/runtime/value.h"

namespace proclib {

using Whole = unsigned __int128;

// The whole part of a number (fraction dropped) as magnitude, and whether the
// number is below 0 (-0.5 is, with magnitude 0);
// nullopt for a value that is no number, null, not finite or of 2^128 or more.
struct WholeNumber {
    Whole magnitude = 0;
    bool negative = false;
};
std::optional<WholeNumber> whole_number_of(const rt::Value& v);

// base^exponent, held at the largest Whole when it does not fit.
Whole saturated_power(Whole base, int exponent);

// A number as the language holds it: N without decimals while a double holds
// it exactly, else I while it fits in 64 bits, else the nearest N.
rt::Value number_value(__int128 v);

// A number read digit by digit from its most significant end, exact while it
// fits in 128 bits and the nearest double beyond.
class WholeReader {
public:
    void push(unsigned base, unsigned digit);
    // The number, less `offset`.
    rt::Value value(int offset = 0) const;
    bool above(Whole limit) const { return !exact_ || sum_ > limit; }

private:
    Whole sum_ = 0;
    double approximate_ = 0;
    bool exact_ = true;
};

}  // namespace proclib
