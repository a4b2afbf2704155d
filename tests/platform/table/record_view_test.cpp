// The filter and the key range hide records from every pointer move, in
// record order and in an order; a key range holds while its tag is the
// order. The tag look-up moves neither the pointer nor the order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/setting_override.h"
#include "platform/runtime/settings.h"
#include "platform/table/table.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace {

using rt::Value;
using test_tables::tag_on;

// Checks which records a table shows when a filter, a key range and the deleted setting hide some
// of them. SetUp builds a six-record table with one tag on CODE and one on N, and walks() reads N
// from top to end and from bottom to top, so a test states the visible records as two lists. The
// tests switch the order, filter or range between walks and expect both directions to agree. The
// last test turns to the tag look-up, which must leave pointer and order alone.
class RecordView : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        area = session.create(dir.path("codes.dbf"), "CODES", {{"CODE", 'C', 4}, {"N", 'N', 4}}, 0);
        ASSERT_GT(area, 0);
        // N equals the record number, so a walk reads as a list of record numbers. In CODE order
        // the records come as 3, 2, 5, 4, 1, 6, with the two B records in record order.
        for (auto [code, n] :
             {std::pair{"D", 1}, {"B", 2}, {"A", 3}, {"C", 4}, {"B", 5}, {"E", 6}}) {
            auto o = std::make_shared<rt::Object>();
            o->add_property("CODE", Value(code));
            o->add_property("N", Value(n));
            ASSERT_TRUE(t().insert_from(*o));
        }
        ASSERT_TRUE(t().index_on(tag_on("CODE", "CODE")));
        ASSERT_TRUE(t().index_on(tag_on("N", "N")));
        ASSERT_TRUE(t().set_order(""));
    }
    // TearDown runs before the members are destroyed, so the default session is current again
    // before this one goes.
    void TearDown() override { table::Session::default_session().make_current(); }

    table::Table& t() { return *session.table(area); }

    // The N of every record from the top to the end, then from the bottom back.
    std::pair<std::vector<int>, std::vector<int>> walks() {
        std::pair<std::vector<int>, std::vector<int>> seen;
        for (t().go_top(); !t().eof(); t().skip(1))
            seen.first.push_back(int(t().field("N").as_number()));
        // The pointer is left past one end of the table, so a test that needs a certain record
        // must move there after a walk.
        for (t().go_bottom(); !t().eof() && !t().bof(); t().skip(-1))
            seen.second.push_back(int(t().field("N").as_number()));
        return seen;
    }

    // Members are destroyed in reverse order, so the session goes before the directory that holds
    // its files.
    test_files::TempDir dir;
    table::Session session;
    int area = 0;
};

using Walk = std::vector<int>;

TEST_F(RecordView, TheFilterHidesRecordsInRecordOrderAndInAnOrder) {
    ASSERT_TRUE(t().set_filter("N > 1 AND CODE <> 'C'"));
    EXPECT_EQ(t().filter(), "N > 1 AND CODE <> 'C'");
    EXPECT_EQ(walks(), std::pair(Walk{2, 3, 5, 6}, Walk{6, 5, 3, 2}));
    ASSERT_TRUE(t().set_order("CODE"));
    EXPECT_EQ(walks(), std::pair(Walk{3, 2, 5, 6}, Walk{6, 5, 2, 3}));
    // In CODE order record 3 comes first, but its N is not below 3. Record 2 is next and fits.
    EXPECT_TRUE(t().locate([&] { return std::optional<bool>(t().field("N").as_number() < 3); }));
    EXPECT_EQ(t().recno(), 2u);

    ASSERT_TRUE(t().set_filter(""));
    EXPECT_EQ(t().filter(), "");
    EXPECT_EQ(walks().first, (Walk{3, 2, 5, 4, 1, 6}));
}

