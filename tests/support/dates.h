// Dates and date-times written as values, and the comparison of results as
// values of the same kind.
#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/date.h"
#include "platform/runtime/value.h"

namespace test_dates {

inline rt::Date day(int y, int m, int d) {
    auto v = rt::Date::from_ymd(y, m, d);
    EXPECT_TRUE(v) << y << "-" << m << "-" << d;
    return v.value_or(rt::Date());
}

inline rt::DateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    auto v = rt::DateTime::from_parts(y, m, d, h, mi, s);
    EXPECT_TRUE(v) << y << "-" << m << "-" << d << " " << h << ":" << mi << ":" << s;
    return v.value_or(rt::DateTime());
}

inline rt::Value D(int y, int m, int d) {
    return rt::Value(day(y, m, d));
}

inline rt::Value T(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return rt::Value(at(y, m, d, h, mi, s));
}

// The same kind and an equal value.
inline ::testing::AssertionResult same_value(const rt::Value& actual, const rt::Value& expected) {
    if (actual.kind() == expected.kind() && rt::equals(actual, expected) == true)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << actual.type_letter() << " \"" << rt::canonical_text(actual)
           << "\", expected " << expected.type_letter() << " \"" << rt::canonical_text(expected)
           << "\"";
}

}  // namespace test_dates
