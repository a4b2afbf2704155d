// Environment: what an expression reads outside itself.
//
// The evaluator asks its environment for fields of the work areas, the state
// of a work area (for DELETED(), RECNO(), EOF() and the like), variables, and
// for the calls it cannot answer itself: procedures and object methods. Every
// lookup has a default, so an environment overrides only what its user has:
// the base class alone is a session without tables that reads the run time's
// variable store.
// Lookups only read; calls may do whatever the procedure or method does, which
// is why TYPE() never makes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/arguments.h"
#include "platform/runtime/error.h"
#include "platform/runtime/value.h"

namespace expr {

// A field's value and the table's type letter for it (C N F D T L M G B I Y V Q W).
struct FieldRead {
    rt::Value value;
    char type = 'C';
};

// A work area as a function argument names it: by number, by alias, or the
// current one (number 0 and no alias).
struct AreaRef {
    int number = 0;
    std::string alias;
    bool current() const { return number == 0 && alias.empty(); }
};

// The state of a work area in which a table is open.
struct AreaState {
    int number = 0;
    std::string alias;
    int64_t recno = 0;  // past the last record when at end of file
    int64_t reccount = 0;
    bool bof = false;
    bool eof = false;
    bool found = false;
    bool deleted = false;  // the current record carries the deletion mark
};

// A call's outcome: its result or the fault it reports.
using Outcome = std::variant<rt::Value, rt::Fault>;

class Environment {
public:
    virtual ~Environment() = default;

    // A field of the area the alias names (the current area when empty);
    // nullopt when that area holds no such field or no table.
    virtual std::optional<FieldRead> field(std::string_view alias, std::string_view name) const;

    // The area's state; nullopt when no table is open there (or the alias is not in use).
    virtual std::optional<AreaState> area(const AreaRef& which) const;
    // The name of the n-th field (1-based) of the area, upper case; empty when none.
    virtual std::string field_name(const AreaRef& which, int n) const;
    virtual int current_area() const;
    // The lowest free area, or the highest when asked.
    virtual int free_area(bool highest) const;

    // A variable in scope, nullopt when there is none (default: the variable store).
    virtual std::optional<rt::Value> variable(std::string_view name) const;

    // A procedure that is not in the function library (default: the run time's
    // registry; file not found, 1, for a name nothing is registered under).
    virtual Outcome call_procedure(std::string_view name, rt::Arguments& args);
    // A method of an object (default: property not found, 1734).
    virtual Outcome call_method(const rt::ObjectRef& object, std::string_view method,
                                std::vector<rt::Value>& args);
};

}  // namespace expr
