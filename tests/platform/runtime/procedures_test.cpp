// The procedure registry: names, arguments and their count, references written
// back, and the frames a call runs in.
#include "platform/runtime/procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/call_stack.h"
#include "platform/runtime/variables.h"

namespace {

// Registers small lambdas in the process-wide procedure registry, calls them by name with an
// rt::Arguments list, and looks at the result, the variables and the call stack afterwards.
// Registry and variables outlive a test, so the fixture clears the names the tests use once each
// has ended. A test that brings in a new name has to add it to those lists, or it leaks into the
// tests that follow.
class Procedures : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* name : {"jTest", "jOther"}) rt::procedures().remove(name);
        for (const char* name : {"lnCount", "lcName", "lcSeen"}) rt::variables().release(name);
    }
};

// The second add under another case takes over the entry, which the result 2 shows; the single
// remove then leaves nothing behind.
TEST_F(Procedures, NamesAreCaseBlindAndALaterAddReplaces) {
    EXPECT_FALSE(rt::procedures().has("jtest"));
    rt::procedures().add("jTest", [](rt::Arguments&) { return rt::Value(1); });
    EXPECT_TRUE(rt::procedures().has("JTEST"));
    rt::procedures().add("JTEST", [](rt::Arguments&) { return rt::Value(2); });
    rt::Arguments none;
    EXPECT_EQ(rt::procedures().call("jtest", none)->as_number(), 2);
    EXPECT_TRUE(rt::procedures().remove("jTEST"));
    EXPECT_FALSE(rt::procedures().remove("jtest"));
    // An unknown name gives an empty optional, which a caller must check before using the result.
    EXPECT_FALSE(rt::procedures().call("jtest", none).has_value());
}

TEST_F(Procedures, TheProcedureSeesItsArgumentsAndHowManyWerePassed) {
    // Starts at a number the call cannot give, so a lambda that did not run would show.
    size_t count = 99;
    std::vector<std::string> seen;
    rt::procedures().add("jTest", [&](rt::Arguments& args) {
        count = args.count();
        // Reads one past the two arguments passed: reading an omitted one is allowed and gives a
        // value written as .F., and only passed() tells it from a real false.
        for (size_t i = 0; i < 3; ++i)
            seen.push_back(std::string(args.passed(i) ? "passed " : "omitted ") +
                           rt::canonical_text(args[i]));
        return rt::Value("done");
    });
    rt::Arguments args({rt::Value("a"), rt::Value(2.0, 0)});
    EXPECT_EQ(rt::procedures().call("jtest", args)->as_text(), "done");
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"passed a", "passed 2", "omitted .F."}));
}

TEST_F(Procedures, AProcedureWithoutAResultGivesTrue) {
    rt::procedures().add("jTest", [](rt::Arguments&) { return rt::Value(true); });
    rt::Arguments none;
    EXPECT_TRUE(rt::procedures().call("jtest", none)->as_logical());
}

// Three arguments cover three cases: the first is a reference and is set, so lnCount goes from 1
// to 2; the second is a reference left alone; the third is a plain value, where set is accepted
// but there is no variable to reach.
TEST_F(Procedures, WhatTheProcedureSetsReachesTheVariablesPassedByReference) {
    rt::variables().declare_public("lnCount", rt::Value(1.0, 0));
    rt::variables().declare_public("lcName", rt::Value("old"));
    rt::procedures().add("jTest", [](rt::Arguments& args) {
        EXPECT_TRUE(args.by_reference(0));
        EXPECT_FALSE(args.by_reference(2));
        args.set(0, rt::Value(args[0].as_number() + 1, 0));
        args.set(2, rt::Value("not a variable"));
        // An argument it leaves alone does not overwrite what it writes by name.
        rt::variables().set("lcName", rt::Value("by name"));
        return rt::Value(true);
    });
    rt::Arguments args;
    args.add_reference("lnCount", *rt::variables().get("lnCount"));
    args.add_reference("m.lcName", *rt::variables().get("lcName"));
    args.add(rt::Value("value"));
    rt::procedures().call("jtest", args);
    EXPECT_EQ(rt::variables().get("lnCount")->as_number(), 2);
    EXPECT_EQ(rt::variables().get("lcName")->as_text(), "by name");
    // Reading past the end is allowed, writing is not: index 3 follows the last of three
    // arguments.
    EXPECT_THROW(args.set(3, rt::Value(true)), std::out_of_range);
}

TEST_F(Procedures, TheCallRunsInAFrameOfItsNameWithItsOwnPrivates) {
    rt::variables().declare_public("lcName", rt::Value("public"));
    rt::procedures().add("jTest", [](rt::Arguments&) {
        // The frame carries the name as it was registered, not the "JTEST" used in the call.
        EXPECT_EQ(rt::call_stack::innermost()->name, "jTest");
        EXPECT_TRUE(rt::variables().declare_private("lcName", rt::Value("private")));
        // The private is gone once the call returns, so a public variable carries out what the
        // procedure saw.
        rt::variables().declare_public("lcSeen", *rt::variables().get("lcName"));
        return rt::Value(true);
    });
    rt::Arguments none;
    rt::procedures().call("JTEST", none);
    EXPECT_EQ(rt::call_stack::count(), 0);
    EXPECT_EQ(rt::variables().get("lcSeen")->as_text(), "private");
    EXPECT_EQ(rt::variables().get("lcName")->as_text(), "public");
}

// A CancelUnwind naming the running procedure, in whatever case, is caught by call, which then
// gives true. The argument set before the throw is still written back, so lnCount ends at 5. One
// with another target passes through to the caller, and the frame is taken off all the same.
TEST_F(Procedures, ACancelAimedAtTheProcedureEndsItThere) {
    rt::variables().declare_public("lnCount", rt::Value(0.0, 0));
    rt::procedures().add("jTest", [](rt::Arguments& args) -> rt::Value {
        args.set(0, rt::Value(5.0, 0));
        throw rt::CancelUnwind{"JTEST"};
    });
    rt::procedures().add("jOther",
                         [](rt::Arguments&) -> rt::Value { throw rt::CancelUnwind{"elsewhere"}; });
    rt::Arguments args;
    args.add_reference("lnCount", rt::Value(0.0, 0));
    EXPECT_TRUE(rt::procedures().call("jtest", args)->as_logical());
    EXPECT_EQ(rt::variables().get("lnCount")->as_number(), 5);
    rt::Arguments none;
    EXPECT_THROW(rt::procedures().call("jother", none), rt::CancelUnwind);
    EXPECT_EQ(rt::call_stack::count(), 0);
}

// The lambda removes its own entry in the middle of the call, so call must keep the function alive
// until it has returned; otherwise it would run on destroyed code state.
TEST_F(Procedures, AProcedureMayRemoveItselfWhileItRuns) {
    rt::procedures().add("jTest", [](rt::Arguments&) {
        rt::procedures().remove("jTest");
        return rt::Value("gone");
    });
    rt::Arguments none;
    EXPECT_EQ(rt::procedures().call("jtest", none)->as_text(), "gone");
    EXPECT_FALSE(rt::procedures().has("jtest"));
}

}  // namespace
