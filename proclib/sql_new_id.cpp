// sqlNewId over the main window's data service with an optimistic write-back
// of the cursor CurId_Db, and jNEXT_id, the next value in that cursor.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/setting_override.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/unique_name.h"
#include "platform/table/table.h"
#include "platform/ui/event_loop.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/id_counter.h"
#include "proclib/kept_area.h"
#include "proclib/kept_session.h"
#include "proclib/message_box.h"
#include "proclib/record_ids.h"
#include "proclib/service_mode.h"

namespace proclib {

namespace {

// Hands out the next key of a table from a counter row and gives it out only once that row has
// been written back. sqlNewId loads the row into the cursor CurId_Db through the data service,
// then loops: jNEXT_id computes a value and stores it in the cursor, Is_ID may reject it, and
// tryupdate has to succeed before it is returned. A rejection or a failed update starts another
// round. After ten seconds of rounds the user is asked whether to go on, or in service mode a time
// limit is checked.
constexpr const char* kCursor = "CurId_Db";
constexpr int64_t kAskAfterMs = 10000;
constexpr int kNo = 7;

double& service_wait() {
    // The getter, the setter and the loop in sqlNewId share this one value, in seconds; the
    // reference lets the setter write to it.
    static double seconds = 60;
    return seconds;
}

bool plain_name(const std::string& s) {
    if (s.empty()) return false;
    // The unsigned type matters: isalnum is undefined for the negative values that a plain char
    // can hold for bytes above 127.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        // Doubling keeps a quote inside the text from ending the literal: a'b becomes 'a''b'.
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

HostObject* data_service() {
    rt::ObjectRef service = host::main_window_member("ods_system");
    // A missing member and one that is no HostObject both end up null here and raise the same
    // error. Callers still test the pointer, since execution can go on after the raise.
    auto* o = dynamic_cast<HostObject*>(service.get());
    if (!o)
        (void)rt::raise(
            rt::Fault(rt::kErrNotAnObject, "ods_system is not an object", "ods_system"));
    return o;
}

rt::Value ask(HostObject& service, std::string_view operation,
              const std::vector<rt::Value>& arguments) {
    // No answer counts as false, which means another round for tryupdate and no objection for
    // Is_ID.
    return service.call(operation, arguments).value_or(rt::Value(false));
}

// A counter row for an empty cursor: the table's largest key, or for
// unique names none.
void insert_counter_row(HostObject& service, table::Table& cursor, int kind,
                        const std::string& alias, const std::string& field) {
    auto row = std::make_shared<rt::Object>();
    row->add_property("id_int", rt::Value(0));
    row->add_property("id_chr", rt::Value(kNoKey));
    // Kind 1 counts in id_int and the kinds from 3 on in id_chr, the same fields that jNEXT_id
    // writes. Kind 2 starts without a largest key.
    if (kind != 2) {
        const rt::Value largest = ask(service, "do",
                                      {rt::Value("GETMAXID"), rt::Value(kCursor), rt::Value(alias),
                                       rt::Value(field), rt::Value(kind == 1 ? "N" : "C")});
        row->set_property(kind == 1 ? "id_int" : "id_chr", largest);
    }
    row->add_property("id_time", rt::Value(rt::unique_name()));
    cursor.insert_from(*row);
}

}  // namespace

double service_id_wait_seconds() {
    return service_wait();
}

void set_service_id_wait_seconds(double seconds) {
    service_wait() = seconds;
}

// Works on the cursor alone; saving the row is left to the caller. The unnamed second parameter is
// ignored. Failures, including a kind outside 1 to 7, return false, which cannot be confused with
// a numeric or text key.
rt::Value jNEXT_id(const rt::Value& tnidart, const rt::Value&, const rt::Value& tnstrlen,
                   const rt::Value& txminvalue) {
    table::Table* cursor = table_of(table::Session::current(), kCursor);
    if (!cursor) {
        (void)rt::raise(rt::Fault(rt::kErrAliasNotFound, "", kCursor));
        return rt::Value(false);
    }
    const int kind = id_kind(tnidart);
    if (kind < 1 || kind > 7) return rt::Value(false);
    const CounterRow row = read_counter_row(*cursor);
    const NextKey how{.kind = kind,
                      .length = size_t(std::max<int64_t>(whole_or(tnstrlen, 0), 0)),
                      .minimum = txminvalue,
                      .zero_minimum_is_none = true};
    const std::optional<rt::Value> key =
        next_key(how, row, [](const rt::Value&) { return std::optional<bool>(false); });
    if (!key) return rt::Value(false);
    bool written = false;
    if (kind == 1) written = cursor->replace("id_int", *key);
    // The field gets the new key in front of its former content, while the caller gets the key
    // alone: key A and id_time B store AB and return A.
    if (kind == 2) written = cursor->replace("id_time", rt::Value(key->as_text() + row.id_time));
    if (kind >= 3) written = cursor->replace("id_chr", *key);
    return written ? *key : rt::Value(false);
}

rt::Value sqlNewId(const rt::Value& tcalias, const rt::Value& tcidtag, const rt::Value& tnidart,
                   const rt::Value& tlindent, const rt::Value& tnstrlen,
                   const rt::Value& txminvalue, const rt::Value& tcidfield) {
    const int kind = id_kind(tnidart);
    const std::string alias = trimmed(text_or_empty(tcalias));
    const std::string tag = trimmed(text_or_empty(tcidtag));
    const std::string field = is_text(tcidfield) && !trimmed(tcidfield.as_text()).empty()
                                  ? trimmed(tcidfield.as_text())
                                  : tag;
    // Declared before the switch to the default session, so that it holds the caller's session.
    // Locals are destroyed in reverse order, so the work area is put back while the default
    // session is still current, and the caller's session comes last.
    KeptSession caller;
    table::Session::default_session().make_current();
    KeptArea area(false);
    rt::SettingOverride deleted(rt::settings(), &rt::Settings::deleted, false);

    // The key goes into the data service's condition text.
    if (!plain_name(alias) || !plain_name(tag)) return rt::Value(false);
    HostObject* service = data_service();
    if (!service) return rt::Value(false);
    const std::string key = counter_key(tcalias, tcidtag);
    // The answer is not used; whether the query worked shows in the cursor being there afterwards.
    ask(*service, "do",
        {rt::Value("QUERY"), rt::Value(kCursor), rt::Value("tbl_alias=" + quoted(key))});
    table::Table* cursor = table_of(table::Session::current(), kCursor);
    if (!cursor) {
        (void)rt::raise(rt::Fault(rt::kErrAliasNotFound, "", kCursor));
        return rt::Value(false);
    }
    if (cursor->record_count() == 0) insert_counter_row(*service, *cursor, kind, alias, field);

    const int64_t began = ui::clock_ms();
    // began stays fixed and measures the whole wait, while asked restarts after each check.
    int64_t asked = began;
    for (;;) {
        const int64_t now = ui::clock_ms();
        if (now - asked > kAskAfterMs) {
            // In service mode nobody answers: a set time ends the trying.
            if (in_service_mode()) {
                // The limit is looked at only once per ten-second interval: a limit of 12 seconds
                // passes the check at about 10 and ends the trying at about 20.
                if (double(now - began) > service_wait() * 1000) return rt::Value(false);
            } else if (jMESSAGEBOX(rt::Value("System beschäftigt!\rWollen Sie weiter auf neue "
                                             "ID warten?"),
                                   rt::Value(4132), rt::Value("Neue ID"),
                                   rt::Value(30000)) == kNo) {
                return rt::Value(false);
            }
            // The clock is read again because now is older than the box; the time it stood open
            // would otherwise count towards the next question.
            asked = ui::clock_ms();
        }
        const rt::Value value = jNEXT_id(rt::Value(kind), tlindent, tnstrlen, txminvalue);
        if (value.kind() == rt::Kind::Logical) return rt::Value(false);
        // A rejected value is already stored in the cursor, so the next round continues from it;
        // the row is not sent to the service in this round.
        if (is_true(ask(*service, "do",
                        {rt::Value("Is_ID"), rt::Value(kCursor), rt::Value(alias), rt::Value(field),
                         value})))
            continue;
        if (is_true(ask(*service, "tryupdate", {rt::Value(kCursor)}))) return value;
    }
}

}  // namespace proclib
