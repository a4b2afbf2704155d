// The five check-digit schemes on valid and invalid numbers.
#include "proclib/check_digits.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// Two ways of use share one row type. With give_digit true the result is the digit as text;
// otherwise it is a logical telling whether the digit fits. An empty check means that the number
// carries its own digit at the end.
struct CheckCase {
    int scheme;
    Value number, check, give_digit;
    Value result;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.scheme, c.number, c.check, c.give_digit, c.result);
}

class CheckDigits : public ::testing::TestWithParam<CheckCase> {};

// The result is compared as a Value, so a digit given as text and a logical answer cannot be mixed
// up.
TEST_P(CheckDigits, CheckOrGiveTheDigit) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(proclib::jchk_digit(c.scheme, c.number, c.check, c.give_digit), c.result);
}

// For "31" in scheme 1 the sum is 1*2 + 3*3 = 11, remainder 0, digit 0. In scheme 3, "6" gives 12
// with remainder 1, and 11 - 1 = 10 is no single digit, so 0 is expected; "5" gives 10, so 11 - 10
// = 1. Input without usable digits gives a blank, or true when checked. Schemes 4 and 5 answer
// false if the number is too short, even when asked for the digit. In scheme 5 the case of the
// letter matters: A gives 0, a gives 8. The unlisted scheme 9 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Schemes, CheckDigits,
    ::testing::Values(
        CheckCase{1, "1234567", {}, true, "4"}, CheckCase{3, "1234567", {}, true, "9"},
        CheckCase{2, "1234567", {}, true, "4"}, CheckCase{1, "1234567", 4, {}, Value(true)},
        CheckCase{1, "1234567", "4", {}, Value(true)}, CheckCase{1, "1234567", 5, {}, Value(false)},
        CheckCase{3, "1234567", 9, {}, Value(true)},
        CheckCase{2, "12-34-567", "4", {}, Value(true)}, CheckCase{1, "12345", {}, true, "5"},
        CheckCase{3, "12345", {}, true, "5"}, CheckCase{1, "31", {}, true, "0"},  // sum 11
        CheckCase{3, "6", {}, true, "0"},  // sum 12, remainder 1
        CheckCase{3, "5", {}, true, "1"},  // sum 10
        CheckCase{2, "0000", {}, true, " "}, CheckCase{4, "0000", {}, {}, Value(true)},
        CheckCase{1, "", {}, true, " "}, CheckCase{1, "abc", {}, {}, Value(true)},
        CheckCase{1, "1234567", {}, {}, Value(false)},
        CheckCase{4, "103456780", {}, {}, Value(true)},
        CheckCase{4, "103456781", {}, {}, Value(false)},
        CheckCase{4, "10345678", "0", {}, Value(true)}, CheckCase{4, "10345678", {}, true, "0"},
        CheckCase{4, "12345678", {}, true, "0"}, CheckCase{4, "1034567", {}, true, Value(false)},
        CheckCase{4, "10345678", {}, {}, Value(false)},
        CheckCase{5, "A123456780", {}, {}, Value(true)},
        CheckCase{5, "A123456781", {}, {}, Value(false)}, CheckCase{5, "A12345678", {}, true, "0"},
        CheckCase{5, "A12345678", 0, {}, Value(true)}, CheckCase{5, "a12345678", {}, true, "8"},
        CheckCase{5, "Z12345678", {}, true, "3"}, CheckCase{5, "A1234567", {}, true, Value(false)},
        CheckCase{9, "123", {}, true, "0"}, CheckCase{9, "123", 0, {}, Value(true)}));

}  // namespace
