// An old non-compact IDX in shared use: each process's change starts from
// the keys another process wrote, and a reader sees them, whichever process
// changes the file first (the first change leaves it a compact IDX).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "tests/platform/table/shared_table.h"

namespace {

using shared_table::kFirstRecords;

struct Opened {
    test_files::TempDir dir;
    std::string path, idx;
    table::Session session;
    table::Table* table = nullptr;

    explicit Opened(bool exclusive) {
        path = shared_table::make_table(dir);
        idx = shared_table::add_old_idx(dir, path);
        session.make_current();
        session.use({path, "", 0, exclusive, false});
        table = session.table();
        EXPECT_TRUE(table->open_index(idx));
    }
    ~Opened() {
        session.close();
        table::Session::default_session().make_current();
    }

    // Closed here, the files as a fresh shared open finds them: the count,
    // and the problems of every tag.
    std::vector<std::string> close_and_verify(uint32_t count) {
        session.close();
        table::Session s;
        s.make_current();
        s.use({path, "", 0, false, false});
        EXPECT_TRUE(s.table()->open_index(idx));
        EXPECT_EQ(s.table()->record_count(), count);
        auto problems = s.table()->verify_indexes();
        s.close();
        session.make_current();
        return problems;
    }
};

// Step i appends a record keyed "k<i>" and gives record i the key "r<i>".
void change_here(table::Table& t, int i) {
    EXPECT_TRUE(t.append_blank());
    EXPECT_TRUE(t.replace("NAME", rt::Value("k" + std::to_string(i))));
    EXPECT_TRUE(t.go_to(uint32_t(i)));
    EXPECT_TRUE(t.replace("NAME", rt::Value("r" + std::to_string(i))));
}

void change_there(test_process::TableProcess& other, int i) {
    EXPECT_EQ(other.ask("insert NAME\tk" + std::to_string(i)), "ok");
    EXPECT_EQ(other.ask("go " + std::to_string(i)), "ok");
    EXPECT_EQ(other.ask("replace NAME r" + std::to_string(i)), "ok");
}

class TakingTurns : public ::testing::TestWithParam<std::string> {};

// 'h' a change here, 'o' one in the other process.
TEST_P(TakingTurns, EveryKeyOfBothProcessesIsInTheFile) {
    rt::TryScope scope;
    try {
        Opened here(false);
        auto other = shared_table::open_other(here.path, here.idx);
        const std::string turns = GetParam();
        for (size_t i = 0; i < turns.size(); ++i) {
            if (turns[i] == 'h')
                change_here(*here.table, int(i) + 1);
            else
                change_there(*other, int(i) + 1);
        }
        EXPECT_EQ(other->finish(), 0);
        ASSERT_TRUE(here.table->set_order("NAMES"));
        for (size_t i = 1; i <= turns.size(); ++i) {
            EXPECT_TRUE(here.table->seek(rt::Value("k" + std::to_string(i))));
            EXPECT_TRUE(here.table->found()) << "k" << i;
            EXPECT_EQ(here.table->recno(), kFirstRecords + i);
            EXPECT_TRUE(here.table->seek(rt::Value("r" + std::to_string(i))));
            EXPECT_EQ(here.table->recno(), i);
        }
        const auto problems = here.close_and_verify(kFirstRecords + uint32_t(turns.size()));
        EXPECT_TRUE(problems.empty()) << problems.front();
    } catch (const rt::RuntimeError& e) {
        FAIL() << e.number() << " " << e.error().message;
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TakingTurns, ::testing::Values("oh", "ho", "ohoh", "hhoo", "oohh"));

TEST(OldIdxReader, SeesTheKeysAnotherProcessWrote) {
    rt::TryScope scope;
    try {
        Opened here(false);
        ASSERT_TRUE(here.table->set_order("NAMES"));
        auto other = shared_table::open_other(here.path, here.idx);
        // The first change leaves the file compact, the second changes its pages.
        EXPECT_EQ(other->ask("insert NAME\tzz"), "ok");
        EXPECT_TRUE(here.table->seek(rt::Value("zz")));
        EXPECT_TRUE(here.table->found());
        EXPECT_EQ(here.table->recno(), kFirstRecords + 1);
        EXPECT_EQ(other->ask("go 1"), "ok");
        EXPECT_EQ(other->ask("replace NAME aa"), "ok");
        EXPECT_TRUE(here.table->seek(rt::Value("aa")));
        EXPECT_TRUE(here.table->found());
        EXPECT_EQ(here.table->recno(), 1u);
        uint32_t walked = 0;
        EXPECT_TRUE(here.table->go_top());
        for (; !here.table->eof(); here.table->skip()) ++walked;
        EXPECT_EQ(walked, kFirstRecords + 1);
        EXPECT_EQ(other->finish(), 0);
    } catch (const rt::RuntimeError& e) {
        FAIL() << e.number() << " " << e.error().message;
    }
}

TEST(OldIdxExclusive, AChangeIsInTheFile) {
    rt::TryScope scope;
    try {
        Opened here(true);
        change_here(*here.table, 1);
        EXPECT_TRUE(here.table->verify_indexes().empty());
        const auto problems = here.close_and_verify(kFirstRecords + 1);
        EXPECT_TRUE(problems.empty()) << problems.front();
    } catch (const rt::RuntimeError& e) {
        FAIL() << e.number() << " " << e.error().message;
    }
}

}  // namespace
