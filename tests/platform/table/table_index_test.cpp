// The index half on copies of the fixtures: every tag's order against keys
// computed from the records, seek, changes kept current and verified, index
// on, tag deletion, damaged indexes, and tags whose keys cannot be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_test_support.h"
#include "platform/expr/expr.h"
#include "platform/table/cdx_writer.h"
#include "platform/table/index_file.h"
#include "platform/table/table_environment.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Drives a table's index tags through a session on throwaway copies of the fixtures and checks
// them from two sides: a walk or seek through the chosen order, and verify_indexes. Opening a copy
// yields a table pointer, set_order picks the tag, and the walking helpers read the order from top
// to end. Record pointer, order and settings are shared state in the one session, so helpers that
// walk leave the table at its end and a test must position itself again before changing a record.
// Reopening replaces the table pointer and shows what reached the disk.
class TableIndex : public ::testing::Test {
protected:
    void SetUp() override { s.make_current(); }
    void TearDown() override { table::Session::default_session().make_current(); }
    table::Table* open(const std::string& fixture) {
        s.use({dir.copy_fixture(fixture), "", 0, true, false});
        return s.table();
    }
    table::Table* reopen(const std::string& name) {
        s.close();
        s.use({dir.path(name), "", 0, true, false});
        return s.table();
    }
    // The key expression's value on the current record, by the evaluator.
    rt::Value value_of(const std::string& expression) {
        // The result belongs to whatever record the session's table stands on at the call, so
        // callers move the record pointer first.
        table::TableEnvironment env(s);
        return *expr::evaluate(expression, env);
    }
    // The records in the current order with their key values.
    std::vector<std::pair<std::string, uint32_t>> walk(table::Table* t, const std::string& key) {
        std::vector<std::pair<std::string, uint32_t>> out;
        // The key is computed from the record's fields, not read out of the index, so a tag that
        // lists a record in the wrong place shows up as keys out of order.
        for (t->go_top(); !t->eof(); t->skip())
            out.push_back({value_of(key).as_text(), t->recno()});
        return out;
    }
    std::vector<uint32_t> recnos(table::Table* t) {
        std::vector<uint32_t> out;
        for (t->go_top(); !t->eof(); t->skip()) out.push_back(t->recno());
        return out;
    }
    // Reads the file on disk, not the open table, so it shows what has been written. The tests
    // look at its lowest bit: clear before the first tag is made, set after it, and clear again
    // once all tags are deleted.
    uint8_t flag_byte(const std::string& dbf) {
        return uint8_t(test_files::read_bytes(dir.path(dbf))[28]);
    }
    test_files::TempDir dir;
    // Declared after dir and so destroyed before it: the session goes while the directory holding
    // its files still exists.
    table::Session s;
};

TEST_F(TableIndex, EveryFixtureTagFollowsAFreshSortAndSeekFindsEveryKey) {
    table::Table* t = open("orders.dbf");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->tags().size(), 6u);
    EXPECT_TRUE(t->verify_indexes().empty());
    for (const table::TagInfo& tag : t->tags()) {
        SCOPED_TRACE(tag.name);
        ASSERT_TRUE(t->set_order(tag.name));
        // A fresh sort of the computed keys of the records the FOR clause keeps.
        std::vector<std::pair<std::string, uint32_t>> expected;
        // With no order set, the walk runs through the records themselves, so the expected list
        // owes nothing to the tag under test. The order must be cleared before go_top, which would
        // otherwise start at the tag's first record.
        for (t->set_order(""), t->go_top(); !t->eof(); t->skip()) {
            if (!tag.for_expression.empty() && !value_of(tag.for_expression).as_logical()) continue;
            expected.push_back({value_of(tag.key_expression).as_text(), t->recno()});
        }
        // Pairs sort by key and then by record number, so the pairs (A,7) and (A,3) come out as
        // (A,3), (A,7). For a unique tag the erase below then keeps (A,3), the lowest record with
        // that key.
        std::sort(expected.begin(), expected.end());
        if (tag.unique)
            expected.erase(std::unique(expected.begin(), expected.end(),
                                       [](auto& a, auto& b) { return a.first == b.first; }),
                           expected.end());
        if (tag.descending) std::reverse(expected.begin(), expected.end());
        ASSERT_TRUE(t->set_order(tag.name));
        auto walked = walk(t, tag.key_expression);
        if (tag.descending) {
            // Equal keys keep record order within a descending walk's reversal.
            std::stable_sort(walked.begin(), walked.end(),
                             [](auto& a, auto& b) { return a.first > b.first; });
            std::stable_sort(expected.begin(), expected.end(),
                             [](auto& a, auto& b) { return a.first > b.first; });
        }
        EXPECT_EQ(walked, expected);
        // A key shared by records 3 and 7 is sought twice, and a seek stops on one of them. So the
        // check compares the key at the record found, not its number.
        for (const auto& [key, recno] : expected) {
            ASSERT_TRUE(t->seek(rt::Value(key)));
            EXPECT_TRUE(t->found()) << key;
            EXPECT_EQ(value_of(tag.key_expression).as_text(), key);
        }
    }
}

