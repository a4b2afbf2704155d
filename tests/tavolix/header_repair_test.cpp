// The header check and repairs A, B and C on small generated tables: the
// verdict, every box, and the bytes written (count, length, end byte, marks).
#include "tavolix/header_repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "tavolix/header_check.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/repair_test_support.h"

namespace {

using tavolix_test::read_le;
using tavolix_test::table_bytes;
using ui::BoxRequest;

// One generated table with its verdict and the state after the repair. Header and records take 296
// + 100 * n bytes and the end byte one more, so count and length agree when length = 297 + 100 *
// count.
struct HeaderCase {
    const char* name;
    uint32_t count;
    int64_t length;
    char last;
    int status;     // DBF_status
    bool repaired;  // dbf_rett shows the repair notice
    uint32_t count_after;
    int64_t length_after;
    std::vector<int> deleted;  // records marked deleted by the repair
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.count, c.length, c.last, c.status, c.repaired,
                             c.count_after, c.length_after, c.deleted);
}

class HeaderTest : public tavolix_test::RepairTest {
protected:
    std::string table() { return temp.path("kunden.dbf"); }
    // The repair shows this box before it writes anything, so it also appears when the write then
    // fails.
    BoxRequest notice() {
        return {"Versuche Datei " + table() + " wiederherzustellen!", 4144,
                "Fehler beim Dateizugriff", 20000};
    }
};

class HeaderCases : public HeaderTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderCases, CheckGivesTheVerdictAndRepairWritesTheAgreeingBytes) {
    const HeaderCase& c = GetParam();
    const std::string before = table_bytes(c.count, c.length, c.last);
    put("kunden.dbf", before);

    // The path is passed without an extension while the file on disk is kunden.dbf, so a correct
    // verdict also proves that the name is completed.
    EXPECT_EQ(tavolix::DBF_status(temp.path("kunden")), c.status);
    ASSERT_EQ(rec.boxes.size(), 1u);
    // Held by value because the list is cleared before the repair runs, and the text is needed
    // afterwards for comparison with the repair's box.
    const BoxRequest check = rec.boxes[0];
    EXPECT_EQ(check.type, c.status == 1 ? 4096 : 4144);
    EXPECT_EQ(check.title, "Tavolix");
    EXPECT_EQ(check.timeout_ms, 120000);
    EXPECT_EQ(get("kunden.dbf"), before) << "the check writes nothing";

    rec.boxes.clear();
    EXPECT_TRUE(tavolix::dbf_rett(temp.path("kunden")));
    ASSERT_FALSE(rec.boxes.empty());
    // The same structure box, plain, without the verdict line.
    const std::string verdict = c.status == 1 ? "Weiter mit Schritt 2" : "Weiter mit Schritt 1";
    // The extra 1 removes the carriage return that separates the verdict from the lines above it.
    EXPECT_EQ(rec.boxes[0],
              (BoxRequest{check.text.substr(0, check.text.size() - verdict.size() - 1), 0, "", 0}));
    EXPECT_EQ(check.text.substr(check.text.size() - verdict.size()), verdict);
    std::vector<BoxRequest> rest(rec.boxes.begin() + 1, rec.boxes.end());
    EXPECT_EQ(rest, c.repaired ? std::vector<BoxRequest>{notice()} : std::vector<BoxRequest>{});

    const std::string after = get("kunden.dbf");
    ASSERT_EQ(int64_t(after.size()), c.length_after);
    EXPECT_EQ(read_le(after, 4, 4), c.count_after);
    EXPECT_EQ(after.back(), 26);
    // Everything before the old end byte stays (a last byte that is not one
    // too), except the count, the marks and the update date the marks stamp.
    const int64_t kept = c.length_after > c.length && c.last != 26 ? c.length : c.length - 1;
    // How much is kept depends on the last byte. A 547-byte file ending in 26 keeps 546 bytes, as
    // its end byte gives way to a blank; ending in 'x' it keeps all 547. If the length does not
    // change, the last byte is left to the separate check for 26.
    std::string expected = before.substr(0, size_t(kept));
    // The new count was already checked against the case, so it is taken over here to let the rest
    // be compared as one string.
    expected.replace(4, 4, after.substr(4, 4));
    // The date is excused only where records were marked. In the other cases a changed date still
    // fails the comparison.
    if (!c.deleted.empty()) expected.replace(1, 3, after.substr(1, 3));
    for (int n : c.deleted) {
        // Offset of the record's deletion mark: for record 4 it is 296 + 3 * 100 = 596, where the
        // end byte of a three-record table stood.
        const size_t flag = size_t(296 + (n - 1) * 100);
        ASSERT_EQ(after[flag], '*') << "record " << n;
        // A mark beyond the kept bytes lies outside this string; the loop over the added bytes
        // deals with it.
        if (flag < expected.size()) expected[flag] = '*';
    }
    EXPECT_EQ(after.substr(0, size_t(kept)), expected);
    // What follows the kept bytes is blanks up to the end byte, bar the marks.
    for (int64_t i = kept; i < c.length_after - 1; ++i) {
        // An asterisk is accepted only at the first byte of a record, so one inside a record's
        // added bytes still fails.
        const bool mark = (i - 296) % 100 == 0 && after[size_t(i)] == '*';
        if (!mark) {
            ASSERT_EQ(after[size_t(i)], ' ') << "offset " << i;
        }
    }
}

