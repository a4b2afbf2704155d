// Comparing dates and date-times by an operator text, the range tests and
// the earliest of several dates.
#include "proclib/date_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "tests/platform/table/engine_test_support.h"
#include "tests/proclib/date_cases.h"

namespace {

using namespace proclib;
using namespace proclib_test;
using rt::Value;

// Checks comparisons through tables: a test lists argument rows with the expected answer, loops
// over them and streams the row's key fields into the failure message, so a failing row can be
// found. The relation functions answer 1 for true, 0 for false and -1 when there is nothing to
// compare, such as an unknown operator or an empty side. The range functions answer true or false,
// and MinDate returns a date or date-time value. Error cases run through error_of, which yields
// the error number, or under ContinueAfterErrors, which lets the call return.
struct CompCase {
    const char* op;
    Value first, second;
    const char* first_time;
    const char* second_time;
    int expected;
};

// An empty time text is midnight. So "<" on the same day at 23:59:59 against "" gives 0, while 30
// April 23:59:59 against 1 May at midnight gives 1. "1000" and "10:00" name the same time. "<>"
// and "#" give -1 even for different days, so -1 must not be read as false.
TEST(DateTimeComp, RelationOfTwoDaysAtTheirTimes) {
    const CompCase cases[] = {
        {"=", D(2024, 5, 1), D(2024, 5, 1), "10:00", "10:00:00", 1},
        {"==", D(2024, 5, 1), D(2024, 5, 1), "10:00", "10:00:01", 0},
        {"<", D(2024, 5, 1), D(2024, 5, 1), "23:59:59", "", 0},
        {"<", D(2024, 4, 30), D(2024, 5, 1), "23:59:59", "", 1},
        {">", D(2024, 5, 1), D(2024, 5, 1), "10:01", "10:00", 1},
        {"<=", D(2024, 5, 1), D(2024, 5, 1), "1000", "10:00", 1},
        {">=", D(2024, 5, 1), D(2024, 5, 2), "", "", 0},
        {"<>", D(2024, 5, 1), D(2024, 5, 2), "", "", -1},
        {"#", D(2024, 5, 1), D(2024, 5, 2), "", "", -1},
        {"=>", D(2024, 5, 1), D(2024, 5, 1), "", "", -1},  // a piece, but no relation
        {"", D(2024, 5, 1), D(2024, 5, 1), "", "", -1},
        {"=", Value(rt::Date()), D(2024, 5, 1), "", "", -1},
        {"=", D(2024, 5, 1), Value(), "", "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DATETIME_COMP(Value(c.op), c.first, c.second, Value(c.first_time),
                                Value(c.second_time)),
                  c.expected)
            << c.op << " " << c.first_time << " " << c.second_time;
    // A time that is not text counts as midnight.
    EXPECT_EQ(DATETIME_COMP(Value("="), D(2024, 5, 1), D(2024, 5, 1), Value(10), Value()), 1);
}

// Hours end at 23, minutes and seconds at 59. The other side gets an empty time here, so error 11
// can only come from the text under test.
TEST(DateTimeComp, ATimeThatNamesNoTimeRaisesError11) {
    const Value first = D(2024, 5, 1), second = D(2024, 5, 2);
    for (const char* time : {"24:00", "10:60", "10:00:60"}) {
        EXPECT_EQ(table_test::error_of(
                      [&] { DATETIME_COMP(Value("<"), first, second, Value(time), Value("")); }),
                  11)
            << time;
        // The same texts on the second side, since both times have to be checked.
        EXPECT_EQ(table_test::error_of(
                      [&] { DATETIME_COMP(Value("<"), first, second, Value(""), Value(time)); }),
                  11)
            << time;
    }
    // From here to the end of the test the error is answered with Continue, so the call returns
    // and its result, -1, can be checked.
    ContinueAfterErrors go_on;
    EXPECT_EQ(DATETIME_COMP(Value("<"), first, second, Value("10:00:60")), -1);
}

// The precision column is a Value because the rows pass numbers, logicals and no value in it.
struct DtCompCase {
    const char* op;
    Value first, second, precision, seconds;
    int expected;
};

// Precision 2 cuts to the minute, so 10:00:05 equals 10:00:59; with the seconds argument true the
// seconds stay and 5 < 59 holds. Precision 1 or true leaves only the day, so 10:00:05 equals
// 23:00. With 0, false or no precision the full values count.
TEST(DtComp, PrecisionCutsTheValuesFirst) {
    const Value first = T(2024, 5, 1, 10, 0, 5), second = T(2024, 5, 1, 10, 0, 59);
    const DtCompCase cases[] = {
        {"=", first, second, Value(2), Value(), 1},
        {"=", first, second, Value(2), Value(true), 0},
        {"<", first, second, Value(2), Value(true), 1},
        {"<>", first, second, Value(2), Value(), -1},
        {"=", first, second, Value(0), Value(), 0},
        {"<", first, second, Value(), Value(), 1},
        {"=", first, T(2024, 5, 1, 23, 0, 0), Value(1), Value(), 1},
        {"=", first, T(2024, 5, 1, 23, 0, 0), Value(true), Value(), 1},
        {"=", first, T(2024, 5, 1, 23, 0, 0), Value(false), Value(), 0},
        {">=", D(2024, 5, 1), T(2024, 5, 1, 0, 0, 0), Value(), Value(), 1},  // a date is midnight
        {">", D(2024, 5, 2), first, Value(1), Value(), 1},
        {"=", Value(rt::DateTime()), first, Value(), Value(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DT_COMP(Value(c.op), c.first, c.second, c.precision, c.seconds), c.expected)
            << c.op << " " << rt::canonical_text(c.precision);
}

// Shared by both range tests. A true blank lets an empty value count as within the range.
struct BetweenCase {
    Value value, lower, upper, blank;
    bool within;
};

// Times are dropped before comparing: 5 March 23:00 is within an upper bound of 5 March. An empty
// or missing upper bound still admits 31 December 9999, but the lower bound keeps working, so 29
// February fails against 1 March.
TEST(Ranges, BetweenDatesTakesTheDaysAndBoundsIncluded) {
    const BetweenCase cases[] = {
        {D(2024, 3, 5), D(2024, 3, 5), D(2024, 3, 5), Value(), true},
        {T(2024, 3, 5, 23, 0, 0), D(2024, 3, 1), D(2024, 3, 5), Value(), true},
        {D(2024, 3, 6), D(2024, 3, 1), D(2024, 3, 5), Value(), false},
        {D(2024, 2, 29), D(2024, 3, 1), D(2024, 3, 5), Value(), false},
        {D(9999, 12, 31), D(2024, 3, 1), Value(rt::Date()), Value(), true},
        {D(2024, 2, 29), D(2024, 3, 1), Value(), Value(), false},
        {Value(rt::Date()), D(2024, 3, 1), D(2024, 3, 5), Value(true), true},
        {Value(), D(2024, 3, 1), D(2024, 3, 5), Value(true), true},
        {Value(rt::Date()), D(2024, 3, 1), D(2024, 3, 5), Value(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BetweenDates(c.value, c.lower, c.upper, c.blank), c.within)
            << rt::canonical_text(c.value) << " " << rt::canonical_text(c.upper);
}

// A plain date as upper bound is its midnight, so 6 March admits 00:00:00 and rejects 00:00:01. A
// missing upper bound acts as 31 December 9999 23:59:00: that second is within, one later is not.
TEST(Ranges, JBetweenTimesOnTheFullValues) {
    const BetweenCase cases[] = {
        {T(2024, 3, 5, 10, 0, 0), T(2024, 3, 5, 10, 0, 0), T(2024, 3, 5, 12, 0, 0), Value(), true},
        {T(2024, 3, 5, 12, 0, 1), T(2024, 3, 5, 10, 0, 0), T(2024, 3, 5, 12, 0, 0), Value(), false},
        {T(2024, 3, 5, 0, 0, 0), D(2024, 3, 5), D(2024, 3, 6), Value(), true},
        {T(2024, 3, 6, 0, 0, 1), D(2024, 3, 5), D(2024, 3, 6), Value(), false},
        {T(9999, 12, 31, 23, 59, 0), T(2024, 3, 5, 10, 0, 0), Value(rt::DateTime()), Value(), true},
        {T(9999, 12, 31, 23, 59, 1), T(2024, 3, 5, 10, 0, 0), Value(), Value(), false},
        {Value(rt::DateTime()), T(2024, 3, 5, 10, 0, 0), Value(), Value(true), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jBetweenTimes(c.value, c.lower, c.upper, c.blank), c.within)
            << rt::canonical_text(c.value);
}

// The first argument picks the kind of the result. Empty candidates are passed over, so an empty
// date in the list does not win.
TEST(Ranges, MinDateTakesTheEarliestNonEmpty) {
    EXPECT_TRUE(same_value(MinDate(Value("D"), {D(2024, 3, 3), Value(rt::Date()), D(2024, 2, 1)}),
                           D(2024, 2, 1)));
    // Both candidates fall on 3 March; the date result drops the 08:00.
    EXPECT_TRUE(
        same_value(MinDate(Value("date"), {T(2024, 3, 3, 8, 0, 0), D(2024, 3, 3)}), D(2024, 3, 3)));
    EXPECT_TRUE(same_value(MinDate(Value("T"), {T(2024, 3, 3, 8, 0, 0), D(2024, 3, 4)}),
                           T(2024, 3, 3, 8, 0, 0)));
    EXPECT_TRUE(same_value(MinDate(Value("T"), {D(2024, 3, 4), Value()}), T(2024, 3, 4)));
    // With no usable candidate the result is the upper limit 31 December 2999, not an empty value,
    // so callers cannot test for emptiness.
    EXPECT_TRUE(same_value(MinDate(Value("X"), {}), T(2999, 12, 31, 23, 59, 59)));
    EXPECT_TRUE(same_value(MinDate(Value("d"), {Value(rt::DateTime())}), D(2999, 12, 31)));
}

}  // namespace
