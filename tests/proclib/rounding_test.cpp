// Rounding to places, to fives and to the nearest multiple of a step.
#include "proclib/rounding.h"

#include <gtest/gtest.h>

#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// Table-driven checks of the rounding functions: a row of plain numbers or runtime values goes
// through the function under test, and the outcome is compared with an expected value that carries
// its own count of decimals. The first table drives jRunden; the second sends each row through
// both Round_Near and Round2Nearest, which must agree. Rows share no state, so a new case needs
// just one more row.
struct RoundCase {
    double number, places, result;
    int decimals;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as RoundCase.
void PrintTo(const RoundCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.places, c.result, c.decimals);
}

class JRunden : public ::testing::TestWithParam<RoundCase> {};

TEST_P(JRunden, RoundsToPlacesOrFives) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(proclib::jRunden(Value(c.number, 3), Value(c.places, 1)),
              Value(c.result, c.decimals));
}

// Halves go away from zero: 1.235 and -1.235 give 1.24 and -1.24, and 2.675 gives 2.68 although
// its nearest double lies just below. A places value ending in .5 rounds to fives: 2.5 means steps
// of 0.05, so 1.234 becomes 1.25, while 1.22 becomes 1.2 with one decimal. Likewise 0.5 steps by 5
// and -1.5 by 50, so 134 becomes 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, JRunden,
    ::testing::Values(
        RoundCase{1.234, 99, 1.234, 3}, RoundCase{1.234, 2, 1.23, 2}, RoundCase{1.236, 2, 1.24, 2},
        RoundCase{1.235, 2, 1.24, 2}, RoundCase{-1.235, 2, -1.24, 2}, RoundCase{2.675, 2, 2.68, 2},
        RoundCase{1234, -2, 1200, 0}, RoundCase{1250, -2, 1300, 0}, RoundCase{1.5, 0, 2, 0},
        RoundCase{1.234, 2.5, 1.25, 2}, RoundCase{1.219, 2.5, 1.2, 1}, RoundCase{1.28, 2.5, 1.3, 1},
        RoundCase{1.22, 2.5, 1.2, 1}, RoundCase{1.27, 2.5, 1.25, 2}, RoundCase{1.299, 2.5, 1.3, 1},
        RoundCase{9, 0.5, 10, 0}, RoundCase{13, 0.5, 15, 0}, RoundCase{12, 0.5, 10, 0},
        RoundCase{18, 0.5, 20, 0}, RoundCase{134, -1.5, 150, 0}, RoundCase{122, -1.5, 100, 0},
        RoundCase{184, -1.5, 200, 0}, RoundCase{-13, 0.5, -15, 0}, RoundCase{-18, 0.5, -20, 0},
        RoundCase{-1.234, 2.5, -1.25, 2}, RoundCase{0.96, 1.5, 1, 0},
        RoundCase{12.4, -0.5, 10, 0}));

struct NearCase {
    Value value, step, result;
};

void PrintTo(const NearCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.value, c.step, c.result);
}

class RoundNear : public ::testing::TestWithParam<NearCase> {};

TEST_P(RoundNear, BothNamesGiveTheNearestMultiple) {
    const NearCase& c = GetParam();
    EXPECT_EQ(proclib::Round_Near(c.value, c.step), c.result);
    EXPECT_EQ(proclib::Round2Nearest(c.value, c.step), c.result);
}

// Unlike jRunden, halves go upwards here: 7.5 gives 10 but -7.5 gives -5. The result has the
// decimals of the value, a step of zero returns the value as it is, and a step of -5 takes -7 to
// -5 just as 5 does.
INSTANTIATE_TEST_SUITE_P(Cases, RoundNear,
                         ::testing::Values(NearCase{Value(12.0, 0), Value(5.0, 0), Value(10.0, 0)},
                                           NearCase{Value(13.0, 0), Value(5.0, 0), Value(15.0, 0)},
                                           NearCase{Value(12.5, 1), Value(5.0, 0), Value(15.0, 1)},
                                           NearCase{Value(7.5, 1), Value(5.0, 0), Value(10.0, 1)},
                                           NearCase{Value(-7.5, 1), Value(5.0, 0), Value(-5.0, 1)},
                                           NearCase{Value(-7.0, 0), Value(5.0, 0), Value(-5.0, 0)},
                                           NearCase{Value(-8.0, 0), Value(5.0, 0), Value(-10.0, 0)},
                                           NearCase{Value(1.26, 2), Value(0.25, 2), Value(1.25, 2)},
                                           NearCase{Value(10.0, 0), Value(5.0, 0), Value(10.0, 0)},
                                           NearCase{Value(7.3, 1), Value(0.0, 0), Value(7.3, 1)},
                                           NearCase{Value(-7.0, 0), Value(-5.0, 0),
                                                    Value(-5.0, 0)}));

}  // namespace