// A whole quotient of (length - 297) / 100 replaces the count: 497 gives 2, so 3 becomes 2 and the
// length stays. A fraction below the count keeps the count and lengthens the file: 547 gives 2.5,
// so it grows to 597 for 3 records. A fraction above the count is rounded up: 850 gives 5.53, so
// the table gets 6 records and 897 bytes, with records 4 to 6 marked.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderCases,
    ::testing::Values(HeaderCase{"Sound", 3, 597, 26, 1, false, 3, 597, {}},
                      HeaderCase{"CountFromWholeLength", 3, 497, 26, 0, true, 2, 497, {}},
                      HeaderCase{"CountTooHigh", 5, 597, 26, 0, true, 3, 597, {}},
                      HeaderCase{"ShortWithEndByte", 3, 547, 26, 0, true, 3, 597, {}},
                      HeaderCase{"ShortWithoutEndByte", 3, 547, 'x', 0, true, 3, 597, {}},
                      HeaderCase{"EndByteMissing", 3, 596, 'x', 0, true, 3, 597, {}},
                      HeaderCase{"LongByLessThanARecord", 3, 650, 26, 0, true, 4, 697, {4}},
                      HeaderCase{"LongByMoreThanARecord", 3, 850, 'x', 0, true, 6, 897, {4, 5, 6}},
                      HeaderCase{"EmptyTableLong", 0, 450, 'x', 0, true, 2, 497, {1, 2}}),
    test_cases::by_name);

// Records past the count that begin like records were left out of it by
// their writer: they keep their marks; what does not begin like one is marked.
TEST_F(HeaderTest, SurplusRecordsThatBeginLikeRecordsKeepTheirMarks) {
    std::string before = table_bytes(3, 896, 'x');  // six whole records, no end byte
    // Records 4 and 5 are made to begin like records, one live and one already deleted. Record 6,
    // at offset 796, keeps the filler that table_bytes wrote there.
    before[296 + 3 * 100] = ' ';
    before[296 + 4 * 100] = '*';
    put("kunden.dbf", before);
    EXPECT_TRUE(tavolix::dbf_rett(table()));
    const std::string after = get("kunden.dbf");
    ASSERT_EQ(after.size(), 897u);
    EXPECT_EQ(read_le(after, 4, 4), 6u);
    std::string expected = before + char(26);
    expected.replace(4, 4, after.substr(4, 4));
    expected.replace(1, 3, after.substr(1, 3));  // the update date the mark stamps
    // Only record 6 gains a mark. Record 4 stays live, and the 'x' at the end of record 6 stays
    // too, because the end byte is added behind it.
    expected[296 + 5 * 100] = '*';
    EXPECT_EQ(after, expected);
}

TEST_F(HeaderTest, ShowsTheStructureWithTheCountsFraction) {
    // The structure box counts the end byte into the header length, hence 297 for a 296-byte
    // header, and (650 - 297) / 100 = 3.53 records.
    put("kunden.dbf", table_bytes(3, 650));
    tavolix::DBF_status(table());
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text,
              "Stuktur\rDateil\xC3\xA4nge: 650\rL\xC3\xA4nge Header: 297\rL\xC3\xA4nge "
              "Datensatz: 100\rSatzzahl im Header: 3\rSatzzahl aus Dateil\xC3\xA4nge: 3.53\r"
              "Weiter mit Schritt 1");
}

TEST_F(HeaderTest, ShortEndByteBecomesABlankBeforeTheAddedBytes) {
    put("kunden.dbf", table_bytes(3, 547, 26));
    ASSERT_TRUE(tavolix::dbf_rett(table()));
    // Offset 546 is the last byte of the short file. Left in place, the old end byte would become
    // part of record 3, so 50 blanks run from there up to the new end byte at 596.
    EXPECT_EQ(get("kunden.dbf").substr(546), std::string(50, ' ') + "\x1a");
    put("kunden.dbf", table_bytes(3, 547, 'x'));
    ASSERT_TRUE(tavolix::dbf_rett(table()));
    // An ordinary last byte is data and stays, so only the 49 bytes from 547 to 595 are blanks.
    EXPECT_EQ(get("kunden.dbf").substr(546), "x" + std::string(49, ' ') + "\x1a");
}

struct NotATableCase {
    const char* name;
    std::string bytes;
};

// Prints the number of bytes instead of the bytes, so a failure does not dump a whole table.
void PrintTo(const NotATableCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.bytes.size());
}

