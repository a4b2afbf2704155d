// The folder procedures: temporary, special and start folders, path forms and parts.
#include "proclib/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/bindings.h"
#include "platform/os/folders.h"
#include "platform/os/temp_folder.h"
#include "platform/runtime/error.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/fixture_files.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;

// Combines a folder of the test's own, control over the environment variables and a record of
// message boxes, so that folder answers and warnings can be checked without touching the user's
// settings.
class FoldersTest : public os_test::BindingsTest {
protected:
    test_files::TempDir temp;
    os_test::Environment env;
    proclib_test::BoxRecorder rec;
};

// With TMPDIR cleared the system's own choice applies. The second call must not add another
// separator or change the answer, and neither call may warn.
TEST_F(FoldersTest, TheTemporaryFolderTwiceTheSameWithASeparatorAtItsEnd) {
    env.clear("TMPDIR");
    const std::string first = proclib::jGetTmpDir();
    EXPECT_EQ(proclib::jGetTmpDir(), first);
    EXPECT_TRUE(first.ends_with('/'));
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(rec.boxes.empty());
}

// Passing true keeps the name as the system gives it, here the link "kurz"; without it the link is
// resolved to its target "lang". Both answers end in a separator.
TEST_F(FoldersTest, TheFolderAsTheSystemNamesItOrItsLongForm) {
    fs::create_directory(temp.path("lang"));
    fs::create_directory_symlink(temp.path("lang"), temp.path("kurz"));
    env.set("TMPDIR", temp.path("kurz"));
    EXPECT_EQ(proclib::jGetTmpDir(true), temp.path("kurz/"));
    EXPECT_EQ(proclib::jGetTmpDir(), fs::canonical(temp.path("lang")).string() + "/");
}

// jGetTmpDir takes back the binding it makes for itself; the next test shows that it leaves one
// alone that was there before.
TEST_F(FoldersTest, NoBindingIsLeftBehind) {
    proclib::jGetTmpDir();
    EXPECT_FALSE(os::is_bound("GetTempPath"));
}

TEST_F(FoldersTest, ABindingMadeBeforeIsUsedAndKept) {
    fs::create_directory(temp.path("eigen"));
    const std::string own = temp.path("eigen");
    // Bound in capitals and looked up below in mixed case, so binding names do not depend on case.
    // The handler plays the system function: it fills the buffer passed as second argument and
    // returns the length written.
    os::bind("GETTEMPPATH", "kernel32", "GetTempPathA", [own](rt::Arguments& a) {
        std::string buffer = a[1].as_text();
        // Overwrites the start of the buffer and leaves its length as it was; the caller has to
        // cut the folder out by the returned length.
        buffer.replace(0, own.size(), own);
        a.set(1, Value(buffer));
        return Value(int(own.size()));
    });
    EXPECT_EQ(proclib::jGetTmpDir(true), own + "/");
    EXPECT_TRUE(os::is_bound("GetTempPath"));
}

// The system function answers 0, for no folder, and TEMP holds nothing but separators. That text
// is still returned unchanged, but the user gets the warning box.
TEST_F(FoldersTest, WithoutAnyFolderTheUserIsWarned) {
    os::bind("GetTempPath", "kernel32", "GetTempPathA", [](rt::Arguments&) { return Value(0); });
    env.set("TEMP", "\\\\\\");
    ui::main_window().set_property("lIsService", true);
    EXPECT_EQ(proclib::jGetTmpDir(true), "\\\\\\");
    const std::string text =
        "ACHTUNG\rDas Tempverzeichnis ist nicht bestimmbar!\r"
        "Das kann zu unerwarteten Funktionsstörungen führen!\r"
        "Überprüfen Sie den Inhalt der TEMP-Umgebungsvariablen von Windows!";
    EXPECT_EQ(rec.boxes, (std::vector<ui::BoxRequest>{{text, 4144, "Temp-Verzeichnis", 0}}));
}

