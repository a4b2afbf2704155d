// Pictures: the formatting masks of TRANSFORM().
//
// A picture is an optional function part ("@" and codes, up to a blank) and a
// template. Function codes: ! upper case, R template literals are inserted
// instead of replacing characters, Z blank for zero, L or 0 leading zeros, B left
// aligned, T trimmed; for numbers ( and ) a negative number in parentheses, X
// " DB" after a negative number in place of its sign, C " CR" after a
// positive one, E the European marks (point ",", separator "."); for dates D
// the date setting, E day before month in the date setting's mark. Without a
// template the number codes act on the number's plain text. Template
// characters for texts: X 9 # A N Y L take the next character, ! takes it
// upper-cased, anything else is a literal. Number templates: number_picture.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace expr {

struct Picture {
    std::string codes;  // upper case, without the "@"
    std::string template_;
    bool has(char code) const { return codes.find(code) != std::string::npos; }
    bool zero_filled() const { return has('L') || has('0'); }
};

// The text TRANSFORM(value, picture) gives; an empty picture gives the
// value's plain text (numbers with the decimals they carry).
std::string transform(const rt::Value& v, std::string_view picture);

}  // namespace expr
