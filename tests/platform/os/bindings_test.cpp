// The binding table: bind, release, list; names without regard to case.
#include "platform/os/bindings.h"

#include <gtest/gtest.h>

#include "tests/platform/os/os_test_support.h"

namespace {

using os_test::BindingsTest;

// Checks the table that binds names to functions, partly with small lambdas in place of system
// functions and partly with the functions that bind looks up itself when it gets no
// implementation. The table is shared, so the fixture empties it around each test; that is why the
// tests can rely on its size and on fixed indexes.
os::SystemFunction answering(int n) {
    return [n](rt::Arguments&) { return rt::Value(n); };
}

// Turns a failed call into -999, which none of the lambdas returns, so an unbound name shows as a
// wrong number.
int answer(std::string_view name) {
    rt::Arguments args;
    auto r = os::call(name, args);
    return r ? int(r->as_number()) : -999;
}

TEST_F(BindingsTest, ANameBoundTwiceHasOneBindingTheLaterOne) {
    os::bind("DeleteFile", "kernel32", "DeleteFileA", answering(1));
    os::bind("DELETEFILE", "kernel32", "DeleteFileA", answering(2));
    ASSERT_EQ(os::bindings().size(), 1u);
    // The later binding replaces the spelling of the name as well as the function.
    EXPECT_EQ(os::bindings()[0].name, "DELETEFILE");
    EXPECT_EQ(answer("deletefile"), 2);
}

TEST_F(BindingsTest, AReleasedNameIsNoLongerBound) {
    os::bind("Sleep", "kernel32", "Sleep", answering(0));
    EXPECT_TRUE(os::is_bound("SLEEP"));
    EXPECT_TRUE(os::release("sleep"));
    EXPECT_FALSE(os::is_bound("Sleep"));
    EXPECT_FALSE(os::release("Sleep"));
    EXPECT_EQ(answer("Sleep"), -999);
}

TEST_F(BindingsTest, WholeNamesOnly) {
    os::bind("GetTempPathX", "kernel32", "GetTempPathA", answering(0));
    EXPECT_FALSE(os::is_bound("GetTempPath"));
}

TEST_F(BindingsTest, TheListGivesNameAndFunctionInOrderOfNames) {
    os::bind("ShowWindowAPI", "user32", "ShowWindow", answering(0));
    os::bind("_ShowWindow", "user32", "ShowWindow", answering(0));
    os::bind("GetTempPath", "kernel32", "GetTempPathA", answering(0));
    std::vector<std::pair<std::string, std::string>> listed;
    for (const os::Binding& b : os::bindings()) listed.emplace_back(b.name, b.function);
    // The order ignores case: "_" (95) comes after "G" (71) but before "g" (103), so "_ShowWindow"
    // is first only when letters compare as small ones.
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, std::string>>{{"_ShowWindow", "ShowWindow"},
                                                                {"GetTempPath", "GetTempPathA"},
                                                                {"ShowWindowAPI", "ShowWindow"}}));
}

TEST_F(BindingsTest, TheSystemsFunctionIsFoundByItsPlainName) {
    ASSERT_FALSE(rt::failed(os::bind("GetTempPath", "KERNEL32.DLL", "GetTempPath")));
    ASSERT_EQ(os::bindings().size(), 1u);
    // The lookup falls back to the name with A added and records the name it found.
    EXPECT_EQ(os::bindings()[0].function, "GetTempPathA");
    ASSERT_FALSE(rt::failed(os::bind("Sleep", "kernel32", "Sleep")));
    // Index 1, because GetTempPath sorts before Sleep.
    EXPECT_EQ(os::bindings()[1].function, "Sleep");
}

TEST_F(BindingsTest, AMissingLibraryOrFunctionBindsNothing) {
    struct Case {
        const char* library;
        const char* function;
        int number;
    };
    // The last row shows that function names keep their case, unlike the names they are bound to.
    for (const Case& c : {Case{"nosuch32", "Sleep", os::kErrLibraryNotFound},
                          Case{"kernel32", "NoSuchFunction", os::kErrEntryPointNotFound},
                          Case{"kernel32", "getlasterror", os::kErrEntryPointNotFound}}) {
        auto r = os::bind("Probe", c.library, c.function);
        // Must stop the test here, since std::get throws if the result holds no Fault.
        ASSERT_TRUE(rt::failed(r)) << c.function;
        EXPECT_EQ(std::get<rt::Fault>(r).number, c.number) << c.function;
        EXPECT_FALSE(std::get<rt::Fault>(r).message.empty());
        EXPECT_FALSE(os::is_bound("Probe"));
    }
}

TEST_F(BindingsTest, ACallPassesArgumentsAndBuffersBack) {
    os::bind("Fill", "test", "Fill", [](rt::Arguments& a) {
        // Writes to the caller's second argument, so the text comes back beside the returned 7.
        a.set(1, rt::Value(a[0].as_text() + "!"));
        return rt::Value(7);
    });
    rt::Arguments args({rt::Value("abc"), rt::Value("")});
    EXPECT_EQ(os::call("fill", args)->as_number(), 7);
    EXPECT_EQ(args[1].as_text(), "abc!");
}

}  // namespace