// A folder too long for the buffer is not written into it; the user's own
// temporary folder serves instead.
TEST_F(FoldersTest, AFolderTooLongForTheBufferGivesThePrivateOne) {
    // Read before TMPDIR is changed; std::get throws if no folder could be had, which ends the
    // test there.
    const std::string own = std::get<std::string>(os::private_temp_folder());
    // The limit lies between 258 and 259 characters: 258 plus the separator still come back, one
    // more gives the private folder.
    for (const size_t length : {258, 259, 300}) {
        std::string folder = temp.path();
        // Padded to the exact length. This needs a temporary path shorter than 258 characters, as
        // the count is unsigned. The folder is not created, so its mere name is what counts.
        folder += std::string(length - folder.size(), 'x');
        env.set("TMPDIR", folder);
        EXPECT_EQ(proclib::jGetTmpDir(true), length <= 258 ? folder + "/" : own) << length;
    }
    EXPECT_TRUE(rec.boxes.empty());
}

// TEMP steps in when the system names nothing, and its answer is made canonical like the system's.
// Without TEMP too, the result is empty.
TEST_F(FoldersTest, TempServesWhenTheSystemNamesNoFolder) {
    os::bind("GetTempPath", "kernel32", "GetTempPathA", [](rt::Arguments&) { return Value(0); });
    fs::create_directory(temp.path("temp"));
    env.set("TEMP", temp.path("temp"));
    EXPECT_EQ(proclib::jGetTmpDir(), fs::canonical(temp.path("temp")).string() + "/");
    env.clear("TEMP");
    EXPECT_EQ(proclib::jGetTmpDir(), "");
    // Counts over both calls, so the first one, which found TEMP, gave no warning.
    EXPECT_EQ(rec.boxes.size(), 1u);
}

// The name "localappdata" and the number 28, as integer or floating number, lead to the same
// folder. Case is ignored and text after a known name does no harm, as "APPDATAundmehr" shows.
TEST_F(FoldersTest, SpecialFoldersByNameOrNumber) {
    env.set("HOME", temp.path("home"));
    env.clear("XDG_CONFIG_HOME");
    // Set with a separator at its end, which the answers must not have.
    env.set("XDG_DATA_HOME", temp.path("data/"));
    EXPECT_EQ(proclib::SpecialFolders("localappdata"), temp.path("data"));
    EXPECT_EQ(proclib::SpecialFolders(28), temp.path("data"));
    EXPECT_EQ(proclib::SpecialFolders(Value(28.0)), temp.path("data"));
    EXPECT_EQ(proclib::SpecialFolders("APPDATAundmehr"), temp.path("home/.config"));
    EXPECT_EQ(proclib::GetSpecialFolderPath(28), temp.path("data"));
    for (const Value& name : {Value("APPDATA"), Value("commonappdata"), Value("Desktop"),
                              Value("LOCALAPPDATA"), Value("Personal")}) {
        const std::string folder = proclib::SpecialFolders(name);
        EXPECT_FALSE(folder.empty()) << name.as_text();
        EXPECT_FALSE(folder.ends_with('/')) << name.as_text();
    }
    // An unknown number gives the empty text without an error, unlike an unknown name, which
    // raises one in the next test.
    EXPECT_EQ(proclib::SpecialFolders(2), "");
    EXPECT_EQ(proclib::GetSpecialFolderPath(2), "");
}

