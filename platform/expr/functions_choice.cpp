// Type and choice functions: TYPE, VARTYPE, EMPTY, ISNULL, NVL, BETWEEN,
// INLIST and EVALUATE. (IIF runs in the evaluator, which evaluates only the
// branch it chooses.)
#include <array>

#include "platform/expr/evaluator.h"
#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"

namespace expr {

namespace {

// TYPE(text[, 1]): the letter of the text's value, from a run without calls;
// with 1, "A" for an array and "U" otherwise.
rt::Value type_fn(Call& c) {
    const bool arrays_only = c.has(1) && c.whole(1) == 1;
    return rt::Value(c.evaluator.classify_text(c.text(0), arrays_only));
}

// VARTYPE(value[, typed nulls]): "X" for a null unless its kind is asked for.
rt::Value vartype_fn(Call& c) {
    const rt::Value& v = c.arg(0);
    const bool typed_nulls = c.has(1) && c.logical(1);
    if (v.is_null() && (!typed_nulls || v.kind() == rt::Kind::Null)) return rt::Value("X");
    return rt::Value(type_letter(v));
}

rt::Value empty_fn(Call& c) {
    return rt::Value(c.arg(0).is_empty());
}
rt::Value isnull_fn(Call& c) {
    return rt::Value(c.arg(0).is_null());
}
rt::Value nvl_fn(Call& c) {
    return c.arg(0).is_null() ? c.arg(1) : c.arg(0);
}

int order(const rt::Value& a, const rt::Value& b) {
    const auto o = rt::compare(a, b);
    if (!o) fail(rt::kErrDataTypeMismatch);
    return *o;
}

rt::Value between_fn(Call& c) {
    return rt::Value(order(c.arg(0), c.arg(1)) >= 0 && order(c.arg(0), c.arg(2)) <= 0);
}

rt::Value inlist_fn(Call& c) {
    const rt::Value& v = c.arg(0);
    if (v.is_null()) return rt::Value::null(rt::Kind::Logical);
    for (size_t i = 1; i < c.count(); ++i)
        if (!c.arg(i).is_null() && order(v, c.arg(i)) == 0) return rt::Value(true);
    return rt::Value(false);
}

rt::Value evaluate_fn(Call& c) {
    return c.evaluator.evaluate_text(c.text(0));
}

constexpr std::array kChoice{
    Builtin{"TYPE", 1, 2, false, type_fn},      Builtin{"VARTYPE", 1, 2, false, vartype_fn},
    Builtin{"EMPTY", 1, 1, false, empty_fn},    Builtin{"ISNULL", 1, 1, false, isnull_fn},
    Builtin{"NVL", 2, 2, false, nvl_fn},        Builtin{"BETWEEN", 3, 3, true, between_fn},
    Builtin{"INLIST", 2, 64, false, inlist_fn}, Builtin{"EVALUATE", 1, 1, false, evaluate_fn},
};

}  // namespace

std::span<const Builtin> choice_functions() {
    return kChoice;
}

}  // namespace expr
