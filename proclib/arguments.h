// The procedures' arguments as the language passes them: every argument is a
// value of any kind, and one that is left out arrives as .NULL. or, as the
// language gives a parameter it was not passed, as .F.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace proclib {

// Left out: the untyped null or .F.
bool omitted(const rt::Value& v);
bool is_number(const rt::Value& v);  // numeric and not null
bool is_text(const rt::Value& v);    // text and not null
bool is_true(const rt::Value& v);    // the logical .T.

// The number, or the fallback for a value that is not a number.
double number_or(const rt::Value& v, double fallback);
// The integer part of a number, held within +-2^31 (farther than any date
// step reaches); the fallback for a value that is not a number.
int64_t whole_or(const rt::Value& v, int64_t fallback);
// The text, or the empty text for a value that is not a text.
std::string text_or_empty(const rt::Value& v);

// The whole number a text begins with (sign and digits), held within +-10^18.
int64_t leading_whole(std::string_view text);

// The text without its leading and trailing blanks.
std::string trimmed(std::string_view text);

// n in at least width digits, zeros in front.
std::string zero_padded(int64_t n, size_t width = 2);

}  // namespace proclib
