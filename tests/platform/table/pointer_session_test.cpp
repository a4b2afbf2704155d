// The record pointer under the deleted setting, and work areas and aliases.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Moves the record pointer through a copied table of 40 records, then opens and closes tables in
// whole sessions, checking positions, error numbers and the files on disk. The fixture opens its
// copy exclusively in a session of its own and makes that session current; each check starts from
// where the previous move left the pointer. The Session tests build sessions themselves and make
// the default one current again before they end.
class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        s.make_current();
        s.use({dir.copy_fixture("orders.dbf"), "ctest", 0, true, false});
        t = s.table();
        ASSERT_NE(t, nullptr);
    }
    void TearDown() override { table::Session::default_session().make_current(); }
    std::vector<uint32_t> scan() {
        std::vector<uint32_t> seen;
        for (t->go_top(); !t->eof(); t->skip()) seen.push_back(t->recno());
        return seen;
    }
    test_files::TempDir dir;
    table::Session s;
    table::Table* t = nullptr;
};

TEST_F(Pointer, DeletedSettingHidesMarkedRecords) {
    s.settings().deleted = false;
    EXPECT_EQ(scan().size(), 40u);
    s.settings().deleted = true;
    std::vector<uint32_t> live = scan();
    EXPECT_EQ(live.size(), 37u);
    EXPECT_EQ(std::count(live.begin(), live.end(), 4u) + std::count(live.begin(), live.end(), 17u),
              0);
    // Record 4 is marked, so one step on from 3 lands on 5, and one step back passes over 4 again.
    t->go_to(3);
    t->skip();
    EXPECT_EQ(t->recno(), 5u);
    t->skip(-1);
    EXPECT_EQ(t->recno(), 3u);
    t->go_to(4);  // go to ignores the setting
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(t->record_count(), 40u);
}

TEST_F(Pointer, EndsAndOutOfRange) {
    t->go_bottom();
    EXPECT_EQ(t->recno(), 40u);
    t->skip();
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recno(), 41u);
    EXPECT_TRUE(t->field("CUSTNAME").is_empty());
    // The end stands on 41, one past the count. A further step forward from there raises 4, while
    // a step back returns to record 40.
    EXPECT_EQ(error_of([&] { t->skip(); }), 4);
    t->skip(-1);
    EXPECT_EQ(t->recno(), 40u);
    t->go_top();
    t->skip(-1);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recno(), 1u);
    // The end itself has number 41, yet go_to refuses it with 5, just as it refuses 0.
    EXPECT_EQ(error_of([&] { t->go_to(41); }), 5);
    EXPECT_EQ(error_of([&] { t->go_to(0); }), 5);
    t->skip(100);
    EXPECT_TRUE(t->eof());
}

TEST_F(Pointer, DeleteAndRecallWriteTheMark) {
    t->go_to(2);
    t->delete_record();
    EXPECT_TRUE(t->deleted());
    t->go_to(4);
    t->recall();
    s.close();
    std::string b = test_files::read_bytes(dir.path("orders.dbf"));
    // A record's first byte is its mark: after 552 header bytes, at 83 bytes a record, record 2
    // starts at 635 and record 4 at 801.
    EXPECT_EQ(b[552 + 83 * 1], '*');
    EXPECT_EQ(b[552 + 83 * 3], ' ');
}

TEST(Session, AreasAndAliases) {
    test_files::TempDir dir;
    table::Session s;
    s.make_current();
    EXPECT_EQ(s.lowest_free_area(), 1);
    EXPECT_EQ(s.use({dir.copy_fixture("customers.dbf"), "ctest", 0, true, false}), 1);
    EXPECT_EQ(s.current_area(), 1);
    s.select(5);
    // Area -1 means the selected area: the table opens in 5 although 2 is the lowest free one.
    // With an empty alias, the file's name serves.
    EXPECT_EQ(s.use({dir.copy_fixture("orders.dbf"), "", -1, true, false}), 5);
    EXPECT_EQ(s.alias(5), "ORDERS");
    EXPECT_EQ(s.lowest_free_area(), 2);
    EXPECT_TRUE(s.alias_used("Ctest"));
    // Aliases clash whatever their case, so CTEST meets the ctest of area 1. The refused open
    // leaves area 2 empty.
    EXPECT_EQ(error_of([&] {
                  s.use({dir.copy_fixture("varfields.dbf"), "CTEST", 2, true, false});
              }),
              24);
    EXPECT_EQ(s.table(2), nullptr);
    EXPECT_EQ(error_of([&] { s.select("nosuch"); }), 13);
    EXPECT_TRUE(s.select("ctest"));
    EXPECT_EQ(s.current_area(), 1);
    EXPECT_EQ(error_of([&] { s.select(32768); }), 11);
    // The same table again: in use. Reopening in its own area replaces it.
    EXPECT_EQ(error_of([&] { s.use({dir.path("customers.dbf"), "again", 2, true, false}); }), 3);
    EXPECT_EQ(error_of([&] { s.use({dir.path("customers.dbf"), "again", 2, false, true}); }), 3);
    EXPECT_EQ(s.use({dir.path("customers.dbf"), "ctest", 1, true, false}), 1);
    s.close(5);
    EXPECT_FALSE(s.alias_used("orders"));
    EXPECT_EQ(error_of([&] { s.require(5); }), 52);
    s.close_all_tables();
    EXPECT_EQ(s.table(1), nullptr);
    EXPECT_EQ(s.current_area(), 1);
    table::Session::default_session().make_current();
}

TEST(Session, PrivateSessionsKeepTheirOwnSettings) {
    table::Session& one = table::Session::default_session();
    auto priv = table::Session::create_private();
    priv->make_current();
    // The global settings are those of the current session, so this write lands in the private one
    // and is out of sight once the default session is current again.
    rt::settings().deleted = true;
    EXPECT_TRUE(priv->settings().deleted);
    one.make_current();
    EXPECT_FALSE(rt::settings().deleted);
    EXPECT_FALSE(priv->settings().exclusive);
}

TEST(Session, CursorFilesGoWithTheClose) {
    table::Session s;
    s.make_current();
    int area = s.create("", "curcount", {{"KEY", 'N', 10}, {"CNT", 'I'}, {"TXT", 'M'}}, 0);
    ASSERT_GT(area, 0);
    // The path is copied before the close, since the area has no table to ask afterwards.
    std::string path = s.table(area)->path();
    EXPECT_TRUE(std::filesystem::exists(path));
    s.table(area)->append_blank();
    s.table(area)->replace("TXT", rt::Value("memo"));
    s.close(area);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(table::memo_path_for(path)));
    table::Session::default_session().make_current();
}

}  // namespace
