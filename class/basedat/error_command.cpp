// Runs command texts, the global error command among them, through the
// expression evaluator and the procedure registry.
#include "class/basedat/error_command.h"

#include <variant>

#include "class/basedat/error_codes.h"
#include "platform/expr/expr.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/table/table_environment.h"

namespace basedat {

namespace {

void replace_all(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Letters a to z in capitals, every other byte as it is (positions kept).
std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

struct ProcedureCall {
    std::string name;
    std::string with;  // the argument list, empty for none
};

// "DO name WITH a, b" as its name and list; nullopt for other commands.
std::optional<ProcedureCall> procedure_call(const std::string& command) {
    if (ascii_upper(command.substr(0, 3)) != "DO ") return std::nullopt;
    std::string rest = trimmed(command.substr(3));
    size_t with = ascii_upper(rest).find(" WITH ");
    if (with == std::string::npos) return ProcedureCall{rest, {}};
    return ProcedureCall{trimmed(rest.substr(0, with)), trimmed(rest.substr(with + 6))};
}

// The command, its procedure call already read from it (nullopt: evaluated).
std::variant<rt::Value, rt::Fault> run(const std::string& command,
                                       const std::optional<ProcedureCall>& call) {
    table::TableEnvironment env(table::Session::current());
    if (!call) return expr::try_evaluate(command, env);
    auto done = expr::try_do(call->name, call->with, env);
    if (auto* fault = std::get_if<rt::Fault>(&done)) return *fault;
    return rt::Value(true);
}

}  // namespace

std::optional<rt::Value> run_error_command(const std::string& method, int number, int line) {
    std::string command = rt::upper(trimmed(rt::error_command()));
    if (command.empty() || command.front() == '*') return std::nullopt;
    std::string quoted_method = "\"" + method + "\"";
    replace_all(command, "PROGRAM()", quoted_method);
    replace_all(command, "ERROR()", std::to_string(number));
    replace_all(command, "LINENO()", std::to_string(line));

    const std::optional<ProcedureCall> call = procedure_call(command);
    auto result = run(command, call);
    if (std::holds_alternative<rt::Fault>(result)) return std::nullopt;
    if (call) return rt::Value(std::string(ccMSG_CONTINUE));
    return std::get<rt::Value>(result);
}

std::variant<rt::Value, rt::Fault> run_command(const std::string& command) {
    const std::string text = trimmed(command);
    return run(text, procedure_call(text));
}

}  // namespace basedat
