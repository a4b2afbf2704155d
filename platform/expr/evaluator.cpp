// Evaluator: name resolution, calls and the lazy operators.
#include "platform/expr/evaluator.h"

#include <cmath>
#include <utility>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/expr/operators.h"
#include "platform/expr/parser.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variables.h"

namespace expr {

namespace {

// Nested EVALUATE() and TYPE() beyond this depth fail, so a text that
// evaluates itself cannot exhaust the stack.
constexpr int kMaxNesting = 32;

std::string upper_name(std::string_view name) {
    return rt::upper(name);
}

// The environment's calls hand back either a value or a fault. Throwing the fault as a Failure
// makes it unwind the evaluation exactly as the evaluator's own faults do.
rt::Value outcome(Outcome r) {
    if (auto* f = std::get_if<rt::Fault>(&r)) throw Failure{std::move(*f)};
    return std::get<rt::Value>(std::move(r));
}

rt::Value property(const rt::Value& object, std::string_view owner, std::string_view name) {
    const rt::ObjectRef o = object_of(object, owner);
    if (!o->has_property(name)) property_not_found(name);
    return o->get_property(name);
}

// An array in an expression stands for its first element.
rt::Value first_if_array(rt::Value&& v) {
    // A null array has no cell to read, so it is returned as it is.
    if (v.kind() != rt::Kind::Array || v.is_null()) return std::move(v);
    return v.as_array()->at(1);
}

[[noreturn]] void no_calls_while_probing() {
    fail(rt::kErrInvalidArgument, {}, "Calls are not made while an expression is classified.");
}

}  // namespace

// Operands recurse through here, and a fault anywhere below leaves as an exception, so no partial
// result is used. Names and members are reduced to single values, which is what operators and
// functions work on. Code that needs the whole array or the field type goes through resolve() or
// property_value() instead.
rt::Value Evaluator::eval(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Literal:
            return n.value;
        case Node::Kind::Name:
        case Node::Kind::Variable:
        case Node::Kind::Qualified:
        case Node::Kind::AliasField:
            return first_if_array(resolve(n).value);
        case Node::Kind::Member:
            return first_if_array(member(n));
        case Node::Kind::MethodCall:
            return method_call(n);
        case Node::Kind::Call:
            return call(n);
        case Node::Kind::Subscript: {
            const auto v = env_.variable(n.name);
            if (!v) fail(rt::kErrVariableNotFound, upper_name(n.name));
            return subscript(n, *v, 0);
        }
        case Node::Kind::Element:
            // The first argument yields the array itself, so the subscripts start at 1. eval()
            // would already have reduced the array to its first element.
            return subscript(n, property_value(*n.args[0]), 1);
        case Node::Kind::Iif: {
            const rt::Value c = eval(*n.args[0]);
            if (c.kind() != rt::Kind::Logical && c.kind() != rt::Kind::Null)
                fail(rt::kErrInvalidArgument, "IIF");
            // A null condition counts as false, so IIF(.NULL., 1, 2) gives 2. The other branch may
            // hold something that would fail or make a call, and it is left alone.
            const bool yes = !c.is_null() && c.as_logical();
            return eval(*n.args[yes ? 1 : 2]);
        }
        case Node::Kind::Unary:
            return apply_unary(n.op, eval(*n.args[0]));
        case Node::Kind::Binary:
            if (n.op == Op::And || n.op == Op::Or) return logical(n);
            {
                // The left operand gets its own statement because C++ does not fix the order in
                // which function arguments are evaluated. Faults and calls on the left must come
                // first.
                const rt::Value a = eval(*n.args[0]);
                return apply_binary(n.op, a, eval(*n.args[1]));
            }
    }
    return {};
}

// AND and OR stop as soon as the left side decides; .NULL. decides nothing.
rt::Value Evaluator::logical(const Node& n) {
    const bool is_and = n.op == Op::And;
    const auto left = truth(eval(*n.args[0]));
    // The deciding value is false for AND and true for OR, which in both cases is the one that
    // differs from is_and. The right side of .F. AND x may therefore be something that would fail.
    if (left && *left != is_and) return rt::Value(*left);
    const auto right = truth(eval(*n.args[1]));
    // The right side can still decide after a null: .NULL. AND .F. is .F. and .NULL. OR .T. is
    // .T., while .NULL. AND .T. falls through to the null below.
    if (right && *right != is_and) return rt::Value(*right);
    if (left && right) return rt::Value(is_and);
    return rt::Value::null(rt::Kind::Logical);
}

