// The date and time arithmetic: emptiness, today and the test date, time
// texts, building and moving date-times, differences, month bounds and the
// Easter dates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/clock.h"
#include "platform/runtime/error.h"
#include "proclib/current_date.h"
#include "proclib/date_difference.h"
#include "proclib/date_time.h"
#include "proclib/easter.h"
#include "proclib/host_objects.h"
#include "proclib/is_empty.h"
#include "proclib/month_bounds.h"
#include "proclib/time_text.h"
#include "tests/platform/table/engine_test_support.h"
#include "tests/proclib/date_cases.h"

namespace {

using namespace proclib;
using namespace proclib_test;
using rt::Value;

// A null counts as empty whatever its kind, and a text of blanks does too. An object is not empty
// even without properties.
TEST(IsEmpty, NullBlankZeroFalseEmptyDatesButNoObject) {
    EXPECT_TRUE(isEMPTY(Value()));
    EXPECT_TRUE(isEMPTY(Value::null(rt::Kind::Number)));
    EXPECT_TRUE(isEMPTY(Value("   ")));
    EXPECT_TRUE(isEMPTY(Value(0)));
    EXPECT_TRUE(isEMPTY(Value(false)));
    EXPECT_TRUE(isEMPTY(Value(rt::Date())));
    EXPECT_TRUE(isEMPTY(Value(rt::DateTime())));
    EXPECT_FALSE(isEMPTY(Value(rt::ObjectRef(std::make_shared<rt::Object>()))));
    EXPECT_FALSE(isEMPTY(Value(" x")));
    EXPECT_FALSE(isEMPTY(D(2024, 3, 5)));
}

// The clock and the host objects are shared by the process, so TearDown resets both. The fixed
// clock time and the configured test date lie years apart, which shows at once where an answer
// came from.
class TestDate : public ::testing::Test {
protected:
    void SetUp() override { rt::set_test_clock(at(2026, 12, 26, 21, 5, 30)); }
    void TearDown() override {
        rt::clear_test_clock();
        host::remove_all();
    }
    // The switch sits in oconfig and the dates in oappcnf, so both objects are needed. The flag is
    // taken as a Value so that tests can pass kinds other than logical. Calling it again replaces
    // the earlier objects.
    void configure(Value ltestdate) {
        auto config = std::make_shared<HostObject>("oconfig");
        config->add_property("ltestdate", ltestdate);
        host::install(host::kConfig, config);
        auto app = std::make_shared<HostObject>("oappcnf");
        app->add_property("dtestdate", D(2020, 2, 29));
        app->add_property("ttestdatetime", T(2020, 2, 29, 8, 15, 0));
        host::install(host::kAppConfig, app);
    }
};

// An argument of 1, or none, asks for the date; 2 asks for date and time.
TEST_F(TestDate, WithoutConfigurationTheClockAnswers) {
    EXPECT_TRUE(same_value(jAktDATE(), D(2026, 12, 26)));
    EXPECT_TRUE(same_value(jAktDATE(Value(1)), D(2026, 12, 26)));
    EXPECT_TRUE(same_value(jAktDATE(Value(2)), T(2026, 12, 26, 21, 5, 30)));
}

// Date and date-time come from two separate properties; the time 08:15 can only stem from
// ttestdatetime.
TEST_F(TestDate, TestModeGivesTheConfiguredValues) {
    configure(Value(true));
    EXPECT_TRUE(same_value(jAktDATE(), D(2020, 2, 29)));
    EXPECT_TRUE(same_value(jAktDATE(Value(2)), T(2020, 2, 29, 8, 15, 0)));
}

// Neither the number 1 nor the text ".T." turns test mode on, although the dates are configured,
// so the clock answers in each round.
TEST_F(TestDate, TestModeNeedsALogicalTrue) {
    for (Value flag : {Value(1), Value(false), Value(".T.")}) {
        configure(flag);
        EXPECT_TRUE(same_value(jAktDATE(Value(2)), T(2026, 12, 26, 21, 5, 30)));
    }
}

struct ZeitformCase {
    const char* time;
    const char* normalised;
};

// The colons are removed before the digits are read in pairs, and missing places are filled with
// zeros on the right. So "8:5" becomes "85" and then 850000, hour 85, and no range is checked. An
// empty time, or one of blanks and colons only, gives six blanks.
TEST(TimeText, ZeitformReadsPairsAfterTheColonsGo) {
    const ZeitformCase cases[] = {
        {"08:05", "080500"}, {"8:5", "850000"},   {"14:07:09", "140709"}, {"1407", "140700"},
        {"", "      "},      {"  :  ", "      "}, {"0:0", "000000"},      {"235959", "235959"},
    };
    for (const auto& c : cases) EXPECT_EQ(Zeitform(Value(c.time)), c.normalised) << c.time;
    EXPECT_EQ(Zeitform(Value(5)), "      ");
}

// The end flag matters only for a time equal to the roll-over: it then counts as the end of the
// day instead of its start.
struct SecondsCase {
    Value time, rollover, end;
    int64_t seconds;
};

// A time before the roll-over belongs to the next day: 02:30 is 9000 seconds, plus 86400 for a
// roll-over at 06:00. The roll-over may be a time text or an hour number. Exactly at 06:00 the
// result is 21600, or 108000 with the end flag. An empty time is 0 and gets no day added.
TEST(TimeText, Zeit2SecCountsFromTheRollOver) {
    const SecondsCase cases[] = {
        {Value("02:30"), Value("06:00"), Value(), 9000 + 86400},
        {Value("06:00"), Value("06:00"), Value(), 21600},
        {Value("06:00"), Value("06:00"), Value(true), 21600 + 86400},
        {Value("06:00"), Value(6), Value(), 21600},
        {Value("05:59:59"), Value(6), Value(), 21599 + 86400},
        {Value("7:30"), Value(), Value(), 73 * 3600},  // 730000: hour 73
        {Value("00:00"), Value(), Value(), 0},
        {Value("00:00"), Value(), Value(true), 86400},
        {Value("23:59:59"), Value(""), Value(), 86399},
        {Value(""), Value("06:00"), Value(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zeit2Sec(c.time, c.rollover, c.end), c.seconds)
            << rt::canonical_text(c.time) << " / " << rt::canonical_text(c.rollover);
}

// For 01:30:36 the units give 1.51 hours (without an argument or with 1), 90.6 minutes (2) and
// 5436 seconds (3). Another unit gives a logical false, not a number, so a caller has to look at
// the kind.
TEST(TimeText, Time2NumInHoursMinutesAndSeconds) {
    EXPECT_DOUBLE_EQ(Time2Num(Value("01:30:36")).as_number(), 1 + 30.0 / 60 + 36.0 / 3600);
    EXPECT_DOUBLE_EQ(Time2Num(Value("01:30:36"), Value(1)).as_number(), 1.51);
    EXPECT_DOUBLE_EQ(Time2Num(Value("01:30:36"), Value(2)).as_number(), 90.6);
    EXPECT_DOUBLE_EQ(Time2Num(Value("01:30:36"), Value(3)).as_number(), 5436);
    EXPECT_DOUBLE_EQ(Time2Num(Value(""), Value(2)).as_number(), 0);
    Value other = Time2Num(Value("01:30"), Value(4));
    ASSERT_EQ(other.kind(), rt::Kind::Logical);
    EXPECT_FALSE(other.as_logical());
}

struct BuildCase {
    Value date;
    const char* time;
    rt::DateTime expected;
};

// Each part is checked by itself: of 25:70:10 the hour and the minute become 0 and the 10 seconds
// stay. A date-time as first argument loses its own time, so 09:00 is replaced by 10:00. An empty
// date gives an empty date-time whatever the time says.
TEST(DateTimes, Date2DtFallsBackToZeroForPartsOutOfRange) {
    const BuildCase cases[] = {
        {D(2024, 3, 5), "25:70:10", at(2024, 3, 5, 0, 0, 10)},
        {D(2024, 3, 5), "23:59:59", at(2024, 3, 5, 23, 59, 59)},
        {D(2024, 3, 5), "7:5", at(2024, 3, 5, 0, 0, 0)},  // "75": hour 75, then 0
        {D(2024, 3, 5), "", at(2024, 3, 5)},
        {T(2024, 3, 5, 9, 0, 0), "10:00", at(2024, 3, 5, 10)},
        {Value(rt::Date()), "10:00", rt::DateTime()},
    };
    for (const auto& c : cases) EXPECT_EQ(DATE2DT(c.date, Value(c.time)), c.expected) << c.time;
}

// The clock is set to noon because the cap compares with now. From 28 February 23:30:15, 1470
// minutes are one day and half an hour: 29 February 23:30:15 and then 1 March 00:00:15. Negative
// minutes go back, and the cap leaves a time before now as it is.
TEST(DateTimes, MktimeCarriesMinutesIntoHoursAndDays) {
    rt::set_test_clock(at(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(mktime(D(2024, 3, 5), Value("08:30"), Value(45)), at(2024, 3, 5, 9, 15));
    EXPECT_EQ(mktime(D(2024, 2, 28), Value("23:30:15"), Value(24 * 60 + 30)),
              at(2024, 3, 1, 0, 0, 15));
    EXPECT_EQ(mktime(D(2024, 3, 5), Value("10:00"), Value(-90)), at(2024, 3, 5, 8, 30));
    // The cap keeps it at now.
    EXPECT_EQ(mktime(D(2024, 3, 5), Value("13:00"), Value(), Value(true)), at(2024, 3, 5, 12));
    EXPECT_EQ(mktime(D(2024, 3, 5), Value("11:00"), Value(), Value(true)), at(2024, 3, 5, 11));
    EXPECT_EQ(mktime(Value(rt::Date()), Value("11:00")), rt::DateTime());
    // There is no fixture here to do it, so the test clock is cleared by hand; left set, it would
    // freeze the time for later tests.
    rt::clear_test_clock();
}

// A day that the target month lacks becomes its last day: 31 January plus one month is 29 February
// 2024, with the time kept. Midnight counts as having no time, just like a plain date. jRemSec
// takes only date-times and gives an empty one for a date or a text.
TEST(DateTimes, MonthStepsKeepTheTimeAndDayBounds) {
    EXPECT_EQ(jGomonthT(T(2024, 1, 31, 10, 15, 0), Value(1)), at(2024, 2, 29, 10, 15));
    EXPECT_EQ(jGomonthT(T(2024, 3, 31, 23, 59, 59), Value(-1)), at(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(jGomonthT(T(2023, 1, 31, 6, 0, 0), Value(13)), at(2024, 2, 29, 6));
    EXPECT_EQ(jStartOfDay(T(2024, 3, 5, 14, 7, 9)), at(2024, 3, 5));
    EXPECT_EQ(jEndOfDay(T(2024, 3, 5, 14, 7, 9)), at(2024, 3, 5, 23, 59, 59));
    EXPECT_EQ(jEndOfDay(D(2024, 2, 29)), at(2024, 2, 29, 23, 59, 59));
    EXPECT_TRUE(jIsTime(T(2024, 3, 5, 0, 0, 1)));
    EXPECT_FALSE(jIsTime(T(2024, 3, 5)));
    EXPECT_FALSE(jIsTime(D(2024, 3, 5)));
    EXPECT_EQ(jT2DHM(T(2024, 3, 5, 14, 7, 59)), at(2024, 3, 5, 14, 7));
    EXPECT_EQ(jRemSec(T(2024, 3, 5, 14, 7, 59)), at(2024, 3, 5, 14, 7));
    EXPECT_EQ(jRemSec(D(2024, 3, 5)), rt::DateTime());
    EXPECT_EQ(jRemSec(Value("2024")), rt::DateTime());
}

// The time texts belong to plain dates; a date-time brings its own time. The expected value is
// second minus first, so it is negative when the second lies earlier.
struct TimeDiffCase {
    int flags;
    Value first;
    const char* first_time;
    Value second;
    const char* second_time;
    double expected;
};

// The flags add up: 0 to 3 pick days, hours, minutes or seconds, 8 drops the sign and 16 cuts to
// whole units. So 25 is 1 + 8 + 16 and turns -1.5 hours into 1, while 17 is 1 + 16 and gives -1.
// An empty date on one side gives 0.
TEST(Differences, TimeDiffInEveryUnit) {
    const TimeDiffCase cases[] = {
        {1, D(2024, 3, 1), "08:00", D(2024, 3, 1), "06:30", -1.5},
        {9, D(2024, 3, 1), "08:00", D(2024, 3, 1), "06:30", 1.5},
        {25, D(2024, 3, 1), "08:00", D(2024, 3, 1), "06:30", 1},
        {17, D(2024, 3, 1), "08:00", D(2024, 3, 1), "06:30", -1},   // towards zero
        {0, D(2024, 2, 28), "12:00", D(2024, 3, 1), "00:00", 1.5},  // across 29 February
        {2, D(2024, 3, 1), "23:50", D(2024, 3, 2), "00:10", 20},    // across midnight
        {3, D(2024, 3, 31), "23:59:59", D(2024, 4, 1), "00:00:01", 2},
        {1, T(2024, 3, 1, 8, 0, 0), "12:00", T(2024, 3, 1, 9, 30, 0), "", 1.5},  // texts ignored
        {0, Value(rt::Date()), "08:00", D(2024, 3, 1), "06:30", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(
            Time_Diff(Value(c.flags), c.first, Value(c.first_time), c.second, Value(c.second_time)),
            c.expected)
            << c.flags << " " << c.first_time << " " << c.second_time;
}

// With rest set, months and days are counted after the larger units have been taken off. With sign
// set, a first date later than the second gives a negative result.
struct DatumDiffCase {
    Value first, second;
    const char* unit;
    bool rest, sign;
    int64_t expected;
};

// From 15 March 2020 to 20 May 2024 there are 4 full years, or 50 months (4 * 12 + 2), or 1527
// days; with rest, 2 months and 5 days are left over. Date-times count full days, so 18:00 to
// 08:00 the next morning is 0. Letter case does not matter in the unit, an empty unit means days,
// and an unknown one such as W gives 0.
TEST(Differences, DatumDiffCountsCompletedUnits) {
    const DatumDiffCase cases[] = {
        {D(2024, 1, 31), D(2024, 2, 28), "M", false, false, 0},
        {D(2024, 1, 31), D(2024, 2, 28), "D", false, false, 28},
        {D(2024, 1, 31), D(2024, 2, 29), "M", false, false, 0},
        {D(2024, 1, 31), D(2024, 3, 31), "m", false, false, 2},
        {D(2020, 2, 29), D(2021, 2, 28), "J", false, false, 1},
        {D(2000, 5, 10), D(2024, 5, 9), "J", false, false, 23},
        {D(2000, 5, 10), D(2024, 5, 10), "j", false, false, 24},
        {T(2024, 1, 1, 18, 0, 0), T(2024, 1, 2, 8, 0, 0), "D", false, false, 0},
        {T(2024, 1, 1, 8, 0, 0), T(2024, 1, 2, 18, 0, 0), "D", false, false, 1},
        {D(2020, 3, 15), D(2024, 5, 20), "J", false, false, 4},
        {D(2020, 3, 15), D(2024, 5, 20), "M", false, false, 50},
        {D(2020, 3, 15), D(2024, 5, 20), "M", true, false, 2},
        {D(2020, 3, 15), D(2024, 5, 20), "D", true, false, 5},
        {D(2020, 3, 15), D(2024, 5, 20), "D", false, false, 1527},
        {D(2020, 3, 15), D(2024, 5, 20), "", false, false, 1527},
        {D(2024, 5, 20), D(2020, 3, 15), "J", false, false, 4},  // later first: still positive
        {D(2024, 5, 20), D(2020, 3, 15), "J", false, true, -4},
        {D(2020, 3, 15), D(2024, 5, 20), "J", false, true, 4},
        {D(2020, 3, 15), D(2024, 5, 20), "W", false, false, 0},
        {Value(rt::Date()), D(2024, 5, 20), "D", false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatumDiff(c.first, c.second, Value(c.unit), Value(c.rest), Value(c.sign)),
                  c.expected)
            << rt::canonical_text(c.first) << " " << rt::canonical_text(c.second) << " " << c.unit
            << c.rest << c.sign;
    // Leaving out unit, rest and sign must act like days, no rest, no sign.
    EXPECT_EQ(DatumDiff(D(2020, 3, 15), D(2024, 5, 20)), 1527);
}

// With year set the bounds are those of the whole year, not of the month.
struct MonthCase {
    Value date;
    bool year;
    rt::Date first, last;
};

// A year divisible by 100 is a leap year only if 400 divides it too, so February 1900 ends on the
// 28th and February 2000 on the 29th. The rows for 9999 guard against finding the last day by way
// of the following month, which would lie beyond the calendar.
TEST(MonthBounds, FirstAndLastDayOfMonthAndYear) {
    const MonthCase cases[] = {
        {D(2024, 2, 10), false, day(2024, 2, 1), day(2024, 2, 29)},
        {D(2023, 2, 10), false, day(2023, 2, 1), day(2023, 2, 28)},
        {D(2024, 2, 10), true, day(2024, 1, 1), day(2024, 12, 31)},
        {T(2024, 12, 31, 23, 0, 0), false, day(2024, 12, 1), day(2024, 12, 31)},
        {D(1900, 2, 1), false, day(1900, 2, 1), day(1900, 2, 28)},  // no leap year
        {D(2000, 2, 1), false, day(2000, 2, 1), day(2000, 2, 29)},  // a leap year
        {D(2024, 4, 30), false, day(2024, 4, 1), day(2024, 4, 30)},
        // The calendar's last month and year.
        {D(9999, 12, 5), false, day(9999, 12, 1), day(9999, 12, 31)},
        {T(9999, 12, 31, 23, 59, 59), false, day(9999, 12, 1), day(9999, 12, 31)},
        {D(9999, 3, 5), true, day(9999, 1, 1), day(9999, 12, 31)},
        {D(1, 1, 1), false, day(1, 1, 1), day(1, 1, 31)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jFirstDayOfMonth(c.date, Value(c.year)), c.first) << rt::canonical_text(c.date);
        EXPECT_EQ(jLastDayOfMonth(c.date, Value(c.year)), c.last) << rt::canonical_text(c.date);
    }
}

// A text is refused even if it reads like a date, and so is a plain number. The raising calls come
// before go_on; once that is in scope, the same call returns an empty date.
TEST(MonthBounds, AnArgumentOfAnotherKindRaisesError11) {
    EXPECT_EQ(table_test::error_of([] { jFirstDayOfMonth(Value("2024-02-10")); }), 11);
    EXPECT_EQ(table_test::error_of([] { jLastDayOfMonth(Value(45000)); }), 11);
    ContinueAfterErrors go_on;
    EXPECT_EQ(jLastDayOfMonth(Value(45000)), rt::Date());
}

struct EasterCase {
    Value year;
    rt::Date sunday;
};

// Answers exist for 1900 to 2099; the years just outside give an empty date, as does a year given
// as text. 1954 and 1981 are the exceptions to the plain Gauss formula, which would place them a
// week later, on 25 and 26 April. Fractions of a year are cut, so 2024.9 is 2024, and from a date
// or date-time only the year is used.
TEST(Easter, SundaysOfKnownYears) {
    const EasterCase cases[] = {
        {Value(2024), day(2024, 3, 31)},
        {Value(2019), day(2019, 4, 21)},
        {Value(1981), day(1981, 4, 19)},
        {Value(2025), day(2025, 4, 20)},
        {Value(2000), day(2000, 4, 23)},
        {Value(1954), day(1954, 4, 18)},
        {Value(2008), day(2008, 3, 23)},
        {Value(2038), day(2038, 4, 25)},
        {Value(1900), day(1900, 4, 15)},
        {Value(2099), day(2099, 4, 12)},
        {Value(2024.9), day(2024, 3, 31)},
        {D(2019, 12, 24), day(2019, 4, 21)},
        {T(1981, 1, 1, 10, 0, 0), day(1981, 4, 19)},
        {Value(2100), rt::Date()},
        {Value(1899), rt::Date()},
        {Value("2024"), rt::Date()},
    };
    for (const auto& c : cases) EXPECT_EQ(jOstern(c.year), c.sunday) << rt::canonical_text(c.year);
}

}  // namespace
