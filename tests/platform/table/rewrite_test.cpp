// Pack, zap, copy and structure on copies of the fixtures.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Runs the operations that write whole table files (pack, zap, copy, copy of the structure) and
// checks both the open table and the bytes or files on disk. Each test copies a fixture into its
// own temporary directory through open(), so the originals stay as they are and a directory
// listing shows just what the test produced. Results are often opened again through the session,
// which reads them from disk rather than from the memory of the table that wrote them. The last
// test covers the check of the record count on append.
class Rewrite : public ::testing::Test {
protected:
    void SetUp() override { s.make_current(); }
    void TearDown() override { table::Session::default_session().make_current(); }
    // Exclusive is the default because pack and zap refuse a table opened shared. The table
    // returned is the session's current one.
    table::Table* open(const std::string& fixture, bool exclusive = true) {
        s.use({dir.copy_fixture(fixture), "ctest", 0, exclusive, false});
        return s.table();
    }
    // Reads the field in record order and leaves the pointer at the end, so a caller must move it
    // before using a record.
    std::vector<std::string> memos(table::Table* t, const char* field) {
        std::vector<std::string> out;
        for (t->go_top(); !t->eof(); t->skip()) out.push_back(t->field(field).as_text());
        return out;
    }
    test_files::TempDir dir;
    table::Session s;
};

TEST_F(Rewrite, PackRemovesDeletedAndRewritesTheMemoFile) {
    table::Table* t = open("orders.dbf");
    std::vector<std::string> before;
    for (t->go_top(); !t->eof(); t->skip())
        if (!t->deleted()) before.push_back(t->field("REMARK").as_text());
    t->go_to(1);
    t->replace("REMARK", rt::Value("changed once"));  // leaves a dead block behind
    // Index 0 stands for record 1, which holds as long as that record is not deleted in the
    // fixture.
    before[0] = "changed once";
    // Measured after the replace, so the dead block is counted and the pack has something to drop.
    const size_t fpt_before = test_files::read_bytes(dir.path("orders.fpt")).size();
    ASSERT_TRUE(t->pack());
    EXPECT_EQ(t->record_count(), 37u);
    EXPECT_EQ(memos(t, "REMARK"), before);
    EXPECT_LT(test_files::read_bytes(dir.path("orders.fpt")).size(), fpt_before);
    s.close();
    size_t files = 0;
    // The bool adds 1 for a regular file and 0 for anything else, such as a directory.
    for (auto& e : std::filesystem::directory_iterator(dir.path(""))) files += e.is_regular_file();
    EXPECT_EQ(files, 3u);  // dbf, fpt, cdx: no temporary file left
    // Opening the table again shows that the count of 37 was written to the file and was not just
    // held in memory.
    s.use({dir.path("orders.dbf"), "", 0, true, false});
    EXPECT_EQ(s.table()->record_count(), 37u);
}

TEST_F(Rewrite, FailedPackLeavesTheOldFilesWhole) {
    table::Table* t = open("customers_memo_pointer.dbf");
    std::string dbf = test_files::read_bytes(dir.path("customers_memo_pointer.dbf"));
    std::string fpt = test_files::read_bytes(dir.path("customers_memo_pointer.fpt"));
    // The same number comes up below when NOTES of record 12 is read: the pack meets the damaged
    // memo while copying and gives up.
    EXPECT_EQ(error_of([&] { t->pack(); }), 41);
    EXPECT_EQ(test_files::read_bytes(dir.path("customers_memo_pointer.dbf")), dbf);
    EXPECT_EQ(test_files::read_bytes(dir.path("customers_memo_pointer.fpt")), fpt);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path(""))) files += e.is_regular_file();
    // The dbf and the fpt alone: the failed pack leaves no temporary file either.
    EXPECT_EQ(files, 2u);
    // Blank the damaged memo, as the blanking run does, and the pack succeeds.
    t->go_to(12);
    EXPECT_EQ(error_of([&] { t->field("NOTES"); }), 41);
    // Replacing works where reading fails, so the damaged memo can be dropped without being read
    // first.
    t->replace("NOTES", rt::Value(""));
    EXPECT_TRUE(t->pack());
    EXPECT_EQ(t->record_count(), 30u);
}

TEST_F(Rewrite, PackAndZapNeedExclusiveUse) {
    table::Table* t = open("customers.dbf", false);
    EXPECT_EQ(error_of([&] { t->pack(); }), 110);
    EXPECT_EQ(error_of([&] { t->zap(); }), 110);
}

TEST_F(Rewrite, ZapEmptiesTableAndMemoFile) {
    table::Table* t = open("customers.dbf");
    ASSERT_TRUE(t->zap());
    EXPECT_EQ(t->record_count(), 0u);
    EXPECT_TRUE(t->eof() && t->bof());
    // The sizes on disk show that the old records and memo blocks are cut off, not just that the
    // count is zero.
    EXPECT_EQ(test_files::read_bytes(dir.path("customers.dbf")).size(), 617u);
    EXPECT_EQ(test_files::read_bytes(dir.path("customers.fpt")).size(), 512u);
}

