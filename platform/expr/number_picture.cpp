// Numbers through a template: digits, fill places, marks, sign and codes.
#include "platform/expr/number_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/settings.h"

namespace expr {

namespace {

// Both fill characters count as digit places, and the whole-part loop also asks this to decide
// what a free place or a blanked separator shows.
bool is_fill(char c) {
    return c == '$' || c == '*';
}

bool is_place(char c) {
    return c == '9' || c == '#' || is_fill(c);
}

int places_in(std::string_view t) {
    return static_cast<int>(std::count_if(t.begin(), t.end(), is_place));
}

}  // namespace

std::string number_picture(double n, const Picture& p) {
    const std::string& t = p.template_;
    const bool european = p.has('E');
    const char point_mark = european ? ',' : rt::settings().point;
    const char separator_mark = european ? '.' : rt::settings().separator;
    const size_t point = t.find('.');
    const size_t whole_end = point == std::string::npos ? t.size() : point;
    const int decimals =
        point == std::string::npos ? 0 : places_in(std::string_view(t).substr(point));

    std::string digits_text = rt::number_text(std::fabs(n), 400, decimals, '.');
    digits_text.erase(0, digits_text.find_first_not_of(' '));
    const size_t dot = digits_text.find('.');
    std::string whole = digits_text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits_text.substr(dot + 1);
    // The sign and the DB and CR marks go by the digits shown: -0.001 with two decimals leaves
    // zeros alone and so counts as neither negative nor positive.
    const bool shown_nonzero = digits_text.find_first_not_of("0.") != std::string::npos;
    const bool negative = n < 0 && shown_nonzero;
    const bool parentheses = negative && !p.has('X') && (p.has('(') || p.has(')'));
    const bool sign_shown = negative && !p.has('X');
    // A template such as .99 has no place for the 0 of 0.50; without this the leftover digit would
    // count as an overflow.
    if (places_in(std::string_view(t).substr(0, whole_end)) == 0 && whole == "0") whole.clear();
    const std::string overflow(t.size(), '*');

    // The whole part from right to left; the places the digits leave free.
    std::string out(t.size(), ' ');
    int digit = static_cast<int>(whole.size()) - 1;
    size_t nearest_free = std::string::npos, leftmost_free = std::string::npos;
    for (size_t i = whole_end; i-- > 0;) {
        const char c = t[i];
        const bool used = digit >= 0;
        if (is_place(c)) {
            if (used) {
                out[i] = whole[static_cast<size_t>(digit--)];
                continue;
            }
            out[i] = p.zero_filled() ? '0' : is_fill(c) ? c : ' ';
        } else if (c == ',') {
            // A separator stays only while digits remain to its left or zeros fill the field: 1234
            // through 9,999 gives 1,234, but 12 leaves it blank.
            if (used || p.zero_filled()) {
                out[i] = separator_mark;
                continue;
            }
            // The blanked separator repeats the fill on its left, so 5 through *,**9 gives ****5
            // without a gap.
            out[i] = i > 0 && is_fill(t[i - 1]) ? t[i - 1] : ' ';
        } else {
            out[i] = c;
            continue;
        }
        // Literals and shown separators have gone on by now, so the sign cannot land on them. For
        // -12 through 9999 nearest_free is 1 and leftmost_free is 0.
        if (nearest_free == std::string::npos) nearest_free = i;
        leftmost_free = i;
    }
    // Digits left over do not fit: 1234 through 999 gives ***.
    if (digit >= 0) return overflow;
    if (sign_shown) {
        const size_t at =
            p.zero_filled() || (parentheses && p.has('(')) ? leftmost_free : nearest_free;
        // The sign needs a free position of its own, so -12 through 99 gives **.
        if (at == std::string::npos) return overflow;
        out[at] = parentheses ? '(' : '-';
    }
    if (point != std::string::npos) {
        out[point] = point_mark;
        size_t f = 0;
        for (size_t i = point + 1; i < t.size(); ++i)
            out[i] = is_place(t[i]) ? (f < fraction.size() ? fraction[f++] : '0') : t[i];
    }
    // These marks are added after the template, so the result can be longer than t.
    if (parentheses) out += ')';
    if (negative && p.has('X')) out += " DB";
    if (n > 0 && shown_nonzero && p.has('C')) out += " CR";
    return out;
}

}  // namespace expr
