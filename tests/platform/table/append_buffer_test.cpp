// Appends held in memory by an exclusive table: what a crash part-way leaves,
// failures of the deferred writes at flush and close, reads of records not yet
// written, and a second process watching a shared table while it grows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine_test_support.h"
#include "platform/table/session.h"
#include "tests/platform/files/fault_plan.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

constexpr uint32_t kFixtureRecords = 30;

std::string notes_of(uint32_t n) {
    return "note " + std::to_string(n) + " " + std::string(300 + n % 50, char('a' + n % 26));
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::unique_ptr<table::Table> open_table(const std::string& path, bool exclusive) {
    auto t = table::Table::open(path, table::OpenOptions{exclusive, 3, false});
    auto* ok = std::get_if<std::unique_ptr<table::Table>>(&t);
    return ok ? std::move(*ok) : nullptr;
}

// Appends records kFixtureRecords + 1 .. last with a name and a memo each.
void append_until(table::Table& t, uint32_t last) {
    rt::Object o;
    o.add_property("NAME");
    o.add_property("NOTES");
    for (uint32_t n = t.record_count() + 1; n <= last; ++n) {
        o.set_property("NAME", rt::Value("Kunde " + std::to_string(n)));
        o.set_property("NOTES", rt::Value(notes_of(n)));
        t.insert_from(o);
    }
}

// Runs body in a child process and gives its exit status.
int in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the table with the count check on; every record it counts must read
// whole, the appended ones with their memo. Gives the count.
uint32_t check_table(const std::string& path) {
    auto t = open_table(path, true);
    EXPECT_NE(t, nullptr) << "the count does not match the file";
    if (!t) return 0;
    const uint32_t count = t->record_count();
    for (uint32_t n = kFixtureRecords + 1; n <= count; ++n) {
        t->go_to(n);
        EXPECT_EQ(trimmed(t->field("NAME").as_text()), "Kunde " + std::to_string(n)) << n;
        EXPECT_EQ(t->field("NOTES").as_text(), notes_of(n)) << n;
    }
    return count;
}

class AppendBuffer : public ::testing::Test {
protected:
    test_files::TempDir dir;
    std::string path = dir.copy_fixture("customers.dbf");
};

TEST_F(AppendBuffer, HeldRecordsReadBackAndReachTheFileAtFlush) {
    auto t = open_table(path, true);
    ASSERT_NE(t, nullptr);
    const std::string before = test_files::read_bytes(path);
    append_until(*t, 40);
    const std::string held = test_files::read_bytes(path);
    EXPECT_EQ(held.size(), before.size());  // no record written yet
    EXPECT_EQ(held[4], before[4]);
    t->go_to(35);
    EXPECT_EQ(t->field("NOTES").as_text(), notes_of(35));
    EXPECT_EQ(t->record_count(), 40u);
    ASSERT_TRUE(t->flush());
    const table::Header& h = t->header();
    const std::string after = test_files::read_bytes(path);
    EXPECT_EQ(after.size(), h.header_length + 40u * h.record_length + 1);
    EXPECT_EQ(after.back(), '\x1A');
    EXPECT_EQ(uint8_t(after[4]), 40);
    t.reset();
    EXPECT_EQ(check_table(path), 40u);
}

TEST_F(AppendBuffer, AReplaceOfAHeldRecordWritesItFirst) {
    auto t = open_table(path, true);
    ASSERT_NE(t, nullptr);
    append_until(*t, 33);
    ASSERT_TRUE(t->replace("CITY", rt::Value("Bern")));
    const table::Header& h = t->header();
    EXPECT_EQ(test_files::read_bytes(path).size(), h.header_length + 33u * h.record_length + 1);
    EXPECT_TRUE(t->close());
    auto again = open_table(path, true);
    ASSERT_NE(again, nullptr);
    again->go_to(33);
    EXPECT_EQ(trimmed(again->field("CITY").as_text()), "Bern");
    EXPECT_EQ(again->field("NOTES").as_text(), notes_of(33));
}

// A crash (the process ends without closing) before and after the held
// records fill a piece: the table opens with its count check and holds a
// whole prefix of the appends.
class CrashPartWay : public AppendBuffer, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(CrashPartWay, LeavesACountThatTheFileHolds) {
    const uint32_t last = GetParam();
    EXPECT_EQ(in_child([&] {
                  auto t = open_table(path, true);
                  if (!t) return 1;
                  append_until(*t, last);
                  ::_exit(t->record_count() == last ? 0 : 2);  // no close: a crash
              }),
              0);
    const uint32_t count = check_table(path);
    EXPECT_GE(count, kFixtureRecords);
    EXPECT_LE(count, last);
    if (last > 6000) {
        EXPECT_GT(count, kFixtureRecords);  // pieces went out on the way
    }
}

INSTANTIATE_TEST_SUITE_P(Appends, CrashPartWay, ::testing::Values(35u, 8000u));

// The disk refuses the deferred writes after their space was reserved:
// flush or close raises 56 naming the lost appends, and the files keep the
// records the count covers.
struct DeferredFailure {
    const char* name;
    std::function<bool(table::Table&)> finish;
};

class FailedDeferredWrite : public AppendBuffer,
                            public ::testing::WithParamInterface<DeferredFailure> {};

TEST_P(FailedDeferredWrite, RaisesDiskFullAndKeepsTheWrittenCount) {
    const std::string before = test_files::read_bytes(path);
    {
        auto t = open_table(path, true);
        ASSERT_NE(t, nullptr);
        append_until(*t, 45);
        files_test::FaultPlan full_disk(
            {{files::Operation::Write, 0, ENOSPC, "customers.dbf", int64_t(before.size())}});
        rt::Error error;
        EXPECT_EQ(error_of([&] { GetParam().finish(*t); }, &error), 56);
        EXPECT_NE(error.message.find("15 appended records"), std::string::npos) << error.message;
        EXPECT_NE(error.message.find(std::strerror(ENOSPC)), std::string::npos) << error.message;
    }
    EXPECT_EQ(check_table(path), kFixtureRecords);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailedDeferredWrite,
    ::testing::Values(DeferredFailure{"Flush", [](table::Table& t) { return t.flush(); }},
                      DeferredFailure{"Close", [](table::Table& t) { return t.close(); }},
                      DeferredFailure{"Navigation", [](table::Table& t) { return t.go_top(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppendBuffer, AFullDiskAtAMemoBlockWritesTheHeldAppendsFirst) {
    const std::string memo = dir.path("customers.fpt");
    {
        // Room for a few memos past the fixture's memo file only.
        const int64_t room = int64_t(test_files::read_bytes(memo).size()) + 2000;
        files_test::FaultPlan full_disk(
            {{files::Operation::Reserve, 0, ENOSPC, "customers.fpt", room},
             {files::Operation::Write, 0, ENOSPC, "customers.fpt", room}});
        auto t = open_table(path, true);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(error_of([&] { append_until(*t, 60); }), 56);
    }
    const uint32_t count = check_table(path);
    EXPECT_GT(count, kFixtureRecords);  // the appends before the failing one stay
    EXPECT_LT(count, 60u);
}

// Shared use writes at once: another process, started before this one
// opens the table, sees every append with its memo while the table stays open.
TEST_F(AppendBuffer, ASharedTableShowsEachAppendToAnotherProcess) {
    int ask[2], answer[2];
    ASSERT_EQ(::pipe(ask), 0);
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ask[1]);
        ::close(answer[0]);
        uint32_t last = 0;
        while (::read(ask[0], &last, sizeof last) == sizeof last) {
            auto other = open_table(path, false);
            char seen = other && other->record_count() == last && other->go_to(last) &&
                        other->field("NOTES").as_text() == notes_of(last);
            if (::write(answer[1], &seen, 1) != 1) break;
        }
        ::_exit(0);
    }
    ::close(ask[0]);
    ::close(answer[1]);
    auto t = open_table(path, false);
    ASSERT_NE(t, nullptr);
    for (uint32_t last = kFixtureRecords + 1; last <= kFixtureRecords + 4; ++last) {
        append_until(*t, last);
        char seen = 0;
        ASSERT_EQ(::write(ask[1], &last, sizeof last), ssize_t(sizeof last));
        ASSERT_EQ(::read(answer[0], &seen, 1), 1);
        EXPECT_TRUE(seen) << last;
    }
    ::close(ask[1]);
    int status = -1;
    ::waitpid(pid, &status, 0);
    ::close(answer[0]);
}

}  // namespace

// Closing the work area reports a failed deferred write too, and frees the area.
TEST_F(AppendBuffer, ASessionCloseReportsTheLostAppends) {
    const std::string before = test_files::read_bytes(path);
    {
        table::Session s;
        const int area = s.use({path, "", 0, true, false});
        ASSERT_NE(area, 0);
        append_until(*s.table(area), 45);
        files_test::FaultPlan full_disk(
            {{files::Operation::Write, 0, ENOSPC, "customers.dbf", int64_t(before.size())}});
        EXPECT_EQ(error_of([&] { s.close(area); }), 56);
        EXPECT_EQ(s.table(area), nullptr);
    }
    EXPECT_EQ(check_table(path), kFixtureRecords);
}

// Two processes writing memos into one shared table never share blocks: each
// takes the next free block from the file under the memo header's lock.
TEST_F(AppendBuffer, TwoSharedWritersKeepTheirMemosApart) {
    auto writer = [&](uint32_t first, uint32_t last, char mark) {
        return in_child([&] {
            auto t = open_table(path, false);
            if (!t) return 1;
            for (int round = 0; round < 20; ++round) {
                for (uint32_t n = first; n <= last; ++n) {
                    t->go_to(n);
                    if (!t->lock_record(n)) return 2;
                    t->replace("NOTES", rt::Value(std::string(200 + round, mark) + notes_of(n)));
                    t->unlock_all();
                }
            }
            return 0;
        });
    };
    const pid_t other = ::fork();
    if (other == 0) ::_exit(writer(16, 30, 'B'));
    EXPECT_EQ(writer(1, 15, 'A'), 0);
    int status = -1;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto t = open_table(path, true);
    ASSERT_NE(t, nullptr);
    for (uint32_t n = 1; n <= kFixtureRecords; ++n) {
        t->go_to(n);
        EXPECT_EQ(t->field("NOTES").as_text(), std::string(219, n <= 15 ? 'A' : 'B') + notes_of(n))
            << n;
    }
}