TEST_F(Rewrite, CopyKeepsEveryRecordWithItsMarkAndNoIndex) {
    table::Table* t = open("orders.dbf");
    ASSERT_TRUE(t->copy_to(dir.path("Kopie_orders.dbf"), true));
    // With false the copy leaves out the memo field itself, so no fpt is written beside it.
    ASSERT_TRUE(t->copy_to(dir.path("nomemo.dbf"), false));
    std::vector<std::string> remarks = memos(t, "REMARK");
    // Passing 0 opens the copy in an area of its own, so t stays open for the comparisons further
    // down.
    table::Table* c = s.table(s.use({dir.path("Kopie_orders.dbf"), "copy", 0, true, false}));
    EXPECT_EQ(c->record_count(), 40u);
    EXPECT_FALSE(c->header().has_structural_index());
    EXPECT_EQ(memos(c, "REMARK"), remarks);
    c->go_to(17);
    EXPECT_TRUE(c->deleted());
    table::Table* n = s.table(s.use({dir.path("nomemo.dbf"), "nomemo", 0, true, false}));
    EXPECT_EQ(n->find_field("REMARK"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path("nomemo.fpt")));
    n->go_to(33);
    t->go_to(33);
    EXPECT_TRUE(n->deleted());
    EXPECT_EQ(n->field("ORDERNO").as_number(), t->field("ORDERNO").as_number());
}

TEST_F(Rewrite, CopyOfNullableAndVarFieldsKeepsTheirBits) {
    table::Table* t = open("varfields.dbf");
    ASSERT_TRUE(t->copy_to(dir.path("vcopy.dbf"), true));
    table::Table* c = s.table(s.use({dir.path("vcopy.dbf"), "vcopy", 0, true, false}));
    // Both tables move in step and the source alone ends the loop, so record n is compared with
    // record n.
    for (t->go_top(), c->go_top(); !t->eof(); t->skip(), c->skip())
        for (const table::Field* f : t->fields()) {
            rt::Value a = t->field(f->name), b = c->field(f->name);
            EXPECT_EQ(a.is_null(), b.is_null()) << f->name;
            // A null has no value to compare, so the null state is checked by itself first.
            if (!a.is_null()) {
                EXPECT_EQ(rt::compare(a, b, rt::TextCompare::Strict), 0) << f->name;
            }
        }
}

TEST_F(Rewrite, CopyStructureAndStructureArray) {
    table::Table* t = open("varfields.dbf");
    ASSERT_TRUE(t->copy_structure(dir.path("empty.dbf")));
    // The array has one row for each field. The columns read first are name, type letter and
    // width, so row 2 is TITLE, V, 30.
    rt::ArrayRef a = t->structure();
    ASSERT_EQ(a->rows(), 11u);
    EXPECT_EQ(a->at(2, 1).as_text(), "TITLE");
    EXPECT_EQ(a->at(2, 2).as_text(), "V");
    EXPECT_EQ(a->at(2, 3).as_integer(), 30);
    EXPECT_EQ(a->at(8, 4).as_integer(), 3);
    EXPECT_TRUE(a->at(8, 5).as_logical());
    EXPECT_TRUE(a->at(3, 6).as_logical());
    table::Table* e = s.table(s.use({dir.path("empty.dbf"), "e", 0, true, false}));
    EXPECT_EQ(e->record_count(), 0u);
    EXPECT_EQ(e->fields().size(), 11u);
}

}  // namespace

namespace {

TEST_F(Rewrite, CopyOfTheCurrentRecordOnly) {
    table::Table* t = open("customers.dbf");
    t->go_to(5);
    // The last argument limits the copy to the record under the pointer.
    ASSERT_TRUE(t->copy_to(dir.path("one.dbf"), true, true));
    t->go_bottom();
    t->skip();
    // At the end there is no current record, so the copy is an empty table. The pointer stays at
    // 31, one past the 30 records.
    ASSERT_TRUE(t->copy_to(dir.path("none.dbf"), true, true));
    EXPECT_EQ(t->recno(), 31u);
    table::Table* one = s.table(s.use({dir.path("one.dbf"), "one", 0, true, false}));
    table::Table* none = s.table(s.use({dir.path("none.dbf"), "none", 0, true, false}));
    ASSERT_TRUE(one && none);
    EXPECT_EQ(one->record_count(), 1u);
    EXPECT_EQ(none->record_count(), 0u);
    t->go_to(5);
    EXPECT_EQ(rt::compare(one->field("NOTES"), t->field("NOTES"), rt::TextCompare::Strict), 0);
}

TEST_F(Rewrite, ValidationOnAppendRefusesACountThatDisagrees) {
    // Set before the open, since the setting governs the check there as well as on append.
    s.settings().table_validate = 2;  // not at open, only on append
    table::Table* t = open("customers_count_low.dbf");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(error_of([&] { t->append_blank(); }), 2091);
    s.settings().table_validate = 0;
    table::Table* u =
        s.table(s.use({dir.copy_fixture("customers_count_high.dbf"), "u", 0, true, false}));
    // error_of gives 0 when nothing is raised.
    EXPECT_EQ(error_of([&] { u->append_blank(); }), 0);
    EXPECT_EQ(u->record_count(), 31u);  // the append follows the records that are there
}

}  // namespace
