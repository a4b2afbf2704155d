// The table engine as the controls read it: the table behind an alias, the
// field a control source names, the records a list, grid or browse window
// shows, and a column's text per record.
//
// Everything here works in the current data session. The records shown are
// the ones the table's order and the deleted setting give, from the top; a
// walk over them leaves the record pointer where it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/expr/expr.h"
#include "platform/table/table.h"

namespace ui {

// The table open under alias (empty: the current area's); nullptr when none.
table::Table* table_in_use(std::string_view alias);

// A field named by a control source: "alias.field", or a field of the table in
// the current area.
struct FieldSource {
    table::Table* table = nullptr;
    std::string field;
};
std::optional<FieldSource> field_source(std::string_view source);

// Where the record pointer is, to put it back there after a walk (at the end
// when it was there).
struct PointerPlace {
    uint32_t recno = 0;  // 0: at the end
};
PointerPlace place_of(const table::Table& t);
void put_back(table::Table& t, PointerPlace place);

// Calls visit with the pointer on each shown record in turn, then puts the
// pointer back (at the end when it was there). Gives the position (0-based)
// of the record the pointer was on, -1 when it was at the end.
int visit_records(table::Table& t, const std::function<void()>& visit);

// Makes the work area of an alias current while alive, so that expressions
// naming fields without an alias read that table; the area current before is
// current again afterwards.
class AreaSelection {
public:
    explicit AreaSelection(std::string_view alias);
    ~AreaSelection();
    AreaSelection(const AreaSelection&) = delete;
    AreaSelection& operator=(const AreaSelection&) = delete;

private:
    int saved_;
};

// A field's text as a cell shows it, trailing blanks cut; memo, general and
// blob fields show "Memo" and are not read.
std::string cell_text(table::Table& t, const table::Field& f);

// What a column shows of each record of a table: a field of it (named with
// or without its alias), else an expression evaluated in the current data
// session (see AreaSelection); an expression that fails shows nothing.
class ColumnReader {
public:
    ColumnReader(table::Table& t, std::string_view alias, std::string_view source);
    std::string read() const;  // for the current record

private:
    table::Table* table_;
    const table::Field* field_ = nullptr;
    std::optional<expr::Expression> expression_;
};

}  // namespace ui
