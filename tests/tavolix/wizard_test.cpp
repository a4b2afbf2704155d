// The repair wizard end to end: the start button, the five steps with their
// guards and statuses, the memo-file warning, the views, the copy and the
// closing of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/settings.h"
#include "platform/table/companion_names.h"
#include "platform/ui/event_loop.h"
#include "proclib/folders.h"
#include "tests/support/case_printing.h"
#include "tests/support/typing.h"
#include "tests/tavolix/repair_test_support.h"
#include "tests/tavolix/wizard_fixture.h"

namespace {

using tavolix_test::WizardTest;

// The statuses are listed in the order of the steps, not of their numbers: nresult5 belongs to
// Schritt 1, nresult1 to Schritt 2, nresult2 to Schritt 3, nresult3 to Schritt 4 and nresult4 to
// 4b. In the tests below 0 means not run, 2 sound, 4 failed and 5 repaired. The tests press the
// wizard's buttons and compare this list, the recorded boxes and the files left in the work
// folder. A later step depends on the statuses of the earlier ones, so the order of the presses
// matters.
const std::vector<int> kUntouched{0, 0, 0, 0, 0};

// Lines in a box are parted by a carriage return. Without one, rfind gives npos, and npos + 1
// wraps to 0, so the whole text comes back.
std::string last_line(const std::string& text) {
    return text.substr(text.rfind('\r') + 1);
}

// A copy of customers whose memo file is long enough but names no free
// block: the open step gives -2 on every try.
std::string with_unrepairable_memo(const std::string& dbf) {
    // Only the first four bytes change and the length stays, so the file fails for its free-block
    // number and not for being short. The path is handed back so that the call can stand inside
    // choose().
    std::string memo = files::read_all(table::memo_path_for(dbf)).value_or("");
    memo.replace(0, 4, std::string(4, '\0'));
    files::write_all(table::memo_path_for(dbf), memo);
    return dbf;
}

// The box texts are compared whole, so they must match the wizard's letter for letter, carriage
// returns included.
std::string in_order_box() {
    return "Die Struktur der angegebenen Tabelle ist in Ordnung!\rSchauen Sie sie sich ggf. an!";
}
std::string problems_box() {
    return "ACHTUNG!\rEs bestehen Probleme in der Struktur der angegebenen Tabelle!\r"
           "Führen Sie ggf. die folgenden Schitte aus!";
}

// Each record as its deletion mark and its field values, read on its own.
std::vector<std::string> records_of(const std::string& path) {
    // Opens the table under an alias of its own, apart from the wizard's ctest. A table that
    // cannot be opened gives an empty list, just like one without records, so a caller has to
    // check the size of the list it compares with.
    table::Session& s = table::Session::current();
    table::Table* t = s.table(s.use({path, "seen", 0, true, true}));
    std::vector<std::string> out;
    if (!t) return out;
    for (t->go_top(); !t->eof(); t->skip()) {
        // Deleted records are listed too, with a star in front. A record that is only marked
        // therefore still differs from one that has been removed.
        std::string line = t->deleted() ? "*" : " ";
        for (size_t i = 0; i < t->header().fields.size(); ++i)
            line += "|" + rt::canonical_text(t->field_at(i));
        out.push_back(line);
    }
    // Frees the alias for the next call and lets go of the file before the wizard works on it.
    s.close(s.area_of("seen"));
    return out;
}

TEST_F(WizardTest, OpensWithItsCaptionStateAndTheWarningHidden) {
    EXPECT_EQ(wizard_->caption(), "Datenbank-Reparatur");
    EXPECT_EQ(statuses(), kUntouched);
    for (const char* log : {"ctable", "coutfile2", "coutfile3", "coutfile4"})
        EXPECT_EQ(text(log), "");
    EXPECT_FALSE(control("LbDel1").visible());
    EXPECT_FALSE(control("CoDel1").visible());
    for (const char* display :
         {"Jcbingrid5", "Jcbingrid1", "Jcbingrid2", "Jcbingrid3", "Jcbingrid4"})
        EXPECT_EQ(shown(display), "") << display;
    // The display's when() says no, so it is there to be read and does not take the focus.
    EXPECT_FALSE(control("Jcbingrid1").when());
}

TEST_F(WizardTest, HoldsEveryControlWithItsClassAndCaption) {
    // A caption of nullptr is not checked, while an empty one must really be empty, as for the
    // picture button coDiffInDatei.
    struct Expected {
        const char* name;
        const char* kind;  // the most derived framework class, or the toolkit's
        const char* caption;
    };
    const Expected controls[] = {
        {"Jlabel1", "jlabel", "Datenbank-Reparatur"},
        {"Jlabel2", "jlabel", "Tabelle"},
        {"tXDiffInDatei", "jtextbox", nullptr},
        {"coDiffInDatei", "jcommandbutton", ""},
        {"Jcommandbutton13", "jcommandbutton", "Start: Tabellendaten"},
        {"Jlabel3", "jlabel", "Schritt 1"},
        {"Jlabel4", "jlabel", "Tabellellenlange korrigieren"},
        {"Jcommandbutton15", "jcommandbutton", "starten"},
        {"Jcbingrid5", "jcbingrid", nullptr},
        {"Jlabel5", "jlabel", "Schritt 2"},
        {"Jlabel6", "jlabel", "Tabelle öffnen und bei Bedarf Versuch zu reparieren"},
        {"JCOMMANDBUTTON1", "jcommandbutton", "starten"},
        {"Jcbingrid1", "jcbingrid", nullptr},
        {"Jlabel7", "jlabel", "Schritt 3"},
        {"Jlabel8", "jlabel", "Versuch Zugriff auf Memo (Freitext)-Felder"},
        {"Jcommandbutton3", "jcommandbutton", "starten"},
        {"Jcbingrid2", "jcbingrid", nullptr},
        {"Jcommandbutton4", "jcommandbutton", "Logfile ansehen"},
        {"Jlabel9", "jlabel", "Schritt 4 (wenn Fehler in Schritt 3)"},
        {"Jlabel10", "jlabel", "Versuch Memo (Freitext)-Felder zu reparieren"},
        {"Jlabel11", "jlabel", "Beschädigte Felder werden mit leerer Zeichenkette überschrieben"},
        {"Jcommandbutton5", "jcommandbutton", "starten"},
        {"Jcbingrid3", "jcbingrid", nullptr},
        {"Jcommandbutton6", "jcommandbutton", "Logfile ansehen"},
        {"Jlabel12", "jlabel", "Schritt 4 (wenn Fehler in Schritt 4)"},
        {"Jlabel13", "jlabel", "Versuch Memo (Freitext)-Felder zu reparieren"},
        {"Jlabel14", "jlabel", "Beschädigte Felder werden nicht mit kopiert"},
        {"Jcommandbutton7", "jcommandbutton", "starten"},
        {"Jcbingrid4", "jcbingrid", nullptr},
        {"Jcommandbutton8", "jcommandbutton", "Logfile ansehen"},
        {"LbDel1", "label", "Achtung!  Wenn nach zweitem Versuch immer noch Problem!"},
        {"LbDel2", "label", "Nichtreparabler Fehler  der Freitextdatei!"},
        {"LbDel3", "label", "Datenrettung nur der Tabellenwerte möglich!"},
        {"CoDel1", "jcommandbutton", "Freitextdatei löschen"},
        {"Jcommandbutton9", "jcommandbutton", "Datei ansehen"},
        {"Jcommandbutton10", "jcommandbutton", "ggf. Datei kopieren"},
        {"Jcommandbutton11", "jcommandbutton", "Dopelte ID entfernen"},
        {"Jcommandbutton12", "jcommandbutton", "Tabelle wieder schließen"},
        {"Jcommandbutton2", "jcommandbutton", "Ende"},
        {"Jlabel15", "jlabel", "Im Fehlerfall bitte noch ein 2. Mal ausführen!"},
        {"Jlabel16", "jlabel", "(Beschreibung s. Servicedokument im Verzeichnis doc)"},
    };
    for (const Expected& e : controls) {
        // The expected class may stand anywhere in the chain, so a control may be derived further
        // without failing here.
        const std::vector<std::string> chain = control(e.name).class_chain();
        EXPECT_NE(std::find(chain.begin(), chain.end(), e.kind), chain.end()) << e.name;
        // The three warning labels must be plain ones: a chain of one entry leaves no room for a
        // framework class such as jlabel.
        if (e.kind == std::string("label")) {
            EXPECT_EQ(chain.size(), 1u) << e.name;
        }
        if (e.caption) {
            EXPECT_EQ(control(e.name).caption(), e.caption) << e.name;
        }
    }
    // The picture is looked up relative to the start folder, one level up and then in bmps.
    EXPECT_EQ(control("coDiffInDatei").text(ui::Prop::Picture),
              proclib::jStartDir() + "..\\bmps\\fopend.bmp");
    // The controls are bound to form properties by these names. This is why the tests can set a
    // property and read the display of the same number, or type into the path box and read ctable.
    EXPECT_EQ(control("tXDiffInDatei").text(ui::Prop::ControlSource), "Thisform.ctable");
    EXPECT_EQ(control("Jcbingrid5").text(ui::Prop::ControlSource), "Thisform.nresult5");
    EXPECT_EQ(control("Jcbingrid4").text(ui::Prop::ControlSource), "Thisform.nresult4");
}

TEST_F(WizardTest, TheWizardSetsItsEnvironment) {
    // No button is pressed here: creating and showing the form in SetUp is enough to set these.
    // They are shared by the whole process, so the fixture puts the earlier ones back in TearDown.
    const rt::Settings& s = rt::settings();
    EXPECT_FALSE(s.echo);
    EXPECT_TRUE(s.exclusive);
    EXPECT_TRUE(s.escape);
    EXPECT_TRUE(s.sysformats);
    EXPECT_FALSE(s.safety);
    EXPECT_EQ(s.table_validate, 0);
    EXPECT_FALSE(s.deleted);
}

TEST_F(WizardTest, StartWithAnEmptyPathShowsOnlyTheProblemsBox) {
    // With no path chosen there is no message of the header check, and no step runs, so the five
    // statuses stay at 0.
    press("Jcommandbutton13");
    EXPECT_EQ(boxes(), std::vector<std::string>{problems_box()});
    const ui::DialogRequest box = last_box();
    // The boxes that warn or refuse have type 4144, those that report success 4096. The time-out
    // is in milliseconds, here two minutes.
    EXPECT_EQ(box.type, 4144);
    EXPECT_EQ(box.title, "Tavolix");
    EXPECT_EQ(box.timeout_ms, 120000);
    EXPECT_EQ(statuses(), kUntouched);
}

TEST_F(WizardTest, StartOnASoundTableOpensAndTestsIt) {
    const std::string path = copy_table("customers.dbf");
    choose(path);
    press("Jcommandbutton13");
    const std::vector<std::string> seen = boxes();
    // One box each for the header check, the opening and the overall verdict. The last line of the
    // first names the step to go on with: Schritt 2 for a sound header, Schritt 1 for a count that
    // disagrees.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(last_line(seen[0]), "Weiter mit Schritt 2");
    EXPECT_EQ(seen[1], "Datei <" + path + "> geladen!");
    EXPECT_EQ(seen[2], in_order_box());
    EXPECT_EQ(last_box().type, 4096);
    EXPECT_EQ(last_box().timeout_ms, 120000);
    // The start button covers the first three steps. The two repairs of Schritt 4 are left at 0
    // because they are run only by their own buttons.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 2, 0, 0}));
    EXPECT_EQ(shown("Jcbingrid5"), " O.K. Tabellenlänge o.k.");
    EXPECT_EQ(shown("Jcbingrid1"), " O.K. Lässt sich öffnen");
    EXPECT_EQ(shown("Jcbingrid2"), " O.K.");
    // The log is written into the current folder even when the read test finds nothing wrong.
    EXPECT_EQ(text("coutfile2"), work_ + "Logzugriff2.txt");
    EXPECT_TRUE(files::exists(text("coutfile2")));
    // The table stays open under this alias, which the later steps, the views and the copy work
    // with.
    EXPECT_TRUE(table::Session::current().alias_used("ctest"));
}

TEST_F(WizardTest, StartOnATableWhoseCountDisagreesStopsAfterTheHeaderCheck) {
    choose(copy_table("customers_count_high.dbf"));
    press("Jcommandbutton13");
    const std::vector<std::string> seen = boxes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(last_line(seen[0]), "Weiter mit Schritt 1");
    EXPECT_EQ(seen[1], problems_box());
    // The start button only reports the wrong count. It neither repairs it nor opens the table, so
    // no status is set and the alias stays free.
    EXPECT_EQ(statuses(), kUntouched);
    EXPECT_FALSE(table::Session::current().alias_used("ctest"));
}

TEST_F(WizardTest, SchrittEinsRepairsTheCountAndAnEmptyPathCountsAsSound) {
    // No table has been chosen yet, and the step still ends with 2.
    press("Jcommandbutton15");
    EXPECT_EQ(status("nresult5"), 2);
    EXPECT_EQ(shown("Jcbingrid5"), " O.K. Tabellenlänge o.k.");

    choose(copy_table("not_a_table.dbf"));
    press("Jcommandbutton15");
    EXPECT_EQ(status("nresult5"), 4);
    EXPECT_EQ(shown("Jcbingrid5"), " Fehler! Lässt sich nicht korrigieren");
}

TEST_F(WizardTest, SchrittEinsRepairsACountThatDisagrees) {
    const std::string path = copy_table("customers_count_high.dbf");
    choose(path);
    press("Jcommandbutton13");
    // Shows that the repair below is the work of Schritt 1 and not of the start button before it.
    EXPECT_EQ(status("nresult5"), 0);
    press("Jcommandbutton15");
    // Schritt 1 sets its own status alone; the table still has to be opened and tested.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(shown("Jcbingrid5"), " O.K. Tabellenlänge o.k.");
    EXPECT_EQ(boxes().back(), "Versuche Datei " + path + " wiederherzustellen!");
    const std::string bytes = files::read_all(path).value_or("");
    ASSERT_GE(bytes.size(), 8u);
    // The record count is stored in bytes 4 to 7, lowest byte first, so 0x1e followed by three
    // zeros is 30. The length is given because the string would otherwise end at its first zero
    // byte.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x1e\0\0\0", 4));

    // The same start that stopped at the header before now runs through all three steps.
    press("Jcommandbutton13");
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 2, 0, 0}));
    EXPECT_EQ(boxes().back(), in_order_box());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from the others. Both status lists are in the order of the steps.
