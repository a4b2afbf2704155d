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

std::string right_aligned(int number) {
    char text[24];
    std::snprintf(text, sizeof text, "%10d", number);
    return text;
}

// Empties a field of the current record; the error number, 0 when done.
int empty_field(table::Table& t, const table::Field& f) {
    rt::TryScope scope;
    try {
        t.replace(f.name, rt::Value(std::string()));
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

bool packed(table::Table& t) {
    rt::TryScope scope;
    try {
        return t.pack();
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

}  // namespace

int blanking_run(std::string_view table_path, std::string_view log_path) {
    log_begin(log_path, "Repariere Datensätze in " + std::string(table_path));
    // The scan and the pack run without an index; a failure is passed over.
    if (table::Table* t = table::Session::current().table()) {
        rt::TryScope scope;
        try {
            t->delete_all_tags();
        } catch (const rt::RuntimeError&) {
        }
    }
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
    for (uint32_t n = 1; n <= count;) {
        if (!t->go_to(n)) return -1;
        if (t->deleted()) {
            ++n;
            continue;
        }
        visit_record(n, count);
        const table::Field* damaged = nullptr;
        for (const table::Field* f : fields) {
            const int error = field_error(*t, f->name);
            if (error == 0) continue;
            // A field that fails again once emptied would be visited forever.
            const int fatal =
                error != rt::kErrMemoFileInvalid || f == emptied ? error : empty_field(*t, *f);
            if (fatal) {
                log_line(log_path,
                         "Datensatz " + std::to_string(n) + " Fehler " + right_aligned(fatal));
                return -1;
            }
            log_line(log_path, "Datensatz " + std::to_string(n) + " Feld " + f->name + " ersetzt");
            replaced = true;
            damaged = f;
            break;
        }
        emptied = damaged;
        if (!damaged) ++n;
    }
    if (!packed(*t)) {
        log_line(log_path, "Packen der Datei misslungen");
        ui::message_box("Packen der Datei misslungen", 4114, kTitleTool, 60000);
        return -1;
    }
    return replaced ? 1 : 0;
}

}  // namespace tavolix
