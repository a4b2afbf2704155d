// The application base object: modules, handles, the history table, the
// scramble, file attributes and the initialisation, as tables of cases.
#include "class/basedat/base_class.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <QJsonArray>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/object_values.h"
#include "platform/files/files.h"
#include "platform/os/names.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/call_stack.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/ui/form.h"
#include "platform/ui/toolkit.h"
#include "proclib/host_objects.h"
#include "tests/platform/table/dbfread.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

rt::Arguments args(std::vector<Value> values) {
    return rt::Arguments(std::move(values));
}

// A value as its type letter and text.
std::string shown(const Value& v) {
    return std::string(1, v.type_letter()) + ":" + rt::canonical_text(v);
}

// The history table, open files, host objects, procedures and public variables outlive a single
// test object, so the fixture clears them on both sides of a test. Tests that add other public
// names have to release those themselves.
class BaseClass : public ::testing::Test {
protected:
    // Host objects and the public obase are dropped before the object is made, so a test starts
    // without a configuration and without an obase that an earlier test published. The current
    // folder is noted because one of the history tests changes it.
    void SetUp() override {
        ui::ensure_toolkit();
        proclib::host::remove_all();
        rt::variables().release("obase");
        folder_before = files::current_folder();
        base = std::make_shared<basedat::base_class>();
    }
    // Members are destroyed after this body has run, so tables and files are closed and the old
    // folder is current again while temp still exists.
    void TearDown() override {
        table::Session::current().close_all_tables();
        files::fclose_all();
        proclib::host::remove_all();
        rt::variables().release("obase");
        rt::variables().release("OAPP");
        // The registered procedures hold references to vectors local to the tests, so they must
        // not stay registered once the test has returned.
        for (const std::string& name : registered) rt::procedures().remove(name);
        files::set_current_folder(folder_before);
    }
    // A configuration object, with the handle list when asked.
    std::shared_ptr<proclib::HostObject> configuration(std::optional<std::string> list) {
        auto cnf = std::make_shared<proclib::HostObject>("oappcnf");
        // An empty text and no list at all are different cases: with "" the property exists and
        // can take handles, with nullopt it is not there.
        if (list) cnf->add_property("gcfilehandlist", Value(*list));
        proclib::host::install("oappcnf", cnf);
        return cnf;
    }
    // The looked-up property is dereferenced unchecked, so call this only after configuration()
    // was given a list.
    std::string handle_list() {
        return proclib::host::property("oappcnf", "gcfilehandlist")->as_text();
    }
    // Registers a procedure under path that appends its argument count on each call, so the vector
    // shows both how often and with how many arguments it ran. It keeps a reference to counts,
    // which must live as long as the registration.
    void module(const std::string& path, std::vector<size_t>& counts) {
        registered.push_back(path);
        rt::procedures().add(path, [&counts](rt::Arguments& a) {
            counts.push_back(a.count());
            return Value(true);
        });
    }

    std::shared_ptr<basedat::base_class> base;
    std::vector<std::string> registered;
    std::string folder_before;
    test_files::TempDir temp;
};

struct ModuleCase {
    const char* folder;
    const char* name;
    const char* path;
};

TEST_F(BaseClass, ModulePathsAreTheFolderAndTheTrimmedNameUpperCase) {
    // A closing backslash becomes a slash, blanks around the name go, and the whole path is put in
    // upper case. An ending .mod is not doubled, while any other ending stays as part of the name:
    // kasse.prg becomes KASSE.PRG.MOD. An empty folder adds no slash.
    const std::vector<ModuleCase> cases = {
        {"/app/mods\\", "kasse  ", "/APP/MODS/KASSE.MOD"},
        {"/app/mods/", "  Kasse.mod", "/APP/MODS/KASSE.MOD"},
        {"/app/", "kasse.prg", "/APP/KASSE.PRG.MOD"},
        {"", "Kasse", "KASSE.MOD"},
    };
    for (const ModuleCase& c : cases) {
        base->set_property("cBaseDir", Value(c.folder));
        EXPECT_EQ(base->module_path(c.name), c.path) << c.folder << c.name;
        std::vector<size_t> counts;
        module(c.path, counts);
        EXPECT_TRUE(base->call_module(args({Value(c.name)}))) << c.folder << c.name;
        // One element of value 0 means one call without arguments; the module name itself is not
        // passed on.
        EXPECT_EQ(counts, std::vector<size_t>{0}) << c.folder << c.name;
        // counts ends with this pass of the loop, and the first two cases share a path, so the
        // procedure is removed here and not left to TearDown.
        rt::procedures().remove(c.path);
    }
}

