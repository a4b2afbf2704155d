// The wizard form: its state, its controls in rows and their wiring.
#include "tavolix/wizard_form.h"

#include <functional>
#include <string>

#include "platform/runtime/settings.h"
#include "tavolix/wizard_controls.h"
#include "tavolix/wizard_steps.h"

namespace tavolix {

namespace {

// The entries of the status displays; every text begins with a blank.
constexpr StatusEntry kSchritt1[6] = {
    {"Help book 3d.bmp", " ?"},  {"Thumbs up.bmp", " O.K. Tabellenlänge o.k."},
    {"Warning.bmp", " Hinweis"}, {"Thumbs down.bmp", " Fehler! Lässt sich nicht korrigieren"},
    {"cust_check.ico", " Ja"},   {"cust_uncheck.ico", " Nein"}};
// The position of an entry matters, because the bound status selects it by its place counted from
// 1: kSuccess (2) shows the thumbs up, kError (4) the thumbs down. kNone (0) matches no entry.
// Moving an entry makes a display show the wrong result.
constexpr StatusEntry kSchritt2[6] = {
    {"Help book 3d.bmp", " ?"},  {"Thumbs up.bmp", " O.K. Lässt sich öffnen"},
    {"Warning.bmp", " Hinweis"}, {"Thumbs down.bmp", " Fehler! Lässt sich nicht öffnen"},
    {"cust_check.ico", " Ja"},   {"cust_uncheck.ico", " Nein"}};
constexpr StatusEntry kSchritt3[6] = {
    {"Help book 3d.bmp", " ?"},  {"Thumbs up.bmp", " O.K."},
    {"Warning.bmp", " Hinweis"}, {"Thumbs down.bmp", " Fehler! Datensätze fehlerhaft"},
    {"cust_check.ico", " Ja"},   {"cust_uncheck.ico", " Nein"}};
// The two record runs share this list. Their fifth entry has its own wording because only they
// report kRepaired (5), through run_status.
constexpr StatusEntry kRecordRun[6] = {{"Help book 3d.bmp", " ?"},
                                       {"Thumbs up.bmp", " O.K. Kein Problem"},
                                       {"Warning.bmp", " Hinweis"},
                                       {"Thumbs down.bmp", " Fehler! Datensätze fehlerhaft"},
                                       {"cust_check.ico", " Fehler behoben"},
                                       {"cust_uncheck.ico", " Nein"}};

// The columns of a step's row.
struct Column {
    // Both in the units of the wizard's design size, measured from the form's left edge.
    double left, width;
};
// The columns run from left to right with a gap of 8: 12 + 200 + 8 = 220, 220 + 250 + 8 = 478, and
// so on. The last one ends at 874 + 122 = 996, within the design width of 1007, so a wider column
// has to take its room from another.
constexpr Column kStepName{12, 200};
constexpr Column kStepText{220, 250};
constexpr Column kStepButton{478, 80};
constexpr Column kStepStatus{566, 300};
constexpr Column kStepLog{874, 122};
constexpr double kLineHeight = 40;  // two lines of text
constexpr double kControlHeight = 28;
// Centres a control on the first line of its row: 6 above, 28 of control and 6 below make the 40
// of kLineHeight.
constexpr double kControlOffset = 6;  // a control's top below its row's

// One row of the wizard as plain data, from which add_steps builds the controls. The control names
// given here are also looked up as text by RecordRunGuard, so a renamed step button must be
// renamed there too; a name that is not found is skipped silently.
struct Step {
    const char* number;  // "Schritt 1"
    const char* text;
    const char* note;  // under the text; nullptr for none
    const char* button;
    const char* display;
    const char* status;  // the status property the display shows
    // A reference to an array of exactly six, handed on to the StatusDisplay, which keeps a
    // reference as well and reads it in on_init. The entries must therefore outlive the form, as
    // the constants above do.
    const StatusEntry (&entries)[6];
    const char* log_button;  // nullptr for none
    const char* log;         // the log property
    // Takes the form as an argument, so the table of steps needs no captures; the button supplies
    // its form when pressed.
    void (*action)(basedat::jform&);
};

}  // namespace

// Writes to the shared runtime settings through a reference and does not put earlier values back.
void set_wizard_environment() {
    rt::Settings& s = rt::settings();
    s.echo = false;
    s.exclusive = true;
    s.escape = true;
    s.sysformats = true;
    s.safety = false;
    s.table_validate = 0;
    // Records marked deleted stay visible to the steps, including those that mark_surplus_deleted
    // has marked.
    s.deleted = false;
}

// Adds the state properties first and the controls after them, since the path box and the status
// displays name these properties in their ControlSource.
Jform1::Jform1() {
    add_class("jform1");
    set_name("Jform1");
    set_caption("Datenbank-Reparatur");
    set(ui::Prop::WindowType, rt::Value(1));
    set(ui::Prop::MaxButton, rt::Value(false));
    set(ui::Prop::MinButton, rt::Value(false));
    move(0, 0, kWizardDesignWidth, kWizardDesignHeight);
    add_property("ctable", rt::Value(""));
    // All start at 0, so no display has a result to show and the guards refuse the later steps
    // until a table has been opened.
    for (const char* status : {"nresult5", "nresult1", "nresult2", "nresult3", "nresult4"})
        add_property(status, rt::Value(0));
    // An empty path makes show_log do nothing until guarded_step has stored one.
    for (const char* log : {"coutfile2", "coutfile3", "coutfile4"})
        add_property(log, rt::Value(""));
    add_heading_and_table();
    add_steps();
    add_memo_warning();
    add_actions_and_hints();
}

bool Jform1::on_load() {
    // Set before the base class loads, so that whatever follows already runs in this environment.
    set_wizard_environment();
    return basedat::jform::on_load();
}

// The displays read their statuses once their lists are filled.
bool Jform1::on_init() {
    // The base class's answer is kept and returned unchanged; the refresh has no say in whether
    // the form opens.
    const bool ok = basedat::jform::on_init();
    RefreshForm();
    return ok;
}

void Jform1::add_heading_and_table() {
    auto* heading = add_object<WizardLabel>("Jlabel1");
    heading->set_caption("Datenbank-Reparatur");
    heading->set(ui::Prop::FontSize, rt::Value(16));
    heading->set(ui::Prop::FontBold, rt::Value(true));
    heading->move(12, 8, 600, 32);

    auto* label = add_object<WizardLabel>("Jlabel2");
    label->set_caption("Tabelle");
    label->move(12, 52, 80, 20);

    // The callback runs after the new text has reached ctable, so the refresh at the end of
    // table_changed shows the new path and not the old one.
    auto* path = add_object<PathBox>("tXDiffInDatei", [this] { table_changed(*this); });
    path->set(ui::Prop::ControlSource, rt::Value("Thisform.ctable"));
    path->move(100, 48, 730, 26);

    auto* pick = add_object<WizardButton>("coDiffInDatei", [this] { choose_table(*this); });
    pick->set_caption("");
    pick->set(ui::Prop::Picture, rt::Value(picture("fopend.bmp")));
    pick->move(838, 46, 34, 30);

    auto* start =
        add_object<WizardButton>("Jcommandbutton13", [this] { start_tabellendaten(*this); });
    start->set_caption("Start: Tabellendaten");
    start->move(100, 86, 220, 30);
}

// Builds one row for each step from a local table, moving top down as it goes. The table is gone
// when the method returns, so the callbacks may hold only values copied out of it.
void Jform1::add_steps() {
    const Step steps[] = {
        {"Schritt 1", "Tabellellenlange korrigieren", nullptr, "Jcommandbutton15", "Jcbingrid5",
         "nresult5", kSchritt1, nullptr, nullptr, &schritt1},
        {"Schritt 2", "Tabelle öffnen und bei Bedarf Versuch zu reparieren", nullptr,
         "JCOMMANDBUTTON1", "Jcbingrid1", "nresult1", kSchritt2, nullptr, nullptr, &schritt2},
        {"Schritt 3", "Versuch Zugriff auf Memo (Freitext)-Felder", nullptr, "Jcommandbutton3",
         "Jcbingrid2", "nresult2", kSchritt3, "Jcommandbutton4", "coutfile2", &schritt3},
        {"Schritt 4 (wenn Fehler in Schritt 3)", "Versuch Memo (Freitext)-Felder zu reparieren",
         "Beschädigte Felder werden mit leerer Zeichenkette überschrieben", "Jcommandbutton5",
         "Jcbingrid3", "nresult3", kRecordRun, "Jcommandbutton6", "coutfile3", &schritt4},
        {"Schritt 4 (wenn Fehler in Schritt 4)", "Versuch Memo (Freitext)-Felder zu reparieren",
         "Beschädigte Felder werden nicht mit kopiert", "Jcommandbutton7", "Jcbingrid4", "nresult4",
         kRecordRun, "Jcommandbutton8", "coutfile4", &schritt4b},
    };
    double top = 130;
    // Counts on from Jlabel2. Two labels for each of the five steps and one for each of the two
    // notes use up Jlabel3 to Jlabel14; add_actions_and_hints continues with a fixed Jlabel15. A
    // further step or note would run into that name.
    int label_number = 3;
    auto label = [&](const char* caption, Column column, double y) {
        auto* l = add_object<WizardLabel>("Jlabel" + std::to_string(label_number++));
        l->set_caption(caption);
        l->set(ui::Prop::WordWrap, rt::Value(true));
        l->move(column.left, y, column.width, kLineHeight);
        return l;
    };
    for (const Step& step : steps) {
        label(step.number, kStepName, top)->set(ui::Prop::FontBold, rt::Value(true));
        label(step.text, kStepText, top);
        if (step.note) label(step.note, kStepText, top + kLineHeight + 4);
        const double y = top + kControlOffset;
        // Copied out of the step, because the callback runs long after the table of steps has
        // gone.
        auto action = step.action;
        auto* button = add_object<WizardButton>(step.button, [this, action] { action(*this); });
        button->set_caption("starten");
        button->move(kStepButton.left, y, kStepButton.width, kControlHeight);
        auto* display = add_object<StatusDisplay>(step.display, step.entries, step.status);
        display->move(kStepStatus.left, y, kStepStatus.width, kControlHeight);
        if (step.log_button) {
            // The pointer is copied, not the text. That holds because the property names are
            // string literals, which live as long as the program.
            const char* log = step.log;
            auto* view =
                add_object<WizardButton>(step.log_button, [this, log] { show_log(*this, log); });
            view->set_caption("Logfile ansehen");
            view->move(kStepLog.left, y, kStepLog.width, kControlHeight);
        }
        // A plain row advances by 50, one with a note by 92. From 130 the rows begin at 130, 180,
        // 230, 280 and 372, and the last one ends at 464, just above the memo warning at 466.
        top += (step.note ? 2 * kLineHeight + 12 : kLineHeight + 10);
    }
}

void Jform1::add_memo_warning() {
    const char* texts[] = {"Achtung!  Wenn nach zweitem Versuch immer noch Problem!",
                           "Nichtreparabler Fehler  der Freitextdatei!",
                           "Datenrettung nur der Tabellenwerte möglich!"};
    double top = 466;
    int number = 1;
    for (const char* text : texts) {
        // Gives LbDel1 to LbDel3, the names show_memo_warning looks for.
        auto* l = add_object<PlainLabel>("LbDel" + std::to_string(number++));
        l->set_caption(text);
        l->set(ui::Prop::FontBold, rt::Value(true));
        l->set(ui::Prop::ForeColor, rt::Value(255));
        l->move(12, top, 560, 20);
        top += 22;
    }
    auto* remove = add_object<WizardButton>("CoDel1", [this] { freitextdatei_loeschen(*this); });
    remove->set_caption("Freitextdatei löschen");
    remove->move(598, 484, 200, 30);
    // Has to come after the controls are added: show_memo_warning finds them by name and passes
    // over missing ones, so an earlier call would leave them visible.
    show_memo_warning(*this, false);
}

void Jform1::add_actions_and_hints() {
    struct Action {
        const char* name;
        const char* caption;
        // A std::function, since some actions capture the form and others need nothing from it.
        std::function<void()> run;
    };
    const Action actions[] = {
        {"Jcommandbutton9", "Datei ansehen", [] { datei_ansehen(); }},
        {"Jcommandbutton10", "ggf. Datei kopieren", [this] { datei_kopieren(*this); }},
        {"Jcommandbutton11", "Dopelte ID entfernen", [] { doppelte_id_entfernen(); }},
        {"Jcommandbutton12", "Tabelle wieder schließen", [] { tabelle_schliessen(); }},
        {"Jcommandbutton2", "Ende", [this] { ende(*this); }},
    };
    double left = 12;
    for (const Action& a : actions) {
        // The button keeps its own copy of the callback, so it does not depend on the local array.
        auto* button = add_object<WizardButton>(a.name, a.run);
        button->set_caption(a.caption);
        button->move(left, 546, 190, 30);
        // 190 of button and 8 of gap. The fifth button begins at 12 + 4 * 198 = 804 and ends at
        // 994, so a sixth would not fit the design width.
        left += 198;
    }
    auto* again = add_object<WizardLabel>("Jlabel15");
    again->set_caption("Im Fehlerfall bitte noch ein 2. Mal ausführen!");
    again->set(ui::Prop::FontBold, rt::Value(true));
    again->move(12, 592, 600, 20);
    auto* description = add_object<WizardLabel>("Jlabel16");
    description->set_caption("(Beschreibung s. Servicedokument im Verzeichnis doc)");
    description->move(12, 614, 600, 20);
}

}  // namespace tavolix
