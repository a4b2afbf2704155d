// The walk over the records that meet a condition, in the current order and
// under the deleted setting; the count and the highest value of a numeric
// field over them, with its errors; whether a field holds a number.
#include "platform/table/tally.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/settings.h"
#include "platform/table/table.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace {

using rt::Value;

// The fixture holds five records with one deleted, a NAME tag, and a column for each numeric type
// beside a text one. The tests compare the record list from the walk with the count and highest
// value from the tally, given the same order, condition and deleted setting. They also check the
// errors for fields and conditions that don't suit, and which numbers a field can hold. The
// deleted setting is global to the tests, so teardown resets it along with the session.
class Tally : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        area = session.create(dir.path("rows.dbf"), "ROWS",
                              {{"NAME", 'C', 4},
                               {"NORDER", 'N', 2},
                               {"NCOUNT", 'I'},
                               {"NSHARE", 'B'},
                               {"NPRICE", 'Y'}},
                              0);
        ASSERT_GT(area, 0);
        // Record 4 is deleted; by NAME: 3 Abel, 2 Bert, 4 Cleo, 1 Dora, 5 Erik.
        for (auto [name, order] :
             {std::pair{"Dora", 7}, {"Bert", 2}, {"Abel", 9}, {"Cleo", 11}, {"Erik", 4}}) {
            // Only NAME and NORDER get values. The other columns serve the checks that depend on a
            // field's type alone.
            auto o = std::make_shared<rt::Object>();
            o->add_property("NAME", Value(name));
            o->add_property("NORDER", Value(order));
            ASSERT_TRUE(t().insert_from(*o));
        }
        ASSERT_TRUE(t().go_to(4));
        ASSERT_TRUE(t().delete_record());
        ASSERT_TRUE(t().index_on(test_tables::tag_on("NAME", "NAME")));
        ASSERT_TRUE(t().set_order(""));
    }
    void TearDown() override {
        // A failed ASSERT in the walk test leaves its loop early, possibly with deleted records
        // still hidden.
        rt::settings().deleted = false;
        table::Session::default_session().make_current();
    }

    table::Table& t() { return *session.table(area); }

    test_files::TempDir dir;
    table::Session session;
    int area = 0;
};

struct WalkCase {
    const char* name;
    const char* condition;  // nullptr: every record
    const char* order;
    bool hide_deleted;
    std::vector<uint32_t> records;
    uint32_t count;
    // Empty when no record meets the condition, which keeps "nothing found" apart from a highest
    // value of 0.
    std::optional<double> highest;
};

TEST_F(Tally, WalksTheRecordsThatMeetTheConditionAndTalliesThem) {
    // NORDER by record is 7, 2, 9, 11, 4. Hiding record 4 takes away the 11, so the highest drops
    // to 9; "NORDER < 8" keeps records 1, 2 and 5, with 7 on top.
    const WalkCase cases[] = {
        {"every record", nullptr, "", false, {1, 2, 3, 4, 5}, 5, 11},
        {"in the current order", nullptr, "NAME", false, {3, 2, 4, 1, 5}, 5, 11},
        {"deleted ones hidden", nullptr, "", true, {1, 2, 3, 5}, 4, 9},
        {"a condition on a field", "NORDER < 8", "", false, {1, 2, 5}, 3, 7},
        {"a condition that none meets", "NORDER > 50", "", false, {}, 0, std::nullopt},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().deleted = c.hide_deleted;
        ASSERT_TRUE(t().set_order(c.order));
        std::optional<expr::Expression> condition;
        if (c.condition) condition = expr::Expression::parse(c.condition);
        // The pointer refers into the optional above, which therefore has to live through both the
        // walk and the tally.
        const expr::Expression* given = condition ? &*condition : nullptr;
        EXPECT_EQ(table::records_meeting(t(), given), c.records);
        // The field is named in lower case on purpose: NORDER must be found whatever the case.
        const std::optional<table::Tally> counted = table::tally(t(), "norder", given);
        ASSERT_TRUE(counted.has_value());
        EXPECT_EQ(counted->count, c.count);
        EXPECT_EQ(counted->highest, c.highest);
        EXPECT_TRUE(t().eof());  // the walk ends at the end
    }
}

TEST_F(Tally, RaisesForAFieldItCannotTallyAndAConditionThatIsNoLogical) {
    struct Case {
        const char* name;
        const char* field;
        const char* condition;
        int error;
    };
    // "NORDER + 1" is a valid expression and parses outside the error capture. Its 107 comes from
    // the tally, once the result turns out to be no logical.
    for (const Case& c :
         {Case{"a field the table lacks", "NOSUCH", nullptr, 12},
          Case{"a text field", "NAME", nullptr, 9}, Case{"a currency field", "NPRICE", nullptr, 9},
          Case{"a condition giving a number", "NORDER", "NORDER + 1", 107}}) {
        SCOPED_TRACE(c.name);
        std::optional<expr::Expression> condition;
        if (c.condition) condition = expr::Expression::parse(c.condition);
        // Declared outside the lambda, so that after the error the test can see nothing was
        // assigned.
        std::optional<table::Tally> counted;
        const auto error = rt::error_of(
            [&] { counted = table::tally(t(), c.field, condition ? &*condition : nullptr); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, c.error);
        EXPECT_FALSE(counted.has_value());
    }
}

TEST_F(Tally, FieldHoldsTellsWhetherANumberFitsTheField) {
    struct Case {
        const char* field;
        double value;
        bool holds;
    };
    // NORDER is two wide, so 99 fits and 100 doesn't. NCOUNT ends at 2147483647, the highest
    // signed 32-bit number. A text field and an unknown one give false here, where the tally
    // raises an error.
    for (const Case& c :
         {Case{"NORDER", 99, true}, Case{"NORDER", 100, false}, Case{"NCOUNT", 2147483647.0, true},
          Case{"NCOUNT", 2147483648.0, false}, Case{"NSHARE", 1e300, true}, Case{"NAME", 1, false},
          Case{"NOSUCH", 1, false}}) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        EXPECT_EQ(table::field_holds(t(), c.field, c.value), c.holds);
    }
}

}  // namespace
