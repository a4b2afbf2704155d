// Faults of the file layer as the engine raises them: a full disk on append,
// a real file size limit, and reads the system fails during open and scan.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_test_support.h"
#include "tests/platform/files/fault_plan.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace {

using files::Operation;
using files_test::FaultPlan;
using table_test::error_of;

constexpr int64_t kRoomForThree = 4847 + 141 * 3 + 50;  // customers.dbf and three records

std::unique_ptr<table::Table> open_table(const std::string& path, bool exclusive) {
    auto t = table::Table::open(path, table::OpenOptions{exclusive, 3, false});
    auto* ok = std::get_if<std::unique_ptr<table::Table>>(&t);
    return ok ? std::move(*ok) : nullptr;
}

// Appends blank records until one raises; gives its number.
int append_until_refused(table::Table& t, rt::Error* error) {
    int number = 0;
    for (int i = 0; i < 100 && !number; ++i) number = error_of([&] { t.append_blank(); }, error);
    return number;
}

void expect_count_and_records_agree(const std::string& path, uint32_t count) {
    table::Session s;
    s.make_current();
    EXPECT_EQ(error_of([&] { s.use({path, "ctest", 0, true, false}); }), 0);  // validation passes
    EXPECT_EQ(s.table()->record_count(), count);
    table::Session::default_session().make_current();
}

TEST(DiskFull, AppendRaises56WithTheReasonAndLeavesCountAndRecordsAgreeing) {
    test_files::TempDir dir;
    const std::string path = dir.copy_fixture("customers.dbf");
    rt::Error error;
    {
        FaultPlan full_disk({{Operation::Reserve, 0, ENOSPC, "customers.dbf", kRoomForThree},
                             {Operation::Write, 0, ENOSPC, "customers.dbf", kRoomForThree}});
        auto t = open_table(path, true);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(append_until_refused(*t, &error), 56);
    }
    EXPECT_NE(error.message.find(std::strerror(ENOSPC)), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("customers.dbf"), std::string::npos) << error.message;
    expect_count_and_records_agree(path, 33);
}

// A real refusal by the system: a file size limit in the other process. The
// limit is no full disk, so the write error 1105 comes with its reason.
TEST(DiskFull, AFileSizeLimitRaisesTheWriteErrorWithItsReason) {
    test_files::TempDir dir;
    const std::string path = dir.copy_fixture("customers.dbf");
    test_process::TableProcess other;
    ASSERT_EQ(other.ask("open exclusive " + path), "ok");
    ASSERT_EQ(other.ask("limit " + std::to_string(kRoomForThree)), "ok");
    const std::string refused = other.ask("fill");
    EXPECT_EQ(refused.rfind("error 1105 ", 0), 0u) << refused;
    EXPECT_NE(refused.find(std::strerror(EFBIG)), std::string::npos) << refused;
    EXPECT_EQ(other.finish(), 0);
    expect_count_and_records_agree(path, 33);
}

// A read the system fails is the read error with the offset, never a table
// whose count disagrees with the file.
TEST(ReadFault, DuringOpenRaises1104WithTheOffset) {
    test_files::TempDir dir;
    const std::string path = dir.copy_fixture("customers.dbf");
    FaultPlan bad_sector({{Operation::Read, 1, EIO, "customers.dbf"}});
    auto opened = table::Table::open(path, table::OpenOptions{true, 3, false});
    ASSERT_TRUE(table::failed(opened));
    const rt::Fault& f = std::get<rt::Fault>(opened);
    EXPECT_EQ(f.number, 1104);
    EXPECT_NE(f.message.find(std::strerror(EIO)), std::string::npos) << f.message;
    EXPECT_NE(f.message.find("at offset 0"), std::string::npos) << f.message;
}

TEST(ReadFault, DuringAScanRaises1104WithTheRecordsOffset) {
    test_files::TempDir dir;
    const std::string path = dir.copy_fixture("customers.dbf");
    auto t = open_table(path, false);  // shared: every record is read from the file
    ASSERT_NE(t, nullptr);
    const table::Header& h = t->header();
    const int64_t record_20 = int64_t(h.header_length) + 19 * int64_t(h.record_length);
    FaultPlan bad_sector({{Operation::Read, 0, EIO, "customers.dbf", record_20}});
    rt::Error error;
    uint32_t reached = 0;
    const int number = error_of(
        [&] {
            for (t->go_top(); !t->eof(); t->skip()) reached = t->recno();
        },
        &error);
    EXPECT_EQ(number, 1104);
    EXPECT_EQ(reached, 19u);
    EXPECT_NE(error.message.find("at offset " + std::to_string(record_20)), std::string::npos)
        << error.message;
}

}  // namespace
