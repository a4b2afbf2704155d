// The largest value a numeric field of an open table can hold.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// From the field's width w and decimals d: w nines for d = 0, else w - d - 1
// nines before the point and d after it, for each of the types Y, B, F, I and
// N. An alias that is not open, a missing field (looked up without regard to
// case) or one of another type gives a message box (type 4144, title
// "Lumerant", 60000 ms) and 0.
rt::Value GetMaxFieldValue(const rt::Value& tcalias, const rt::Value& tcfield);

}  // namespace proclib
