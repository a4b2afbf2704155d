// The data helpers: the session switch and its fallback, the largest value
// of each numeric field type with the messages for the rest, the seek past
// soft-deleted rows, the smallest non-empty value and an object's properties
// as an array.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/date.h"
#include "platform/table/table.h"
#include "platform/ui/custom.h"
#include "proclib/data_session.h"
#include "proclib/max_field_value.h"
#include "proclib/min_not_empty.h"
#include "proclib/object_array.h"
#include "proclib/seek_live.h"
#include "tests/proclib/box_recorder.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace {

using rt::Value;
using test_tables::tag_on;

// The return value tells whether the wanted session was found; the fallback to the first session
// happens in either failing case. A session number given as text is refused like an unknown one.
TEST(SetDataSess, AnExistingSessionBecomesCurrentAMissingOneFallsBackToTheFirst) {
    table::Session other;
    EXPECT_TRUE(proclib::SetDataSess(Value(other.id())));
    EXPECT_EQ(&table::Session::current(), &other);
    EXPECT_FALSE(proclib::SetDataSess(Value(other.id() + 1000)));
    EXPECT_EQ(&table::Session::current(), &table::Session::default_session());
    // The previous call already fell back to the first session. Without making other current
    // again, the next fallback would change nothing and the check would prove nothing.
    other.make_current();
    EXPECT_FALSE(proclib::SetDataSess(Value("2")));
    EXPECT_EQ(&table::Session::current(), &table::Session::default_session());
    // Session 1 is the first session, so other is not the current one when it is destroyed at the
    // end of the test.
    EXPECT_TRUE(proclib::SetDataSess(Value(1)));
}

// Gives each test its own session, temporary directory and box recorder. Members are destroyed in
// reverse order, so the session goes before the directory that holds its table files.
class Tables : public ::testing::Test {
protected:
    void SetUp() override { session.make_current(); }
    // The fixture's session is destroyed after this runs, so the first session has to be current
    // by then.
    void TearDown() override { table::Session::default_session().make_current(); }

    test_files::TempDir dir;
    table::Session session;
    proclib_test::BoxRecorder boxes;
};

