// The script procedures: trap, messages, log lines and typed results.
#include "proclib/script_procedures.h"

#include <variant>

#include "platform/expr/expr.h"
#include "platform/expr/script.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/table/table_environment.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/message_box.h"
#include "proclib/problem_log.h"
#include "proclib/session_tables.h"
#include "proclib/value_conversions.h"
#include "proclib/wait_window.h"

namespace proclib {

namespace {

// Runs expressions and scripts held as text against the current data session and turns trapped
// failures into an empty result with a log line and, where wanted, a message box. var_str
// evaluates one expression; exec2str and jEXECSCRIPT build a Script and a SessionRun, get a
// variant of value or error from try_run and branch on it. jREXECSCRIPT answers the empty script
// itself and otherwise delegates. exec2str and var_str convert the value to text, while
// jEXECSCRIPT keeps it typed and checks it against the requested letter.
constexpr size_t kExec2StrArguments = 5;
constexpr size_t kShownScript = 1020;
constexpr size_t kShownMismatch = 200;

std::string ten(int n) {
    return rt::number_text(n, 10, 0);
}

// The first n characters of a text.
std::string first_characters(const std::string& text, size_t n) {
    // The cut counts code points, not bytes, so a character of several bytes such as ü is kept or
    // dropped as a whole.
    const std::u32string points = rt::to_code_points(text);
    if (points.size() <= n) return text;
    return rt::from_code_points(std::u32string_view(points).substr(0, n));
}

// A value that is not text counts as empty too, so as_text may be called once this has returned
// false.
bool empty_text(const rt::Value& v) {
    return !is_text(v) || trimmed(v.as_text()).empty();
}

// The detail the error names (a file, a field), as the error object gives it.
std::string details(const rt::Error& e) {
    return e.fault.parameter;
}

// Runs a script in the current data session.
struct SessionRun {
    table::TableEnvironment environment{table::Session::current()};
    SessionTables tables;
    // The context holds pointers to this object's own members, so the SessionRun must outlive the
    // run that uses it.
    expr::ScriptContext context() { return {&environment, &tables, {}}; }
};

bool developer_mode() {
    // A missing, null or non-logical gldevelop counts as false, which keeps the error trap on.
    const auto v = rt::variables().get("gldevelop");
    return v && v->kind() == rt::Kind::Logical && !v->is_null() && v->as_logical();
}

std::string letter_of(const rt::Value& type) {
    const std::string t = text_or_empty(type);
    return t.empty() ? "X" : t;
}

// The typed empty value of a type letter written in upper case; false for any other.
rt::Value typed_empty_of(const std::string& letter) {
    if (letter == "C") return rt::Value(std::string());
    if (letter == "N") return rt::Value(0.0, 0);
    if (letter == "Y") return rt::Value(rt::Currency{0});
    if (letter == "D") return rt::Value(rt::Date{});
    if (letter == "T") return rt::Value(rt::DateTime{});
    return rt::Value(false);
}

// VARTYPE's letter, every number kind as N.
char result_letter(const rt::Value& v) {
    const char c = v.type_letter();
    return c == 'I' ? 'N' : c;
}

}  // namespace

std::string var_str(const rt::Value& tcexpr, const rt::Value& tlshowerror) {
    if (empty_text(tcexpr)) return {};
    const std::string& text = tcexpr.as_text();
    rt::Value value;
    // The environment is built inside the trapped lambda, so an error there is caught as well. If
    // evaluate yields nothing without an error, value keeps its default and that is converted.
    const std::optional<rt::Error> error = rt::error_of([&] {
        table::TableEnvironment env(table::Session::current());
        if (auto v = expr::evaluate(text, env)) value = std::move(*v);
    });
    if (!error) return trimmed(TYPE2STR(value));
    if (is_true(tlshowerror))
        jMESSAGEBOX(rt::Value("Problem bei Auswertung des Ausdrucks: \r  <" + text +
                              ">\r  Error: " + ten(error->number) +
                              "\r  Message: " + error->message + "\r  Details: " + details(*error)),
                    rt::Value(4112), rt::Value("Var_Str"), rt::Value(20000));
    logproblem("E" + ten(error->number) + " " + error->message + " " + details(*error), "Var_Str");
    return {};
}

std::string exec2str(const rt::Value& tcscript, const rt::Value& tlshowerror,
                     const rt::Value& tcmodule, const std::vector<rt::Value>& args) {
    if (empty_text(tcscript)) return {};
    // Arguments after the fifth are dropped without an error; min keeps the end iterator inside a
    // shorter list, so three arguments pass as three.
    const std::vector<rt::Value> passed(
        args.begin(), args.begin() + static_cast<long>(std::min(args.size(), kExec2StrArguments)));
    const expr::Script script(tcscript.as_text());
    SessionRun run;
    // This path returns before any error is inspected, so it leads to neither the box nor the log
    // line below.
    if (developer_mode()) return TYPE2STR(script.run(passed, run.context()));
    auto outcome = script.try_run(passed, run.context());
    if (auto* value = std::get_if<rt::Value>(&outcome)) return TYPE2STR(*value);
    const rt::Error& e = std::get<rt::Error>(outcome);
    const std::string module = text_or_empty(tcmodule);
    if (is_true(tlshowerror))
        jMESSAGEBOX(rt::Value("Problem bei Auswertung des Scipts: " + module +
                              "\r  Programm: " + e.method + "\r  Error:    " + ten(e.number) +
                              "\r  Message:  " + e.message + "\r  Zeile:    " + ten(e.line) +
                              "\r  Kode:     " + e.source + "\r  Details:  " + details(e)),
                    rt::Value(4112), rt::Value("Exec2Str"), rt::Value(20000));
    logproblem(module + " E" + std::to_string(e.number) + " Z" + std::to_string(e.line) + " " +
                   e.message + " " + details(e),
               "exec2str");
    return {};
}

rt::Value jEXECSCRIPT(const rt::Value& tcscript, const rt::Value& tctype,
                      const std::vector<rt::Value>& args) {
    const std::string type = letter_of(tctype);
    if (empty_text(tcscript)) {
        // An empty script is not treated as an error, and its answers differ from the error case:
        // N, Y and C give their empty value, but D and T give true here, where an error gives an
        // empty date or time.
        if (type == "N" || type == "Y" || type == "C") return typed_empty_of(type);
        return rt::Value(true);
    }
    const std::string& text = tcscript.as_text();
    const expr::Script script(text);
    SessionRun run;
    auto outcome = script.try_run(args, run.context());
    if (auto* e = std::get_if<rt::Error>(&outcome)) {
        const std::string message = "Script-Fehler (jEXECSCRIPT)\r  Programm: " + e->method +
                                    "\r  Error:    " + ten(e->number) +
                                    "\r  Message:  " + e->message +
                                    "\r  Zeile:    " + ten(e->line) + "\r  Kode:     " + e->source +
                                    "\r  Details:  " + details(*e) + "\r\r" + text;
        const auto title = host::property(host::kAppConfig, "cappnamelong");
        // The script text stands last in the message, so the cut to 1020 characters takes from its
        // end before it reaches the error details. The log entry below gets the text uncut.
        jMESSAGEBOX(rt::Value(first_characters(message, kShownScript)), rt::Value(4144),
                    title && is_text(*title) ? *title : rt::Value(std::string()), rt::Value(60000));
        logproblem("E " + ten(e->number) + " Z" + std::to_string(e->line) + " " + e->message + " " +
                       details(*e),
                   "jEXECSCRIPT", {std::string(), text + "\r" + e->source});
        return typed_empty_of(type);
    }
    rt::Value result = std::get<rt::Value>(std::move(outcome));
    const std::string wanted = rt::upper(type);
    // An integer 3 has the letter I, which result_letter turns into N, so it satisfies a request
    // for N; the text "3" has C and is answered with 0. This comparison ignores the case of the
    // requested letter, typed_empty_of does not.
    if (wanted != "X" && std::string(1, result_letter(result)) != wanted) {
        jWAIT(rt::Value("falsches Rückgabe-Format " + first_characters(text, kShownMismatch)),
              rt::Value(0), rt::Value(true));
        logproblem("falsches Rückgabe-Format", "jEXECSCRIPT", {text});
        return typed_empty_of(type);
    }
    return result;
}

rt::Value jREXECSCRIPT(const rt::Value& tcscript, const rt::Value& tctype,
                       const std::vector<rt::Value>& args) {
    // Checked here because jEXECSCRIPT would answer an empty script with true or a typed empty
    // value.
    if (empty_text(tcscript)) return rt::Value(false);
    return jEXECSCRIPT(tcscript, tctype, args);
}

}  // namespace proclib
