// Records copied as bytes into a table of the same structure: every field
// reads back as it read in the source, deletion marks and nulls included, and
// a structure that differs is refused.
#include "platform/table/record_copy.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/runtime/value.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Reads each record of a source table into a RecordCopy, inserts it into a second table and
// compares the two field by field. The source stays open in area 1 while the target comes and goes
// in area 2, both in the fixture's session. A target of the same structure must take the values,
// nulls, deletion marks and counted numbers; one whose field differs in type or width must refuse
// the copy and stay empty.
class RecordCopies : public ::testing::Test {
protected:
    void SetUp() override { session.make_current(); }
    void TearDown() override { table::Session::default_session().make_current(); }

    // Returns the selected area's table, so a caller selects the area first. The check is an
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    table::Table* make(const std::string& name, const std::vector<table::FieldSpec>& fields) {
        EXPECT_EQ(error_of([&] { session.create(dir.path(name), "", fields); }), 0);
        return session.table();
    }
    int open(const std::string& name, int area) {
        return session.use({dir.path(name), "", area, true, false});
    }
    // What a field reads as: its kind, whether null, and its value's text.
    static std::string reading(table::Table& t, const std::string& field) {
        const rt::Value v = t.field(field);
        return std::to_string(int(v.kind())) + (v.is_null() ? " null " : " ") +
               rt::canonical_text(v);
    }

    test_files::TempDir dir;
    table::Session session;
};

TEST_F(RecordCopies, EveryFieldReadsBackAsItReadInTheSource) {
    // ID counts by itself from 10 in steps of 1. The rows below never set it, so they get 10, 11,
    // 12 and 13.
    const std::vector<table::FieldSpec> fields = {{"ID", 'I', 0, 0, false, false, true, 10, 1},
                                                  {"NAME", 'C', 20},
                                                  {"AMOUNT", 'N', 10, 2},
                                                  {"DAY", 'D'},
                                                  {"TITLE", 'V', 10},
                                                  {"NOTES", 'M', 0, 0, true},
                                                  {"PIC", 'G'},
                                                  {"MAYBE", 'N', 6, 0, true}};
    ASSERT_TRUE(session.select(1));
    table::Table* source = make("source.dbf", fields);
    struct Row {
        const char* name;
        const char* notes;  // nullptr: null
        bool deleted;
    };
    // A null memo and an empty one are both here, because they must stay different after the copy.
    const Row rows[] = {{"Müller €", "Zeile 1\r\nZeile 2 Ä", false},
                        {"", nullptr, true},
                        {"kurz", "", false},
                        {"lang", "x", true}};
    for (const Row& r : rows) {
        rt::Object o;
        o.add_property("NAME", rt::Value(r.name));
        o.add_property("AMOUNT", rt::Value(-12.5, 2));
        o.add_property("DAY", rt::Value(table_test::ymd(2024, 2, 29)));
        o.add_property("TITLE", rt::Value("drei"));
        o.add_property("NOTES", r.notes ? rt::Value(r.notes) : rt::Value::null(rt::Kind::Text));
        // The length is given because the bytes contain a zero, at which a plain C string would
        // end after four of the six.
        o.add_property("PIC", rt::Value(rt::Binary{std::string("\x89PNG\0\xFF", 6)}));
        o.add_property("MAYBE", rt::Value::null(rt::Kind::Number));
        ASSERT_TRUE(source->insert_from(o));
        if (r.deleted) {
            ASSERT_TRUE(source->delete_record());
        }
    }
    ASSERT_TRUE(source->copy_structure(dir.path("fresh.dbf")));
    table::Table* fresh = session.table(open("fresh.dbf", 2));

    // One copy object serves every row, so nothing of an earlier record may show in a later one,
    // such as the first row's memo text in the second row's null.
    table::RecordCopy copy;
    const uint32_t count = source->record_count();
    // Going by record number reaches the marked records too, and keeps record n of the target
    // paired with record n of the source.
    for (uint32_t n = 1; n <= count; ++n) {
        source->go_to(n);
        ASSERT_EQ(error_of([&] { source->read_copy(copy); }), 0);
        ASSERT_EQ(error_of([&] { fresh->insert_copy(copy); }), 0);
    }
    // Closed and opened again, so that the comparison reads what the file holds; the old table
    // pointer is replaced along with it.
    session.close(2);
    fresh = session.table(open("fresh.dbf", 2));
    ASSERT_EQ(fresh->record_count(), count);
    for (uint32_t n = 1; n <= count; ++n) {
        source->go_to(n);
        fresh->go_to(n);
        EXPECT_EQ(fresh->deleted(), rows[n - 1].deleted) << n;
        for (const table::FieldSpec& f : fields)
            EXPECT_EQ(reading(*fresh, f.name), reading(*source, f.name)) << n << " " << f.name;
    }
    // The copied numbers stay, and the next one follows them.
    rt::Object blank;
    ASSERT_TRUE(fresh->insert_from(blank));
    // The four copied rows hold 10 to 13, so 14 shows that the copying moved the target's counter
    // on. A counter still at 10 would give out a number already used.
    EXPECT_EQ(fresh->field("ID").as_integer(), 14);
}

TEST_F(RecordCopies, AFieldOfAnotherTypeOrWidthIsRefused) {
    ASSERT_TRUE(session.select(1));
    table::Table* source = make("source.dbf", {{"ID", 'I'}, {"NAME", 'C', 20}});
    rt::Object o;
    o.add_property("NAME", rt::Value("x"));
    ASSERT_TRUE(source->insert_from(o));
    table::RecordCopy copy;
    ASSERT_TRUE(source->read_copy(copy));
    for (const table::FieldSpec& other :
         {table::FieldSpec{"NAME", 'C', 21}, table::FieldSpec{"NAME", 'M'}}) {
        ASSERT_TRUE(session.select(2));
        table::Table* target =
            make("target" + std::to_string(int(other.width)) + ".dbf", {{"ID", 'I'}, other});
        EXPECT_EQ(error_of([&] { target->insert_copy(copy); }), 9)
            << other.type << int(other.width);
        // The refusal must come before a record is appended, or a blank one would be left behind.
        EXPECT_EQ(target->record_count(), 0u);
        session.close(2);
    }
}

}  // namespace
