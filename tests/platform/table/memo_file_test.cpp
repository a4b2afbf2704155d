// Memo file header, block bounds against the real file length, and appends.
#include "platform/table/memo_file.h"

#include <gtest/gtest.h>

#include "platform/runtime/settings.h"
#include "platform/table/byte_order.h"
#include "platform/table/lock_retry.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using test_files::fixture;

// Reads memo files from fixtures and writes to temporary ones, checking block numbers, contents
// and fault numbers. A block number times the block size, 64 here, gives the byte offset, and the
// next free block in the header is where an append lands. Calls return either a value or a fault;
// where a test takes the value with std::get unchecked, an unexpected fault throws and fails the
// test. Damaged files and blocks give 41, a refused header lock 108.
TEST(MemoFile, ReadsHeaderOfFixtures) {
    auto m = table::MemoFile::open(fixture("customers.fpt"), true);
    ASSERT_FALSE(table::failed(m));
    EXPECT_EQ(std::get<table::MemoFile>(m).block_size(), 64);
    EXPECT_EQ(std::get<table::MemoFile>(m).next_free(), 95u);
}

struct BoundCase {
    const char* file;
    uint32_t block;
    bool readable;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.file, c.block, c.readable);
}

class MemoBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(MemoBounds, BlockOutsideTheFileIs41) {
    const BoundCase& c = GetParam();
    // The open has to succeed even for the damaged fixtures, since the fault is expected from the
    // read of the block.
    auto m = std::get<table::MemoFile>(table::MemoFile::open(fixture(c.file), true));
    auto r = m.read(c.block);
    EXPECT_EQ(!table::failed(r), c.readable);
    if (!c.readable) {
        EXPECT_EQ(std::get<rt::Fault>(r).number, 41);
    }
}

// Block 32 is readable in customers.fpt but refused in the length fixture, so that refusal depends
// on the file's contents, not the number. Block 0xFFFFFFFF would start near 256 GiB, an offset too
// large for 32 bits.
INSTANTIATE_TEST_SUITE_P(Fixtures, MemoBounds,
                         ::testing::Values(BoundCase{"customers_memo_pointer.fpt", 135, false},
                                           BoundCase{"customers_memo_length.fpt", 32, false},
                                           BoundCase{"customers.fpt", 32, true},
                                           BoundCase{"customers.fpt", 3,
                                                     false},  // inside the header
                                           BoundCase{"customers.fpt", 0xFFFFFFFF, false},
                                           BoundCase{"customers_memo_truncated.fpt", 90, false}));

TEST(MemoFile, MissingOrInvalidIs41) {
    test_files::TempDir dir;
    EXPECT_EQ(std::get<rt::Fault>(table::MemoFile::open(dir.path("none.fpt"), true)).number, 41);
    std::string bytes = test_files::read_bytes(fixture("customers.fpt"));
    // Bytes 6 and 7 hold the block size. With zero there, every block would start at offset 0, so
    // the open itself must refuse the file.
    bytes[6] = bytes[7] = 0;
    test_files::write_bytes(dir.path("zero.fpt"), bytes);
    EXPECT_EQ(std::get<rt::Fault>(table::MemoFile::open(dir.path("zero.fpt"), true)).number, 41);
    test_files::write_bytes(dir.path("short.fpt"), "abc");
    EXPECT_EQ(std::get<rt::Fault>(table::MemoFile::open(dir.path("short.fpt"), true)).number, 41);
}

TEST(MemoFile, AppendGoesToNewBlocksAndMovesNextFree) {
    test_files::TempDir dir;
    std::string path = dir.copy_fixture("customers.dbf");
    std::string fpt = dir.path("customers.fpt");
    std::string before = test_files::read_bytes(fpt);
    {
        // The inner scope closes the memo file before its bytes are read back from disk below.
        auto m = std::get<table::MemoFile>(table::MemoFile::open(fpt, false));
        auto b = m.append(1, std::string(100, 'x'));
        ASSERT_FALSE(table::failed(b));
        EXPECT_EQ(std::get<uint32_t>(b), 95u);
        EXPECT_EQ(m.next_free(), 97u);  // 8 + 100 bytes take two blocks of 64
        auto back = m.read(95);
        ASSERT_FALSE(table::failed(back));
        EXPECT_EQ(std::get<table::MemoBlock>(back).data, std::string(100, 'x'));
    }
    std::string after = test_files::read_bytes(fpt);
    // The value starts at 95 * 64 = 6080 and its 108 bytes end at 6188; the file is filled up to
    // the block boundary at 6208.
    EXPECT_EQ(after.size(), 97u * 64);
    // The first 8 bytes are left out because the next free block stored there changes. The old
    // file must end exactly at 6080 for the two to match.
    EXPECT_EQ(after.substr(8, 6080 - 8), before.substr(8));  // old blocks and signature untouched
    EXPECT_EQ(table::bytes::be(after, 0, 4), 97u);
    EXPECT_EQ(table::bytes::be(after, 4, 2), 0u);
}

