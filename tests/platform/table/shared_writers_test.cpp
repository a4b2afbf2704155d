// Several processes appending to and replacing in one shared table with
// several tags: every append counted, every tag true afterwards, no writer
// refused; and a writer killed in the middle of its changes leaves a table
// that opens, with any tag it left wrong named.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine_test_support.h"
#include "tests/support/fixture_files.h"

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

// Appends and replaces until the time is up; gives the appends, or -1 with
// the error number on the pipe when one was refused.
[[noreturn]] void write_for(const std::string& path, int writer, std::chrono::milliseconds time,
                            int report) {
    int32_t appends = 0, error = 0;
    {
        rt::TryScope scope;
        try {
            auto opened = table::Table::open(path, table::OpenOptions{false, 3, false});
            if (auto* f = std::get_if<rt::Fault>(&opened)) rt::raise(*f);
            auto& t = std::get<std::unique_ptr<table::Table>>(opened);
            const auto end = std::chrono::steady_clock::now() + time;
            for (int k = 0; std::chrono::steady_clock::now() < end; ++k) {
                t->append_blank();
                t->replace("SERIAL", rt::Value("w" + std::to_string(writer) + "-" +
                                               std::to_string(k)));
                t->replace("NAME", rt::Value("a" + std::to_string((k * 13 + writer) % 97)));
                ++appends;
                t->go_to(1 + uint32_t(k * 7 + writer) % t->record_count());
                t->replace("NAME", rt::Value("r" + std::to_string((k * 11 + writer) % 89)));
                if (k % 5 == 0) t->delete_record();
                if (k % 5 == 2) t->recall();
            }
        } catch (const rt::RuntimeError& e) {
            error = e.number();
        } catch (...) {
            error = -1;
        }
    }
    const int32_t out[2] = {appends, error};
    (void)!::write(report, out, sizeof out);
    ::_exit(0);
}

struct Writer {
    pid_t pid;
    int report;
};

Writer start_writer(const std::string& path, int writer, std::chrono::milliseconds time) {
    int pipe_ends[2];
    EXPECT_EQ(::pipe(pipe_ends), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        write_for(path, writer, time, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    return {pid, pipe_ends[0]};
}

class SharedWriters : public ::testing::TestWithParam<int> {};

TEST_P(SharedWriters, EveryAppendCountsAndEveryTagVerifies) {
    test_files::TempDir dir;
    const std::string path = make_table(dir);
    std::vector<Writer> writers;
    for (int w = 0; w < GetParam(); ++w)
        writers.push_back(start_writer(path, w, std::chrono::milliseconds(2500)));
    int64_t appends = 0;
    for (const Writer& w : writers) {
        int32_t got[2] = {0, 0};
        EXPECT_EQ(::read(w.report, got, sizeof got), ssize_t(sizeof got));
        EXPECT_EQ(got[1], 0) << "a writer was refused";
        if (got[1]) ADD_FAILURE() << "refused";
        EXPECT_GT(got[0], 0);
        appends += got[0];
        ::close(w.report);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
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

TEST(KilledWriter, LeavesATableThatOpensAndNamesAWrongTag) {
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        test_files::TempDir dir;
        const std::string path = make_table(dir);
        Writer w = start_writer(path, 0, std::chrono::seconds(30));
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + run * 37));
        ::kill(w.pid, SIGKILL);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        ::close(w.report);
        table::Session s;
        s.make_current();
        rt::TryScope scope;
        try {
            s.use({path, "", 0, true, false});
            for (const std::string& problem : s.table()->verify_indexes())
                EXPECT_NE(problem.find(" tag "), std::string::npos) << problem;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), 114) << e.error().message;
            EXPECT_NE(e.error().message.find("shared.cdx"), std::string::npos);
        }
        s.close();
        table::Session::default_session().make_current();
    }
}

}  // namespace
