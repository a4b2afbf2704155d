// The wrappers of system functions: bound on first call, reached directly
// afterwards, bound anew after a release; buffers by reference.
#include "proclib/api_wrappers.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/os/bindings.h"
#include "platform/runtime/case_blind.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// A wrapper looks for its own name in the table of bindings, makes the entry if there is none and
// calls through it. The tests therefore check both sides: the result, last error and buffers that
// the caller sees, and the entry left in the table. Tests that ask what is bound rely on starting
// without entries from earlier ones. The last error is read directly after the call it belongs to,
// before another wrapper can change it.
class WrappersTest : public os_test::BindingsTest {};

// Names match without regard to case, as in the table itself. The result is the system function
// behind the entry, which may differ from the wrapper's name.
std::string bound_function(std::string_view name) {
    for (const os::Binding& b : os::bindings())
        if (rt::same_name(b.name, name)) return b.function;
    return "<unbound>";
}

TEST_F(WrappersTest, ComputerNameIntoTheCallersVariables) {
    // Zero-filled and passed one byte short, so that the name ends in a zero even if it fills the
    // rest.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    Value buffer(std::string(250, '\0'));
    // Goes in as the buffer's capacity and comes back as a length.
    Value size(250);
    EXPECT_EQ(proclib::GetComputerName(buffer, size), 1);
    // The computer name's length leaves out the closing zero, while the user name's below includes
    // it: for four letters each, 4 here and 5 there.
    EXPECT_EQ(size.as_number(), double(std::string(host).size()));
    EXPECT_EQ(buffer.as_text().substr(0, size_t(size.as_number())), host);
}

TEST_F(WrappersTest, UserNameIntoTheCallersVariables) {
    const std::string user = ::getpwuid(::geteuid())->pw_name;
    Value buffer(std::string(250, '\0'));
    Value size(250);
    EXPECT_EQ(proclib::GetUserName(buffer, size), 1);
    EXPECT_EQ(size.as_number(), double(user.size() + 1));
    EXPECT_EQ(buffer.as_text().substr(0, user.size()), user);
}

TEST_F(WrappersTest, TheFirstCallBindsTheWrappersName) {
    EXPECT_FALSE(os::is_bound("ShowWindowAPI"));
    proclib::ShowWindowAPI(0, 1);
    // The entry carries the wrapper's name and points to the function under its system name, so
    // several wrappers can share one function and still have separate entries.
    EXPECT_EQ(bound_function("ShowWindowAPI"), "ShowWindow");
    Value text("");
    proclib::SendMessageC(0, 12, 0, text);
    EXPECT_EQ(bound_function("SendMessageC"), "SendMessageA");
    // This wrapper was not called, so it has no entry, although a similarly named one has.
    EXPECT_EQ(bound_function("_ShowWindow"), "<unbound>");
}

TEST_F(WrappersTest, ALaterCallReachesTheBindingWhoeverMadeIt) {
    int calls = 0;
    // Bound in lower case before the first call, so the wrapper has to find it without regard to
    // case.
    os::bind("deletefile", "kernel32", "DeleteFileA", [&](rt::Arguments& a) {
        ++calls;
        EXPECT_EQ(a[0].as_text(), "kunden.dbf");
        return Value(1);
    });
    EXPECT_EQ(proclib::DeleteFile("kunden.dbf"), 1);
    EXPECT_EQ(proclib::DeleteFile("kunden.dbf"), 1);
    EXPECT_EQ(calls, 2);
    // Still one entry in its first spelling: the wrapper used what was there and did not add its
    // own.
    ASSERT_EQ(os::bindings().size(), 1u);
    EXPECT_EQ(os::bindings()[0].name, "deletefile");
}

TEST_F(WrappersTest, AfterAReleaseTheWrapperBindsAnew) {
    os::bind("ShellExecute", "shell32", "ShellExecuteA", [](rt::Arguments&) { return Value(42); });
    EXPECT_EQ(proclib::ShellExecute(0, "open", "a.txt", "", "", 1), 42);
    os::release("ShellExecute");
    // The wrapper must look the name up again after the release. Had it kept the old function, 42
    // would come back.
    EXPECT_NE(proclib::ShellExecute(0, "open", "a.txt", "", "", 1), 42);
    EXPECT_EQ(bound_function("ShellExecute"), "ShellExecuteA");
}

