// The memo read test, the blanking run and the rescue run on a generated table
// with damaged memos in its middle: the records each visits, the log files
// byte for byte, the question box and its answers, the pack, the fresh table
// and the backups.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "tavolix/blanking_run.h"
#include "tavolix/log_file.h"
#include "tavolix/memo_read_test.h"
#include "tavolix/rescue_run.h"
#include "tests/platform/files/fault_plan.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"
#include "tests/tavolix/memo_table.h"
#include "tests/tavolix/table_copies.h"

namespace {

using tavolix_test::notes_of;
using tavolix_test::remark_of;
using ui::BoxRequest;

// Runs memo_read_test, blanking_run and rescue_run over generated tables and checks return values,
// logs, boxes and the files left on disk. The fixture builds a table, damages its bytes while it
// is closed and then opens it under the alias ctest, which is where the tests look for it again
// after a run. A test that wants another table closes all tables, sets path and calls open_ctest,
// in that order. Disk errors come from a FaultPlan or a fault hook that lives only around the
// call. In these tests the two repair runs return 1 after finding damaged memos, 0 after finding
// none and -1 on failure.
constexpr uint32_t kRecords = 10;
const char* const kDamagedLines[] = {"Datensatz 4 ", "Datensatz 5 ", "Datensatz 7 ",
                                     "Datensatz 9 "};

class RecordRuns : public tavolix_test::TableCopyTest {
protected:
    // kunden.dbf: damaged memos NOTES of 4, both of 5, REMARK of 7 and NOTES
    // of 9; records 8 and 9 marked deleted.
    void SetUp() override {
        path = temp.path("kunden.dbf");
        // The table is closed again when this returns, so the patches below go into a file that no
        // work area holds open.
        tavolix_test::make_memo_table(path, kRecords);
        tavolix_test::break_memo(path, 4, "NOTES");
        tavolix_test::break_memo(path, 5, "NOTES");
        tavolix_test::break_memo(path, 5, "REMARK");
        tavolix_test::break_memo(path, 7, "REMARK");
        tavolix_test::break_memo(path, 9, "NOTES");
        // Record 8 is deleted with intact memos, record 9 with a broken one. That separates the
        // runs: the read test and the rescue report record 9, the blanking run passes over it.
        tavolix_test::mark_deleted(path, 8);
        tavolix_test::mark_deleted(path, 9);
        open_ctest();
    }
    // Opens whatever path names at the moment, so path has to be set first.
    void open_ctest() { session().use({path, "ctest", 1, true, false}); }
    // Looked up by alias on each call, because a run may close the table and open another in its
    // place; a reference kept from before a run must not be used after it.
    table::Table& ctest() { return *session().table(session().area_of("ctest")); }
    std::string log_path(const char* name) { return temp.path(name); }
    std::string log_of(const char* name) { return get(name); }
    // Uses the present value of path, so a test that switches tables gets the right name in its
    // expected log.
    std::string first_line(const std::string& words) { return words + path + "\r\n"; }

    // The value of a field, read in a work area of its own.
    rt::Value value_in(const std::string& file, uint32_t n, const std::string& field) {
        rt::TryScope scope;
        // The alias probe keeps this apart from ctest. The value is taken out before the area is
        // closed, since the table pointer is of no use after that.
        const int area = session().use({file, "probe", 0, false, true});
        table::Table* t = session().table(area);
        t->go_to(n);
        rt::Value v = t->field(field);
        session().close(area);
        return v;
    }

    // Full name of the table under test; SetUp sets it, and some tests point it at another table.
    std::string path;
};

// The box expected for damaged record n. Boxes are compared whole, so the wording, the flags, the
// title and the timeout all count.
BoxRequest question(int n) {
    return {"Datensatz " + std::to_string(n) +
                " beschädigt\rWeiter testen ohne zu fragen?\rProbleme werden in Log-Datei "
                "geschrieben",
            4131, "Test", 10000};
}

// The read test writes one line per record: record 5 gets a single line although both its memos
// are broken, where the repair runs write one per field.
std::string read_test_line(int n) {
    return "Datensatz " + std::to_string(n) + " Memo-Feld(er) beschädigt\r\n";
}

// One answer is used up per box, in order, so answers and questions have the same length in each
// case.
struct AnswerCase {
    const char* name;
    std::vector<int> answers;
    std::vector<int> questions;  // records asked about
    std::vector<int> logged;     // records logged
    uint32_t stops_at;           // record number of the pointer afterwards
};

class ReadTestAnswers : public RecordRuns, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReadTestAnswers, LogEachDamagedRecordAndAskAsAnswered) {
    const AnswerCase& c = GetParam();
    rec.answers.assign(c.answers.begin(), c.answers.end());
    // The result is false whatever the user answers, even after a cancel, because at least record
    // 4 was found damaged.
    EXPECT_FALSE(tavolix::memo_read_test(path, log_path(tavolix::kReadTestLog)));

