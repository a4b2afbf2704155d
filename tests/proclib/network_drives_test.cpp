// Drive letters connected to mounted shares, disconnected, and paths on them
// in their server form.
#include "proclib/network_drives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/bindings.h"
#include "platform/os/drives.h"
#include "platform/os/system_library.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// Replaces the system's mount table by a file with one network share, //srv/daten on /mnt/daten,
// so that drives can be connected without a network. jMapDriveApi looks the share up there and
// ties it to a letter, os::mapped_drive shows the result, and jGetUNCPath turns paths on that
// letter back into the server form. The letter map and the mount table belong to the process, so
// TearDown resets both. Boxes shown on the way are recorded in boxes.
class NetworkDrivesTest : public os_test::BindingsTest {
protected:
    void SetUp() override {
        // The base class is set up first and torn down last, so the changes made here lie inside
        // its lifetime.
        BindingsTest::SetUp();
        test_files::write_bytes(temp.path("mounts"),
                                "/dev/sda1 / ext4 rw 0 0\n"
                                "//srv/daten /mnt/daten cifs rw 0 0\n");
        os::use_mount_table(temp.path("mounts"));
    }
    void TearDown() override {
        // Letters connected by one test would otherwise still be taken in the next.
        os::reset_drive_map();
        os::use_mount_table("");
        BindingsTest::TearDown();
    }
    proclib_test::BoxRecorder boxes;
    test_files::TempDir temp;
};

// Both boxes are compared letter for letter, so their wording here has to match what jMapDriveApi
// shows.
const ui::BoxRequest kConnected{"Connection to server Successfull", 0, "Shared Connect", 0};
const ui::BoxRequest kFailed{"Connection to server Failed", 0, "Shared Connect", 0};

TEST_F(NetworkDrivesTest, OnlyTheFirstLetterOfTheDriveCounts) {
    // Both spellings must end at X. Each round disconnects again, which leaves the letter free for
    // the next connect.
    for (const char* drive : {"X:", "Xyz"}) {
        proclib::jMapDriveApi(Value("\\\\srv\\daten"), Value(drive), Value("geheim"));
        // An ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(os::mapped_drive('X')) << drive;
        EXPECT_EQ(os::mapped_drive('X')->folder, "/mnt/daten");
        proclib::jUnMapDriveApi(Value(), Value(drive), Value());
        EXPECT_FALSE(os::mapped_drive('X')) << drive;
    }
    // Two connects give two boxes; the two disconnects add none.
    EXPECT_EQ(boxes.boxes, (std::vector<ui::BoxRequest>{kConnected, kConnected}));
}

TEST_F(NetworkDrivesTest, AShareNotMountedOrALetterTakenFails) {
    // Three different reasons to fail: a share that is not in the mount table, a letter already in
    // use, and no letter at all.
    proclib::jMapDriveApi(Value("\\\\srv\\anderes"), Value("Y:"), Value("geheim"));
    proclib::jMapDriveApi(Value("\\\\srv\\daten"), Value("C"), Value("geheim"));
    proclib::jMapDriveApi(Value("\\\\srv\\daten"), Value(""), Value("geheim"));
    EXPECT_EQ(boxes.boxes, (std::vector<ui::BoxRequest>{kFailed, kFailed, kFailed}));
    EXPECT_FALSE(os::mapped_drive('Y'));
    // The failed connect must leave C on the folder it had before.
    EXPECT_EQ(os::mapped_drive('C')->folder, "/");
}

TEST_F(NetworkDrivesTest, ADriveWithOpenFilesStaysConnected) {
    // A real folder is used here, since the test has to hold a file open below it.
    const std::string share_folder = temp.path("daten");
    std::filesystem::create_directory(share_folder);
    // The file is rewritten without another use_mount_table, so the connect has to read it anew.
    // The nfs form srv:/daten must match the same \\srv\daten as the cifs form does.
    test_files::write_bytes(temp.path("mounts"), "srv:/daten " + share_folder + " nfs4 rw 0 0\n");
    proclib::jMapDriveApi(Value("\\\\srv\\daten"), Value("X:"), Value());
    ASSERT_TRUE(os::mapped_drive('X'));
    test_files::write_bytes(share_folder + "/kunden.dbf", "x");
    {
        // The stream keeps the file open up to the end of the block. The disconnect inside is
        // refused, and the same call after the block succeeds.
        std::ifstream open_file(share_folder + "/kunden.dbf");
        proclib::jUnMapDriveApi(Value(), Value("X:"), Value());
        EXPECT_TRUE(os::mapped_drive('X'));
    }
    proclib::jUnMapDriveApi(Value(), Value("X:"), Value());
    EXPECT_FALSE(os::mapped_drive('X'));
}

