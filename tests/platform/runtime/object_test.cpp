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
