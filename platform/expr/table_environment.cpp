// TableEnvironment: lookups answered by a data session's tables.
#include "platform/expr/table_environment.h"

#include "platform/table/table_file.h"

namespace expr {

// Answers lookups by settling a work area first and then asking the table open there in session_.
// area() and field_name() settle it here, where an alias outranks a number and number 0 means the
// current area; field() goes by its alias alone, an empty one meaning the current area. An area of
// 0 counts as no table, and a lookup without a table ends in nullopt or an empty string.
int TableEnvironment::area_number(const AreaRef& which) const {
    if (!which.alias.empty()) return session_.area_of(which.alias);
    return which.number == 0 ? session_.current_area() : which.number;
}

std::optional<FieldRead> TableEnvironment::field(std::string_view alias,
                                                 std::string_view name) const {
    const int number = alias.empty() ? session_.current_area() : session_.area_of(alias);
    table::Table* t = number ? session_.table(number) : nullptr;
    if (!t) return std::nullopt;
    const table::Field* f = t->find_field(name);
    if (!f) return std::nullopt;
    return FieldRead{t->field(name), f->type};
}

std::optional<AreaState> TableEnvironment::area(const AreaRef& which) const {
    const int number = area_number(which);
    table::Table* t = number ? session_.table(number) : nullptr;
    if (!t) return std::nullopt;
    AreaState s;
    s.number = number;
    s.alias = session_.alias(number);
    s.recno = t->recno();
    s.reccount = t->record_count();
    s.bof = t->bof();
    s.eof = t->eof();
    s.deleted = t->deleted();
    s.found = t->found();
    return s;
}

std::string TableEnvironment::field_name(const AreaRef& which, int n) const {
    const int number = area_number(which);
    const table::Table* t = number ? session_.table(number) : nullptr;
    // Fields count from 1: with three fields, 3 reads index 2 and 4 gives an empty string. Testing
    // n < 1 first keeps a zero or negative n out of the unsigned cast.
    if (!t || n < 1) return {};
    const auto fields = t->fields();
    return static_cast<size_t>(n) <= fields.size() ? fields[static_cast<size_t>(n - 1)]->name
                                                   : std::string();
}

int TableEnvironment::current_area() const {
    return session_.current_area();
}

int TableEnvironment::free_area(bool highest) const {
    if (!highest) return session_.lowest_free_area();
    // Walks down from the top, so the first area without a table is the highest free one; 0 means
    // all are taken.
    for (int a = table::kMaxWorkArea; a >= 1; --a)
        if (!session_.table(a)) return a;
    return 0;
}

}  // namespace expr
