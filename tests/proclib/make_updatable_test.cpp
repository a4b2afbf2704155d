// makeupdatable on a select's cursor: the settings it makes, its console
// lines, and the table update writing a changed row back and refusing a row
// that another station changed meanwhile.
#include "proclib/make_updatable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/table/cursor_update.h"
#include "platform/table/table.h"
#include "proclib/arguments.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace {

using rt::Value;

// Exercises the whole way from a table to a cursor that writes back. The fixture fills PEOPLE with
// three rows, reopens it in session s, and selects it into CUPEOPLE, whose area number is kept in
// cursor. The tests call makeupdatable, which takes no session, so s has to be the current one.
// What it set is then read through table::update_settings, and changed rows are sent with
// table::table_update.
class MakeUpdatable : public ::testing::Test {
protected:
    void SetUp() override {
        s.make_current();
        path = dir.path("people.dbf");
        const int made = s.create(path, "PEOPLE", {{"IID", 'I'}, {"NAME", 'C', 10}}, 0);
        // The area number returned by create is above 0 on success; the inserts and the close
        // below depend on it.
        ASSERT_GT(made, 0);
        rt::Object row;
        row.add_property("IID", Value(0));
        row.add_property("NAME", Value(""));
        for (const auto& [id, name] :
             std::vector<std::pair<int, std::string>>{{1, "Anna"}, {2, "Bert"}, {3, "Carla"}}) {
            row.set_property("IID", Value(id));
            row.set_property("NAME", Value(name));
            ASSERT_TRUE(s.table(made)->insert_from(row));
        }
        ASSERT_TRUE(s.close(made));
        // Opened with exclusive = false because the conflict test has a second process open the
        // same file.
        ASSERT_GT(s.use({.path = path, .alias = "PEOPLE", .area = 0, .exclusive = false}), 0);
        table::SelectQuery q;
        q.source = "PEOPLE";
        q.into_cursor = "CUPEOPLE";
        cursor = table::select(s, q);
        ASSERT_GT(cursor, 0);
    }
    // Runs before the member s is destroyed, so no later test is left with a current session that
    // no longer exists.
    void TearDown() override { table::Session::default_session().make_current(); }

    // Moves the record pointer of PEOPLE and leaves it on the row found. NAME is 10 wide, so the
    // text is trimmed before it is compared; "?" stands for an iid that is not there.
    std::string name_in_table(table::Session& in, int iid) {
        table::Table& t = *in.table(in.area_of("PEOPLE"));
        for (t.go_top(); !t.eof(); t.skip())
            if (t.field("IID").as_integer() == iid)
                return proclib::trimmed(t.field("NAME").as_text());
        return "?";
    }
    // Changes the cursor alone; PEOPLE keeps its value until table_update runs. An iid that is not
    // in the cursor changes nothing and reports nothing, and a failed ASSERT here leaves this
    // helper but not the calling test.
    void rename_in_cursor(int iid, const std::string& name) {
        table::Table& c = *s.table(cursor);
        for (c.go_top(); !c.eof(); c.skip())
            if (c.field("IID").as_integer() == iid) {
                ASSERT_TRUE(c.replace("NAME", Value(name)));
            }
    }

    // Declared before s, so that the session is destroyed first and the directory holding its
    // table after it.
    test_files::TempDir dir;
    table::Session s;
    std::string path;
    int cursor = 0;
};