// Unlike eval(), this keeps a name's or member's array whole and passes on the type letter of a
// field, since classification needs both. Other node kinds go through eval() and carry no field
// type.
Evaluator::Resolved Evaluator::resolve(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Name:
            return name(n);
        case Node::Kind::Variable: {
            auto v = env_.variable(n.name);
            if (!v) fail(rt::kErrVariableNotFound, upper_name(n.name));
            return {std::move(*v)};
        }
        case Node::Kind::Qualified:
            return qualified(n);
        case Node::Kind::AliasField: {
            // Testing the area first separates an unknown alias from an unknown field of a known
            // alias; each fails with its own error.
            if (!env_.area(AreaRef{0, n.alias})) fail(rt::kErrAliasNotFound, upper_name(n.alias));
            auto f = env_.field(n.alias, n.name);
            if (!f) fail(rt::kErrVariableNotFound, upper_name(n.name));
            return {std::move(f->value), f->type};
        }
        case Node::Kind::Member:
            return {member(n)};
        default:
            return {eval(n)};
    }
}

Evaluator::Resolved Evaluator::name(const Node& n) {
    if (auto f = env_.field({}, n.name)) return {std::move(f->value), f->type};
    if (auto v = env_.variable(n.name)) return {std::move(*v)};
    fail(rt::kErrVariableNotFound, upper_name(n.name));
}

Evaluator::Resolved Evaluator::qualified(const Node& n) {
    // An existing work area claims the name completely: if it lacks the field, the lookup fails
    // even when an object variable of the same name has such a property.
    if (env_.area(AreaRef{0, n.alias})) {
        auto f = env_.field(n.alias, n.name);
        if (!f) fail(rt::kErrVariableNotFound, upper_name(n.name));
        return {std::move(f->value), f->type};
    }
    if (auto v = env_.variable(n.alias)) return {property(*v, n.alias, n.name)};
    fail(rt::kErrAliasNotFound, upper_name(n.alias));
}

rt::Value Evaluator::member(const Node& n) {
    return property(eval(*n.args[0]), n.args[0]->name, n.name);
}

rt::Value Evaluator::method_call(const Node& n) {
    const rt::ObjectRef o = object_of(eval(*n.args[0]), n.args[0]->name);
    std::vector<rt::Value> args = values(n, 1);
    // The object and the arguments have been evaluated by now, so their own faults are reported
    // before this one.
    if (probing_) no_calls_while_probing();
    return outcome(env_.call_method(o, n.name, args));
}

rt::Value Evaluator::call(const Node& n) {
    if (n.builtin) {
        std::vector<rt::Value> args = values(n, 0);
        // Every argument is evaluated before this test, so a fault in a later argument wins over a
        // null in an earlier one.
        if (n.builtin->null_gives_null)
            for (const rt::Value& a : args)
                if (a.is_null()) return rt::Value::null();
        Call c{*this, args};
        return n.builtin->body(c);
    }
    // An array variable hides a procedure of the same name; a variable of another kind does not.
    if (auto v = env_.variable(n.name); v && v->kind() == rt::Kind::Array)
        return subscript(n, *v, 0);
    rt::Arguments args(values(n, 0));
    return procedure(n.name, args);
}

rt::Value Evaluator::run_do(std::string_view name, const std::vector<ListItem>& with) {
    rt::Arguments args;
    for (const ListItem& item : with) {
        // reference() returns a name only when the store holds that variable, so the result of
        // get() is dereferenced without a further test. An item such as x + 1 is evaluated and
        // added as a value.
        if (const std::string* variable = reference(item))
            args.add_reference(*variable, *rt::variables().get(*variable));
        else
            args.add(eval(*item.node));
    }
    return procedure(name, args);
}

// A variable of the store named alone; a field of that name is read by value.
const std::string* Evaluator::reference(const ListItem& item) const {
    const Node& n = *item.node;
    if (!item.name_alone) return nullptr;
    if (n.kind == Node::Kind::Name && env_.field({}, n.name)) return nullptr;
    // The pointer leads into the node, so it is valid only while the parsed list lives.
    return rt::variables().exists(n.name) ? &n.name : nullptr;
}

rt::Value Evaluator::procedure(std::string_view name, rt::Arguments& args) {
    if (probing_) no_calls_while_probing();
    return outcome(env_.call_procedure(name, args));
}

rt::Value Evaluator::subscript(const Node& n, const rt::Value& array, size_t first) {
    return element(array, values(n, first), n.name);
}

// The whole value of a property, an array as it is.
rt::Value Evaluator::property_value(const Node& n) {
    // Any node that is not a Member is taken as Qualified without a check, so callers must pass
    // one of the two.
    if (n.kind == Node::Kind::Member) return member(n);
    return qualified(n).value;
}

