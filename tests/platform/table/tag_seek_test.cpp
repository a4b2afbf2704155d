// A seek in a named tag leaves the order alone and the pointer on the match,
// or where it stood on a miss; sessions are found by their number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/settings.h"
#include "platform/table/table.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace {

using rt::Value;
using test_tables::tag_on;

// The fixture builds a four-record table in a session of its own, indexes it by CODE and by NAME,
// makes NAME descending the current order and stands on record 3. The tests then seek in the CODE
// tag and check the result, the record number and the order that stays in force. Setup has to
// select the session before it creates the table, and teardown puts the default session back. The
// last test needs no table and checks how sessions are looked up by number.
class TagSeek : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        area =
            session.create(dir.path("codes.dbf"), "CODES", {{"CODE", 'C', 4}, {"NAME", 'C', 8}}, 0);
        ASSERT_GT(area, 0);
        // Record order and both tag orders differ.
        for (auto [code, name] :
             {std::pair{"B", "Zora"}, {"C", "Anna"}, {"A", "Mia"}, {"B", "Emil"}}) {
            auto o = std::make_shared<rt::Object>();
            o->add_property("CODE", Value(code));
            o->add_property("NAME", Value(name));
            ASSERT_TRUE(t().insert_from(*o));
        }
        ASSERT_TRUE(t().index_on(tag_on("CODE", "CODE")));
        ASSERT_TRUE(t().index_on(tag_on("NAME", "NAME")));
        ASSERT_TRUE(t().set_order("NAME", true));
        // Record 3 is code A, which no test seeks, so a pointer still on 3 can't be mistaken for a
        // hit.
        ASSERT_TRUE(t().go_to(3));
    }
    // The session member is destroyed after this, so the default one must be current again before
    // it goes.
    void TearDown() override { table::Session::default_session().make_current(); }

    table::Table& t() { return *session.table(area); }

    test_files::TempDir dir;
    table::Session session;
    int area = 0;
};

TEST_F(TagSeek, AHitStandsOnTheFirstMatchOfTheTagAndKeepsTheOrder) {
    EXPECT_TRUE(t().seek_in("code", Value("B")));
    EXPECT_TRUE(t().found());
    // The CODE tag lists the records as 3, 1, 4, 2. B stands at 1 and 4, and the first of them in
    // the tag wins.
    EXPECT_EQ(t().recno(), 1u);
    EXPECT_EQ(t().order(), "NAME");
    EXPECT_TRUE(t().order_descending());
    // The walk goes on in the kept order: descending names after Zora.
    ASSERT_TRUE(t().skip(1));
    EXPECT_EQ(t().field("NAME").as_text(), "Mia     ");
}

TEST_F(TagSeek, AMissKeepsThePointerWhereItStood) {
    EXPECT_FALSE(t().seek_in("CODE", Value("X")));
    EXPECT_FALSE(t().found());
    EXPECT_EQ(t().recno(), 3u);
    EXPECT_FALSE(t().eof());
    EXPECT_EQ(t().order(), "NAME");

    // The last name in descending order is Anna, so one step further is the end of file, and a
    // miss must keep that state too.
    ASSERT_TRUE(t().go_bottom());
    ASSERT_TRUE(t().skip(1));
    ASSERT_TRUE(t().eof());
    EXPECT_FALSE(t().seek_in("CODE", Value("X")));
    EXPECT_TRUE(t().eof());
}

TEST_F(TagSeek, AMatchTheDeletedSettingHidesIsPassedForTheNextWithTheKey) {
    ASSERT_TRUE(t().go_to(1));
    ASSERT_TRUE(t().delete_record());
    rt::settings().deleted = true;
    EXPECT_TRUE(t().seek_in("CODE", Value("B")));
    EXPECT_EQ(t().recno(), 4u);
    // With records 1 and 4 both deleted, no visible B is left, so the seek misses and stays on
    // record 2.
    ASSERT_TRUE(t().go_to(4));
    ASSERT_TRUE(t().delete_record());
    ASSERT_TRUE(t().go_to(2));
    EXPECT_FALSE(t().seek_in("CODE", Value("B")));
    EXPECT_EQ(t().recno(), 2u);
    // The setting outlives the fixture, whose teardown restores only the session.
    rt::settings().deleted = false;
}

TEST_F(TagSeek, AnUnknownTagRaisesItsErrorAndChangesNothing) {
    std::optional<rt::Error> e = rt::error_of([&] { t().seek_in("NOPE", Value("B")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrTagNotFound);
    EXPECT_EQ(t().recno(), 3u);
    EXPECT_EQ(t().order(), "NAME");
}

TEST(SessionNumbers, TheDefaultIsOneAndLiveSessionsAreFoundUntilTheyGo) {
    EXPECT_EQ(table::Session::numbered(1), &table::Session::default_session());
    EXPECT_EQ(table::Session::default_session().id(), 1);
    int id = 0;
    {
        table::Session s;
        id = s.id();
        EXPECT_GT(id, 1);
        EXPECT_EQ(table::Session::numbered(id), &s);
    }
    // The number was copied out before the session ended, so it can still be looked up, and must
    // now give null.
    EXPECT_EQ(table::Session::numbered(id), nullptr);
    EXPECT_EQ(table::Session::numbered(0), nullptr);
}

}  // namespace