TEST_F(MakeUpdatable, DefaultsNameEveryFieldForTheTable) {
    // With just the table name given, the settings must still land on the fixture's cursor.
    ASSERT_TRUE(proclib::makeupdatable(Value("PEOPLE")));
    const table::UpdateSettings* u = table::update_settings(s, cursor);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->table, "PEOPLE");
    // The key falls back to iid. The field names come out in lower case although the columns were
    // created in upper case, and the key is itself among the updatable fields.
    EXPECT_EQ(u->key_fields, std::vector<std::string>{"iid"});
    EXPECT_EQ(u->update_names, (std::vector<std::pair<std::string, std::string>>{
                                   {"iid", "PEOPLE.iid"}, {"name", "PEOPLE.name"}}));
    EXPECT_EQ(u->updatable_fields, (std::vector<std::string>{"iid", "name"}));
    EXPECT_TRUE(u->send_updates);
    EXPECT_EQ(u->buffering, 5);

    // A negative number, a text and an empty Value all end at buffering 5. The text "3" is not
    // converted, while the number 3 below is kept.
    for (const Value& b : {Value(-1), Value("3"), Value()}) {
        ASSERT_TRUE(proclib::makeupdatable(Value("PEOPLE"), Value("CUPEOPLE"), b));
        EXPECT_EQ(table::update_settings(s, cursor)->buffering, 5);
    }
    // Lists given by the caller replace the defaults instead of adding to them: "name PEOPLE.name"
    // becomes the one pair {name, PEOPLE.name}, and iid is no longer sent.
    ASSERT_TRUE(proclib::makeupdatable(Value("PEOPLE"), Value("CUPEOPLE"), Value(3), Value("iid"),
                                       Value("name PEOPLE.name"), Value("name")));
    u = table::update_settings(s, cursor);
    EXPECT_EQ(u->buffering, 3);
    EXPECT_EQ(u->update_names,
              (std::vector<std::pair<std::string, std::string>>{{"name", "PEOPLE.name"}}));
    EXPECT_EQ(u->updatable_fields, std::vector<std::string>{"name"});
}

TEST_F(MakeUpdatable, ACursorMadeAgainInTheSameAreaHasNoSettings) {
    ASSERT_TRUE(proclib::makeupdatable(Value("PEOPLE")));
    table::SelectQuery q;
    q.source = "PEOPLE";
    q.into_cursor = "CUPEOPLE";
    // The same cursor name yields the same area number, so settings stored by area would survive
    // unless they are dropped. Without settings table_update has nothing to send and still returns
    // true.
    ASSERT_EQ(table::select(s, q), cursor);
    EXPECT_EQ(table::update_settings(s, cursor), nullptr);
    EXPECT_TRUE(table::table_update(s, cursor));
}

TEST_F(MakeUpdatable, WrongArgumentsWriteTheirConsoleLine) {
    struct Case {
        Value table, alias;
        bool none_selected;
        std::string line;
    };
    const std::vector<Case> cases{
        {Value("PEOPLE"), Value("NIRGENDS"), true, "Invalid alias.\n"},
        {Value(""), Value("CUPEOPLE"), false, "You need to send the name of the backend table.\n"},
        {Value(7), Value(), false, "You need to send the name of the backend table.\n"},
    };
    for (const Case& c : cases) {
        // The first case needs a current area without a cursor. The other two keep the valid
        // cursor selected, so the table name, empty or a number, is the one thing wrong.
        s.select(c.none_selected ? s.lowest_free_area() : cursor);
        // Capture starts right before the call, because the whole of stderr is compared with the
        // expected line.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(proclib::makeupdatable(c.table, c.alias));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST_F(MakeUpdatable, AChangedRowIsWrittenBackAndAConflictIsRefused) {
    ASSERT_TRUE(proclib::makeupdatable(Value("PEOPLE"), Value("CUPEOPLE")));
    rename_in_cursor(2, "Berta");
    ASSERT_TRUE(table::table_update(s, cursor));
    EXPECT_EQ(name_in_table(s, 2), "Berta");
    // Row 1 was not renamed, so it shows that the update touched the changed row alone.
    EXPECT_EQ(name_in_table(s, 1), "Anna");

    // another station changes row 3 after the cursor read it
    test_process::TableProcess other;
    ASSERT_EQ(other.ask("open shared " + path), "ok");
    // Rows were inserted in iid order, so record 3 is Carla, the row renamed in the cursor below.
    ASSERT_EQ(other.ask("go 3"), "ok");
    ASSERT_EQ(other.ask("replace NAME Carl"), "ok");
    // The other process must have ended before the cursor's change is sent; otherwise its replace
    // might not be in the table yet.
    ASSERT_EQ(other.finish(), 0);
    // The cursor read "Carla" for this row while the table now holds "Carl". That difference is
    // what the update has to notice.
    rename_in_cursor(3, "Carlotta");
    const auto e = rt::error_of([&] { table::table_update(s, cursor); });
    ASSERT_TRUE(e) << "the conflict was not refused";
    EXPECT_EQ(e->number, table::err::kUpdateConflict);
    // The other station's value stays; "Carlotta" must not reach the table.
    EXPECT_EQ(name_in_table(s, 3), "Carl");
}

}  // namespace
