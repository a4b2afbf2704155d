// The memo read test over the current work area.
#include "tavolix/memo_read_test.h"

#include <string>

#include "platform/table/session.h"
#include "platform/ui/message_box.h"
#include "tavolix/log_file.h"
#include "tavolix/record_reads.h"

namespace tavolix {

namespace {

// The box's return values that the test acts on; any other answer goes on to the next record and
// keeps asking.
enum Answer { kCancel = 2, kYes = 6 };

}  // namespace

// False can mean a damaged record, a cancelled test, a missing table or a failed move, so the
// caller has to consult the log to tell damage from the rest.
bool memo_read_test(std::string_view table_path, std::string_view log_path) {
    // Begun before the table is looked for, so a log of an earlier run does not remain when no
    // table is open.
    log_begin(log_path, "Überprüfung Zugriff auf Datensätze in " + std::string(table_path));
    table::Table* t = table::Session::current().require();
    if (!t) return false;
    bool asking = true;
    bool all_read = true;
    const uint32_t count = t->record_count();
    for (uint32_t n = 1; n <= count; ++n) {
        if (!t->go_to(n)) return false;
        // A record that reads without error leaves no line in the log.
        if (!scatter_error(*t)) continue;
        const std::string number = std::to_string(n);
        // Logged before the question, so the finding is kept even if the user cancels; once asking
        // is off, the log is the only place that names the record.
        log_line(log_path, "Datensatz " + number + " Memo-Feld(er) beschädigt");
        all_read = false;
        if (!asking) continue;
        const int answer = ui::message_box(
            "Datensatz " + number +
                " beschädigt\rWeiter testen ohne zu fragen?\rProbleme werden in Log-Datei "
                "geschrieben",
            4131, "Test", 10000);
        if (answer == kYes) asking = false;
        if (answer == kCancel) return false;
    }
    // Leaves the table past its end, not on the last record tested. An empty table is not moved
    // and counts as fully read.
    if (count) t->skip();  // after the last record
    return all_read;
}

}  // namespace tavolix
