// Dates and date-times written as values for the date procedures' tests, the
// comparison of results as values, and a scope that continues after errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/runtime/date.h"
#include "platform/runtime/error.h"
#include "platform/runtime/value.h"

namespace proclib_test {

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

// While alive, every error that no handler takes is answered with Continue.
class ContinueAfterErrors {
public:
    ContinueAfterErrors() { rt::set_error_command("*"); }
    ~ContinueAfterErrors() { rt::set_error_command(""); }
    ContinueAfterErrors(const ContinueAfterErrors&) = delete;
    ContinueAfterErrors& operator=(const ContinueAfterErrors&) = delete;
};

// The same kind and an equal value.
inline ::testing::AssertionResult same_value(const rt::Value& actual, const rt::Value& expected) {
    if (actual.kind() == expected.kind() && rt::equals(actual, expected) == true)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << actual.type_letter() << " \"" << rt::canonical_text(actual)
           << "\", expected " << expected.type_letter() << " \"" << rt::canonical_text(expected)
           << "\"";
}

}  // namespace proclib_test

namespace rt {

inline void PrintTo(const Date& d, std::ostream* os) {
    if (d.is_empty())
        *os << "{}";
    else
        *os << d.to_dtos();
}

inline void PrintTo(const DateTime& t, std::ostream* os) {
    if (t.is_empty())
        *os << "{/:}";
    else
        *os << t.date().to_dtos() << " " << t.seconds_of_day() << "s";
}

}  // namespace rt
