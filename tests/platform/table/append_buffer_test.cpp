// Appends held in memory by an exclusive table: what a crash part-way leaves,
// failures of the deferred writes at flush and close, reads of records not yet
// written, and a second process watching a shared table while it grows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "engine_test_support.h"
#include "platform/table/session.h"
#include "tests/platform/files/fault_plan.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace {

using table_test::error_of;

constexpr uint32_t kFixtureRecords = 30;

std::string notes_of(uint32_t n) {
    return "note " + std::to_string(n) + " " + std::string(300 + n % 50, char('a' + n % 26));
}

std::string name_of(uint32_t n) {
    return "Kunde " + std::to_string(n);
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
        o.set_property("NAME", rt::Value(name_of(n)));
        o.set_property("NOTES", rt::Value(notes_of(n)));
        t.insert_from(o);
    }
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
        EXPECT_EQ(trimmed(t->field("NAME").as_text()), name_of(n)) << n;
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
    const std::string script = dir.path("appends.txt");
    {
        std::ofstream out(script);
        for (uint32_t n = kFixtureRecords + 1; n <= last; ++n)
            out << "insert NAME\t" << name_of(n) << "\tNOTES\t" << notes_of(n) << '\n';
    }
    test_process::TableProcess other;
    ASSERT_EQ(other.ask("open exclusive " + path), "ok");
    ASSERT_EQ(other.ask("run " + script), "ok");
    ASSERT_EQ(other.ask("count"), std::to_string(last));
    ASSERT_TRUE(other.send("crash"));
    EXPECT_EQ(other.finish(), 0);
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

void PrintTo(const DeferredFailure& c, std::ostream* os) {
    test_cases::print_fields(os, c.name);
}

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
    test_cases::by_name);

// With a tag open the appends and their keys are held together; when the
// disk refuses the records, the keys of the lost appends leave the tag too.
TEST_F(AppendBuffer, AFailedDeferredWriteTakesTheKeysOfTheLostAppendsAway) {
    {
        auto t = open_table(path, true);
        ASSERT_NE(t, nullptr);
        table::IndexRequest r;
        r.expression = "NAME";
        r.tag = "NAME";
        ASSERT_TRUE(t->index_on(r));
        const std::string before = test_files::read_bytes(path);
        const std::string cdx = test_files::read_bytes(dir.path("customers.cdx"));
        append_until(*t, 45);
        EXPECT_EQ(test_files::read_bytes(path).size(), before.size());  // no record written yet
        EXPECT_TRUE(test_files::read_bytes(dir.path("customers.cdx")) == cdx);
        {
            files_test::FaultPlan full_disk(
                {{files::Operation::Write, 0, ENOSPC, "customers.dbf", int64_t(before.size())}});
            EXPECT_EQ(error_of([&] { t->flush(); }), 56);
        }
        EXPECT_EQ(t->record_count(), kFixtureRecords);
        const auto problems = t->verify_indexes();
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    EXPECT_EQ(check_table(path), kFixtureRecords);
}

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
    test_process::TableProcess other;
    auto t = open_table(path, false);
    ASSERT_NE(t, nullptr);
    for (uint32_t last = kFixtureRecords + 1; last <= kFixtureRecords + 4; ++last) {
        append_until(*t, last);
        SCOPED_TRACE(last);
        ASSERT_EQ(other.ask("open shared " + path), "ok");
        EXPECT_EQ(other.ask("count"), std::to_string(last));
        EXPECT_EQ(other.ask("go " + std::to_string(last)), "ok");
        EXPECT_EQ(other.ask("get NOTES"), notes_of(last));
        EXPECT_EQ(other.ask("close"), "ok");
    }
    EXPECT_EQ(other.finish(), 0);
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
    const auto notes = [](uint32_t n, int round, char mark) {
        return std::string(200 + round, mark) + notes_of(n);
    };
    // The other process writes records 16 to 30 while this one writes 1 to 15.
    const std::string script = dir.path("writes.txt");
    {
        std::ofstream out(script);
        for (int round = 0; round < 20; ++round)
            for (uint32_t n = 16; n <= 30; ++n)
                out << "go " << n << "\nlock " << n << "\nreplace NOTES " << notes(n, round, 'B')
                    << "\nunlock\n";
    }
    test_process::TableProcess other;
    ASSERT_EQ(other.ask("open shared " + path), "ok");
    {
        auto ours = open_table(path, false);
        ASSERT_NE(ours, nullptr);
        ASSERT_TRUE(other.send("run " + script));
        for (int round = 0; round < 20; ++round) {
            for (uint32_t n = 1; n <= 15; ++n) {
                ours->go_to(n);
                ASSERT_TRUE(ours->lock_record(n)) << n;
                ours->replace("NOTES", rt::Value(notes(n, round, 'A')));
                ours->unlock_all();
            }
        }
        EXPECT_EQ(other.answer(), "ok");
    }
    EXPECT_EQ(other.finish(), 0);

    auto t = open_table(path, true);
    ASSERT_NE(t, nullptr);
    for (uint32_t n = 1; n <= kFixtureRecords; ++n) {
        t->go_to(n);
        EXPECT_EQ(t->field("NOTES").as_text(), std::string(219, n <= 15 ? 'A' : 'B') + notes_of(n))
            << n;
    }
}