TEST_F(FoldersTest, AWrongFolderNameIsError11) {
    for (const Value& wrong : {Value(""), Value("TEMP"), Value(true), Value()}) {
        std::string result = "<unset>";
        auto error = rt::error_of([&] { result = proclib::SpecialFolders(wrong); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, rt::kErrInvalidArgument);
    }
    // Continued by the error handling, the call gives the empty text.
    rt::set_error_command("*");
    EXPECT_EQ(proclib::SpecialFolders("TEMP"), "");
    rt::set_error_command("");
}

// The binding made here would report a failure. The right answer shows that the call replaces it,
// whereas jGetTmpDir uses a binding it finds.
TEST_F(FoldersTest, TheSpecialFolderBindingsAreMadeOnEveryCall) {
    os::bind("SHGetSpecialFolderLocation", "shell32", "x", [](rt::Arguments&) { return Value(1); });
    env.set("XDG_DATA_HOME", temp.path("data"));
    EXPECT_EQ(proclib::SpecialFolders(28), temp.path("data"));
}

TEST_F(FoldersTest, StartFolderEndsInASeparator) {
    const std::string start = proclib::jStartDir();
    EXPECT_TRUE(start.ends_with('/'));
    EXPECT_TRUE(fs::is_directory(start));
    // A folder that stands in for the program's, until it is taken back.
    os::set_start_folder(temp.path("programm"));
    EXPECT_EQ(proclib::jStartDir(), temp.path("programm/"));
    os::set_start_folder(std::nullopt);
    EXPECT_EQ(proclib::jStartDir(), start);
}

// Both forms are the canonical path here, without dots or a closing separator. A missing folder
// and a value that is no text give the empty text, and the bindings stay in place after the calls.
TEST_F(FoldersTest, LongAndShortForms) {
    fs::create_directory(temp.path("ordner"));
    const std::string canonical = fs::canonical(temp.path("ordner")).string();
    EXPECT_EQ(proclib::jGetLongPath(temp.path("ordner/../ordner")), canonical);
    EXPECT_EQ(proclib::jGetShortPath(temp.path("ordner/")), canonical);
    EXPECT_EQ(proclib::jGetLongPath(temp.path("fehlt")), "");
    EXPECT_EQ(proclib::jGetShortPath(Value(5)), "");
    EXPECT_TRUE(os::is_bound("GetLongPathName"));
    EXPECT_TRUE(os::is_bound("GetShortPathName"));
}

// The folder exists, so the empty answer comes from its length alone. Each level is created as it
// is added, because create_directory makes just one.
TEST_F(FoldersTest, APathLongerThanTheBufferGivesTheEmptyText) {
    std::string deep = temp.path();
    while (deep.size() < 600) {
        deep += "verzeichnis_mit_langem_namen/";
        fs::create_directory(deep);
    }
    EXPECT_EQ(proclib::jGetLongPath(deep), "");
}

// The second value decides about the separator: 1 appends it to the drive, as in "C:\", while 0 or
// an empty Value gives "C:".
struct DriveCase {
    Value path;
    Value with;
    std::string drive;
};

// Leading blanks are dropped, the first of several colons counts, and a path without a colon or a
// value that is no text gives the empty text. A share therefore has no drive, even with the
// separator asked for.
TEST(DriveNameTest, TheTextUpToTheFirstColon) {
    for (const DriveCase& c :
         {DriveCase{"C:\\daten\\kunden.dbf", {}, "C:"}, DriveCase{"  d:daten", {}, "d:"},
          DriveCase{"C:\\daten", 1, "C:\\"}, DriveCase{"C:\\daten", 0, "C:"},
          DriveCase{"\\\\server\\share\\a.dbf", 1, ""}, DriveCase{"daten/archiv", {}, ""},
          DriveCase{"x:y:z", {}, "x:"}, DriveCase{Value(3), {}, ""}}) {
        EXPECT_EQ(proclib::DriveName(c.path, c.with), c.drive);
    }
}

// The separator itself stays in the answer, and both kinds count. A bare name has no path part, so
// it gives the empty text, as does an empty Value.
TEST(UffnpathTest, TheTextUpToTheLastSeparator) {
    EXPECT_EQ(proclib::uffnpath("kunden.dbf"), "");
    EXPECT_EQ(proclib::uffnpath("C:\\daten\\2024\\kunden.dbf"), "C:\\daten\\2024\\");
    EXPECT_EQ(proclib::uffnpath("daten/archiv/kunden.dbf"), "daten/archiv/");
    EXPECT_EQ(proclib::uffnpath(""), "");
    EXPECT_EQ(proclib::uffnpath(Value()), "");
}

}  // namespace
