// Handles: open modes, seeking, reading, writing, resizing and closing.
#include <sys/stat.h>

#include <set>
#include <thread>

#include "temp_folder.h"

namespace files_test {
namespace {

using files::Origin;

// Each digit equals its own offset, so the text a read returns shows where it started.
constexpr std::string_view kDigits = "0123456789";

// One open mode and what it permits. A refused read is expected to give an empty string and a
// refused write a count of 0.
struct ModeCase {
    int mode;
    bool reads;
    bool writes;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class ModeTest : public FilesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, ReadsAndWritesAsTheModeAllows) {
    const ModeCase c = GetParam();
    put("data.bin", kDigits);
    const files::Handle h = files::fopen(temp.path("data.bin"), c.mode);
    ASSERT_GT(h, 0);

    EXPECT_EQ(files::fread(h, 4), c.reads ? "0123" : "");
    // The seek is absolute, so the write below lands on offset 2 whether or not the read before it
    // moved the position.
    EXPECT_EQ(files::fseek(h, 2), 2);
    EXPECT_EQ(files::fwrite(h, "ab"), c.writes ? 2u : 0u);
    // a write is in the file before the handle is flushed or closed
    EXPECT_EQ(get("data.bin"), c.writes ? "01ab456789" : kDigits);
    // The first handle is still open here, so this one can see the new bytes only if they have
    // already reached the file.
    const files::Handle second = files::fopen(temp.path("data.bin"), 10);
    EXPECT_EQ(files::fread(second, 10), c.writes ? "01ab456789" : kDigits);
    EXPECT_EQ(files::flength(h), 10);
    EXPECT_TRUE(files::fclose(h));
    EXPECT_TRUE(files::fclose(second));
}

// Modes 10, 11 and 12 permit the same as 0, 1 and 2; the tests on buffering further down show
// where they differ. In mode 1, for example, the read gives nothing, the write of "ab" at offset 2
// gives 2, and the file becomes 01ab456789.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         ::testing::Values(ModeCase{0, true, false}, ModeCase{1, false, true},
                                           ModeCase{2, true, true}, ModeCase{10, true, false},
                                           ModeCase{11, false, true}, ModeCase{12, true, true}));

