// Each write, rename and size change of pack, copy, create and index build
// failed in turn through the fault seam: the fault comes with its number and
// reason, and the user's files are byte for byte as before, or complete and new.
// The same with the process stopped as a crash would after each step of the
// install, or while the new files are written: the next open finds the old
// files or the new ones, with nothing left beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "engine_test_support.h"
#include "tests/platform/files/fault_plan.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using files::Operation;
using files_test::FaultPlan;
using table_test::error_of;

using Folder = std::map<std::string, std::string>;

Folder folder_of(const test_files::TempDir& dir) {
    Folder out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        out[e.path().filename().string()] = test_files::read_bytes(e.path().string());
    return out;
}

struct SetCase {
    const char* name;
    const char* fixture;
    const char* target;  // the table the operation puts in place
    // Runs the operation on the table open in s (exclusively, as ctest).
    std::function<void(table::Session& s, const test_files::TempDir& dir)> run;
    // Checks the files once the operation stood.
    std::function<void(table::Session& s, const test_files::TempDir& dir)> check_new;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.fixture);
}

void put_old_copy(const test_files::TempDir& dir) {
    test_files::write_bytes(dir.path("kopie.dbf"), "old table");
    test_files::write_bytes(dir.path("kopie.fpt"), "old memo");
}

// Every field of every record, memos included, and what the index check
// finds; empty when the table does not open.
std::string contents(table::Session& s, const std::string& path) {
    std::string out;
    table_test::error_of([&] {
        const int area = s.use({path, "", 0, true, false});
        out = "opened\n";
        table::Table& t = *s.table(area);
        for (uint32_t n = 1; n <= t.record_count(); ++n) {
            t.go_to(n);
            for (size_t i = 0; i < t.header().fields.size(); ++i)
                out += rt::canonical_text(t.field_at(i)) + "|";
            out += "\n";
        }
        for (const std::string& problem : t.verify_indexes()) out += problem + "\n";
        s.close(area);
    });
    return out;
}

uint32_t records_in(table::Session& s, const std::string& path) {
    const int area = s.use({path, "", 0, true, false});
    const uint32_t count = s.table(area)->record_count();
    s.close(area);
    return count;
}

const SetCase kCases[] = {
    {"Pack", "orders.dbf", "orders.dbf", [](table::Session& s, const auto&) { s.table()->pack(); },
     [](table::Session& s, const auto& dir) {
         EXPECT_EQ(s.table()->record_count(), 37u);
         s.close_all_tables();
         EXPECT_EQ(records_in(s, dir.path("orders.dbf")), 37u);  // with its index
     }},
    {"Copy", "customers.dbf", "kopie.dbf",
     [](table::Session& s, const auto& dir) { s.table()->copy_to(dir.path("kopie.dbf"), true); },
     [](table::Session& s, const auto& dir) {
         EXPECT_EQ(records_in(s, dir.path("kopie.dbf")), 30u);
     }},
    {"CreateReplacing", "customers.dbf", "kopie.dbf",
     [](table::Session&, const auto& dir) {
         auto t = table::Table::create(dir.path("kopie.dbf"), {{"NAME", 'C', 20}, {"NOTES", 'M'}},
                                       0x03, false, true);
         if (auto* e = std::get_if<rt::Fault>(&t)) rt::raise(*e);
     },
     [](table::Session& s, const auto& dir) {
         EXPECT_EQ(records_in(s, dir.path("kopie.dbf")), 0u);
     }},
    {"IndexBuild", "orders.dbf", "orders.dbf",
     [](table::Session& s, const auto&) {
         table::IndexRequest r;
         r.expression = "RECNO()";
         r.tag = "BYRECNO";
         s.table()->index_on(r);
     },
     [](table::Session& s, const auto& dir) {
         EXPECT_EQ(s.table()->order(), "BYRECNO");
         s.close_all_tables();
         s.use({dir.path("orders.dbf"), "", 0, true, false});
         EXPECT_TRUE(s.table()->set_order("BYRECNO"));
     }},
};

struct Failure {
    Operation operation;
    int error_number;
    int number;  // the engine's number for it
};

constexpr Failure kFailures[] = {
    {Operation::Write, ENOSPC, 56},
    {Operation::Rename, EACCES, 1705},
    {Operation::Resize, EIO, 1105},
    {Operation::Write, EIO, 1105},
};

class FileSetFaults : public ::testing::TestWithParam<SetCase> {
protected:
    void SetUp() override { s.make_current(); }
    void TearDown() override { table::Session::default_session().make_current(); }

