// NewID: the next key from the counter row of ID_DB, locked, each candidate
// looked up in the table's tag, the row written back before the key is given.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/setting_override.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/table.h"
#include "platform/table/transactions.h"
#include "platform/ui/input_wait.h"
#include "proclib/arguments.h"
#include "proclib/data_session.h"
#include "proclib/host_objects.h"
#include "proclib/id_counter.h"
#include "proclib/id_keys.h"
#include "proclib/kept_area.h"
#include "proclib/kept_session.h"
#include "proclib/message_box.h"
#include "proclib/problem_log.h"
#include "proclib/record_ids.h"
#include "proclib/wait_window.h"

namespace proclib {

namespace {

constexpr const char* kCounterTable = "ID_DB";
constexpr const char* kCounterTag = "tbl_alias";
constexpr const char* kDummyKey = "_DUMMY.test";
constexpr int kPauseMs = 10000;
constexpr double kLockSeconds = 10;
constexpr double kLockSecondsAfter = 1;
// The box type the problems were meant to have (4142) names no button set;
// shown as OK with the exclamation icon, system-modal.
constexpr int kProblemBoxType = 4144;

void pause_for_key() {
    (void)ui::take_input(kPauseMs);
}

// Every line but the tag's begins with the computer name, read only when
// there is an error object to take the line.
void log_station(const std::string& text) {
    if (!host::object(host::kError)) return;
    std::optional<rt::Value> name = host::property(host::kConfig, "ccomp_name");
    logproblem((name && is_text(*name) ? name->as_text() : std::string()) + text, "newid");
}

// The orderly end, which the quit timer carries out; the answer is false.
rt::Value ask_orderly_end() {
    rt::Arguments args({rt::Value(0)});
    rt::procedures().call("quitapp", args);
    return rt::Value(false);
}

// The box of a fatal problem, then the orderly end.
rt::Value fatal(const std::string& what) {
    jMESSAGEBOX(rt::Value("Ernstes Problem!\r" + what + "\rStarten Sie das Programm neu!"),
                rt::Value(kProblemBoxType), rt::Value("Neuer Datensatz"), rt::Value(20000));
    return ask_orderly_end();
}

// The number of the error a call raised (0 for a refusal without one),
// nullopt when it succeeded.
std::optional<int> failure_of(const std::function<bool()>& call) {
    bool done = false;
    if (std::optional<rt::Error> e = rt::error_of([&] { done = call(); })) return e->number;
    if (!done) return 0;
    return std::nullopt;
}

// A write to the counter table, once more after a pause; each failure logged.
bool written_twice(const std::function<bool()>& first, const std::function<bool()>& second) {
    std::optional<int> e = failure_of(first);
    if (!e) return true;
    log_station(" Fehler" + std::to_string(*e) + " Schreiben Cursor ID_DB! 1. Versuch");
    pause_for_key();
    e = failure_of(second);
    if (!e) return true;
    log_station(" Fehler" + std::to_string(*e) + " Schreiben Cursor ID_DB! 2. Versuch");
    return false;
}

bool dbf_load(const std::string& alias, table::Session& session) {
    if (HostObject* data = host::object(host::kData)) {
        rt::error_of([&] {
            data->call("dbf_load", {rt::Value(alias), rt::Value(0), rt::Value(""), rt::Value(false),
                                    rt::Value(false), rt::Value(session.id())});
        });
    }
    session.make_current();
    return table_of(session, alias) != nullptr;
}

// The table's order, filter, key range and record, put back on every way out.
class KeptView {
public:
    explicit KeptView(table::Table& t)
        : t_(t),
          order_(t.order()),
          descending_(t.order_descending()),
          filter_(t.filter()),
          range_(t.key_range()),
          recno_(t.eof() ? std::nullopt : std::optional<uint32_t>(t.recno())) {
        rt::error_of([&] {
            t.set_filter("");
            t.set_key_range(std::nullopt);
        });
    }
    ~KeptView() {
        // Each part on its own: one that cannot come back leaves the others.
        rt::error_of([&] { t_.set_order(order_, descending_); });
        rt::error_of([&] { t_.set_filter(filter_); });
        // A range comes back with the order it belongs to.
        if (!range_ || range_->tag == order_) rt::error_of([&] { t_.set_key_range(range_); });
        rt::error_of([&] {
            if (recno_) {
                t_.go_to(*recno_);
            } else if (t_.go_bottom()) {
                t_.skip(1);
            }
        });
    }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

private:
    table::Table& t_;
    std::string order_;
    bool descending_;
    std::string filter_;
    std::optional<table::KeyRange> range_;
    std::optional<uint32_t> recno_;
};

bool has_tag(const table::Table& t, const std::string& tag) {
    for (const table::TagInfo& info : t.tags())
        if (info.name == rt::upper(tag)) return true;
    return false;
}

// Positions the counter table on the row of key; false when it has none.
bool find_row(table::Table& ids, const std::string& key) {
    rt::SettingOverride exact(rt::settings(), &rt::Settings::exact, true);
    return ids.seek_in(kCounterTag, rt::Value(key));
}

struct Request {
    std::string alias, tag, field;
    int kind = 1;
    NextKey next;
};

// The seed of a new counter row, from the table's last record in the tag's order.
CounterRow seed(table::Table& t, const Request& r) {
    CounterRow row{0, rt::Value(kNoKey), ""};
    rt::error_of([&] {
        t.set_order(r.tag);
        t.go_bottom();
    });
    if (t.eof()) return row;
    const rt::Value last = field_or_null(t, r.field);
    if (r.kind == 1) {
        const double largest =
            is_text(last) ? double(leading_whole(trimmed(last.as_text()))) : number_or(last, 0);
        const double floor = is_number(r.next.minimum) ? r.next.minimum.as_number() : 2;
        row.id_int = std::max(largest, floor);
    } else if (r.kind == 2) {
        row.id_time = rt::unique_name();
    } else if (r.kind >= 3 && r.kind <= 7) {
        IdKeys keys(r.kind, r.next.length);
        const bool minimum_larger = keys.value_of(r.next.minimum) > keys.value_of(last);
        row.id_chr = minimum_larger ? r.next.minimum : last;
    }
    return row;
}

std::shared_ptr<rt::Object> row_object(const std::string& key, const CounterRow& row,
                                       bool with_int_and_time) {
    auto o = std::make_shared<rt::Object>();
    o->add_property("tbl_alias", rt::Value(key));
    o->add_property("id_chr", row.id_chr);
    if (with_int_and_time) {
        o->add_property("id_int", rt::Value(row.id_int));
        o->add_property("id_time", rt::Value(row.id_time));
    }
    return o;
}

// The counter row of the key, inserted with its seed when missing; false
// after a fatal problem.
bool counter_row(table::Table& ids, table::Table& t, const Request& r, const std::string& key) {
    if (find_row(ids, key)) return true;
    const CounterRow row = seed(t, r);
    const bool has_time = ids.find_field("id_time") != nullptr;
    return written_twice([&] { return ids.insert_from(*row_object(key, row, true)); },
                         [&] { return ids.insert_from(*row_object(key, row, has_time)); });
}

std::optional<bool> used_in(table::Table& t, const Request& r, const rt::Value& candidate) {
    rt::Value key = candidate;
    const table::Field* field = t.find_field(r.field);
    if (r.kind == 1 && field) {
        const auto whole = int64_t(candidate.as_number());
        if (field->type == 'C' || field->type == 'V') key = rt::Value(std::to_string(whole));
        if (field->type == 'I') key = rt::Value(whole);
    }
    bool taken = false;
    if (rt::error_of([&] { taken = t.key_in(r.tag, key); })) return std::nullopt;
    return taken;
}

// Kind 1 on a character field gives the number's text.
rt::Value give(const rt::Value& key, const Request& r, table::Table& t) {
    const table::Field* field = t.find_field(r.field);
    if (r.kind == 1 && field && (field->type == 'C' || field->type == 'V'))
        return rt::Value(std::to_string(int64_t(key.as_number())));
    return key;
}

// Steps 9 and 10: the key found and written to the locked counter row.
rt::Value take_key(table::Table& ids, table::Table& t, const Request& r) {
    const CounterRow row = read_counter_row(ids);
    std::optional<rt::Value> key =
        next_key(r.next, row, [&](const rt::Value& c) { return used_in(t, r, c); });
    if (!key) {
        log_station(" Kein freier Schlüssel mehr für " + r.alias + " Tag " + r.tag + "!");
        return fatal("Index-Datenbank hat keinen freien Schlüssel!");
    }
    auto write = [&] {
        if (r.kind == 1) return ids.replace("id_int", *key);
        if (r.kind == 2)
            return ids.replace("id_time", rt::Value(row.id_time + "," + key->as_text()));
        return ids.replace("id_chr", *key);
    };
    if (!written_twice(write, write))
        return fatal("Index-Datenbank kann nicht geschrieben werden!");
    return give(*key, r, t);
}

void add_dummy_row(table::Table& ids) {
    rt::error_of([&] {
        if (find_row(ids, kDummyKey)) return;
        auto o = std::make_shared<rt::Object>();
        o->add_property("tbl_alias", rt::Value(kDummyKey));
        o->add_property("id_chr", rt::Value(kNoKey));
        ids.insert_from(*o);
    });
}

// Steps 4 to 12 with the table open in the current session.
rt::Value new_id_in(table::Session& session, table::Table& t, const Request& r) {
    KeptView view(t);
    if (!table_of(session, kCounterTable) && !dbf_load(kCounterTable, session)) {
        pause_for_key();
        if (!dbf_load(kCounterTable, session)) {
            log_station(" ID-DB konnte nicht geladen werden!");
            return fatal("Index-Datenbank kann nicht geleden werden!");
        }
    }
    table::Table& ids = *table_of(session, kCounterTable);
    if (table::transaction_level() == 0 && failure_of([&] { return ids.set_row_buffering(false); }))
        log_station("Buffering ID-DB konnte nicht gesetzt werden!");

    const std::string key = counter_key(rt::Value(r.alias), rt::Value(r.tag));
    struct Unlock {
        table::Table& ids;
        ~Unlock() { ids.unlock_all(); }
    } unlock{ids};
    if (!counter_row(ids, t, r, key))
        return fatal("Index-Datenbank kann nicht geschrieben werden!");

    rt::settings().reprocess = kLockSeconds;
    rt::settings().reprocess_tries = false;
    const uint32_t n = ids.recno();
    const bool locked = !failure_of([&] { return ids.lock_record(n) && ids.go_to(n); });
    rt::settings().reprocess = kLockSecondsAfter;
    if (!locked) {
        log_station(" ID_DB Recordlock nicht möglich");
        return fatal("Index-Datenbank kann nicht gesperrt werden!");
    }
    const bool known = r.kind >= 1 && r.kind <= 7;
    rt::Value result = known ? take_key(ids, t, r) : rt::Value(false);
    if (!known || result.kind() != rt::Kind::Logical) add_dummy_row(ids);
    return result;
}

}  // namespace

rt::Value NewID(const rt::Value& tcalias, const rt::Value& tcidtag, const rt::Value& tnidart,
                const rt::Value& tlindent, const rt::Value& tnstrlen, const rt::Value& txminvalue,
                const rt::Value& tcidfield, const rt::Value& tndatasession) {
    Request r;
    r.alias = trimmed(text_or_empty(tcalias));
    r.tag = trimmed(text_or_empty(tcidtag));
    r.field = is_text(tcidfield) && !trimmed(tcidfield.as_text()).empty()
                  ? trimmed(tcidfield.as_text())
                  : r.tag;
    r.kind = id_kind(tnidart);
    r.next = {.kind = r.kind, .from_lowest = is_true(tlindent), .minimum = txminvalue};

    KeptSession caller;
    if (!table_of(table::Session::current(), r.alias))
        SetDataSess(tndatasession);  // session 1 when it is empty
    table::Session& session = table::Session::current();

    rt::Settings& settings = rt::settings();
    rt::SettingOverride deleted(settings, &rt::Settings::deleted, false);
    rt::SettingOverride reprocess(settings, &rt::Settings::reprocess, settings.reprocess);
    rt::SettingOverride tries(settings, &rt::Settings::reprocess_tries, settings.reprocess_tries);
    KeptArea area(false);

    table::Table* t = table_of(session, r.alias);
    if (!t && dbf_load(r.alias, session)) t = table_of(session, r.alias);
    if (!t || !has_tag(*t, r.tag)) {
        logproblem("In " + r.alias + " Tag " + r.tag + " nicht gefunden!", "newid");
        WAITCENTER(
            rt::Value("Tag " + r.tag + " nicht gefunden! Neu starten und Datenbankintegrität!"),
            rt::Value(0));
        return ask_orderly_end();
    }
    const table::Field* field = t->find_field(r.field);
    r.next.length = size_t(whole_or(tnstrlen, field ? field->width : 0));
    return new_id_in(session, *t, r);
}

}  // namespace proclib
