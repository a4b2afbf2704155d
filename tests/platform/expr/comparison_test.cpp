// Comparisons under the exact setting off and on: = and the ordering
// operators follow it, == is always exact and counts trailing blanks. Texts
// order as their bytes in the 1252 page.
#include <gtest/gtest.h>

#include "platform/expr/expr.h"
#include "platform/runtime/settings.h"

namespace {

// Evaluates each expression twice, once with the exact setting off and once with it on, and
// compares the canonical text of both results with the row's two expectations. Faults and nulls
// are turned into text as well, so one string per setting is enough for any outcome. The setting
// lives in rt::settings() and outlasts a single evaluation; a guard object therefore sets it for
// one call and puts the former value back.
struct Case {
    const char* text;
    const char* exact_off;  // canonical result with the exact setting off
    const char* exact_on;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

// Holds the setting for its own lifetime. Because the destructor restores the saved value, the
// early return for a fault in result() cannot leak the setting into the next row.
class ExactSetting {
public:
    explicit ExactSetting(bool on) : saved_(rt::settings().exact) { rt::settings().exact = on; }
    ~ExactSetting() { rt::settings().exact = saved_; }

private:
    bool saved_;
};

// The guard comes first, so it is in force during the evaluation and is undone only after the
// returned text has been built.
std::string result(const char* text, bool exact) {
    ExactSetting setting(exact);
    expr::Environment env;
    const auto r = expr::try_evaluate(text, env);
    if (const auto* f = std::get_if<rt::Fault>(&r)) return "error " + std::to_string(f->number);
    const rt::Value& v = std::get<rt::Value>(r);
    return v.is_null() ? ".NULL." : rt::canonical_text(v);
}

class Comparisons : public ::testing::TestWithParam<Case> {};

TEST_P(Comparisons, FollowTheExactSetting) {
    const Case& c = GetParam();
    EXPECT_EQ(result(c.text, false), c.exact_off);
    EXPECT_EQ(result(c.text, true), c.exact_on);
}

// With the setting off, = looks only as far as the right text reaches: 'abc' = 'ab' holds, 'ab' =
// 'abc' does not. With it on, the shorter text counts as filled with blanks, so 'abc' = 'abc  '
// holds and 'a' + CHR(9) < 'a' becomes true, 9 being below the blank's 32.
const Case kCases[] = {
    {"'abc' = 'ab'", ".T.", ".F."},
    {"'ab' = 'abc'", ".F.", ".F."},
    {"'abc' = ''", ".T.", ".F."},
    {"'abc ' = 'abc'", ".T.", ".T."},
    {"'abc' = 'abc  '", ".F.", ".T."},
    {"'abc' == 'abc  '", ".F.", ".F."},
    {"'abc' == 'ab'", ".F.", ".F."},
    {"'abc' == 'abc'", ".T.", ".T."},
    {"'abc' <> 'ab'", ".F.", ".T."},
    {"'abc' # 'abd'", ".T.", ".T."},
    {"'abc' > 'ab'", ".F.", ".T."},
    {"'abc' >= 'ab'", ".T.", ".T."},
    {"'ab' < 'abc'", ".T.", ".T."},
    {"'B' > 'a'", ".F.", ".F."},
    {"INLIST('abc', 'ab')", ".T.", ".F."},
    {"BETWEEN('abc', 'ab', 'ab')", ".T.", ".F."},
    {"1 = 1.0", ".T.", ".T."},
    {"$1 = 1", ".T.", ".T."},
    {"{^2024-01-01} = {^2024-01-01 00:00}", ".T.", ".T."},
    {"{^2024-01-01} < {^2024-01-01 00:00:01}", ".T.", ".T."},
    {"{} < {^0001-01-01}", ".T.", ".T."},
    {".F. < .T.", ".T.", ".T."},
    {".NULL. = 1", ".NULL.", ".NULL."},
    {"'a' = 1", "error 107", "error 107"},
    // the machine order of the 1252 page: below 0x80, 0x80-0x9F, 0xA0-0xFF
    {"CHR(150) < CHR(255)", ".T.", ".T."},
    {"CHR(128) > CHR(127)", ".T.", ".T."},
    {"CHR(159) < CHR(160)", ".T.", ".T."},
    {"'z' < CHR(128)", ".T.", ".T."},
    {"'Ÿ' < 'é'", ".T.", ".T."},
    {"'Ž' < 'ß'", ".T.", ".T."},
    {"'–' < 'ÿ'", ".T.", ".T."},
    {"'„' > '€'", ".T.", ".T."},
    {"'a–' > 'a„'", ".T.", ".T."},
    {"'ab' < 'aÄ'", ".T.", ".T."},
    {"'Ω' > 'ÿ'", ".T.", ".T."},
    {"MAX(CHR(150), CHR(200)) == CHR(200)", ".T.", ".T."},
    {"MIN('€', 'a', 'é') == 'a'", ".T.", ".T."},
    {"BETWEEN('…', '€', 'Ÿ')", ".T.", ".T."},
    {"BETWEEN('é', '€', 'Ÿ')", ".F.", ".F."},
    {"INLIST('€uro', '€')", ".T.", ".F."},
    {"'€uro' = '€'", ".T.", ".F."},
    {"'x€' >= 'x'", ".T.", ".T."},
    {"'x' <= 'x€'", ".T.", ".T."},
    {"'é€ ' = 'é€'", ".T.", ".T."},
    {"'é€' = 'é€  '", ".F.", ".T."},
    {"'é€' == 'é€  '", ".F.", ".F."},
    {"'é€' == 'é€'", ".T.", ".T."},
    {"'„' == '…'", ".F.", ".F."},
    {"'a' + CHR(150) > 'a'", ".F.", ".T."},
    {"'a' + CHR(9) < 'a'", ".F.", ".T."},
};
INSTANTIATE_TEST_SUITE_P(Table, Comparisons, ::testing::ValuesIn(kCases));

}  // namespace
