// The header check and repairs on copies of the shared test tables whose
// damage they cover, with the outcome the tables' notes name.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "tavolix/header_check.h"
#include "tavolix/header_repair.h"
#include "tavolix/index_release.h"
#include "tavolix/memo_repair.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/repair_test_support.h"

namespace {

using tavolix_test::read_le;

// A fixture that cannot be read yields the text "<missing>" rather than an empty string, so it
// stays distinct from a fixture that is really empty.
std::string fixture(const std::string& name) {
    return files::read_all(std::string(TAVOLIX_FIXTURES) + "/" + name).value_or("<missing>");
}

// Record n starts at 616 + (n - 1) * 141, and its first byte is the deletion mark. With 30 records
// the data ends at 616 + 4230 = 4846, the offset of the end byte, so a sound file is 4847 bytes
// long.
constexpr size_t kHeaderLen = 616;  // customers*: 30 records of 141 bytes
constexpr size_t kRecLen = 141;

// The repairs write into the file they are given, so each test works on a copy in the temporary
// folder and compares it with the fixture, which stays as it was.
class FixtureRepairs : public tavolix_test::RepairTest {
protected:
    // Copies the fixture into the temporary folder; gives the copy's path.
    std::string copy(const std::string& name) {
        put(name, fixture(name));
        return temp.path(name);
    }
    // Records count from 1: record 31 is looked up at 616 + 30 * 141 = 4846. A record past the end
    // of the bytes makes at() throw, which fails the test instead of reading outside the string.
    bool deleted(const std::string& bytes, int record) {
        return bytes.at(kHeaderLen + size_t(record - 1) * kRecLen) == '*';
    }
};

// One table and its expected outcome. A sound table names itself in result_as with an empty tail,
// which demands that the repair change no byte of it.
struct WholeCase {
    const char* name;
    int status;
    std::string result_as;  // the repaired file equals this fixture, plus the tail
    std::string tail;
};

// gtest finds this overload through the namespace of its argument, so it has to stay beside the
// struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const WholeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.status, c.result_as, c.tail);
}

class WholeRepairs : public FixtureRepairs, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeRepairs, EndAsTheSoundTable) {
    const WholeCase& c = GetParam();
    const std::string path = copy(c.name);
    // The verdict has to be taken before the repair, because dbf_rett rewrites the same file. It
    // returns true for a sound table as well, so its result alone does not tell whether anything
    // was mended.
    EXPECT_EQ(tavolix::DBF_status(path), c.status);
    EXPECT_TRUE(tavolix::dbf_rett(path));
    // Comparing the whole file covers the update date too. Marking a record would stamp that date,
    // so equality also shows that no record was marked on the way.
    EXPECT_EQ(get(c.name), fixture(c.result_as) + c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRepairs,
    ::testing::Values(WholeCase{"customers.dbf", 1, "customers.dbf", ""},
                      WholeCase{"orders.dbf", 1, "orders.dbf", ""},
                      WholeCase{"varfields.dbf", 1, "varfields.dbf", ""},
                      WholeCase{"customers_count_high.dbf", 0, "customers.dbf", ""},
                      WholeCase{"customers_count_low.dbf", 0, "customers.dbf", ""},
                      WholeCase{"customers_no_eof.dbf", 0, "customers.dbf", ""},
                      // Their writer leaves out the end byte; it is the only change.
                      WholeCase{"customers_pydbf.dbf", 0, "customers_pydbf.dbf", "\x1a"},
                      WholeCase{"types_pydbf.dbf", 0, "types_pydbf.dbf", "\x1a"},
                      WholeCase{"nullable_pydbf.dbf", 0, "nullable_pydbf.dbf", "\x1a"}),
    test_cases::by_name);

class CountLeftLow : public FixtureRepairs, public ::testing::WithParamInterface<int> {};

// A writer that leaves out the end byte, its count too low: the records past
// the count are whole and begin like records, so none is marked deleted.
TEST_P(CountLeftLow, KeepsEveryRecordLive) {
    std::string damaged = fixture("customers_pydbf.dbf");
    // Offset 4 is the low byte of the little-endian record count. The true count of 30 fits into
    // that byte, so changing it alone is enough: parameter 10 leaves a header that claims 20
    // records while the file still holds 30.
    damaged[4] = char(30 - GetParam());
    put("customers_pydbf.dbf", damaged);
    copy("customers_pydbf.fpt");
    EXPECT_EQ(tavolix::DBF_status(temp.path("customers_pydbf.dbf")), 0);
    EXPECT_TRUE(tavolix::dbf_rett(temp.path("customers_pydbf.dbf")));
    // The expected bytes come from the undamaged fixture, so the count must be back at 30 and the
    // end byte appended, with nothing else altered.
    EXPECT_EQ(get("customers_pydbf.dbf"), fixture("customers_pydbf.dbf") + "\x1a");
}

INSTANTIATE_TEST_SUITE_P(ByRecords, CountLeftLow, ::testing::Values(1, 2, 3, 10));

TEST_F(FixtureRepairs, TruncatedTableKeepsItsWholeRecordsAndGetsItsLength) {
    const std::string path = copy("customers_truncated.dbf");
    EXPECT_TRUE(tavolix::dbf_rett(path));
    const std::string after = get("customers_truncated.dbf");
    const std::string sound = fixture("customers.dbf");
    EXPECT_EQ(after.size(), sound.size());
    // The count stays at the header's 30 although the file was cut: the repair lengthens the file
    // to fit the count instead of lowering the count to the records that are left.
    EXPECT_EQ(read_le(after, 4, 4), 30u);
    // Only the first 616 + 21 * 141 = 3577 bytes can be compared with the sound table. The data
    // behind them was lost in the cut, so for that part just the total length and the end byte are
    // checked.
    EXPECT_EQ(after.substr(0, kHeaderLen + 21 * kRecLen),
              sound.substr(0, kHeaderLen + 21 * kRecLen));
    EXPECT_EQ(after.back(), 26);
}

// The count is the one expected after the repair, surplus records included, not the one the
// damaged header holds.
struct TailCase {
    const char* name;
    uint32_t count;
};

void PrintTo(const TailCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.count);
}

