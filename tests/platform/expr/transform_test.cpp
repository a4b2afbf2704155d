// TRANSFORM() of numbers, dates and times through pictures: every function
// code, the fill places, negative numbers, overflow and the sign beside a
// blanked separator, under the default settings and under German marks.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/expr/expr.h"
#include "platform/expr/picture.h"
#include "platform/runtime/settings.h"

namespace {

// Evaluates TRANSFORM() expressions from source text to result and compares the text exactly, so
// blanks and widths count too. Each table row gives an expression, its expected text and a look;
// the parameterized test builds settings for that look, installs them, and only then evaluates,
// because the marks and the date order come from the settings in force. The installed settings are
// a local of the test body, so the fixture takes them out of use after each row. One separate test
// calls the transform function directly, for numbers that no expression can produce.
enum class Look { Default, German, Ansi };

struct Case {
    const char* text;
    const char* expected;
    // Rows that leave this out run under settings exactly as rt::Settings constructs them.
    Look look = Look::Default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failing row is then named by its expression and not by a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

// Ansi changes the date order alone and leaves the century at its default, which is why its rows
// expect 24.01.15 while the German ones expect 15.01.2024.
rt::Settings settings_for(Look look) {
    rt::Settings s;
    if (look == Look::German) {
        s.date_format = rt::DateFormat::German;
        s.century = true;
        s.point = ',';
        s.separator = '.';
    } else if (look == Look::Ansi) {
        s.date_format = rt::DateFormat::Ansi;
    }
    return s;
}

class Transform : public ::testing::TestWithParam<Case> {
protected:
    // Runs also when an ASSERT has left the test body early. By then the body's settings object is
    // destroyed, so its address must not stay installed for the next test.
    void TearDown() override { rt::use_settings(nullptr); }
};

TEST_P(Transform, GivesTheText) {
    const Case& c = GetParam();
    rt::Settings s = settings_for(c.look);
    rt::use_settings(&s);
    expr::Environment env;
    const auto r = expr::try_evaluate(c.text, env);
    // Has to be fatal: std::get below would throw on a variant that holds a fault.
    ASSERT_TRUE(std::holds_alternative<rt::Value>(r))
        << "error " << std::get<rt::Fault>(r).number << " " << std::get<rt::Fault>(r).message;
    const rt::Value& v = std::get<rt::Value>(r);
    ASSERT_TRUE(v.is_text());
    EXPECT_EQ(v.as_text(), c.expected);
}

// The sign needs a place of its own. With '@( 99' the digits of -12 fill both places, none is left
// for the parenthesis, and the field turns to asterisks; '@X 9999' shows -1234 because DB is
// appended after the field. The closing parenthesis is appended as well: '@( 9999' gives five
// characters for -7. Where a separator has no digit before it, its place can hold the sign, as in
// -123 through ',999'. Rounding comes before the overflow check: 9.999 through '9.99' becomes
// 10.00 and no longer fits.
const Case kNumbers[] = {
    {"TRANSFORM(-7, '@( 99.9')", "(7.0)"},
    {"TRANSFORM(-7, '@( 9999')", "(  7)"},
    {"TRANSFORM(-7, '@) 9999')", "  (7)"},
    {"TRANSFORM(-7, '@T) 9999')", "(7)"},
    {"TRANSFORM(7, '@( 9999')", "   7"},
    {"TRANSFORM(-12, '@( 99')", "**"},
    {"TRANSFORM(-1234.5, '@( 999,999.99')", "( 1,234.50)"},
    {"TRANSFORM(-1234.5, '@) 999,999.99')", " (1,234.50)"},
    {"TRANSFORM(-1234.5, '@( 99,999.99')", "(1,234.50)"},
    {"TRANSFORM(1234, '@E 9,999.99')", "1.234,00"},
    {"TRANSFORM(-1234.5, '@E 99,999.99')", "-1.234,50"},
    {"TRANSFORM(-123.45, '@E 999,999.99')", "   -123,45"},
    {"TRANSFORM(-7, '@X 9999')", "   7 DB"},
    {"TRANSFORM(-1234, '@X 9999')", "1234 DB"},
    {"TRANSFORM(7, '@X 9999')", "   7"},
    {"TRANSFORM(-12345, '@X 9999')", "****"},
    {"TRANSFORM(7, '@C 9999')", "   7 CR"},
    {"TRANSFORM(-7, '@C 9999')", "  -7"},
    {"TRANSFORM(0, '@C 9999')", "   0"},
    {"TRANSFORM(41, '$$$9')", "$$41"},
    {"TRANSFORM(41, '***9')", "**41"},
    {"TRANSFORM(-41, '$$$9')", "$-41"},
    {"TRANSFORM(1234, '$$$9')", "1234"},
    {"TRANSFORM(12345, '$$$9')", "****"},
    {"TRANSFORM(41.5, '***,**9.99')", "*****41.50"},
    {"TRANSFORM(1234.5, '$$,$$9.99')", "$1,234.50"},
    {"TRANSFORM(-41, '@C ***9')", "*-41"},
    {"TRANSFORM(-123.45, '999,999.99')", "   -123.45"},
    {"TRANSFORM(-1234.5, '999,999.99')", " -1,234.50"},
    {"TRANSFORM(-123456, '999,999')", "*******"},
    {"TRANSFORM(-123, ',999')", "-123"},
    {"TRANSFORM(-1234, '9999')", "****"},
    {"TRANSFORM(9.999, '9.99')", "****"},
    {"TRANSFORM(-0.001, '9.99')", "0.00"},
    {"TRANSFORM(-5, '@L 999')", "-05"},
    {"TRANSFORM(0, '@Z 9,999')", "     "},
    {"TRANSFORM(-7, '@B 9999')", "-7  "},
    {"TRANSFORM(-3.25, '9999.9')", "  -3.3"},
    {"TRANSFORM(12.5, '9999.9')", "  12.5"},
    {"TRANSFORM(4294967295, '999,999,999,999')", "  4,294,967,295"},
    {"TRANSFORM(1048576, '999,999,999,999')", "      1,048,576"},
    {"TRANSFORM(1048576, '999,999,999,999')", "      1.048.576", Look::German},
    {"TRANSFORM(-1234.5, '999,999.99')", " -1.234,50", Look::German},
    {"TRANSFORM(1234.5, '@E 999,999.99')", "  1.234,50", Look::German},
};
// GoogleTest numbers these tests by row position, so a row inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(Numbers, Transform, ::testing::ValuesIn(kNumbers));

// Function codes without a template act on the number's plain text; digits
// written after the codes without a blank belong to the codes.
const Case kCodesAlone[] = {
    {"TRANSFORM(-1234, '@(')", "(1234)"},
    {"TRANSFORM(-1234, '@)')", "(1234)"},
    {"TRANSFORM(1234, '@(')", "1234"},
    {"TRANSFORM(-1234.5, '@(')", "(1234.5)"},
    {"TRANSFORM(-1234.5, '@)')", "(1234.5)"},
    {"TRANSFORM(-1234, '@X')", "1234 DB"},
    {"TRANSFORM(-1234.5, '@X')", "1234.5 DB"},
    {"TRANSFORM(1234, '@X')", "1234"},
    {"TRANSFORM(-1234, '@X(')", "1234 DB"},
    {"TRANSFORM(1234, '@C')", "1234 CR"},
    {"TRANSFORM(12.75, '@C')", "12.75 CR"},
    {"TRANSFORM(-1234, '@C')", "-1234"},
    {"TRANSFORM(0, '@C')", "0"},
    {"TRANSFORM(1234.5, '@E')", "1234,5"},
    {"TRANSFORM(-1234.5, '@E')", "-1234,5"},
    {"TRANSFORM(1234, '@E')", "1234"},
    {"TRANSFORM(1234.56, '@E99,999.99')", "1234,56"},
    {"TRANSFORM(-1234.56, '@E99,999.99')", "-1234,56"},
    {"TRANSFORM(-1234.5, '@E(')", "(1234,5)"},
    {"TRANSFORM(-1234.5, '@XE')", "1234,5 DB"},
    {"TRANSFORM(1234.5, '@CE')", "1234,5 CR"},
    {"TRANSFORM(-1234, '@B(')", "(1234)"},
    {"TRANSFORM(-7, '@B')", "-7"},
    {"TRANSFORM(-1234, '@L(')", "(1234)"},
    {"TRANSFORM(-5, '@L')", "-5"},
    {"TRANSFORM(5.25, '@L')", "5.25"},
    {"TRANSFORM(-1234, '@0)')", "(1234)"},
    {"TRANSFORM(-1234, '@T(')", "(1234)"},
    {"TRANSFORM(-1234.5, '@(')", "(1234,5)", Look::German},
    {"TRANSFORM(1234.5, '@E')", "1234,5", Look::German},
    {"TRANSFORM(1234.5, '@C')", "1234,5 CR", Look::German},
    // Zeros fill by either code also with a template.
    {"TRANSFORM(7, '@0 9999')", "0007"},
    {"TRANSFORM(-7, '@0 9999')", "-007"},
};
// Without a template there is no width, so nothing here is padded, grouped or overflows, and
// decimals stay as they are. When X and ( are both given, X decides: '@X(' turns -1234 into 1234
// DB.
INSTANTIATE_TEST_SUITE_P(CodesAlone, Transform, ::testing::ValuesIn(kCodesAlone));

// A field may hold a number no expression gives; the codes leave its text.
TEST(TransformCodesAlone, LeaveTheTextOfANumberBeyondTheDoubles) {
    // The expected text comes from the same function, so the test fixes no spelling for infinity
    // or NaN.
    for (const double n : {HUGE_VAL, -HUGE_VAL, double(NAN)}) {
        const rt::Value v(n, 2);
        for (const char* codes : {"@(", "@X", "@C", "@E", "@L"})
            EXPECT_EQ(expr::transform(v, codes), expr::transform(v, "")) << n << " " << codes;
    }
}

const Case kDates[] = {
    {"TRANSFORM({^2024-01-15})", "01/15/24"},
    {"TRANSFORM({^2024-01-15}, '@D')", "01/15/24"},
    {"TRANSFORM({^2024-01-15}, '@E')", "15/01/24"},
    {"TRANSFORM({}, '@E')", "  /  /  "},
    {"TRANSFORM({^2024-01-15 14:30:05}, '@E')", "15/01/24 02:30:05 PM"},
    {"TRANSFORM({^2024-01-15}, '@D')", "15.01.2024", Look::German},
    {"TRANSFORM({^2024-01-15}, '@E')", "15.01.2024", Look::German},
    {"TRANSFORM({^2024-01-15}, '@D')", "24.01.15", Look::Ansi},
    {"TRANSFORM({^2024-01-15}, '@E')", "15.01.24", Look::Ansi},
};
INSTANTIATE_TEST_SUITE_P(Dates, Transform, ::testing::ValuesIn(kDates));

// Times of day kept as digits and shown through their masks.
const Case kTimes[] = {
    {"TRANSFORM('0905', '@R 99:99')", "09:05"},
    {"TRANSFORM('090512', '@R 99:99:99')", "09:05:12"},
    {"TRANSFORM('103015P', '@R ##:##:## AM')", "10:30:15 PM"},
};
// In the last row the P of the value takes the place of the mask's A, and the M is copied from the
// mask, giving 10:30:15 PM.
INSTANTIATE_TEST_SUITE_P(Times, Transform, ::testing::ValuesIn(kTimes));

}  // namespace
