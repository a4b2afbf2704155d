// Several processes appending to and replacing in one shared table with
// several tags (and an old non-compact IDX): every append counted, every tag
// true afterwards, no writer refused; and a writer killed in the middle of
// its changes leaves a table that opens, with any tag it left wrong named, or
// one whose count the repair mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <thread>

#include "engine_test_support.h"
#include "tests/platform/table/shared_table.h"

namespace {

using shared_table::kFirstRecords;
using shared_table::make_table;

std::unique_ptr<test_process::TableProcess> start_writer(const std::string& path, int writer,
                                                         std::chrono::milliseconds time) {
    auto other = shared_table::open_other(path);
    shared_table::start_writing(*other, writer, time);
    return other;
}

struct WritersCase {
    int writers;
    bool old_idx;  // an old non-compact IDX open beside the tags
};

class SharedWriters : public ::testing::TestWithParam<WritersCase> {};

TEST_P(SharedWriters, EveryAppendCountsAndEveryTagVerifies) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    const std::string idx = GetParam().old_idx ? shared_table::add_old_idx(dir, path) : "";
    // Every writer opens before any writes, so each starts from the files as made.
    std::vector<std::unique_ptr<test_process::TableProcess>> writers;
    for (int w = 0; w < GetParam().writers; ++w)
        writers.push_back(shared_table::open_other(path, idx));
    for (int w = 0; w < GetParam().writers; ++w)
        shared_table::start_writing(*writers[size_t(w)], w, std::chrono::milliseconds(2500));
    int64_t appends = 0;
    for (auto& w : writers) {
        const std::string got = w->answer();
        ASSERT_FALSE(got.empty());
        ASSERT_TRUE(std::all_of(got.begin(), got.end(), ::isdigit))
            << "a writer was refused: " << got;
        EXPECT_GT(std::stoll(got), 0);
        appends += std::stoll(got);
        EXPECT_EQ(w->finish(), 0);
    }
    table::Session s;
    s.make_current();
    rt::TryScope scope;
    try {
        s.use({path, "", 0, true, false});
        if (!idx.empty()) {
            EXPECT_TRUE(s.table()->open_index(idx));
        }
    } catch (const rt::RuntimeError& e) {
        FAIL() << e.number() << " " << e.error().message;
    }
    EXPECT_EQ(s.table()->record_count(), kFirstRecords + appends);
    const auto problems = s.table()->verify_indexes();
    EXPECT_TRUE(problems.empty()) << problems.front();
    s.close();
    table::Session::default_session().make_current();
}

INSTANTIATE_TEST_SUITE_P(Writers, SharedWriters,
                         ::testing::Values(WritersCase{2, false}, WritersCase{4, false},
                                           WritersCase{2, true}, WritersCase{4, true}));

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