TEST_F(RecordView, AFilterThatDoesNotParseIsRefused) {
    std::optional<rt::Error> e = rt::error_of([&] { t().set_filter("N >"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrSyntax);
    EXPECT_EQ(t().filter(), "");
}

TEST_F(RecordView, TheKeyRangeHoldsWhileItsTagIsTheOrder) {
    EXPECT_EQ(rt::error_of([&] {
                  t().set_key_range(table::KeyRange{"", Value("B"), Value("C")});
              })->number,
              rt::kErrNoIndexOrder);
    ASSERT_TRUE(t().set_order("CODE"));
    // The empty tag is filled in from the current order. Both bounds belong to the range: B gives
    // records 2 and 5, C gives record 4.
    ASSERT_TRUE(t().set_key_range(table::KeyRange{"", Value("B"), Value("C")}));
    ASSERT_TRUE(t().key_range());
    EXPECT_EQ(t().key_range()->tag, "CODE");
    EXPECT_EQ(t().key_range()->low.as_text(), "B");
    EXPECT_EQ(walks(), std::pair(Walk{2, 5, 4}, Walk{4, 5, 2}));
    // A seek outside the range misses.
    ASSERT_TRUE(t().seek(Value("E")));
    // The seek returns true even on a miss, so found() and eof() carry the outcome.
    EXPECT_FALSE(t().found());
    EXPECT_TRUE(t().eof());
    ASSERT_TRUE(t().seek(Value("C")));
    EXPECT_TRUE(t().found());
    ASSERT_TRUE(t().set_order("CODE", true));
    EXPECT_EQ(walks(), std::pair(Walk{4, 5, 2}, Walk{2, 5, 4}));

    // Another order only suspends the range: all six records show under N, and the range applies
    // again once CODE is back.
    ASSERT_TRUE(t().set_order("N"));
    EXPECT_EQ(walks().first, (Walk{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(t().set_order("CODE"));
    EXPECT_EQ(walks().first, (Walk{2, 5, 4}));
    ASSERT_TRUE(t().set_key_range(std::nullopt));
    EXPECT_FALSE(t().key_range());
    EXPECT_EQ(walks().first, (Walk{3, 2, 5, 4, 1, 6}));
}

TEST_F(RecordView, TheRangeAndTheFilterHideTogetherWithTheDeletedSetting) {
    ASSERT_TRUE(t().go_to(5));
    ASSERT_TRUE(t().delete_record());
    rt::SettingOverride deleted(rt::settings(), &rt::Settings::deleted, true);
    ASSERT_TRUE(t().set_order("CODE"));
    ASSERT_TRUE(t().set_key_range(table::KeyRange{"", Value("A"), Value("D")}));
    ASSERT_TRUE(t().set_filter("N <> 4"));
    // The range leaves 3, 2, 5, 4, 1. The deleted setting then hides 5 and the filter hides 4.
    EXPECT_EQ(walks(), std::pair(Walk{3, 2, 1}, Walk{1, 2, 3}));
}

TEST_F(RecordView, TheTagLookUpMovesNeitherPointerNorOrder) {
    // The key is padded to the key length whatever the exact setting says.
    rt::SettingOverride exact(rt::settings(), &rt::Settings::exact, false);
    ASSERT_TRUE(t().set_order("N", true));
    ASSERT_TRUE(t().go_to(4));
    struct Case {
        Value key;
        bool held;
    };
    // CODE is four wide, so the empty key becomes four blanks, which no record holds. Matching by
    // prefix would have let it fit every record.
    for (const Case& c :
         {Case{Value("B"), true}, {Value("F"), false}, {Value("BB"), false}, {Value(""), false}}) {
        EXPECT_EQ(t().key_in("CODE", c.key), c.held) << c.key.as_text();
        EXPECT_EQ(t().recno(), 4u);
        EXPECT_FALSE(t().eof());
        EXPECT_EQ(t().order(), "N");
        EXPECT_TRUE(t().order_descending());
    }
    // In descending N order the bottom record is N 1, and one skip further reaches the end. The
    // look-up must work from there and stay there.
    ASSERT_TRUE(t().go_bottom());
    ASSERT_TRUE(t().skip(1));
    EXPECT_FALSE(t().key_in("N", Value(7.0)));
    EXPECT_TRUE(t().key_in("N", Value(6.0)));
    EXPECT_TRUE(t().eof());
}

}  // namespace