struct GuardCase {
    const char* name;
    const char* button;
    std::vector<int> before;  // nresult5, nresult1 ... nresult4
    const char* box;
    std::vector<int> after;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class WizardGuards : public WizardTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(WizardGuards, RefuseWithTheirBoxAndResetOnlyTheirOwnStatuses) {
    const GuardCase& c = GetParam();
    const char* names[] = {"nresult5", "nresult1", "nresult2", "nresult3", "nresult4"};
    // The statuses are set directly and no table is chosen, so each case meets its guard without
    // any step having run.
    for (int i = 0; i < 5; ++i) wizard_->set_property(names[i], rt::Value(c.before[size_t(i)]));
    press(c.button);
    // Exactly one box: the step is refused before it starts any work that would report something.
    EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
    EXPECT_EQ(last_box().type, 4144);
    EXPECT_EQ(last_box().title, "Tavolix");
    EXPECT_EQ(last_box().timeout_ms, 6000);
    // A refused step clears its own status and those of the steps after it, never an earlier one.
    // From {2, 0, 4, 5, 2}, Schritt 3 leaves {2, 0, 0, 0, 0}, Schritt 4 leaves {2, 0, 4, 0, 0} and
    // 4b leaves {2, 0, 4, 5, 0}.
    EXPECT_EQ(statuses(), c.after);
    // The log names stay empty too, so a log button has nothing to open after a refusal.
    for (const char* log : {"coutfile2", "coutfile3", "coutfile4"}) EXPECT_EQ(text(log), "");
}

// The guards of Schritt 3, 4 and 4b look at nresult1: 0 and 4 give different boxes. The copy looks
// at nresult2, and Schritt 2 asks for a chosen table.
INSTANTIATE_TEST_SUITE_P(Cases, WizardGuards,
                         ::testing::Values(GuardCase{"Schritt3NotOpened",
                                                     "Jcommandbutton3",
                                                     {2, 0, 4, 5, 2},
                                                     "Führen Sie erst Schritt 1 aus!",
                                                     {2, 0, 0, 0, 0}},
                                           GuardCase{"Schritt4NotOpened",
                                                     "Jcommandbutton5",
                                                     {2, 0, 4, 5, 2},
                                                     "Führen Sie erst Schritt 1 aus!",
                                                     {2, 0, 4, 0, 0}},
                                           GuardCase{"Schritt4bNotOpened",
                                                     "Jcommandbutton7",
                                                     {2, 0, 4, 5, 2},
                                                     "Führen Sie erst Schritt 1 aus!",
                                                     {2, 0, 4, 5, 0}},
                                           GuardCase{"Schritt3OpenFailed",
                                                     "Jcommandbutton3",
                                                     {2, 4, 4, 5, 2},
                                                     "Versuchen Sie evtl. noch mal Schritt 1!",
                                                     {2, 4, 0, 0, 0}},
                                           GuardCase{"Schritt4OpenFailed",
                                                     "Jcommandbutton5",
                                                     {2, 4, 4, 5, 2},
                                                     "Versuchen Sie evtl. noch mal Schritt 1!",
                                                     {2, 4, 4, 0, 0}},
                                           GuardCase{"Schritt4bOpenFailed",
                                                     "Jcommandbutton7",
                                                     {2, 4, 4, 5, 2},
                                                     "Versuchen Sie evtl. noch mal Schritt 1!",
                                                     {2, 4, 4, 5, 0}},
                                           GuardCase{"CopyNotTested",
                                                     "Jcommandbutton10",
                                                     {2, 2, 0, 0, 0},
                                                     "Führen Sie erst Schritt 2 aus!",
                                                     {2, 2, 0, 0, 0}},
                                           GuardCase{"Schritt2WithoutATable",
                                                     "JCOMMANDBUTTON1",
                                                     {2, 2, 4, 5, 2},
                                                     "Keine Tabelle gewählt",
                                                     {2, 0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WizardTest, SchrittDreiAfterAFailedOpen) {
    choose(copy_table("not_a_table.dbf"));
    press("JCOMMANDBUTTON1");
    EXPECT_EQ(status("nresult1"), 4);
    EXPECT_EQ(shown("Jcbingrid1"), " Fehler! Lässt sich nicht öffnen");
    // The warning is for a memo file beyond repair. A file that is no table at all fails with the
    // same status 4 but must not offer to delete a memo file.
    EXPECT_FALSE(warning_shown());
    press("Jcommandbutton3");
    EXPECT_EQ(boxes().back(), "Versuchen Sie evtl. noch mal Schritt 1!");
}

TEST_F(WizardTest, TheFileDialogSetsThePathAndStartsTheLaterStepsOver) {
    const std::string path = copy_table("customers.dbf");
    choose(path);
    press("Jcommandbutton13");
    ASSERT_EQ(statuses(), (std::vector<int>{2, 2, 2, 0, 0}));

    // The answer has to be laid down before the press, because the dialog runs inside the click.
    // An empty answer stands for a dialog that was cancelled.
    responder_.expect_open_file("DBF", "Tabelle", "Reparieren").answer("");
    press("coDiffInDatei");
    EXPECT_EQ(text("ctable"), "");
    // A cancelled dialog clears the path and starts over from Schritt 2 on: the statuses, the log
    // name and the displays go, while the status of Schritt 1 stays.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(text("coutfile2"), "");
    EXPECT_EQ(shown("Jcbingrid1"), "");

    responder_.expect_open_file("DBF", "Tabelle", "Reparieren").answer(path);
    press("coDiffInDatei");
    EXPECT_EQ(text("ctable"), path);
    EXPECT_EQ(control("tXDiffInDatei").value().as_text(), path);
}

TEST_F(WizardTest, LeavingThePathBoxChangedStartsTheLaterStepsOver) {
    // Values a finished run would leave, set by hand so that a reset can be seen. The path itself
    // is still empty.
    wizard_->set_property("nresult1", rt::Value(2));
    wizard_->set_property("nresult5", rt::Value(2));
    wizard_->set_property("coutfile2", rt::Value("log"));
    ui::Object& box = control("tXDiffInDatei");
    ASSERT_TRUE(box.set_focus());
    typing::type_over(box, "   ");  // blanks only: no change
    // Moving the focus away is what makes the wizard compare the path, so each half of the test
    // types first and then leaves the box.
    ASSERT_TRUE(control("coDiffInDatei").set_focus());
    EXPECT_EQ(status("nresult1"), 2);

    ASSERT_TRUE(box.set_focus());
    typing::type_over(box, "other.dbf");
    ASSERT_TRUE(control("coDiffInDatei").set_focus());
    // The same reset as after the file dialog: only the status of Schritt 1 survives a new path.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(text("coutfile2"), "");
    EXPECT_EQ(text("ctable"), "other.dbf");
}

TEST_F(WizardTest, AMemoFileThatCannotBeRepairedIsDeletedAndTheOpenThenSucceeds) {
    const std::string path = with_unrepairable_memo(copy_table("customers.dbf"));
    choose(path);
    // One failed try is enough to bring up the warning and its delete button.
    press("JCOMMANDBUTTON1");
    EXPECT_EQ(status("nresult1"), 4);
    EXPECT_TRUE(warning_shown());
    EXPECT_EQ(control("LbDel1").caption(),
              "Achtung!  Wenn nach zweitem Versuch immer noch Problem!");
    EXPECT_EQ(control("LbDel2").caption(), "Nichtreparabler Fehler  der Freitextdatei!");
    EXPECT_EQ(control("LbDel3").caption(), "Datenrettung nur der Tabellenwerte möglich!");

    press("CoDel1");
    EXPECT_FALSE(files::exists(table::memo_path_for(path)));
    EXPECT_EQ(boxes().back(), "Führen sie nun Schritt 1 noch 1-2 mal bis zum pos. Ergebnis durch");
    EXPECT_EQ(last_box().type, 4144);
    EXPECT_EQ(last_box().title, "Fehler beim Dateizugriff");
    EXPECT_EQ(last_box().timeout_ms, 20000);
    EXPECT_FALSE(warning_shown());
    // Deleting the memo file hides the warning but does not count as an open. The status stays 4,
    // so the later steps remain refused until Schritt 2 has run again.
    EXPECT_EQ(status("nresult1"), 4);

    press("JCOMMANDBUTTON1");
    EXPECT_EQ(status("nresult1"), 2);
    EXPECT_FALSE(warning_shown());
}

// Schritt 1, 2, 3 and 4b on a table with one memo past the memo file.
TEST_F(WizardTest, AFullRepairRescuesTheDamagedRecords) {
    const std::string path = copy_table("customers_memo_pointer.dbf");
    choose(path);
    press("Jcommandbutton15");
    press("JCOMMANDBUTTON1");
    press("Jcommandbutton3");
    // A damaged memo does not stop the open. It is found only when Schritt 3 reads the fields, so
    // nresult1 is 2 and nresult2 is 4.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 4, 0, 0}));
    EXPECT_EQ(shown("Jcbingrid2"), " Fehler! Datensätze fehlerhaft");
    const std::string read_log = files::read_all(text("coutfile2")).value_or("");
    EXPECT_NE(read_log.find(path), std::string::npos);

    press("Jcommandbutton7");
    // Step 4b may follow Schritt 3 directly. It leaves nresult3 at 0 and does not change the
    // finding of Schritt 3.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 4, 0, 5}));
    EXPECT_EQ(shown("Jcbingrid4"), " Fehler behoben");
    EXPECT_EQ(text("coutfile4"), work_ + "LogRepair4.txt");
    EXPECT_TRUE(files::exists(text("coutfile4")));
    EXPECT_TRUE(files::exists(work_ + "customers_memo_pointer.DBO"));

    // The rescued table stays open as ctest and reads in full.
    table::Session& s = table::Session::current();
    table::Table* t = s.table(s.area_of("ctest"));
    ASSERT_TRUE(t);
    // All 30 records are kept, the damaged one included; only its memo could not be copied.
    EXPECT_EQ(t->record_count(), 30u);
    // The table is closed before the same path is chosen again, so the second start reads it
    // afresh from the disk.
    press("Jcommandbutton12");
    EXPECT_FALSE(s.alias_used("ctest"));
    choose(path);
    press("Jcommandbutton13");
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 2, 0, 0}));
    EXPECT_EQ(boxes().back(), in_order_box());
}

// The count is lowered on the copy before the wizard sees it; 0 leaves the file as it comes. The
// statuses are in the order of the steps.
struct SurplusCase {
    const char* name;
    const char* table;
    int count_lowered_by;
    std::vector<int> statuses;  // after Schritt 1 to 4
};

void PrintTo(const SurplusCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.table, c.count_lowered_by, c.statuses);
}

