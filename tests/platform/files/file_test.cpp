// The positional file: reads and writes at an offset, size changes, locks,
// and faults numbered by what the system said, with reason and offset.
#include "platform/files/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "fault_plan.h"
#include "temp_folder.h"

namespace files_test {
namespace {

using files::Access;
using files::File;
using files::Operation;

// Exercises the positional file on real files: reading, writing, resizing and locking through an
// open file, then the whole-file helpers that work by path. Failures come partly from real
// conditions, such as missing files or permissions, and partly from a FaultPlan that makes chosen
// operations fail with a chosen errno while it is in scope. Each fault is then checked for its
// number and, in places, its path or message. The opening helper here records a failed open as a
// test failure and returns an empty File, so it never reads a value out of a fault.
File opened(const std::string& path, Access access) {
    auto f = File::open(path, access);
    EXPECT_FALSE(rt::failed(f)) << std::get<rt::Fault>(f).message;
    return rt::failed(f) ? File() : std::move(std::get<File>(f));
}

using FileTest = FilesTest;

TEST_F(FileTest, ReadsAndWritesAtOffsetsAndChangesTheSize) {
    put("data.bin", "0123456789");
    File f = opened(temp.path("data.bin"), Access::ReadWrite);
    EXPECT_EQ(std::get<std::string>(f.read_at(3, 4)), "3456");
    EXPECT_EQ(std::get<std::string>(f.read_at(8, 10)), "89");  // fewer at the end
    // Reading wholly past the end is an empty result and not a fault.
    EXPECT_EQ(std::get<std::string>(f.read_at(20, 4)), "");
    // The file ends at 10, so this leaves a gap of two bytes, which must read as zeros, and brings
    // the size to 14.
    ASSERT_FALSE(rt::failed(f.write_at(12, "ab")));
    EXPECT_EQ(std::get<int64_t>(f.size()), 14);
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(get("data.bin"), std::string("0123456789\0\0ab", 14));
    ASSERT_FALSE(rt::failed(f.resize(4)));
    ASSERT_FALSE(rt::failed(f.flush()));
    EXPECT_EQ(get("data.bin"), "0123");
}

TEST_F(FileTest, OpeningFailsWithTheNumberOfWhatHappened) {
    std::filesystem::create_directory(temp.path("folder"));
    put("read_only.bin", "x");
    ::chmod(temp.path("read_only.bin").c_str(), 0444);
    const bool root = ::geteuid() == 0;  // root is never refused
    struct Case {
        std::string path;
        Access access;
        int number;
    };
    // A folder exists, so it gives the read error 1104 and not the 1 of a missing file; a missing
    // parent folder counts as a missing file.
    const Case cases[] = {{temp.path("missing.bin"), Access::Read, 1},
                          {temp.path("nowhere/x.bin"), Access::Read, 1},
                          {temp.path("folder"), Access::Read, 1104},
                          {temp.path("read_only.bin"), Access::ReadWrite, root ? 0 : 1705}};
    for (const Case& c : cases) {
        auto f = File::open(c.path, c.access);
        // For root nothing is expected of the read-only row, as the open is not refused.
        if (c.number == 0) continue;
        ASSERT_TRUE(rt::failed(f)) << c.path;
        EXPECT_EQ(std::get<rt::Fault>(f).number, c.number) << c.path;
        EXPECT_EQ(std::get<rt::Fault>(f).parameter, c.path);
    }
    // Creating must not open or empty a file that is already there.
    auto taken = File::create_new(temp.path("read_only.bin"));
    ASSERT_TRUE(rt::failed(taken));
    EXPECT_EQ(std::get<rt::Fault>(taken).number, 7);
}

TEST_F(FileTest, ASystemErrorGivesItsNumberReasonAndOffset) {
    put("data.bin", "0123456789");
    struct Case {
        Operation operation;
        int error_number;
        int number;
        const char* offset;  // as the message gives it, "" for none
    };
    // The same errno gives different numbers by operation: EIO is 1104 for a read and 1105 for a
    // write. A full disk and an exhausted quota share 56. A flush concerns no single place, so its
    // message carries no offset.
    const Case cases[] = {
        {Operation::Read, EIO, 1104, " at offset 2"},
        {Operation::Write, ENOSPC, 56, " at offset 2"},
        {Operation::Write, EDQUOT, 56, " at offset 2"},
        {Operation::Write, EIO, 1105, " at offset 2"},
        {Operation::Write, EFBIG, 1105, " at offset 2"},
        {Operation::Write, EACCES, 1705, " at offset 2"},
        {Operation::Resize, EIO, 1105, " at offset 2"},
        {Operation::Flush, EIO, 1105, ""},
    };
    // Opened once, before a plan is in force, and used for all rows; a refused operation must
    // leave it usable.
    File f = opened(temp.path("data.bin"), Access::ReadWrite);
    for (const Case& c : cases) {
        // Attempt number 0 makes every such operation fail. The plan ends with each pass of the
        // loop, removing its hook before the next row installs one.
        FaultPlan refused({{c.operation, 0, c.error_number}});
        // Starts as success, so an operation that wrongly succeeds is caught by the assertion
        // below.
        rt::Result<rt::Ok> r = rt::Ok{};
        if (c.operation == Operation::Read) {
            auto read = f.read_at(2, 3);
            // A read returns text on success, a different result type, so only its fault is
            // carried over.
            if (rt::failed(read)) r = std::get<rt::Fault>(read);
        } else if (c.operation == Operation::Write) {
            r = f.write_at(2, "ab");
        } else if (c.operation == Operation::Resize) {
            // For a resize the offset in the message is the requested size.
            r = f.resize(2);
        } else {
            r = f.flush();
        }
        ASSERT_TRUE(rt::failed(r)) << c.error_number;
        const rt::Fault& fault = std::get<rt::Fault>(r);
        EXPECT_EQ(fault.number, c.number) << c.error_number;
        EXPECT_EQ(fault.parameter, temp.path("data.bin"));
        // The offset must follow the system's reason directly.
        EXPECT_NE(fault.message.find(std::string(std::strerror(c.error_number)) + c.offset),
                  std::string::npos)
            << fault.message;
    }
    EXPECT_EQ(get("data.bin"), "0123456789");  // nothing of a refused attempt is done
}

// Both opens belong to one process, where classic POSIX record locks never conflict, so the locks
// must belong to each open.
TEST_F(FileTest, TwoOpensOfOneFileExcludeEachOthersLocks) {
    put("data.bin", "x");
    File a = opened(temp.path("data.bin"), Access::ReadWrite);
    File b = opened(temp.path("data.bin"), Access::ReadWrite);
    // Covers bytes 1000 to 1009, far past the one-byte file: 1005 lies inside and 1010 is the
    // first outside. Locks need no data beneath them.
    EXPECT_EQ(a.lock(1000, 10, true), files::LockResult::Granted);
    EXPECT_EQ(b.lock(1005, 1, false), files::LockResult::Conflict);
    EXPECT_EQ(b.lock(1010, 1, true), files::LockResult::Granted);
    a.unlock(1000, 10);
    EXPECT_EQ(b.lock(1005, 1, true), files::LockResult::Granted);
    EXPECT_EQ(a.device(), b.device());
    EXPECT_EQ(a.inode(), b.inode());
}

TEST_F(FileTest, WholeFileOperationsGiveTheirFaults) {
    put("a.txt", "a");
    put("b.txt", "b");
    auto read = files::read_file(temp.path("missing.txt"));
    ASSERT_TRUE(rt::failed(read));
    EXPECT_EQ(std::get<rt::Fault>(read).number, 1);
    // The target differs from b.txt only in case, yet it counts as taken.
    auto renamed = files::rename_file(temp.path("a.txt"), temp.path("B.TXT"));
    ASSERT_TRUE(rt::failed(renamed));
    EXPECT_EQ(std::get<rt::Fault>(renamed).number, 7);
    auto removed = files::remove_file(temp.path("missing.txt"));
    ASSERT_TRUE(rt::failed(removed));
    EXPECT_EQ(std::get<rt::Fault>(removed).number, 1);
    {
        // Refusing only renames makes both calls fail, which shows that new contents reach the
        // target through a rename, so the old contents survive a failure.
        FaultPlan refused({{Operation::Rename, 0, EACCES}});
        auto written = files::write_file(temp.path("a.txt"), "new");
        ASSERT_TRUE(rt::failed(written));
        EXPECT_EQ(std::get<rt::Fault>(written).number, 1705);
        auto copied = files::copy_file(temp.path("b.txt"), temp.path("a.txt"));
        ASSERT_TRUE(rt::failed(copied));
        EXPECT_NE(std::get<rt::Fault>(copied).message.find(std::strerror(EACCES)),
                  std::string::npos);
    }
    EXPECT_EQ(get("a.txt"), "a");
    // Just the two original files may remain: a failed write or copy has to remove its temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
}

}  // namespace
}  // namespace files_test
