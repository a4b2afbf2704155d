// The clock: test clock readings, advancing over midnight, the system clock.
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

namespace {

// Sets a test clock, moves it and compares what the date, time and seconds functions read from it;
// the last test does the same with the system clock. The test clock stays set until it is cleared,
// so the fixture clears it after each test. Otherwise later readings would come from it and not
// from the system.
rt::DateTime at(int y, int mo, int d, int h, int mi, int s) {
    // The parts must form a valid date and time, since the result is dereferenced unchecked.
    return *rt::DateTime::from_parts(y, mo, d, h, mi, s);
}

class TestClock : public testing::Test {
protected:
    void TearDown() override { rt::clear_test_clock(); }
};

TEST_F(TestClock, ReadingsComeFromTheTestClock) {
    rt::set_test_clock(at(2024, 2, 29, 9, 36, 7), 125);
    EXPECT_EQ(rt::today(), *rt::Date::from_ymd(2024, 2, 29));
    EXPECT_EQ(rt::now(), at(2024, 2, 29, 9, 36, 7));
    // 9 * 3600 + 36 * 60 + 7 = 34567 seconds since midnight, plus 125 milliseconds.
    EXPECT_DOUBLE_EQ(rt::seconds(), 34567.125);
    EXPECT_EQ(rt::read_clock().millisecond, 125);
    EXPECT_EQ(rt::now(), at(2024, 2, 29, 9, 36, 7));  // it stands still
}

struct Step {
    int64_t milliseconds;
    rt::DateTime expected;
    int millisecond;
};

TEST_F(TestClock, AdvancesOverMidnightBothWays) {
    // The steps build on each other: 23:59:59.500 plus 600 ms is 00:00:00.100 on 1 March, and 200
    // ms back is 23:59:59.900 on 29 February, 2024 being a leap year.
    const Step steps[] = {
        {600, at(2024, 3, 1, 0, 0, 0), 100},
        {-200, at(2024, 2, 29, 23, 59, 59), 900},
        {86'400'000, at(2024, 3, 1, 23, 59, 59), 900},
        {-1'900, at(2024, 3, 1, 23, 59, 58), 0},
    };
    rt::set_test_clock(at(2024, 2, 29, 23, 59, 59), 500);
    for (const auto& s : steps) {
        rt::advance_test_clock(s.milliseconds);
        const rt::ClockReading r = rt::read_clock();
        EXPECT_EQ(r.at, s.expected) << s.milliseconds;
        EXPECT_EQ(r.millisecond, s.millisecond) << s.milliseconds;
    }
    // The last step ends at 23:59:58.000, two seconds short of 86400.
    EXPECT_DOUBLE_EQ(rt::seconds(), 86398.0);
}

TEST_F(TestClock, MillisecondsBeyondASecondCarry) {
    rt::set_test_clock(at(2023, 12, 31, 23, 59, 59), 1'250);
    // 1250 ms are one second and 250 ms, and the second carries through to the new year.
    EXPECT_EQ(rt::now(), at(2024, 1, 1, 0, 0, 0));
    EXPECT_DOUBLE_EQ(rt::seconds(), 0.25);
}

TEST_F(TestClock, ClearedGivesTheSystemClock) {
    rt::set_test_clock(at(2001, 1, 1, 0, 0, 0));
    rt::clear_test_clock();
    EXPECT_GT(rt::today(), *rt::Date::from_ymd(2020, 1, 1));
    rt::advance_test_clock(1'000);  // no test clock: nothing happens
    EXPECT_GT(rt::today(), *rt::Date::from_ymd(2020, 1, 1));
}

TEST(SystemClock, ReadingsAgree) {
    // Read again if midnight passed between the two readings.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const rt::ClockReading r = rt::read_clock();
        const double s = rt::seconds();
        // Seconds start again at 0 at midnight, so a smaller second reading means that the day
        // changed in between.
        if (s < r.at.seconds_of_day()) continue;
        EXPECT_FALSE(r.at.is_empty());
        EXPECT_GE(r.millisecond, 0);
        EXPECT_LT(r.millisecond, 1000);
        EXPECT_EQ(rt::today(), r.at.date());
        // The allowance of five seconds covers a slow machine between the two readings.
        EXPECT_LT(s - (r.at.seconds_of_day() + r.millisecond / 1000.0), 5.0);
        return;
    }
    FAIL() << "the clock went backwards";
}

}  // namespace
