// Expression: the public entry points, turning Failure into faults and raises.
#include <utility>

#include "platform/expr/evaluator.h"
#include "platform/expr/expr.h"
#include "platform/expr/failure.h"
#include "platform/expr/parser.h"

namespace expr {

// Turns the throwing parser and evaluator into calls that return either a result or a fault. The
// try_ functions catch Failure and move its fault into the returned variant, while parse() and
// evaluate() wrap them in rt::guarded() together with the caller's source location. The type
// functions answer "U" instead of reporting a fault. Each evaluation builds a fresh Evaluator at
// depth 0, so a parsed tree carries no state from one run to the next.
std::variant<Expression, rt::Fault> Expression::try_parse(std::string_view text) {
    try {
        std::shared_ptr<const Node> root = parse_tree(text);
        return Expression(std::string(text), std::move(root));
    } catch (Failure& f) {
        return std::move(f.fault);
    }
}

std::optional<Expression> Expression::parse(std::string_view text, std::source_location where) {
    return rt::guarded<Expression>([&] { return try_parse(text); }, where);
}

std::variant<rt::Value, rt::Fault> Expression::try_evaluate(Environment& env) const {
    try {
        return Evaluator(env, false).eval(*root_);
    } catch (Failure& f) {
        return std::move(f.fault);
    }
}

std::optional<rt::Value> Expression::evaluate(Environment& env, std::source_location where) const {
    return rt::guarded<rt::Value>([&] { return try_evaluate(env); }, where);
}

std::string Expression::type(Environment& env) const {
    try {
        return Evaluator(env, true).classify(*root_);
    } catch (const Failure&) {
        return "U";
    }
}

std::variant<rt::Value, rt::Fault> try_evaluate(std::string_view text, Environment& env) {
    auto parsed = Expression::try_parse(text);
    if (auto* f = std::get_if<rt::Fault>(&parsed)) return std::move(*f);
    return std::get<Expression>(parsed).try_evaluate(env);
}

std::optional<rt::Value> evaluate(std::string_view text, Environment& env,
                                  std::source_location where) {
    return rt::guarded<rt::Value>([&] { return try_evaluate(text, env); }, where);
}

std::variant<rt::Value, rt::Fault> try_do(std::string_view name, std::string_view with,
                                          Environment& env) {
    try {
        // The WITH list is parsed inside the try block, so a syntax error in it comes back as a
        // fault before the procedure is called.
        return Evaluator(env, false).run_do(name, parse_list(with));
    } catch (Failure& f) {
        return std::move(f.fault);
    }
}

std::string type_of(std::string_view text, Environment& env) {
    // No try block is needed: classify_text() catches Failure itself, around both parsing and
    // evaluation.
    return Evaluator(env, true).classify_text(text, false);
}

}  // namespace expr
