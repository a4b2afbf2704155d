// The whole number a text begins with, as the procedures read date and colour parts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "proclib/arguments.h"
#include "tests/support/case_printing.h"

namespace {

struct WholeCase {
    std::string text;
    int64_t whole;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.whole);
}

class LeadingWhole : public testing::TestWithParam<WholeCase> {};

TEST_P(LeadingWhole, ReadsSignAndDigits) {
    EXPECT_EQ(proclib::leading_whole(GetParam().text), GetParam().whole) << GetParam().text;
}

// Reading stops at the first character that is no digit, so "12.9" gives 12 and "3e2" gives 3;
// without leading digits the result is 0. Twenty-five nines would overflow int64_t, so the value
// is held at 10^18 in either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingWhole,
    testing::Values(WholeCase{"  -12x", -12}, WholeCase{"+07", 7}, WholeCase{"12.9", 12},
                    WholeCase{"3e2", 3}, WholeCase{"\t2024", 2024}, WholeCase{"x5", 0},
                    WholeCase{"", 0}, WholeCase{std::string(25, '9'), 1'000'000'000'000'000'000},
                    WholeCase{"-" + std::string(25, '9'), -1'000'000'000'000'000'000}));

}  // namespace
