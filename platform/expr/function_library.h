// The function library: built-in functions by name, and the argument helpers
// their bodies use.
//
// A name is found by its full spelling or by an abbreviation of at least four
// letters that only one function begins with, as the language allows. Argument
// counts are checked when an expression is parsed; argument kinds when the
// function runs, each mismatch raising the function-argument error 11. Most
// functions give .NULL. when any argument is null; the others say so.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace expr {

class Evaluator;
struct Call;

struct Builtin {
    std::string_view name;  // upper case
    int min_args;
    int max_args;
    bool null_gives_null;  // any null argument makes the result .NULL.
    rt::Value (*body)(Call&);
};

// One call of a built-in, its arguments evaluated.
struct Call {
    Evaluator& evaluator;
    std::vector<rt::Value>& args;

    size_t count() const { return args.size(); }
    bool has(size_t i) const { return i < args.size(); }
    const rt::Value& arg(size_t i) const { return args[i]; }

    // Typed access; each fails with error 11 when the argument is of another kind.
    const std::string& text(size_t i) const;
    double number(size_t i) const;
    int64_t whole(size_t i) const;  // a number truncated toward zero
    bool logical(size_t i) const;
    rt::Date date(size_t i) const;          // a date, or the date of a date-time
    rt::DateTime datetime(size_t i) const;  // a date-time, or a date at midnight
};

// The library's entry for a name, or nullptr.
const Builtin* find_builtin(std::string_view name);

// Each group of functions lists its entries.
std::span<const Builtin> text_functions();
std::span<const Builtin> number_functions();
std::span<const Builtin> date_functions();
std::span<const Builtin> choice_functions();
std::span<const Builtin> table_functions();

// Results shared by the groups.
rt::Value whole_number(int64_t n);  // N with no decimals
// A text result; fails with the string-too-long error past the language's limit.
rt::Value text_result(std::string text);
inline constexpr size_t kMaxTextLength = 16777184;

}  // namespace expr