class WizardSurplus : public WizardTest, public ::testing::WithParamInterface<SurplusCase> {};

// Schritt 1 to 4 keep every record the table holds live with its values; the
// pack of Schritt 4 removes only what was never a record.
TEST_P(WizardSurplus, SchrittEinsBisVierKeepTheRecordsAndDropTheGarbage) {
    const SurplusCase& c = GetParam();
    // The reference is read from a copy under another name, so copy_table cannot overwrite it and
    // no step touches it.
    files::copy(test_files::fixture("customers.dbf"), work_ + "sound.dbf");
    files::copy(test_files::fixture("customers.fpt"), work_ + "sound.fpt");
    const std::vector<std::string> sound = records_of(work_ + "sound.dbf");
    // Without this check a table that failed to open would give an empty reference.
    ASSERT_EQ(sound.size(), 30u);

    const std::string path = copy_table(c.table);
    std::string bytes = files::read_all(path).value_or("");
    // Byte 4 is the lowest byte of the record count: taking 3 from 30 leaves 27, with three
    // records past the count. Nothing is borrowed from the next byte, so the lowest byte must be
    // at least as large as the amount taken off.
    bytes[4] = char(bytes[4] - c.count_lowered_by);
    files::write_all(path, bytes);
    choose(path);
    for (const char* step :
         {"Jcommandbutton15", "JCOMMANDBUTTON1", "Jcommandbutton3", "Jcommandbutton5"})
        press(step);
    EXPECT_EQ(statuses(), c.statuses);
    // The wizard must let go of the table before records_of opens the same file.
    press("Jcommandbutton12");
    // Order, values and deletion marks must all agree. A garbage record that was only marked would
    // show up as an extra line with a star, so this also proves that Schritt 4 removed it.
    EXPECT_EQ(records_of(path), sound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardSurplus,
    ::testing::Values(
        SurplusCase{"CountLowWithoutEndByte", "customers_pydbf.dbf", 3, {2, 2, 2, 2, 0}},
        // The memo read test meets the garbage record, deleted, and reports it.
        SurplusCase{"GarbageTail", "customers_tail_long.dbf", 0, {2, 2, 4, 2, 0}}),
    test_cases::by_name);

// Schritt 4b's log names the field it could not copy; the log buttons of
// Schritt 4 and 4b open their logs once the runs have written them.
TEST_F(WizardTest, TheRescueLogsTheDamagedFieldAndTheLogButtonsOpenTheLogs) {
    const std::string path = copy_table("customers_memo_pointer.dbf");
    choose(path);
    press("Jcommandbutton6");
    press("Jcommandbutton8");
    // No run has named a log yet, so both buttons do nothing.
    EXPECT_TRUE(responder_.seen(ui::DialogKind::Editor).empty());

    press("JCOMMANDBUTTON1");
    press("Jcommandbutton7");
    EXPECT_EQ(status("nresult4"), 5);
    // The whole log is compared: a heading with the path, then one line for each damaged field,
    // here the single one in record 12.
    EXPECT_EQ(files::read_all(text("coutfile4")).value_or(""),
              "Repariere Datensätze in " + path + "\r\nDatensatz 12 Feld NOTES beschädigt\r\n");
    press("Jcommandbutton5");
    // Schritt 4 comes after 4b here and finds nothing left to repair, hence 2 and not 5. It writes
    // its log all the same, which the next press needs.
    EXPECT_EQ(status("nresult3"), 2);
    press("Jcommandbutton6");
    press("Jcommandbutton8");
    // The logs come in the order of the presses, not of the runs. The log of 4b can still be
    // opened although Schritt 4 ran after it.
    EXPECT_EQ(responder_.texts(ui::DialogKind::Editor),
              (std::vector<std::string>{work_ + "LogRepair3.txt", work_ + "LogRepair4.txt"}));
}

// A run that fails gives -1, which the wizard shows as the step's error.
TEST_F(WizardTest, ARunThatFailsShowsItsError) {
    const std::string path = copy_table("customers_memo_pointer.dbf");
    choose(path);
    press("JCOMMANDBUTTON1");
    // A folder where the fresh table must go: the copy cannot be made.
    ASSERT_TRUE(files::create_folder(work_ + "customers_memo_pointer_New.DBF"));
    press("Jcommandbutton7");
    EXPECT_EQ(status("nresult4"), 4);
    EXPECT_EQ(shown("Jcbingrid4"), " Fehler! Datensätze fehlerhaft");
    const std::string log = files::read_all(text("coutfile4")).value_or("");
    // The error stands on a line of its own below the log's heading, so the log tells why the run
    // stopped.
    EXPECT_NE(log.find("\r\nFehler "), std::string::npos) << log;
}

TEST_F(WizardTest, SchrittVierBlanksTheDamagedMemo) {
    choose(copy_table("customers_memo_pointer.dbf"));
    press("JCOMMANDBUTTON1");
    press("Jcommandbutton5");
    EXPECT_EQ(status("nresult3"), 5);
    EXPECT_EQ(shown("Jcbingrid3"), " Fehler behoben");
    EXPECT_EQ(text("coutfile3"), work_ + "LogRepair3.txt");
    const std::string log = files::read_all(text("coutfile3")).value_or("");
    EXPECT_NE(log.find("Datensatz 12 Feld"), std::string::npos) << log;
    // The second run shows that the blank memo was written into the table: the same step now finds
    // nothing to repair.
    press("Jcommandbutton5");
    EXPECT_EQ(status("nresult3"), 2);
    EXPECT_EQ(shown("Jcbingrid3"), " O.K. Kein Problem");
}

// Whatever the record run lets run between its records finds the other steps
// disabled; they are enabled again afterwards.
TEST_F(WizardTest, TheRecordRunsDisableTheOtherStepsWhileTheyRun) {
    // The buttons that start work on the table, together with the path box and its picture button.
    // None of them may change the table or the path under a running repair.
    const char* held[] = {"Jcommandbutton13", "Jcommandbutton15", "JCOMMANDBUTTON1",
                          "Jcommandbutton3",  "Jcommandbutton5",  "Jcommandbutton7",
                          "Jcommandbutton10", "Jcommandbutton11", "Jcommandbutton12",
                          "CoDel1",           "tXDiffInDatei",    "coDiffInDatei"};
    choose(copy_table("customers_memo_pointer.dbf"));
    press("JCOMMANDBUTTON1");
    for (const char* run : {"Jcommandbutton5", "Jcommandbutton7"}) {
        std::vector<std::string> enabled_during;
        bool rang = false;
        // The alarm refers to the local variables above it. It is declared after them, so it is
        // destroyed first at the end of each round.
        ui::ClockAlarm between_records([&] {
            rang = true;
            for (const char* name : held)
                if (control(name).enabled()) enabled_during.push_back(name);
            press("Jcommandbutton13");  // a disabled button does nothing
        });
        // Started before the press, because press() returns only when the run is over. The alarm
        // goes off when the run lets events through.
        between_records.start(0);
        press(run);
        // Without this check an alarm that never went off would leave the list empty and the test
        // would pass for nothing.
        EXPECT_TRUE(rang) << run;
        EXPECT_EQ(enabled_during, std::vector<std::string>{}) << run;
        for (const char* name : held) EXPECT_TRUE(control(name).enabled()) << name;
        EXPECT_EQ(status("nresult1"), 2);
    }
    EXPECT_TRUE(control("Jcommandbutton9").enabled());
    EXPECT_TRUE(control("Jcommandbutton2").enabled());
}

TEST_F(WizardTest, TheCopyTakesEveryRecordIntoTheChosenFile) {
    choose(copy_table("orders.dbf"));
    press("Jcommandbutton13");
    // The copy is refused unless the read test has given 2, so the start button has to come first.
    ASSERT_EQ(status("nresult2"), 2);
    responder_.expect_save_file("Ausgabedatei", "Kopie_orders", "DBF").answer("");
    press("Jcommandbutton10");
    // A cancelled dialog copies nothing and shows no box: the last one is still that of the start
    // button.
    EXPECT_EQ(boxes().back(), in_order_box());

    const std::string target = work_ + "Kopie_orders.dbf";
    // A file of that name already exists, and the copy must replace it without a question.
    files::write_all(target, "old");
    responder_.expect_save_file("Ausgabedatei", "Kopie_orders", "DBF").answer(target);
    press("Jcommandbutton10");
    EXPECT_EQ(boxes().back(), "Kopieren gelungen");
    EXPECT_EQ(last_box().type, 4096);
    EXPECT_EQ(last_box().timeout_ms, 60000);
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 2, 0, 0}));

    table::Session& s = table::Session::current();
    table::Table* copy = s.table(s.use({target, "kopie", 0, false, true}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->record_count(), 40u);
    uint32_t deleted = 0;
    for (copy->go_top(); !copy->eof(); copy->skip()) {
        // Takes the values of each record, so the test goes through the contents of the copy and
        // not just its count.
        copy->scatter(true);
        if (copy->deleted()) ++deleted;
    }
    // Deleted records are copied with their marks: 40 records, 3 of them deleted. Leaving them out
    // would give 37.
    EXPECT_EQ(deleted, 3u);
    EXPECT_FALSE(files::exists(work_ + "Kopie_orders.cdx"));
}

