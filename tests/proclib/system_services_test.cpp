// Names, the system's generation, reachability, disk, memory and processor
// reports, GUIDs, the own process, remote sessions, metrics and sounds.
#include "proclib/system_services.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cmath>

#include "platform/os/bindings.h"
#include "platform/os/drives.h"
#include "platform/os/names.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_info.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/settings.h"
#include "platform/table/buffer_memory.h"
#include "platform/ui/metrics.h"
#include "tests/platform/os/loopback_listener.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/platform/os/recording_sound_player.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// Tests here change the drive map, the settings and the buffer memory, which belong to the whole
// process. TearDown puts them back so that the order of the tests does not matter, and leaves the
// bindings to the base class, which goes last.
class SystemServicesTest : public os_test::BindingsTest {
protected:
    void TearDown() override {
        os::reset_drive_map();
        rt::settings() = saved_;
        table::set_buffer_memory({});
        BindingsTest::TearDown();
    }
    proclib_test::BoxRecorder boxes;
    os_test::Environment env;
    test_files::TempDir temp;
    // Copied when the fixture is constructed, before a test can change a setting.
    rt::Settings saved_ = rt::settings();
};

size_t count_of(const std::string& text, char c) {
    return size_t(std::count(text.begin(), text.end(), c));
}

// The expected names are asked from the system at run time, so the test does not depend on the
// machine. No argument, 0 and 1 all give the host name, 2 the name of the effective user, 5 a
// fixed text, and 9, a kind outside the list, an empty text.
TEST_F(SystemServicesTest, NetNamesByKind) {
    const std::string host = *os::host_name();
    struct Case {
        Value kind;
        std::string name;
    };
    const std::vector<Case> cases = {
        {Value(), host},
        {Value(0), host},
        {Value(1), host},
        {Value(2), ::getpwuid(::geteuid())->pw_name},
        {Value(3), *os::dns_domain()},
        {Value(4), *os::full_dns_name()},
        {Value(5), "Kein Zugriff auf Domain-Info"},
        {Value(9), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(proclib::GetNetNames(c.kind), c.name) << c.kind.as_text();
}

// Close versions must not be confused: 5.0, 5.01 and 5.02 give three different names, and so do
// 4.0, 4.10 and 4.90. 6.00 is known while 6.01 is not, so an unlisted minor version does not fall
// back to its neighbour. The text without a number is unknown too.
TEST_F(SystemServicesTest, GenerationsByVersionText) {
    struct Case {
        const char* text;
        const char* generation;
    };
    for (const Case& c : {Case{"Windows 6.00", "LongHorn"}, Case{"Windows 6.01", "(Unknown)"},
                          Case{"Windows 5.02", "WIN2003"}, Case{"Windows 5.01", "WINXP"},
                          Case{"Windows 5.0", "WIN2000"}, Case{"Windows NT", "WINNT"},
                          Case{"Windows 4.0", "WIN95"}, Case{"Windows 3.95", "WIN95"},
                          Case{"Windows 4.10", "WIN98"}, Case{"Windows 4.90", "WINME"},
                          Case{"Windows 3.1", "WIN31"}, Case{"Windows", "(Unknown)"}})
        EXPECT_EQ(proclib::os_generation(c.text), c.generation) << c.text;
    EXPECT_EQ(proclib::OSVersion(), "(Unknown)");
}

TEST_F(SystemServicesTest, PingReachesOnlyAListeningPort) {
    os_test::LoopbackListener listening;
    // Built with false, this one supplies a port number on which nobody listens, so the refusal
    // does not rest on a guessed free port.
    os_test::LoopbackListener closed(false);
    EXPECT_TRUE(proclib::PingServer(Value("http://127.0.0.1:" + std::to_string(listening.port()))));
    EXPECT_FALSE(proclib::PingServer(Value("http://127.0.0.1:" + std::to_string(closed.port()))));
    EXPECT_FALSE(proclib::PingServer(Value()));
}

// Compares the box for a mapped drive with the file system's own figures, and that for an unmapped
// one with zeros.
TEST_F(SystemServicesTest, DiskSpaceOfMappedAndUnmappedDrives) {
    struct statvfs s {};
    ASSERT_EQ(::statvfs(temp.path().c_str(), &s), 0);
    os::map_drive('T', {temp.path(), ""});
    // Megabytes are counted as 1,000,000 bytes and rounded to the nearest whole: 1,600,000 bytes
    // show as 2 MB, not 1.
    const auto mb = [](uint64_t bytes) {
        return std::to_string(std::llround(double(bytes) / 1e6));
    };
    // Only the first letter of the argument names the drive. The lower-case t must find the drive
    // mapped as T, while the title keeps the letter as it was given.
    proclib::LW_Space(Value("tmp"));
    proclib::LW_Space(Value("Q"));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, "Laufwerksinfo t:");
    EXPECT_EQ(boxes.boxes[0].type, 4096);
    EXPECT_EQ(boxes.boxes[0].timeout_ms, 60000);
    // f_blocks counts units of f_frsize bytes, so the product is the size in bytes. Just the total
    // is compared, because other programs can change the free space between the two queries.
    const std::string total = "       TOTAL : " + mb(uint64_t(s.f_blocks) * s.f_frsize) + " MB";
    EXPECT_NE(boxes.boxes[0].text.find("\r" + total + "\r"), std::string::npos)
        << boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[1],
              (ui::BoxRequest{"AVAILABLE : 0 MB\r       TOTAL : 0 MB\r         FREE : 0 MB", 4096,
                              "Laufwerksinfo Q:", 60000}));
}