class TailRepairs : public FixtureRepairs, public ::testing::WithParamInterface<TailCase> {};

TEST_P(TailRepairs, SurplusBytesBecomeDeletedRecordsAndTheTableStaysWhole) {
    const std::string path = copy(GetParam().name);
    const std::string memo = files::stem(GetParam().name) + ".fpt";
    copy(memo);  // the engine opens the table with its memo file to mark the records
    EXPECT_EQ(tavolix::DBF_status(path), 0);
    EXPECT_TRUE(tavolix::dbf_rett(path));
    const std::string after = get(GetParam().name);
    const std::string sound = fixture("customers.dbf");
    EXPECT_EQ(read_le(after, 4, 4), GetParam().count);
    // Header, records and one end byte: 32 records give 616 + 1 + 32 * 141 = 5129 bytes, 31 give
    // 4988.
    EXPECT_EQ(after.size(), kHeaderLen + 1 + GetParam().count * kRecLen);
    EXPECT_EQ(after.back(), 26);
    // Apart from the count and the update date that the marks stamp, the
    // sound table's bytes stay.
    std::string records = after.substr(0, sound.size() - 1);
    // Bytes 1 to 3 hold the update date and 4 to 7 the count, the two fields allowed to differ.
    // The sound table's end byte is left out of the comparison because its offset, 4846, now holds
    // the deletion mark of record 31.
    records.replace(1, 7, sound.substr(1, 7));
    EXPECT_EQ(records, sound.substr(0, sound.size() - 1));
    // Checks both directions: the 30 original records must stay live, and each record made from
    // surplus bytes must carry the mark.
    for (int n = 1; n <= int(GetParam().count); ++n) EXPECT_EQ(deleted(after, n), n > 30) << n;
    EXPECT_EQ(get(memo), fixture(memo));
}

INSTANTIATE_TEST_SUITE_P(Cases, TailRepairs,
                         ::testing::Values(TailCase{"customers_tail_long.dbf", 32},
                                           TailCase{"customers_tail_short.dbf", 31}),
                         test_cases::by_name);