class NotATable : public tavolix_test::RepairTest,
                  public ::testing::WithParamInterface<NotATableCase> {};

TEST_P(NotATable, IsReportedInTheStructureBoxAndLeftAlone) {
    put("t.dbf", GetParam().bytes);
    EXPECT_EQ(tavolix::DBF_status(temp.path("t.dbf")), 0);
    EXPECT_FALSE(tavolix::dbf_rett(temp.path("t.dbf")));
    ASSERT_EQ(rec.boxes.size(), 2u);
    const std::string line = "\rKeine Tabelle: der Dateikopf passt nicht zur Datei!";
    // The refusal is the last line of the text, so no verdict line pointing to a next step follows
    // it. That is why the repair's box can be compared with the full text here, without cutting
    // anything off.
    EXPECT_TRUE(rec.boxes[0].text.ends_with(line)) << rec.boxes[0].text;
    EXPECT_EQ(rec.boxes[0].type, 4144);
    EXPECT_EQ(rec.boxes[1], (BoxRequest{rec.boxes[0].text, 0, "", 0}));
    EXPECT_EQ(get("t.dbf"), GetParam().bytes);
}

// A record length of zero leaves nothing to divide by. The 296-byte file holds a full header but
// lacks the one byte more that even an empty table needs, and "K;1" ends before the count field at
// offset 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotATable,
    ::testing::Values(NotATableCase{"RecordLengthZero", table_bytes(3, 597, 26, 296, 0)},
                      NotATableCase{"ShorterThanItsHeader", table_bytes(3, 200, 'x')},
                      NotATableCase{"HeaderWithoutItsEndByte", table_bytes(0, 296, 'x')},
                      NotATableCase{"Empty", ""}, NotATableCase{"FewBytes", "K;1"}),
    test_cases::by_name);

// The two results differ on purpose of the interface: an empty path counts as not sound for the
// check but as done for the repair.
TEST_F(HeaderTest, EmptyPathGivesItsResultWithoutABox) {
    EXPECT_EQ(tavolix::DBF_status(""), 0);
    EXPECT_TRUE(tavolix::dbf_rett(""));
    EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(HeaderTest, AFileThatCannotBeOpenedIsReportedByItsCompletedName) {
    // No file was put into the folder, so opening fails. The status is then -1, distinct from the
    // 0 of a damaged table, and both functions show the same box.
    const BoxRequest box{"Konnte Datei " + table() + " nicht öffnen\rAuf anderem Rechner geöffnet?",
                         4144, "Tavolix", 60000};
    EXPECT_EQ(tavolix::DBF_status(temp.path("kunden")), -1);
    EXPECT_FALSE(tavolix::dbf_rett(temp.path("kunden")));
    EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{box, box}));
}

TEST_F(HeaderTest, ANameWithADotInItsFolderIsTakenAsItStands) {
    // The file is stored without an extension. If .dbf were appended to this path, the open would
    // fail and the status would be -1 instead of 1.
    put("daten.alt/kunden", table_bytes(3, 597));
    EXPECT_EQ(tavolix::DBF_status(temp.path("daten.alt/kunden")), 1);
}

TEST_F(HeaderTest, AFailedCountWriteClosesAndSaysSo) {
    put("kunden.dbf", table_bytes(3, 497));
    // Refuses only the write at offset 4, the record count; returning 0 lets other operations
    // through. A 497-byte table holds exactly 2 records, so the count is what its repair has to
    // write.
    files::set_fault_hook([](const files::Attempt& a) {
        return a.operation == files::Operation::Write && a.offset == 4 ? EACCES : 0;
    });
    EXPECT_FALSE(tavolix::dbf_rett(table()));
    ASSERT_EQ(rec.boxes.size(), 3u);
    EXPECT_EQ(rec.boxes[1], notice());
    EXPECT_EQ(rec.boxes[2], (BoxRequest{"Versuch Datei " + table() +
                                            " wiederherzustellen gescheiter!\rKeine Schreibrechte!",
                                        4144, "Fehler beim Dateizugriff", 20000}));
    EXPECT_EQ(get("kunden.dbf"), table_bytes(3, 497));
    // The failure path must close the file too; a handle left open would keep the table in use
    // after the repair gave up.
    EXPECT_TRUE(files::open_handles().empty());
}

TEST_F(HeaderTest, AFailedCountWriteIsSilentInServiceMode) {
    put("kunden.dbf", table_bytes(3, 497));
    files::set_fault_hook([](const files::Attempt& a) {
        return a.operation == files::Operation::Write ? EACCES : 0;
    });
    // Service mode suppresses just the closing failure box. The false result is then the caller's
    // sign that the write failed.
    ui::main_window().set_property("lIsService", true);
    EXPECT_FALSE(tavolix::dbf_rett(table()));
    EXPECT_EQ(rec.boxes.size(), 2u) << "only the structure box and the notice";
}

}  // namespace