    std::vector<BoxRequest> asked;
    for (int n : c.questions) asked.push_back(question(n));
    EXPECT_EQ(rec.boxes, asked);
    std::string log = first_line("Überprüfung Zugriff auf Datensätze in ");
    for (int n : c.logged) log += read_test_line(n);
    EXPECT_EQ(log_of(tavolix::kReadTestLog), log);
    // A run to the end leaves the pointer one past the last record, at 11; a cancel leaves it on
    // the record asked about.
    EXPECT_EQ(ctest().recno(), c.stops_at);
}

[[maybe_unused]] void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// Answer 6 stops the questions but not the logging, so 4, 5, 7 and 9 are still logged after one
// box. Answer 7 asks again at the next damaged record, and -1, a box that timed out, acts the
// same. Answer 2 ends the run, but only after the record has been logged: {7, 2} asks about 4 and
// 5, logs both and stops at 5.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadTestAnswers,
    ::testing::Values(
        AnswerCase{"YesAtTheFirst", {6}, {4}, {4, 5, 7, 9}, kRecords + 1},
        AnswerCase{"NoEachTime", {7, 7, 7, 7}, {4, 5, 7, 9}, {4, 5, 7, 9}, kRecords + 1},
        AnswerCase{"TimeOutCountsAsNo", {-1, -1, -1, -1}, {4, 5, 7, 9}, {4, 5, 7, 9}, kRecords + 1},
        AnswerCase{"NoThenYes", {7, 6}, {4, 5}, {4, 5, 7, 9}, kRecords + 1},
        AnswerCase{"CancelAtTheFirst", {2}, {4}, {4}, 4},
        AnswerCase{"CancelAtTheSecond", {7, 2}, {4, 5}, {4, 5}, 5}),
    test_cases::by_name);

TEST_F(RecordRuns, TheReadTestOfASoundTableLogsOnlyItsFirstLine) {
    // The damaged table from SetUp has to give up the alias ctest before the new one can take it.
    session().close_all_tables();
    path = temp.path("sound.dbf");
    tavolix_test::make_memo_table(path, 5);
    open_ctest();
    EXPECT_TRUE(tavolix::memo_read_test(path, log_path(tavolix::kReadTestLog)));
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(log_of(tavolix::kReadTestLog), first_line("Überprüfung Zugriff auf Datensätze in "));
    // With nothing to ask about, the run goes through all five records and ends behind the last.
    EXPECT_TRUE(ctest().eof());
}

TEST_F(RecordRuns, BlankingReplacesEachDamagedFieldOfLiveRecordsAndPacks) {
    EXPECT_EQ(tavolix::blanking_run(path, log_path(tavolix::kBlankingLog)), 1);
    // Record 9 has a broken memo too but is marked deleted, so it has no line here; the pack
    // removes it anyway.
    EXPECT_EQ(log_of(tavolix::kBlankingLog), first_line("Repariere Datensätze in ") +
                                                 "Datensatz 4 Feld NOTES ersetzt\r\n"
                                                 "Datensatz 5 Feld NOTES ersetzt\r\n"
                                                 "Datensatz 5 Feld REMARK ersetzt\r\n"
                                                 "Datensatz 7 Feld REMARK ersetzt\r\n");
    EXPECT_TRUE(rec.boxes.empty());

    // Still open as ctest, packed: records 8 and 9 are gone.
    ASSERT_EQ(ctest().record_count(), 8u);
    // Closed first, so that value_in can open the packed file in an area of its own.
    session().close_all_tables();
    // The original number of the record now at each position: after the pack, position 8 holds the
    // record made as number 10.
    const std::vector<uint32_t> ids{1, 2, 3, 4, 5, 6, 7, 10};
    for (uint32_t n = 1; n <= ids.size(); ++n) {
        const uint32_t id = ids[n - 1];
        EXPECT_EQ(value_in(path, n, "ID").as_number(), id);
        // A field is emptied on its own: record 4 loses NOTES but keeps REMARK, record 7 the
        // reverse, and record 5 loses both.
        const bool notes_gone = id == 4 || id == 5;
        const bool remark_gone = id == 5 || id == 7;
        EXPECT_EQ(value_in(path, n, "NOTES").as_text(), notes_gone ? "" : notes_of(id, 20));
        EXPECT_EQ(value_in(path, n, "REMARK").as_text(), remark_gone ? "" : remark_of(id));
    }
}

