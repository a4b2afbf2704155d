// Tables of every field type written by the engine and read back; the
// refusals of values a field cannot take.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;
using table_test::ymd;

// The tests create a table with one or more fields of each type listed here, write to it through
// the engine and check it by reading fields back or by looking at the bytes of the files. The
// fixture keeps the session, the directory and a pointer to the open table; a test that closes the
// session must fetch that pointer again after reopening. The parameterized suite builds on the
// same fixture and tries values that must be refused, comparing the table file before and after.
std::vector<table::FieldSpec> every_type() {
    // ID numbers itself from 100 in steps of 5. The flags further down matter as well: MAYBE is
    // the field that accepts null, and RAWC is a character field that takes and returns raw bytes.
    return {{"ID", 'I', 0, 0, false, false, true, 100, 5},
            {"NAME", 'C', 12},
            {"AMOUNT", 'N', 10, 2},
            {"RATIO", 'F', 8, 3},
            {"DAY", 'D'},
            {"STAMP", 'T'},
            {"OK", 'L'},
            {"NOTES", 'M'},
            {"PIC", 'G'},
            {"REAL", 'B', 0, 4},
            {"QTY", 'I'},
            {"PRICE", 'Y'},
            {"TITLE", 'V', 10},
            {"CODE", 'Q', 6},
            {"BLOB", 'W'},
            {"MAYBE", 'N', 6, 0, true},
            {"RAWC", 'C', 4, 0, false, true}};
}

struct Row {
    std::string name;
    double amount;
    rt::Date day;
    std::string notes;
    std::string title;
    std::string code;
};

// The table is created anew for each test, so record numbers and autoincrement values start from
// the beginning every time.
class WriteRead : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        ASSERT_EQ(error_of([&] { session.create(dir.path("all.dbf"), "", every_type()); }), 0);
        t = session.table();
        ASSERT_NE(t, nullptr);
    }
    void TearDown() override { table::Session::default_session().make_current(); }

    test_files::TempDir dir;
    table::Session session;
    // Points to a table the session owns. It is no longer valid after session.close() and must be
    // set again from session.table().
    table::Table* t = nullptr;
};

