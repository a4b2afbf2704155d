// Type checks of values and of texts by their form.
#include "proclib/type_checks.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/object.h"
#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr size_t kMostValues = 25;

// The chain's last name is the base class, so a form of a derived class counts too.
bool is_form(const rt::Object& o) {
    const auto chain = o.class_chain();
    return !chain.empty() && rt::same_name(chain.back(), "form");
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `at` on; how many.
size_t digits_at(std::string_view s, size_t at) {
    size_t n = 0;
    while (at + n < s.size() && is_digit(s[at + n])) ++n;
    return n;
}

// A sign, digits, a point with digits, an exponent: the whole text.
bool is_number_form(std::string_view s) {
    size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    const size_t whole = digits_at(s, i);
    i += whole;
    size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        fraction = digits_at(s, i + 1);
        // A point needs digits behind it, though none before it: ".5" passes, "5." does not.
        if (fraction == 0) return false;
        i += 1 + fraction;
    }
    // Stops a lone sign, and an exponent without a number before it such as "+E5".
    if (whole + fraction == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t exponent = digits_at(s, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == s.size();
}

// "^" then year, month and day, each group ended by any non-digit, the day by
// the end or a blank or "T" before a time.
bool is_caret_date(std::string_view s) {
    if (s.empty() || s[0] != '^') return false;
    int parts[3] = {0, 0, 0};
    size_t i = 1;
    for (int k = 0; k < 3; ++k) {
        const size_t n = digits_at(s, i);
        // The limit of four digits also keeps stoi within int, so it cannot throw.
        if (n == 0 || n > 4) return false;
        parts[k] = std::stoi(std::string(s.substr(i, n)));
        i += n;
        if (k < 2) {
            // The two separators need not match: "^2024-02/29" passes. The character skipped here
            // must exist and be no digit.
            if (i >= s.size() || is_digit(s[i])) return false;
            ++i;
        }
    }
    // Whatever follows the blank or "T" is not looked at; the date alone decides.
    if (i < s.size() && s[i] != ' ' && s[i] != 'T') return false;
    return rt::Date::from_ymd(parts[0], parts[1], parts[2]).has_value();
}

// Digit groups with exactly two separators, both "." or both "/", naming a
// date in the date setting.
bool is_setting_date(std::string_view s) {
    const size_t first = digits_at(s, 0);
    // The character after the first group becomes the separator that the second group must repeat,
    // so "1.2/2024" fails, and "12.5" fails for want of a second one.
    if (first == 0 || first >= s.size() || (s[first] != '.' && s[first] != '/')) return false;
    const char separator = s[first];
    const size_t second = digits_at(s, first + 1);
    const size_t at = first + 1 + second;
    if (second == 0 || at >= s.size() || s[at] != separator) return false;
    const size_t third = digits_at(s, at + 1);
    if (third == 0 || at + 1 + third != s.size()) return false;
    // The form alone is not enough: the digits must also read as a date that is not empty.
    const auto d = rt::read_date_text(s);
    return d && !d->is_empty();
}

// Two "/" with blanks around them only.
bool is_blank_date(std::string_view s) {
    size_t slashes = 0;
    for (const char c : s) {
        if (c == '/')
            ++slashes;
        else if (c != ' ')
            return false;
    }
    return slashes == 2;
}

bool is_date_form(std::string_view s) {
    if (s.size() >= 2 && s.front() == '{' && s.back() == '}') {
        const std::string_view inner = s.substr(1, s.size() - 2);
        const size_t first = inner.find_first_not_of(' ');
        // "{}" and braces around blanks stand for the empty date, which is still a date.
        if (first == std::string_view::npos) return true;
        const std::string_view trimmed =
            inner.substr(first, inner.find_last_not_of(' ') - first + 1);
        return is_caret_date(trimmed) || is_setting_date(trimmed) || is_blank_date(inner);
    }
    return is_caret_date(s) || is_setting_date(s) || is_blank_date(s);
}

}  // namespace

bool is_object(const rt::Value& tovar) {
    return tovar.kind() == rt::Kind::Object && !tovar.is_null();
}

bool FormIsObject() {
    const ui::Form* active = ui::main_window().active_form();
    // A released form can still be the active one, so it is ruled out before its class is read.
    return active && !active->released() && is_form(*active);
}

bool FormIsObject(const rt::Value& toobject) {
    // is_object has to come first: it keeps nulls and other kinds from being dereferenced as an
    // object.
    return is_object(toobject) && is_form(*toobject.as_object());
}

std::string StringType(const rt::Value& p1cstring) {
    if (!is_text(p1cstring)) return std::string(1, p1cstring.type_letter());
    // The length is given because the set holds a zero byte, at which a plain literal would end.
    static constexpr std::string_view kStripped(" \t\n\v\f\r\0\x1a", 8);
    const std::string& text = p1cstring.as_text();
    const size_t first = text.find_first_not_of(kStripped);
    if (first == std::string::npos) return "C";
    // Upper case lets the comparisons below take ".t." and "1e5" as well.
    const std::string s = rt::upper(
        std::string_view(text).substr(first, text.find_last_not_of(kStripped) - first + 1));
    // s holds at least one character here, as a text of stripped characters alone has already
    // returned "C". The first character settles letters and "$" before the longer form checks run.
    const char c = s[0];
    if ((c >= 'A' && c <= 'Z') || c == '_') return "C";
    if (c == '$') return is_number_form(std::string_view(s).substr(1)) ? "Y" : "C";
    // A point at both ends can only mean a logical, so ".5." is "C". A single "." passes on and
    // ends as "C" too.
    if (c == '.' && s.size() > 1 && s.back() == '.')
        return s == ".T." || s == ".F." || s == ".TRUE." || s == ".FALSE." ? "L" : "C";
    if (is_date_form(s)) return "D";
    if (is_number_form(s)) {
        // The value decides, not the spelling: "12.00" and "1.5E1" are "I", "12.5" is "N". A
        // number too large for a double, such as "1E999", becomes infinite and gives "N".
        const double n = std::strtod(s.c_str(), nullptr);
        return std::isfinite(n) && std::trunc(n) == n ? "I" : "N";
    }
    return "C";
}

bool isfloat(const rt::Value& tnvalue) {
    if (!is_number(tnvalue)) return false;
    // The carried decimals count, not the value: 5 with two decimals is written "5.00" and gives
    // true. The point is looked up in the settings, as it need not be ".".
    return rt::number_text(tnvalue.as_number(), 20, tnvalue.decimals())
               .find(rt::settings().point) != std::string::npos;
}

std::string getalias(const rt::Value& lcfield) {
    if (!is_text(lcfield)) return {};
    const std::string& text = lcfield.as_text();
    // Without a point find gives npos, and substr then takes the whole text.
    return text.substr(0, text.find('.'));
}

rt::Value listpt(const rt::Value& num, const std::vector<rt::Value>& values) {
    const size_t count = std::min(values.size(), kMostValues);
    // Position 2.9 counts as 2 and 0.9 as 0. The range is checked while n is still a double, so a
    // negative or huge number is never cast to an index.
    const double n = is_number(num) ? std::trunc(num.as_number()) : 0;
    if (n >= 1 && n <= double(count)) return values[size_t(n) - 1];
    // From here no value was picked, and the first one alone sets the type: position 4 of "a" and
    // "b" gives the empty text.
    if (values.empty() || values[0].kind() == rt::Kind::Logical) return rt::Value(false);
    if (values[0].is_numeric()) return rt::Value(0.0, 0);
    return rt::Value("");
}

}  // namespace proclib
