// The engine's select: the records of one source table that meet every
// condition, as named fields and computed columns, in an order of the
// result's columns, into a named cursor that stays open as the current area.
//
// Queries are built as structures, never as text, so a value bound into a
// comparison is only ever compared. Text comparisons of the conditions go
// over the length of the shorter text ("AB" = "ABC" and "ABC" = "AB" both
// hold), whatever the exact setting; an expression condition compares as the
// expression engine does. Records are read in record-number order, deleted
// ones left out under the deleted setting; the source's pointer is put back.
//
// Errors: those of opening the source; 1806 a column that the source lacks;
// 1808 an order key naming no result column; 107 a comparison of different
// kinds; 9 a condition that gives no logical; those of the expressions.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/runtime/value.h"
#include "platform/table/session.h"

namespace table {

namespace err {
constexpr int kOperandMismatch = rt::kErrOperandMismatch;
constexpr int kSqlColumnNotFound = 1806;
constexpr int kSqlOrderInvalid = 1808;
}  // namespace err

// A field of the source by name ("alias.name" with the source's alias too).
struct FieldRef {
    std::string name;
};

// One side of a comparison: a source field, a bound value or an expression
// read on the source's record; with upper, its text in upper case.
struct Operand {
    std::variant<FieldRef, rt::Value, expr::Expression> what;
    bool upper = false;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Comparison {
    Operand left;
    CompareOp op = CompareOp::Equal;
    Operand right;
};

// A comparison, or an expression that gives a logical (.NULL. fails).
using Condition = std::variant<Comparison, expr::Expression>;

// A result column: the source field of that name, or, with an expression,
// the expression's value under that name (its kind and width from the first
// record it is read on).
struct SelectColumn {
    std::string name;
    std::optional<expr::Expression> expression;
};

// A result column by number (1-based) or by name.
struct OrderKey {
    std::variant<int, std::string> column;
    bool descending = false;
};

struct SelectQuery {
    std::string source;                 // an alias in use, else a table file opened by name
    std::vector<SelectColumn> columns;  // none: every field of the source
    std::vector<Condition> where;       // all must hold
    std::vector<OrderKey> order;        // none: the source's record order
    std::string into_cursor;            // an open table of that alias is closed first
};

// Gives the cursor's area, now the current one; 0 when an error was continued.
int select(Session& session, const SelectQuery& query, Where where = Where::current());

// Two values as the select's conditions compare them; nullopt for a null,
// and 107 for kinds that do not compare.
Result<std::optional<int>> compare_shorter(const rt::Value& a, const rt::Value& b);

}  // namespace table
