// The wizard's steps over its form's state.
#include "tavolix/wizard_steps.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/companion_names.h"
#include "platform/table/session.h"
#include "platform/ui/browse_window.h"
#include "platform/ui/editor_window.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "tavolix/blanking_run.h"
#include "tavolix/dbf_load.h"
#include "tavolix/header_boxes.h"
#include "tavolix/header_check.h"
#include "tavolix/header_repair.h"
#include "tavolix/log_file.h"
#include "tavolix/memo_read_test.h"
#include "tavolix/repair_id.h"
#include "tavolix/rescue_run.h"

namespace tavolix {

namespace {

constexpr int kExclamation = 4144;  // system-modal, exclamation, OK
constexpr int kPlain = 4096;        // system-modal, OK
constexpr int kGuardTimeout = 6000;

int status_of(const basedat::jform& wizard, const char* property) {
    return int(wizard.get_property(property).as_number());
}

void set_status(basedat::jform& wizard, const char* property, int value) {
    wizard.set_property(property, rt::Value(value));
}

// Sets the statuses from first to the last one, nresult4, to 0.
void reset_from(basedat::jform& wizard, int first) {
    // nresult5 lies outside the range, so a caller that needs it changed sets it itself. With
    // first = 2, nresult2 to nresult4 become 0 and nresult1 keeps the result of the open.
    for (int n = first; n <= 4; ++n)
        set_status(wizard, ("nresult" + std::to_string(n)).c_str(), status::kNone);
}

std::string table_path(const basedat::jform& wizard) {
    return wizard.get_property("ctable").as_text();
}

// Refreshes the form when the step ends, whichever way it ends.
class StepEnd {
public:
    explicit StepEnd(basedat::jform& wizard) : wizard_(wizard) {}
    ~StepEnd() {
        // Runs on early returns and during an unwinding error alike, so a step needs no refresh of
        // its own before it returns.
        rt::close_on_the_way_out([&] { wizard_.RefreshForm(); });
    }
    StepEnd(const StepEnd&) = delete;
    StepEnd& operator=(const StepEnd&) = delete;

private:
    basedat::jform& wizard_;
};

// Disables, while a record run runs, what could start another step or change
// the table or its path; gives each its state back afterwards. The controls
// outlive the run: the form's release waits until its code has unwound.
class RecordRunGuard {
public:
    explicit RecordRunGuard(basedat::jform& wizard) {
        // These are the names given in wizard_form.cpp. The log buttons, the table view and Ende
        // are not listed and stay usable during a run.
        for (const char* name :
             {"Jcommandbutton13", "Jcommandbutton15", "JCOMMANDBUTTON1", "Jcommandbutton3",
              "Jcommandbutton5", "Jcommandbutton7", "Jcommandbutton10", "Jcommandbutton11",
              "Jcommandbutton12", "CoDel1", "tXDiffInDatei", "coDiffInDatei"})
            if (ui::Object* control = wizard.member(name)) {
                // The state is recorded before the control is disabled, so a control that was
                // already disabled is not enabled by the destructor.
                held_.emplace_back(control, control->enabled());
                control->set_enabled(false);
            }
    }
    ~RecordRunGuard() {
        for (auto& [control, enabled] : held_)
            rt::close_on_the_way_out([&] { control->set_enabled(enabled); });
    }
    RecordRunGuard(const RecordRunGuard&) = delete;
    RecordRunGuard& operator=(const RecordRunGuard&) = delete;

private:
    // Borrowed pointers with the enabled state each control had before the run.
    std::vector<std::pair<ui::Object*, bool>> held_;
};

void guard_box(const char* text) {
    ui::message_box(text, kExclamation, kTitleTool, kGuardTimeout);
}

// Schritt 3, 4 and 4b need a successful open.
bool table_opened(const basedat::jform& wizard) {
    // Set by schritt2, and back to 0 whenever the table changes.
    const int opened = status_of(wizard, "nresult1");
    if (opened == status::kNone) {
        guard_box("Führen Sie erst Schritt 1 aus!");
        return false;
    }
    if (opened != status::kSuccess) {
        guard_box("Versuchen Sie evtl. noch mal Schritt 1!");
        return false;
    }
    return true;
}

// Turns a run's result into a status: 0 gives 2, 1 gives 5, and everything else, negative numbers
// included, gives 4.
int run_status(int result) {
    if (result == 0) return status::kSuccess;
    if (result == 1) return status::kRepaired;
    return status::kError;
}

// Schritt 3, 4 and 4b: their own and the later statuses reset, the guards,
// the log beside the table in coutfile<n>, the step run on the table; n is
// the number of the step's status nresult<n>. A record run disables the
// other steps while it runs.
void guarded_step(basedat::jform& wizard, int n, const char* log_name, bool record_run,
                  const std::function<int(const std::string&, const std::string&)>& step) {
    // Declared first and so destroyed last: the controls are enabled again before the form is
    // refreshed.
    StepEnd end(wizard);
    // Done before the guard, so a refused step shows no result instead of an old one. As n is at
    // least 2 here, the nresult1 that the guard reads is left alone.
    reset_from(wizard, n);
    if (!table_opened(wizard)) return;
    const std::string log = files::folder_of(table_path(wizard)) + log_name;
    // Stored before the step runs, so the log button already has its path during a record run and
    // keeps it if the step raises an error.
    wizard.set_property("coutfile" + std::to_string(n), rt::Value(log));
    // Optional so that the guard is made only for a record run, yet lives to the end of the
    // function and not just of the if.
    std::optional<RecordRunGuard> running;
    if (record_run) running.emplace(wizard);
    // The status is written only once the step has returned. If it raises an error, the 0 from the
    // reset remains.
    set_status(wizard, ("nresult" + std::to_string(n)).c_str(), step(table_path(wizard), log));
}

}  // namespace

void show_memo_warning(basedat::jform& wizard, bool shown) {
    // Must match the names used in add_memo_warning.
    for (const char* name : {"LbDel1", "LbDel2", "LbDel3", "CoDel1"})
        if (ui::Object* control = wizard.member(name)) control->set_visible(shown);
}

void table_changed(basedat::jform& wizard) {
    StepEnd end(wizard);
    reset_from(wizard, 1);
    for (const char* log : {"coutfile2", "coutfile3", "coutfile4"})
        wizard.set_property(log, rt::Value(""));
}

// Writing ctable directly does not pass through the path box's Validation, so the change is
// reported here by calling table_changed.
void choose_table(basedat::jform& wizard) {
    wizard.set_property("ctable",
                        rt::Value(ui::get_file(
                            {.extensions = "DBF", .prompt = "Tabelle", .button = "Reparieren"})));
    table_changed(wizard);
}

// Runs the length check, the open and the memo read test in turn, each only if the one before it
// succeeded, and sums up in one message.
void start_tabellendaten(basedat::jform& wizard) {
    StepEnd end(wizard);
    table::Session::current().close_all_databases();
    // The checks below rely on this reset. If DBF_status does not return 1, schritt2 is skipped,
    // nresult1 and nresult2 are still 0, schritt3 is skipped too and the warning is shown.
    reset_from(wizard, 1);
    set_status(wizard, "nresult5",
               DBF_status(table_path(wizard)) == 1 ? status::kSuccess : status::kNone);
    // Shows the first result before the next steps begin; the refresh of StepEnd comes only after
    // the message box has closed.
    wizard.RefreshForm();
    if (status_of(wizard, "nresult5") == status::kSuccess) schritt2(wizard);
    if (status_of(wizard, "nresult1") == status::kSuccess) schritt3(wizard);
    if (status_of(wizard, "nresult2") == status::kSuccess)
        ui::message_box(
            "Die Struktur der angegebenen Tabelle ist in Ordnung!\rSchauen Sie sie sich ggf. an!",
            kPlain, kTitleTool, 120000);
    else
        ui::message_box(
            "ACHTUNG!\rEs bestehen Probleme in der Struktur der angegebenen Tabelle!\r"
            "Führen Sie ggf. die folgenden Schitte aus!",
            kExclamation, kTitleTool, 120000);
}

void schritt1(basedat::jform& wizard) {
    StepEnd end(wizard);
    // Closes what the session holds open before dbf_rett works on the file itself.
    table::Session::current().close_all_databases();
    reset_from(wizard, 1);
    set_status(wizard, "nresult5",
               dbf_rett(table_path(wizard)) ? status::kSuccess : status::kError);
}

void schritt2(basedat::jform& wizard) {
    StepEnd end(wizard);
    reset_from(wizard, 1);
    // Hidden before the path is checked, so a warning from an earlier attempt does not survive an
    // empty path either.
    show_memo_warning(wizard, false);
    const std::string path = table_path(wizard);
    if (rt::Value(path).is_empty()) {
        ui::message_box("Keine Tabelle gewählt", kExclamation, kTitleTool, kGuardTimeout);
        return;
    }
    int result = DBF_load(path);
    // One second attempt after a failure, and its result alone counts: -2 followed by 0 is a
    // success and leaves the memo warning hidden.
    if (result < 0) result = DBF_load(path);
    set_status(wizard, "nresult1", result >= 0 ? status::kSuccess : status::kError);
    // Of the negative results only -2 offers the deletion of the memo file; the others just show
    // the error.
    if (result == -2) show_memo_warning(wizard, true);
}

void schritt3(basedat::jform& wizard) {
    // Not a record run, so the other controls stay enabled. The callback returns a status itself,
    // without run_status.
    guarded_step(wizard, 2, kReadTestLog, false,
                 [](const std::string& path, const std::string& log) {
                     return memo_read_test(path, log) ? status::kSuccess : status::kError;
                 });
}

void schritt4(basedat::jform& wizard) {
    // Resets nresult3 and nresult4 but keeps nresult2, so the result of the read test stays in
    // view beside that of the blanking run.
    guarded_step(wizard, 3, kBlankingLog, true,
                 [](const std::string& path, const std::string& log) {
                     return run_status(blanking_run(path, log));
                 });
}

void schritt4b(basedat::jform& wizard) {
    // Touches only nresult4, so the outcome of the blanking run stays visible.
    guarded_step(wizard, 4, kRescueLog, true, [](const std::string& path, const std::string& log) {
        return run_status(rescue_run(path, log));
    });
}

void show_log(basedat::jform& wizard, const char* property) {
    const std::string path = wizard.get_property(property).as_text();
    if (!path.empty()) ui::open_editor(path);
}

void datei_ansehen() {
    table::Table* t = table::Session::current().require();
    if (!t) return;
    t->go_top();
    ui::open_browse();
}

void datei_kopieren(basedat::jform& wizard) {
    // Any status other than 0 is enough, so a table whose memo read test failed with 4 can still
    // be copied.
    if (status_of(wizard, "nresult2") == status::kNone) {
        guard_box("Führen Sie erst Schritt 2 aus!");
        return;
    }
    table::Session& session = table::Session::current();
    // An error while deleting the tags is caught and dropped, so it does not stop the copy.
    if (table::Table* t = session.table()) (void)rt::error_of([&] { t->delete_all_tags(); });
    const std::string target =
        ui::put_file({.prompt = "Ausgabedatei",
                      .file_name = "Kopie_" + files::stem(table_path(wizard)),
                      .extension = "DBF"});
    if (target.empty()) return;
    table::Table* t = session.require();
    // Without an open table t is null, and the message then reports a failed copy.
    if (t && t->copy_to(target, true))
        ui::message_box("Kopieren gelungen", kPlain, kTitleTool, 60000);
    else
        ui::message_box("Kopieren nicht gelungen", kExclamation, kTitleTool, 60000);
}

void doppelte_id_entfernen() {
    if (!table::Session::current().table()) {
        ui::message_box("Bitte erst die Tabewll laden!", kExclamation, kTitleTool, 60000);
        return;
    }
    open_repair_id();
}

void tabelle_schliessen() {
    table::Session::current().close_all_databases();
}

void freitextdatei_loeschen(basedat::jform& wizard) {
    const std::string memo = table::memo_path_for(table_path(wizard));
    // A memo file that is already gone is no error; the message follows either way.
    if (files::exists(memo)) files::remove(memo);
    ui::message_box("Führen sie nun Schritt 1 noch 1-2 mal bis zum pos. Ergebnis durch",
                    kExclamation, kTitleFileAccess, 20000);
    show_memo_warning(wizard, false);
}

void ende(basedat::jform& wizard) {
    wizard.release();
}

}  // namespace tavolix
