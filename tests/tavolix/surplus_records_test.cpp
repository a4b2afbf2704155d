// Deletion marks of the surplus records through the table engine: which
// records get them, the work area used, and the engine's errors.
#include "tavolix/surplus_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/repair_test_support.h"

namespace {

using tavolix_test::read_le;
using tavolix_test::table_bytes;

// Each test calls mark_surplus_deleted on a file it has just written, then reads the raw bytes
// back and asks the session what is still open. The private session is made current so that the
// call works in it. SetUp fills area 1, which makes area 2 the lowest free one. TearDown closes
// the tables and makes the default session current again while the private one still exists.
class SurplusTest : public tavolix_test::RepairTest {
protected:
    void SetUp() override {
        session = table::Session::create_private();
        session->make_current();
        put("lager.dbf", table_bytes(1, 397));
        table::UseRequest other;
        other.path = temp.path("lager.dbf");
        other.area = 1;
        ASSERT_EQ(session->use(other), 1);
    }
    void TearDown() override {
        session->close_all_tables();
        table::Session::default_session().make_current();
        RepairTest::TearDown();
    }
    // Records count from 1 and the mark is a record's first byte: record 3 is at 296 + 2 * 100 =
    // 496. A file that ends before it makes at() throw.
    static bool deleted(const std::string& bytes, int record) {
        return bytes.at(size_t(296 + (record - 1) * 100)) == '*';
    }

    std::unique_ptr<table::Session> session;
};

class SurplusCounts : public SurplusTest, public ::testing::WithParamInterface<int> {};

TEST_P(SurplusCounts, MarksTheRecordsGivenInTheLowestFreeArea) {
    const int old_count = GetParam();
    put("kunden.dbf", table_bytes(5, 797));
    std::vector<int64_t> records;
    // An old count of 2 gives records 3, 4 and 5; an old count of 5 gives an empty list, and then
    // no record may be marked.
    for (int n = old_count + 1; n <= 5; ++n) records.push_back(n);
    tavolix::mark_surplus_deleted(temp.path("kunden.dbf"), records);

    EXPECT_EQ(session->current_area(), 2);
    EXPECT_EQ(session->table(2), nullptr) << "the area is free again";
    EXPECT_NE(session->table(1), nullptr) << "the table open before stays";
    const std::string after = get("kunden.dbf");
    ASSERT_EQ(after.size(), 797u);
    // The header's count stays 5, since marking does not remove a record.
    EXPECT_EQ(read_le(after, 4, 4), 5u);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(deleted(after, n), n > old_count) << "record " << n;
    EXPECT_EQ(after.back(), 26);
}

INSTANTIATE_TEST_SUITE_P(OldCounts, SurplusCounts, ::testing::Values(0, 2, 4, 5));

struct EngineErrorCase {
    const char* name;
    std::string bytes;
    int error;
};

void PrintTo(const EngineErrorCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.error);
}

class SurplusErrors : public SurplusTest, public ::testing::WithParamInterface<EngineErrorCase> {};

TEST_P(SurplusErrors, ReachTheCallersHandlersAndLeaveNothingOpen) {
    put("kunden.dbf", GetParam().bytes);
    // Stays 0 when nothing is thrown, which matches neither expected number.
    int raised = 0;
    {
        rt::TryScope thrown;
        try {
            tavolix::mark_surplus_deleted(temp.path("kunden.dbf"), {4, 5});
        } catch (const rt::RuntimeError& e) {
            raised = e.number();
        }
    }
    EXPECT_EQ(raised, GetParam().error);
    EXPECT_EQ(session->current_area(), 2);
    EXPECT_EQ(session->table(2), nullptr);
    // A failed call must leave the file as it was, byte for byte.
    EXPECT_EQ(get("kunden.dbf"), GetParam().bytes);
}

// The index is not checked, so at must lie inside bytes.
std::string with_byte(std::string bytes, size_t at, char c) {
    bytes[at] = c;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurplusErrors,
    ::testing::Values(
        EngineErrorCase{"StructuralIndexMissing", table_bytes(5, 797, 26, 296, 100, 1), 1707},
        EngineErrorCase{"UnknownFieldType", with_byte(table_bytes(5, 797), 43, 'Z'), 15}),
    test_cases::by_name);

}  // namespace
