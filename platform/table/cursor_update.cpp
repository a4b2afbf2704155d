/*
 * Writes edited cursor rows back to their source table by comparing them with a snapshot. Setting
 * the settings stores them with a copy of the cursor's rows in a registry shared by the process,
 * and the update fetches that entry again through find. For each row that differs, it locates the
 * target record by the original key values, locks and compares it, then writes, flushes and
 * unlocks. A written row's snapshot is replaced by its new values, so a later update sends only
 * later changes.
 */
#include "platform/table/cursor_update.h"

#include <map>

#include "platform/runtime/case_blind.h"
#include "platform/table/table_file.h"

namespace table {

namespace {

struct Updatable {
    Table* cursor = nullptr;
    uint64_t serial = 0;  // the cursor's, so that a table opened later in its place is not taken
    UpdateSettings settings;
    std::map<uint32_t, std::map<std::string, rt::Value>> originals;  // by record, by folded name
};

// By session and area; a closed cursor's entry is dropped when its area is
// asked about again.
std::map<std::pair<int, int>, Updatable>& registry() {
    static std::map<std::pair<int, int>, Updatable> r;
    return r;
}

std::map<std::string, rt::Value> row_values(Table& t) {
    std::map<std::string, rt::Value> row;
    for (const Field* f : t.fields()) row[rt::fold_case(f->name)] = t.field(f->name);
    return row;
}

// Walks the whole cursor, then returns to the record it was on. A position of 0 stands for end of
// file, where the walk ends anyway.
bool snapshot(Updatable& u, Where where) {
    Table& t = *u.cursor;
    const uint32_t at = t.eof() ? 0 : t.recno();
    u.originals.clear();
    if (!t.go_top(where)) return false;
    for (; !t.eof(); t.skip(1, where)) u.originals[t.recno()] = row_values(t);
    if (at > 0) t.go_to(at, where);
    return true;
}

Updatable* find(Session& session, int area) {
    const int a = area ? area : session.current_area();
    auto it = registry().find({session.id(), a});
    if (it == registry().end()) return nullptr;
    const Table* now = session.table(a);
    // The pointer is compared first, so serial() is called only on a table that is open now; the
    // stored pointer may be stale and is not followed.
    if (now != it->second.cursor || now->serial() != it->second.serial) {
        registry().erase(it);
        return nullptr;
    }
    return &it->second;
}

// The table field an update name writes to: the part after the point.
std::string target_field(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The first pair that names the field wins, ignoring case; a field without a pair is written to
// the same name in the table.
std::string target_of(const UpdateSettings& s, const std::string& field) {
    for (const auto& [from, to] : s.update_names)
        if (rt::same_name(from, field)) return target_field(to);
    return field;
}

bool same(const rt::Value& a, const rt::Value& b) {
    return rt::equal_ignoring_trailing_blanks(a, b);
}

}  // namespace

bool set_update_settings(Session& session, int area, UpdateSettings settings, Where where) {
    const int a = area ? area : session.current_area();
    Table* cursor = session.require(a, where);
    if (!cursor) return false;
    Updatable u{cursor, cursor->serial(), std::move(settings), {}};
    // The snapshot is taken before the registry is touched, so a failure here leaves any earlier
    // settings in force.
    if (!snapshot(u, where)) return false;
    registry()[{session.id(), a}] = std::move(u);
    return true;
}

const UpdateSettings* update_settings(Session& session, int area) {
    Updatable* u = find(session, area);
    return u ? &u->settings : nullptr;
}

bool table_update(Session& session, int area, Where where) {
    Updatable* u = find(session, area);
    if (!u || !u->settings.send_updates) return true;
    const int target_area = session.area_of(u->settings.table);
    Table* target = target_area ? session.table(target_area) : nullptr;
    if (!target) {
        rt::raise(rt::Fault(rt::kErrAliasNotFound, {}, u->settings.table), where);
        return false;
    }
    Table& cursor = *u->cursor;
    const uint32_t at = cursor.eof() ? 0 : cursor.recno();
    bool ok = true;
    for (auto& [recno, original] : u->originals) {
        if (!cursor.go_to(recno, where)) {
            ok = false;
            break;
        }
        std::map<std::string, rt::Value> now = row_values(cursor);
        std::vector<std::string> changed;
        for (const std::string& f : u->settings.updatable_fields)
            if (!same(now[rt::fold_case(f)], original[rt::fold_case(f)])) changed.push_back(f);
        // Untouched rows are skipped before the table is searched or locked.
        if (changed.empty()) continue;
        const bool found = target->locate(
            [&]() -> std::optional<bool> {
                // The original key values are compared, so a row whose key was edited in the
                // cursor still finds its record.
                for (const std::string& k : u->settings.key_fields)
                    if (!same(target->field(target_of(u->settings, k)), original[rt::fold_case(k)]))
                        return false;
                return true;
            },
            where);
        // Locked and read again, so the comparison sees what the file holds now.
        const uint32_t row = target->recno();
        // One flag covers three failures: no record found, no lock, or no reread. Each ends in the
        // same conflict fault as a changed value.
        bool unchanged = found && target->lock_record(row, where) && target->go_to(row, where);
        // Checks the updatable fields the cursor left alone as well, so another session's change
        // to one of those is also a conflict.
        for (const std::string& f : u->settings.updatable_fields)
            if (unchanged &&
                !same(target->field(target_of(u->settings, f)), original[rt::fold_case(f)]))
                unchanged = false;
        if (!unchanged) {
            target->unlock_all();
            rt::raise(rt::Fault(err::kUpdateConflict), where);
            ok = false;
            break;
        }
        for (const std::string& f : changed)
            if (!target->replace(target_of(u->settings, f), now[rt::fold_case(f)], where)) {
                ok = false;
                break;
            }
        // A failed replace skips the flush but still reaches the unlock. Flushing comes first so
        // that the next holder of the lock can read the new values.
        ok = ok && target->flush(where);
        target->unlock_all();
        if (!ok) break;
        original = std::move(now);
    }
    if (at > 0) cursor.go_to(at, where);
    return ok;
}

}  // namespace table
