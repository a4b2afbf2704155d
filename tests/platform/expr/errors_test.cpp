// Expressions that fail, with the error number each must give, and the two
// ways a fault reaches its caller: handed back, or raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/expr/expr.h"
#include "platform/runtime/object.h"
#include "tests/platform/expr/fake_environment.h"

namespace {

// Evaluates each faulty text against a prepared environment and checks that a fault with the
// expected number is handed back instead of a value. The separate routing tests cover what the
// table does not: a fault from parsing alone, the name a fault carries, and the same kind of error
// thrown as an exception.
struct Case {
    std::string text;
    int number;
};

// Cut to 60 characters because one row is 601 long: 300 opening brackets, a digit and 300 closing
// ones.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text.substr(0, 60);
}

// Adds to the two orders what the rows need to fail: n is 5, so arr[n] lies outside the three
// elements, and self holds a text that evaluates itself, so EVALUATE(self) must be stopped by a
// depth limit.
expr_test::FakeEnvironment environment() {
    expr_test::FakeEnvironment env = expr_test::orders();
    env.set_variable("n", rt::Value(5.0, 0));
    env.set_variable("obj", rt::Value(std::make_shared<rt::Object>()));
    env.set_variable("arr", rt::Value(std::make_shared<rt::Array>(3)));
    env.set_variable("self", rt::Value("EVALUATE(self)"));
    return env;
}

class Errors : public ::testing::TestWithParam<Case> {};

TEST_P(Errors, GiveTheirNumber) {
    const Case& c = GetParam();
    expr_test::FakeEnvironment env = environment();
    const auto r = expr::try_evaluate(c.text, env);
    // Stops here when a value came back, since std::get on the wrong alternative would throw.
    ASSERT_TRUE(std::holds_alternative<rt::Fault>(r));
    EXPECT_EQ(std::get<rt::Fault>(r).number, c.number);
}

// Similar mistakes can differ in number: an impossible date is a syntax error as a literal (10)
// but a bad argument in DATE() (11). m.custname gives 12 although a field of that name exists,
// because m. looks at variables only. BINTOC(128, 1) gives 39, as one signed byte ends at 127.
const Case kErrors[] = {
    {"1 +", 10},
    {"(1", 10},
    {"'abc", 10},
    {"[abc", 10},
    {"1 2", 10},
    {"@", 10},
    {"", 10},
    {"a.", 10},
    {"{^2024-02-30}", 10},
    {"{^2024-01-01 25:00}", 10},
    {"{01/02/2024}", 10},
    {"{^2024-01-01", 10},
    {std::string(300, '(') + "1" + std::string(300, ')'), 10},
    {"EVALUATE('1 +')", 10},
    {"EVALUATE(self)", 10},
    {"nosuchvar", 12},
    {"m.custname", 12},
    {"orders.nosuch", 12},
    {"orders->nosuch", 12},
    {"arr[n]", 31},
    {"arr(0)", 31},
    {"arr[1, 2]", 31},
    {"n[1]", 232},
    {"nosuch->field", 13},
    {"nosuch.field", 13},
    {"DELETED('nosuch')", 13},
    {"RECNO('nosuch')", 13},
    {"1 + 'a'", 107},
    {"'a' * 2", 107},
    {"-'a'", 107},
    {"NOT 1", 107},
    {".T. AND 1", 107},
    {"1 = 'a'", 107},
    {"{^2024-01-01} < 1", 107},
    {"{^2024-01-01} + {^2024-01-01}", 107},
    {"1 $ 'a'", 107},
    {"UPPER(1)", 11},
    {"LEFT('a')", 11},
    {"SUBSTR('a', 1, 2, 3)", 11},
    {"IIF(.T.)", 11},
    {"IIF(1, 2, 3)", 11},
    {"CHR(256)", 11},
    {"SPACE(-1)", 11},
    {"DATE(2024, 2, 30)", 11},
    {"DATE(2024)", 11},
    {"HOUR({^2024-01-01})", 11},
    {"STR(1, 1000)", 11},
    {"BINTOC(1, 3)", 11},
    {"CTOBIN('abc')", 11},
    {"BETWEEN(1, 'a', 'b')", 9},
    {"INLIST(1, 'a')", 9},
    {"BINTOC(128, 1)", 39},
    {"10 ^ 400", 39},
    {"1 / 0", 1307},
    {"MOD(1, 0)", 1307},
    {"nosuchproc(1)", 1},
    {"obj.nosuch", 1734},
    {"obj.nosuch()", 1734},
    {"n.caption", 1924},
    {"n.caption()", 1924},
    {"REPLICATE('ab', 10000000)", 1903},
    {"SPACE(20000000)", 1903},
};
INSTANTIATE_TEST_SUITE_P(Table, Errors, ::testing::ValuesIn(kErrors));

TEST(ErrorRouting, ParseFaultNamesTheSyntaxError) {
    const auto r = expr::Expression::try_parse("UPPER(");
    ASSERT_TRUE(std::holds_alternative<rt::Fault>(r));
    EXPECT_EQ(std::get<rt::Fault>(r).number, rt::kErrSyntax);
}

// The name is written in lower case but expected in upper case: the fault carries the folded name.
TEST(ErrorRouting, UnknownNameIsTheParameterOfTheFault) {
    expr::Environment env;
    const auto r = expr::try_evaluate("1 + ghost", env);
    ASSERT_TRUE(std::holds_alternative<rt::Fault>(r));
    EXPECT_EQ(std::get<rt::Fault>(r).parameter, "GHOST");
}

// The open TryScope makes the error arrive as a RuntimeError that the test can catch.
TEST(ErrorRouting, RaisedThroughTheRunTime) {
    expr::Environment env;
    rt::TryScope scope;
    try {
        (void)expr::evaluate("1 + 'a'", env);
        // Reached only if evaluate returned normally, which would otherwise let the test pass
        // unnoticed.
        FAIL() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kErrOperandMismatch);
    }
}

}  // namespace
