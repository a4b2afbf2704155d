// Every fixture through the engine: sound tables read whole, damaged ones give
// the numbered error their damage calls for, or read what is readable.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;
using test_files::fixture;

// One fixture opened at one validation level. A file may stand in several rows, as the level can
// decide between an error and a shorter or longer read.
struct OpenCase {
    const char* file;
    int validation;
    int error;       // at open; 0 opens
    uint32_t count;  // records the engine reads when it opens
};

// Found by GoogleTest through the type's namespace, so a failing case shows its fields instead of
// raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.file, c.validation, c.error, c.count);
}

class OpenFixture : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenFixture, OpensOrRaisesItsNumber) {
    const OpenCase& c = GetParam();
    table::Session s;
    // Set before use, since the level has to be in place when the table is opened.
    s.settings().table_validate = c.validation;
    s.make_current();
    int area = 0;
    // When use raises, the assignment never happens and area stays 0; the number goes through
    // error_of to be compared, 0 standing for a sound open.
    EXPECT_EQ(error_of([&] { area = s.use({fixture(c.file), "ctest", 0, false, true}); }), c.error);
    if (!c.error) {
        ASSERT_NE(s.table(area), nullptr);
        EXPECT_EQ(s.table(area)->record_count(), c.count);
    } else {
        // A refused open must leave nothing behind in the first work area.
        EXPECT_EQ(s.table(1), nullptr);
    }
    // The session is a local, so the default one is made current again before it is destroyed.
    table::Session::default_session().make_current();
}

// Damage to the record count or the file's length raises 2091 at level 3. At level 0 the same file
// opens with the records the engine can find: 30 where the count is too high, 28 where it is too
// low, 21 where the file is cut. A missing end mark or a short tail passes even at level 3.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, OpenFixture,
    ::testing::Values(
        OpenCase{"customers.dbf", 3, 0, 30}, OpenCase{"customers_pydbf.dbf", 3, 0, 30},
        OpenCase{"types_pydbf.dbf", 3, 0, 20}, OpenCase{"nullable_pydbf.dbf", 3, 0, 12},
        OpenCase{"varfields.dbf", 3, 0, 25}, OpenCase{"orders.dbf", 3, 0, 40},
        OpenCase{"customers_no_eof.dbf", 3, 0, 30}, OpenCase{"customers_tail_short.dbf", 3, 0, 30},
        OpenCase{"customers_count_high.dbf", 3, 2091, 0},
        OpenCase{"customers_count_high.dbf", 0, 0, 30},
        OpenCase{"customers_count_low.dbf", 3, 2091, 0},
        OpenCase{"customers_count_low.dbf", 0, 0, 28},
        OpenCase{"customers_truncated.dbf", 3, 2091, 0},
        OpenCase{"customers_truncated.dbf", 0, 0, 21},
        OpenCase{"customers_tail_long.dbf", 3, 2091, 0},
        OpenCase{"customers_tail_long.dbf", 0, 0, 30},
        OpenCase{"customers_memo_missing.dbf", 0, 41, 0},
        OpenCase{"orders_cdx_missing.dbf", 0, 1707, 0},
        OpenCase{"orders_cdx_garbage.dbf", 0, 114, 0}, OpenCase{"not_a_table.dbf", 0, 15, 0},
        OpenCase{"empty.dbf", 0, 15, 0}, OpenCase{"no_such_table.dbf", 0, 1, 0}),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores, so the name is cut at
        // the point and the level added: customers_truncated_v3 and customers_truncated_v0.
        std::string n = info.param.file;
        n = n.substr(0, n.find('.')) + "_v" + std::to_string(info.param.validation);
        return n;
    });

// Reads every record with its memos; gives the record numbers whose read failed with 41.
std::vector<uint32_t> unreadable_records(const std::string& file) {
    table::Session s;
    s.settings().table_validate = 0;
    s.make_current();
    std::vector<uint32_t> bad;
    s.use({fixture(file), "", 0, false, true});
    table::Table* t = s.table();
    for (t->go_top(); !t->eof(); t->skip()) {
        // scatter(true) reads the memos as well and raises on a damaged one; error_of catches
        // that, so the loop goes on to the next record.
        int e = error_of([&] { t->scatter(true); });
        if (e) {
            EXPECT_EQ(e, 41);
            bad.push_back(t->recno());
            EXPECT_NE(t->scatter(false), nullptr);  // the rest of the record still reads
        }
    }
    table::Session::default_session().make_current();
    return bad;
}