// Values shorter and longer than what the first read of a block takes, each
// read back through a windowed and an unwindowed file, the last one ending the
// file; then the file cut inside the last value.
TEST(MemoFile, ValuesOfEveryLengthReadBack) {
    test_files::TempDir dir;
    const std::string fpt = dir.path("sizes.fpt");
    // With the 8 bytes before each value, 56 fills one block exactly, and 503, 504 and 505 come to
    // 511, 512 and 513 bytes.
    const size_t lengths[] = {0, 1, 56, 503, 504, 505, 1000, 70000, 3};
    std::vector<uint32_t> blocks;
    auto value = [](size_t n) {
        std::string v(n, '\0');
        // Each byte depends on both position and length, so data from a wrong offset or another
        // value shows up. Length 3 gives "dkr".
        for (size_t i = 0; i < n; ++i) v[i] = char('a' + (i * 7 + n) % 26);
        return v;
    };
    {
        auto m = std::get<table::MemoFile>(table::MemoFile::create(fpt, 64));
        for (size_t n : lengths) blocks.push_back(std::get<uint32_t>(m.append(1, value(n))));
    }
    for (bool windowed : {false, true}) {
        auto m = std::get<table::MemoFile>(table::MemoFile::open(fpt, true));
        m.file().set_read_window(windowed);
        for (size_t i = 0; i < blocks.size(); ++i) {
            auto r = m.read(blocks[i]);
            ASSERT_FALSE(table::failed(r)) << lengths[i];
            EXPECT_EQ(std::get<table::MemoBlock>(r).type, 1u);
            EXPECT_EQ(std::get<table::MemoBlock>(r).data, value(lengths[i])) << lengths[i];
        }
    }
    std::string bytes = test_files::read_bytes(fpt);
    // Keeps the last block's 8 leading bytes and 2 of its 3 data bytes, so the block starts inside
    // the file but its value runs past the end.
    bytes.resize(size_t(blocks.back()) * 64 + 8 + 2);
    test_files::write_bytes(fpt, bytes);
    auto m = std::get<table::MemoFile>(table::MemoFile::open(fpt, true));
    EXPECT_EQ(std::get<rt::Fault>(m.read(blocks.back())).number, 41);
    // The cut affects only the last value; the 503 byte one before it still reads.
    EXPECT_FALSE(table::failed(m.read(blocks[3])));
}

// The header lock of a shared append is tried as the reprocess setting says,
// with the waiting hook run between tries, like every other lock.
TEST(MemoFile, HeaderLockOfAnotherOpenerIsTriedByTheReprocessSetting) {
    test_files::TempDir dir;
    dir.copy_fixture("customers.dbf");
    const std::string fpt = dir.path("customers.fpt");
    auto m = std::get<table::MemoFile>(table::MemoFile::open(fpt, false));
    // A second opening in the same process stands in for another user, so the test relies on locks
    // conflicting between openings, not just between processes.
    auto other = std::get<table::OsFile>(table::OsFile::open(fpt, false));
    ASSERT_EQ(other.lock_file(), table::LockResult::Granted);
    rt::Settings settings;
    settings.reprocess = 3;
    settings.reprocess_tries = true;
    rt::use_settings(&settings);
    int waits = 0;
    table::set_lock_wait_hook([&] { ++waits; });
    auto refused = m.append(table::kMemoText, "held");
    other.unlock_file();
    auto taken = m.append(table::kMemoText, "free");
    // The hook and the settings point at locals of this test. Both are cleared before the first
    // ASSERT after them, which would leave the function early on failure.
    table::set_lock_wait_hook(nullptr);
    rt::use_settings(nullptr);
    ASSERT_TRUE(table::failed(refused));
    EXPECT_EQ(std::get<rt::Fault>(refused).number, 108);
    // Three tries have two waits between them. The second append finds the lock free and adds
    // none.
    EXPECT_EQ(waits, 2);
    EXPECT_FALSE(table::failed(taken));
}

}  // namespace