rt::ObjectRef object_of(const rt::Value& v, std::string_view owner) {
    const rt::ObjectRef o = v.kind() == rt::Kind::Object ? v.as_object() : nullptr;
    if (!o) fail(rt::kErrNotAnObject, upper_name(owner), upper_name(owner) + " is not an object.");
    return o;
}

void property_not_found(std::string_view name) {
    fail(rt::kErrPropertyNotFound, upper_name(name),
         "Property " + upper_name(name) + " is not found.");
}

// The result refers to the array's own cell: writing through it changes the array, and it must not
// outlive that array.
rt::Value& element(const rt::Value& array, const std::vector<rt::Value>& at,
                   std::string_view name) {
    if (array.kind() != rt::Kind::Array || array.is_null())
        fail(rt::kErrNotAnArray, upper_name(name));
    rt::Array& a = *array.as_array();
    if (at.empty() || at.size() > 2) fail(rt::kErrInvalidSubscript);
    size_t index[2] = {0, 1};
    for (size_t i = 0; i < at.size(); ++i) {
        if (!at[i].is_numeric() || at[i].is_null()) fail(rt::kErrInvalidSubscript);
        const double d = std::trunc(at[i].as_number());
        // The negated form also refuses NaN, for which both comparisons are false. It has to
        // precede the cast, because converting an out-of-range double to an integer is undefined.
        // A subscript of 2.9 is 2 by now; 0.5 is 0 and fails.
        if (!(d >= 1 && d <= 4e9)) fail(rt::kErrInvalidSubscript);
        index[i] = static_cast<size_t>(d);
    }
    if (at.size() == 1) {
        // A single subscript runs over all cells, even in a two-dimensional array, so the limit is
        // count() and not rows().
        if (index[0] > a.count()) fail(rt::kErrInvalidSubscript);
        return a.at(index[0]);
    }
    // A one-dimensional array is treated as having one column: subscripts (3, 1) reach cell 3, and
    // (3, 2) fails.
    const size_t cols = a.two_dimensional() ? a.cols() : 1;
    if (index[0] > a.rows() || index[1] > cols) fail(rt::kErrInvalidSubscript);
    return a.two_dimensional() ? a.at(index[0], index[1]) : a.at(index[0]);
}

std::vector<rt::Value> Evaluator::values(const Node& n, size_t first) {
    std::vector<rt::Value> out;
    // Without min() the unsigned subtraction would wrap to a huge size if first exceeded the
    // number of arguments.
    out.reserve(n.args.size() - std::min(first, n.args.size()));
    for (size_t i = first; i < n.args.size(); ++i) out.push_back(eval(*n.args[i]));
    return out;
}

rt::Value Evaluator::evaluate_text(std::string_view text) const {
    if (depth_ >= kMaxNesting) fail(rt::kErrSyntax, {}, "Expression is too complex.");
    const NodePtr tree = parse_tree(text);
    // The nested evaluator inherits the probing state, so EVALUATE() inside TYPE() makes no calls
    // either.
    return Evaluator(env_, probing_, depth_ + 1).eval(*tree);
}

std::string Evaluator::classify_text(std::string_view text, bool arrays_only) const {
    try {
        if (depth_ >= kMaxNesting) return "U";
        const NodePtr tree = parse_tree(text);
        Evaluator probe(env_, true, depth_ + 1);
        if (arrays_only) {
            // resolve() is needed here because eval() would replace a named array by its first
            // element, and no such array would ever answer "A".
            const rt::Value v = probe.resolve(*tree).value;
            return v.kind() == rt::Kind::Array && !v.is_null() ? "A" : "U";
        }
        return probe.classify(*tree);
    } catch (const Failure&) {
        return "U";
    }
}

std::string Evaluator::classify(const Node& n) {
    Resolved r = resolve(n);
    // The field's letter comes first because the value's kind alone cannot tell a memo field from
    // another text.
    if (r.field_type) return field_type_letter(r.field_type);
    return type_letter(first_if_array(std::move(r.value)));
}

std::string type_letter(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Kind::Null:
        case rt::Kind::Logical:
            return "L";
        case rt::Kind::Number:
        case rt::Kind::Integer:
            return "N";
        case rt::Kind::Currency:
            return "Y";
        case rt::Kind::Text:
            return "C";
        case rt::Kind::Binary:
            return "Q";
        case rt::Kind::Date:
            return "D";
        case rt::Kind::DateTime:
            return "T";
        case rt::Kind::Object:
            return "O";
        case rt::Kind::Array:
            return "A";
    }
    return "U";
}

std::string field_type_letter(char field_type) {
    switch (field_type) {
        case 'V':
            return "C";
        case 'F':
        case 'B':
        case 'I':
            return "N";
        default:
            return std::string(1, field_type);
    }
}

}  // namespace expr