TEST(DamagedMemo, OnlyTheDamagedRecordsFailWith41) {
    EXPECT_EQ(unreadable_records("customers.dbf"), std::vector<uint32_t>{});
    EXPECT_EQ(unreadable_records("customers_memo_pointer.dbf"), std::vector<uint32_t>{12});
    EXPECT_EQ(unreadable_records("customers_memo_length.dbf"), std::vector<uint32_t>{7});
    // The cut memo file costs fifteen of the thirty records their memos; 15, 18 and 19, between
    // the failing ones, still read whole.
    std::vector<uint32_t> cut = {13, 14, 16, 17};
    for (uint32_t n = 20; n <= 30; ++n) cut.push_back(n);
    EXPECT_EQ(unreadable_records("customers_memo_truncated.dbf"), cut);
}

// The same customers written by two independent programs read the same.
TEST(SoundFixtures, BothWritersGiveTheSameValues) {
    table::Session s;
    s.make_current();
    // Explicit work areas 1 and 2 keep both tables open side by side.
    s.use({fixture("customers.dbf"), "a", 1, false, true});
    s.use({fixture("customers_pydbf.dbf"), "b", 2, false, true});
    table::Table* a = s.table(1);
    table::Table* b = s.table(2);
    ASSERT_TRUE(a && b);
    int records = 0;
    // Both tables move in step and the loop ends with the shorter one, so the checks after it ask
    // for 30 records and for both at their end.
    for (a->go_top(), b->go_top(); !a->eof() && !b->eof(); a->skip(), b->skip(), ++records) {
        // Fields are looked up by name in the second table, so their order there does not matter.
        for (const table::Field* f : a->fields()) {
            rt::Value va = a->field(f->name), vb = b->field(f->name);
            EXPECT_EQ(va.kind(), vb.kind()) << f->name;
            // Two empty memos count as equal without a comparison; their kinds have been compared
            // already.
            if (f->type == 'M' && va.is_empty() && vb.is_empty()) continue;
            EXPECT_EQ(rt::compare(va, vb, rt::TextCompare::Strict), 0)
                << f->name << " record " << a->recno();
        }
    }
    EXPECT_EQ(records, 30);
    EXPECT_TRUE(a->eof() && b->eof());
    table::Session::default_session().make_current();
}

TEST(SoundFixtures, TypesAndNullsRead) {
    table::Session s;
    s.make_current();
    s.use({fixture("types_pydbf.dbf"), "", 1, false, true});
    table::Table* t = s.table();
    EXPECT_EQ(t->field("QTY").kind(), rt::Kind::Integer);
    EXPECT_EQ(t->field("PRICE").kind(), rt::Kind::Currency);
    EXPECT_EQ(t->field("STAMP").kind(), rt::Kind::DateTime);
    EXPECT_EQ(t->field("PIC").kind(), rt::Kind::Binary);
    EXPECT_EQ(t->field("RAW").kind(), rt::Kind::Binary);
    EXPECT_EQ(t->field("NOTES").kind(), rt::Kind::Text);
    s.use({fixture("varfields.dbf"), "", 2, false, true});
    t = s.table(2);
    int nulls = 0, short_titles = 0;
    for (t->go_top(); !t->eof(); t->skip()) {
        // Each is_null() adds 0 or 1, so one record adds up to 3.
        nulls +=
            t->field("WEIGHT").is_null() + t->field("REMARK").is_null() + t->field("DUE").is_null();
        rt::Value title = t->field("TITLE");
        ASSERT_EQ(title.kind(), rt::Kind::Text);
        // Counts titles that come back with fewer than 30 characters, so not all are padded out to
        // that length.
        short_titles += title.as_text().size() < 30;
        EXPECT_EQ(t->field("CODE").kind(), rt::Kind::Binary);
        EXPECT_NE(t->scatter(true), nullptr);
    }
    // These two checks show that the loop really met nulls and short titles; the exact numbers do
    // not matter.
    EXPECT_GT(nulls, 0);
    EXPECT_GT(short_titles, 0);
    s.use({fixture("orders.dbf"), "", 3, false, true});
    t = s.table(3);
    std::vector<uint32_t> deleted;
    // Moving by skip does not pass over deleted records here, so the loop itself collects 4, 17
    // and 33.
    for (t->go_top(); !t->eof(); t->skip())
        if (t->deleted()) deleted.push_back(t->recno());
    EXPECT_EQ(deleted, (std::vector<uint32_t>{4, 17, 33}));
    table::Session::default_session().make_current();
}

}  // namespace
