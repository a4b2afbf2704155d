// The system functions on memory, processor, disks, GUIDs, reachability,
// network drives and sounds, as a binding reaches them.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/os/bindings.h"
#include "platform/os/drives.h"
#include "platform/os/last_error.h"
#include "platform/os/reachability.h"
#include "platform/os/system_info.h"
#include "platform/os/unique_ids.h"
#include "platform/runtime/codepage.h"
#include "tests/platform/os/loopback_listener.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/platform/os/recording_sound_player.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// Reaches the system functions by library and function name, as a binding does, and checks the
// result, the arguments written back and os::last_error(). The fixture's call() binds before it
// calls and turns a missing or non-numeric result into -999, so a test can assert that a function
// returns nothing. Tests on network shares write a mount table into temp and point
// os::use_mount_table() at it before they look up shares or connect drive letters. That table and
// the drive map outlive the test object, so TearDown resets both before the base class cleans up.
class SystemInformationTest : public os_test::BindingsTest {
protected:
    void TearDown() override {
        os::reset_drive_map();
        os::use_mount_table("");
        BindingsTest::TearDown();
    }
    // Binds the function under its own name and calls it.
    int call(const char* library, const char* function, rt::Arguments& args) {
        // A failed bind is reported but does not end the helper, because the ASSERT macros need a
        // function that returns void.
        EXPECT_FALSE(rt::failed(os::bind(function, library, function))) << function;
        auto r = os::call(function, args);
        return r && r->is_numeric() ? int(r->as_number()) : -999;
    }
    test_files::TempDir temp;
};

// Reads an unsigned little-endian number from the highest byte down, so the bytes 20 00 00 00 give
// 32. The cast to uint8_t keeps bytes above 0x7F from counting as negative. The block must hold
// offset + width bytes, since the index is not checked.
uint64_t field(const Value& block, size_t offset, size_t width = 4) {
    uint64_t n = 0;
    for (size_t i = width; i-- > 0;) n = n * 256 + uint8_t(block.as_text()[offset + i]);
    return n;
}

TEST_F(SystemInformationTest, MemoryStatusFillsItsEightFields) {
    // Eight fields of four bytes each make the 32 bytes.
    rt::Arguments args({Value(std::string(32, '\0'))});
    EXPECT_EQ(call("kernel32", "GlobalMemoryStatus", args), -999);  // no result
    const Value& block = args[0];
    // The argument went in as a text and comes back as a binary value of the same layout.
    ASSERT_EQ(block.kind(), rt::Kind::Binary);
    // The first field holds the length of the block itself.
    EXPECT_EQ(field(block, 0), 32u);
    EXPECT_LE(field(block, 4), 100u);
    EXPECT_GT(field(block, 8), 0u);
    // Available memory can't exceed the total; the same holds for the pair at 28 and 24.
    EXPECT_LE(field(block, 12), field(block, 8));
    EXPECT_GE(field(block, 16), field(block, 8));
    EXPECT_LE(field(block, 28), field(block, 24));

    // A block too short for the eight fields is left as it was, not filled in part.
    rt::Arguments short_block({Value(std::string(8, '\0'))});
    call("kernel32", "GlobalMemoryStatus", short_block);
    EXPECT_EQ(short_block[0].as_text(), std::string(8, '\0'));
}

TEST_F(SystemInformationTest, LargeNumbersSaturateTheirFields) {
    const os::MemoryStatus m = os::memory_status();
    rt::Arguments args({Value(std::string(32, '\0'))});
    call("kernel32", "GlobalMemoryStatus", args);
    // A field holds 32 bits, so a total of 0x200000000 bytes must read 0xFFFFFFFF, where plain
    // truncation would give 0. Totals are compared because available memory may change between the
    // two readings.
    EXPECT_EQ(field(args[0], 24), std::min<uint64_t>(m.total_virtual, 0xFFFFFFFFu));
    EXPECT_EQ(field(args[0], 8), std::min<uint64_t>(m.total_physical, 0xFFFFFFFFu));
}