TEST_F(WrappersTest, FilesThroughTheWrappers) {
    test_files::TempDir temp;
    Value folder(temp.path("neu"));
    EXPECT_EQ(proclib::CreateDirectory(folder, 0), 1);
    EXPECT_EQ(proclib::PathFileExistsA(temp.path("neu")), 1);
    test_files::write_bytes(temp.path("neu/a.txt"), "a");
    EXPECT_EQ(proclib::DeleteFile(temp.path("neu/a.txt")), 1);
    // The file is already gone, so the same call now gives 0, and last error 2 is the system's
    // code for a file not found.
    EXPECT_EQ(proclib::DeleteFile(temp.path("neu/a.txt")), 0);
    EXPECT_EQ(proclib::GetLastError(), 2);
    EXPECT_EQ(proclib::Sleep(0), 0);
}

TEST_F(WrappersTest, AttributesThroughTheWrappers) {
    test_files::TempDir temp;
    const std::string file = temp.path("a.txt");
    // The system's all-ones value for failure reads as -1 in a signed int.
    EXPECT_EQ(proclib::GetFileAttributes(file), -1);
    EXPECT_EQ(proclib::GetLastError(), 2);
    EXPECT_EQ(proclib::SetFileAttributes(file, 1), 0);
    EXPECT_EQ(proclib::GetLastError(), 2);
    test_files::write_bytes(file, "a");
    // The values are the system's attribute bits: 128 for a normal file with no others set, 1 for
    // read-only and, below, 16 for a directory.
    EXPECT_EQ(proclib::GetFileAttributes(file), 128);
    EXPECT_EQ(proclib::SetFileAttributes(file, 1), 1);
    EXPECT_EQ(proclib::GetFileAttributes(file), 1);
    // Takes the read-only mark away again.
    EXPECT_EQ(proclib::SetFileAttributes(file, 0), 1);
    // An empty relative path names the temporary folder itself.
    EXPECT_EQ(proclib::GetFileAttributes(temp.path("")), 16);
    EXPECT_EQ(bound_function("GetFileAttributes"), "GetFileAttributesA");
}

// A wrapper whose function this system lacks, or has not yet, answers as a
// failing call does, with the last error 120.
struct FailingCase {
    const char* name;
    // Takes no arguments, so that wrappers with quite different parameters fit in one table; the
    // arguments sit in the lambdas.
    std::function<int()> call;
    int result;
};

