// jADelCol, jIsArray, RetASCAN and jArrayRet: column deletion and its
// refusals, the array tests, and lookups by name with their typed empties.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variables.h"
#include "proclib/array_lookup.h"
#include "proclib/array_shape.h"
#include "tests/proclib/array_values.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using proclib_test::array_of;
using proclib_test::list_of;
using rt::Value;

// Checks column deletion, the array test and the lookups by name, mostly through tables whose rows
// each become a test. The arrays are built row by row and read back here as a flat list in storage
// order, counting from 1, so one comparison covers the contents. Refusals compare the array with a
// copy of its cells taken before the call. Lookups receive the array's name as text, so the
// fixture has to declare that variable before a table row's stored call runs.
std::vector<Value> cells_of(const Value& v) {
    std::vector<Value> cells;
    for (size_t i = 1; i <= v.as_array()->count(); ++i) cells.push_back(v.as_array()->at(i));
    return cells;
}

TEST(JADelCol, DeletesTheColumnFromEveryRow) {
    // Each number spells its own row and column, 23 being row 2, column 3, so a wrongly shifted
    // cell shows up by value. The deletion works in place: the same handle is read afterwards and
    // has lost 12, 22 and 32.
    const Value a = array_of(3, 3, {11, 12, 13, 21, 22, 23, 31, 32, 33});
    EXPECT_TRUE(proclib::jADelCol(a, Value(2)));
    EXPECT_EQ(a.as_array()->rows(), 3u);
    EXPECT_EQ(a.as_array()->cols(), 2u);
    EXPECT_EQ(cells_of(a), (std::vector<Value>{11, 13, 21, 23, 31, 33}));
}

// One call that must raise, with the error number and the parameter name the fault has to carry.
// The name stays empty for the subscript errors, which blame no parameter.
struct RefusalCase {
    const char* name;
    Value array;
    Value column;
    int error;
    std::string parameter;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class JADelColRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(JADelColRefusals, RaisesAndLeavesTheArrayAlone) {
    const RefusalCase& c = GetParam();
    const bool array = c.array.kind() == rt::Kind::Array;
    // The cells are copied out before the call, because the array is changed in place and could
    // not serve as its own reference afterwards. A row whose first argument is no array has
    // nothing to copy.
    const std::vector<Value> before = array ? cells_of(c.array) : std::vector<Value>{};
    const size_t cols = array ? c.array.as_array()->cols() : 0;
    const auto e = rt::error_of([&] { proclib::jADelCol(c.array, c.column); });
    // Fatal on purpose: the lines below dereference the error, which is empty when nothing was
    // raised.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, c.error);
    EXPECT_EQ(e->fault.parameter, c.parameter);
    if (!array) return;
    EXPECT_EQ(cells_of(c.array), before);
    // Equal cells alone would not prove the shape: nine cells laid out as 3 x 3 or 9 x 1 read back
    // as the same list.
    EXPECT_EQ(c.array.as_array()->cols(), cols);
}

// Columns 0 and 4 lie just outside the range 1 to 3. An array with a single column refuses to lose
// it, and so does a one-dimensional one. A column given as text is an argument error, not a
// subscript error. In the last row both arguments are wrong and the fault names the array, which
// fixes the order of the checks.
const RefusalCase kRefusals[] = {
    {"three_by_one", array_of(3, 1, {1, 2, 3}), Value(1), rt::kErrInvalidSubscript, ""},
    {"column_0", array_of(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}), Value(0), rt::kErrInvalidSubscript,
     ""},
    {"column_4", array_of(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}), Value(4), rt::kErrInvalidSubscript,
     ""},
    {"one_dimensional", list_of({1, 2, 3}), Value(1), rt::kErrInvalidSubscript, ""},
    {"not_an_array", Value("abc"), Value(1), rt::kErrNotAnArray, "taSource"},
    {"column_no_number", array_of(2, 2, {1, 2, 3, 4}), Value("2"), rt::kErrInvalidArgument,
     "tnTargetColumn"},
    {"not_an_array_before_column", Value(1), Value("x"), rt::kErrNotAnArray, "taSource"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JADelColRefusals, ::testing::ValuesIn(kRefusals),
                         test_cases::by_name);

TEST(JIsArray, FollowsItsFourRules) {
    auto holder = std::make_shared<rt::Object>();
    holder->add_property("aitems", list_of({1, 2}));
    holder->add_property("cname", Value("x"));
    // An object followed by a plain number, so the cases below also cover an array that does not
    // hold objects throughout.
    const Value objects = list_of({Value(holder), Value(2)});

    // One argument that is no object.
    EXPECT_TRUE(proclib::jIsArray(list_of({1})));
    EXPECT_FALSE(proclib::jIsArray(Value(1)));
    // One argument that is an object, or an array of objects.
    EXPECT_FALSE(proclib::jIsArray(Value(holder)));
    EXPECT_TRUE(proclib::jIsArray(objects));
    // An object and a property name.
    EXPECT_TRUE(proclib::jIsArray(Value(holder), Value("aitems")));
    EXPECT_FALSE(proclib::jIsArray(Value(holder), Value("cname")));
    // A property the object does not have gives false; it must not raise.
    EXPECT_FALSE(proclib::jIsArray(Value(holder), Value("nosuch")));
    EXPECT_TRUE(proclib::jIsArray(objects, Value("AITEMS")));
    // Otherwise.
    EXPECT_FALSE(proclib::jIsArray(Value(1), Value("aitems")));
    // With no object in the first argument, that argument itself is judged and the name has no
    // effect: the number 1 fails, the list passes.
    EXPECT_TRUE(proclib::jIsArray(list_of({1}), Value("")));
}