    // A fresh folder with the fixture open as ctest and an old copy beside it.
    std::unique_ptr<test_files::TempDir> fresh() {
        s.close_all_tables();
        auto dir = std::make_unique<test_files::TempDir>();
        const std::string path = dir->copy_fixture(GetParam().fixture);
        put_old_copy(*dir);
        s.use({path, "ctest", 0, true, false});
        return dir;
    }

    table::Session s;
};

TEST_P(FileSetFaults, EachFailedStepLeavesTheOldFilesOrTheNewOnes) {
    std::map<Operation, int> attempts;
    {
        auto dir = fresh();
        FaultPlan counting;
        ASSERT_EQ(error_of([&] { GetParam().run(s, *dir); }), 0);
        for (const Failure& f : kFailures) attempts[f.operation] = counting.attempts(f.operation);
        GetParam().check_new(s, *dir);
    }
    EXPECT_GT(attempts[Operation::Write], 0);
    EXPECT_GT(attempts[Operation::Rename], 0);
    for (const Failure& failure : kFailures) {
        for (int n = 1; n <= attempts[failure.operation]; ++n) {
            SCOPED_TRACE(::testing::Message() << int(failure.operation) << " #" << n << " errno "
                                              << failure.error_number);
            auto dir = fresh();
            const Folder before = folder_of(*dir);
            rt::Error error;
            int number = 0;
            {
                FaultPlan refused({{failure.operation, n, failure.error_number}});
                number = error_of([&] { GetParam().run(s, *dir); }, &error);
            }
            if (number == 0) {
                // Only giving back reserved space may fail unnoticed.
                EXPECT_EQ(failure.operation, Operation::Resize);
                GetParam().check_new(s, *dir);
                continue;
            }
            EXPECT_EQ(number, failure.number) << error.message;
            EXPECT_NE(error.message.find(std::strerror(failure.error_number)), std::string::npos)
                << error.message;
            s.close_all_tables();
            EXPECT_EQ(folder_of(*dir), before);
        }
    }
}

// The file-changing steps of an install: links, renames, removals and the
// writes of the set's record; and, once, a write of the new files.
bool install_step(const files::Attempt& a) {
    return a.operation == Operation::Link || a.operation == Operation::Rename ||
           a.operation == Operation::Remove || a.path.ends_with(".install");
}

// The operations that put a set of files in place. (An index build puts one
// file in place in one rename: a crash leaves its whole old or new file, and
// at most its hidden temporary beside it.)
class FileSetCrashes : public FileSetFaults {};

TEST_P(FileSetCrashes, ACrashAtAnyStepLeavesTheOldFilesOrTheNewOnes) {
    int steps = 0, writes = 0;
    std::string new_contents;
    {
        auto dir = fresh();
        files::set_fault_hook([&](const files::Attempt& a) {
            if (install_step(a)) ++steps;
            if (a.operation == Operation::Write) ++writes;
            return 0;
        });
        ASSERT_EQ(error_of([&] { GetParam().run(s, *dir); }), 0);
        files::set_fault_hook(nullptr);
        s.close_all_tables();
        new_contents = contents(s, dir->path(GetParam().target));
    }
    ASSERT_GT(steps, 0);
    ASSERT_FALSE(new_contents.empty());
    // Step 0 stops the process half-way through the writes of the new files.
    for (int n = 0; n <= steps; ++n) {
        SCOPED_TRACE(::testing::Message() << "crash at step " << n);
        auto dir = fresh();
        const Folder before = folder_of(*dir);
        int seen = 0, written = 0;
        files::set_fault_hook([&](const files::Attempt& a) {
            if (n == 0)
                return a.operation == Operation::Write && ++written == writes / 2 ? files::kCrash
                                                                                  : 0;
            return install_step(a) && ++seen == n ? files::kCrash : 0;
        });
        (void)error_of([&] { GetParam().run(s, *dir); });
        (void)error_of([&] { s.close_all_tables(); });
        files::set_fault_hook(nullptr);
        const std::string now = contents(s, dir->path(GetParam().target));  // the next open
        const Folder after = folder_of(*dir);
        if (after == before) continue;
        EXPECT_EQ(now, new_contents);
        std::vector<std::string> names, names_before;
        for (const auto& [name, bytes] : after) names.push_back(name);
        for (const auto& [name, bytes] : before) names_before.push_back(name);
        EXPECT_EQ(names, names_before);  // no hidden file, no temporary one
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, FileSetFaults, ::testing::ValuesIn(kCases),
                         test_cases::by_name);
INSTANTIATE_TEST_SUITE_P(Sets, FileSetCrashes, ::testing::ValuesIn(kCases, kCases + 3),
                         test_cases::by_name);

}  // namespace
