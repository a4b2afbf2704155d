// The lookup arrays from a generated array table: each filter kind, LIST and
// LIST2 apart, the extra columns, inactive, no_load and blank-named rows, a
// numeric array, and the two kinds of target.
#include "proclib/lookup_arrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace {

using rt::Value;
using test_tables::tag_on;

// One record of the array table. The members that follow length and order steer which filters load
// the row, and a not_akt other than 0 takes it out of its array.
struct Row {
    const char* name;
    const char* item;
    const char* text;
    double number;
    int length, order;
    int loadns, load_base, load_ort;
    bool no_load = false;
    int not_akt = 0;
};

// The rows are chosen to tell rules apart: the two active LIST rows stand against their order
// numbers, the inactive one is spelled "List", LIST is a prefix of LIST2, HIDDEN would pass the
// filters but for no_load, and one name begins with blanks.
const std::vector<Row> kRows = {
    {"LIST", "  Eins ", "A  x", 0, 3, 2, 1, 1, 4},
    {"LIST", "Zwei", "B", 0, 3, 1, 1, 1, 4},
    {"List", "Alt", "C", 0, 3, 3, 1, 1, 4, false, 1},
    {"LIST2", "Drei", "CC", 0, 2, 1, 0, 0, 2},
    {"NUMS", "Zahl", "", 12.5, 0, 1, 2, 2, 1},
    {"HIDDEN", "Nie", "H", 0, 1, 1, 1, 1, 4, true},
    {"    BLANK", "Leer", "L", 0, 1, 1, 1, 1, 4},
};

class LookupArrays : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        const int area = session.create(dir.path("taarrays.dbf"), "TAARRAYS",
                                        {{"arraynam", 'C', 10},
                                         {"ArrayItems", 'C', 12},
                                         {"Carrayval", 'C', 6},
                                         {"Narrayval", 'N', 8, 2},
                                         {"arrayvalln", 'N', 3},
                                         {"arrayorder", 'N', 4},
                                         {"kalerhval", 'C', 6},
                                         {"nzusatz", 'N', 5},
                                         {"czusatz", 'C', 8},
                                         {"loadns", 'N', 1},
                                         {"load_base", 'N', 1},
                                         {"load_ort", 'N', 4},
                                         {"no_load", 'L'},
                                         {"not_akt", 'N', 1}},
                                        0);
        ASSERT_GT(area, 0);
        table::Table& t = *session.table(area);
        for (const Row& r : kRows) {
            auto o = std::make_shared<rt::Object>();
            o->add_property("arraynam", Value(r.name));
            o->add_property("ArrayItems", Value(r.item));
            o->add_property("Carrayval", Value(r.text));
            o->add_property("Narrayval", Value(r.number));
            o->add_property("arrayvalln", Value(r.length));
            o->add_property("arrayorder", Value(r.order));
            // The blanks around the key, and those before czusatz below, are there so that the
            // tests can see them trimmed.
            o->add_property("kalerhval", Value(" k" + std::to_string(r.order) + " "));
            o->add_property("nzusatz", Value(r.order * 10));
            o->add_property("czusatz", Value("  z" + std::to_string(r.order)));
            o->add_property("loadns", Value(r.loadns));
            o->add_property("load_base", Value(r.load_base));
            o->add_property("load_ort", Value(r.load_ort));
            o->add_property("no_load", Value(r.no_load));
            o->add_property("not_akt", Value(r.not_akt));
            ASSERT_TRUE(t.insert_from(*o));
        }
        // MkArrays is expected to open the table with this tag as its order, so the index has to
        // exist before the table is closed.
        ASSERT_TRUE(t.index_on(tag_on("UPPER(arraynam)", "arrays")));
        // Closed here, so that the first build has to open the table from its path.
        ASSERT_TRUE(session.close(area));
    }
    void TearDown() override { table::Session::default_session().make_current(); }

    // The arrays built into a new object, by name in the order they were added.
    std::shared_ptr<rt::Object> build(const Value& filter, const Value& extra = {}) {
        auto target = std::make_shared<rt::Object>();
        proclib::MkArrays(Value(rt::ObjectRef(target)), filter, Value(dir.path("taarrays")), extra);
        return target;
    }

    // Flattens an array with indexes from 1. A two-dimensional one comes out row by row, so the
    // four columns of row 1 stand before those of row 2.
    static std::vector<Value> cells(const Value& array) {
        std::vector<Value> all;
        const rt::Array& a = *array.as_array();
        for (size_t i = 1; i <= a.count(); ++i) all.push_back(a.at(i));
        return all;
    }

    test_files::TempDir dir;
    table::Session session;
};

