// Tables written by this engine, read by python3-dbfread: every value agrees,
// memos included.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>

#include "dbfread.h"
#include "engine_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::python_with_dbfread;
using table_test::ymd;

// Writes a table of twelve columns through the engine, has a Python library dump it as JSON and
// compares the two field by field. The comparison is chosen by field type, and the two small
// formatters turn the engine's bytes and dates into the text used in the dump. The table must be
// flushed before the dump, because another process reads the file from disk. Deleted records are
// passed over on the engine's side so that both sides stay in step.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        // Without the cast a byte above 0x7F could be a negative char and index before the digits;
        // 0xA3 gives "a3".
        out += digits[uint8_t(c) >> 4];
        out += digits[uint8_t(c) & 15];
    }
    return out;
}

std::string iso_date(rt::Date d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}

void expect_same(const table::Field& f, const rt::Value& ours, const QJsonValue& theirs,
                 uint32_t recno) {
    SCOPED_TRACE(f.name + " in record " + std::to_string(recno));
    switch (f.type) {
        case 'C':
        case 'M': {
            std::string s = ours.as_text();
            // Padding is cut from character fields but not from memos. For an all-blank field the
            // search gives npos, and adding 1 wraps to 0, so the whole text is erased.
            if (f.type == 'C') s.erase(s.find_last_not_of(' ') + 1);
            EXPECT_EQ(theirs.toString().toStdString(), s);
            break;
        }
        case 'N':
        case 'F':
        case 'B':
            EXPECT_NEAR(theirs.toDouble(), ours.as_number(), 1e-9);
            break;
        case 'I':
            EXPECT_EQ(theirs.toInteger(), ours.as_integer());
            break;
        case 'Y':
            // The dump gives currency as text, while the engine counts ten-thousandths: 123456789
            // is compared as 12345.6789.
            EXPECT_NEAR(theirs.toString().toDouble(),
                        double(ours.as_currency().ten_thousandths) / 10000, 1e-9);
            break;
        case 'D':
            // An empty date has no ISO text; the dump shows it as null.
            if (ours.as_date().is_empty())
                EXPECT_TRUE(theirs.isNull());
            else
                EXPECT_EQ(theirs.toString().toStdString(), iso_date(ours.as_date()));
            break;
        case 'T': {
            rt::DateTime t = ours.as_datetime();
            char buf[32];
            std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02d", iso_date(t.date()).c_str(),
                          t.hour(), t.minute(), t.second());
            EXPECT_EQ(theirs.toString().toStdString(), buf);
            break;
        }
        case 'L':
            EXPECT_EQ(theirs.toBool(), ours.as_logical());
            break;
        case 'G':
            // JSON cannot carry raw bytes, so the dump wraps them in an object holding hex digits.
            EXPECT_EQ(theirs.toObject()["hex"].toString().toStdString(),
                      hex(ours.as_binary().bytes));
            break;
        // A column type without a branch fails the test rather than passing uncompared.
        default:
            ADD_FAILURE() << "type not compared";
    }
}

TEST(Compatibility, DbfreadReadsWhatTheEngineWrites) {
    const std::string python = python_with_dbfread();
    if (python.empty()) GTEST_SKIP() << "python3 with dbfread is not installed";
    test_files::TempDir dir;
    table::Session s;
    s.make_current();
    ASSERT_GT(s.create(dir.path("compat.dbf"), "",
                       {{"NAME", 'C', 20},
                        {"AMOUNT", 'N', 12, 2},
                        {"COUNT", 'N', 5},
                        {"RATIO", 'F', 10, 4},
                        {"DAY", 'D'},
                        {"STAMP", 'T'},
                        {"OK", 'L'},
                        {"NOTES", 'M'},
                        {"PIC", 'G'},
                        {"REAL", 'B', 0, 3},
                        {"QTY", 'I'},
                        {"PRICE", 'Y'}}),
              0);
    table::Table* t = s.table();
    for (int i = 0; i < 25; ++i) {
        auto o = std::make_shared<rt::Object>();
        o->add_property("NAME",
                        rt::Value(i % 3 ? "Größe " + std::to_string(i) : std::string("Señor €")));
        o->add_property("AMOUNT", rt::Value(i * 1234.56 - 5000, 2));
        o->add_property("COUNT", rt::Value(i * 7));
        o->add_property("RATIO", rt::Value(i / 8.0, 4));
        // Every fifth record, starting with the first, has no date and so tests the empty one. The
        // day is at most 25, which is valid in every month.
        if (i % 5) o->add_property("DAY", rt::Value(ymd(1990 + i, 1 + i % 12, 1 + i)));
        o->add_property("STAMP",
                        rt::Value(*rt::DateTime::from_parts(2000 + i, 12, 31, i % 24, 59, 58)));
        o->add_property("OK", rt::Value(i % 2 == 0));
        // The filler runs from no letters in the first record to 24 * 37 = 888 in the last, so
        // memos of many lengths are read back.
        o->add_property("NOTES",
                        rt::Value(std::string(size_t(i) * 37, char('a' + i)) + "\r\nÄnde"));
        // The first picture is a single zero byte, so a reader that stops at zero would lose it.
        o->add_property("PIC", rt::Value(rt::Binary{std::string(size_t(i) + 1, char(i))}));
        o->add_property("REAL", rt::Value(-i * 0.125, 3));
        o->add_property("QTY", rt::Value(i * -1000));
        // The product is formed in 64 bits: the last one, 24 * 123456789 = 2962962936, does not
        // fit a signed 32-bit int.
        o->add_property("PRICE", rt::Value(rt::Currency{int64_t(i) * 123456789}));
        t->insert_from(*o);
    }
    // Record numbers start at 1, so this is the row made with i = 6; its 222 filler letters give
    // way to a shorter memo.
    t->go_to(7);
    t->replace("NOTES", rt::Value("changed after the first write"));
    t->go_to(9);
    t->delete_record();
    t->flush();

    const QJsonObject dump = table_test::dbfread_dump(python, dir.path("compat.dbf"));
    EXPECT_EQ(dump["deleted"].toInt(), 1);
    QJsonArray records = dump["records"].toArray();
    // 25 records less the deleted one.
    ASSERT_EQ(records.size(), 24);
    int row = 0;
    for (t->go_top(); !t->eof(); t->skip()) {
        if (t->deleted()) continue;
        // The row advances for live records alone, matching the dump's list, which leaves out the
        // deleted one.
        QJsonObject theirs = records[row++].toObject();
        for (const table::Field* f : t->fields())
            expect_same(*f, t->field(f->name), theirs[QString::fromStdString(f->name)], t->recno());
    }
    table::Session::default_session().make_current();
}

}  // namespace