TEST_F(TableIndex, ChangesKeepEveryTagCurrent) {
    table::Table* t = open("orders.dbf");
    // Each property name is the name of the field its value goes to.
    auto object = std::make_shared<rt::Object>();
    object->add_property("CUSTNAME", rt::Value("Aardvark Ltd"));
    object->add_property("ORDERNO", rt::Value(90001));
    object->add_property("AMOUNT", rt::Value(12.5));
    object->add_property("ODATE", rt::Value(table_test::ymd(2030, 1, 2)));
    ASSERT_TRUE(t->insert_from(*object));
    ASSERT_TRUE(t->append_blank());
    EXPECT_TRUE(t->verify_indexes().empty());
    t->go_to(5);
    ASSERT_TRUE(t->replace("CUSTNAME", rt::Value("zebra works")));
    ASSERT_TRUE(t->replace("ODATE", rt::Value(table_test::ymd(1999, 12, 31))));
    t->go_to(6);
    ASSERT_TRUE(t->delete_record());
    t->go_to(4);
    // Record 4 is deleted in the fixture, so this recall is a real change. It also keeps record 4
    // through the pack below.
    ASSERT_TRUE(t->recall());
    auto problems = t->verify_indexes();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Pack drops the deleted records and renumbers those after them. The first one dropped is 6,
    // so record 5 keeps its number, which the seek for ZEBRA further down relies on; had 4 stayed
    // deleted, it would have become 4.
    ASSERT_TRUE(t->pack());
    problems = t->verify_indexes();
    EXPECT_TRUE(problems.empty()) << problems.front();
    t = reopen("orders.dbf");
    EXPECT_TRUE(t->verify_indexes().empty());
    ASSERT_TRUE(t->set_order("CUSTNAME"));
    t->go_top();
    // A blank name is all spaces, which sort before letters, so the appended record leads the
    // order. Its key is the full field width of 24.
    EXPECT_EQ(t->field("CUSTNAME").as_text(), std::string(24, ' '));  // the blank record
    t->skip();
    EXPECT_EQ(t->field("CUSTNAME").as_text().substr(0, 12), "Aardvark Ltd");
    // The record holds "zebra works", so this hit needs a key that ignores case and a seek that
    // accepts the start of a longer key.
    ASSERT_TRUE(t->seek(rt::Value("ZEBRA")));
    EXPECT_TRUE(t->found());
    EXPECT_EQ(t->recno(), 5u);
    ASSERT_TRUE(t->zap());
    EXPECT_TRUE(t->verify_indexes().empty());
    // On an empty table go_top still succeeds, but leaves the table at its end.
    EXPECT_TRUE(t->go_top());
    EXPECT_TRUE(t->eof());
}

