// The system functions as a binding reaches them: buffers, sizes, results
// and the last error.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/bindings.h"
#include "platform/os/folders.h"
#include "platform/os/last_error.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// Calls system functions the way a binding does and checks what comes back by three routes: the
// returned number, the arguments that the function overwrites, and the last error. The call helper
// binds the function afresh each time, which is harmless because a later binding replaces the
// earlier one. Files live in the temporary folder, and variables changed through env are put back
// when the fixture goes, so the tests do not depend on each other's order.
class SystemFunctionsTest : public os_test::BindingsTest {
protected:
    // Binds the function under its own name and calls it.
    int call(const char* library, const char* function, rt::Arguments& args) {
        // A failed bind is reported but does not end the test; the call after it then yields -999.
        EXPECT_FALSE(rt::failed(os::bind(function, library, function))) << function;
        auto r = os::call(function, args);
        return r && r->is_numeric() ? int(r->as_number()) : -999;
    }
    test_files::TempDir temp;
    os_test::Environment env;
};

std::string own_host() {
    // The zeroed array and the size of one less keep a NUL at the end even if the host name is cut
    // short.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

TEST_F(SystemFunctionsTest, ComputerNameIntoTheBufferWithItsLength) {
    const std::string host = own_host();
    rt::Arguments args({Value(std::string(250, '\0')), Value(250)});
    EXPECT_EQ(call("kernel32", "GetComputerName", args), 1);
    // The size argument works both ways: it brings in the room available and takes back the
    // length, here without the NUL.
    EXPECT_EQ(args[1].as_number(), double(host.size()));
    // The text keeps its full 250 bytes; only its beginning is overwritten.
    EXPECT_EQ(args[0].as_text().size(), 250u);
    EXPECT_EQ(args[0].as_text().substr(0, host.size() + 1), host + '\0');
}

TEST_F(SystemFunctionsTest, ABufferTooSmallGetsTheSizeNeeded) {
    const std::string host = own_host();
    // Room for the name but not for its NUL, so one byte too few: a host "pc" would pass 2 and be
    // told 3.
    rt::Arguments args({Value(std::string(250, '\0')), Value(int(host.size()))});
    EXPECT_EQ(call("kernel32", "GetComputerName", args), 0);
    EXPECT_EQ(args[1].as_number(), double(host.size() + 1));
    // On failure the buffer stays as it was.
    EXPECT_EQ(args[0].as_text(), std::string(250, '\0'));
    EXPECT_EQ(os::last_error(), os::kErrorBufferOverflow);
}

TEST_F(SystemFunctionsTest, UserNameCountsItsNul) {
    // The expected name comes from the account of the effective user, not from an environment
    // variable.
    const std::string user = ::getpwuid(::geteuid())->pw_name;
    rt::Arguments args({Value(std::string(250, '\0')), Value(250)});
    EXPECT_EQ(call("advapi32", "GetUserName", args), 1);
    // Unlike the computer name, this length includes the NUL.
    EXPECT_EQ(args[1].as_number(), double(user.size() + 1));
    EXPECT_EQ(args[0].as_text().substr(0, user.size() + 1), user + '\0');
}

TEST_F(SystemFunctionsTest, TheDirectoryDomainIsOutOfReach) {
    rt::Arguments args({Value(12), Value(std::string(250, '\0')), Value(250)});
    EXPECT_EQ(call("secur32", "GetComputerObjectName", args), 0);
    EXPECT_EQ(os::last_error(), os::kErrorCantAccessDomainInfo);
}

TEST_F(SystemFunctionsTest, TempPathAndLongPath) {
    env.set("TMPDIR", temp.path("t"));
    std::filesystem::create_directory(temp.path("t"));
    rt::Arguments small({Value(4), Value(std::string(261, '\0'))});
    // With too little room the result is the size needed, NUL included; with enough room it is the
    // length without it. For "/tmp/t/" that is 8 and then 7.
    EXPECT_EQ(call("kernel32", "GetTempPath", small), int(temp.path("t/").size() + 1));
    rt::Arguments args({Value(260), Value(std::string(261, '\0'))});
    const int n = call("kernel32", "GetTempPath", args);
    // The variable was set without a closing slash, and the function adds one.
    EXPECT_EQ(args[1].as_text().substr(0, size_t(n)), temp.path("t/"));

    rt::Arguments long_path(
        {Value(temp.path("t/../t/")), Value(std::string(512, '\0')), Value(512)});
    const int m = call("kernel32", "GetLongPathName", long_path);
    const std::string canonical = std::filesystem::canonical(temp.path("t")).string();
    // A failed call returns -999, which max turns into 0, so the comparison fails on an empty text
    // instead of a huge length.
    EXPECT_EQ(long_path[1].as_text().substr(0, size_t(std::max(m, 0))), canonical);

    rt::Arguments missing({Value(temp.path("none")), Value(std::string(512, '\0')), Value(512)});
    EXPECT_EQ(call("kernel32", "GetShortPathName", missing), 0);
    EXPECT_EQ(os::last_error(), os::kErrorFileNotFound);
}

TEST_F(SystemFunctionsTest, FilesAndFolders) {
    rt::Arguments make({Value(temp.path("neu")), Value(0)});
    EXPECT_EQ(call("kernel32", "CreateDirectory", make), 1);
    // The same arguments again: the folder now exists, so the second call must fail.
    EXPECT_EQ(call("kernel32", "CreateDirectory", make), 0);
    EXPECT_EQ(os::last_error(), os::kErrorAlreadyExists);
    // The parent a does not exist, and only the last folder of a path is created.
    rt::Arguments deep({Value(temp.path("a/b")), Value(0)});
    EXPECT_EQ(call("kernel32", "CreateDirectory", deep), 0);
    EXPECT_EQ(os::last_error(), os::kErrorPathNotFound);

    test_files::write_bytes(temp.path("neu/datei.txt"), "x");
    // Other case and a backslash must still lead to neu/datei.txt.
    rt::Arguments exists({Value(temp.path("NEU\\Datei.TXT"))});
    EXPECT_EQ(call("shlwapi", "PathFileExistsA", exists), 1);
    rt::Arguments folder({Value(temp.path("neu"))});
    EXPECT_EQ(call("shlwapi", "PathFileExistsA", folder), 1);
    // A folder exists for PathFileExistsA but cannot be deleted as a file.
    EXPECT_EQ(call("kernel32", "DeleteFile", folder), 0);
    EXPECT_EQ(call("kernel32", "DeleteFile", exists), 1);
    EXPECT_FALSE(std::filesystem::exists(temp.path("neu/datei.txt")));
    EXPECT_EQ(call("kernel32", "DeleteFile", exists), 0);
    EXPECT_EQ(os::last_error(), os::kErrorFileNotFound);
    EXPECT_EQ(call("shlwapi", "PathFileExistsA", exists), 0);
}

TEST_F(SystemFunctionsTest, SpecialFoldersFollowTheXdgFolders) {
    env.set("HOME", temp.path("home"));
    // With this variable unset, the configuration folder falls back to .config under HOME.
    env.clear("XDG_CONFIG_HOME");
    // The closing slash is dropped from the result, which is expected as plain "data".
    env.set("XDG_DATA_HOME", temp.path("data/"));
    // Of the list, the first entry is used.
    env.set("XDG_CONFIG_DIRS", "/etc/own:/etc/xdg");
    std::filesystem::create_directories(temp.path("home/.config"));
    // The $HOME inside the quoted value has to be replaced by the folder set above.
    test_files::write_bytes(temp.path("home/.config/user-dirs.dirs"),
                            "# written by xdg-user-dirs-update\n"
                            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    struct Case {
        int number;
        std::string folder;
    };
    for (const Case& c :
         {Case{26, temp.path("home/.config")}, Case{28, temp.path("data")}, Case{35, "/etc/own"},
          Case{16, temp.path("home/Schreibtisch")}, Case{5, temp.path("home")}}) {
        EXPECT_EQ(os::special_folder(c.number).value_or("<none>"), c.folder) << c.number;
        // The buffer is full of blanks, so the NUL found after the folder must have been written
        // by the function.
        rt::Arguments path({Value(0), Value(std::string(255, ' ')), Value(c.number)});
        EXPECT_EQ(call("shell32", "SHGetSpecialFolderPath", path), 1);
        EXPECT_EQ(path[1].as_text().substr(0, c.folder.size() + 1), c.folder + '\0');
    }
    EXPECT_FALSE(os::special_folder(2));
}

TEST_F(SystemFunctionsTest, AnItemListNamesItsFolderUntilFreed) {
    env.set("XDG_DATA_HOME", temp.path("data"));
    rt::Arguments location({Value(0), Value(28), Value(0)});
    // Here 0 means success, while SHGetSpecialFolderPath answers 1.
    EXPECT_EQ(call("shell32", "SHGetSpecialFolderLocation", location), 0);
    // Kept as a value to hand on unchanged; the calls below use it to find the folder again.
    const Value item_list = location[2];
    rt::Arguments read({item_list, Value(std::string(260, ' '))});
    EXPECT_EQ(call("shell32", "SHGetPathFromIDList", read), 1);
    EXPECT_EQ(read[1].as_text().substr(0, temp.path("data").size() + 1), temp.path("data") + '\0');
    rt::Arguments free({item_list});
    call("ole32", "CoTaskMemFree", free);
    // The freed value is passed once more and must no longer lead to a folder.
    rt::Arguments again({item_list, Value(std::string(260, ' '))});
    EXPECT_EQ(call("shell32", "SHGetPathFromIDList", again), 0);

    rt::Arguments unknown({Value(0), Value(2), Value(0)});
    EXPECT_NE(call("shell32", "SHGetSpecialFolderLocation", unknown), 0);
    // A failed call hands out no item list.
    EXPECT_EQ(unknown[2].as_number(), 0);
}

TEST_F(SystemFunctionsTest, TheStartFolderHoldsTheRunningProgram) {
    const std::string folder = os::start_folder().value_or("");
    // The result ends in a slash, while parent_path gives none, so the comparison below adds it.
    ASSERT_TRUE(folder.ends_with('/'));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::read_symlink("/proc/self/exe")));
    EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
}

TEST_F(SystemFunctionsTest, TheLastErrorIsReadBack) {
    os::set_last_error(1234);
    rt::Arguments none;
    // The helper binds and calls between the setting and the reading, so neither step may change
    // the last error.
    EXPECT_EQ(call("kernel32", "GetLastError", none), 1234);
}

}  // namespace