TEST_F(WrappersTest, FunctionsWithoutACounterpartFail) {
    Value buffer(std::string(250, '\0'));
    Value size(250);
    Value block(std::string(36, ' '));
    // Most of these wrappers report failure as 0. ShellExecute gives 31, since its results up to
    // 32 mean an error, and SetWindowTheme gives the result code for "not implemented", whose high
    // bit makes it negative as an int. The lambdas that pass a buffer capture it by reference, so
    // that a write to it would show after the loop.
    const std::vector<FailingCase> cases = {
        {"ShellExecute", [] { return proclib::ShellExecute(0, "open", "a.txt", "", "", 1); }, 31},
        {"StrFormatByteSize", [&] { return proclib::StrFormatByteSize(1024, buffer, 250); }, 0},
        {"GetDateFormat",
         [&] { return proclib::GetDateFormat(0, 0, block, "dd.MM.yyyy", buffer, 250); }, 0},
        {"GetLocaleInfo", [&] { return proclib::GetLocaleInfo(0, 1, buffer, 250); }, 0},
        {"IsThemeActive", [] { return proclib::IsThemeActive(); }, 0},
        {"SetWindowTheme", [] { return proclib::SetWindowTheme(1, "", ""); }, int(0x80004001)},
        {"GetWindowLong", [] { return proclib::GetWindowLong(1, -20); }, 0},
        {"SetWindowLong", [] { return proclib::SetWindowLong(1, -20, 128); }, 0},
        {"SHOWWINDOW", [] { return proclib::SHOWWINDOW(1, 3); }, 0},
        {"_ShowWindow", [] { return proclib::_ShowWindow(1, 3); }, 0},
        {"CallWindowProc", [] { return proclib::CallWindowProc(1, 2, 3, 4, 5); }, 0},
        {"DestroyWindow", [] { return proclib::DestroyWindow(1); }, 0},
        {"GetWindow", [] { return proclib::GetWindow(1, 5); }, 0},
        {"ChildWindowFromPoint", [] { return proclib::ChildWindowFromPoint(1, 2, 3); }, 0},
        {"CreateWindowEx",
         [] { return proclib::CreateWindowEx(0, "c", "n", 0, 0, 0, 9, 9, 0, 0, 0, 0); }, 0},
        {"GetClientRect", [&] { return proclib::GetClientRect(1, block); }, 0},
        {"GetParent", [] { return proclib::GetParent(1); }, 0},
        {"GetSysColor", [] { return proclib::GetSysColor(5); }, 0},
        {"GetTextExtentPoint32", [&] { return proclib::GetTextExtentPoint32(1, "abc", 3, block); },
         0},
        {"IsWindow", [] { return proclib::IsWindow(1); }, 0},
        {"LockWindowUpdate", [] { return proclib::LockWindowUpdate(1); }, 0},
        {"RealGetWindowClass", [&] { return proclib::RealGetWindowClass(1, buffer, 250); }, 0},
        {"SelectObject", [] { return proclib::SelectObject(1, 2); }, 0},
        {"SendMessageA", [] { return proclib::SendMessageA(1, 2, 3, 4); }, 0},
        {"SendMessageN", [] { return proclib::SendMessageN(1, 2, 3, 4); }, 0},
        {"SetWindowPos", [] { return proclib::SetWindowPos(1, 0, 0, 0, 9, 9, 0); }, 0},
    };
    for (const FailingCase& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.name;
        // Read before is_bound and before the next case, while it still belongs to this call.
        EXPECT_EQ(proclib::GetLastError(), 120) << c.name;
        // The entry is made even if the function behind it can only fail.
        EXPECT_TRUE(os::is_bound(c.name)) << c.name;
    }
    // A failing call must leave the caller's buffers as they were.
    EXPECT_EQ(buffer.as_text(), std::string(250, '\0'));
    EXPECT_EQ(block.as_text(), std::string(36, ' '));
}

TEST_F(WrappersTest, BlocksAreFilledInTheCallersVariables) {
    Value status(std::string(32, '\0'));
    proclib::GlobalMemoryStatus(status);
    Value info(std::string(36, ' '));
    proclib::GetSystemInfo(info);
    // The first four bytes hold the block's own length, 32 or hexadecimal 20, with the lowest byte
    // first.
    EXPECT_EQ(status.as_text().substr(0, 4), std::string("\x20\0\0\0", 4));
    EXPECT_EQ(info.as_text().size(), 36u);
    // The block was filled with spaces, so any other content shows that the wrapper wrote into the
    // caller's variable.
    EXPECT_NE(info.as_text(), std::string(36, ' '));
    Value guid(std::string(16, '\0'));
    EXPECT_EQ(proclib::CoCreateGuid(guid), 0);
    EXPECT_NE(guid.as_text(), std::string(16, '\0'));
    Value text(std::string(80, '\0'));
    // The text form of the identifier has 38 characters with its braces, and the result counts the
    // closing zero too, giving 39. The limit of 40 is in characters; at two bytes each it matches
    // the 80 bytes of the buffer.
    EXPECT_EQ(proclib::StringFromGUID2(guid, text, 40), 39);
}

// A device context of the screen, asked for nothing it lacks and let go.
TEST_F(WrappersTest, ScreenContextComesAndGoes) {
    const int context = proclib::GetDC(0);
    EXPECT_NE(context, 0);
    EXPECT_EQ(proclib::ReleaseDC(0, context), 1);
    // The first release ended the context, so the same handle is no longer accepted.
    EXPECT_EQ(proclib::ReleaseDC(0, context), 0);
    EXPECT_EQ(proclib::GetDC(1), 0);
    // 1 is not a window here, and 1400 is the system's code for an invalid window handle.
    EXPECT_EQ(proclib::GetLastError(), 1400);
}

TEST_F(WrappersTest, NoDirectoryDomain) {
    Value buffer(std::string(250, '\0'));
    Value size(250);
    EXPECT_EQ(proclib::GetComputerObjectName(12, buffer, size), 0);
    // 1351 is the system's code for domain information that cannot be reached, which tells this
    // failure from the 120 of a function without a counterpart.
    EXPECT_EQ(proclib::GetLastError(), 1351);
}

}  // namespace