TEST_F(RecordRuns, ABlankingRunStoppedByAReadErrorLogsItsNumberAndReason) {
    const std::string memo_before = get("kunden.fpt");
    {
        // The fault matches only the memo file, so the table itself can still be read and the log
        // still written.
        files_test::FaultPlan bad_disk({{files::Operation::Read, 0, EIO, "kunden.fpt"}});
        EXPECT_EQ(tavolix::blanking_run(path, log_path(tavolix::kBlankingLog)), -1);
    }
    // The run stops at record 1, the first whose memos are read, although that record is
    // undamaged. The error number is right-aligned to ten places: after the separating space come
    // six more and then 1104.
    const std::string lines =
        first_line("Repariere Datensätze in ") + "Datensatz 1 Fehler       1104\r\n";
    const std::string log = log_of(tavolix::kBlankingLog);
    // A fatal check, because the substr below would throw on a log shorter than these lines.
    ASSERT_EQ(log.substr(0, lines.size()), lines);
    const std::string reason = log.substr(lines.size());
    // Only the beginning is compared; the offset at the end depends on where the memo lies in the
    // file.
    EXPECT_TRUE(reason.starts_with("Error reading file \"" + temp.path("kunden.fpt") +
                                   "\": " + std::strerror(EIO) + " at offset "))
        << reason;
    EXPECT_TRUE(rec.boxes.empty());
    // A read error is not taken for a damaged memo, so nothing is blanked and the memo file keeps
    // its bytes.
    EXPECT_EQ(get("kunden.fpt"), memo_before);
}

TEST_F(RecordRuns, BlankingRemovesTheIndexTagsFirst) {
    session().close_all_tables();
    // This table comes with an index file, unlike the generated one.
    path = copy_table("orders.dbf");
    open_ctest();
    // The result is 0 because no memo is damaged, yet the index is still released and the table
    // still packed.
    EXPECT_EQ(tavolix::blanking_run(path, log_path(tavolix::kBlankingLog)), 0);
    EXPECT_FALSE(on_disk("orders.cdx"));
    // Byte 28 of the table header, whose bit 0 the index release clears.
    EXPECT_EQ(get("orders.dbf")[28] & 1, 0);
    EXPECT_EQ(ctest().record_count(), 37u);  // its three deleted records packed away
    EXPECT_EQ(log_of(tavolix::kBlankingLog), first_line("Repariere Datensätze in "));
}

