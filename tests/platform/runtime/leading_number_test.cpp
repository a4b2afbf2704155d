// The leading number of a text: its form, whole numbers only, too large ones,
// and VAL's value with the point and decimals settings.
#include "platform/runtime/leading_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/settings.h"
#include "tests/support/case_printing.h"

namespace {

// Each table row holds a text, an optional point character and the value and decimals expected of
// rt::leading_number, which one parameterized test checks. A second test goes through
// rt::leading_value, which is given no point and follows the process-wide settings instead, so it
// changes those and puts them back before it ends.
struct ReadCase {
    std::string text;
    std::optional<char> point;
    double value;
    int decimals;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.point, c.value, c.decimals);
}

class LeadingNumberRead : public testing::TestWithParam<ReadCase> {};

TEST_P(LeadingNumberRead, ReadsTheFrontOfTheText) {
    const ReadCase& c = GetParam();
    const rt::LeadingNumber n = rt::leading_number(c.text, c.point);
    EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.decimals, c.decimals) << c.text;
}

constexpr double kLargest = std::numeric_limits<double>::max();

// Decimals count the digits written after the point, not those of the result: "1.5e2" is 150 with
// 1. An exponent without digits is left unread, so "7e+" is 7. Without a point character, reading
// stops at the first non-digit: "12e3" gives 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberRead,
    testing::Values(ReadCase{"12abc", '.', 12, 0}, ReadCase{" \t-3.25x", '.', -3.25, 2},
                    ReadCase{"+.5", '.', 0.5, 1}, ReadCase{"1.5e2", '.', 150, 1},
                    ReadCase{"2E-1", '.', 0.2, 0}, ReadCase{"7e", '.', 7, 0},
                    ReadCase{"7e+", '.', 7, 0}, ReadCase{"5.e3", '.', 5000, 0},
                    ReadCase{"12,375", ',', 12.375, 3}, ReadCase{"12.375", ',', 12, 0},
                    ReadCase{"x1", '.', 0, 0}, ReadCase{"", '.', 0, 0}, ReadCase{"  ", '.', 0, 0},
                    ReadCase{"-", '.', 0, 0}, ReadCase{"1e999", '.', kLargest, 0},
                    ReadCase{"-1e999", '.', -kLargest, 0}, ReadCase{" -42.7", std::nullopt, -42, 0},
                    ReadCase{"12e3", std::nullopt, 12, 0},
                    ReadCase{"\t0815", std::nullopt, 815, 0}));

void expect_value(std::string_view text, double value, int decimals) {
    const rt::Value v = rt::leading_value(text);
    EXPECT_EQ(v.kind(), rt::Kind::Number) << text;
    EXPECT_DOUBLE_EQ(v.as_number(), value) << text;
    EXPECT_EQ(v.decimals(), decimals) << text;
}

// The larger of the setting and the digits written wins, up to 18: "3.5" gives 2 under the
// default, "3,5" gives 1 once the setting is 0, and 25 digits give 18.
TEST(LeadingValue, FollowsThePointAndDecimalsSettings) {
    const rt::Settings saved = rt::settings();
    expect_value("3.5", 3.5, 2);
    expect_value("1.2345", 1.2345, 4);
    expect_value("1." + std::string(25, '1'), 1.1111111111111111, 18);
    rt::settings().point = ',';
    rt::settings().decimals = 0;
    expect_value("3,5", 3.5, 1);
    expect_value("3.5", 3, 0);
    rt::settings() = saved;
}

}  // namespace