TEST_F(SystemServicesTest, FieldsShownWithTheThousandsSeparator) {
    // The length 8 is given because the literal holds zero bytes, at which a plain C string would
    // end. As the cases show, the number at position 1 is 32 and the one at position 5 is 1234567.
    const Value block(rt::Binary{std::string("\x20\0\0\0\x87\xD6\x12\0", 8)});
    struct Case {
        char separator;
        int position;
        std::string shown;
    };
    // Positions count bytes from 1, and the number is set right-aligned in 15 columns after the
    // caption: 1,234,567 has nine characters and gets six blanks in front. Position 9 lies behind
    // the eight bytes and shows 0.
    for (const Case& c :
         {Case{',', 5, "Frei:       1,234,567"}, Case{'.', 5, "Frei:       1.234.567"},
          Case{',', 1, "Frei:              32"}, Case{',', 9, "Frei:               0"}}) {
        rt::settings().separator = c.separator;
        // Keeps the decimal point different from the thousands separator while the separator is a
        // point.
        if (c.separator == '.') rt::settings().point = ',';
        EXPECT_EQ(proclib::mmdisplay(Value("Frei: "), block, Value(c.position)), c.shown)
            << c.separator << c.position;
        rt::settings() = saved_;
    }
}

// Eight lines need seven returns, with none at the end. The values after the first line vary with
// the machine, so only their captions are checked.
TEST_F(SystemServicesTest, MemoryMapHasEightCaptionedLines) {
    const std::string map = proclib::MemoryMap();
    EXPECT_EQ(count_of(map, '\r'), 7u);
    EXPECT_TRUE(
        map.starts_with("PufferLänge (Byte):              32\r"
                        "Speicher belegt in Prozent (%): "))
        << map;
    EXPECT_NE(map.find("\rTotaler virt. Speicher (Byte): "), std::string::npos);
    EXPECT_FALSE(map.ends_with("\r"));
}

TEST_F(SystemServicesTest, ProcessorReport) {
    proclib::ProzessorTyp();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const ui::BoxRequest& box = boxes.boxes[0];
    EXPECT_EQ(box.type, 4160);
    EXPECT_EQ(box.title, "SystemInfo");
    EXPECT_EQ(box.timeout_ms, 60000);
    const os::ProcessorInfo p = os::processor_info();
    // Right-aligns in ten columns. It takes numbers of at most ten digits: with more, the unsigned
    // 10 - d.size() would wrap to a huge length. That is why the highest address and the processor
    // mask are cut to 0xFFFFFFFF below, which is 4294967295 and just fits.
    const auto right10 = [](uint64_t n) {
        std::string d = std::to_string(n);
        return std::string(10 - d.size(), ' ') + d;
    };
    // Builds the whole text from processor_info, so wording, order and padding are all fixed. Type
    // 586 is shown by name, any other type as its bare number without padding.
    EXPECT_EQ(box.text,
              "OEM ID:" + right10(p.architecture) + "\rPage Size: " + right10(p.page_size) +
                  "\rMinimum application address: " + right10(p.lowest_address) +
                  "\rMaximum application address: " +
                  right10(std::min<uint64_t>(p.highest_address, 0xFFFFFFFF)) + "\rProcessor: " +
                  (p.type == 586 ? std::string("INTEL Pentium") : std::to_string(p.type)) +
                  "\rProcessor mask: " + right10(std::min<uint64_t>(p.processor_mask, 0xFFFFFFFF)) +
                  "\rNumber of processors: " + right10(p.processors) +
                  "\rAllocation granularity: " + right10(p.allocation_granularity));
}

