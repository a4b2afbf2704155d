// What the repair wizard's buttons do: the start button, the five numbered
// steps with their guards, the views, the copy, the memo-file deletion and the
// closing of the tables.
//
// The wizard's state is its form's properties: ctable, the statuses nresult5
// (Schritt 1), nresult1 (Schritt 2), nresult2 (Schritt 3), nresult3 (Schritt
// 4), nresult4 (Schritt 4b) and the log paths coutfile2 to coutfile4. A
// status is 0 (no entry), 2 (success), 4 (error) or 5 (repaired). Every step
// ends with a refresh of the form, so that the displays show the statuses.
// While the blanking or the rescue run is running, the controls that could
// start another step, change the table or the path are disabled.
#pragma once

#include "class/basedat/jform.h"

namespace tavolix {

namespace status {
inline constexpr int kNone = 0;
inline constexpr int kSuccess = 2;
inline constexpr int kError = 4;
inline constexpr int kRepaired = 5;
}  // namespace status

// The path box was changed, or the file dialog used: Schritt 2 to 4b start
// over.
void table_changed(basedat::jform& wizard);
// The picture button: the file-open dialog for the table.
void choose_table(basedat::jform& wizard);

void start_tabellendaten(basedat::jform& wizard);
void schritt1(basedat::jform& wizard);
void schritt2(basedat::jform& wizard);
void schritt3(basedat::jform& wizard);
void schritt4(basedat::jform& wizard);
void schritt4b(basedat::jform& wizard);

// The log named by the property, in the editor window; nothing while it is
// empty.
void show_log(basedat::jform& wizard, const char* property);
// The table in the current work area from its first record, in the browse
// window, which the wizard does not wait for.
void datei_ansehen();
void datei_kopieren(basedat::jform& wizard);
void doppelte_id_entfernen();
void tabelle_schliessen();
void freitextdatei_loeschen(basedat::jform& wizard);
// Hides and releases the wizard; its modal show then returns.
void ende(basedat::jform& wizard);

// The three labels and the button of the memo-file warning.
void show_memo_warning(basedat::jform& wizard, bool shown);

}  // namespace tavolix
