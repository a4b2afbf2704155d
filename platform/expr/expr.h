// The application language's expressions: parse once, evaluate many times.
//
// An Expression is parsed from its text once and then evaluated against an
// Environment (environment.h) as often as needed, as index keys are per
// record. Evaluation only reads and computes: it touches no files or processes;
// only the environment's procedure and method calls do what their code does.
//
// Each operation comes in two forms: try_… hands back the fault (syntax error
// 10, unknown variable or field 12, function argument 11, operand mismatch 107,
// alias not found 13, ...) for callers that classify it themselves, the plain
// form raises it through the run time's rt::raise() and gives nullopt when the
// handler answers Continue (Retry runs it again).
#pragma once

#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>

#include "platform/expr/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/value.h"

namespace expr {

struct Node;

class Expression {
public:
    static std::variant<Expression, rt::Fault> try_parse(std::string_view text);
    static std::optional<Expression> parse(
        std::string_view text, std::source_location where = std::source_location::current());

    const std::string& text() const { return text_; }

    std::variant<rt::Value, rt::Fault> try_evaluate(Environment& env) const;
    std::optional<rt::Value> evaluate(
        Environment& env, std::source_location where = std::source_location::current()) const;

    // The type letter TYPE() gives: evaluated without procedure or method
    // calls, "U" when it cannot be evaluated so.
    std::string type(Environment& env) const;

private:
    Expression(std::string text, std::shared_ptr<const Node> root)
        : text_(std::move(text)), root_(std::move(root)) {}
    std::string text_;
    std::shared_ptr<const Node> root_;
};

// A text parsed and evaluated at once, as EVALUATE() does.
std::variant<rt::Value, rt::Fault> try_evaluate(std::string_view text, Environment& env);
std::optional<rt::Value> evaluate(std::string_view text, Environment& env,
                                  std::source_location where = std::source_location::current());

// A procedure run as the DO statement runs it: its name and the text of its
// WITH list (empty for none). A variable of the run time's store named alone
// (name or m.name) is passed by reference, every other argument by value. The
// procedure's result, or the fault: file not found (1) for a name nothing is
// registered under.
std::variant<rt::Value, rt::Fault> try_do(std::string_view name, std::string_view with,
                                          Environment& env);

// TYPE() of a text: the type letter of its value without running procedure or
// method calls; "U" for a text that does not parse or cannot be evaluated.
std::string type_of(std::string_view text, Environment& env);

}  // namespace expr
