// Index writes that fail: every write of a flush of held pages failed in
// turn leaves tags that verify against the records (written anew whole) or
// an index that raises 114 naming its file; a file at the largest size its
// 32-bit offsets reach raises the full-index error instead of wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "platform/files/fault_seam.h"
#include "platform/table/index_file.h"
#include "tests/platform/files/fault_plan.h"
#include "tests/platform/table/shared_table.h"
#include "tests/support/fixture_files.h"

namespace {

using files::Operation;
using files_test::FaultPlan;
using files_test::FaultRule;
using table_test::error_of;

constexpr uint32_t kAppends = 400;

std::unique_ptr<table::Table> open_table(const std::string& path, bool exclusive) {
    auto t = table::Table::open(path, table::OpenOptions{exclusive, 3, false});
    if (const auto* f = std::get_if<rt::Fault>(&t)) {
        ADD_FAILURE() << "open: " << f->number << " " << f->message;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<table::Table>>(t));
}

// The table opened exclusively with appends whose keys it holds, several
// leaves' worth; none when one fails.
std::unique_ptr<table::Table> with_held_appends(const std::string& path) {
    auto t = open_table(path, true);
    for (uint32_t n = 1; t && n <= kAppends; ++n) {
        const bool appended =
            t->append_blank() &&
            t->replace("NAME", rt::Value("k" + std::to_string(n * 7919 % 1000))) &&
            t->replace("SERIAL", rt::Value("x" + std::to_string(n)));
        if (!appended) {
            ADD_FAILURE() << "append " << n << " refused";
            return nullptr;
        }
    }
    return t;
}

// The index as a later opener finds it: every tag true to the records, or
// refused with 114 naming the file.
void expect_whole_or_refused(const std::string& path) {
    auto opened = table::Table::open(path, table::OpenOptions{true, 3, false});
    if (const auto* f = std::get_if<rt::Fault>(&opened)) {
        EXPECT_EQ(f->number, 114) << f->message;
        EXPECT_NE(f->message.find("shared.cdx"), std::string::npos) << f->message;
        return;
    }
    table::Table& t = *std::get<std::unique_ptr<table::Table>>(opened);
    EXPECT_EQ(t.record_count(), shared_table::kFirstRecords + kAppends);
    const auto problems = t.verify_indexes();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Writes of the flush land on nodes first, then on tags' headers, and on
// the file header with its change counter last.
TEST(HeldPagesWrite, NodesGoFirstThenTagHeadersThenTheFileHeader) {
    test_files::TempDir dir;
    const std::string path = shared_table::make_table(dir);
    auto t = with_held_appends(path);
    ASSERT_NE(t, nullptr);
    std::vector<int64_t> written;  // the first offset of each write
    files::set_fault_hook([&](const files::Attempt& a) {
        if (a.operation == Operation::Write && files::file_name(a.path) == "shared.cdx")
            written.push_back(a.offset);
        return 0;
    });
    const bool flushed = t->flush();
    files::set_fault_hook(nullptr);
    ASSERT_TRUE(flushed);
    auto parsed = table::IndexFile::parse_cdx(test_files::read_bytes(dir.path("shared.cdx")));
    ASSERT_FALSE(table::fault_of(parsed));
    std::set<int64_t> headers;
    for (const auto& tag : std::get<table::IndexFile>(parsed).tags())
        headers.insert(tag.header_offset);
    ASSERT_GT(written.size(), 3u);
    EXPECT_EQ(written.back(), 0);
    const auto first_header = std::find_if(written.begin(), written.end(),
                                           [&](int64_t at) { return headers.count(at) > 0; });
    ASSERT_NE(first_header, written.end()) << "no root moved";
    for (auto at = first_header; at + 1 != written.end(); ++at)
        EXPECT_TRUE(headers.count(*at)) << "a node at " << *at << " after a tag's header";
}

TEST(HeldPagesWrite, EachWriteFailingInTurnLeavesNoTagShortOfKeys) {
    int failed_flushes = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("write " + std::to_string(nth) + " of the index fails");
        test_files::TempDir dir;
        const std::string path = shared_table::make_table(dir);
        auto t = with_held_appends(path);
        ASSERT_NE(t, nullptr);
        rt::Error error;
        bool fired = false;
        {
            FaultPlan plan({FaultRule{Operation::Write, nth, ENOSPC, "shared.cdx"}});
            const int number = error_of([&] { t->flush(); }, &error);
            fired = plan.failures() > 0;
            EXPECT_EQ(number, fired ? 56 : 0) << error.message;
        }
        if (!fired) break;
        ++failed_flushes;
        EXPECT_NE(error.message.find("shared.cdx was written anew from the records"),
                  std::string::npos)
            << error.message;
        // This process goes on with tags true to the records.
        const auto problems = t->verify_indexes();
        EXPECT_TRUE(problems.empty()) << problems.front();
        ASSERT_TRUE(t->set_order("SERIAL"));
        ASSERT_TRUE(t->seek(rt::Value("x" + std::to_string(kAppends))));
        EXPECT_EQ(t->recno(), shared_table::kFirstRecords + kAppends);
        ASSERT_TRUE(t->close());
        t.reset();
        expect_whole_or_refused(path);
    }
    EXPECT_GT(failed_flushes, 1);
}

TEST(HeldPagesWrite, AFileThatCannotBeWrittenAnewRaises114UntilReCreated) {
    test_files::TempDir dir;
    const std::string path = shared_table::make_table(dir);
    auto t = with_held_appends(path);
    ASSERT_NE(t, nullptr);
    rt::Error error;
    {
        // Every write past the file header fails: the held pages and the file
        // written whole; the header itself takes the mark.
        FaultPlan plan({FaultRule{Operation::Write, 0, ENOSPC, "shared.cdx", 1024}});
        EXPECT_EQ(error_of([&] { t->flush(); }, &error), 56);
    }
    EXPECT_NE(error.message.find("it is unusable until it is re-created"), std::string::npos)
        << error.message;
    for (const char* use : {"walk", "change"}) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(t->set_order("NAME"));
        const int number = std::string(use) == "walk"
                               ? error_of([&] { t->go_top(); }, &error)
                               : error_of([&] { t->append_blank(); }, &error);
        EXPECT_EQ(number, 114);
        EXPECT_NE(error.message.find("shared.cdx"), std::string::npos) << error.message;
    }
    ASSERT_TRUE(t->close());
    t.reset();
    auto reopened = table::Table::open(path, table::OpenOptions{true, 3, false});
    ASSERT_TRUE(table::failed(reopened));
    EXPECT_EQ(std::get<rt::Fault>(reopened).number, 114);
    EXPECT_NE(std::get<rt::Fault>(reopened).message.find("shared.cdx"), std::string::npos);
}