TEST_F(ModeTest, FailedOpensGiveMinusOne) {
    put("data.bin", kDigits);
    put("sub/inner.txt", "x");
    EXPECT_EQ(files::fopen(temp.path("missing.bin")), files::kInvalid);
    EXPECT_EQ(files::fopen(temp.path("nowhere/data.bin"), 2), files::kInvalid);
    EXPECT_EQ(files::fopen(temp.path("sub"), 0), files::kInvalid);  // a folder
    // A plain open of a pipe for reading blocks until some writer opens it, so a mistake here
    // would show up as a test run that hangs and not as a failed check.
    ASSERT_EQ(::mkfifo(temp.path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(files::fopen(temp.path("pipe"), 0), files::kInvalid);  // never waits for a writer
    EXPECT_EQ(files::read_all(temp.path("pipe")), std::nullopt);
    // The values lie just outside the two accepted ranges, 0 to 2 and 10 to 12, with two more
    // further away. The file exists, so the mode alone is the reason for the refusal.
    for (int mode : {-1, 3, 9, 13, 20, 22}) {
        EXPECT_EQ(files::fopen(temp.path("data.bin"), mode), files::kInvalid) << mode;
    }
    EXPECT_EQ(files::fcreate(temp.path("nowhere/new.bin")), files::kInvalid);
    // A refused open must not leave an entry behind in the handle table.
    EXPECT_TRUE(files::open_handles().empty());
}

TEST_F(ModeTest, UnbufferedReaderSeesAnotherHandlesWriteAtOnce) {
    put("data.bin", kDigits);
    const files::Handle reader = files::fopen(temp.path("data.bin"), 10);
    const files::Handle writer = files::fopen(temp.path("data.bin"), 11);
    EXPECT_EQ(files::fread(reader, 10), kDigits);
    EXPECT_EQ(files::fwrite(writer, "xyz"), 3u);
    // No flush comes between the write and this seek; going back to the start is enough in mode
    // 10. The read then gives the three new bytes and the old digit at offset 3.
    EXPECT_EQ(files::fseek(reader, 0), 0);
    EXPECT_EQ(files::fread(reader, 4), "xyz3");
}

TEST_F(ModeTest, BufferedReaderSeesAnotherHandlesWriteAfterFlush) {
    put("data.bin", kDigits);
    const files::Handle reader = files::fopen(temp.path("data.bin"), 0);
    const files::Handle writer = files::fopen(temp.path("data.bin"), 1);
    EXPECT_EQ(files::fread(reader, 2), "01");
    EXPECT_EQ(files::fwrite(writer, "xyz"), 3u);
    // It is the reader that is flushed, not the writer: the written bytes are already in the file,
    // but the reader may still hold bytes it read ahead before the write.
    EXPECT_TRUE(files::fflush(reader));
    EXPECT_EQ(files::fseek(reader, 0), 0);
    EXPECT_EQ(files::fread(reader, 4), "xyz3");
}

TEST_F(ModeTest, CreateTruncatesAnExistingFileOfAnyCase) {
    put("data.bin", kDigits);
    // The existing file is emptied under the name it already has, so no second file called
    // DATA.BIN appears. The handle both writes and reads, as the steps below rely on.
    const files::Handle h = files::fcreate(temp.path("DATA.BIN"));
    ASSERT_GT(h, 0);
    EXPECT_EQ(files::flength(h), 0);
    EXPECT_EQ(files::fwrite(h, "new"), 3u);
    EXPECT_EQ(files::fseek(h, 0), 0);
    EXPECT_EQ(files::fread(h, 10), "new");
    EXPECT_EQ(get("data.bin"), "new");
    EXPECT_FALSE(on_disk("DATA.BIN"));
}

// One move from a known position. The read that follows checks the real position and not just the
// returned number, which matters most for refused moves.
struct SeekCase {
    int64_t start_at;
    Origin origin;
    int64_t offset;
    int64_t expected;  // -1: refused, the position stays at start_at
    std::string read_after;
};

void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << "at " << c.start_at << " origin " << static_cast<int>(c.origin) << " by " << c.offset;
}

class SeekTest : public FilesTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, GivesTheNewPosition) {
    const SeekCase c = GetParam();
    put("data.bin", kDigits);
    // Both modes read and write, one through the read-ahead buffer and one without it, and they
    // must agree on every position.
    for (int mode : {2, 12}) {
        const files::Handle h = files::fopen(temp.path("data.bin"), mode);
        ASSERT_EQ(files::fseek(h, c.start_at), c.start_at);
        EXPECT_EQ(files::fseek(h, c.offset, c.origin), c.expected) << mode;
        EXPECT_EQ(files::fread(h, 3), c.read_after) << mode;
        files::fclose(h);
    }
}

// The file is 10 bytes long. From 6, moving by -5 gives 1 and reads "123"; from the end, -2 gives
// 8 and leaves only "89" to read. Positions past the end are allowed, even INT64_MAX from the
// start, but -11 from the end would be -1 and is refused. Adding INT64_MAX to position 3 would
// overflow, so that is refused too and the read still starts at 3.
INSTANTIATE_TEST_SUITE_P(Origins, SeekTest,
                         ::testing::Values(SeekCase{0, Origin::Start, 3, 3, "345"},
                                           SeekCase{4, Origin::Current, 2, 6, "678"},
                                           SeekCase{6, Origin::Current, -5, 1, "123"},
                                           SeekCase{5, Origin::End, -2, 8, "89"},
                                           SeekCase{0, Origin::End, 0, 10, ""},
                                           SeekCase{0, Origin::Start, 15, 15, ""},
                                           SeekCase{4, Origin::Start, -1, -1, "456"},
                                           SeekCase{2, Origin::Current, -3, -1, "234"},
                                           SeekCase{0, Origin::End, -11, -1, "012"},
                                           SeekCase{3, Origin::Current, INT64_MAX, -1, "345"},
                                           SeekCase{0, Origin::Start, INT64_MAX, INT64_MAX, ""}));

