// Calls of registered procedures: from an expression, by value, and as DO
// runs them, variables by reference; a name nothing is registered under.
#include "platform/runtime/codepage.h"
#include "platform/runtime/procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/runtime/variables.h"
#include "tests/platform/expr/fake_environment.h"

namespace {

// "jsum" adds its arguments and keeps what it was given; "jbump" sets each of
// its arguments to itself + 1 (or a text "+1").
class Procedures : public ::testing::Test {
protected:
    // Registered anew for each test. Both procedures capture this, so they must not stay
    // registered once the fixture object is gone; TearDown sees to that.
    void SetUp() override {
        rt::procedures().add("jSum", [this](rt::Arguments& args) {
            counts.push_back(args.count());
            double sum = 0;
            for (size_t i = 0; i < args.count(); ++i) sum += args[i].as_number();
            return rt::Value(sum, 0);
        });
        rt::procedures().add("jBump", [this](rt::Arguments& args) {
            counts.push_back(args.count());
            for (size_t i = 0; i < args.count(); ++i) {
                // Noted before the argument is changed, one entry per argument, so a test can
                // compare the list with the order of its call.
                references.push_back(args.by_reference(i));
                const rt::Value& a = args[i];
                // The new value is built in full before set() replaces the one that a refers to.
                // Setting an argument passed by reference changes the caller's variable; for one
                // passed by value the change stays in the call.
                args.set(i, a.is_text() ? rt::Value(a.as_text() + "+1")
                                        : rt::Value(a.as_number() + 1, 0));
            }
            return rt::Value("bumped");
        });
    }
    // Runs even when an ASSERT ended the test early, so the variables are released here and not in
    // the tests.
    void TearDown() override {
        rt::procedures().remove("jSum");
        rt::procedures().remove("jBump");
        for (const char* name : {"lnA", "lnB", "CUSTNAME"}) rt::variables().release(name);
    }

    // One entry per call of either procedure, in calling order.
    std::vector<size_t> counts;
    // Filled by jBump only.
    std::vector<bool> references;
    expr::Environment env;
};

// The spellings differ from the registered jSum, so the lookup must ignore case. The sums are 6
// and 0, and counts shows that the left call ran first.
TEST_F(Procedures, AnExpressionReachesARegisteredProcedureWithItsArguments) {
    auto r = expr::try_evaluate("JSUM(1, 2, 3) + jsum()", env);
    ASSERT_TRUE(std::holds_alternative<rt::Value>(r));
    EXPECT_EQ(std::get<rt::Value>(r).as_number(), 6);
    EXPECT_EQ(counts, (std::vector<size_t>{3, 0}));
}

// jBump sets both arguments to 2, yet lnA stays 1: within an expression, neither the bare name nor
// the m. form passes a reference.
TEST_F(Procedures, AnExpressionPassesVariablesByValue) {
    rt::variables().declare_public("lnA", rt::Value(1.0, 0));
    auto r = expr::try_evaluate("jbump(lnA, m.lnA)", env);
    ASSERT_TRUE(std::holds_alternative<rt::Value>(r));
    EXPECT_EQ(std::get<rt::Value>(r).as_text(), "bumped");
    EXPECT_EQ(references, (std::vector<bool>{false, false}));
    EXPECT_EQ(rt::variables().get("lnA")->as_number(), 1);
}

// The extra procedure is removed before the check, so it is gone whatever the result.
TEST_F(Procedures, ALibraryFunctionComesBeforeAProcedureOfItsName) {
    rt::procedures().add("UPPER", [](rt::Arguments&) { return rt::Value("procedure"); });
    auto r = expr::try_evaluate("UPPER('x')", env);
    rt::procedures().remove("UPPER");
    EXPECT_EQ(std::get<rt::Value>(r).as_text(), "X");
}

// An empty counts shows that the procedure was not run to find out its type.
TEST_F(Procedures, TypeMakesNoProcedureCall) {
    EXPECT_EQ(expr::type_of("jsum(1)", env), "U");
    EXPECT_TRUE(counts.empty());
}

// Both ways of calling must give the same fault, with .PRG added to the name. The comparison is in
// upper case because the two calls spell the name differently.
TEST_F(Procedures, ANameNothingIsRegisteredUnderIsAMissingProgram) {
    for (auto r : {expr::try_evaluate("jnowhere(1)", env), expr::try_do("JNOWHERE", "1", env)}) {
        ASSERT_TRUE(std::holds_alternative<rt::Fault>(r));
        const rt::Fault& f = std::get<rt::Fault>(r);
        EXPECT_EQ(f.number, rt::kErrFileNotFound);
        EXPECT_EQ(rt::upper(f.parameter), "JNOWHERE.PRG");
    }
}

// Only a variable standing alone is passed by reference: lnA goes from 1 to 2 and lnB from 10 to
// 11. LNA + 100 is a computed value, and the brackets turn (LNB) into one, so jBump's changes to
// them are lost.
TEST_F(Procedures, DoPassesVariablesNamedAloneByReference) {
    rt::variables().declare_public("lnA", rt::Value(1.0, 0));
    rt::variables().declare_public("lnB", rt::Value(10.0, 0));
    auto r = expr::try_do("JBUMP", "LNA, M.LNB, LNA + 100, (LNB), 'X'", env);
    ASSERT_TRUE(std::holds_alternative<rt::Value>(r));
    EXPECT_EQ(std::get<rt::Value>(r).as_text(), "bumped");
    EXPECT_EQ(counts, (std::vector<size_t>{5}));
    EXPECT_EQ(references, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(rt::variables().get("lnA")->as_number(), 2);
    EXPECT_EQ(rt::variables().get("lnB")->as_number(), 11);
}

// The field hides the variable of the same name, even in the argument list of DO. A field cannot
// be passed by reference, so the variable must keep its text.
TEST_F(Procedures, DoPassesAFieldByValue) {
    expr_test::FakeEnvironment orders = expr_test::orders();
    rt::variables().declare_public("CUSTNAME", rt::Value("variable"));
    auto r = expr::try_do("jbump", "custname", orders);
    ASSERT_TRUE(std::holds_alternative<rt::Value>(r));
    EXPECT_EQ(references, (std::vector<bool>{false}));
    EXPECT_EQ(rt::variables().get("CUSTNAME")->as_text(), "variable");
}

TEST_F(Procedures, DoWithoutArgumentsAndWithAFaultyList) {
    auto none = expr::try_do("jsum", "", env);
    ASSERT_TRUE(std::holds_alternative<rt::Value>(none));
    EXPECT_EQ(counts, (std::vector<size_t>{0}));
    for (const char* list : {"1,", "1 2", "lnNowhere"}) {
        SCOPED_TRACE(list);
        auto r = expr::try_do("jsum", list, env);
        ASSERT_TRUE(std::holds_alternative<rt::Fault>(r));
        // Only lnNowhere starts with l; it is well formed but unknown, while the other two lists
        // cannot be parsed.
        EXPECT_EQ(std::get<rt::Fault>(r).number,
                  list[0] == 'l' ? rt::kErrVariableNotFound : rt::kErrSyntax);
    }
    // Still the one call made without arguments: a faulty list fails before the procedure is
    // entered.
    EXPECT_EQ(counts.size(), 1u);
}

}  // namespace