// A memory status whose available physical memory is the given amount.
void fake_available_memory(uint32_t available) {
    // Takes the place of the system function under its bound name. The amount is captured by value
    // because the binding is called after this function has returned.
    os::bind("GlobalMemoryStatus", "kernel32", "GlobalMemoryStatus", [=](rt::Arguments& a) {
        // Four little-endian fields of four bytes: the length 32, a load of 50 percent, then total
        // and available physical memory, both set to the given amount.
        std::string block = os::little_endian(32, 4) + os::little_endian(50, 4) +
                            os::little_endian(available, 4) + os::little_endian(available, 4);
        os::fill_block(a, 0, block);
        return Value();
    });
}

TEST_F(SystemServicesTest, BufferMemoryFromTheShare) {
    // No argument, 0 and a text, even one that reads as a number, are no share. The result must be
    // the logical false and not a number 0, hence the check of the kind.
    for (const Value& no_share : {Value(), Value(0), Value("0.5")}) {
        const Value result = proclib::jsetmemory(no_share);
        EXPECT_TRUE(result.kind() == rt::Kind::Logical && !result.as_logical())
            << no_share.as_text();
    }
    // The refused calls must leave the buffer setting untouched.
    EXPECT_EQ(table::buffer_memory().foreground, 0);

    struct Case {
        uint32_t available;
        double share;
        int64_t amount;
    };
    // The amount stays between 10 and 195 million bytes: nothing available or a negative share
    // gives the lower bound, and all of 0xFFFFFFFF gives the upper one. Shares of 1 and 100 both
    // mean the whole. The background gets half the foreground, so 195,000,000 goes with
    // 97,500,000.
    for (const Case& c : {Case{0, 0.5, 10'000'000}, Case{0xFFFFFFFF, 1, 195'000'000},
                          Case{0xFFFFFFFF, 100, 195'000'000}, Case{0xFFFFFFFF, -1, 10'000'000}}) {
        fake_available_memory(c.available);
        EXPECT_EQ(proclib::jsetmemory(Value(c.share)).as_number(), double(c.amount)) << c.share;
        EXPECT_EQ(table::buffer_memory().foreground, c.amount);
        EXPECT_EQ(table::buffer_memory().background, c.amount / 2);
    }
    // A percentage and the same fraction agree (the resident size changes a little in between).
    fake_available_memory(0x30000000);
    const double fraction = proclib::jsetmemory(Value(0.25)).as_number();
    const double percent = proclib::jsetmemory(Value(25)).as_number();
    EXPECT_NEAR(fraction, percent, 2e6);
    // Shows that the two results do not agree merely because both sit at the lower bound.
    EXPECT_GT(fraction, 10e6);
}

// A plain GUID has 32 digits and 4 hyphens, 36 characters; the braces make it 38. A second call
// must give a different value in either function. MkUUID is also held to upper-case hexadecimal
// digits.
TEST_F(SystemServicesTest, GuidsInBothForms) {
    const std::string plain = proclib::MkGUID();
    const std::string braced = proclib::MkGUID(Value(true));
    EXPECT_EQ(plain.size(), 36u);
    EXPECT_EQ(count_of(plain, '-'), 4u);
    EXPECT_EQ(plain.find_first_of("{}"), std::string::npos);
    EXPECT_EQ(braced.size(), 38u);
    EXPECT_TRUE(braced.starts_with('{') && braced.ends_with('}'));
    EXPECT_NE(plain, proclib::MkGUID());
    const std::string uuid = proclib::MkUUID();
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << uuid;
    EXPECT_NE(uuid, proclib::MkUUID());
}