struct FilterCase {
    const char* name;
    Value filter;
    std::vector<std::string> arrays;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class Filters : public LookupArrays, public ::testing::WithParamInterface<FilterCase> {};

// Comparing the vectors checks the order in which the arrays were added as well as their names.
TEST_P(Filters, SelectTheirArrays) {
    EXPECT_EQ(build(GetParam().filter)->added_properties(), GetParam().arrays);
}

// A number is a bit mask against load_ort: 3 is 2 + 1 and so takes LIST2 (2) and NUMS (1), while 0
// filters nothing out. NSBASIS and BASIS drop LIST2, whose two load flags are 0. A star selects by
// the beginning of the name, whatever its case, and is the one filter that reaches HIDDEN; the
// name with leading blanks appears under none of them.
INSTANTIATE_TEST_SUITE_P(
    Table, Filters,
    ::testing::Values(FilterCase{"All", Value("all"), {"LIST", "LIST2", "NUMS"}},
                      FilterCase{"NsBasis", Value("NSBASIS"), {"LIST", "NUMS"}},
                      FilterCase{"StarPrefix", Value("*list"), {"LIST", "LIST2"}},
                      FilterCase{"StarIgnoresTheFlags", Value("*HID"), {"HIDDEN"}},
                      FilterCase{"OtherText", Value("BASIS"), {"LIST", "NUMS"}},
                      FilterCase{"MaskFour", Value(4), {"LIST"}},
                      FilterCase{"MaskTwo", Value(2), {"LIST2"}},
                      FilterCase{"MaskThree", Value(3), {"LIST2", "NUMS"}},
                      FilterCase{"Zero", Value(0), {"LIST", "LIST2", "NUMS"}},
                      FilterCase{"Omitted", Value(), {"LIST", "LIST2", "NUMS"}}),
    test_cases::by_name);

TEST_F(LookupArrays, AnArrayHoldsItsOwnActiveRowsInOrderTrimmedAndCut) {
    auto target = build(Value("ALL"));
    const Value list = target->get_property("LIST");
    ASSERT_EQ(list.kind(), rt::Kind::Array);
    EXPECT_EQ(list.as_array()->rows(), 2u);
    EXPECT_EQ(list.as_array()->cols(), 4u);
    // Zwei has order 1 and comes before Eins with 2; the inactive Alt is missing. The text is cut
    // to the row's length of 3, so "A  x" becomes "A  " and "B" keeps two blanks of its padded
    // field. The last column is the order number.
    EXPECT_EQ(cells(list),
              (std::vector<Value>{Value("Zwei"), Value("B  "), Value("k1"), Value(1.0),
                                  Value("Eins"), Value("A  "), Value("k2"), Value(2.0)}));
    EXPECT_EQ(cells(target->get_property("LIST2")),
              (std::vector<Value>{Value("Drei"), Value("CC"), Value("k1"), Value(1.0)}));
    // Loaded with numeric values under the flag 2.
    EXPECT_EQ(cells(target->get_property("NUMS")),
              (std::vector<Value>{Value("Zahl"), Value(12.5), Value("k1"), Value(1.0)}));
}

// Uses LIST2 because it has a single row, of order 1: its nzusatz is 1 * 10 = 10 and its czusatz,
// trimmed, is "z1". The values 0 and 3 add no column.
TEST_F(LookupArrays, TheExtraGivesAFifthColumn) {
    struct {
        Value extra;
        size_t cols;
        Value fifth;
    } cases[] = {{Value(0), 4, {}},
                 {Value(1), 5, Value(10.0)},
                 {Value(2), 5, Value("z1")},
                 {Value(3), 4, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.as_number());
        const Value list2 = build(Value("*LIST2"), c.extra)->get_property("LIST2");
        ASSERT_EQ(list2.kind(), rt::Kind::Array);
        ASSERT_EQ(list2.as_array()->cols(), c.cols);
        if (c.cols == 5) {
            EXPECT_EQ(list2.as_array()->at(1, 5), c.fifth);
        }
    }
}

TEST_F(LookupArrays, AnExistingPropertyIsReplaced) {
    auto target = std::make_shared<rt::Object>();
    target->add_property("LIST", Value("alt"));
    // This first call must leave the old LIST alone, although its name is a prefix of LIST2; the
    // second call, with the mask 4, replaces it. LIST stays in first place, so its value was
    // exchanged without adding a second property.
    proclib::MkArrays(Value(rt::ObjectRef(target)), Value("*LIST2"), Value(dir.path("taarrays")));
    proclib::MkArrays(Value(rt::ObjectRef(target)), Value(4), Value(dir.path("taarrays")));
    EXPECT_EQ(target->added_properties(), (std::vector<std::string>{"LIST", "LIST2"}));
    EXPECT_EQ(target->get_property("LIST").kind(), rt::Kind::Array);
}

// With the target "m" the arrays go to variables. The filter matches both LIST and LIST2, but the
// frame declares just the first, under a lower-case name, so no LIST2 may appear.
TEST_F(LookupArrays, VariablesTakeArraysOnlyWhereTheCallerDeclaredThem) {
    rt::PrivateFrame frame;
    frame.declare("list");
    proclib::MkArrays(Value("m"), Value("*LIST"), Value(dir.path("taarrays")));
    const std::optional<Value> list = rt::variables().get("LIST");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->kind(), rt::Kind::Array);
    EXPECT_EQ(list->as_array()->rows(), 2u);
    EXPECT_FALSE(rt::variables().exists("LIST2"));
}

