// rescuememos and the rescue step of the wizard.
#include "tavolix/rescue_run.h"

#include <string>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/message_box.h"
#include "tavolix/companion_files.h"
#include "tavolix/dbf_load.h"
#include "tavolix/file_swap.h"
#include "tavolix/header_boxes.h"
#include "tavolix/log_file.h"
#include "tavolix/record_progress.h"
#include "tavolix/record_reads.h"

namespace tavolix {

namespace {

constexpr int kFreshArea = 2;
constexpr const char* kFreshAlias = "newfile";

struct Copied {
    bool damaged = false;
    SwapFiles files;
};

// Copies every record of t into a fresh table and closes both; raises what
// the engine raises.
Copied copy_records(table::Session& s, table::Table& t, std::string_view log_path) {
    Copied out;
    out.files.table = t.path();
    out.files.memo = t.memo_path();
    const std::string fresh = rescue_table_name(files::default_extension(t.path(), "DBF"));
    t.copy_to(fresh, true, true);
    // The fresh table must not take the place of ctest itself.
    const int area = s.area_of(kTableAlias) == kFreshArea ? 0 : kFreshArea;
    table::Table* nf = s.table(s.use({fresh, kFreshAlias, area, true, false}));
    nf->zap();
    out.files.fresh_table = nf->path();
    out.files.fresh_memo = nf->memo_path();

    const std::vector<const table::Field*> fields = memo_fields(t);
    const uint32_t count = t.record_count();
    table::RecordCopy copy;
    for (uint32_t n = 1; n <= count; ++n) {
        t.go_to(n);
        visit_record(n, count);
        // A record that reads whole goes over as its bytes, deletion mark and all.
        if (!copy_error(t, copy)) {
            nf->insert_copy(copy);
            continue;
        }
        out.damaged = true;
        nf->insert_from(*t.scatter(false));
        for (const table::Field* f : fields) {
            rt::Value value;
            if (!field_error(t, f->name, &value))
                nf->replace(f->name, value);
            else
                log_line(log_path,
                         "Datensatz " + std::to_string(n) + " Feld " + f->name + " beschädigt");
        }
        if (t.deleted()) nf->delete_record();
    }
    s.close(s.area_of(kFreshAlias));
    s.close(s.area_of(kTableAlias));
    return out;
}

// Opens the table as ctest again; the reasons of a failure go to the log.
bool reopened(table::Session& s, const std::string& path, std::string_view log_path) {
    int area = 0;
    const auto error = rt::error_of([&] {
        area = s.use({path, kTableAlias, -1, std::nullopt, false});
    });
    if (error) log_reasons(log_path, *error);
    return !error && area != 0;
}

}  // namespace

int rescue_run(std::string_view table_path, std::string_view log_path) {
    log_begin(log_path, "Repariere Datensätze in " + std::string(table_path));
    return rescuememos(log_path);
}

int rescuememos(std::string_view log_path) {
    table::Session& s = table::Session::current();
    Copied copied;
    if (const auto error = rt::error_of([&] {
            s.select(kTableAlias);
            copied = copy_records(s, *s.require(), log_path);
        })) {
        if (const int area = s.area_of(kFreshAlias)) s.close(area);
        log_line(log_path, "Fehler " + std::to_string(error->number));
        log_reasons(log_path, *error);
        return -1;
    }
    int result = copied.damaged ? 1 : 0;
    if (auto swapped = swap_in_rescued(copied.files); rt::failed(swapped)) {
        log_line(log_path, "Umbenennender Dateien misslungen");
        log_reasons(log_path, std::get<rt::Fault>(swapped));
        ui::message_box("Umbenennender Dateien misslungen", 4114, kTitleTool, 60000);
        result = -1;
    }
    if (!reopened(s, copied.files.table, log_path)) return -1;
    return result;
}

}  // namespace tavolix
