// The scope is read as a scope, never run as a command: its condition is an
// expression evaluated on each record.
#include "proclib/overflow_values.h"

#include <cmath>
#include <optional>

#include "platform/expr/expr.h"
#include "platform/runtime/case_blind.h"
#include "platform/table/table.h"
#include "platform/table/table_environment.h"
#include "platform/table/tally.h"
#include "proclib/arguments.h"
#include "proclib/message_box.h"

namespace proclib {

namespace {

// Replaces numbers too wide for a ten-character text, and on request nulls, by 0 in the numeric
// fields of an open table. jRemOverFlowVal finds the table, remembers the record and the selected
// work area, turns the scope text into a Scope and lets scan walk the records. scan hands each
// record in scope to clear_record, and one Findings collects what was met along the way. The
// result code is made from it once the position and the work area are back.
constexpr int kTextWidth = 10;

// next has a meaning only for Next and condition only for For, where read_scope makes sure it is
// set. The default is the current record, which is also what an empty text means.
struct Scope {
    enum class Kind { Current, All, Rest, Next, For } kind = Kind::Current;
    int64_t next = 0;
    std::optional<expr::Expression> condition;
};

// The word must end the text or be followed by a blank: "NEXT 5" matches NEXT, "NEXT5" does not.
bool starts_with_word(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && rt::same_name(text.substr(0, word.size()), word) &&
           (text.size() == word.size() || text[word.size()] == ' ');
}

// nullopt for a scope that names none of the known ones.
std::optional<Scope> read_scope(const std::string& text) {
    const std::string t = trimmed(text);
    Scope s;
    if (t.empty()) return s;
    if (rt::same_name(t, "ALL")) {
        s.kind = Scope::Kind::All;
    } else if (rt::same_name(t, "REST")) {
        s.kind = Scope::Kind::Rest;
    } else if (starts_with_word(t, "NEXT")) {
        s.kind = Scope::Kind::Next;
        s.next = leading_whole(trimmed(t.substr(4)));
    } else if (starts_with_word(t, "FOR")) {
        s.kind = Scope::Kind::For;
        s.condition = expr::Expression::parse(trimmed(t.substr(3)));
        if (!s.condition) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return s;
}

bool numeric_field(const table::Field& f) {
    return !f.system() && table::holds_numbers(f);
}

// The sign and integer part as the ten-character text form writes them.
bool overflows(double v) {
    const double whole = std::trunc(std::fabs(v));
    // The sign takes a place only when the integer part is not 0. So 1234567890 has ten digits and
    // fits, while -1234567890 needs eleven places and overflows.
    const int sign = v < 0 && whole >= 1 ? 1 : 0;
    // An integer part of 0 is counted as one digit by itself, since log10(0) has no finite value.
    const int digits = whole < 1 ? 1 : static_cast<int>(std::floor(std::log10(whole))) + 1;
    return sign + digits > kTextWidth;
}

// The flags gather over the whole scan: they are set and not reset, so one hit in one field is
// enough.
struct Findings {
    bool null = false;
    bool overflow = false;
    bool failed = false;
};

void clear_record(table::Table& t, bool with_nulls, Findings& found) {
    for (const table::Field* f : t.fields()) {
        if (!numeric_field(*f)) continue;
        bool clear = false;
        try {
            // The trap lies inside the loop over the fields, so an error on one field sets failed
            // and the next field is still handled.
            rt::TryScope trap;
            const rt::Value v = t.field(f->name);
            if (v.is_null()) {
                // Without with_nulls a null is neither replaced nor reported.
                if (!with_nulls) continue;
                found.null = clear = true;
            } else if (v.is_numeric() && overflows(v.as_number())) {
                found.overflow = clear = true;
            }
            if (clear && !t.replace(f->name, rt::Value(0))) found.failed = true;
        } catch (const rt::RuntimeError&) {
            found.failed = true;
        }
    }
}

// Whether the record is in the scope; nullopt when the condition could not be read on it.
std::optional<bool> in_scope(const Scope& s, table::TableEnvironment& env) {
    if (s.kind != Scope::Kind::For) return true;
    std::optional<rt::Value> v = s.condition->evaluate(env);
    if (!v) return std::nullopt;
    // A null or a value that is not logical leaves the record out without ending the scan.
    return v->kind() == rt::Kind::Logical && !v->is_null() && v->as_logical();
}

void scan(table::Table& t, const Scope& s, bool with_nulls, Findings& found) {
    table::TableEnvironment env(table::Session::current());
    if (s.kind == Scope::Kind::Current) {
        if (!t.eof() && !t.bof()) clear_record(t, with_nulls, found);
        return;
    }
    // All and For start at the first record; Rest and Next start where the table stands.
    if ((s.kind == Scope::Kind::All || s.kind == Scope::Kind::For) && !t.go_top()) return;
    // -1 means no limit, as only a count above 0 is lowered. NEXT 3 runs 3, 2, 1 and stops at 0
    // after three records.
    int64_t left = s.kind == Scope::Kind::Next ? s.next : -1;
    while (!t.eof() && left != 0) {
        const std::optional<bool> take = in_scope(s, env);
        if (!take) return;
        if (*take) clear_record(t, with_nulls, found);
        if (left > 0) --left;
        if (!t.skip(1)) return;
    }
}

}  // namespace

rt::Value jRemOverFlowVal(const rt::Value& tcalias, const rt::Value& tcbereich,
                          const rt::Value& tlnullval) {
    table::Session& session = table::Session::current();
    // Area 0 stands both for an alias that is no text and for one that is not open. Either way the
    // caller gets a logical true, not a number.
    const int area = is_text(tcalias) ? session.area_of(trimmed(tcalias.as_text())) : 0;
    if (area == 0) {
        jMESSAGEBOX(rt::Value("Kein Alias übergeben, oder Tabelle nicht geöffnet"), rt::Value(4144),
                    rt::Value("Overflowremove"), rt::Value(10000));
        return rt::Value(true);
    }
    table::Table& t = *session.table(area);
    // 0 marks a table that stood at its end; no record is then sought again after the scan.
    const uint32_t recno = t.eof() ? 0 : t.recno();
    const int selected = session.current_area();
    Findings found;
    // A scope that cannot be read skips the scan, and the result is 0.
    if (std::optional<Scope> scope = read_scope(text_or_empty(tcbereich))) {
        session.select(area);
        scan(t, *scope, is_true(tlnullval), found);
    }
    if (recno > 0) t.go_to(recno);
    session.select(selected);
    // The sign goes with the overflows alone, as the library has always counted.
    const int overflow = found.overflow ? (found.failed ? -1 : 1) : 0;
    // Nulls and overflows together give 2 + 1 = 3. Overflows alone give 1, or -1 when a field
    // failed during the scan.
    return rt::Value((found.null ? 2 : 0) + overflow);
}

}  // namespace proclib
