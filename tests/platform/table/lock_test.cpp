// Another process holding a table: exclusive and shared opens, record and
// file locks tried for the reprocess time.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine_test_support.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace {

using table_test::error_of;

// Sets a table session against a second process that holds the same copied file, and compares the
// error number of each open or lock with the expected one, 0 standing for success. The first test
// runs through the open modes; the others open shared while the other process holds record 3. The
// last also measures wall time and processor time around a wait. Each test makes its own session
// current, so it has to hand back to the default session before that local one is destroyed.
struct HoldCase {
    bool other_exclusive;
    bool we_exclusive;
    int error;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.other_exclusive, c.we_exclusive, c.error);
}

class HeldByAnother : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldByAnother, OpenGivesTheRightNumber) {
    const HoldCase& c = GetParam();
    test_files::TempDir dir;
    std::string path = dir.copy_fixture("customers.dbf");
    // The other process must hold the table before our open. Declared after dir, it is also
    // destroyed before the directory is.
    test_process::HoldingProcess other(path, c.other_exclusive);
    table::Session s;
    s.make_current();
    EXPECT_EQ(error_of([&] { s.use({path, "ctest", 0, c.we_exclusive, false}); }), c.error);
    table::Session::default_session().make_current();
}

// The number follows what we asked for: a refused exclusive open gives 1705, a refused shared one
// 108. Only shared against shared opens.
INSTANTIATE_TEST_SUITE_P(Modes, HeldByAnother,
                         ::testing::Values(HoldCase{true, false, 108}, HoldCase{true, true, 1705},
                                           HoldCase{false, true, 1705}, HoldCase{false, false, 0}));

TEST(SharedUse, RecordAndFileLocksExcludeTheOtherProcess) {
    test_files::TempDir dir;
    std::string path = dir.copy_fixture("customers.dbf");
    test_process::HoldingProcess other(path, false, 3);
    table::Session s;
    s.make_current();
    s.use({path, "ctest", 0, false, false});
    table::Table* t = s.table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(error_of([&] { t->lock_record(3); }), 109);
    t->go_to(3);
    // No lock is taken explicitly here, yet the write to record 3 is refused with the same 109 as
    // lock_record.
    EXPECT_EQ(error_of([&] { t->replace("CITY", rt::Value("Bern")); }), 109);
    // One record held elsewhere is enough to refuse the whole file, with 108 instead of the
    // record's 109.
    EXPECT_EQ(error_of([&] { t->lock_file(); }), 108);
    t->go_to(4);
    EXPECT_EQ(error_of([&] { t->replace("CITY", rt::Value("Bern")); }), 0);
    EXPECT_EQ(error_of([&] { t->lock_record(5); }), 0);
    EXPECT_EQ(error_of([&] { t->append_blank(); }), 0);
    EXPECT_EQ(t->record_count(), 31u);
    table::Session::default_session().make_current();
}

double cpu_seconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A lock another process holds is tried for the reprocess time, sleeping.
TEST(SharedUse, ALockHeldElsewhereIsTriedForTheReprocessTimeWithoutSpinning) {
    test_files::TempDir dir;
    std::string path = dir.copy_fixture("customers.dbf");
    table::Session s;
    s.make_current();
    s.settings().reprocess = 0.4;
    {
        test_process::HoldingProcess other(path, false, 3);
        s.use({path, "ctest", 0, false, false});
        table::Table* t = s.table();
        ASSERT_NE(t, nullptr);
        const auto start = std::chrono::steady_clock::now();
        const double cpu = cpu_seconds();
        EXPECT_EQ(error_of([&] { t->lock_record(3); }), 109);
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(waited, 0.4);
        EXPECT_LT(waited, 10.0);  // bounded; a loaded machine may be slow to wake it
        // The wait lasts at least 0.4 s, so a loop polling without sleep would use about that much
        // processor time and exceed 0.2.
        EXPECT_LT(cpu_seconds() - cpu, 0.2);
    }
    // A lock let go during the wait is taken.
    s.settings().reprocess = 5;
    s.close();
    // Held by pointer so that the thread below can end the hold in the middle of our wait.
    auto other = std::make_unique<test_process::HoldingProcess>(path, false, 3);
    s.use({path, "ctest", 0, false, false});
    ASSERT_NE(s.table(), nullptr);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.reset();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(error_of([&] { s.table()->lock_record(3); }), 0);
    // The hold ends after about 0.2 s. Staying under 3 s shows that the lock was taken well before
    // the 5 s limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    release.join();
    s.settings().reprocess = 0;
    s.close();
    table::Session::default_session().make_current();
}

}  // namespace
