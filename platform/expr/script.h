// Scripts: statement texts of the application language, compiled once and run
// inside the application with up to eight arguments and one result.
//
// Trust boundary: a script runs with the application's rights, so whoever can
// write the tables that hold scripts can run code inside the application. It
// is confined to what the subset below reaches: variables, arrays and object
// properties, the expression functions, object methods, the procedures of the
// run time's registry (as any caller calls them) and the tables already open,
// through ScriptTables. The runner itself opens no file, starts no process and
// calls no OS service: USE, file commands, running programs, declaring
// libraries, SET commands other than SET ORDER and macro substitution (&) are
// not in the subset and fail as syntax errors before any statement runs; a
// function that is not in the library fails as an unknown name when called.
//
// The subset: PARAMETERS, LPARAMETERS, LOCAL, PRIVATE, PUBLIC, DIMENSION;
// assignment to a variable, m.name, an array element or an object property
// (This.aItems[2] included); STORE ... TO ...; IF/ELSE/ENDIF; DO CASE/CASE/
// OTHERWISE/ENDCASE; DO WHILE/ENDDO; FOR/ENDFOR/NEXT with STEP; FOR EACH;
// EXIT; LOOP; RETURN [value]; an expression or = expression as a statement;
// DO name WITH ...; SELECT, SET ORDER TO, GO, SKIP, SEEK, LOCATE FOR,
// SCAN [FOR]/ENDSCAN; comments (*, NOTE, &&), ; continuing a line, keywords
// in any case.
//
// Names: the script's locals (LPARAMETERS, LOCAL), its privates (PARAMETERS,
// PRIVATE, and variables it creates by assignment), seen by what it calls, the
// caller's privates and the publics.
//
// Errors are raised through the run time (rt::raise) at the failing statement,
// in a call-stack frame named kScriptName whose line (from 1) and source text
// are the statement's: in a try scope the error ends the script; outside one
// the handler's answer is carried out there: Continue runs the next statement,
// Retry runs the failing one again, Cancel unwinds. Nesting deeper than a
// fixed bound (blocks, expressions, scripts run from scripts) is an error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/expr/environment.h"
#include "platform/expr/expr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/value.h"

namespace expr {

// The call-stack frame name of a running script.
inline constexpr std::string_view kScriptName = "SCRIPT";
inline constexpr size_t kMaxScriptArguments = 8;

// The table commands of a script, on the tables already open; filled by the
// layer that owns the work areas. Each raises its error as the engine's calls
// do (at the script's line) and gives false after the handler's Continue.
class ScriptTables {
public:
    virtual ~ScriptTables() = default;
    // A work area by number (0 the lowest free one) or alias.
    virtual bool select(const rt::Value& area) = 0;
    // A tag by name or number; the empty text or 0 gives the record order.
    virtual bool set_order(const rt::Value& tag) = 0;
    enum class Go { Top, Bottom, Record };
    virtual bool go(Go where, int64_t record) = 0;
    virtual bool skip(int64_t count) = 0;
    virtual bool seek(const rt::Value& key) = 0;
    // From the top, the first record the condition holds for (nullopt: stop).
    virtual bool locate(const std::function<std::optional<bool>()>& condition) = 0;
    // Whether the current area is at end of file (true when no table is open).
    virtual bool eof() const = 0;
};

// What a run reads and calls: the environment for fields and calls (the run
// time's store when none), the tables (table commands fail with 52 when none)
// and named values the text sees as locals.
struct ScriptContext {
    Environment* environment = nullptr;
    ScriptTables* tables = nullptr;
    std::vector<std::pair<std::string, rt::Value>> names;
};

struct Statement;

class Script {
public:
    // Compiles; a text that does not compile raises its error when run, before
    // any statement runs.
    explicit Script(std::string_view text);
    ~Script();
    Script(Script&&) noexcept;
    Script& operator=(Script&&) noexcept;

    const std::string& text() const { return text_; }

    // Runs with the arguments (at most kMaxScriptArguments), raising each error
    // at its statement; the RETURN value, .T. when the script returns nothing.
    rt::Value run(const std::vector<rt::Value>& args, const ScriptContext& context = {}) const;

    // Runs inside a try scope: the result, or the error that ended the script.
    std::variant<rt::Value, rt::Error> try_run(const std::vector<rt::Value>& args,
                                               const ScriptContext& context = {}) const;

private:
    struct Compiled;
    std::string text_;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace expr
