// CompArray, BINASCAN, CopyObjProp and Copy_Obj.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/settings.h"
#include "platform/ui/custom.h"
#include "proclib/array_compare.h"
#include "proclib/object_copy.h"
#include "tests/proclib/array_values.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using proclib_test::array_of;
using proclib_test::list_of;
using rt::Value;

// Covers comparing, searching and copying. CompArray runs over a table of named cases, and
// BINASCAN over sorted arrays of several lengths and over texts, where the setting exact decides
// whether a beginning is enough. Copy_Obj and CopyObjProp carry properties from a source object to
// a target, which Copy_Obj makes itself when none is passed. The exact setting is shared by the
// process, so the test that changes it puts it back.
struct CompareCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    Value first, second;
    bool same;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

class CompArrayCases : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompArrayCases, ComparesElementsInStorageOrder) {
    EXPECT_EQ(proclib::CompArray(GetParam().first, GetParam().second), GetParam().same);
}

// The element count must agree, the shape need not: 2 x 3 and 3 x 2 hold the same six values in
// storage order. A number equals an integer of the same value but not a currency. For texts it is
// enough that the first begins with the second.
const CompareCase kCompareCases[] = {
    {"shapes_differ_elements_alike", array_of(2, 3, {1, 2, 3, "a", "b", "c"}),
     array_of(3, 2, {1, 2, 3, "a", "b", "c"}), true},
    {"three_against_four", list_of({1, 2, 3}), list_of({1, 2, 3, 4}), false},
    {"number_against_text", list_of({1}), list_of({"1"}), false},
    {"number_against_integer", list_of({Value(1.0)}), list_of({Value(1)}), true},
    {"number_against_currency", list_of({Value(1.0)}), list_of({Value(rt::Currency{10000})}),
     false},
    {"one_value_differs", list_of({1, 2, 3}), list_of({1, 5, 3}), false},
    {"text_begins_with_the_other", list_of({"Apfel"}), list_of({"Ap"}), true},
    {"not_an_array", Value(1), list_of({1}), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompArrayCases, ::testing::ValuesIn(kCompareCases),
                         test_cases::by_name);

TEST(BINASCAN, FindsEveryElementOfSortedArraysAndNothingMissing) {
    // Small, odd and even lengths, where the halving of the range is easily off by one at its
    // ends.
    for (size_t n : {1, 2, 3, 4, 5, 8, 17, 100}) {
        SCOPED_TRACE(n);
        auto a = std::make_shared<rt::Array>(n, 0);
        // The elements are 10, 20 up to n * 10, so for n = 3 the value 20 must be found at
        // position 2. Positions start at 1, which leaves 0 for "not found".
        for (size_t i = 1; i <= n; ++i) a->at(i) = Value(int(i * 10));
        for (size_t i = 1; i <= n; ++i)
            EXPECT_EQ(proclib::BINASCAN(Value(a), Value(int(i * 10))), i);
        // 0 and 5 lie below the first element, n * 10 + 5 above the last, so the search runs out
        // at both ends.
        for (int missing : {0, 5, int(n * 10 + 5)})
            EXPECT_EQ(proclib::BINASCAN(Value(a), Value(missing)), 0u);
    }
    // An empty array and a value that is no array both answer 0 instead of raising an error.
    EXPECT_EQ(proclib::BINASCAN(Value(std::make_shared<rt::Array>(0, 0)), Value(1)), 0u);
    EXPECT_EQ(proclib::BINASCAN(Value("x"), Value("x")), 0u);
}

TEST(BINASCAN, TextsCompareAsTheLanguageDoes) {
    const Value two = list_of({"Anna", "Bert"});
    EXPECT_EQ(proclib::BINASCAN(two, Value("Anna")), 1u);
    EXPECT_EQ(proclib::BINASCAN(two, Value("Bert")), 2u);
    // Sorts behind the last element, so the search ends past the upper end.
    EXPECT_EQ(proclib::BINASCAN(two, Value("Carl")), 0u);
    // "Bir" matches "Birne" because exact is off at this point; the same search with exact on
    // finds nothing.
    EXPECT_EQ(proclib::BINASCAN(list_of({"Apfel", "Birne", "Kiwi"}), Value("Bir")), 2u);
    const bool exact = rt::settings().exact;
    rt::settings().exact = true;
    EXPECT_EQ(proclib::BINASCAN(list_of({"Apfel", "Birne", "Kiwi"}), Value("Bir")), 0u);
    // Put back because later tests in the process rely on the beginning of a text being enough.
    rt::settings().exact = exact;
}

// Adds a class of its own above custom, so that "parent class" has a meaning for Copy_Obj: the
// parent of stamp is custom.
class Stamp : public ui::Custom {
public:
    Stamp() {
        add_class("stamp");
        add_property("cowner", Value("Ida"));
        add_property("nuses", Value(3));
    }
};

TEST(CopyObj, WithoutATargetMakesAnObjectOfTheParentClassWithEveryProperty) {
    auto source = std::make_shared<Stamp>();
    source->set_name("stamp1");
    const Value copy = proclib::Copy_Obj(Value(source));
    ASSERT_EQ(copy.kind(), rt::Kind::Object);
    const rt::ObjectRef made = copy.as_object();
    // The chain holds custom alone, so the copy is no Stamp, even though it carries the properties
    // Stamp had added.
    EXPECT_EQ(made->class_chain(), std::vector<std::string>{"custom"});
    EXPECT_EQ(made->get_property("cowner"), Value("Ida"));
    EXPECT_EQ(made->get_property("nuses"), Value(3));
    EXPECT_EQ(made->get_property("Name"), Value("stamp1"));
    // A new object, not a second reference to the source.
    EXPECT_NE(made.get(), source.get());
}

TEST(CopyObj, ATargetGetsTheMissingPropertiesAddedAndTheOthersSet) {
    auto source = std::make_shared<rt::Object>();
    source->add_property("ca", Value("neu"));
    source->add_property("nb", Value(2));
    auto target = std::make_shared<rt::Object>();
    target->add_property("nb", Value(9));
    target->add_property("lkept", Value(true));
    const Value result = proclib::Copy_Obj(Value(source), Value(target));
    // The target passed in is itself the result; no further object is made.
    EXPECT_EQ(result.as_object().get(), target.get());
    // Existing properties keep their place and the missing one is appended, hence "ca" last. nb
    // goes from 9 to 2, and lkept, unknown to the source, is left alone.
    EXPECT_EQ(target->added_properties(), (std::vector<std::string>{"nb", "lkept", "ca"}));
    EXPECT_EQ(target->get_property("ca"), Value("neu"));
    EXPECT_EQ(target->get_property("nb"), Value(2));
    EXPECT_EQ(target->get_property("lkept"), Value(true));
}

TEST(CopyObj, AParentClassThatCannotBeMadeGivesAnEmptyObject) {
    auto source = std::make_shared<rt::Object>();  // class "custom" alone: nothing above it
    source->add_property("cx", Value("x"));
    const rt::ObjectRef made = proclib::Copy_Obj(Value(source)).as_object();
    // A parent that cannot be made is no failure for the caller: an object still comes back, and
    // it carries the source's property.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->added_properties(), std::vector<std::string>{"cx"});
}

TEST(CopyObjProp, CopiesIntoAToolkitObjectThroughItsOwnProperties) {
    auto source = std::make_shared<rt::Object>();
    // In the source Name is an added property, while the target has it built in, so the copy has
    // to recognise it as the same one.
    source->add_property("Name", Value("renamed"));
    source->add_property("ctag", Value("t"));
    auto target = std::make_shared<ui::Custom>();
    target->set_name("custom1");
    EXPECT_TRUE(proclib::CopyObjProp(Value(source), Value(target)));
    EXPECT_EQ(target->name(), "renamed");  // the built-in, not a second Name
    EXPECT_EQ(target->added_properties(), std::vector<std::string>{"ctag"});
    // A target that is no object gives false instead of an error.
    EXPECT_FALSE(proclib::CopyObjProp(Value(source), Value(1)));
}

}  // namespace
