// Blanks trimmed off texts: spaces only, from either end or both.
#include "platform/runtime/blanks.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Runs each text through the three trimming functions and compares the results with those for the
// leading end, the trailing end and both.
struct BlankCase {
    std::string_view text, leading, trailing, both;
};

TEST(Blanks, OnlySpacesGoFromEachEnd) {
    // A tab or newline at an end stops the trimming: "\tabc \t" stays whole, and " \nx\n " loses
    // just its outer spaces.
    constexpr BlankCase cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"abc", "abc", "abc", "abc"},
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\tabc \t", "\tabc \t", "\tabc \t", "\tabc \t"},
        {" \nx\n ", "\nx\n ", " \nx\n", "\nx\n"},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::without_leading_blanks(c.text), c.leading);
        EXPECT_EQ(rt::without_trailing_blanks(c.text), c.trailing);
        EXPECT_EQ(rt::trim_blanks(c.text), c.both);
    }
}

}  // namespace