TEST_F(SeekTest, WritingPastTheEndFillsWithZeros) {
    put("data.bin", "ab");
    const files::Handle h = files::fopen(temp.path("data.bin"), 2);
    EXPECT_EQ(files::fseek(h, 5), 5);
    EXPECT_EQ(files::fwrite(h, "z"), 1u);
    EXPECT_EQ(files::flength(h), 6);
    // Offsets 2 to 4 were never written and read as zeros. The explicit length 6 is needed because
    // a plain string literal would end at its first zero byte.
    EXPECT_EQ(get("data.bin"), std::string("ab\0\0\0z", 6));
}

TEST_F(SeekTest, ReadIsShortAtTheEndAndNeverOverAllocates) {
    put("data.bin", kDigits);
    for (int mode : {0, 10}) {
        const files::Handle h = files::fopen(temp.path("data.bin"), mode);
        EXPECT_EQ(files::fseek(h, 8), 8);
        EXPECT_EQ(files::fread(h, 10), "89");
        EXPECT_EQ(files::fread(h, 10), "");
        EXPECT_EQ(files::fseek(h, 0), 0);
        // A buffer of the requested size could never be allocated, so the read has to be limited
        // by what the file still holds.
        EXPECT_EQ(files::fread(h, SIZE_MAX), kDigits);
        files::fclose(h);
    }
}

TEST_F(SeekTest, BufferedReadsAcrossManyBlocksMatchTheFile) {
    std::string content;
    // Since 7 and 26 share no factor, the pattern runs through all 26 letters before it repeats. A
    // part that is lost, doubled or shifted therefore shows up unless the shift is a multiple of
    // 26; one read of 999 bytes, for example, shifts it by 11.
    for (int i = 0; i < 300000; ++i) content.push_back(static_cast<char>('a' + (i * 7) % 26));
    put("big.bin", content);
    const files::Handle h = files::fopen(temp.path("big.bin"), 2);
    // sequential reads that straddle the read-ahead blocks
    std::string whole;
    // An empty part marks the end of the file. The 300000 bytes come as 300 full parts and a last
    // one of 300 bytes, so a short part must not end the loop.
    for (std::string part; !(part = files::fread(h, 999)).empty();) whole += part;
    EXPECT_EQ(whole, content);
    // jumps back and forth, and a write through the same handle read back
    for (int64_t at : {70000, 10, 131071, 299990}) {
        // From 299990 only 10 bytes are left; the read and substr both stop there, so the
        // comparison holds without a special case.
        EXPECT_EQ(files::fseek(h, at), at);
        EXPECT_EQ(files::fread(h, 20), content.substr(at, 20));
    }
    EXPECT_EQ(files::fseek(h, 65530), 65530);
    // The seven bytes fill offsets 65530 to 65536 and so cross the 64 KiB mark. Reading 11 bytes
    // from 65528 then gives two old bytes, the seven new ones and two old ones from 65537, which
    // fails if the buffer still holds the earlier content.
    EXPECT_EQ(files::fwrite(h, "WRITTEN"), 7u);
    EXPECT_EQ(files::fseek(h, 65528), 65528);
    EXPECT_EQ(files::fread(h, 11), content.substr(65528, 2) + "WRITTEN" + content.substr(65537, 2));
}

struct SizeCase {
    int64_t size;
    std::string content;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "size " << c.size;
}

class SizeTest : public FilesTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeTest, ChangesTheLengthAndKeepsThePosition) {
    put("data.bin", kDigits);
    const files::Handle h = files::fopen(temp.path("data.bin"), 12);
    EXPECT_EQ(files::fseek(h, 3), 3);
    EXPECT_TRUE(files::fchsize(h, GetParam().size));
    EXPECT_EQ(files::flength(h), GetParam().size);
    // Moving by 0 from the current position only reports it. With size 0 the position stays at 3
    // although that now lies past the end.
    EXPECT_EQ(files::fseek(h, 0, Origin::Current), 3);
    EXPECT_EQ(get("data.bin"), GetParam().content);
}

// The cases shrink, empty, keep and extend the file. Growing from 10 to 12 adds two zero bytes,
// again compared by explicit length.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest,
                         ::testing::Values(SizeCase{4, "0123"}, SizeCase{0, ""},
                                           SizeCase{10, "0123456789"},
                                           SizeCase{12, std::string("0123456789\0\0", 12)}));