TEST_F(SystemInformationTest, SystemInfoNamesTheProcessor) {
    rt::Arguments args({Value(std::string(36, ' '))});
    call("kernel32", "GetSystemInfo", args);
    const Value& block = args[0];
    // Offsets follow the 32-bit layout of the Windows structure: page size at 4, lowest and
    // highest address at 8 and 12, processor count at 20, processor type at 24.
    EXPECT_EQ(field(block, 4), uint64_t(::sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(field(block, 20), uint64_t(::sysconf(_SC_NPROCESSORS_ONLN)));
#if defined(__x86_64__)
    EXPECT_EQ(field(block, 24), 8664u);
#endif
    EXPECT_LT(field(block, 8), field(block, 12));
}

TEST_F(SystemInformationTest, DiskSpaceOfMappedAndUnmappedDrives) {
    struct statvfs root {};
    ASSERT_EQ(::statvfs("/", &root), 0);
    // Gives a fresh block of eight zero bytes, room for one 64-bit count.
    const auto block = [] { return Value(std::string(8, '\0')); };
    // The test maps no C: itself; the letter stands for the root file system from the start.
    rt::Arguments c({Value("C:"), block(), block(), block()});
    EXPECT_EQ(call("kernel32", "GetDiskFreeSpaceEx", c), 1);
    // The block at index 2 is the total size, which stays put while free space may change under
    // the test.
    EXPECT_EQ(field(c[2], 0, 8), uint64_t(root.f_blocks) * root.f_frsize);

    os::map_drive('T', {temp.path(), ""});
    // A lower-case letter with a trailing backslash must find the drive mapped as 'T'.
    rt::Arguments t({Value("t:\\"), block(), block(), block()});
    EXPECT_EQ(call("kernel32", "GetDiskFreeSpaceEx", t), 1);
    EXPECT_GT(field(t[2], 0, 8), 0u);

    rt::Arguments q({Value("Q:"), block(), block(), block()});
    EXPECT_EQ(call("kernel32", "GetDiskFreeSpaceEx", q), 0);
    EXPECT_EQ(os::last_error(), os::kErrorPathNotFound);
    // A failed call leaves the caller's blocks untouched.
    EXPECT_EQ(q[1].as_text(), std::string(8, '\0'));
}

TEST_F(SystemInformationTest, GuidsAndTheirText) {
    std::string counting;
    for (int i = 0; i < 16; ++i) counting += char(i);
    // The first three fields are little-endian numbers, so bytes 00 01 02 03 print as 03020100,
    // while the last eight bytes print in their stored order.
    EXPECT_EQ(os::guid_text(counting), "{03020100-0504-0706-0809-0A0B0C0D0E0F}");
    // Input that is not 16 bytes long gives an empty text.
    EXPECT_EQ(os::guid_text("short"), "");

    rt::Arguments made({Value(std::string(16, '\0'))});
    EXPECT_EQ(call("ole32", "CoCreateGuid", made), 0);
    const std::string guid = made[0].as_text();
    EXPECT_EQ(guid[7] & 0xF0, 0x40);  // version 4, the high half of the third field

    // The size argument counts UTF-16 units, not bytes: 40 units are the 80 bytes of the block.
    rt::Arguments text({made[0], Value(std::string(80, '\0')), Value(40)});
    // The result counts the 38 characters of the text and its closing null.
    EXPECT_EQ(call("ole32", "StringFromGUID2", text), 39);
    // 38 characters of two bytes each are 76 bytes, the text without its null.
    EXPECT_EQ(rt::from_utf16le(text[1].as_text().substr(0, 76)), os::guid_text(guid));

    // 38 units would hold the characters but not the null, so nothing is converted and the result
    // is 0.
    rt::Arguments too_small({made[0], Value(std::string(80, '\0')), Value(38)});
    EXPECT_EQ(call("ole32", "StringFromGUID2", too_small), 0);
    // Four bytes can't hold a GUID of 16, and the function reports that with a status other than
    // 0.
    rt::Arguments no_room({Value(std::string(4, '\0'))});
    EXPECT_NE(call("rpcrt4", "UuidCreate", no_room), 0);
}

TEST_F(SystemInformationTest, AddressesGiveHostAndPort) {
    struct Case {
        const char* url;
        const char* host;
        int port;
    };
    // A port in the address wins; otherwise the scheme decides, and an address without one gets
    // 80. In "localhost:81" the part before the colon is a host, not a scheme.
    for (const Case& c : {Case{"http://127.0.0.1:8080/index.html", "127.0.0.1", 8080},
                          Case{"https://server.example", "server.example", 443},
                          Case{"ftp://files.example/pub", "files.example", 21},
                          Case{"localhost:81", "localhost", 81}, Case{"server", "server", 80}}) {
        const auto at = os::endpoint_of(c.url);
        ASSERT_TRUE(at) << c.url;
        EXPECT_EQ(at->host, c.host) << c.url;
        EXPECT_EQ(at->port, c.port) << c.url;
    }
    EXPECT_FALSE(os::endpoint_of(""));
    EXPECT_FALSE(os::endpoint_of("http://"));
}

TEST_F(SystemInformationTest, ConnectionCheckAgainstLoopback) {
    os_test::LoopbackListener listening;
    // This one gives a port on which a connection is refused.
    os_test::LoopbackListener closed(false);
    ASSERT_NE(listening.port(), 0);
    ASSERT_NE(closed.port(), 0);
    rt::Arguments open(
        {Value("http://127.0.0.1:" + std::to_string(listening.port()) + "/"), Value(1), Value(0)});
    EXPECT_EQ(call("wininet", "InternetCheckConnection", open), 1);
    rt::Arguments refused(
        {Value("http://127.0.0.1:" + std::to_string(closed.port())), Value(1), Value(0)});
    EXPECT_EQ(call("wininet", "InternetCheckConnection", refused), 0);
    EXPECT_EQ(os::last_error(), os::kErrorInternetCannotConnect);
    // An address without a host has its own error, distinct from a failed connection.
    rt::Arguments no_host({Value(""), Value(1), Value(0)});
    EXPECT_EQ(call("wininet", "InternetCheckConnection", no_host), 0);
    EXPECT_EQ(os::last_error(), os::kErrorInternetInvalidUrl);
}

TEST_F(SystemInformationTest, SharesOfTheMountTable) {
    // The table has the layout of /proc/mounts, where a blank inside a field is written as the
    // octal escape \040. The ext4 and fuse lines are there to be passed over.
    test_files::write_bytes(temp.path("mounts"),
                            "/dev/sda1 / ext4 rw 0 0\n"
                            "//srv/daten /mnt/daten cifs rw 0 0\n"
                            "srv2:/export/home /mnt/home nfs4 rw 0 0\n"
                            "//srv/mit\\040blank /mnt/mit\\040blank cifs rw 0 0\n"
                            "//srv/lokal /mnt/lokal fuse rw 0 0\n");
    os::use_mount_table(temp.path("mounts"));
    struct Case {
        const char* share;
        std::optional<std::string> folder;
    };
    // Shares match case-blind, with slashes of either kind and with or without a trailing one. The
    // NFS source srv2:/export/home answers to \\srv2\export\home. \\srv\lokal has a matching
    // source but gives no folder, because its type is fuse.
    for (const Case& c :
         {Case{"\\\\srv\\daten", "/mnt/daten"}, Case{"\\\\SRV\\Daten\\", "/mnt/daten"},
          Case{"//srv/daten", "/mnt/daten"}, Case{"\\\\srv2\\export\\home", "/mnt/home"},
          Case{"\\\\srv\\mit blank", "/mnt/mit blank"}, Case{"\\\\srv\\lokal", std::nullopt},
          Case{"/dev/sda1", std::nullopt}, Case{"\\\\srv\\andere", std::nullopt}})
        EXPECT_EQ(os::mounted_share(c.share), c.folder) << c.share;
}

TEST_F(SystemInformationTest, DriveLettersConnectOnlyToMountedShares) {
    test_files::write_bytes(temp.path("mounts"), "//srv/daten /mnt/daten cifs rw 0 0\n");
    os::use_mount_table(temp.path("mounts"));
    struct Case {
        const char* share;
        const char* drive;
        int result;
    };
    // The first three cases fail for a letter in use, a text that is no drive and a share that is
    // not mounted. The last one succeeds and leaves X: mapped for the checks below, so it has to
    // run before them.
    for (const Case& c :
         {Case{"\\\\srv\\daten", "C:", os::kErrorAlreadyAssigned},
          Case{"\\\\srv\\daten", "XY", os::kErrorBadDevice},
          Case{"\\\\srv\\weg", "X:", os::kErrorNoNetOrBadPath}, Case{"\\\\srv\\daten", "x:", 0}}) {
        rt::Arguments args({Value(c.share), Value("geheim"), Value(c.drive)});
        EXPECT_EQ(call("mpr", "WNetAddConnection", args), c.result) << c.share << " " << c.drive;
    }
    ASSERT_TRUE(os::mapped_drive('X'));
    EXPECT_EQ(os::mapped_drive('X')->folder, "/mnt/daten");

    rt::Arguments name({Value("X:"), Value(std::string(6, ' ')), Value(6)});
    EXPECT_EQ(call("mpr", "WNetGetConnection", name), os::kErrorMoreData);
    // The size needed comes back in the third argument: \\srv\daten has 11 characters, and the
    // null makes 12.
    EXPECT_EQ(name[2].as_number(), 12);
    // C: is mapped but stands for no share, so it has no connection to name or to cancel.
    rt::Arguments local({Value("C:"), Value(std::string(20, ' ')), Value(20)});
    EXPECT_EQ(call("mpr", "WNetGetConnection", local), os::kErrorNotConnected);

    rt::Arguments cancel_local({Value("C:"), Value(0)});
    EXPECT_EQ(call("mpr", "WNetCancelConnection", cancel_local), os::kErrorNotConnected);
    rt::Arguments cancel({Value("X:"), Value(0)});
    EXPECT_EQ(call("mpr", "WNetCancelConnection", cancel), 0);
    EXPECT_FALSE(os::mapped_drive('X'));
    EXPECT_TRUE(os::mapped_drive('C'));
}

TEST_F(SystemInformationTest, SoundsByTheirFlags) {
    struct Case {
        const char* sound;
        int flags;
        int result;
        std::vector<os_test::PlayedSound> played;
    };
    // The flags add up: 131072 takes the text as a file path, 2 makes a missing sound fail instead
    // of falling back to the bell, and 1 turns the last field of the record to false. So 131075 is
    // 131072 + 128...
    const std::vector<Case> cases = {
        {"SystemHand", 131, 1, {{"named", "dialog-error", false}}},
        {"SystemHand", 130, 1, {{"named", "dialog-error", true}}},
        {"/tmp/ton.wav", 131075, 1, {{"file", "/tmp/ton.wav", false}}},
        {"/tmp/ton.wav", 131074, 1, {{"file", "/tmp/ton.wav", true}}},
        {"fehlt", 130, 0, {}},
        {"fehlt", 128, 1, {{"named", "bell", true}}},
    };
    for (const Case& c : cases) {
        // A new player for each case starts with an empty record, so the comparison sees the
        // sounds of that case alone.
        os_test::RecordingSoundPlayer player;
        player.missing = {"fehlt"};
        rt::Arguments args({Value(c.sound), Value(0), Value(c.flags)});
        EXPECT_EQ(call("winmm", "PlaySound", args), c.result) << c.sound << " " << c.flags;
        EXPECT_EQ(player.played, c.played) << c.sound << " " << c.flags;
    }
}

TEST_F(SystemInformationTest, DomainNamesFromTheResolver) {
    const auto full = os::full_dns_name();
    ASSERT_TRUE(full);
    struct Case {
        int format;
        std::string name;
    };
    // Format 2 asks for the domain and format 3 for the full name.
    for (const Case& c : {Case{2, *os::dns_domain()}, Case{3, *full}}) {
        rt::Arguments args({Value(c.format), Value(std::string(250, '\0')), Value(250)});
        EXPECT_EQ(call("kernel32", "GetComputerNameEx", args), 1) << c.format;
        // On success the size comes back without the closing null, though the null is written
        // after the name.
        EXPECT_EQ(args[2].as_number(), double(c.name.size())) << c.format;
        EXPECT_EQ(args[1].as_text().substr(0, c.name.size() + 1), c.name + '\0') << c.format;
    }
    // The size argument sets the limit, not the length of the block: 0 fails although 250 bytes
    // are there.
    rt::Arguments small({Value(3), Value(std::string(250, '\0')), Value(0)});
    EXPECT_EQ(call("kernel32", "GetComputerNameEx", small), 0);
    EXPECT_EQ(os::last_error(), os::kErrorMoreData);
    // On failure the size counts the null as well, one more than success reports for the same
    // name.
    EXPECT_EQ(small[2].as_number(), double(full->size() + 1));
    rt::Arguments unknown({Value(9), Value(std::string(250, '\0')), Value(250)});
    EXPECT_EQ(call("kernel32", "GetComputerNameEx", unknown), 0);
    EXPECT_EQ(os::last_error(), os::kErrorInvalidParameter);
}

}  // namespace