TEST_F(RecordRuns, AFailedPackLeavesTheTableWholeAndSaysSo) {
    // Long memos: the pack's new memo file passes the end of a disk on which
    // every other write of the run stays.
    session().close_all_tables();
    // The notes of 4000 characters make the memo file far larger than the table, which the limit
    // below depends on.
    path = temp.path("gross.dbf");
    tavolix_test::make_memo_table(path, kRecords, 4000);
    tavolix_test::break_memo(path, 4, "NOTES");
    tavolix_test::mark_deleted(path, 8);
    const std::string table_before = get("gross.dbf");
    const std::string memo_before = get("gross.fpt");
    // Large enough for the table and the log, but only about half the old memo file. The packed
    // memo file still needs eight notes of 4000 characters, some 32000 bytes, against a limit of
    // little more than 20000.
    const int64_t limit = int64_t(std::max(table_before.size(), memo_before.size() / 2));
    open_ctest();
    {
        // Both ways of claiming disk space fail past the limit: reserving it ahead and writing.
        files_test::FaultPlan full_disk({{files::Operation::Reserve, 0, ENOSPC, "", limit},
                                         {files::Operation::Write, 0, ENOSPC, "", limit}});
        // The result is -1 although the blanking itself worked; the failed pack decides it.
        EXPECT_EQ(tavolix::blanking_run(path, log_path(tavolix::kBlankingLog)), -1);
    }
    EXPECT_EQ(rec.boxes,
              (std::vector<BoxRequest>{{"Packen der Datei misslungen", 4114, "Tavolix", 60000}}));
    const std::string lines = first_line("Repariere Datensätze in ") +
                              "Datensatz 4 Feld NOTES ersetzt\r\n"
                              "Packen der Datei misslungen\r\n";
    const std::string log = log_of(tavolix::kBlankingLog);
    EXPECT_EQ(log.substr(0, lines.size()), lines);
    // The check before this one is not fatal, so the start is capped at the log's length;
    // otherwise a short log would make substr throw and hide the real failure.
    const std::string reason = log.substr(std::min(lines.size(), log.size()));
    EXPECT_TRUE(reason.starts_with("Not enough disk space for ")) << reason;
    EXPECT_NE(reason.find(std::strerror(ENOSPC)), std::string::npos) << reason;
    EXPECT_TRUE(reason.ends_with(".\r\n")) << reason;

    // Unpacked and whole: every record, the mark of 8, only the one memo emptied.
    session().close_all_tables();
    // Emptying the memo of record 4 changed only the table file; the old text stays in the memo
    // file without a pointer to it.
    EXPECT_EQ(get("gross.fpt"), memo_before);
    open_ctest();
    ASSERT_EQ(ctest().record_count(), kRecords);
    // The deletion mark has to survive, because the pack that would have removed the record did
    // not take place.
    ctest().go_to(8);
    EXPECT_TRUE(ctest().deleted());
    for (uint32_t n = 1; n <= kRecords; ++n) {
        ctest().go_to(n);
        EXPECT_EQ(ctest().field("NOTES").as_text(), n == 4 ? "" : notes_of(n, 4000)) << n;
    }
}

// Unlike the blanking run, the rescue copies deleted records as well, which is why record 9 has a
// line in the log and all ten records are expected.
TEST_F(RecordRuns, RescueKeepsEveryRecordWithItsMarkAndLeavesTheBackupsBeside) {
    const std::string old_table = get("kunden.dbf");
    const std::string old_memo = get("kunden.fpt");
    EXPECT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), 1);
    EXPECT_EQ(log_of(tavolix::kRescueLog), first_line("Repariere Datensätze in ") +
                                               "Datensatz 4 Feld NOTES beschädigt\r\n"
                                               "Datensatz 5 Feld NOTES beschädigt\r\n"
                                               "Datensatz 5 Feld REMARK beschädigt\r\n"
                                               "Datensatz 7 Feld REMARK beschädigt\r\n"
                                               "Datensatz 9 Feld NOTES beschädigt\r\n");
    EXPECT_TRUE(rec.boxes.empty());
    // The backups are the damaged originals byte for byte, so anything the rescue could not read
    // is still there to look at.
    EXPECT_EQ(get("kunden.DBO"), old_table);
    EXPECT_EQ(get("kunden.FPO"), old_memo);
    // The working names must be gone, as the fresh files have moved to the old names.
    EXPECT_FALSE(on_disk("kunden_New.DBF"));
    EXPECT_FALSE(on_disk("kunden_New.FPT"));

    // The fresh table is open as ctest under the old name, 8 and 9 deleted.
    table::Table& t = ctest();
    EXPECT_EQ(t.path(), path);
    ASSERT_EQ(t.record_count(), kRecords);
    for (uint32_t n = 1; n <= kRecords; ++n) {
        t.go_to(n);
        EXPECT_EQ(t.deleted(), n == 8 || n == 9) << n;
        EXPECT_EQ(t.field("ID").as_number(), n);
        std::string name = "Kunde " + std::to_string(n);
        // NAME is a character field of width 30 and comes back filled up with spaces.
        name.resize(30, ' ');
        EXPECT_EQ(t.field("NAME").as_text(), name);
        const bool notes_gone = n == 4 || n == 5 || n == 9;
        const bool remark_gone = n == 5 || n == 7;
        EXPECT_EQ(t.field("NOTES").as_text(), notes_gone ? "" : notes_of(n, 20)) << n;
        EXPECT_EQ(t.field("REMARK").as_text(), remark_gone ? "" : remark_of(n)) << n;
    }
}