TEST_F(WizardTest, TheViewsOpenTheTableAndTheLogsWithoutWaiting) {
    press("Jcommandbutton4");
    // No read test has run, so there is no log to show and no editor opens.
    EXPECT_TRUE(responder_.seen(ui::DialogKind::Editor).empty());
    // Without a table the engine's error goes to the form's error handling.
    press("Jcommandbutton9");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].find("Jform1.Jcommandbutton9.Click"), std::string::npos) << boxes()[0];
    EXPECT_TRUE(responder_.seen(ui::DialogKind::Browse).empty());

    choose(copy_table("customers.dbf"));
    press("Jcommandbutton13");
    press("Jcommandbutton4");
    EXPECT_EQ(responder_.texts(ui::DialogKind::Editor),
              std::vector<std::string>{text("coutfile2")});
    press("Jcommandbutton9");
    // The alias is reported in capitals, while area_of finds it in small letters as well.
    EXPECT_EQ(responder_.texts(ui::DialogKind::Browse), std::vector<std::string>{"CTEST"});
    table::Session& s = table::Session::current();
    // The view leaves the table on its first record.
    EXPECT_EQ(s.table(s.area_of("ctest"))->recno(), 1u);
}

TEST_F(WizardTest, TheDuplicateKeyButtonNeedsAnOpenTable) {
    press("Jcommandbutton11");
    EXPECT_EQ(boxes(), std::vector<std::string>{"Bitte erst die Tabewll laden!"});
    EXPECT_EQ(last_box().type, 4144);
    EXPECT_EQ(last_box().timeout_ms, 60000);

    // With the table open, the duplicate-key form runs modally until "Ende".
    choose(copy_table("customers.dbf"));
    press("JCOMMANDBUTTON1");
    const size_t before = boxes().size();
    std::string caption;
    // Set up before the press, because the press does not return until the modal form is closed.
    // The caption is read before the click, while the form is still open.
    tavolix_test::click_once_modal("REPAIR_ID", "Command2",
                                   [&](ui::Form& form) { caption = form.caption(); });
    press("Jcommandbutton11");
    EXPECT_EQ(caption, "Doppelte ID's entferne");
    // Opening and leaving the form without a choice shows no further box.
    EXPECT_EQ(boxes().size(), before);
}