TEST_F(BaseClass, AModuleGetsTheArgumentsAfterItsName) {
    base->set_property("cBaseDir", Value("/app/"));
    std::vector<size_t> counts;
    module("/APP/KASSE.MOD", counts);
    std::vector<Value> all{Value("kasse")};
    // Together with the name this makes 24 values, of which the module must see 23.
    for (int i = 1; i <= 23; ++i) all.push_back(Value(i));
    EXPECT_TRUE(base->call_module(args(all)));
    EXPECT_TRUE(base->call_module(args({Value("kasse"), Value("a"), Value(2)})));
    // The first call records 23 and the second 2, so nothing from the longer call is carried over
    // into the shorter one.
    EXPECT_EQ(counts, (std::vector<size_t>{23, 2}));
}

TEST_F(BaseClass, NoModuleNoNameAndNoWayOutOfTheFolder) {
    base->set_property("cBaseDir", Value("/app/mods/"));
    std::vector<size_t> counts;
    // Procedures are registered exactly where the names below would lead if they were followed:
    // from /app/mods/, ../secret would reach /APP/SECRET.MOD. A false answer therefore comes from
    // refusing the name and not from a missing procedure.
    for (const char* path : {"/APP/SECRET.MOD", "/APP/MODS/SUB/X.MOD", "/APP/MODS/..X.MOD"})
        module(path, counts);
    EXPECT_FALSE(base->call_module(args({})));
    // A name that is no text is refused like a missing one.
    EXPECT_FALSE(base->call_module(args({Value(3)})));
    EXPECT_FALSE(base->call_module(args({Value("fehlt")})));
    // Both kinds of slash are refused, also for a folder below the base folder, and so is a name
    // that merely begins with two dots.
    for (const char* name : {"../secret", "..\\secret", "sub/x", "sub\\x", "..x"})
        EXPECT_FALSE(base->call_module(args({Value(name)}))) << name;
    EXPECT_TRUE(counts.empty());
}

TEST_F(BaseClass, FileOpenKeepsTheHandleListWithoutDuplicates) {
    // The list has to exist before the first fileopen, even if empty, since without the
    // configuration the call raises an error.
    configuration(std::string(""));
    test_files::write_bytes(temp.path("a.txt"), "abc");
    // Called without a name, fileopen answers a logical true and no handle, so the type is
    // compared as well.
    EXPECT_EQ(shown(base->fileopen(args({}))), "L:.T.");
    EXPECT_EQ(base->fileopen(args({Value(temp.path("none.txt"))})).as_number(), -1);
    const int h1 = int(base->fileopen(args({Value(temp.path("a.txt"))})).as_number());
    // The upper-case name finds a.txt although the file was written in lower case. The first
    // handle is still open, so this one differs from it.
    const int h2 = int(base->fileopen(args({Value(temp.path("A.TXT")), Value(2)})).as_number());
    ASSERT_GE(h1, 0);
    ASSERT_GE(h2, 0);
    // The list holds the handles in the order of opening, joined by commas: 3 and then 4 would
    // give "3,4". The failed open before them has left no -1 in it.
    EXPECT_EQ(handle_list(), std::to_string(h1) + "," + std::to_string(h2));
    base->filecloseall();
    EXPECT_EQ(handle_list(), "");
    EXPECT_TRUE(files::open_handles().empty());
}