TEST_F(RecordRuns, ASecondRescueReplacesTheBackups) {
    ASSERT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), 1);
    session().close_all_tables();
    // The bytes the first rescue produced; the second one has to turn exactly these into the
    // backups, in place of the damaged originals.
    const std::string rescued_table = get("kunden.dbf");
    const std::string rescued_memo = get("kunden.fpt");
    open_ctest();
    // The first run left no broken pointer, so the second finds nothing, returns 0 and logs only
    // its first line.
    EXPECT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), 0);
    EXPECT_EQ(log_of(tavolix::kRescueLog), first_line("Repariere Datensätze in "));
    EXPECT_EQ(get("kunden.DBO"), rescued_table);
    EXPECT_EQ(get("kunden.FPO"), rescued_memo);
    EXPECT_FALSE(on_disk("kunden_Alt.DBO"));
    EXPECT_FALSE(on_disk("kunden_Alt.FPO"));
    EXPECT_EQ(ctest().record_count(), kRecords);
}

// A name the swap needs is taken by a folder, so that step fails.
struct SwapCase {
    const char* name;
    const char* blocked;
};

class FailedSwap : public RecordRuns, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(FailedSwap, PutsEveryFileBackAndNamesTheStep) {
    const SwapCase& c = GetParam();
    // A folder under the backup's name cannot be replaced by a file, which gives the error EISDIR
    // the log is checked for below.
    std::filesystem::create_directory(temp.path(c.blocked));
    const std::string old_table = get("kunden.dbf");
    const std::string old_memo = get("kunden.fpt");
    EXPECT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), -1);

    const std::string log = log_of(tavolix::kRescueLog);
    const std::string tail = "Umbenennender Dateien misslungen\r\nError writing to file \"" +
                             temp.path(c.blocked) + "\": " + std::strerror(EISDIR) + ".\r\n";
    // Both sizes are unsigned, so a log shorter than the tail would wrap the subtraction around;
    // the check has to end the test first.
    ASSERT_GE(log.size(), tail.size());
    // Only the end is compared, because the lines about the damaged fields come before it.
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_EQ(
        rec.boxes,
        (std::vector<BoxRequest>{{"Umbenennender Dateien misslungen", 4114, "Tavolix", 60000}}));
    EXPECT_EQ(get("kunden.dbf"), old_table);
    EXPECT_EQ(get("kunden.fpt"), old_memo);
    // The fresh files are kept after the failure, so the rescued records are not lost with the
    // failed swap.
    EXPECT_TRUE(on_disk("kunden_New.DBF"));
    EXPECT_TRUE(on_disk("kunden_New.FPT"));
    EXPECT_FALSE(files::exists(temp.path("kunden.DBO")));  // a folder may stand there
    // The old table is open again as ctest.
    EXPECT_EQ(ctest().path(), path);
    EXPECT_EQ(ctest().record_count(), kRecords);
}

[[maybe_unused]] void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedSwap,
                         ::testing::Values(SwapCase{"TableBackup", "kunden.DBO"},
                                           SwapCase{"MemoBackup", "kunden.FPO"}),
                         test_cases::by_name);

// Refuses the n-th link or rename of the swap, counted from the writing of
// its record (the fresh table's own install comes before).
files::FaultHook refusing_swap_step(int n, int error_number, int* seen) {
    // The flag sits behind a shared pointer because the lambda holds its captures as constants and
    // may be copied; all copies then see the same state. The counter belongs to the caller and has
    // to outlive the hook.
    auto armed = std::make_shared<bool>(false);
    return [=](const files::Attempt& a) {
        // Writing the swap's record marks its start. Links and renames before that are let through
        // uncounted.
        if (a.operation == files::Operation::Write && a.path.ends_with(".kunden.dbf.install"))
            *armed = true;
        const bool step =
            a.operation == files::Operation::Link || a.operation == files::Operation::Rename;
        // The order of the tests matters: the counter moves only for an armed link or rename. With
        // n = 3 the first two pass, the third gets the error, and later ones pass again, so the
        // undo can do its work.
        return *armed && step && ++*seen == n ? error_number : 0;
    };
}

