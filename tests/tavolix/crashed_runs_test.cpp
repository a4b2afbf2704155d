// The rescue run and the blanking run stopped as a crash would at each step
// of putting their files in place (and once while writing the new ones), on a
// table with damaged memos and the backups of an earlier rescue: the table
// opened again holds its old files or the run's, whole, with nothing hidden
// or temporary left beside them, and the next log says what was finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/files/fault_seam.h"
#include "platform/files/install.h"
#include "platform/runtime/error.h"
#include "tavolix/blanking_run.h"
#include "tavolix/header_check.h"
#include "tavolix/log_file.h"
#include "tavolix/rescue_run.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"
#include "tests/tavolix/memo_table.h"
#include "tests/tavolix/table_copies.h"

namespace {

using Run = int (*)(std::string_view, std::string_view);

struct CrashCase {
    const char* name;
    Run run;
    const char* log;
    bool keeps_backups;  // the run keeps the old pair as .DBO and .FPO
};

[[maybe_unused]] void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

using Folder = std::map<std::string, std::string>;

class CrashedRuns : public tavolix_test::TableCopyTest,
                    public ::testing::WithParamInterface<CrashCase> {
protected:
    void SetUp() override {
        path = temp.path("kunden.dbf");
        tavolix_test::make_memo_table(path, 10);
        tavolix_test::break_memo(path, 4, "NOTES");
        tavolix_test::break_memo(path, 7, "REMARK");
        tavolix_test::mark_deleted(path, 8);
        put("kunden.DBO", "table backup of an earlier rescue");
        put("kunden.FPO", "memo backup of an earlier rescue");
        before = folder();
    }
    // What the clean-ups of a case did is no business of the next test's log.
    void TearDown() override {
        (void)files::take_cleanups();
        tavolix_test::TableCopyTest::TearDown();
    }

    Folder folder() {
        Folder out;
        for (const auto& e : std::filesystem::directory_iterator(temp.path()))
            out[e.path().filename().string()] = get(e.path().filename().string());
        return out;
    }

    void restore() {
        session().close_all_tables();
        for (const auto& [name, bytes] : folder()) std::filesystem::remove(temp.path(name));
        for (const auto& [name, bytes] : before) put(name, bytes);
    }

    // Runs the case on kunden.dbf open as ctest, the hook in place.
    void run(files::FaultHook hook) {
        session().use({path, "ctest", 1, true, false});
        files::set_fault_hook(std::move(hook));
        (void)rt::error_of([&] { GetParam().run(path, temp.path(GetParam().log)); });
        (void)rt::error_of([&] { session().close_all_tables(); });
        files::set_fault_hook(nullptr);
    }

    // Every field of every record as the engine opens the table again.
    std::string contents() {
        std::string out;
        (void)rt::error_of([&] {
            const int area = session().use({path, "", 0, true, false});
            table::Table& t = *session().table(area);
            for (uint32_t n = 1; n <= t.record_count(); ++n) {
                t.go_to(n);
                out += t.deleted() ? "*" : " ";
                for (size_t i = 0; i < t.header().fields.size(); ++i)
                    out += rt::canonical_text(t.field_at(i)) + "|";
                out += "\n";
            }
            session().close(area);
        });
        return out;
    }

    std::string path;
    Folder before;
};

// Links, renames, removals and the writes of a set's record.
bool install_step(const files::Attempt& a) {
    return a.operation == files::Operation::Link || a.operation == files::Operation::Rename ||
           a.operation == files::Operation::Remove || a.path.ends_with(".install");
}

TEST_P(CrashedRuns, LeaveTheOldFilesOrTheRunsWhole) {
    // Steps are counted from the first set's record on. The blanking run
    // empties damaged memos in place before its pack: the old pair is the one
    // the first set meets.
    int steps = 0, writes = 0;
    Folder old_pair;
    run([&](const files::Attempt& a) {
        if (steps == 0 && a.path.ends_with(".install")) old_pair = folder();
        steps += (steps > 0 || a.path.ends_with(".install")) && install_step(a);
        writes += steps > 0 && a.operation == files::Operation::Write;
        return 0;
    });
    const std::string repaired = contents();
    ASSERT_NE(repaired, "");
    ASSERT_GT(steps, 0);
    for (int n = 0; n <= steps; ++n) {
        SCOPED_TRACE(::testing::Message() << "crash at step " << n << " of " << steps);
        restore();
        int seen = 0, written = 0;
        run([&](const files::Attempt& a) {
            const bool step = (seen > 0 || a.path.ends_with(".install")) && install_step(a);
            seen += step;
            if (n == 0)  // half-way through writing the new files
                return seen > 0 && a.operation == files::Operation::Write && ++written == writes / 2
                           ? files::kCrash
                           : 0;
            return step && seen == n ? files::kCrash : 0;
        });
        const std::string now = contents();  // the engine's open clears what the crash left
        const Folder after = folder();
        for (const auto& [name, bytes] : after) {
            EXPECT_FALSE(name.starts_with(".")) << name;
            EXPECT_FALSE(name.starts_with("_")) << name;
        }
        const bool old = after.at("kunden.dbf") == old_pair.at("kunden.dbf");
        EXPECT_EQ(after.at("kunden.fpt") == old_pair.at("kunden.fpt"), old);
        if (old || !GetParam().keeps_backups) {
            EXPECT_EQ(after.at("kunden.DBO"), before.at("kunden.DBO"));
            EXPECT_EQ(after.at("kunden.FPO"), before.at("kunden.FPO"));
        } else {
            EXPECT_EQ(after.at("kunden.DBO"), old_pair.at("kunden.dbf"));
            EXPECT_EQ(after.at("kunden.FPO"), old_pair.at("kunden.fpt"));
        }
        if (!old) {
            EXPECT_EQ(now, repaired);  // the memos are the run's
        }
    }
}

TEST_P(CrashedRuns, TheNextLogSaysWhatWasFinished) {
    int seen = 0;
    // The last link or rename of the run: the new pair is half in.
    int last = 0;
    run([&](const files::Attempt& a) {
        last += a.operation == files::Operation::Rename;
        return 0;
    });
    restore();
    run([&](const files::Attempt& a) {
        return a.operation == files::Operation::Rename && ++seen == last ? files::kCrash : 0;
    });
    (void)files::take_cleanups();
    tavolix::log_begin(temp.path("next.txt"), "next");  // nothing cleared yet
    EXPECT_EQ(get("next.txt"), "next\r\n");
    const std::string cleared = contents();
    ASSERT_NE(cleared, "");
    tavolix::log_begin(temp.path("next.txt"), "next");
    EXPECT_EQ(get("next.txt"),
              "next\r\nUnterbrochenes Ersetzen von " + path + " abgeschlossen\r\n");
}

// Where the folder holds no second names, the old table is moved aside
// before the fresh one takes its name: the tool's header check, its first
// look at the table, finds the swap cut short there and finishes it.
TEST_P(CrashedRuns, TheHeaderCheckFindsTheTableOfASwapCutShortWithoutLinks) {
    bool table_aside = false;
    run([&](const files::Attempt& a) {
        if (a.operation == files::Operation::Link) return EPERM;
        table_aside = table_aside || (a.operation == files::Operation::Rename && a.path == path &&
                                      a.to.find("/.kunden.dbf_") != std::string::npos);
        return table_aside && a.operation == files::Operation::Rename && a.path != path
                   ? files::kCrash
                   : 0;
    });
    ASSERT_TRUE(table_aside);
    EXPECT_FALSE(std::filesystem::exists(path));
    ui::GTestResponder responder;
    responder.answer_with(ui::neutral_answer);
    EXPECT_EQ(tavolix::DBF_status(path), 1);
    EXPECT_NE(contents(), "");
    for (const auto& [name, bytes] : folder()) EXPECT_FALSE(name.starts_with(".")) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CrashedRuns,
    ::testing::Values(CrashCase{"Rescue", tavolix::rescue_run, tavolix::kRescueLog, true},
                      CrashCase{"Blanking", tavolix::blanking_run, tavolix::kBlankingLog, false}),
    test_cases::by_name);

}  // namespace
