// Table-state functions: DELETED, RECNO, RECCOUNT, EOF, BOF, FOUND, ALIAS,
// USED, FIELD and SELECT, answered by the environment's work areas.
//
// A work area argument is a number or an alias. An alias that is not in use
// raises alias not found (13); an area number without a table gives the
// neutral answer (.F., 0 or the empty text), as the current area does.
#include <array>

#include "platform/expr/evaluator.h"
#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/runtime/codepage.h"

namespace expr {

namespace {

AreaRef area_arg(const Call& c, size_t i) {
    if (!c.has(i)) return {};
    if (c.arg(i).is_numeric()) {
        const int64_t n = c.whole(i);
        if (n < 0 || n > 32767) fail(rt::kErrInvalidArgument);
        return AreaRef{static_cast<int>(n), {}};
    }
    return AreaRef{0, c.text(i)};
}

// The state of the area the argument at i names; nullopt for an empty area.
std::optional<AreaState> state(const Call& c, size_t i) {
    const AreaRef which = area_arg(c, i);
    auto s = c.evaluator.environment().area(which);
    if (!s && !which.alias.empty()) fail(rt::kErrAliasNotFound, rt::upper(which.alias));
    return s;
}

rt::Value deleted_fn(Call& c) {
    const auto s = state(c, 0);
    return rt::Value(s && s->deleted);
}

rt::Value recno_fn(Call& c) {
    const auto s = state(c, 0);
    return whole_number(s ? s->recno : 0);
}

rt::Value reccount_fn(Call& c) {
    const auto s = state(c, 0);
    return whole_number(s ? s->reccount : 0);
}

rt::Value eof_fn(Call& c) {
    const auto s = state(c, 0);
    return rt::Value(s && s->eof);
}

rt::Value bof_fn(Call& c) {
    const auto s = state(c, 0);
    return rt::Value(s && s->bof);
}

rt::Value found_fn(Call& c) {
    const auto s = state(c, 0);
    return rt::Value(s && s->found);
}

rt::Value alias_fn(Call& c) {
    const auto s = c.evaluator.environment().area(area_arg(c, 0));
    return rt::Value(s ? rt::upper(s->alias) : std::string());
}

rt::Value used_fn(Call& c) {
    return rt::Value(c.evaluator.environment().area(area_arg(c, 0)).has_value());
}

rt::Value field_fn(Call& c) {
    const int64_t n = c.whole(0);
    if (n < 1 || n > 65535) return rt::Value(std::string());
    const AreaRef which = area_arg(c, 1);
    return rt::Value(rt::upper(c.evaluator.environment().field_name(which, static_cast<int>(n))));
}

// SELECT(): the current area; SELECT(0) the lowest free one, SELECT(1) the
// highest free one; SELECT(alias) the alias's area or 0.
rt::Value select_fn(Call& c) {
    const Environment& env = c.evaluator.environment();
    if (!c.has(0)) return whole_number(env.current_area());
    if (c.arg(0).is_numeric()) {
        const int64_t n = c.whole(0);
        if (n != 0 && n != 1) fail(rt::kErrInvalidArgument);
        return whole_number(env.free_area(n == 1));
    }
    const auto s = env.area(AreaRef{0, c.text(0)});
    return whole_number(s ? s->number : 0);
}

constexpr std::array kTable{
    Builtin{"DELETED", 0, 1, true, deleted_fn},   Builtin{"RECNO", 0, 1, true, recno_fn},
    Builtin{"RECCOUNT", 0, 1, true, reccount_fn}, Builtin{"EOF", 0, 1, true, eof_fn},
    Builtin{"BOF", 0, 1, true, bof_fn},           Builtin{"FOUND", 0, 1, true, found_fn},
    Builtin{"ALIAS", 0, 1, true, alias_fn},       Builtin{"USED", 0, 1, true, used_fn},
    Builtin{"FIELD", 1, 2, true, field_fn},       Builtin{"SELECT", 0, 1, true, select_fn},
};

}  // namespace

std::span<const Builtin> table_functions() {
    return kTable;
}

}  // namespace expr
