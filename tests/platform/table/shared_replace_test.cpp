// Two processes in one shared table: a field this process changes reaches
// the file whole, over what another process wrote there since this one read
// the record, and fields it did not change keep the other process's values;
// a scan sees the other process's appends once it reaches them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_test_support.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "tests/platform/table/shared_table.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace {

// One record whose memo lies in block 8, the first after the memo header.
std::string make_table(const test_files::TempDir& dir) {
    table::Session s;
    s.make_current();
    const std::string path = dir.path("people.dbf");
    EXPECT_GT(s.create(path, "",
                       {{"NAME", 'C', 10},
                        {"AMOUNT", 'N', 8, 2},
                        {"NOTES", 'M'},
                        {"NICK", 'C', 10, 0, true},
                        {"CITY", 'C', 10}}),
              0);
    table::Table* t = s.table();
    EXPECT_TRUE(t->append_blank());
    EXPECT_TRUE(t->replace("NAME", rt::Value("Müller")));
    EXPECT_TRUE(t->replace("AMOUNT", rt::Value(1234.5)));
    EXPECT_TRUE(t->replace("NOTES", rt::Value("first")));
    EXPECT_TRUE(t->replace("NICK", rt::Value("abc")));
    EXPECT_TRUE(t->replace("CITY", rt::Value("Basel")));
    s.close();
    table::Session::default_session().make_current();
    return path;
}

// Runs body on the table opened shared in a session of its own; an error
// it raises fails the test.
void in_shared_use(const std::string& path, const std::function<void(table::Table*)>& body) {
    table::Session s;
    s.make_current();
    rt::TryScope scope;
    try {
        s.use({path, "", 0, false, false});
        body(s.table());
    } catch (const rt::RuntimeError& e) {
        ADD_FAILURE() << e.number() << " " << e.error().message;
    }
    s.close();
    table::Session::default_session().make_current();
}

struct StaleCase {
    const char* name;          // the field
    const char* other_writes;  // as the other process's command gives it
    rt::Value we_write;        // differs from the value we read in few bytes only
    rt::Value expected;        // the field's value afterwards
};

void PrintTo(const StaleCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, std::string(c.other_writes).substr(0, 12), c.we_write,
                             c.expected);
}

// A memo of 255 blocks after block 8: ours then goes to block 264 (0x108),
// which shares its low byte with our stale pointer (8), so a merge by bytes
// would point into the middle of the other memo (0x109).
const std::string kLongMemo(16300, 'x');

class StaleRecord : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleRecord, OurChangedFieldReachesTheFileWhole) {
    const StaleCase& c = GetParam();
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    in_shared_use(path, [&](table::Table* t) {
        ASSERT_TRUE(t->go_to(1));
        {
            auto other = shared_table::open_other(path);
            ASSERT_EQ(other->ask("go 1"), "ok");
            ASSERT_EQ(other->ask(std::string("replace ") + c.name + " " + c.other_writes), "ok");
            EXPECT_EQ(other->finish(), 0);
        }
        ASSERT_TRUE(t->replace(c.name, c.we_write));
        ASSERT_TRUE(t->go_to(1));
        EXPECT_EQ(rt::canonical_text(t->field(c.name)), rt::canonical_text(c.expected));
        EXPECT_EQ(t->field("CITY").as_text(), "Basel     ");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StaleRecord,
    ::testing::Values(StaleCase{"NAME", "Schmidt", rt::Value("Mxller"), rt::Value("Mxller    ")},
                      StaleCase{"AMOUNT", "5678", rt::Value(1234.59), rt::Value(1234.59)},
                      StaleCase{"NOTES", kLongMemo.c_str(), rt::Value("ours"), rt::Value("ours")},
                      StaleCase{"NICK", ".NULL.", rt::Value("abd"), rt::Value("abd       ")}),
    test_cases::by_name);

TEST(SharedReplace, TwoProcessesChangingOtherFieldsOfOneRecordBothKeepTheirChange) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    in_shared_use(path, [&](table::Table* t) {
        ASSERT_TRUE(t->go_to(1));
        auto other = shared_table::open_other(path);
        ASSERT_EQ(other->ask("go 1"), "ok");
        ASSERT_EQ(other->ask("replace CITY Bern"), "ok");
        ASSERT_TRUE(t->replace("NAME", rt::Value("Meier")));
        ASSERT_EQ(other->ask("replace NICK .NULL."), "ok");
        ASSERT_TRUE(t->replace("AMOUNT", rt::Value(7.25)));
        ASSERT_EQ(other->ask("get NAME"), "Meier     ");
        EXPECT_EQ(other->finish(), 0);
        ASSERT_TRUE(t->go_to(1));
        EXPECT_EQ(t->field("NAME").as_text(), "Meier     ");
        EXPECT_EQ(t->field("CITY").as_text(), "Bern      ");
        EXPECT_TRUE(t->field("NICK").is_null());
        EXPECT_EQ(t->field("AMOUNT").as_number(), 7.25);
        EXPECT_EQ(t->field("NOTES").as_text(), "first");
    });
}

TEST(SharedScan, MovesOnToRecordsAnotherProcessAppendedMeanwhile) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    in_shared_use(path, [&](table::Table* t) {
        ASSERT_TRUE(t->go_top());
        test_process::TableProcess other;
        ASSERT_EQ(other.ask("open shared " + path), "ok");
        ASSERT_EQ(other.ask("insert NAME\tsecond"), "ok");
        ASSERT_EQ(other.ask("insert NAME\tthird"), "ok");
        ASSERT_TRUE(t->skip());
        EXPECT_EQ(t->recno(), 2u);
        ASSERT_TRUE(t->skip());
        EXPECT_EQ(t->field("NAME").as_text(), "third     ");
        ASSERT_TRUE(t->skip());
        EXPECT_TRUE(t->eof());
        // From the end, the way back starts at the last record there is now.
        ASSERT_EQ(other.ask("insert NAME\tfourth"), "ok");
        ASSERT_TRUE(t->skip(-1));
        EXPECT_EQ(t->field("NAME").as_text(), "fourth    ");
        EXPECT_EQ(other.finish(), 0);
    });
}

TEST(SharedScan, ALockedRecordReadsAsTheFileHoldsItNow) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    in_shared_use(path, [&](table::Table* t) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(t->append_blank());
        // A walk reads ahead of itself; the other process changes a record
        // it has read ahead.
        ASSERT_TRUE(t->go_top());
        ASSERT_TRUE(t->skip());
        ASSERT_TRUE(t->skip());
        test_process::TableProcess other;
        ASSERT_EQ(other.ask("open shared " + path), "ok");
        ASSERT_EQ(other.ask("go 4"), "ok");
        ASSERT_EQ(other.ask("replace CITY Zug"), "ok");
        ASSERT_TRUE(t->lock_record(4));
        ASSERT_TRUE(t->go_to(4));
        EXPECT_EQ(t->field("CITY").as_text(), "Zug       ");
        ASSERT_TRUE(t->replace("NAME", rt::Value("Vogel")));
        ASSERT_EQ(other.ask("go 4"), "ok");
        EXPECT_EQ(other.ask("get CITY"), "Zug       ");
        EXPECT_EQ(other.ask("get NAME"), "Vogel     ");
        EXPECT_EQ(other.finish(), 0);
    });
}

}  // namespace
