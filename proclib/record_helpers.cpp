// The record helpers over the current data session's work areas.
#include "proclib/record_helpers.h"

#include <optional>

#include "platform/runtime/error.h"
#include "platform/table/locate.h"
#include "platform/table/table.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/kept_area.h"
#include "proclib/message_box.h"
#include "proclib/problem_log.h"
#include "proclib/typed_empty.h"
#include "proclib/wait_window.h"

namespace proclib {

namespace {

// The name of the n-th field whose code is "changed"; empty when fewer are.
std::string changed_field(const table::Table& t, int64_t n) {
    // Element k of the state belongs to field k - 1 of the list; element 0 stands for no field and
    // is skipped.
    const std::vector<int> state = t.edit_state();
    const std::vector<const table::Field*> fields = t.fields();
    // Stops at the shorter of the two lists. Only changed fields lower n: with n = 2 and codes 1,
    // 1, 2, 2 the third field is returned. An n of 0 or less never reaches 0 and gives the empty
    // name.
    for (size_t k = 1; k < state.size() && k <= fields.size(); ++k)
        if (state[k] == 2 && --n == 0) return fields[k - 1]->name;
    return {};
}

// Runs the search on the table of the alias made current; the table current
// before is current again afterwards, when there was one.
bool locate_in(const rt::Value& tcalias, const std::function<bool(table::Table&)>& search) {
    // Has to be created before the select and live until the search is done, since it restores the
    // former table when the function is left.
    KeptArea kept(true);
    table::Session& s = table::Session::current();
    // The search runs only after a successful select, so s.table() is then the table of the alias.
    return s.select(text_or_empty(tcalias)) && search(*s.table());
}

}  // namespace

// The sign of the code picks the kind of answer and its size the position: 2 returns the name of
// the second changed field, -2 shows it.
rt::Value showchangedField(const rt::Value& tcalias, const rt::Value& tnreturncode) {
    table::Session& s = table::Session::current();
    // 0 means no alias was given or it is not open; the current table is then used without a
    // select.
    const int area = is_text(tcalias) ? s.area_of(tcalias.as_text()) : 0;
    // Taken before the select below, so that it remembers the caller's table.
    KeptArea kept(false);
    if (area) s.select(area);
    table::Table* t = s.require();
    if (!t) return rt::Value(false);
    // An omitted code, or one that is no whole number, counts as -1 and shows the first changed
    // field.
    const int64_t code = whole_or(tnreturncode, -1);
    if (code == 0) return rt::Value(!changed_field(*t, 1).empty());
    const std::string name = changed_field(*t, code < 0 ? -code : code);
    if (code > 0) return rt::Value(name);
    if (!name.empty()) jWAIT(rt::Value(name), rt::Value(0), rt::Value(true));
    return rt::Value(true);
}

// The selection lasts after the return, unlike in the searches, which go through locate_in.
bool setalias(const rt::Value& tcalias) {
    return table::Session::current().select(text_or_empty(tcalias));
}

// The condition gets no record passed in. It is called while the table of tcalias is current and
// has to read its fields from there.
bool jLocate_if(const rt::Value& tcalias, const std::function<bool()>& condition) {
    return locate_in(tcalias, [&](table::Table& t) {
        return t.locate([&] { return std::optional<bool>(condition()); });
    });
}

bool jLocate(const rt::Value& tcalias, const expr::Expression& condition) {
    return locate_in(tcalias, [&](table::Table& t) { return table::locate(t, condition); });
}

// The text is parsed before the alias is looked at. Text that does not parse gives false, the same
// as nothing found, and an alias that is not open raises no error in that case.
bool jLocate(const rt::Value& tcalias, const rt::Value& tcquery) {
    std::optional<expr::Expression> condition = expr::Expression::parse(text_or_empty(tcquery));
    return condition && jLocate(tcalias, *condition);
}

// Tries the replacement once and sorts any failure by its error number. The table is found by its
// area without being selected, so the caller's current table stays current.
bool sreplace(const rt::Value& talias, const rt::Value& tfield, const rt::Value& tvalue,
              const rt::Value& tlsilent) {
    const std::string alias = text_or_empty(talias);
    const std::string field = text_or_empty(tfield);
    const std::string qualified = alias + "." + field;
    table::Session& s = table::Session::current();
    const int area = s.area_of(alias);
    table::Table* t = area ? s.table(area) : nullptr;
    // The missing table is raised inside error_of, so it comes back as an error number like the
    // failures of replace and is handled in the same switch.
    const auto attempt = [&](const rt::Value& v) -> std::optional<rt::Error> {
        return rt::error_of([&] {
            if (!t) rt::raise(rt::Fault(rt::kErrAliasNotFound, {}, alias));
            t->replace(field, v);
        });
    };
    const std::optional<rt::Error> failure = attempt(tvalue);
    if (!failure) return true;

    // tlsilent suppresses only the box; the log entries are written regardless. The title is empty
    // when the host has no such property or it is no text.
    const auto warn = [&](const std::string& text, int type) {
        if (is_true(tlsilent)) return;
        const std::optional<rt::Value> name = host::property(host::kAppConfig, "cappnamelong");
        jMESSAGEBOX(rt::Value(text), rt::Value(type),
                    rt::Value(name && is_text(*name) ? name->as_text() : std::string()),
                    rt::Value(20000));
    };
    // Uses t without a check, so it may be called only for errors that came from replace, not for
    // a missing alias. True means the empty value was stored.
    const auto empty_field = [&] { return !attempt(typed_empty(t->field(field))); };
    switch (failure->number) {
        case rt::kErrNumericOverflow:
            // The outcome is ignored because the requested value was not stored either way, and
            // the result stays false.
            empty_field();
            logproblem("num. Überlauf " + rt::canonical_text(tvalue) + " " + qualified, "SREPLACE");
            warn("num. Überlauf bei Ersetzen Feld " + qualified +
                     "!\rBitte letzte Eingabe überprüfen!",
                 4112);
            return false;
        case rt::kErrAliasNotFound:
            logproblem("Tabelle" + alias + " nicht geladen", "SREPLACE");
            warn("Tabelle " + alias + " nicht geladen!", 4144);
            return false;
        case rt::kErrVariableNotFound:
            logproblem("Feld " + qualified + " nicht vorhanden!", "SREPLACE");
            warn("Feld " + qualified + " nicht vorhanden!", 4144);
            return false;
        // The one failure that can still give true: the field's empty value stands in for the
        // null. It is not logged.
        case rt::kErrNullNotAllowed: {
            const bool emptied = empty_field();
            warn("Feld " + qualified + " geleert!", 4144);
            return emptied;
        }
        default: {
            // The original fault is raised again with its details. When it carries no number, one
            // is built from the error's number and message, so the caller still learns what
            // failed.
            rt::Fault again = failure->fault;
            if (again.number == 0) again = rt::Fault(failure->number, failure->message);
            rt::raise(again);
            return false;
        }
    }
}

}  // namespace proclib