// A handle open but not in the list closes either way; true only where a
// list exists.
TEST_F(BaseClass, FileCloseWithAndWithoutTheList) {
    test_files::write_bytes(temp.path("a.txt"), "abc");
    struct Case {
        std::optional<std::string> list;
        bool result;
    };
    for (const Case& c : {Case{std::string("7"), true}, Case{std::nullopt, false}}) {
        configuration(c.list);
        // Opened directly and not through base->fileopen, so the handle does not get into the
        // list.
        const files::Handle h = files::fopen(temp.path("a.txt"));
        ASSERT_GE(h, 0);
        EXPECT_EQ(base->fileclose(args({Value(h)})), c.result);
        EXPECT_TRUE(files::open_handles().empty());
        if (c.list) {
            EXPECT_EQ(handle_list(), "7");
        }
    }
    EXPECT_FALSE(base->fileclose(args({})));
    // A number that belongs to no open file gives false and raises nothing.
    EXPECT_FALSE(base->fileclose(args({Value(999)})));
}

TEST_F(BaseClass, FileOpenWithoutTheConfigurationRaisesTwelve) {
    // The file exists, so the error can only come from the missing configuration.
    test_files::write_bytes(temp.path("a.txt"), "abc");
    std::optional<rt::Error> e =
        rt::error_of([&] { base->fileopen(args({Value(temp.path("a.txt"))})); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, rt::kErrVariableNotFound);
}

// An entry as the tests compare it. The first three fields lose their padding blanks; notizen is
// kept as stored, because its closing "\n\r" is part of what is tested.
struct HistoryRow {
    std::string programm, art, text, notizen;
};

class History : public BaseClass {
protected:
    // The last entry of the open history table.
    HistoryRow last_entry() {
        table::Session& s = table::Session::current();
        table::Table* t = s.table(s.area_of("history"));
        EXPECT_NE(t, nullptr);
        if (!t) return {};
        t->go_bottom();
        auto text = [&](const char* f) {
            return std::string(rt::trim_blanks(t->field(f).as_text()));
        };
        return {text("PROGRAMM"), text("art"), text("TEXT"), t->field("Notizen").as_text()};
    }
    rt::Value writeprot(std::vector<Value> values) {
        return Value(base->writeprot(rt::Arguments(std::move(values))));
    }
};

TEST_F(History, EntriesAsTheArgumentsGiveThem) {
    const Value folder(temp.path("daten\\"));
    std::filesystem::create_directory(temp.path("daten"));
    struct Case {
        std::vector<Value> values;
        HistoryRow row;
    };
    // The values are kind, text, note and folder. A note is stored with "\n\r" added; if it is
    // missing or empty, the whole text becomes the memo. Kind and text that are no texts turn into
    // "----". The kind is cut to 10 characters and the text to 45, while the memo keeps all 50.
    // The programm column stays blank here because the loop does not compare it.
    const std::vector<Case> cases = {
        {{Value("INFO"), Value("Kasse geöffnet")},
         {"", "INFO", "Kasse geöffnet", "Kasse geöffnet"}},
        {{Value("INFO"), Value("Text"), Value("x"), folder}, {"", "INFO", "Text", "x\n\r"}},
        {{Value("INFO"), Value("Text"), Value(""), folder}, {"", "INFO", "Text", "Text"}},
        {{Value(5), Value(false), Value("n"), folder}, {"", "----", "----", "n\n\r"}},
        {{Value("EINE LANGE ART"), Value(std::string(50, 'x')), Value(""), folder},
         {"", "EINE LANGE", std::string(45, 'x'), std::string(50, 'x')}},
    };
    for (const Case& c : cases) {
        std::vector<Value> values = c.values;
        // The first case has just two values, so writeprot has to fall back on the current folder.
        // That is set to the same folder the other cases name, and all entries land in one table.
        if (values.size() < 4) {
            // Without a folder: the current one.
            ASSERT_TRUE(files::set_current_folder(temp.path("daten")));
        }
        EXPECT_EQ(shown(writeprot(values)), "L:.T.");
        const HistoryRow row = last_entry();
        EXPECT_EQ(row.art, c.row.art);
        EXPECT_EQ(row.text, c.row.text);
        EXPECT_EQ(row.notizen, c.row.notizen);
    }
    EXPECT_TRUE(files::exists(temp.path("daten/history.dbf")));
    // No table was selected before the calls, so none may be selected after them.
    EXPECT_FALSE(table::Session::current().table()) << "the history table is not selected";
}

TEST_F(History, TheRoutineAskingAndForAnErrorTheOneAboveItsHandler) {
    const Value folder(temp.path(""));
    rt::ProgramScope main("MAIN");
    {
        // The stack is now MAIN, KASSE, ERRHAND. An INFO entry names the innermost, ERRHAND; an
        // ERROR entry passes over ERRHAND and KASSE and names MAIN.
        rt::ProgramScope kasse("KASSE");
        rt::ProgramScope handler("ERRHAND");
        writeprot({Value("INFO"), Value("a"), Value(""), folder});
        EXPECT_EQ(last_entry().programm, "ERRHAND");
        writeprot({Value("ERROR"), Value("a"), Value(""), folder});
        EXPECT_EQ(last_entry().programm, "MAIN");
    }
    // KASSE and ERRHAND left the stack with the block above, so MAIN is the sole level.
    writeprot({Value("ERROR"), Value("a"), Value(""), folder});
    EXPECT_EQ(last_entry().programm, "MAIN");  // fewer levels: the outermost
}

TEST_F(History, TheFirstEntryMakesTheTableWithItsTagsAndKeepsStrayFiles) {
    // A memo and an index file lie in the folder without their table. Making the table needs both
    // names, so the old contents have to be moved out of the way, not overwritten.
    test_files::write_bytes(temp.path("history.fpt"), "old memo");
    test_files::write_bytes(temp.path("history.cdx"), "old index");
    auto user = std::make_shared<proclib::HostObject>("ouser");
    user->add_property("cUserName", Value("Schmidt"));
    proclib::host::install("ouser", user);
    table::Session& s = table::Session::current();
    table::UseRequest use;
    use.path = temp.copy_fixture("customers_pydbf.dbf");
    use.alias = "kunden";
    s.use(use);
    // The entry has to record the table and record the user was on, so a second table is selected
    // and placed on record 3 before writeprot runs.
    s.table()->go_to(3);

    // The folder is given with an extra backslash at its end, which must do no harm to the path.
    writeprot({Value("INFO"), Value("Eintrag"), Value(""), Value(temp.path("") + "\\")});
    // Writing opens or makes another table, yet the caller's selected area has to be the same
    // afterwards.
    EXPECT_EQ(s.alias(), "KUNDEN");
    table::Table* h = s.table(s.area_of("history"));
    ASSERT_NE(h, nullptr);
    // The table must end up shared even though it was only just created.
    EXPECT_FALSE(h->exclusive());
    std::vector<std::string> tags;
    for (const table::TagInfo& t : h->tags()) {
        tags.push_back(t.name);
        // Each tag indexes the field it is named after; same_name is used so that upper and lower
        // case do not matter.
        EXPECT_TRUE(rt::same_name(t.key_expression, t.name)) << t.key_expression;
    }
    // The order in which the tags were made is not part of the rule, so the names are sorted
    // first.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"ART", "DATEI", "DATUM", "ERROR", "PROGRAMM",
                                              "STATION", "USER", "ZEIT"}));
    h->go_bottom();
    EXPECT_EQ(rt::trim_blanks(h->field("USER").as_text()), "Schmidt");
    EXPECT_EQ(rt::trim_blanks(h->field("Datei").as_text()), "KUNDEN");
    EXPECT_EQ(h->field("RECNO").as_number(), 3);
    std::string station;
    for (char c : os::host_name().value_or(""))
        if (c != ' ') station += c;
    // The expected station is the host name without blanks, cut at the first # and then to 10
    // characters: "my host#1" gives "myhost", "kassenrechner01" gives "kassenrech". Without a #
    // find returns npos and the first substr keeps the whole name.
    station = station.substr(0, station.find('#')).substr(0, 10);
    EXPECT_EQ(rt::trim_blanks(h->field("Station").as_text()), station);

    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path(""))) {
        const std::string name = entry.path().filename().string();
        // The underscore tells the files set aside from the new history.dbf, history.fpt and
        // history.cdx.
        if (name.starts_with("history_")) {
            ++aside;
            EXPECT_TRUE(test_files::read_bytes(entry.path().string()).starts_with("old"));
        }
    }
    // One is the old memo and one the old index; the check on "old" shows that their contents
    // survived.
    EXPECT_EQ(aside, 2);
}

