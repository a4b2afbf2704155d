// Fixed-width number texts: zero-padded, blank-padded, and without trailing
// zero decimals. Numbers are written as STR writes them (rounded half away
// from zero, fewer decimals when short, asterisks when the whole part does not
// fit), with the decimal point of the number settings.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Exactly the width, padded on the left with "0" (a number's sign stays in
// its text). tndez_stell decimals; with tlkomma_weg the number is first
// multiplied by 10^decimals and written whole. A number too wide gives nines:
// with decimals "99...9,99" whatever the point. A text is padded as it is and
// cut to the width when longer. The empty text without a width.
std::string str_0(const rt::Value& txin_ziff, const rt::Value& tnges_len = {},
                  const rt::Value& tndez_stell = {}, const rt::Value& tlkomma_weg = {});

// A number rounded to a whole, without leading zeros (0 gives only blanks),
// padded on the left with blanks to the width (1 when empty); nines when too
// wide. A text is padded and cut as in str_0. The empty text without a value.
std::string str_Space(const rt::Value& txin_ziff = {}, const rt::Value& tnges_len = {});

// The number in tnges_len places (20 when empty) with tndez_stell decimals (6
// when empty or 0), trailing zero decimals dropped down to tnminddez, and a
// bare point after them too. The empty text when the number does not fit. A
// value that is not a number raises the user-defined error with its message;
// going on from it gives the empty text.
std::string str_0Dez(const rt::Value& txin_ziff, const rt::Value& tnges_len = {},
                     const rt::Value& tndez_stell = {}, const rt::Value& tnminddez = {});

}  // namespace proclib