// In shared use a change writes its pages at once; one that fails leaves
// the file written anew from the records, which every opener then reads.
TEST(SharedPagesWrite, AFailedWriteOfAChangeLeavesTheFileWrittenAnew) {
    test_files::TempDir dir;
    const std::string path = shared_table::make_table(dir);
    auto t = open_table(path, false);
    ASSERT_NE(t, nullptr);
    auto other = shared_table::open_other(path);
    ASSERT_TRUE(t->go_to(7));
    rt::Error error;
    {
        FaultPlan plan({FaultRule{Operation::Write, 1, ENOSPC, "shared.cdx"}});
        EXPECT_EQ(error_of([&] { t->replace("NAME", rt::Value("zz")); }, &error), 56);
    }
    EXPECT_NE(error.message.find("shared.cdx was written anew from the records"), std::string::npos)
        << error.message;
    const auto problems = t->verify_indexes();
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The other process finds the record by its new key.
    ASSERT_EQ(other->ask("go 7"), "ok");
    EXPECT_EQ(other->ask("get NAME"), "zz        ");
    ASSERT_EQ(other->ask("insert NAME\tyy"), "ok");
    EXPECT_EQ(other->finish(), 0);
    EXPECT_EQ(t->record_count(), shared_table::kFirstRecords + 1);
    const auto after = t->verify_indexes();
    EXPECT_TRUE(after.empty()) << after.front();
}

// The largest length an index file may have: its next page would end past
// what 32-bit offsets and the no-page mark leave.
constexpr uint64_t kFullLength = 0xFFFFFC00u;

TEST(IndexFileLimit, APageBeyondFourGigabytesRaisesTheFullIndexError) {
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "shared");
        test_files::TempDir dir;
        const std::string path = shared_table::make_table(dir);
        const std::string cdx = dir.path("shared.cdx");
        std::filesystem::resize_file(cdx, kFullLength);  // sparse: no room is taken
        auto t = open_table(path, exclusive);
        ASSERT_NE(t, nullptr);
        rt::Error error;
        int number = 0;
        uint32_t appended = 0;
        for (; appended < 2000 && !number; ++appended) {
            number = error_of([&] { t->append_blank(); }, &error);
            if (!number) number = error_of([&] { t->flush(); }, &error);
        }
        EXPECT_EQ(number, 56);
        EXPECT_NE(error.message.find("shared.cdx would exceed 4 GB"), std::string::npos)
            << error.message;
        if (exclusive) {
            // The keys held are kept: the file is written anew whole, far smaller.
            EXPECT_NE(error.message.find("written anew from the records"), std::string::npos);
            EXPECT_LT(std::filesystem::file_size(cdx), kFullLength);
            const auto problems = t->verify_indexes();
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // The change is refused before its record is written.
            EXPECT_EQ(t->record_count(), shared_table::kFirstRecords + appended - 1);
            EXPECT_EQ(std::filesystem::file_size(cdx), kFullLength);
        }
    }
}

}  // namespace