TEST_F(NetworkDrivesTest, DisconnectingALocalDriveLeavesIt) {
    proclib::jUnMapDriveApi(Value(), Value("C:"), Value());
    EXPECT_TRUE(os::mapped_drive('C'));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(NetworkDrivesTest, PathsInServerForm) {
    // X is the one letter connected to a share, so the cases on C: show a local path coming back
    // as it was.
    proclib::jMapDriveApi(Value("\\\\srv\\daten"), Value("X"), Value());
    struct Case {
        Value path;
        Value size;
        Value unc;
    };
    // Drive and colon are replaced and the rest is kept: X:\kunden\a.dbf becomes
    // \\srv\daten\kunden\a.dbf. The letter may be lower case, but "X" without a colon is no drive
    // path and stays. Neither a null size nor one too small at 1 changes the result.
    const std::vector<Case> cases = {
        {Value("C:\\kunden\\a.dbf"), Value(), Value("C:\\kunden\\a.dbf")},
        {Value("/data/kunden/a.dbf"), Value(), Value("/data/kunden/a.dbf")},
        {Value("\\\\srv\\daten\\a.dbf"), Value(), Value("\\\\srv\\daten\\a.dbf")},
        {Value("X:\\kunden\\a.dbf"), Value(), Value("\\\\srv\\daten\\kunden\\a.dbf")},
        {Value("x:"), Value(), Value("\\\\srv\\daten")},
        {Value("X:\\kunden\\a.dbf"), Value(1), Value("\\\\srv\\daten\\kunden\\a.dbf")},
        {Value("X:\\kunden\\a.dbf"), Value::null(rt::Kind::Number),
         Value("\\\\srv\\daten\\kunden\\a.dbf")},
        {Value("X"), Value(), Value("X")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proclib::jGetUNCPath(c.path, c.size).as_text(), c.unc.as_text())
            << c.path.as_text() << " " << c.size.as_text();
    // A value that is not a text is handed back unchanged, here the number 5.
    EXPECT_EQ(proclib::jGetUNCPath(Value(5)).as_number(), 5);
    EXPECT_TRUE(proclib::jGetUNCPath(Value()).is_null());
}

// Counts the calls of the system's function, or answers for it.
struct ConnectionCalls {
    int calls = 0;
    // The bound function keeps a pointer to this object, so the object must outlive the calls made
    // through it; answer is held as a copy.
    void bind(std::function<Value(rt::Arguments&)> answer) {
        os::bind("WNetGetConnection", "mpr", "WNetGetConnectionA",
                 [this, answer](rt::Arguments& a) {
                     ++calls;
                     return answer(a);
                 });
    }
};

TEST_F(NetworkDrivesTest, ASmallBufferIsAskedForAgainOnce) {
    proclib::jMapDriveApi(Value("\\\\srv\\daten"), Value("X:"), Value());
    // Fetched before bind puts the counter under this name; afterwards the lookup would no longer
    // give the real function.
    auto real = os::find_system_function("mpr", "WNetGetConnection");
    ConnectionCalls system;
    system.bind(std::get<os::NamedFunction>(real).call);
    EXPECT_EQ(proclib::jGetUNCPath(Value("X:\\a.dbf"), Value(1)).as_text(),
              "\\\\srv\\daten\\a.dbf");
    // A size of 1 is too small for \\srv\daten, so the first call reports the room needed and the
    // second one gets the name.
    EXPECT_EQ(system.calls, 2);

    // An answer that never gives more room ends with the path as it was.
    ConnectionCalls stuck;
    // Answers 234 and writes back a size of 1, no more than was offered. Asking again could not
    // succeed, so one call must be enough; a loop that trusted the answer would not end.
    stuck.bind([](rt::Arguments& a) {
        a.set(2, Value(1));
        return Value(234);
    });
    EXPECT_EQ(proclib::jGetUNCPath(Value("X:\\a.dbf"), Value(1)).as_text(), "X:\\a.dbf");
    EXPECT_EQ(stuck.calls, 1);
}

}  // namespace
