// delefpterr and the blanking step of the wizard.
#include "tavolix/blanking_run.h"

#include <cstdio>
#include <string>

#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/message_box.h"
#include "tavolix/dbf_load.h"
#include "tavolix/header_boxes.h"
#include "tavolix/log_file.h"
#include "tavolix/record_progress.h"
#include "tavolix/record_reads.h"

namespace tavolix {

namespace {

// Empties the memo fields that cannot be read and then packs the table. blanking_run opens the
// log, drops the index tags and hands over to delefpterr, which walks the records and tests each
// memo field by reading it. One visit empties at most one field, and a record is left only after a
// visit that finds no error. Every early return skips the pack.
std::string right_aligned(int number) {
    char text[24];
    std::snprintf(text, sizeof text, "%10d", number);
    return text;
}

}  // namespace

int blanking_run(std::string_view table_path, std::string_view log_path) {
    log_begin(log_path, "Repariere Datensätze in " + std::string(table_path));
    // The scan and the pack run without an index; a failure is passed over.
    if (table::Table* t = table::Session::current().table())
        (void)rt::error_of([&] { t->delete_all_tags(); });
    return delefpterr(log_path);
}

int delefpterr(std::string_view log_path) {
    table::Session& s = table::Session::current();
    if (!s.select(kTableAlias)) return -1;
    table::Table* t = s.require();
    if (!t) return -1;
    const std::vector<const table::Field*> fields = memo_fields(*t);
    bool replaced = false;
    const uint32_t count = t->record_count();
    const table::Field* emptied = nullptr;  // the field emptied at the last visit
    // The header does not advance n: only a deleted record or a clean visit does. A record with
    // two damaged fields is visited three times, twice to empty one and once to find it clean.
    for (uint32_t n = 1; n <= count;) {
        if (!t->go_to(n)) return -1;
        if (t->deleted()) {
            ++n;
            continue;
        }
        visit_record(n, count);
        const table::Field* damaged = nullptr;
        for (const table::Field* f : fields) {
            std::optional<rt::Error> error = field_error(*t, f->name);
            if (!error) continue;
            // A field that fails again once emptied would be visited forever.
            if (error->number == rt::kErrMemoFileInvalid && f != emptied)
                error = rt::error_of([&] { t->replace(f->name, rt::Value(std::string())); });
            // A successful replace has cleared the error by now. What arrives here is an error of
            // another number, a field that failed again after emptying, or the failure of the
            // replace itself.
            if (error) {
                log_line(log_path, "Datensatz " + std::to_string(n) + " Fehler " +
                                       right_aligned(error->number));
                log_reasons(log_path, *error);
                return -1;
            }
            log_line(log_path, "Datensatz " + std::to_string(n) + " Feld " + f->name + " ersetzt");
            replaced = true;
            damaged = f;
            break;
        }
        // Becomes null after a clean visit. The field pointers are the same for every record, so
        // without this a field emptied in record 7 could not be emptied in record 8.
        emptied = damaged;
        if (!damaged) ++n;
    }
    bool packed = false;
    // The pack can fail in two ways, by raising an error or by answering false; only the first has
    // reasons to log.
    if (const auto error = rt::error_of([&] { packed = t->pack(); }); error || !packed) {
        log_line(log_path, "Packen der Datei misslungen");
        if (error) log_reasons(log_path, *error);
        ui::message_box("Packen der Datei misslungen", 4114, kTitleTool, 60000);
        return -1;
    }
    return replaced ? 1 : 0;
}

}  // namespace tavolix