// Each link and rename of the swap refused in turn by the system: the old
// files stay in place beside the fresh ones, and the log gives the step's reason.
TEST_F(RecordRuns, EachRefusedStepOfTheSwapPutsEveryFileBack) {
    const std::string old_table = get("kunden.dbf");
    const std::string old_memo = get("kunden.fpt");
    // There is no upper bound because the loop ends by itself once n is larger than the number of
    // steps in a complete swap.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Each round starts from the same files. The round before leaves fresh files and an open
        // table behind, and either would change the steps counted in this one.
        session().close_all_tables();
        for (const char* name : {"kunden.DBO", "kunden.FPO", "kunden_New.DBF", "kunden_New.FPT"})
            std::filesystem::remove(temp.path(name));
        put("kunden.dbf", old_table);
        put("kunden.fpt", old_memo);
        put("kunden.DBO", "earlier backup");
        rec.boxes.clear();
        open_ctest();
        int seen = 0;
        // Set after the table is open, so that only the rescue's own file operations are counted.
        files::set_fault_hook(refusing_swap_step(n, EACCES, &seen));
        const int result = tavolix::rescue_run(path, log_path(tavolix::kRescueLog));
        // Taken off at once, so the checks and the next round's preparation run without faults and
        // nothing touches the counter once it is gone.
        files::set_fault_hook(nullptr);
        // Fewer steps seen than n means nothing was refused: the swap makes nine, so at n = 10 the
        // counter stops at 9 and the rescue succeeds.
        if (seen < n) {
            EXPECT_EQ(result, 1);
            // Three old files linked, two again on their way to the backups,
            // two renames to the backups, two of the fresh files in.
            EXPECT_EQ(n, 10);
            break;
        }
        EXPECT_EQ(result, -1);
        const std::string log = log_of(tavolix::kRescueLog);
        const size_t at = log.find("Umbenennender Dateien misslungen\r\n");
        ASSERT_NE(at, std::string::npos) << log;
        // The search starts at the heading, so the reason has to come after it in the log.
        EXPECT_NE(log.find(std::strerror(EACCES), at), std::string::npos) << log;
        EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{
                                 {"Umbenennender Dateien misslungen", 4114, "Tavolix", 60000}}));
        EXPECT_EQ(get("kunden.dbf"), old_table);
        EXPECT_EQ(get("kunden.fpt"), old_memo);
        // The backup of an earlier run has to be back under its name, even when the refused step
        // came after it was replaced.
        EXPECT_EQ(get("kunden.DBO"), "earlier backup");
        EXPECT_FALSE(on_disk("kunden.FPO"));
        // With the undo complete, the swap's record has to go too; if it stayed, the next opening
        // could take the swap up again.
        EXPECT_FALSE(on_disk(".kunden.dbf.install"));
        EXPECT_TRUE(on_disk("kunden_New.DBF"));
        EXPECT_TRUE(on_disk("kunden_New.FPT"));
        EXPECT_EQ(ctest().path(), path);
        EXPECT_EQ(ctest().record_count(), kRecords);
    }
}

TEST_F(RecordRuns, AnUndoThatFailsTooIsLoggedWithItsReasonAndTheSwapFinishedOnOpen) {
    // The fresh memo cannot move in (the eighth step: the old pair linked,
    // each backup's link and rename, the fresh table in), and the undo cannot
    // give the old table its name back (the tenth: the fresh table out, then
    // the link back in).
    int seen = 0;
    auto refuse_memo = refusing_swap_step(8, EACCES, &seen);
    // The inner hook is asked first about each attempt because it does the counting. Once it has
    // refused step 8 the count goes on through the undo, and at 10 the link fails with EIO, while
    // operations of other kinds still pass.
    files::set_fault_hook([&](const files::Attempt& a) {
        const int refused = refuse_memo(a);
        return refused ? refused : seen == 10 && a.operation == files::Operation::Link ? EIO : 0;
    });
    EXPECT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), -1);
    files::set_fault_hook(nullptr);
    const std::string log = log_of(tavolix::kRescueLog);
    const size_t at = log.find("Umbenennender Dateien misslungen\r\n");
    ASSERT_NE(at, std::string::npos) << log;
    // Each search starts where the last one ended, which fixes the order in the log: heading,
    // reason for the refused step, reason for the failed undo.
    const size_t refusal = log.find(std::strerror(EACCES), at);
    ASSERT_NE(refusal, std::string::npos) << log;
    const size_t undo = log.find(std::strerror(EIO), refusal);
    ASSERT_NE(undo, std::string::npos) << log;
    EXPECT_NE(log.find("linking to " + path, refusal), std::string::npos) << log;
    // The swap's record stayed; opening the table again finished the swap,
    // and the next log says so.
    EXPECT_EQ(ctest().path(), path);
    EXPECT_EQ(ctest().record_count(), kRecords);
    EXPECT_FALSE(on_disk(".kunden.dbf.install"));
    EXPECT_TRUE(on_disk("kunden.DBO"));
    EXPECT_TRUE(on_disk("kunden.FPO"));
    // The swap was completed, not taken back: the fresh table has left its working name and the
    // old files are the backups.
    EXPECT_FALSE(on_disk("kunden_New.DBF"));
    // The note about the finished swap goes into whichever log is begun next, directly after its
    // first line; here that is a different log from the one the rescue wrote.
    tavolix::log_begin(log_path(tavolix::kBlankingLog), "first");
    EXPECT_EQ(log_of(tavolix::kBlankingLog),
              "first\r\nUnterbrochenes Ersetzen von " + path + " abgeschlossen\r\n");
}

