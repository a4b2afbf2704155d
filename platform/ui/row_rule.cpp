/*
 * Works out the colour for one painted row from a rule that is either an object holding a function
 * or an expression text. Both paths meet in one numeric check, and a failure on either gives
 * nullopt, so painting goes on with the default.
 */
#include "platform/ui/row_rule.h"

#include <variant>

#include "platform/expr/expr.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/table/table_environment.h"

namespace ui {

std::optional<double> rule_colour(const rt::Value& rule) {
    rt::Value colour;
    if (rule.kind() == rt::Kind::Object) {
        // An object of another class is treated as no rule.
        auto* own = dynamic_cast<const RowRule*>(rule.as_object().get());
        if (!own) return std::nullopt;
        // A painted row reports no error: a rule that fails paints the default.
        if (rt::error_of([&] { colour = own->colour(); })) return std::nullopt;
    } else if (rule.is_text() && !rule.is_empty()) {
        table::TableEnvironment env(table::Session::current());
        auto done = expr::try_evaluate(rule.as_text(), env);
        if (!std::holds_alternative<rt::Value>(done)) return std::nullopt;
        colour = std::get<rt::Value>(done);
    }
    if (!colour.is_numeric()) return std::nullopt;
    return colour.as_number();
}

}  // namespace ui