TEST_F(TableIndex, ForFilterFollowsDeleteAndRecall) {
    table::Table* t = open("orders.dbf");
    ASSERT_TRUE(t->set_order("OPEN"));
    EXPECT_EQ(recnos(t).size(), 37u);  // records 4, 17 and 33 are deleted
    // The changes below are made while OPEN is not the controlling order, so they show that a tag
    // is kept current even when it is not in use.
    t->set_order("");
    t->go_to(10);
    t->delete_record();
    t->go_to(17);
    t->recall();
    ASSERT_TRUE(t->set_order("OPEN"));
    std::vector<uint32_t> in_order = recnos(t);
    EXPECT_EQ(in_order.size(), 37u);
    // One record leaves and one comes in, 37 - 1 + 1 = 37, so the size alone would look the same
    // had neither change reached the tag. Hence the two records are looked for by number.
    EXPECT_EQ(std::count(in_order.begin(), in_order.end(), 10u), 0);
    EXPECT_EQ(std::count(in_order.begin(), in_order.end(), 17u), 1);
    EXPECT_TRUE(t->verify_indexes().empty());
}

TEST_F(TableIndex, DescendingOrdersAndTheDeletedSetting) {
    table::Table* t = open("orders.dbf");
    // The second argument asks for a descending walk of the tag. DTOS gives year, month and day as
    // digits, so comparing texts compares dates: "19991231" is below "20300102".
    ASSERT_TRUE(t->set_order("ODATE", true));
    EXPECT_TRUE(t->order_descending());
    auto down = walk(t, "DTOS(ODATE)");
    ASSERT_TRUE(t->set_order("NEWEST"));
    EXPECT_EQ(walk(t, "DTOS(ODATE)").size(), down.size());
    for (size_t i = 1; i < down.size(); ++i) EXPECT_GE(down[i - 1].first, down[i].first);
    // Hides the three deleted records of the 40 from the walk, leaving 37. It stays on for the BOF
    // and EOF checks below, and ends with this test, since each test gets a fresh session.
    s.settings().deleted = true;
    auto live = walk(t, "DTOS(ODATE)");
    EXPECT_EQ(live.size(), 37u);
    // Skipping back from the first record stays on it with BOF set.
    t->go_top();
    const uint32_t first = t->recno();
    t->skip(-1);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recno(), first);
    t->go_bottom();
    t->skip(1);
    EXPECT_TRUE(t->eof());
}

struct SeekCase {
    bool near;
    bool exact;
    const char* key;
    bool found;
    bool at_end;  // else on the first record of the order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SeekCase.
void PrintTo(const SeekCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.near, c.exact, c.key, c.found, c.at_end);
}

// TableIndex already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SeekSettings : public TableIndex, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekSettings, MissLeavesThePointerAsTheSettingsSay) {
    const SeekCase& c = GetParam();
    table::Table* t = open("orders.dbf");
    ASSERT_TRUE(t->set_order("CUSTNAME"));
    s.settings().near = c.near;
    s.settings().exact = c.exact;
    t->go_top();
    const uint32_t first = t->recno();
    ASSERT_TRUE(t->seek(rt::Value(std::string(c.key))));
    EXPECT_EQ(t->found(), c.found);
    EXPECT_EQ(t->eof(), c.at_end);
    // At the end the record number is one past the last, 41 for 40 records. With near on, a missed
    // "0" stops on the next greater key, which is the first record, while "ZZZZ" has none greater
    // and still ends at 41.
    EXPECT_EQ(t->recno(), c.at_end ? t->record_count() + 1 : first);
}

// Every name sorts after "0" and before "ZZZZ"; "" is a prefix of every key.
INSTANTIATE_TEST_SUITE_P(Cases, SeekSettings,
                         ::testing::Values(SeekCase{false, false, "ZZZZ", false, true},
                                           SeekCase{true, false, "ZZZZ", false, true},
                                           SeekCase{false, false, "", true, false},
                                           SeekCase{false, true, "", false, true},
                                           SeekCase{false, false, "0", false, true},
                                           SeekCase{true, false, "0", false, false}));

