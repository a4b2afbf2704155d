// remove_dbl_id: the counting cursors, the descending temporary index and the
// changes of the duplicates.
#include "tavolix/repair_id_removal.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/runtime/setting_override.h"
#include "platform/table/table.h"
#include "proclib/folders.h"
#include "proclib/message_box.h"

namespace tavolix {

namespace {

constexpr char kSoftDelete[] = "loesch";
constexpr double kDeletedStep = 1000000;

// Null keys group together before all others.
struct KeyLess {
    bool operator()(const rt::Value& a, const rt::Value& b) const {
        if (a.is_null() || b.is_null()) return a.is_null() && !b.is_null();
        return rt::compare(a, b, rt::TextCompare::Strict).value_or(0) < 0;
    }
};

bool same_key(const rt::Value& a, const rt::Value& b) {
    return rt::compare(a, b, rt::TextCompare::Strict) == 0;
}

// The deleted setting and the selected area as they were, the order and the
// temporary index gone, on every way out.
class RunScope {
public:
    RunScope(table::Session& session, table::Table& t)
        : session_(session),
          table_(t),
          area_(session.current_area()),
          deleted_(session.settings().deleted) {
        session.settings().deleted = false;
    }
    ~RunScope() {
        session_.settings().deleted = deleted_;
        rt::close_on_the_way_out([&] {
            if (!index_path_.empty()) {
                table_.set_order("");
                table_.close_indexes();
                files::remove(index_path_);
            }
        });
        for (int area : cursors_) rt::close_on_the_way_out([&] { session_.close(area); });
        session_.select(area_);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    void own_cursor(int area) { cursors_.push_back(area); }
    void own_index(std::string path) { index_path_ = std::move(path); }

private:
    table::Session& session_;
    table::Table& table_;
    int area_;
    bool deleted_;
    std::vector<int> cursors_;
    std::string index_path_;
};

table::FieldSpec spec_of(const table::Field& f) {
    table::FieldSpec s;
    s.name = f.name;
    s.type = f.type;
    s.width = f.width;
    s.decimals = f.decimals;
    s.nullable = f.nullable();
    s.binary = f.binary();
    return s;
}

// A cursor of the key field and CNT in the lowest free area; 0 when it could
// not be made.
int counting_cursor(table::Session& session, RunScope& scope, const std::string& alias,
                    const table::Field& key) {
    const int area = session.create("", alias, {spec_of(key), table::FieldSpec{"CNT", 'N', 10}}, 0);
    if (area) scope.own_cursor(area);
    return area;
}

bool add_row(table::Table& cursor, const std::string& field, const rt::Value& key, double count) {
    return cursor.append_blank() && cursor.replace(field, key) &&
           cursor.replace("CNT", rt::Value(count, 0));
}

// curcount0 from every record, grouped by the key; curcount from its rows
// with CNT above 1, in ascending key order. Gives curcount's area, 0 when a
// cursor could not be made.
int count_duplicates(table::Session& session, RunScope& scope, table::Table& t,
                     const table::Field& key) {
    std::map<rt::Value, double, KeyLess> counts;
    const uint32_t records = t.record_count();
    for (uint32_t n = 1; n <= records; ++n)
        if (t.go_to(n)) ++counts[t.field(key.name)];

    const int all = counting_cursor(session, scope, "curcount0", key);
    if (!all) return 0;
    table::Table& curcount0 = *session.table(all);
    for (const auto& [value, count] : counts)
        if (!add_row(curcount0, key.name, value, count)) return 0;

    const int dup = counting_cursor(session, scope, "curcount", key);
    if (!dup) return 0;
    table::Table& curcount = *session.table(dup);
    for (curcount0.go_top(); !curcount0.eof(); curcount0.skip()) {
        const rt::Value count = curcount0.field("CNT");
        if (count.as_number() > 1 &&
            !add_row(curcount, key.name, curcount0.field(key.name), count.as_number()))
            return 0;
    }
    session.close(all);
    return dup;
}

// The first record with key value v in the current (descending) order, one
// with loesch 1 before all others when the table has that field.
bool find_duplicate(table::Table& t, const std::string& field, const rt::Value& v,
                    bool soft_delete) {
    if (!t.seek(v)) return false;
    const uint32_t first = t.recno();
    if (soft_delete) {
        for (; !t.eof() && same_key(t.field(field), v); t.skip()) {
            const rt::Value mark = t.field(kSoftDelete);
            if (mark.is_numeric() && mark.as_number() == 1) return true;
        }
    }
    return t.go_to(first);
}

// One change of the current record; false when it failed.
bool change_record(table::Table& t, const std::string& field, bool delete_mode, int i,
                   double& highest, bool soft_delete) {
    rt::TryScope errors_caught;
    try {
        const rt::Value key = t.field(field);
        if (!key.is_numeric()) return false;
        if (delete_mode) {
            const double k = key.as_number();
            const double changed = k < 0 ? k - i : -k - (i - 2) * kDeletedStep;
            // One lock for the three changes: no other writer comes between
            // the new key and the deletion mark.
            t.lock_record(t.recno());
            struct Unlock {
                table::Table& t;
                ~Unlock() { t.unlock_all(); }
            } unlock{t};
            t.replace(field, rt::Value(changed));
            if (soft_delete) t.replace(kSoftDelete, rt::Value(1));
            t.delete_record();
        } else {
            highest += 1;
            t.replace(field, rt::Value(highest));
        }
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

}  // namespace

int remove_dbl_id(const std::string& alias, const std::string& field, bool delete_mode) {
    table::Session& session = table::Session::current();
    if (alias.empty() || field.empty() || !session.alias_used(alias)) return 0;
    table::Table& t = *session.table(session.area_of(alias));
    const table::Field* key = t.find_field(field);
    if (!key) {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, {}, field));
        return 0;
    }
    RunScope scope(session, t);

