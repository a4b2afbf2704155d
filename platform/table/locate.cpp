// Locate: the first record from the top that satisfies a condition, given as
// a C++ predicate or as a parsed expression of the application language.
#include "platform/table/locate.h"

namespace table {

bool Table::locate(const std::function<std::optional<bool>()>& condition, Where where) {
    if (!go_top(where)) return false;
    while (!eof_) {
        std::optional<bool> hit = condition();
        if (!hit) return false;
        if (*hit) {
            found_ = true;
            return true;
        }
        if (!skip(1, where)) return false;
    }
    return false;
}

std::optional<bool> condition_holds(const expr::Expression& condition, TableEnvironment& env,
                                    Where where) {
    std::optional<rt::Value> v = condition.evaluate(env, where);
    if (!v) return std::nullopt;
    if (v->kind() != rt::Kind::Logical) {
        rt::raise(rt::Fault(rt::kErrOperandMismatch), where);
        return std::nullopt;
    }
    return !v->is_null() && v->as_logical();
}

bool locate(Table& t, const expr::Expression& condition, Where where) {
    TableEnvironment env(Session::current());
    return t.locate([&] { return condition_holds(condition, env, where); }, where);
}

}  // namespace table
