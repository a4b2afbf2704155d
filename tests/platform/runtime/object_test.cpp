// Objects: the case-blind property bag and release.
#include "platform/runtime/object.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Object, BagIsCaseBlindAndKeepsOrder) {
    Object o;
    EXPECT_TRUE(o.add_property("nCount", Value(1)));
    EXPECT_TRUE(o.add_property("cName", Value("a")));
    EXPECT_TRUE(o.add_property("lÄnderung"));
    EXPECT_FALSE(o.add_property("NCOUNT", Value(9)));  // exists: keeps its value
    EXPECT_TRUE(o.has_property("ncount"));
    EXPECT_TRUE(o.has_property("LäNDERUNG"));
    EXPECT_EQ(o.get_property("NCount").as_integer(), 1);
    EXPECT_EQ(o.get_property("lÄNDERUNG").as_logical(), false);
    EXPECT_EQ(o.added_properties(), (std::vector<std::string>{"nCount", "cName", "lÄnderung"}));
}

struct NamePair {
    std::string added;
    std::string asked;
    bool same;
};

// Plain ASCII names, names with other letters and names with bytes that are
// not UTF-8, asked for in every mixture.
TEST(Object, NamesMatchCaseBlindInEveryMixture) {
    const NamePair cases[] = {
        {"AbC", "aBc", true},
        {"abc", "abd", false},
        {"ab", "abc", false},
        {"abc", "ab", false},
        {"a_1", "A_1", true},
        {"s", "\u017F", true},  // long s folds to s
        {"k", "\u212A", true},  // the Kelvin sign folds to k
        {"\u00C4nderung", "\u00E4NDERUNG", true},
        {"\u00C4", "A", false},
        {"a\xFF", "A\xFF", true},
        {"a\xFF", "a\xFE", false},
        {"@[", "`{", false},  // neighbours of the letters do not fold
    };
    for (const NamePair& c : cases) {
        Object o;
        o.add_property("other");
        o.add_property(c.added, Value(1));
        EXPECT_EQ(o.has_property(c.asked), c.same) << c.added << " / " << c.asked;
        EXPECT_EQ(o.add_property(c.asked), !c.same) << c.added << " / " << c.asked;
    }
}

TEST(Object, MissingPropertiesReadNullAndRefuseWrites) {
    Object o;
    EXPECT_FALSE(o.has_property("x"));
    EXPECT_TRUE(o.get_property("x").is_null());
    EXPECT_FALSE(o.set_property("x", Value(1)));
    EXPECT_FALSE(o.has_property("x"));
    o.add_property("x");
    EXPECT_TRUE(o.set_property("X", Value("now")));
    EXPECT_EQ(o.get_property("x").as_text(), "now");
}

TEST(Object, ReleaseNullsEveryReference) {
    auto o = std::make_shared<Object>();
    o->set_name("oTest");
    const Value held(o);
    Array list(2);
    list.at(1) = held;
    o->release();
    EXPECT_TRUE(o->released());
    EXPECT_TRUE(held.is_null());
    EXPECT_TRUE(list.at(1).is_null());
    EXPECT_EQ(o->name(), "oTest");
    EXPECT_EQ(o->class_chain(), std::vector<std::string>{"custom"});
    EXPECT_FALSE(o->has_method_code("Init"));
}

}  // namespace
}  // namespace rt