TEST_F(WriteRead, EveryTypeReadsBackAfterReopen) {
    // The rows sit at the edges: "genau zehn" fills the ten places of TITLE and "sechs!" the six
    // of CODE, while other values are empty. The code with a leading zero byte needs its length
    // spelled out, since a plain literal would end at that byte. The 3000 characters make a memo
    // longer than one block.
    const std::vector<Row> rows = {
        {"Müller", 12.5, ymd(2024, 2, 29), "Zeile 1\r\nZeile 2 €", "kurz",
         std::string("\0\1\2", 3)},
        {"", -0.01, rt::Date(), "", "genau zehn", "sechs!"},
        {"Åsa", 99999.99, ymd(1899, 12, 31), std::string(3000, 'x'), "", ""}};
    for (const Row& r : rows) {
        auto o = std::make_shared<rt::Object>();
        // The name is in lower case to show that properties match fields regardless of case. ID is
        // never given, so the engine has to number it.
        o->add_property("name", rt::Value(r.name));
        o->add_property("AMOUNT", rt::Value(r.amount, 2));
        o->add_property("RATIO", rt::Value(1.125, 3));
        o->add_property("DAY", rt::Value(r.day));
        o->add_property("STAMP", rt::Value(*rt::DateTime::from_parts(2024, 5, 6, 7, 8, 9)));
        o->add_property("OK", rt::Value(true));
        o->add_property("NOTES", rt::Value(r.notes));
        o->add_property("PIC", rt::Value(rt::Binary{std::string("\x89PNG\0\xFF", 6)}));
        o->add_property("REAL", rt::Value(3.14159, 4));
        o->add_property("QTY", rt::Value(-42));
        // Currency is counted in ten-thousandths, so this is 12345.6789 held exactly.
        o->add_property("PRICE", rt::Value(rt::Currency{123456789}));
        o->add_property("TITLE", rt::Value(r.title));
        o->add_property("CODE", rt::Value(rt::Binary{r.code}));
        o->add_property("BLOB", rt::Value(rt::Binary{std::string(200, '\0')}));
        o->add_property("MAYBE", rt::Value::null(rt::Kind::Number));
        o->add_property("RAWC", rt::Value(rt::Binary{std::string("\xFF\x00\x01\x80", 4)}));
        o->add_property("UNKNOWN", rt::Value(1));  // no such field: ignored
        ASSERT_EQ(error_of([&] { t->insert_from(*o); }), 0);
    }
    // Closing first makes the values below come from the files and not from what the open table
    // still holds.
    session.close();
    session.use({dir.path("all.dbf"), "", -1, std::nullopt, false});
    t = session.table();
    ASSERT_EQ(t->record_count(), 3u);
    uint32_t n = 0;
    for (t->go_top(); !t->eof(); t->skip(), ++n) {
        const Row& r = rows[n];
        // The three records get 100, 105 and 110.
        EXPECT_EQ(t->field("ID").as_integer(), 100 + 5 * n);
        // A C field comes back padded to its width in characters, not bytes: "Müller" has six
        // characters and gets six blanks to reach 12.
        std::string name = r.name;
        while (rt::char_length(name) < 12) name += ' ';
        EXPECT_EQ(t->field("NAME").as_text(), name);
        EXPECT_DOUBLE_EQ(t->field("AMOUNT").as_number(), r.amount);
        EXPECT_DOUBLE_EQ(t->field("RATIO").as_number(), 1.125);
        EXPECT_EQ(t->field("DAY").as_date(), r.day);
        EXPECT_EQ(t->field("STAMP").as_datetime(), *rt::DateTime::from_parts(2024, 5, 6, 7, 8, 9));
        EXPECT_TRUE(t->field("OK").as_logical());
        EXPECT_EQ(t->field("NOTES").as_text(), r.notes);
        EXPECT_EQ(t->field("PIC").as_binary().bytes, std::string("\x89PNG\0\xFF", 6));
        EXPECT_DOUBLE_EQ(t->field("REAL").as_number(), 3.14159);
        EXPECT_EQ(t->field("QTY").as_integer(), -42);
        EXPECT_EQ(t->field("PRICE").as_currency().ten_thousandths, 123456789);
        // Unlike NAME, the V field keeps its own length and returns without padding.
        EXPECT_EQ(t->field("TITLE").as_text(), r.title);
        EXPECT_EQ(t->field("CODE").as_binary().bytes, r.code);
        EXPECT_EQ(t->field("BLOB").as_binary().bytes, std::string(200, '\0'));
        EXPECT_TRUE(t->field("MAYBE").is_null());
        EXPECT_EQ(t->field("RAWC").as_binary().bytes, std::string("\xFF\x00\x01\x80", 4));
    }
    // The last record took 110, so the structure of the reopened table must offer 115 and not
    // start again at 100.
    EXPECT_EQ(t->structure()->at(1, 17).as_integer(), 115);  // next autoincrement value
}

struct RefusalCase {
    const char* field;
    rt::Value value;
    int error;
};

// GoogleTest finds this by the type of its argument and uses it to show the parameter in a
// failure.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.field, c.value, c.error);
}

class Refusal : public WriteRead, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, LeavesTheRecordAsItWas) {
    const RefusalCase& c = GetParam();
    t->append_blank();
    // Read after the append, so that a difference later can only come from the refused replace.
    std::string before = test_files::read_bytes(dir.path("all.dbf"));
    EXPECT_EQ(error_of([&] { t->replace(c.field, c.value); }), c.error);
    EXPECT_EQ(test_files::read_bytes(dir.path("all.dbf")), before);
}

