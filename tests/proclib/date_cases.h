// The dates, date-times and value comparison of tests/support/dates.h for the
// date procedures' tests, and a scope that continues after errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/runtime/date.h"
#include "platform/runtime/error.h"
#include "platform/runtime/value.h"
#include "tests/support/dates.h"

namespace proclib_test {

using test_dates::at;
using test_dates::D;
using test_dates::day;
using test_dates::same_value;
using test_dates::T;

// While alive, every error that no handler takes is answered with Continue.
class ContinueAfterErrors {
public:
    ContinueAfterErrors() { rt::set_error_command("*"); }
    ~ContinueAfterErrors() { rt::set_error_command(""); }
    ContinueAfterErrors(const ContinueAfterErrors&) = delete;
    ContinueAfterErrors& operator=(const ContinueAfterErrors&) = delete;
};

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
