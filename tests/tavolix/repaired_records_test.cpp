// The header repair and the record runs on a sound table that the test makes
// with the engine and then damages: a surplus record after a missing end byte
// or after stray bytes, records completed by lengthening, a memo pointer of
// four spaces. The results are read through the engine and python3-dbfread.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/object.h"
#include "platform/table/table.h"
#include "tavolix/dbf_load.h"
#include "tavolix/header_repair.h"
#include "tavolix/log_file.h"
#include "tavolix/memo_read_test.h"
#include "tavolix/rescue_run.h"
#include "tests/platform/table/dbfread.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/memo_table.h"
#include "tests/tavolix/table_copies.h"

namespace {

using tavolix_test::le;
using tavolix_test::read_le;

// The helpers from here to null_in derive a record's contents from its number. make() writes them
// and expect_values() compares with them, so both sides change together.
std::string name_of(uint32_t n) {
    return "Kunde " + std::to_string(n);
}
std::string notes_of(uint32_t n) {
    return "Notiz zu Kunde " + std::to_string(n);
}
// The month is 1 + n, so record 1 gets 2 February 2020, 03:04:05. n must stay at 11 or below to
// give a valid date.
rt::DateTime stamp_of(uint32_t n) {
    return *rt::DateTime::from_parts(2020, 1 + int(n), 2, 3, 4, 5);
}
bool null_in(uint32_t n) {
    return n == 3;
}

// Tests call make(), damage the closed file as plain bytes, run the repairs on it and read the
// result through opened().
class RepairedRecords : public tavolix_test::TableCopyTest {
protected:
    // NAME C(20), ID I, NOTES M, REAL B, STAMP T, MAYBE N(6) nullable; record n
    // holds its name, n, its notes, n * 1.5, its stamp and n * 10 (null in 3).
    void make(uint32_t count, const std::vector<uint32_t>& deleted) {
        rt::TryScope scope;
        const int area = session().create(path, "maker",
                                          {{"NAME", 'C', 20},
                                           {"ID", 'I'},
                                           {"NOTES", 'M'},
                                           {"REAL", 'B', 0, 2},
                                           {"STAMP", 'T'},
                                           {"MAYBE", 'N', 6, 0, true}},
                                          0);
        table::Table* t = session().table(area);
        for (uint32_t n = 1; n <= count; ++n) {
            rt::Object o;
            o.add_property("NAME", rt::Value(name_of(n)));
            o.add_property("ID", rt::Value(int(n)));
            o.add_property("NOTES", rt::Value(notes_of(n)));
            o.add_property("REAL", rt::Value(n * 1.5, 2));
            o.add_property("STAMP", rt::Value(stamp_of(n)));
            o.add_property("MAYBE",
                           null_in(n) ? rt::Value::null(rt::Kind::Number) : rt::Value(int(n) * 10));
            t->insert_from(o);
        }
        for (uint32_t n : deleted) {
            t->go_to(n);
            t->delete_record();
        }
        // Taken from the engine's own header while the table is open. record_at() depends on both
        // lengths, so it is of use only after make().
        reclen = t->header().record_length;
        header_length = t->header().header_length;
        session().close(area);
    }
    // Offset of record n, counted from 1; its first byte is the deletion mark. One record past the
    // last lies the end byte, so a sound table of 4 records is record_at(5) + 1 bytes long.
    int64_t record_at(uint32_t n) const { return header_length + int64_t(n - 1) * reclen; }

    // The table opened on its own in area 1.
    table::Table& opened() {
        rt::TryScope scope;
        // Closed first so that the file is opened anew after a repair. The reference returned is
        // good until the area is closed again.
        session().close_all_tables();
        return *session().table(session().use({path, "check", 1, true, false}));
    }

    // Leaves the record pointer on n, and callers rely on that when they read deleted() or NOTES
    // next. NOTES is not compared here, because the rescue empties it in one record.
    void expect_values(table::Table& t, uint32_t n) {
        SCOPED_TRACE("record " + std::to_string(n));
        ASSERT_TRUE(t.go_to(n));
        std::string name = name_of(n);
        // The engine gives character fields at full width, so the expected name is padded to 20.
        name.resize(20, ' ');
        EXPECT_EQ(t.field("NAME").as_text(), name);
        EXPECT_EQ(t.field("ID").as_integer(), n);
        EXPECT_EQ(t.field("REAL").as_number(), n * 1.5);
        EXPECT_EQ(t.field("STAMP").as_datetime(), stamp_of(n));
        EXPECT_EQ(t.field("MAYBE").is_null(), null_in(n));
        if (!null_in(n)) {
            EXPECT_EQ(t.field("MAYBE").as_number(), n * 10.0);
        }
    }

