// Function library: lookup by name or abbreviation, and the argument helpers.
#include "platform/expr/function_library.h"

#include <cmath>
#include <map>

#include "platform/expr/failure.h"
#include "platform/runtime/codepage.h"

namespace expr {

namespace {

// Shortest abbreviation the language accepts for a function name.
constexpr size_t kMinAbbreviation = 4;

using Index = std::map<std::string, const Builtin*, std::less<>>;

// Built on the first lookup and kept for the life of the program. The map stores pointers to the
// groups' entries, so the arrays behind the spans must live as long. If two groups list the same
// name, emplace() keeps the earlier one.
const Index& index() {
    static const Index all = [] {
        Index m;
        for (const auto& group : {text_functions(), number_functions(), date_functions(),
                                  choice_functions(), table_functions()})
            for (const Builtin& b : group) m.emplace(std::string(b.name), &b);
        return m;
    }();
    return all;
}

[[noreturn]] void bad_argument() {
    fail(rt::kErrInvalidArgument);
}

}  // namespace

const Builtin* find_builtin(std::string_view name) {
    const std::string key = rt::upper(name);
    const Index& all = index();
    const auto exact = all.find(key);
    // An exact match wins before abbreviations are considered, so DATE is found although DATETIME
    // also begins with it.
    if (exact != all.end()) return exact->second;
    if (key.size() < kMinAbbreviation) return nullptr;
    // In sorted order the names that begin with the key stand side by side, starting at
    // lower_bound(). Looking at one further entry is therefore enough to detect an ambiguity.
    auto it = all.lower_bound(key);
    if (it == all.end() || !it->first.starts_with(key)) return nullptr;
    const Builtin* found = it->second;
    ++it;
    if (it != all.end() && it->first.starts_with(key)) return nullptr;  // ambiguous
    return found;
}

const std::string& Call::text(size_t i) const {
    const rt::Value& v = args[i];
    if (v.kind() != rt::Kind::Text && v.kind() != rt::Kind::Binary) bad_argument();
    return v.as_text();
}

double Call::number(size_t i) const {
    if (!args[i].is_numeric()) bad_argument();
    return args[i].as_number();
}

int64_t Call::whole(size_t i) const {
    const double n = std::trunc(number(i));
    // The limit keeps the cast within the range of int64_t, and the negated comparison also
    // refuses NaN. An argument of -2.7 gives -2.
    if (!(std::fabs(n) < 9e18)) bad_argument();
    return static_cast<int64_t>(n);
}

bool Call::logical(size_t i) const {
    if (args[i].kind() != rt::Kind::Logical) bad_argument();
    return args[i].as_logical();
}

rt::Date Call::date(size_t i) const {
    const rt::Value& v = args[i];
    if (v.kind() == rt::Kind::Date) return v.as_date();
    if (v.kind() == rt::Kind::DateTime) return v.as_datetime().date();
    bad_argument();
}

rt::DateTime Call::datetime(size_t i) const {
    const rt::Value& v = args[i];
    if (v.kind() == rt::Kind::DateTime) return v.as_datetime();
    if (v.kind() == rt::Kind::Date) return rt::DateTime::from_date(v.as_date());
    bad_argument();
}

rt::Value whole_number(int64_t n) {
    return rt::Value(static_cast<double>(n), 0);
}

rt::Value text_result(std::string text) {
    // A character takes at least one byte, so a text within the limit in bytes is also within it
    // in characters. The characters are counted only when the byte size exceeds the limit.
    if (text.size() > kMaxTextLength && rt::char_length(text) > kMaxTextLength)
        fail(rt::kErrStringTooLong, {}, "String is too long to fit.");
    return rt::Value(std::move(text));
}

}  // namespace expr