TEST_F(SystemServicesTest, TheOwnProcess) {
    proclib::ReduceMemory();
    // The effect on the process is not measured; the test sees only that both system functions
    // were bound by the call.
    EXPECT_TRUE(os::is_bound("SetProcessWorkingSetSize"));
    EXPECT_TRUE(os::is_bound("GetCurrentProcess"));
    // The steady clock is not moved when the system time is set. Just a lower limit is checked,
    // since a busy machine may wake the thread later.
    const auto start = std::chrono::steady_clock::now();
    proclib::jSleep(Value(60));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

// Finds a binding by its name without regard to case, then compares the function behind it
// exactly. The first match decides, and no match gives false.
bool bound_as(std::string_view name, std::string_view function) {
    for (const os::Binding& b : os::bindings())
        if (rt::same_name(b.name, name)) return b.function == function;
    return false;
}

// Without an index the answer is 0 and nothing may be bound. The first call with an index makes
// the binding and the second reuses it, so the count stays at 1. An unknown index such as 999
// gives 0.
TEST_F(SystemServicesTest, MetricsBindOnceAndOnlyWithAnIndex) {
    EXPECT_EQ(proclib::callsysmetrics(), 0);
    EXPECT_TRUE(os::bindings().empty());
    EXPECT_EQ(proclib::callsysmetrics(Value(0)), ui::screen_metrics().screen_width);
    EXPECT_EQ(proclib::callsysmetrics(Value(1)), ui::screen_metrics().screen_height);
    EXPECT_EQ(os::bindings().size(), 1u);
    EXPECT_TRUE(bound_as("GetSystemMetrics", "GetSystemMetrics"));
    EXPECT_EQ(proclib::callsysmetrics(Value(999)), 0);

    // A binding of that name made elsewhere is the one called.
    os::bind("getsystemmetrics", "user32", "GetSystemMetrics",
             [](rt::Arguments&) { return Value(7); });
    EXPECT_EQ(proclib::callsysmetrics(Value(0)), 7);
    // The name differs from the earlier one only in case, so the new binding replaces the old
    // instead of standing beside it.
    EXPECT_EQ(os::bindings().size(), 1u);
}

TEST_F(SystemServicesTest, RemoteSessions) {
    struct Case {
        std::optional<std::string> session_name, xrdp;
        bool remote;
    };
    // Either sign is enough: a session name beginning with rdp-tcp in any case, or XRDP_SESSION
    // being set. Console and a missing name both count as local.
    for (const Case& c :
         {Case{"rdp-tcp#1", std::nullopt, true}, Case{"RDP-Tcp#0", std::nullopt, true},
          Case{"Console", std::nullopt, false}, Case{std::nullopt, std::nullopt, false},
          Case{std::nullopt, "1", true}}) {
        os_test::Environment e;
        // A value that is absent from the case is cleared, so that variables of a real remote
        // session on the test machine cannot decide the result.
        c.session_name ? e.set("SESSIONNAME", *c.session_name) : e.clear("SESSIONNAME");
        c.xrdp ? e.set("XRDP_SESSION", *c.xrdp) : e.clear("XRDP_SESSION");
        EXPECT_EQ(proclib::jIsRemote(), c.remote)
            << c.session_name.value_or("-") << c.xrdp.value_or("-");
        // Index 4096 follows XRDP_SESSION alone. For rdp-tcp#1 jIsRemote is true while this metric
        // is still 0.
        EXPECT_EQ(proclib::callsysmetrics(Value(4096)) != 0, c.xrdp.has_value());
    }
}

// Checks each case twice: first the flags handed to a fake PlaySound, then the sound that reaches
// a recording player.
TEST_F(SystemServicesTest, SoundFlags) {
    struct Case {
        int flags;
        const char* sound;
        int system_flags;
        os_test::PlayedSound played;
    };
    // The 1 in flags marks a file and puts 131072 in place of 128 in the system flags; the 2 takes
    // 1 off and turns the last field of the played sound true. So 0 gives 128 + 3 = 131, and 3
    // gives 131072 + 2 = 131074. The name SystemHand is played as dialog-error.
    const std::vector<Case> cases = {
        {0, "SystemHand", 131, {"named", "dialog-error", false}},
        {1, "/tmp/ton.wav", 131075, {"file", "/tmp/ton.wav", false}},
        {2, "SystemHand", 130, {"named", "dialog-error", true}},
        {3, "/tmp/ton.wav", 131074, {"file", "/tmp/ton.wav", true}},
    };
    for (const Case& c : cases) {
        std::vector<int> passed;
        os::bind("PlaySound", "winmm", "PlaySoundA", [&](rt::Arguments& a) {
            passed.push_back(int(a[2].as_number()));
            EXPECT_EQ(a[1].as_number(), 0);
            return Value(1);
        });
        EXPECT_EQ(proclib::jPlaysound(Value(c.sound), Value(c.flags)), 1);
        EXPECT_EQ(passed, std::vector<int>{c.system_flags}) << c.flags;
        // Must come before the round ends, because the fake refers to passed and c. It also lets
        // the next call get past the fake to the player.
        os::release("PlaySound");

        os_test::RecordingSoundPlayer player;
        EXPECT_EQ(proclib::jPlaysound(Value(c.sound), Value(c.flags)), 1) << c.flags;
        EXPECT_EQ(player.played, std::vector<os_test::PlayedSound>{c.played}) << c.flags;
    }
    os_test::RecordingSoundPlayer silent;
    // Both the given name and the one it is translated to are declared missing, so no substitute
    // is left and the result is 0.
    silent.missing = {"SystemHand", "dialog-error"};
    EXPECT_EQ(proclib::jPlaysound(Value("SystemHand")), 0);
    EXPECT_TRUE(silent.played.empty());
}

}  // namespace