    std::string path = temp.path("lager.dbf");
    int64_t reclen = 0;
    int64_t header_length = 0;
};

struct SurplusCase {
    const char* name;
    std::vector<uint32_t> deleted;
};

void PrintTo(const SurplusCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.deleted);
}

class WholeSurplusRecord : public RepairedRecords,
                           public ::testing::WithParamInterface<SurplusCase> {};

TEST_P(WholeSurplusRecord, IsCountedAndKeepsItsMark) {
    make(4, GetParam().deleted);
    const std::string sound = get("lager.dbf");
    std::string damaged = sound.substr(0, sound.size() - 1);  // no end byte
    // The count sits in bytes 4 to 7, lowest byte first. It now says 3 while the file holds four
    // whole records and ends exactly at record_at(5).
    damaged.replace(4, 4, le(3, 4));
    put("lager.dbf", damaged);

    EXPECT_TRUE(tavolix::dbf_rett(path));
    // Count 4 and the end byte restore the sound file byte for byte, so the repair may alter
    // nothing else.
    EXPECT_EQ(get("lager.dbf"), sound);
    table::Table& t = opened();
    ASSERT_EQ(t.record_count(), 4u);
    const std::vector<uint32_t>& deleted = GetParam().deleted;
    for (uint32_t n = 1; n <= 4; ++n) {
        expect_values(t, n);
        EXPECT_EQ(t.deleted(), std::find(deleted.begin(), deleted.end(), n) != deleted.end()) << n;
    }
}

// Record 4 is the surplus one, live in the first case and marked in the second. Record 2 is marked
// in both.
INSTANTIATE_TEST_SUITE_P(Marks, WholeSurplusRecord,
                         ::testing::Values(SurplusCase{"LastLive", {2}},
                                           SurplusCase{"LastDeleted", {2, 4}}),
                         test_cases::by_name);

TEST_F(RepairedRecords, AStrayByteAfterTheEndByteIsAMarkedSurplusRecord) {
    make(3, {2});
    const std::string sound = get("lager.dbf");
    // The end byte stands at record_at(4) with the x right behind it. The repair makes these two
    // bytes the start of a fourth record, x falling on the first byte of NAME, and fills up to
    // record_at(5) plus a new end byte.
    put("lager.dbf", sound + "x");

    EXPECT_TRUE(tavolix::dbf_rett(path));
    const std::string after = get("lager.dbf");
    ASSERT_EQ(int64_t(after.size()), record_at(5) + 1);
    EXPECT_EQ(read_le(after, 4, 4), 4u);
    EXPECT_EQ(after.substr(size_t(record_at(4)) + 1, 1), "x");
    table::Table& t = opened();
    for (uint32_t n = 1; n <= 3; ++n) {
        expect_values(t, n);
        EXPECT_EQ(t.deleted(), n == 2) << n;
    }
    t.go_to(4);
    EXPECT_TRUE(t.deleted());
}