// The name serves as the test name, and the field is passed on just as written, since the message
// repeats it.
struct LimitCase {
    const char* name;
    const char* field;
    Value result;
    std::string message;  // empty: none
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// Tables already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MaxFieldValue : public Tables, public ::testing::WithParamInterface<LimitCase> {};

// One table with a field of each type is built for every row, in a fresh directory, so the rows do
// not depend on each other.
TEST_P(MaxFieldValue, GivesTheLimitOrAMessage) {
    const LimitCase& c = GetParam();
    ASSERT_GT(session.create(dir.path("limits.dbf"), "LIMITS",
                             {{"N82", 'N', 8, 2},
                              {"N50", 'N', 5},
                              {"INT", 'I'},
                              {"CUR", 'Y'},
                              {"DBL", 'B', 8, 3},
                              {"TXT", 'C', 10}},
                             0),
              0);
    // The alias is passed in lower case although the table was created as LIMITS: the lookup
    // ignores case, while the message shows the name as the caller wrote it.
    const Value got = proclib::GetMaxFieldValue(Value("limits"), Value(c.field));
    // Only the numbers are compared, so this check says nothing about the decimals carried by the
    // result.
    EXPECT_EQ(got.as_number(), c.result.as_number());
    if (c.message.empty()) {
        EXPECT_TRUE(boxes.boxes.empty());
    } else {
        EXPECT_EQ(boxes.boxes, (std::vector<ui::BoxRequest>{{c.message, 4144, "Lumerant", 60000}}));
    }
}

// For an N field the width includes the point and the decimals: 8 wide with 2 decimals leaves 5
// places before the point, hence 99999.99, and 5 wide without decimals gives 99999. The limits for
// INT, CUR and DBL are fixed ones, where DBL adds the field's 3 decimals to 9999. Text fields and
// missing fields give 0 and a message.
INSTANTIATE_TEST_SUITE_P(
    Table, MaxFieldValue,
    ::testing::Values(LimitCase{"Numeric82", "n82", Value(99999.99), ""},
                      LimitCase{"Numeric50", "N50", Value(99999), ""},
                      LimitCase{"Integer", "INT", Value(9999), ""},
                      LimitCase{"Currency", "CUR", Value(99999999), ""},
                      LimitCase{"Double", "DBL", Value(9999.999), ""},
                      LimitCase{"Text", "TXT", Value(0),
                                "Maxfieldval - Feld TXT in Tabelle limits nicht numerisch!"},
                      LimitCase{"MissingField", "nope", Value(0),
                                "Maxfieldval - Feld nope in Tabelle limits nicht gefunden!"}),
    test_cases::by_name);

// No table is created here, so the alias is unknown to the session. The answer is 0 with one
// message, and no error is raised.
TEST_F(Tables, MaxFieldValueOfAnAliasNotOpen) {
    EXPECT_EQ(proclib::GetMaxFieldValue(Value("gone"), Value("N82")).as_number(), 0);
    EXPECT_EQ(boxes.boxes, (std::vector<ui::BoxRequest>{{"Maxfieldval - Tabelle gonenicht geladen!",
                                                         4144, "Lumerant", 60000}}));
}

// A row counts as deleted when its loesch field is 1. The tests check the answer and also that the
// caller's order and work area are as before.
class SeekLive : public Tables {
protected:
    // The base SetUp comes first because it makes the fixture's session current.
    void SetUp() override {
        Tables::SetUp();
        area =
            session.create(dir.path("rows.dbf"), "ROWS", {{"KEY", 'C', 4}, {"loesch", 'N', 1}}, 0);
        ASSERT_GT(area, 0);
        // Record numbers follow the order of insertion: A is 1, B 2, C 3 and 4, D 5. B exists only
        // as deleted, and the first C is deleted while the second is live, so a seek has to go on
        // past its first hit.
        for (auto [key, mark] : {std::pair{"A", 0}, {"B", 1}, {"C", 1}, {"C", 0}, {"D", 0}}) {
            auto o = std::make_shared<rt::Object>();
            o->add_property("KEY", Value(key));
            o->add_property("loesch", Value(mark));
            ASSERT_TRUE(t().insert_from(*o));
        }
        ASSERT_TRUE(t().index_on(tag_on("KEY", "KEY")));
        // The order is cleared after indexing so that the tests can tell whether jSeekLoesch puts
        // it back after using the tag KEY.
        ASSERT_TRUE(t().set_order(""));
        // Record 5 is none of the expected answers, so a seek that did not move the table could
        // not pass by chance.
        ASSERT_TRUE(t().go_to(5));
        other = session.create(dir.path("other.dbf"), "OTHER", {{"X", 'C', 1}}, 0);
        ASSERT_GT(other, 0);
        // Another area is selected so that the procedure must reach ROWS through its alias and
        // then leave the selection alone.
        ASSERT_TRUE(session.select(other));
    }