TEST_F(SizeTest, RefusedOnReadOnlyHandlesAndNegativeSizes) {
    put("data.bin", kDigits);
    const files::Handle reader = files::fopen(temp.path("data.bin"), 0);
    const files::Handle writer = files::fopen(temp.path("data.bin"), 1);
    // The size itself would be fine; the read-only mode is the reason for the refusal. On the next
    // line it is the other way round.
    EXPECT_FALSE(files::fchsize(reader, 2));
    EXPECT_FALSE(files::fchsize(writer, -1));
    EXPECT_EQ(get("data.bin"), kDigits);
}

TEST_F(FilesTest, HandlesArePositiveReusedAndClosedTogether) {
    put("a.txt", "a");
    const files::Handle first = files::fopen(temp.path("a.txt"));
    const files::Handle second = files::fopen(temp.path("a.txt"));
    const files::Handle third = files::fopen(temp.path("a.txt"));
    EXPECT_GT(first, 0);
    EXPECT_EQ(std::set<files::Handle>({first, second, third}).size(), 3u);
    EXPECT_TRUE(files::fclose(second));
    EXPECT_FALSE(files::fclose(second));
    // A closed number is given out again by the next open, so a handle kept after fclose may later
    // refer to a different file.
    EXPECT_EQ(files::fopen(temp.path("a.txt")), second);
    EXPECT_EQ(files::open_handles().size(), 3u);
    // The count covers the first, the reopened second and the third handle.
    EXPECT_EQ(files::fclose_all(), 3);
    EXPECT_TRUE(files::open_handles().empty());
    // On a closed handle each call reports failure through its ordinary return value: an empty
    // string, 0, -1 or false.
    EXPECT_EQ(files::fread(first, 1), "");
    EXPECT_EQ(files::fwrite(first, "x"), 0u);
    EXPECT_EQ(files::flength(first), -1);
    EXPECT_EQ(files::fseek(first, 0), -1);
    EXPECT_FALSE(files::fflush(first));
}

TEST_F(FilesTest, WriteFaultHookMakesFwriteWriteNothing) {
    put("data.bin", kDigits);
    std::vector<std::tuple<std::string, int64_t, size_t>> asked;
    // The hook is asked before an operation and answers with an errno value, 0 letting it go
    // ahead. It holds a reference to the local list, so it has to be taken out before the test
    // ends.
    files::set_fault_hook([&](const files::Attempt& a) {
        if (a.operation != files::Operation::Write) return 0;
        asked.emplace_back(a.path, a.offset, a.size);
        return a.offset >= 4 ? ENOSPC : 0;  // a disk that is full after four bytes
    });
    const files::Handle h = files::fopen(temp.path("data.bin"), 2);
    EXPECT_EQ(files::fwrite(h, "ab"), 2u);
    EXPECT_EQ(files::fseek(h, 4), 4);
    EXPECT_EQ(files::fwrite(h, "cd"), 0u);
    // A refused write leaves both the position and the bytes at offset 4 as they were.
    EXPECT_EQ(files::fseek(h, 0, Origin::Current), 4);
    EXPECT_EQ(get("data.bin"), "ab23456789");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1],
              std::make_tuple(files::resolve(temp.path("data.bin")), int64_t{4}, size_t{2}));

    files::set_fault_hook(nullptr);
    EXPECT_EQ(files::fwrite(h, "cd"), 2u);
}

TEST_F(FilesTest, ThreadsShareTheHandleTable) {
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([this, t] {
            const std::string name = temp.path("t" + std::to_string(t) + ".txt");
            for (int round = 0; round < 50; ++round) {
                // Numbers freed by one thread may go to another at once, so a slip in the shared
                // table could send a digit into the wrong file. Each round empties the file, so a
                // single digit must remain at the end.
                const files::Handle h = files::fcreate(name);
                files::fwrite(h, std::to_string(t));
                files::fclose(h);
            }
        });
    }
    // The files and the handle table are checked only once every thread has finished.
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(get("t" + std::to_string(t) + ".txt"), std::to_string(t));
    EXPECT_TRUE(files::open_handles().empty());
}

}  // namespace
}  // namespace files_test
