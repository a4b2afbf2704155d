// Row buffering: changes held in memory until the row is committed, their
// edit state, revert, and the writes a pointer move or a close makes.
// Locate from the top with a predicate and with an expression.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/files/files.h"
#include "platform/table/locate.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Checks when an edit held in the row buffer reaches the dbf file. SetUp creates a table with
// Anna, Bert and Cleo and flushes it, so later differences on disk come from the buffered edits. A
// test switches buffering on, edits through the table, and compares what the table reads with
// name_on_file(), which takes the bytes straight from disk. Edits end in a commit, a revert, a
// pointer move, a close or the switching off of buffering. The last test covers locate, with a
// predicate and with a parsed expression.
class RowBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        // error_of turns a raised error into its number, so a failed create shows up as a plain
        // mismatch with 0.
        ASSERT_EQ(
            error_of([&] {
                session.create(path, "ITEMS", {{"NAME", 'C', 10}, {"QTY", 'N', 5}, {"NOTE", 'M'}});
            }),
            0);
        t = session.table();
        ASSERT_NE(t, nullptr);
        for (const char* name : {"Anna", "Bert", "Cleo"}) {
            auto o = std::make_shared<rt::Object>();
            o->add_property("NAME", rt::Value(name));
            o->add_property("QTY", rt::Value(1));
            ASSERT_TRUE(t->insert_from(*o));
        }
        ASSERT_TRUE(t->flush());  // the appends on file before buffering starts
        ASSERT_TRUE(t->go_top());
    }
    void TearDown() override { table::Session::default_session().make_current(); }

    // The name of record n as the file holds it (the first field, 10 wide).
    std::string name_on_file(uint32_t n) {
        const std::string bytes = files::read_all(path).value_or("");
        // The two lengths end at byte 11, so a shorter file cannot be read. An empty result never
        // equals a ten-character name.
        if (bytes.size() < 12) return {};
        // Header length and record length are stored low byte first.
        const size_t header = uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8;
        const size_t record = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8;
        // Records count from 1, so n must not be 0. The added 1 steps over the deletion mark: for
        // record 2 the name starts at header + record + 1.
        const size_t at = header + (n - 1) * record + 1;
        return at + 10 <= bytes.size() ? bytes.substr(at, 10) : std::string();
    }

    test_files::TempDir dir;
    // Built from dir, which must therefore be declared above it.
    std::string path = dir.path("items.dbf");
    table::Session session;
    table::Table* t = nullptr;
};