    const int dup = count_duplicates(session, scope, t, *key);
    if (!dup) return 0;
    table::Table& curcount = *session.table(dup);
    if (curcount.record_count() == 0) {
        proclib::jMESSAGEBOX(rt::Value("Keine doppelten ID's vorhanden"), rt::Value(4096),
                             rt::Value("Kalvio"), rt::Value(60000));
        return 0;
    }

    // Without a temporary folder the index would replace, then delete, a
    // file of the current folder.
    const std::string folder = proclib::jGetTmpDir();
    if (folder.find_first_not_of("/\\") == std::string::npos) return 0;
    const std::string index_path = folder + key->name + ".idx";
    table::IndexRequest request;
    request.expression = key->name;
    request.idx_path = index_path;
    const bool indexed = [&] {
        rt::SettingOverride no_confirmation(session.settings(), &rt::Settings::safety, false);
        return t.index_on(request);
    }();
    scope.own_index(index_path);
    if (!indexed || !t.set_order(t.order(), true) || !t.go_top()) return 0;
    rt::Value top = t.field(key->name);
    double highest = top.is_numeric() ? top.as_number() : 0;

    const bool soft_delete = t.find_field(kSoftDelete) != nullptr;
    int changed = 0;
    for (curcount.go_top(); !curcount.eof(); curcount.skip()) {
        const rt::Value v = curcount.field(key->name);
        const int count = int(curcount.field("CNT").as_number());
        for (int i = 2; i <= count; ++i) {
            if (!find_duplicate(t, key->name, v, soft_delete)) continue;
            if (change_record(t, key->name, delete_mode, i, highest, soft_delete)) {
                ++changed;
            } else {
                proclib::jMESSAGEBOX(rt::Value("1 Datensatz in " + alias +
                                               " konnte nicht geändert werden (aktuell im "
                                               "Zugriff)\rVersuchen Sie es später erneut"),
                                     rt::Value(4144), rt::Value("KvAdmin"), rt::Value(30000));
            }
        }
    }
    proclib::jMESSAGEBOX(rt::Value(std::to_string(changed) + " doppelten ID's entfernt"),
                         rt::Value(4096), rt::Value("Kalvio"), rt::Value(60000));
    return changed;
}

}  // namespace tavolix