TEST_F(RecordRuns, LeftoversOfAnInterruptedRescueNeverBlockTheNext) {
    put("kunden.DBO", "earlier backup");
    // Files under the working names of a swap, as a run that was cut off might leave them.
    put("kunden_Alt.DBO", "left over");
    put("kunden_Alt.FPO", "left over");
    put(".kunden.dbf_000000001", "left over");
    EXPECT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), 1);
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(ctest().path(), path);
    EXPECT_EQ(ctest().record_count(), kRecords);
    EXPECT_NE(get("kunden.DBO"), "earlier backup");
    // The leftover keeps its content: the run gets by without overwriting or removing it.
    EXPECT_EQ(get("kunden_Alt.DBO"), "left over");
}

TEST_F(RecordRuns, AFailedRescueBeforeTheSwapLeavesTheTableOpenAndUntouched) {
    // The fresh table's name is taken by a folder: creating it fails.
    std::filesystem::create_directory(temp.path("kunden_New.DBF"));
    const std::string old_table = get("kunden.dbf");
    EXPECT_EQ(tavolix::rescue_run(path, log_path(tavolix::kRescueLog)), -1);
    const std::string log = log_of(tavolix::kRescueLog);
    EXPECT_EQ(log.substr(0, first_line("Repariere Datensätze in ").size()),
              first_line("Repariere Datensätze in "));
    // This failure comes before the swap, so the log has the error number and the reason instead
    // of the heading about renaming.
    EXPECT_NE(log.find("\r\nFehler 1105\r\nError writing to file \"" + temp.path("kunden_New.DBF") +
                       "\": " + std::strerror(EISDIR) + ".\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(get("kunden.dbf"), old_table);
    EXPECT_EQ(ctest().path(), path);
    // The failed run must not leave a work area open under the alias newfile.
    EXPECT_EQ(session().area_of("newfile"), 0);
}

// Progress every hundredth record, and window events once per record.
using Run = int (*)(std::string_view, std::string_view);

// The two repair runs take the same arguments, the table's path and then the log's, so one test
// body serves both.
struct RunCase {
    const char* name;
    Run run;
    const char* log;
};

class LongRuns : public tavolix_test::TableCopyTest,
                 public ::testing::WithParamInterface<RunCase> {};

TEST_P(LongRuns, ShowProgressAt100And200AndLetEventsRunPerRecord) {
    const std::string path = temp.path("lang.dbf");
    // With 250 undamaged records the hundreds fall at 100 and 200, and the end at 250 gets no
    // message of its own.
    tavolix_test::make_memo_table(path, 250);
    session().use({path, "ctest", 1, true, false});
    ui::GTestResponder responder;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // An interval of 0 makes the timer fire whenever events are processed, so ticks counts how
    // often the run lets them through.
    timer.start(0);
    EXPECT_EQ(GetParam().run(path, temp.path(GetParam().log)), 0);
    timer.stop();
    EXPECT_EQ(responder.texts(ui::DialogKind::Wait),
              (std::vector<std::string>{"       100 / 250", "       200 / 250"}));
    for (const ui::DialogRequest& w : responder.seen(ui::DialogKind::Wait))
        EXPECT_EQ(w.timeout_ms, -1) << "shown without waiting";
    // A lower bound only: one round of events per record gives 250, and additional rounds do no
    // harm.
    EXPECT_GE(ticks, 250);
    EXPECT_EQ(get(GetParam().log), "Repariere Datensätze in " + path + "\r\n");
    EXPECT_EQ(session().table(1)->record_count(), 250u);
}

[[maybe_unused]] void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LongRuns,
    ::testing::Values(RunCase{"Blanking", tavolix::blanking_run, tavolix::kBlankingLog},
                      RunCase{"Rescue", tavolix::rescue_run, tavolix::kRescueLog}),
    test_cases::by_name);

}  // namespace