TEST_F(TableIndex, DamagedIndexesRaise114AndAMissingOne1707) {
    for (const char* name : {"orders_cdx_garbage.dbf", "orders_cdx_missing.dbf"})
        dir.copy_fixture(name);
    EXPECT_EQ(error_of([&] {
                  s.use({dir.path("orders_cdx_garbage.dbf"), "", 0, true, false});
              }),
              114);
    EXPECT_EQ(error_of([&] {
                  s.use({dir.path("orders_cdx_missing.dbf"), "", 0, true, false});
              }),
              1707);
    // A sound file cut short, and one whose tag points past the records: the
    // open reads the headers and the tag directory only, so a damaged tag
    // raises 114 naming the file when it is read, and verify names it.
    const auto tag_damage_found = [&] {
        // A failing ASSERT returns from this lambda only; the test itself goes on.
        ASSERT_GT(s.use({dir.path("orders.dbf"), "", 0, true, false}), 0);
        table::Table* t = s.table();
        rt::Error raised;
        EXPECT_EQ(error_of(
                      [&] {
                          // The damage need not lie in the first tag, so the tags are selected one
                          // after another until one raises.
                          for (const auto& tag : t->tags()) t->set_order(tag.name);
                      },
                      &raised),
                  114);
        EXPECT_NE(raised.message.find("orders.cdx"), std::string::npos) << raised.message;
        // Verifying reports the damage in its list, where selecting the tag raised an error.
        const auto problems = t->verify_indexes();
        EXPECT_FALSE(problems.empty());
        for (const std::string& p : problems)
            EXPECT_NE(p.find("orders.cdx"), std::string::npos) << p;
        s.close();
    };
    dir.copy_fixture("orders.dbf");
    // These sound bytes are kept in memory: the file on disk is cut short next, and the second
    // kind of damage is built from them afterwards.
    std::string cdx = test_files::read_bytes(dir.path("orders.cdx"));
    test_files::write_bytes(dir.path("orders.cdx"), cdx.substr(0, cdx.size() - 512));
    tag_damage_found();
    auto file = std::get<table::IndexFile>(table::IndexFile::parse_cdx(cdx));
    std::vector<table::TagContents> tags;
    for (const auto& info : file.tags()) {
        auto entries = std::get<std::vector<table::IndexEntry>>(file.entries(info, ' '));
        // Records 1 to 40 become 101 to 140, all past the table's last record, while keys and
        // their order stay sound. The 200 given with each tag lies above them.
        for (auto& e : entries) e.recno += 100;
        tags.push_back({info.name, info.header, ' ', 200, entries});
    }
    test_files::write_bytes(dir.path("orders.cdx"), std::get<std::string>(table::build_cdx(tags)));
    tag_damage_found();
}

