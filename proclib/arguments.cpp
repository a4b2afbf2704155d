// Reading the procedures' arguments.
#include "proclib/arguments.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/blanks.h"
#include "platform/runtime/leading_number.h"

namespace proclib {

// Turns arguments of any kind into plain C++ values without raising an error for a wrong kind. The
// tests for number, text and truth rule out null before a value is read, and the converting
// functions build on them to choose between value and fallback.
bool omitted(const rt::Value& v) {
    return v.kind() == rt::Kind::Null || (v.kind() == rt::Kind::Logical && !is_true(v));
}

bool is_number(const rt::Value& v) {
    return v.is_numeric() && !v.is_null();
}

bool is_text(const rt::Value& v) {
    return v.is_text() && !v.is_null();
}

bool is_true(const rt::Value& v) {
    return v.kind() == rt::Kind::Logical && !v.is_null() && v.as_logical();
}

double number_or(const rt::Value& v, double fallback) {
    return is_number(v) ? v.as_number() : fallback;
}

// NaN is sorted out first, as clamping would let it through to an undefined cast. 2.9 gives 2,
// -2.9 gives -2.
int64_t whole_or(const rt::Value& v, int64_t fallback) {
    constexpr double kLimit = 2147483648.0;
    if (!is_number(v) || std::isnan(v.as_number())) return fallback;
    return int64_t(std::clamp(v.as_number(), -kLimit, kLimit));
}

std::string text_or_empty(const rt::Value& v) {
    return is_text(v) ? v.as_text() : std::string();
}

// The limit lies within int64_t, so the cast cannot overflow.
int64_t leading_whole(std::string_view text) {
    constexpr double kLargest = 1e18;
    return int64_t(std::clamp(rt::leading_number(text, std::nullopt).value, -kLargest, kLargest));
}

std::string trimmed(std::string_view text) {
    return std::string(rt::trim_blanks(text));
}

// 7 becomes "07" at width 2; 123 stays whole.
std::string zero_padded(int64_t n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

}  // namespace proclib