TEST_F(LookupArrays, TheTableIsOpenedInAFreeAreaWithItsOrderAndTheCurrentAreaKept) {
    // An area other than the default is selected, so that a call that moved the current area, or
    // opened the table in it, would be noticed.
    ASSERT_TRUE(session.select(5));
    build(Value("ALL"));
    const int area = session.area_of("taarrays");
    ASSERT_GT(area, 0);
    EXPECT_NE(area, 5);
    EXPECT_EQ(session.table(area)->order(), "ARRAYS");
    EXPECT_EQ(session.current_area(), 5);
    // Open already: read as it stands.
    EXPECT_EQ(build(Value("ALL"))->added_properties().size(), 3u);
    EXPECT_EQ(session.area_of("taarrays"), area);
}

// The table is open already and is passed by its alias. It lacks most of the fields, and the error
// must come before a property is added to the target.
TEST_F(LookupArrays, AMissingFieldRaisesItsErrorAndLoadsNothing) {
    ASSERT_GT(session.create(dir.path("short.dbf"), "SHORT",
                             {{"arraynam", 'C', 10}, {"not_akt", 'N', 1}}, 0),
              0);
    auto target = std::make_shared<rt::Object>();
    std::optional<rt::Error> e = rt::error_of(
        [&] { proclib::MkArrays(Value(rt::ObjectRef(target)), Value("*"), Value("short")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrVariableNotFound);
    EXPECT_TRUE(target->added_properties().empty());
}

// The text "X" is neither an object nor the "m" used above; the call ends without an error and
// creates no variable.
TEST_F(LookupArrays, AnyOtherTargetLoadsNothing) {
    proclib::MkArrays(Value("X"), Value("ALL"), Value(dir.path("taarrays")));
    EXPECT_FALSE(rt::variables().exists("LIST"));
}

}  // namespace
