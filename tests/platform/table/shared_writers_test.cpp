// Several processes appending to and replacing in one shared table with
// several tags: every append counted, every tag true afterwards, no writer
// refused; and a writer killed in the middle of its changes leaves a table
// that opens, with any tag it left wrong named, or one whose count the
// repair mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <thread>

#include "engine_test_support.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace {

constexpr uint32_t kFirstRecords = 50;

// A table with a plain tag, a unique one and one with a FOR filter.
std::string make_table(const test_files::TempDir& dir) {
    table::Session s;
    s.make_current();
    const std::string path = dir.path("shared.dbf");
    EXPECT_GT(s.create(path, "", {{"NAME", 'C', 10}, {"SERIAL", 'C', 12}}), 0);
    table::Table* t = s.table();
    for (uint32_t n = 1; n <= kFirstRecords; ++n) {
        EXPECT_TRUE(t->append_blank());
        EXPECT_TRUE(t->replace("NAME", rt::Value("n" + std::to_string(n * 37 % 101))));
        EXPECT_TRUE(t->replace("SERIAL", rt::Value("s" + std::to_string(n))));
    }
    for (auto [tag, expression, unique, filter] :
         {std::tuple{"NAME", "NAME", false, ""}, {"SERIAL", "SERIAL", true, ""},
          {"OPEN", "NAME", false, "!DELETED()"}}) {
        table::IndexRequest r;
        r.expression = expression;
        r.tag = tag;
        r.unique = unique;
        r.for_expression = filter;
        EXPECT_TRUE(t->index_on(r));
    }
    s.close();
    table::Session::default_session().make_current();
    return path;
}

// Another process, writing to the table for the given time once told to.
std::unique_ptr<test_process::TableProcess> start_writer(const std::string& path, int writer,
                                                         std::chrono::milliseconds time) {
    auto other = std::make_unique<test_process::TableProcess>();
    EXPECT_EQ(other->ask("open shared " + path), "ok");
    other->send("write " + std::to_string(writer) + " " + std::to_string(time.count()));
    return other;
}

class SharedWriters : public ::testing::TestWithParam<int> {};

TEST_P(SharedWriters, EveryAppendCountsAndEveryTagVerifies) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    std::vector<std::unique_ptr<test_process::TableProcess>> writers;
    for (int w = 0; w < GetParam(); ++w)
        writers.push_back(start_writer(path, w, std::chrono::milliseconds(2500)));
    int64_t appends = 0;
    for (auto& w : writers) {
        const std::string got = w->answer();
        ASSERT_FALSE(got.empty());
        ASSERT_TRUE(std::all_of(got.begin(), got.end(), ::isdigit)) << "a writer was refused: " << got;
        EXPECT_GT(std::stoll(got), 0);
        appends += std::stoll(got);
        EXPECT_EQ(w->finish(), 0);
    }
    table::Session s;
    s.make_current();
    rt::TryScope scope;
    try {
        s.use({path, "", 0, true, false});
    } catch (const rt::RuntimeError& e) {
        FAIL() << e.number() << " " << e.error().message;
    }
    EXPECT_EQ(s.table()->record_count(), kFirstRecords + appends);
    const auto problems = s.table()->verify_indexes();
    EXPECT_TRUE(problems.empty()) << problems.front();
    s.close();
    table::Session::default_session().make_current();
}

INSTANTIATE_TEST_SUITE_P(Writers, SharedWriters, ::testing::Values(2, 4));

// An append writes its record before its count; an open in between must not
// take the table for damaged.
TEST(SharedOpen, DuringAnotherWritersAppendsNeverFindsTheCountWrong) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    std::vector<std::unique_ptr<test_process::TableProcess>> writers;
    for (int w = 0; w < 3; ++w)
        writers.push_back(start_writer(path, w, std::chrono::milliseconds(1500)));
    table::Session s;
    s.make_current();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        auto opened = table::Table::open(path, table::OpenOptions{false});
        if (const auto* fault = std::get_if<rt::Fault>(&opened))
            ADD_FAILURE() << "open " << i << ": " << fault->number << " " << fault->message;
    }
    table::Session::default_session().make_current();
    for (auto& w : writers) {
        const std::string got = w->answer();
        EXPECT_TRUE(std::all_of(got.begin(), got.end(), ::isdigit)) << got;
        EXPECT_EQ(w->finish(), 0);
    }
}

TEST(KilledWriter, LeavesATableThatOpensAndNamesAWrongTag) {
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        test_files::TempDir dir;
        const std::string path = make_table(dir);
        auto writer = start_writer(path, 0, std::chrono::seconds(30));
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + run * 37));
        writer->kill();
        writer->finish();
        table::Session s;
        s.make_current();
        rt::TryScope scope;
        try {
            s.use({path, "", 0, true, false});
            for (const std::string& problem : s.table()->verify_indexes())
                EXPECT_NE(problem.find(" tag "), std::string::npos) << problem;
        } catch (const rt::RuntimeError& e) {
            // Killed between a record and its count, the table is one the repair
            // mends (2091); else only a tag may be wrong, and it is named.
            if (e.number() != 2091) {
                EXPECT_EQ(e.number(), 114) << e.error().message;
                EXPECT_NE(e.error().message.find("shared.cdx"), std::string::npos);
            }
        }
        s.close();
        table::Session::default_session().make_current();
    }
}

}  // namespace
