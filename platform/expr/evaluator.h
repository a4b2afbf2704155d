// Evaluator: walks a syntax tree against an environment.
//
// Names resolve as the language resolves them: a bare name is a field of the
// current work area, else a variable; alias->name is a field; alias.name is a
// field of that alias, else a property of the object variable of that name;
// m.name is a variable. name(args) is a library function, else an element of
// an array variable, else a procedure, whose arguments are all passed by value.
// A probing evaluator (TYPE()) makes no procedure or method calls; the run
// fails instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/expr/environment.h"
#include "platform/expr/parser.h"
#include "platform/expr/syntax_tree.h"

namespace expr {

class Evaluator {
public:
    Evaluator(Environment& env, bool probing, int depth = 0)
        : env_(env), probing_(probing), depth_(depth) {}

    rt::Value eval(const Node& n);
    Environment& environment() const { return env_; }

    // EVALUATE(): the text parsed and evaluated one level deeper.
    rt::Value evaluate_text(std::string_view text) const;
    // TYPE(): the letter of a text's value from a probing run, "U" on failure;
    // with arrays_only, "A" for an array and "U" for anything else.
    std::string classify_text(std::string_view text, bool arrays_only) const;

    // DO name WITH args: variables named alone are passed by reference.
    rt::Value run_do(std::string_view name, const std::vector<ListItem>& with);

    // The letter TYPE() gives for a node's value: a field's own type (memo M,
    // general G, ...), else the value's.
    std::string classify(const Node& n);

    // The whole value of a property (Member or Qualified node), an array as it is.
    rt::Value property_value(const Node& n);

private:
    struct Resolved {
        rt::Value value;
        char field_type = 0;  // the table's type letter when a field was read
    };
    Resolved resolve(const Node& n);
    Resolved name(const Node& n);
    Resolved qualified(const Node& n);
    rt::Value member(const Node& n);
    rt::Value method_call(const Node& n);
    rt::Value call(const Node& n);
    const std::string* reference(const ListItem& item) const;
    rt::Value procedure(std::string_view name, rt::Arguments& args);
    rt::Value subscript(const Node& n, const rt::Value& array, size_t first);

    rt::Value logical(const Node& n);
    std::vector<rt::Value> values(const Node& n, size_t first);

    Environment& env_;
    bool probing_;
    int depth_;
};

// The object a value references; fails with 1924 naming owner otherwise.
rt::ObjectRef object_of(const rt::Value& v, std::string_view owner);
// Fails with 1734 for the property name.
[[noreturn]] void property_not_found(std::string_view name);

// The cell of an array that subscripts name (one or two, 1-based); fails with
// 232 for a value that is no array and 31 for a subscript out of range.
rt::Value& element(const rt::Value& array, const std::vector<rt::Value>& at, std::string_view name);

// TYPE()'s letter for a value (N for every number kind, X taken as L).
std::string type_letter(const rt::Value& v);
// TYPE()'s letter for a table field type.
std::string field_type_letter(char field_type);

}  // namespace expr