TEST_F(WizardTest, ClosingTheTablesKeepsTheStatuses) {
    choose(copy_table("customers.dbf"));
    press("Jcommandbutton13");
    press("Jcommandbutton12");
    EXPECT_FALSE(table::Session::current().alias_used("ctest"));
    // The statuses tell how the last runs ended, not whether a table is open, so closing leaves
    // them alone.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 2, 0, 0}));
}

TEST_F(WizardTest, EndeReleasesTheWizard) {
    press("Jcommandbutton2");
    // TearDown looks at the same flag and does not press the button of a released wizard again.
    EXPECT_TRUE(wizard_->released());
}

// An error a step's procedure lets through, here the missing template memo
// file, reaches the form's error handling, and the wizard goes on.
TEST_F(WizardTest, AnErrorThatAStepLetsThroughReachesTheFormsErrorHandling) {
    // The program folder is pointed at the temporary folder before the step runs, so repair.fpt is
    // looked for there and not found.
    tavolix_test::ProgramFolder program(temp_.path());  // no template beside it
    choose(copy_table("customers_memo_missing.dbf"));
    press("JCOMMANDBUTTON1");
    // The form's box names the error and the button's method; the step goes
    // on after it and finds no memo file to open with.
    const std::vector<std::string> seen = boxes();
    // Two boxes come before the one with the error, so the list must be long enough before its
    // third entry is read.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_NE(seen[2].find("File \"" + temp_.path("repair.fpt") + "\" does not exist."),
              std::string::npos)
        << seen[2];
    EXPECT_NE(seen[2].find("Jform1.JCOMMANDBUTTON1.Click"), std::string::npos) << seen[2];
    EXPECT_EQ(status("nresult1"), 4);
    // Another step still runs normally, so the error has not left the wizard unusable.
    press("Jcommandbutton15");
    EXPECT_EQ(status("nresult5"), 2);
}

}  // namespace
