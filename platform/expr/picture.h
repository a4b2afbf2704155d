// Pictures: the formatting masks of TRANSFORM().
//
// A picture is an optional function part ("@" and codes, up to a blank) and a
// template. Function codes: ! upper case, R template literals are inserted
// instead of replacing characters, Z blank for zero, L leading zeros, B left
// aligned, T trimmed. Template characters for texts: X 9 # A N Y L take the next
// character, ! takes it upper-cased, anything else is a literal. For numbers: 9
// and # are digit places, "." the point, "," a thousands separator shown only
// after a digit; a number too wide for the places gives asterisks.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace expr {

// The text TRANSFORM(value, picture) gives; an empty picture gives the
// value's plain text (numbers with the decimals they carry).
std::string transform(const rt::Value& v, std::string_view picture);

}  // namespace expr
