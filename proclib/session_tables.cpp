// Session tables: each command on the current session's current area. The
// engine's errors are raised at the script's line (an empty location), not at
// a line of this file.
#include "proclib/session_tables.h"

#include <limits>

#include "platform/table/session.h"

namespace proclib {

namespace {

// Carries out a script's table commands on whichever work area is current at the time of the call.
// The moving and searching commands fetch the table anew, since a select in between may have
// changed the area, and return false when there is none. select and set_order first sort their
// argument into text or number and raise a type mismatch for the rest. eof alone looks the table
// up without raising an error.
constexpr table::Where kScriptLine{};

// The current area's table; nullptr after the error of a free area was continued.
table::Table* current_table() {
    return table::Session::current().require(0, kScriptLine);
}

}  // namespace

bool SessionTables::select(const rt::Value& area) {
    table::Session& s = table::Session::current();
    if (area.is_text()) return s.select(area.as_text(), kScriptLine);
    if (!area.is_numeric() || area.is_null()) {
        rt::raise(rt::Fault(rt::kErrDataTypeMismatch), kScriptLine);
        return false;
    }
    const double n = area.as_number();
    // The range is tested on the double, because casting one that int cannot hold is undefined.
    // Numbers out of range go on as -1; 2.7 becomes area 2.
    const int number = n < 0 || n > table::kMaxWorkArea ? -1 : static_cast<int>(n);
    return s.select(number, kScriptLine);
}

bool SessionTables::set_order(const rt::Value& tag) {
    table::Table* open = current_table();
    if (!open) return false;
    table::Table& t = *open;
    if (tag.is_numeric() && !tag.is_null()) {
        const double n = tag.as_number();
        // Zero passes an empty tag name and has to be handled before the range check, which would
        // refuse it.
        if (n == 0) return t.set_order({}, std::nullopt, kScriptLine);
        const auto tags = t.tags();
        if (n < 1 || n > static_cast<double>(tags.size())) {
            rt::raise(rt::Fault(rt::kErrTagNotFound), kScriptLine);
            return false;
        }
        // Scripts count tags from 1, the list from 0: with three tags, 2.9 is cut to 2 and takes
        // tags[1].
        return t.set_order(tags[static_cast<size_t>(n) - 1].name, std::nullopt, kScriptLine);
    }
    if (!tag.is_text()) {
        rt::raise(rt::Fault(rt::kErrDataTypeMismatch), kScriptLine);
        return false;
    }
    return t.set_order(tag.as_text(), std::nullopt, kScriptLine);
}

bool SessionTables::go(Go where, int64_t record) {
    table::Table* open = current_table();
    if (!open) return false;
    table::Table& t = *open;
    switch (where) {
        case Go::Top:
            return t.go_top(kScriptLine);
        case Go::Bottom:
            return t.go_bottom(kScriptLine);
        case Go::Record:
            break;
    }
    // A bare cast to 32 bits would turn 4294967297 into record 1, so numbers that do not fit, and
    // negative ones, go on as 0.
    const bool in_range = record >= 0 && record <= std::numeric_limits<uint32_t>::max();
    return t.go_to(in_range ? static_cast<uint32_t>(record) : 0, kScriptLine);
}

bool SessionTables::skip(int64_t count) {
    table::Table* t = current_table();
    return t && t->skip(count, kScriptLine);
}

bool SessionTables::seek(const rt::Value& key) {
    table::Table* t = current_table();
    return t && t->seek(key, kScriptLine);
}

bool SessionTables::locate(const std::function<std::optional<bool>()>& condition) {
    table::Table* t = current_table();
    return t && t->locate(condition, kScriptLine);
}

bool SessionTables::eof() const {
    // A free area counts as the end, so a script looping until eof stops there.
    const table::Table* t = table::Session::current().table(0);
    return !t || t->eof();
}

}  // namespace proclib