TEST_F(TableIndex, IndexOnMakesTheStructuralIndexAndDeleteAllRemovesIt) {
    table::Table* t = open("customers.dbf");
    ASSERT_EQ(flag_byte("customers.dbf") & 1, 0);
    auto fields = t->fields();
    // Takes the first character field, whatever its name; the fixture must have one, as the search
    // result is used unchecked.
    const std::string key =
        (*std::find_if(fields.begin(), fields.end(), [](auto* f) { return f->type == 'C'; }))->name;
    table::IndexRequest r;
    r.expression = "UPPER(" + key + ")";
    r.tag = "BYNAME";
    r.descending = true;
    ASSERT_TRUE(t->index_on(r));
    EXPECT_EQ(t->order(), "BYNAME");
    EXPECT_EQ(flag_byte("customers.dbf") & 1, 1);
    r.tag = "SECOND";
    // The request is reused, so what the first tag set must be taken back or it would carry over
    // to the second.
    r.descending = false;
    r.for_expression = "RECNO() > 10";
    ASSERT_TRUE(t->index_on(r));
    // The new tag has become the order, so this walk goes through its filter, which leaves out
    // records 1 to 10.
    EXPECT_EQ(recnos(t).size(), t->record_count() - 10);
    EXPECT_EQ(error_of([&] { t->index_on(r); }), 7);  // the tag exists, safety is on
    t = reopen("customers.dbf");
    ASSERT_EQ(t->tags().size(), 2u);
    EXPECT_TRUE(t->tags()[0].descending);
    EXPECT_TRUE(t->verify_indexes().empty());
    // The tag was made as SECOND; its name is matched without regard to case.
    ASSERT_TRUE(t->delete_tag("second"));
    EXPECT_EQ(error_of([&] { t->delete_tag("second"); }), 1683);
    EXPECT_EQ(error_of([&] { t->set_order("second"); }), 1683);
    t = reopen("customers.dbf");
    ASSERT_EQ(t->tags().size(), 1u);
    ASSERT_TRUE(t->delete_all_tags());
    EXPECT_FALSE(std::filesystem::exists(dir.path("customers.cdx")));
    EXPECT_EQ(flag_byte("customers.dbf") & 1, 0);
    // With both the index file and the header bit gone, the table opens without asking for an
    // index. It then has no order, so a seek raises 26.
    t = reopen("customers.dbf");
    EXPECT_TRUE(t->tags().empty());
    EXPECT_EQ(error_of([&] { t->seek(rt::Value("A")); }), 26);
}

TEST_F(TableIndex, IndexOnIntoAnIdxReplacesAFileOnlyWithoutSafety) {
    table::Table* t = open("orders.dbf");
    table::IndexRequest r;
    r.expression = "AMOUNT";
    // Given without an extension: the file made is amounts.idx, and its order is named AMOUNTS
    // after it.
    r.idx_path = dir.path("amounts");
    ASSERT_TRUE(t->index_on(r));
    EXPECT_EQ(t->order(), "AMOUNTS");
    ASSERT_TRUE(t->seek(rt::Value(t->field("AMOUNT"))));
    EXPECT_TRUE(t->found());
    t->close_indexes();
    EXPECT_EQ(t->order(), "");
    // Closing the index left its file on disk, and with safety on an existing file is not
    // overwritten.
    EXPECT_EQ(error_of([&] { t->index_on(r); }), 7);
    s.settings().safety = false;
    r.descending = true;
    ASSERT_TRUE(t->index_on(r));
    t->go_to(3);
    // A negative amount is the lowest key, so in this descending index record 3 moves to the very
    // end. The go_bottom after closing and reopening the index finds it there, which shows the
    // change reached the file.
    t->replace("AMOUNT", rt::Value(-1.0));
    EXPECT_TRUE(t->verify_indexes().empty());
    t->close_indexes();
    ASSERT_TRUE(t->open_index(dir.path("amounts.idx")));
    EXPECT_TRUE(t->verify_indexes().empty());
    ASSERT_TRUE(t->set_order("AMOUNTS"));
    t->go_bottom();
    EXPECT_EQ(t->recno(), 3u);
}

TEST_F(TableIndex, ACandidateKeyIsNotTakenTwice) {
    table::Table* t = open("orders.dbf");
    table::IndexRequest r;
    r.expression = "ORDERNO";
    r.tag = "CAND";
    r.candidate = true;
    ASSERT_TRUE(t->index_on(r));
    t->go_to(2);
    const rt::Value taken = t->field("ORDERNO");
    t->go_to(1);
    // Taken before the refused change, so the comparison shows that the duplicate key is turned
    // down before anything is written to the table.
    const std::string before = test_files::read_bytes(dir.path("orders.dbf"));
    EXPECT_EQ(error_of([&] { t->replace("ORDERNO", taken); }), 1141);
    EXPECT_EQ(test_files::read_bytes(dir.path("orders.dbf")), before);
    EXPECT_TRUE(t->verify_indexes().empty());
}

