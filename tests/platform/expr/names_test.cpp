// Names and table state against an environment: fields of the current area
// and of an alias, variables, arrays, object properties and method calls,
// the table-state functions, and one parse evaluated on many records.
#include <gtest/gtest.h>

#include <memory>

#include "platform/expr/expr.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variables.h"
#include "tests/platform/expr/fake_environment.h"

namespace {

using expr_test::FakeEnvironment;

// Resolves names of every kind against the in-memory orders table and compares canonical texts.
// The environment is passed by reference, so a method call made during evaluation shows up in the
// caller's counter. The remaining tests check that asking for a type calls no method, that one
// parsed expression follows the current record, and that a plain environment falls back to the
// run-time variable store.
std::string canonical(std::string_view text, FakeEnvironment& env) {
    const auto r = expr::try_evaluate(text, env);
    if (const auto* f = std::get_if<rt::Fault>(&r)) return "error " + std::to_string(f->number);
    return rt::canonical_text(std::get<rt::Value>(r));
}

struct Case {
    const char* text;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

class Names : public ::testing::TestWithParam<Case> {};

// Builds a fresh environment for each row, so no row can see what another one changed.
TEST_P(Names, ResolveAsTheLanguageDoes) {
    FakeEnvironment env = expr_test::orders();
    // Bears the name of a field on purpose: the bare name must give the field's "Acme      ", and
    // only m.custname reaches this text.
    env.set_variable("custname", rt::Value("variable"));
    env.set_variable("lnTop", rt::Value(3.0, 0));
    auto obj = std::make_shared<rt::Object>();
    obj->add_property("Caption", rt::Value("Orders"));
    auto inner = std::make_shared<rt::Object>();
    inner->add_property("Width", rt::Value(80.0, 0));
    obj->add_property("Frame", rt::Value(inner));
    env.set_variable("oForm", rt::Value(obj));
    auto list = std::make_shared<rt::Array>(3);
    // Only element 2 is filled; the others keep their initial .F., which is why TYPE('aList')
    // gives L.
    list->at(2) = rt::Value("second");
    env.set_variable("aList", rt::Value(list));
    auto grid = std::make_shared<rt::Array>(2, 2);
    // Elements are also numbered row by row: in this 2 by 2 array, aGrid(4) is [2, 2], which was
    // not set and reads as .F.
    grid->at(2, 1) = rt::Value(21.0, 0);
    env.set_variable("aGrid", rt::Value(grid));

    const Case& c = GetParam();
    EXPECT_EQ(canonical(c.text, env), c.expected);
}

// TYPE('notes') gives M because the type comes from the field, while its value is an ordinary
// text. oForm has no Total of its own, so the environment's method answers 2 + 3 + 3 = 8. The
// second argument of TYPE asks whether the name is an array: A for aList, U for the number lnTop.
const Case kCases[] = {
    {"custname", "Acme      "},
    {"CustName + '|'", "Acme      |"},
    {"m.custname", "variable"},
    {"orders.custname", "Acme      "},
    {"ORDERS->AMOUNT + 0.25", "1234.75"},
    {"lnTop + 1", "4"},
    {"M.LNTOP", "3"},
    {"oForm.Caption", "Orders"},
    {"oform.frame.width", "80"},
    {"oForm.Total(2, 3, lnTop)", "8"},
    {"aList(2)", "second"},
    {"aList[2]", "second"},
    {"aGrid[2, 1]", "21"},
    {"aGrid(4)", ".F."},
    {"UPPER(CUSTNAME)", "ACME      "},
    {"STR(AMOUNT, 12, 2)", "     1234.50"},
    {"STR(ORDERNO, 8)", "      17"},
    {"UPPER(CUSTNAME) + DTOS(ODATE)", "ACME      20240115"},
    {"TYPE('custname')", "C"},
    {"TYPE('notes')", "M"},
    {"TYPE('orders.amount')", "N"},
    {"TYPE('m.custname')", "C"},
    {"TYPE('oForm')", "O"},
    {"TYPE('oForm.Caption')", "C"},
    {"TYPE('aList')", "L"},
    {"TYPE('aList', 1)", "A"},
    {"TYPE('lnTop', 1)", "U"},
    {"VARTYPE(aList)", "L"},
    {"DELETED()", ".T."},
    {"!DELETED()", ".F."},
    {"DELETED('orders')", ".T."},
    {"RECNO()", "1"},
    {"RECC()", "2"},
    {"RECCOUNT(1)", "2"},
    {"RECCOUNT(5)", "0"},
    {"EOF() OR BOF() OR FOUND()", ".F."},
    {"ALIAS()", "ORDERS"},
    {"ALIAS(5)", ""},
    {"USED('orders') AND !USED('other') AND !USED(5)", ".T."},
    {"FIELD(1)", "CUSTNAME"},
    {"FIELD(2, 'orders')", "AMOUNT"},
    {"FIELD(9)", ""},
    {"SELECT()", "1"},
    {"SELECT('orders')", "1"},
    {"SELECT('other')", "0"},
    {"SELECT(0)", "2"},
    {"SELECT(1)", "32767"},
};
INSTANTIATE_TEST_SUITE_P(Table, Names, ::testing::ValuesIn(kCases));

// The counter must stay at 0 even for the call inside IIF. The real evaluation at the end shows
// that the same text does reach the method, so the zero means something.
TEST(Names, TypeMakesNoMethodCall) {
    FakeEnvironment env = expr_test::orders();
    env.set_variable("oForm", rt::Value(std::make_shared<rt::Object>()));
    EXPECT_EQ(expr::type_of("oForm.Total(1, 2)", env), "U");
    EXPECT_EQ(expr::type_of("IIF(.T., oForm.Total(1), 0)", env), "U");
    EXPECT_EQ(env.method_calls, 0);
    EXPECT_EQ(canonical("oForm.Total(1, 2)", env), "3");
    EXPECT_EQ(env.method_calls, 1);
}

// Neither expression holds on to a record: each evaluation reads the fields anew through env.
TEST(Names, OneParseEvaluatesEveryRecord) {
    FakeEnvironment env = expr_test::orders();
    const auto parsed = expr::Expression::try_parse("UPPER(CUSTNAME) + DTOS(ODATE)");
    ASSERT_TRUE(std::holds_alternative<expr::Expression>(parsed));
    const expr::Expression& key = std::get<expr::Expression>(parsed);
    const auto filter = std::get<expr::Expression>(expr::Expression::try_parse("!DELETED()"));
    std::vector<std::string> keys, kept;
    // The loop runs on the environment's own recno, so advancing it moves the table to the next
    // record.
    for (env.recno = 1; env.recno <= 2; ++env.recno) {
        keys.push_back(rt::canonical_text(std::get<rt::Value>(key.try_evaluate(env))));
        kept.push_back(rt::canonical_text(std::get<rt::Value>(filter.try_evaluate(env))));
    }
    // The empty date still gives eight blanks, so both keys are 10 + 8 = 18 characters long.
    EXPECT_EQ(keys, (std::vector<std::string>{"ACME      20240115", "BOLT              "}));
    EXPECT_EQ(kept, (std::vector<std::string>{".F.", ".T."}));
    // The loop left recno at 3, past the last record, where field() finds nothing; the type needs
    // a real record again.
    env.recno = 1;
    EXPECT_EQ(key.type(env), "C");
}

TEST(Names, VariablesComeFromTheRunTimeStoreByDefault) {
    rt::variables().declare_public("gnExprTest", rt::Value(41.0, 0));
    expr::Environment env;
    EXPECT_EQ(rt::canonical_text(std::get<rt::Value>(expr::try_evaluate("gnExprTest + 1", env))),
              "42");
    // The store outlives this test, so the variable has to be taken out again.
    rt::variables().release("gnExprTest");
}

}  // namespace
