// Variables: publics, privates in frames, visibility and release.
#include "platform/runtime/variables.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Each test works on its own store, so the run time's one stays untouched.
class Variables : public ::testing::Test {
protected:
    // A member of the fixture, so it outlives the PrivateFrame locals of a test body, whose
    // privates leave it when their scope ends.
    VariableStore store;
};

TEST_F(Variables, PublicCreatedWhereMissing) {
    EXPECT_FALSE(store.exists("gnabbruch"));
    store.declare_public("gnabbruch", Value(0));
    EXPECT_TRUE(store.exists("GNABBRUCH"));
    // Lookup ignores letter case and accepts an m. prefix, so this reaches the variable declared
    // as gnabbruch.
    EXPECT_TRUE(store.exists("m.gNabbruch"));
    EXPECT_TRUE(store.is_public("gnabbruch"));
    EXPECT_TRUE(store.set("gnabbruch", Value(1)));
    store.declare_public("GNABBRUCH", Value(0));  // exists: keeps its value
    EXPECT_EQ(store.get("gnabbruch")->as_integer(), 1);
    // Assigning creates nothing: set returns false for an unknown name, and the get that follows
    // still finds no variable.
    EXPECT_FALSE(store.set("missing", Value(1)));
    EXPECT_FALSE(store.get("missing"));
    EXPECT_TRUE(store.release("gnabbruch"));
    EXPECT_FALSE(store.exists("gnabbruch"));
    EXPECT_FALSE(store.release("gnabbruch"));
}

TEST_F(Variables, PrivateHidesPublicWhileItsFrameLives) {
    store.declare_public("x", Value("public"));
    {
        PrivateFrame caller(store);
        caller.declare("X", Value("private"));
        EXPECT_TRUE(store.is_private("x"));
        EXPECT_FALSE(store.is_public("x"));
        {
            PrivateFrame callee(store);  // a called routine sees the caller's private
            EXPECT_EQ(store.get("x")->as_text(), "private");
            // The callee declares no x of its own, so set writes to the nearest visible one, which
            // belongs to the caller's frame. The answer therefore outlives the callee, while the
            // hidden public keeps its own value.
            EXPECT_TRUE(store.set("x", Value("result")));  // a modal callee's answer
        }
        EXPECT_EQ(store.get("x")->as_text(), "result");
    }
    EXPECT_EQ(store.get("x")->as_text(), "public");
    EXPECT_TRUE(store.is_public("x"));
}

TEST_F(Variables, PrivatesGoWithTheirFrame) {
    {
        PrivateFrame frame(store);
        // Declared through the store, the private lands in the open frame and shares its names
        // with frame.declare.
        EXPECT_TRUE(store.declare_private("lcResult", Value("")));
        frame.declare("lcResult", Value("other"));  // declared before: keeps its value
        EXPECT_EQ(store.get("LCRESULT")->as_text(), "");
        EXPECT_TRUE(store.exists("lcresult"));
    }
    EXPECT_FALSE(store.exists("lcresult"));
    EXPECT_FALSE(store.declare_private("lcResult"));  // no frame open
}

TEST_F(Variables, InnerPrivateHidesOuterOne) {
    PrivateFrame outer(store);
    outer.declare("n", Value(1));
    {
        PrivateFrame inner(store);
        inner.declare("n", Value(2));
        EXPECT_EQ(store.get("n")->as_integer(), 2);
        // Release removes just the visible variable, so n goes from 2 back to 1. The inner frame
        // then closes without its n and must leave the outer one alone.
        EXPECT_TRUE(store.release("n"));  // the inner one
        EXPECT_EQ(store.get("n")->as_integer(), 1);
    }
    EXPECT_EQ(store.get("n")->as_integer(), 1);
}

TEST_F(Variables, FindGivesTheVariableForPassingByReference) {
    store.declare_public("buffer", Value(""));
    // The pointer leads to the stored value itself, so assigning through it changes the variable
    // without a call to set.
    Value* ref = store.find("BUFFER");
    ASSERT_NE(ref, nullptr);
    *ref = Value("filled");
    EXPECT_EQ(store.get("buffer")->as_text(), "filled");
    EXPECT_EQ(store.find("nothing"), nullptr);
}

TEST_F(Variables, ReleaseByPrefix) {
    store.declare_public("oApp");
    store.declare_public("ODATA");
    store.declare_public("gcName");
    PrivateFrame frame(store);
    frame.declare("oForm");
    // The prefix ignores case and covers privates as well as publics: oApp, ODATA and oForm make
    // 3.
    EXPECT_EQ(store.release_like("o"), 3u);
    EXPECT_EQ(store.visible_names(), std::vector<std::string>{"gcName"});
}

TEST_F(Variables, VisibleNamesInnermostFirst) {
    store.declare_public("b");
    store.declare_public("a");
    PrivateFrame frame(store);
    frame.declare("B");
    frame.declare("c");
    // The private B hides the public b, so that name is listed once, spelled as the private was
    // declared.
    EXPECT_EQ(store.visible_names(), (std::vector<std::string>{"B", "c", "a"}));
}

TEST(RunTimeVariables, OneStoreForTheWholeRunTime) {
    EXPECT_EQ(&variables(), &variables());
    // Closing this frame also takes uRetVal out of the shared store, leaving nothing behind for
    // other tests.
    PrivateFrame frame;  // on the run time's store
    frame.declare("uRetVal", Value(7));
    EXPECT_EQ(variables().get("uretval")->as_integer(), 7);
}

}  // namespace
}  // namespace rt