struct EditCase {
    const char* name;
    std::function<void(table::Table&)> edit;
    // The deletion mark comes first, then NAME, QTY and NOTE. 1 is untouched and 2 changed; in an
    // appended row 3 is untouched and 4 changed.
    std::vector<int> state;
    std::string after_revert;  // the current record's name once reverted
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditState : public RowBuffer, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditState, CodesFollowTheEdits) {
    ASSERT_TRUE(t->set_row_buffering(true));
    ASSERT_TRUE(t->go_to(2));
    GetParam().edit(*t);
    EXPECT_EQ(t->edit_state(), GetParam().state);
    // The revert has to undo the deletion mark as well as the fields, hence the check of deleted()
    // at the end.
    t->revert_row();
    EXPECT_EQ(t->edit_state(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(t->field("NAME").as_text(), GetParam().after_revert);
    EXPECT_FALSE(t->deleted());
}

const EditCase kEditCases[] = {
    {"nothing", [](table::Table&) {}, {1, 1, 1, 1}, "Bert      "},
    {"one_field",
     [](table::Table& t) { t.replace("NAME", rt::Value("Berta")); },
     {1, 2, 1, 1},
     "Bert      "},
    {"two_fields",
     [](table::Table& t) {
         t.replace("QTY", rt::Value(7));
         t.replace("NOTE", rt::Value("neu"));
     },
     {1, 1, 2, 2},
     "Bert      "},
    {"deletion_mark", [](table::Table& t) { t.delete_record(); }, {2, 1, 1, 1}, "Bert      "},
    {"appended",
     [](table::Table& t) {
         // The append moves to the new record, so the replace sets QTY there and not in Bert's
         // row. Reverting then leaves a blank name.
         t.append_blank();
         t.replace("QTY", rt::Value(3));
     },
     {3, 3, 4, 3},
     std::string(10, ' ')},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditState, ::testing::ValuesIn(kEditCases), test_cases::by_name);

TEST_F(RowBuffer, HeldChangesReachTheFileOnlyWhenTheRowIsCommitted) {
    ASSERT_TRUE(t->set_row_buffering(true));
    ASSERT_TRUE(t->go_to(1));
    ASSERT_TRUE(t->replace("NAME", rt::Value("Arne")));
    EXPECT_EQ(t->field("NAME").as_text(), "Arne      ");  // the buffer is read
    EXPECT_EQ(name_on_file(1), "Anna      ");
    ASSERT_TRUE(t->commit_row());
    EXPECT_EQ(t->edit_state(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(name_on_file(1), "Arne      ");

    ASSERT_TRUE(t->replace("NAME", rt::Value("Abel")));
    ASSERT_TRUE(t->skip());  // moving on commits
    EXPECT_EQ(t->recno(), 2u);
    EXPECT_EQ(name_on_file(1), "Abel      ");

    ASSERT_TRUE(t->replace("NAME", rt::Value("Bodo")));
    ASSERT_TRUE(t->set_row_buffering(false));  // switching off commits
    EXPECT_EQ(name_on_file(2), "Bodo      ");
    ASSERT_TRUE(t->replace("NAME", rt::Value("Bea")));  // straight to the file now
    EXPECT_EQ(name_on_file(2), "Bea       ");
}

TEST_F(RowBuffer, AClosedTableKeepsItsHeldRow) {
    ASSERT_TRUE(t->set_row_buffering(true));
    ASSERT_TRUE(t->go_to(3));
    ASSERT_TRUE(t->replace("NAME", rt::Value("Carl")));
    // The close has to write the held row itself, since nothing commits it before. The result is
    // read from the file alone.
    ASSERT_TRUE(session.close());
    EXPECT_EQ(name_on_file(3), "Carl      ");
}

TEST_F(RowBuffer, ARefusedCommitKeepsTheRowHeldUntilReverted) {
    table::IndexRequest key;
    key.expression = key.tag = "NAME";
    // A candidate index allows a key once, so a second Anna must be refused.
    key.candidate = true;
    ASSERT_TRUE(t->index_on(key));
    ASSERT_TRUE(t->set_row_buffering(true));
    ASSERT_TRUE(t->seek(rt::Value("Bert")));
    const uint32_t bert = t->recno();
    ASSERT_TRUE(t->replace("NAME", rt::Value("Anna")));  // Anna's key is taken
    EXPECT_EQ(error_of([&] { t->commit_row(); }), rt::kErrUniqueIndexViolated);
    // A pointer move commits the held row first. As that fails, the move does not happen and the
    // edit stays in the buffer, which the next two checks show.
    EXPECT_EQ(error_of([&] { t->go_top(); }), rt::kErrUniqueIndexViolated);
    EXPECT_EQ(t->recno(), bert);
    EXPECT_EQ(t->edit_state(), (std::vector<int>{1, 2, 1, 1}));
    t->revert_row();
    ASSERT_TRUE(t->go_top());
    EXPECT_EQ(name_on_file(bert), "Bert      ");
    // An empty result means the refused key left no trace in the index.
    EXPECT_TRUE(t->verify_indexes().empty());
}

TEST_F(RowBuffer, ARevertedAppendKeepsTheAppendedRecord) {
    ASSERT_TRUE(t->set_row_buffering(true));
    ASSERT_TRUE(t->append_blank());
    ASSERT_TRUE(t->replace("NAME", rt::Value("Dora")));
    t->revert_row();
    // The revert takes back the name but not the append, so the count stays at 4.
    EXPECT_EQ(t->record_count(), 4u);
    EXPECT_EQ(t->field("NAME").as_text(), std::string(10, ' '));
    EXPECT_EQ(t->edit_state(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(RowBuffer, LocateStopsOnTheFirstRecordThatFits) {
    // Starting on record 3 shows that locate begins at the top: it still finds Bert in record 2.
    ASSERT_TRUE(t->go_to(3));
    EXPECT_TRUE(t->locate([&] { return std::optional<bool>(t->field("NAME").as_text() > "B"); }));
    EXPECT_EQ(t->recno(), 2u);
    EXPECT_TRUE(t->found());

    EXPECT_FALSE(t->locate([] { return std::optional<bool>(false); }));
    EXPECT_TRUE(t->eof());
    EXPECT_FALSE(t->found());

    // NAME is padded to ten characters, so the exact comparison needs the trim.
    auto cleo = expr::Expression::parse("ALLTRIM(NAME) == 'Cleo' AND QTY = 1");
    ASSERT_TRUE(cleo);
    EXPECT_TRUE(table::locate(*t, *cleo));
    EXPECT_EQ(t->recno(), 3u);

    auto number = expr::Expression::parse("QTY");
    ASSERT_TRUE(number);
    // The expression parses, but it gives a number where a logical is needed, so the error comes
    // when locate runs it.
    EXPECT_EQ(error_of([&] { table::locate(*t, *number); }), rt::kErrOperandMismatch);
}

}  // namespace