TEST_F(History, TheCompatibilityReaderReadsTheEntriesBack) {
    const std::string python = table_test::python_with_dbfread();
    if (python.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
    writeprot({Value("INFO"), Value("Kasse"), Value("Notiz"), Value(temp.path(""))});
    writeprot({Value("WARN"), Value("Zweiter"), Value(""), Value(temp.path(""))});
    // The table is closed before another process reads its file.
    table::Session::current().close_all_tables();
    const QJsonObject dump = table_test::dbfread_dump(python, temp.path("history.dbf"));
    const QJsonArray records = dump["records"].toArray();
    // Two records show that the second call appended to the table of the first and did not make a
    // new one.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject()["TEXT"].toString().toStdString(), "Kasse");
    EXPECT_EQ(records[0].toObject()["NOTIZEN"].toString().toStdString(), "Notiz\n\r");
    EXPECT_EQ(records[1].toObject()["ART"].toString().toStdString(), "WARN");
    // No table was selected during the call, so there was no record number to note and the field
    // holds 0.
    EXPECT_EQ(records[1].toObject()["RECNO"].toInt(), 0);
    EXPECT_EQ(records[1].toObject()["ZEIT"].toString().size(), 8);
    EXPECT_TRUE(records[1].toObject()["VORLAGE"].isNull());
}

class Crypt : public BaseClass {
protected:
    // Installs a configuration that has the key but no handle list; crypt falls back on this key
    // when it is given an empty one.
    void with_key(const std::string& key) {
        auto cnf = configuration(std::nullopt);
        cnf->add_property("ccryptkey", Value(key));
    }
};

TEST_F(Crypt, ScrambledTextsComeBackWithTheSameKeyAndOffset) {
    with_key("Ä9ß#~ü!q");
    struct Case {
        const char* text;
        double offset;
        const char* key;
    };
    // The cases cover the configured key, a start inside it, a key of the caller's own and a key
    // of blanks.
    for (const Case& c : {Case{"geheim", 0, ""}, Case{"Passwort 123", 3, ""},
                          Case{"Müller", 2, "kurz"}, Case{"x", 0, "   "}}) {
        const std::string once = base->crypt(Value(c.text), Value(c.offset), Value(c.key));
        // Lengths are counted in characters, not bytes: "Müller" has 6 characters but 7 bytes in
        // UTF-8.
        EXPECT_EQ(rt::to_code_points(once).size(), rt::to_code_points(c.text).size()) << c.text;
        EXPECT_NE(once, c.text);
        // Scrambling is its own inverse: the same key byte is applied by exclusive or both times
        // and cancels out.
        EXPECT_EQ(base->crypt(Value(once), Value(c.offset), Value(c.key)), c.text) << c.text;
    }
    EXPECT_EQ(base->crypt(Value("")), "");
}

TEST_F(Crypt, TheOffsetMovesWhereTheKeyBegins) {
    with_key("ABCDEFGH");
    const std::string one = base->crypt(Value("a"), Value(3), Value("wxyz"));
    // crypt returns text, so it is encoded in the application's code page to get back the byte
    // that was computed.
    const std::optional<std::string> bytes = rt::CodePage::application().encode(one).bytes;
    ASSERT_TRUE(bytes);
    // Offset 3 counts from zero and picks the z of "wxyz". 'a' is 0x61 and 'z' 0x7A; their
    // exclusive or is 0x1B, and with 0xFF that gives 0xE4.
    EXPECT_EQ(*bytes, std::string(1, char('a' ^ 'z' ^ 0xFF)));
    // The default key, repeated past its eighth byte.
    const std::string nine = base->crypt(Value("abcdefghi"), Value(), Value());
    // Undoing with offset 0 and the key spelled out shows that empty values for both arguments
    // mean just these.
    EXPECT_EQ(base->crypt(Value(nine), Value(0), Value("ABCDEFGH")), "abcdefghi");
}

TEST_F(Crypt, WithoutTheKeySettingAnEmptyKeyRaisesNamingIt) {
    // The pass without any configuration must come first, since the one installed in the second
    // pass stays. Both raise the same error, unlike fileopen, which reports a missing variable.
    for (bool with_configuration : {false, true}) {
        if (with_configuration) configuration(std::nullopt);
        std::optional<rt::Error> e =
            rt::error_of([&] { base->crypt(Value("geheim"), Value(), Value("")); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number, rt::kErrPropertyNotFound);
        EXPECT_EQ(e->message, "Property oappcnf.ccryptkey is not found.");
        // The text to be scrambled must not turn up in the error message.
        EXPECT_EQ(e->message.find("geheim"), std::string::npos);
    }
}

class FileAttr : public BaseClass {
protected:
    std::string attr(std::vector<Value> values) {
        return base->fileattr(rt::Arguments(std::move(values)));
    }
};

TEST_F(FileAttr, LettersMergeOrResetAndNumbersSetAll) {
    const std::string file = temp.path("a.txt");
    test_files::write_bytes(file, "x");
    // Writes a trial attribute and takes it away again, so the test is skipped where extended
    // attributes cannot be stored.
    if (::setxattr(file.c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "the test folder's file system keeps no extended attributes";
    ::removexattr(file.c_str(), "user.probe");
    const Value name(file);
    struct Case {
        Value attribute;
        Value reset;
        const char* result;
    };
    // The cases run in order on one file, each starting from the result before it. A capital
    // letter sets an attribute and a small one clears it: "rH" turns RA into A and H. With reset
    // true the old attributes are dropped first, so the same "rH" leaves H alone. A number
    // replaces the whole set.
    const std::vector<Case> cases = {
        {Value(33), Value(), "RA..."},        {Value("rH"), Value(false), ".A.H."},
        {Value("S"), Value(), ".ASH."},       {Value("rH"), Value(true), "...H."},
        {Value("RSH"), Value(true), "R.SH."}, {Value(), Value(), "R.SH."},  // nothing set
        {Value(false), Value(), "R.SH."},  // neither text nor number
        {Value("d"), Value(true), "....."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attr({name, c.attribute, c.reset}), c.result) << rt::canonical_text(c.attribute);
    // The name alone reads the attributes without setting any; a folder shows D.
    EXPECT_EQ(attr({Value(temp.path(""))}), "....D");
}

TEST_F(FileAttr, BadNamesAndFailedSettingsGiveTheEmptyText) {
    EXPECT_EQ(attr({}), "");
    EXPECT_EQ(attr({Value("")}), "");
    EXPECT_EQ(attr({Value(7)}), "");
    EXPECT_EQ(attr({Value(temp.path("none.txt"))}), "");
    // A setting that fails gives the empty text too, for numbers as well as for letters.
    EXPECT_EQ(attr({Value(temp.path("none.txt")), Value(1)}), "");
    EXPECT_EQ(attr({Value(temp.path("none.txt")), Value("R"), Value(true)}), "");
}

class Init : public BaseClass {};

// Counts the runs of CustomInit and answers a text of its own, so a test can tell whether Init
// passed that result on or gave its usual true.
class CountingBase : public basedat::base_class {
public:
    int custom_inits = 0;

protected:
    rt::Value CustomInit() override {
        ++custom_inits;
        return Value("custom");
    }
};

TEST_F(Init, ANewObjectBecomesObaseOnceWithoutItsCustomInit) {
    auto counting = std::make_shared<CountingBase>();
    EXPECT_EQ(shown(counting->Init()), "L:.T.");
    const std::string id = counting->get_property("cuniqueid").as_text();
    EXPECT_EQ(id.size(), 10u);
    EXPECT_EQ(id[0], '_');
    EXPECT_EQ(shown(counting->get_property("linit")), "L:.T.");
    // Pointers are compared because the variable must refer to this very object, not to an equal
    // one.
    EXPECT_EQ(basedat::object_in(*rt::variables().get("obase")).get(), counting.get());
    EXPECT_EQ(counting->custom_inits, 0);
    EXPECT_EQ(shown(counting->Init()), "L:.T.");
    // A second Init must not hand out a new identifier.
    EXPECT_EQ(counting->get_property("cuniqueid").as_text(), id);
}

TEST_F(Init, APassedObjectWithoutIdentifierRunsItsCustomInit) {
    // base takes the place of obase first, so that the end of the test can show that initialising
    // another object leaves it there.
    ASSERT_EQ(shown(base->Init()), "L:.T.");
    auto other = std::make_shared<CountingBase>();
    // The empty identifier is what sends Init down the path that runs CustomInit.
    other->set_property("cuniqueid", Value(""));
    EXPECT_EQ(shown(base->Init(other.get())), "C:custom");
    EXPECT_EQ(other->custom_inits, 1);
    EXPECT_EQ(shown(other->get_property("linit")), "L:.F.");
    EXPECT_EQ(basedat::object_in(*rt::variables().get("obase")).get(), base.get());
}

TEST_F(Init, PublishAndReleaseAFormByName) {
    // Blanks around the names and the empty piece after the last comma have to be ignored.
    base->set_property("cpublicname", Value(" oApp , obase2,"));
    base->publish();
    for (const char* name : {"OAPP", "OBASE2"})
        EXPECT_EQ(basedat::object_in(*rt::variables().get(name)).get(), base.get()) << name;
    base->set_property("cpublicname", Value("oapp"));
    base->publish(Value(false));
    // TearDown releases OAPP but not OBASE2, so this name is released here.
    rt::variables().release("OBASE2");

    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    rt::variables().declare_public("gofrm") = Value(rt::ObjectRef(form));
    base->release_form(Value("gofrm.nichtda"));  // no such property: nothing
    // The prefix m. stands for a variable and is accepted before the name.
    base->release_form(Value("m.gofrm"));
    EXPECT_TRUE(form->released());

    std::shared_ptr<ui::Form> held = ui::create_form<ui::Form>();
    auto app = std::make_shared<proclib::HostObject>("oapp");
    app->add_property("ofrmkasse", Value(rt::ObjectRef(held)));
    proclib::host::install("oapp", app);
    // With the variable of that name gone, oapp can only mean the host object just installed.
    rt::variables().release("OAPP");
    // A name with parentheses and an empty name must both leave the form open.
    base->release_form(Value("ofrm()"));
    base->release_form(Value(""));
    EXPECT_FALSE(held->released());
    base->release_form(Value("oapp.ofrmkasse"));
    EXPECT_TRUE(held->released());
    // The variable still refers to the form and TearDown does not know its name.
    rt::variables().release("gofrm");
}

}  // namespace