// The errors fall into groups: 11 for characters the code page lacks, 39 for numbers that don't
// fit, 9 for a value of the wrong kind, 1581 for null in a field that doesn't take it, 12 for an
// unknown field. 1e12 has 13 digits for a width of 10, and 5e9 is beyond a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Values, Refusal,
    ::testing::Values(RefusalCase{"NAME", rt::Value("Жук"), 11},  // not in code page 1252
                      RefusalCase{"NOTES", rt::Value("Жук"), 11},
                      RefusalCase{"AMOUNT", rt::Value(1e12, 2), 39},  // too wide
                      RefusalCase{"QTY", rt::Value(5e9, 0), 39},
                      RefusalCase{"AMOUNT", rt::Value("12"), 9},
                      RefusalCase{"DAY", rt::Value(3), 9}, RefusalCase{"OK", rt::Value("T"), 9},
                      RefusalCase{"NAME", rt::Value::null(rt::Kind::Text), 1581},
                      RefusalCase{"NOSUCH", rt::Value(1), 12}));

TEST_F(WriteRead, ReplaceOfAMemoGoesToNewBlocksAtTheEnd) {
    t->append_blank();
    t->replace("NOTES", rt::Value("first"));
    std::string fpt = test_files::read_bytes(dir.path("all.fpt"));
    const size_t size_before = fpt.size();
    t->replace("NOTES", rt::Value("second"));
    EXPECT_EQ(t->field("NOTES").as_text(), "second");
    std::string after = test_files::read_bytes(dir.path("all.fpt"));
    // "second" fits in one block of 64 bytes, so the file grows by just that.
    EXPECT_EQ(after.size(), size_before + 64);
    // The first 512 bytes are the memo file's header, which holds the next free block and so
    // changes with each new memo; they are left out of the comparison.
    EXPECT_EQ(after.substr(512, size_before - 512), fpt.substr(512));  // old block untouched
    t->replace("NOTES", rt::Value(""));
    EXPECT_EQ(t->field("NOTES").as_text(), "");
}

TEST_F(WriteRead, HeaderCountDateAndEndByteFollowAppends) {
    t->append_blank();
    t->append_blank();
    ASSERT_TRUE(t->flush());  // exclusive use holds appends until then
    std::string b = test_files::read_bytes(dir.path("all.dbf"));
    const table::Header& h = t->header();
    // The header, two records and the single end byte.
    EXPECT_EQ(b.size(), h.header_length + 2u * h.record_length + 1);
    EXPECT_EQ(b.back(), '\x1A');
    // The record count starts at byte 4 with its lowest byte first, so two appends show up as 2
    // here.
    EXPECT_EQ(uint8_t(b[4]), 2);
    EXPECT_EQ(uint8_t(b[0]), 0x32);
    EXPECT_EQ(uint8_t(b[28]), 0x02);
    EXPECT_EQ(uint8_t(b[29]), 0x03);
}

TEST_F(WriteRead, AMemoPointerOfFourSpacesIsABlockPastTheFile) {
    for (const char* notes : {"first", "second"}) {
        t->append_blank();
        t->replace("NOTES", rt::Value(notes));
    }
    // A copy, not a reference, because the table is closed before the lengths and offsets are
    // used.
    const table::Header h = t->header();
    session.close();
    std::string b = test_files::read_bytes(dir.path("all.dbf"));
    // Record 2 starts one record length after the header, and the field's offset counts from the
    // start of its record.
    const size_t second =
        h.header_length + h.record_length + h.fields[size_t(h.find("NOTES"))].offset;
    // Four spaces are the bytes 20 20 20 20 in hex, which read as one number give 538976288, the
    // block named in the message below.
    b.replace(second, 4, "    ");
    test_files::write_bytes(dir.path("all.dbf"), b);

    session.use({dir.path("all.dbf"), "", -1, true, false});
    t = session.table();
    // Damage to the pointer in record 2 must not affect the memo of record 1.
    t->go_to(1);
    EXPECT_EQ(t->field("NOTES").as_text(), "first");
    t->go_to(2);
    rt::TryScope scope;
    try {
        t->field("NOTES");
        // Reached only if the read raised nothing, which would otherwise pass unnoticed.
        ADD_FAILURE() << "the memo read";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 41);
        EXPECT_NE(
            e.error().message.find("block 538976288 outside the file (record 2, field NOTES)"),
            std::string::npos)
            << e.error().message;
    }
}

}  // namespace