TEST_F(RepairedRecords, LengtheningCompletesRecordsAsTheEnginesBlankAppend) {
    make(5, {});
    // The bytes of a blank record as the engine appends it, from a copy.
    ASSERT_TRUE(files::copy(path, temp.path("copy.dbf")));
    // The table has a memo field, so the copy needs its own memo file under the matching name.
    ASSERT_TRUE(files::copy(temp.path("lager.fpt"), temp.path("copy.fpt")));
    {
        rt::TryScope scope;
        const int area = session().use({temp.path("copy.dbf"), "copy", 0, true, false});
        session().table(area)->append_blank();
        session().close(area);
    }
    // The copy had five records, so the appended one is number 6.
    const std::string blank = get("copy.dbf").substr(size_t(record_at(6)), size_t(reclen));

    // Count 7, the file cut after the first five letters of record 5's NAME.
    std::string damaged = get("lager.dbf").substr(0, size_t(record_at(5) + 6));
    // The cut leaves record 5 its mark byte and "Kunde", six bytes in all, while the count claims
    // records 6 and 7, which have no bytes.
    damaged.replace(4, 4, le(7, 4));
    put("lager.dbf", damaged);

    EXPECT_TRUE(tavolix::dbf_rett(path));
    const std::string after = get("lager.dbf");
    ASSERT_EQ(int64_t(after.size()), record_at(8) + 1);
    EXPECT_EQ(after.back(), 26);
    EXPECT_EQ(read_le(after, 4, 4), 7u);
    EXPECT_EQ(after.substr(0, damaged.size()), damaged);
    // Record 5 keeps its six bytes, so the filling starts at the seventh byte of a blank record.
    EXPECT_EQ(after.substr(damaged.size(), size_t(record_at(6)) - damaged.size()), blank.substr(6));
    EXPECT_EQ(after.substr(size_t(record_at(6)), size_t(reclen)), blank);
    EXPECT_EQ(after.substr(size_t(record_at(7)), size_t(reclen)), blank);

    table::Table& t = opened();
    ASSERT_EQ(t.record_count(), 7u);
    for (uint32_t n = 1; n <= 4; ++n) expect_values(t, n);
    for (uint32_t n = 5; n <= 7; ++n) {
        SCOPED_TRACE("record " + std::to_string(n));
        t.go_to(n);
        EXPECT_FALSE(t.deleted());
        rt::TryScope scope;
        for (const table::Field* f : t.fields()) {
            const rt::Value v = t.field(f->name);
            // MAYBE can hold null, so this also shows that the filled-in bytes set no null flag:
            // blank and null are different states.
            EXPECT_FALSE(v.is_null()) << f->name;
            if (n == 5 && f->name == "NAME") {
                EXPECT_EQ(v.as_text(), "Kunde" + std::string(15, ' '));
            } else {
                EXPECT_TRUE(v.is_empty()) << f->name;
            }
        }
    }
    session().close_all_tables();

    const std::string python = table_test::python_with_dbfread();
    // The engine's checks are done by now; without dbfread just the second reading is left out.
    if (python.empty()) GTEST_SKIP() << "python3 with dbfread is not installed";
    const QJsonArray records = table_test::dbfread_dump(python, path)["records"].toArray();
    ASSERT_EQ(records.size(), 7);
    // The JSON rows count from 0, so 4 to 6 are records 5 to 7.
    for (int row = 4; row < 7; ++row) {
        SCOPED_TRACE("record " + std::to_string(row + 1));
        const QJsonObject r = records[row].toObject();
        EXPECT_EQ(r["NAME"].toString().toStdString(), row == 4 ? "Kunde" : "");
        // The default -1 comes back for a missing or non-numeric value, so 0 proves that a zero
        // was read.
        EXPECT_EQ(r["ID"].toInteger(-1), 0);
        EXPECT_EQ(r["REAL"].toDouble(-1), 0.0);
        // dbfread gives no memo, no date-time and a blank number as None.
        EXPECT_TRUE(r["NOTES"].isNull());
        EXPECT_TRUE(r["STAMP"].isNull());
        EXPECT_TRUE(r["MAYBE"].isNull());
    }
    EXPECT_EQ(records[1].toObject()["NOTES"].toString().toStdString(), notes_of(2));
}

TEST_F(RepairedRecords, AMemoPointerOfFourSpacesIsFoundByTheReadTestAndRescued) {
    make(4, {3});
    // As a block number four spaces are 0x20202020, or 538976288, far beyond the end of this small
    // memo file.
    tavolix_test::patch(path, tavolix_test::record_offset(path, 2, "NOTES"), "    ");
    use_template_here();

    // The table still opens without complaint; the damage comes to light when the memos are read.
    ASSERT_EQ(tavolix::DBF_load(path), 0);
    EXPECT_FALSE(tavolix::memo_read_test(path, temp.path(tavolix::kReadTestLog)));
    // The log is compared whole, so a line about a sound record would fail the test too.
    EXPECT_EQ(get(tavolix::kReadTestLog), "Überprüfung Zugriff auf Datensätze in " + path +
                                              "\r\nDatensatz 2 Memo-Feld(er) beschädigt\r\n");
    EXPECT_EQ(tavolix::rescue_run(path, temp.path(tavolix::kRescueLog)), 1);
    EXPECT_EQ(get(tavolix::kRescueLog),
              "Repariere Datensätze in " + path + "\r\nDatensatz 2 Feld NOTES beschädigt\r\n");

    table::Table& t = opened();
    ASSERT_EQ(t.record_count(), 4u);
    // The rescue gives up the notes of record 2 and nothing more: its other fields, the other
    // memos and the deletion mark on record 3 must survive.
    for (uint32_t n = 1; n <= 4; ++n) {
        expect_values(t, n);
        EXPECT_EQ(t.deleted(), n == 3);
        EXPECT_EQ(t.field("NOTES").as_text(), n == 2 ? "" : notes_of(n)) << n;
    }
}

}  // namespace