class Lookups : public ::testing::Test {
protected:
    void SetUp() override {
        // Five columns of five types: text, number, date, date with time, logical. The type of the
        // return column decides which empty value a failed search gives. Rows 1 and 3 differ in
        // their first column only by case, so they tell exact searches from case-blind ones.
        frame.declare("aprices", array_of(3, 5,
                                          {"Brot", 2.5, rt::Date(), rt::DateTime(), true,  //
                                           "Milch", 1.2, rt::Date(), rt::DateTime(), false, "brot",
                                           9.0, rt::Date(), rt::DateTime(), true}));
    }
    // A member and not a local of SetUp, so that the frame still exists while the test body runs
    // the lookup.
    rt::PrivateFrame frame;
};

struct LookupCase {
    const char* name;
    // The call is stored, not its result: the table is filled before a fixture has declared the
    // array, so a lookup made there would not find the name.
    std::function<Value()> call;
    Value expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter interface alone, since Lookups already derives from Test and TestWithParam
// would bring in a second Test base.
class LookupCases : public Lookups, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupCases, GivesTheElementOrTheTypedEmptyValue) {
    EXPECT_EQ(GetParam().call(), GetParam().expected);
}

// Searches from element 1. The 0 after it sets no limit, as "Milch" is still found at element 6.
Value ret(Value value, int column, int flags, int back) {
    return proclib::RetASCAN(Value("aprices"), value, Value(1), Value(0), Value(column),
                             Value(flags), Value(back));
}
// Flags left out arrive as an empty Value, so the rows without them test the default.
Value aret(Value value, int column, int back, Value flags = {}) {
    return proclib::jArrayRet(Value("aprices"), value, Value(column), Value(back), flags);
}

// "Käse" is in no row, so those cases give the empty value of the return column: 0.0 for column 2,
// false for column 5. "Brot" sought in column 2 is missing too, although column 1 has it. For
// jArrayRet, column 6 lies past the array: as search column it counts as not found, as return
// column it gives the empty text.
const LookupCase kLookups[] = {
    {"retascan_found", [] { return ret("Milch", 1, 0, 2); }, Value(1.2)},
    {"retascan_case_blind", [] { return ret("BROT", 1, 1, 2); }, Value(2.5)},
    {"retascan_missing_number", [] { return ret("Käse", 1, 0, 2); }, Value(0.0)},
    {"retascan_missing_text", [] { return ret("Käse", 1, 0, 1); }, Value("")},
    {"retascan_missing_date", [] { return ret("Käse", 1, 0, 3); }, Value(rt::Date())},
    {"retascan_missing_datetime", [] { return ret("Käse", 1, 0, 4); }, Value(rt::DateTime())},
    {"retascan_missing_logical", [] { return ret("Käse", 1, 0, 5); }, Value(false)},
    {"retascan_other_column_only", [] { return ret("Brot", 2, 0, 1); }, Value("")},
    {"retascan_from_the_start_given",
     [] {
         // Starting at element 2 passes over "Brot" in element 1. The exact search then stops at
         // element 11, the start of row 3, whose second column holds 9.0.
         return proclib::RetASCAN(Value("aprices"), Value("brot"), Value(2), Value(0), Value(1),
                                  Value(0), Value(2));
     },
     Value(9.0)},
    {"jarrayret_found", [] { return aret("Milch", 1, 5); }, Value(false)},
    {"jarrayret_flags_given", [] { return aret("BROT", 1, 2, Value(1)); }, Value(2.5)},
    {"jarrayret_missing_number", [] { return aret("Käse", 1, 2); }, Value(0.0)},
    {"jarrayret_missing_logical", [] { return aret("Käse", 1, 5); }, Value(false)},
    {"jarrayret_missing_date", [] { return aret("Käse", 1, 3); }, Value(rt::Date())},
    {"jarrayret_missing_datetime", [] { return aret("Käse", 1, 4); }, Value(rt::DateTime())},
    {"jarrayret_missing_text", [] { return aret("Käse", 1, 1); }, Value("")},
    {"jarrayret_search_column_past", [] { return aret("Brot", 6, 2); }, Value(0.0)},
    {"jarrayret_return_column_past", [] { return aret("Brot", 1, 6); }, Value("")},
};

INSTANTIATE_TEST_SUITE_P(Cases, LookupCases, ::testing::ValuesIn(kLookups), test_cases::by_name);

TEST_F(Lookups, RetascanRaisesForAReturnColumnPastTheArray) {
    // "Brot" is found here, so the error comes from return column 6 alone. jArrayRet answers the
    // same column with an empty text.
    const auto e = rt::error_of([] { ret("Brot", 1, 0, 6); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrInvalidSubscript);
    // The tolerance of jArrayRet covers columns, not the array: an unknown variable name still
    // raises.
    const auto missing =
        rt::error_of([] { proclib::jArrayRet(Value("anosuch"), Value(1), Value(1), Value(1)); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, rt::kErrVariableNotFound);
}

}  // namespace
