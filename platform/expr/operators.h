// Operators: arithmetic, text joining, comparison and containment on values.
//
// Numbers keep the decimals they display: + and - the larger of the two, *
// their sum, the rest the decimals setting. Currency with any number stays
// currency. Dates step by days, date-times by seconds. Texts join with +; with
// - the trailing blanks of the left text move to the end. Comparisons follow
// the exact setting (== is always exact and counts trailing blanks); a null
// operand gives .NULL. Kinds that do not go together raise the operand-type
// error 107.
#pragma once

#include <optional>

#include "platform/expr/syntax_tree.h"
#include "platform/runtime/value.h"

namespace expr {

// Every binary operator but AND and OR, which the evaluator runs lazily.
rt::Value apply_binary(Op op, const rt::Value& a, const rt::Value& b);
rt::Value apply_unary(Op op, const rt::Value& a);

// An operand of AND, OR or NOT: its truth, nullopt for .NULL.; fails with 107
// for a value that is not logical.
std::optional<bool> truth(const rt::Value& v);

}  // namespace expr
