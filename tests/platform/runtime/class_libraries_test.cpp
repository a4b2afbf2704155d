// Class libraries by name: a library loads once, names are case-blind, and an
// unknown name raises the missing-file error.
#include "platform/runtime/class_libraries.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/error.h"

namespace {

// Defines loaders under a library name and counts how often they run when the library is loaded.
// Definitions and loaded libraries are kept beyond a single call, so the tests use different
// names.
TEST(ClassLibraries, ALibraryLoadsOnceUnderAnySpelling) {
    int loads = 0;
    rt::define_class_library("libonce", [&] { ++loads; });
    EXPECT_FALSE(rt::class_library_loaded("LIBONCE"));
    EXPECT_TRUE(rt::load_class_library("LibOnce"));
    EXPECT_TRUE(rt::load_class_library("LIBONCE"));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(rt::class_library_loaded("libonce"));
    const auto loaded = rt::loaded_class_libraries();
    // The list shows the spelling of the first load, not that of the definition or of a later
    // load.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "LibOnce"), 1);
}

TEST(ClassLibraries, ALoaderThatLoadsItselfRunsOnce) {
    int loads = 0;
    rt::define_class_library("libself", [&] {
        ++loads;
        // The library must count as loaded before its loader runs, or this call would recurse
        // without end.
        rt::load_class_library("libself");
    });
    rt::load_class_library("libself");
    EXPECT_EQ(loads, 1);
}

TEST(ClassLibraries, AnUnknownNameRaisesAndIsNotListed) {
    bool result = true;
    const auto error = rt::error_of([&] { result = rt::load_class_library("nolib"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, rt::kErrFileNotFound);
    // The message adds the extension to the bare name.
    EXPECT_EQ(error->message, "File \"nolib.vcx\" does not exist.");
    EXPECT_FALSE(rt::class_library_loaded("nolib"));
}

}  // namespace