TEST_F(TableIndex, ATagOfAnotherCollationIsReadButNotChanged) {
    dir.copy_fixture("orders.dbf");
    std::string cdx = test_files::read_bytes(dir.path("orders.cdx"));
    auto file = std::get<table::IndexFile>(table::IndexFile::parse_cdx(cdx));
    std::vector<table::TagContents> tags;
    for (const auto& info : file.tags()) {
        table::TagContents c{info.name, info.header, ' ', 40,
                             std::get<std::vector<table::IndexEntry>>(file.entries(info, ' '))};
        // Changes only the collation name in the copied header; the entries keep the order they
        // had.
        if (info.name == "CUSTNAME") std::copy_n("GENERAL", 7, c.header.collation.begin());
        tags.push_back(std::move(c));
    }
    test_files::write_bytes(dir.path("orders.cdx"), std::get<std::string>(table::build_cdx(tags)));
    // Not open(), which would copy the fixture again over the index just written.
    table::Table* t = reopen("orders.dbf");
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->set_order("CUSTNAME"));
    EXPECT_EQ(recnos(t).size(), 40u);
    t->go_to(7);
    const std::string before = test_files::read_bytes(dir.path("orders.dbf"));
    EXPECT_EQ(error_of([&] { t->replace("CUSTNAME", rt::Value("changed")); }), 19);
    EXPECT_EQ(test_files::read_bytes(dir.path("orders.dbf")), before);
    // A change the tag's key does not see is written.
    EXPECT_TRUE(t->replace("AMOUNT", rt::Value(1.0)));
    // Pack renumbers records and so has to redo each tag, including the one whose keys cannot be
    // made here.
    EXPECT_EQ(error_of([&] { t->pack(); }), 19);
    auto problems = t->verify_indexes();
    // Just the relabelled tag is reported: the change to AMOUNT above left the others true.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("GENERAL"), std::string::npos);
}

TEST_F(TableIndex, ATagOverTextsOfTheWholeCodePageVerifiesInTheRunTimesOrder) {
    // Below 0x80, 0x80-0x9F and 0xA0-0xFF of the 1252 page.
    const std::vector<std::string> names = {"\xC3\xBF",     "\xE2\x80\x93x", "z", "\xC3\xA9",
                                            "\xE2\x82\xAC", "\xE2\x80\x9E",  "A", "\xC5\xB8",
                                            "\xC2\xA0",     "\xE2\x80\x93"};
    // Width 4 counts characters of the code page, not bytes of the UTF-8 texts: the euro sign
    // takes one place and is padded with three spaces.
    ASSERT_GT(s.create(dir.path("marks.dbf"), "", {{"NAME", 'C', 4}}), 0);
    table::Table* t = s.table();
    for (const std::string& name : names) {
        ASSERT_TRUE(t->append_blank());
        ASSERT_TRUE(t->replace("NAME", rt::Value(name)));
    }
    table::IndexRequest r;
    r.expression = "NAME";
    r.tag = "NAME";
    ASSERT_TRUE(t->index_on(r));
    t = reopen("marks.dbf");
    EXPECT_TRUE(t->verify_indexes().empty());
    ASSERT_TRUE(t->set_order("NAME"));
    std::vector<std::string> walked;
    for (t->go_top(); !t->eof(); t->skip()) walked.push_back(t->field("NAME").as_text());
    ASSERT_EQ(walked.size(), names.size());
    // The order is judged by the run time's own strict comparison, so index and comparison must
    // agree. Both follow the code page's bytes: A, z, then 0x80, 0x84, 0x96, 0x9F, 0xA0, 0xE9 and
    // 0xFF. By Unicode value the euro sign, U+20AC, would come after U+00FF instead of third.
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end(), [](auto& a, auto& b) {
        return *rt::compare(rt::Value(a), rt::Value(b), rt::TextCompare::Strict) < 0;
    }));
    EXPECT_EQ(walked.front(), "A   ");
    EXPECT_EQ(walked[2], "\xE2\x82\xAC   ");  // 0x80 after every ASCII letter
    EXPECT_EQ(walked.back(), "\xC3\xBF   ");
}

}  // namespace