    // Usable once area holds the number from create; SetUp asserts that before the first call.
    table::Table& t() { return *session.table(area); }
    int area = 0, other = 0;
};

TEST_F(SeekLive, AnOnlyDeletedRowGivesFalse) {
    EXPECT_FALSE(proclib::jSeekLoesch(Value("B"), Value("ROWS"), Value("KEY")));
    EXPECT_EQ(t().order(), "");
    EXPECT_EQ(session.current_area(), other);
}

// The index finds record 3 first, which is marked, and the live match is record 4. The table is
// left standing there, while order and area are restored.
TEST_F(SeekLive, ALiveSecondRowIsFoundAndStoodOn) {
    EXPECT_TRUE(proclib::jSeekLoesch(Value("C"), Value("ROWS"), Value("KEY"), Value("KEY")));
    EXPECT_EQ(t().recno(), 4u);
    EXPECT_EQ(t().order(), "");
    EXPECT_EQ(session.current_area(), other);
}

// A miss does not move the table: after the failed seek for Q it still stands on record 1, where
// the seek for A left it.
TEST_F(SeekLive, ALiveMatchAndAMissAnswerAtOnce) {
    EXPECT_TRUE(proclib::jSeekLoesch(Value("A"), Value("ROWS"), Value("KEY")));
    EXPECT_EQ(t().recno(), 1u);
    EXPECT_FALSE(proclib::jSeekLoesch(Value("Q"), Value("ROWS"), Value("KEY")));
    EXPECT_EQ(t().recno(), 1u);
    EXPECT_EQ(session.current_area(), other);
}

// Empty values after the first are passed over, so 5, 0, 3 gives 3. An empty first value stays the
// result: 0, 4, 2 gives 0, and the same holds for dates. A single value is returned as it is.
TEST(MinNotEmpty, TakesTheSmallestValueThatIsNotEmpty) {
    const rt::Date d1 = *rt::Date::from_ymd(2024, 3, 1), d2 = *rt::Date::from_ymd(2023, 1, 5);
    struct {
        std::vector<Value> values;
        Value result;
    } cases[] = {
        {{Value(5), Value(0), Value(3)}, Value(3)},
        {{Value(0), Value(4), Value(2)}, Value(0)},
        {{Value(rt::Date()), Value(d1), Value(d2)}, Value(rt::Date())},
        {{Value(d1), Value(rt::Date()), Value(d2)}, Value(d2)},
        {{Value("mm"), Value(""), Value("bb"), Value("zz")}, Value("bb")},
        {{Value("kk")}, Value("kk")},
    };
    for (const auto& c : cases) EXPECT_EQ(proclib::jMinNotEmpty(c.values), c.result);
}

// The properties are added out of order and in mixed case, so both the sorting and the upper case
// are visible in the result. Each row holds the name in column 1 and the value in column 2, and
// both indices count from 1.
TEST(SaveObjInArray, NamesInUpperCaseAlphabeticallyWithTheirValues) {
    auto o = std::make_shared<rt::Object>();
    o->add_property("zeta", Value(1));
    o->add_property("Alpha", Value("a"));
    o->add_property("mid", Value(true));
    // It starts out as no array at all; the procedure turns the caller's variable into one. The
    // second call below passes an existing array instead.
    Value array;
    proclib::SaveObjInArray(Value(rt::ObjectRef(o)), array);
    ASSERT_EQ(array.kind(), rt::Kind::Array);
    const rt::Array& a = *array.as_array();
    ASSERT_EQ(a.rows(), 3u);
    ASSERT_EQ(a.cols(), 2u);
    EXPECT_EQ(a.at(1, 1), Value("ALPHA"));
    EXPECT_EQ(a.at(1, 2), Value("a"));
    EXPECT_EQ(a.at(2, 1), Value("MID"));
    EXPECT_EQ(a.at(2, 2), Value(true));
    EXPECT_EQ(a.at(3, 1), Value("ZETA"));
    EXPECT_EQ(a.at(3, 2), Value(1));

    // A kind with built-ins lists them too, in the same order.
    auto custom = std::make_shared<ui::Custom>();
    custom->add_property("added", Value(2));
    Value listed(std::make_shared<rt::Array>());
    proclib::SaveObjInArray(Value(rt::ObjectRef(custom)), listed);
    const rt::Array& b = *listed.as_array();
    // At least two rows are needed, or the loop would compare nothing. The strict comparison also
    // rules out a name listed twice.
    ASSERT_GT(b.rows(), 1u);
    for (size_t r = 2; r <= b.rows(); ++r)
        EXPECT_LT(b.at(r - 1, 1).as_text(), b.at(r, 1).as_text());
}

}  // namespace