class NotATableFixtures : public FixtureRepairs,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(NotATableFixtures, AreRefusedAndLeftAlone) {
    const std::string path = copy(GetParam());
    EXPECT_EQ(tavolix::DBF_status(path), 0);
    EXPECT_FALSE(tavolix::dbf_rett(path));
    EXPECT_EQ(get(GetParam()), fixture(GetParam()));
    // One box comes from the check and one from the repair, so index 1 is the repair's own
    // refusal. A status of 0 cannot tell this refusal from damage that can be mended; the false
    // result of dbf_rett does.
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_NE(rec.boxes[1].text.find("Keine Tabelle"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotATableFixtures,
                         ::testing::Values("not_a_table.dbf", "empty.dbf"));

class IndexFixtures : public FixtureRepairs, public ::testing::WithParamInterface<const char*> {};

TEST_P(IndexFixtures, ReleaseClearsTheFlagAndRemovesTheIndex) {
    const std::string stem = GetParam();
    const std::string path = copy(stem + ".dbf");
    copy(stem + ".fpt");
    // The fixture without an index has no .cdx to copy. Copying it regardless would write the text
    // "<missing>" as an index file, and the case would no longer test an absent index.
    if (files::exists(std::string(TAVOLIX_FIXTURES) + "/" + stem + ".cdx")) copy(stem + ".cdx");
    EXPECT_TRUE(tavolix::cdxex(path));
    std::string expected = fixture(stem + ".dbf");
    // Byte 28 of a Visual FoxPro header holds the table flags. The value 2 is the memo flag alone:
    // the index flag must be gone, while the memo flag must survive because the table still needs
    // its .fpt file.
    expected[28] = 2;
    EXPECT_EQ(get(stem + ".dbf"), expected);
    EXPECT_FALSE(on_disk(stem + ".cdx"));
    EXPECT_EQ(get(stem + ".fpt"), fixture(stem + ".fpt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexFixtures,
                         ::testing::Values("orders_cdx_missing", "orders_cdx_garbage"));

// padded is the result expected from fpt_rett; declared is the length the memo file must have
// afterwards, in bytes.
struct MemoFixture {
    const char* table;
    const char* memo;
    bool padded;
    size_t declared;
};

void PrintTo(const MemoFixture& c, std::ostream* os) {
    test_cases::print_fields(os, c.table, c.memo, c.padded, c.declared);
}

class MemoFixtures : public FixtureRepairs, public ::testing::WithParamInterface<MemoFixture> {};

TEST_P(MemoFixtures, ShortMemoFilesArePaddedAndWholeOnesLeftAlone) {
    const MemoFixture& c = GetParam();
    const std::string path = copy(c.table);
    copy(c.memo);
    EXPECT_EQ(tavolix::fpt_rett(path), c.padded);
    const std::string before = fixture(c.memo);
    // Padding is blanks up to the declared length. For a whole memo file the difference is zero
    // and the bytes must be unchanged. declared must not be below the fixture's size: the unsigned
    // subtraction would wrap round to a huge length.
    EXPECT_EQ(get(c.memo), before + std::string(c.declared - before.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoFixtures,
    ::testing::Values(
        MemoFixture{"customers_memo_truncated.dbf", "customers_memo_truncated.fpt", true, 6080},
        MemoFixture{"nullable_pydbf.dbf", "nullable_pydbf.fpt", true, 1088},
        MemoFixture{"customers.dbf", "customers.fpt", false, 6080},
        MemoFixture{"customers_memo_pointer.dbf", "customers_memo_pointer.fpt", false, 6080}));

TEST_F(FixtureRepairs, AMissingMemoFileIsReplacedByTheTemplate) {
    const std::string path = copy("customers_memo_missing.dbf");
    const std::string tmpl =
        files::read_all(std::string(TAVOLIX_BINARY_DIR) + "/repair.fpt").value_or("");
    put("repair.fpt", tmpl);
    {
        // The template lies in the same folder that is made the program's folder here, and the
        // block ends that setting before the results are checked.
        tavolix_test::ProgramFolder program(temp.path());
        // The result is false even though a memo file gets created: true is expected only where an
        // existing file was padded.
        EXPECT_FALSE(tavolix::fpt_rett(path));
    }
    EXPECT_EQ(get("customers_memo_missing.fpt"), tmpl);
    // The extension must be written in lower case. On a file system that distinguishes case, a
    // second spelling would be a separate file.
    EXPECT_FALSE(on_disk("customers_memo_missing.FPT"));
    EXPECT_EQ(get("customers_memo_missing.dbf"), fixture("customers_memo_missing.dbf"));
}

}  // namespace
