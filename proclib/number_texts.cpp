// Zero- and blank-padded number texts.
#include "proclib/number_texts.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/settings.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

// Writes numbers into texts of a set width through rt::number_text, whose asterisks mark a number
// that does not fit, then strips blanks or zeros and pads or trims the result. Widths and decimals
// first pass through count_or, so they are bounded before a string is built from them. Text
// arguments of str_0 and str_Space skip the number writing and are only padded or cut.
constexpr int kMaxWidth = 400;

// A number argument's whole part held to 0 .. kMaxWidth; `empty` when it is
// no number or 0.
int count_or(const rt::Value& v, int empty) {
    if (!is_number(v) || v.as_number() == 0 || !std::isfinite(v.as_number())) return empty;
    // The test for 0 looks at the value before truncation, so 0.5 gives 0 here and not `empty`. -3
    // is raised to 0, and 1000 is held to 400.
    return int(std::clamp(std::trunc(v.as_number()), 0.0, double(kMaxWidth)));
}

std::string without_blanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// A text padded on the left to the width, or cut to it.
std::string padded(const std::string& text, int width, char pad) {
    const auto length = rt::char_length(text);
    if (length >= size_t(width)) return std::string(rt::substr(text, 1, size_t(width)));
    return std::string(size_t(width) - length, pad) + text;
}

}  // namespace

std::string str_0(const rt::Value& txin_ziff, const rt::Value& tnges_len,
                  const rt::Value& tndez_stell, const rt::Value& tlkomma_weg) {
    if (omitted(tnges_len)) return {};
    const int width = count_or(tnges_len, 0);
    if (is_text(txin_ziff)) return padded(txin_ziff.as_text(), width, '0');
    if (!is_number(txin_ziff)) return {};
    int decimals = count_or(tndez_stell, 0);
    double n = txin_ziff.as_number();
    if (is_true(tlkomma_weg)) {
        n *= std::pow(10.0, decimals);
        decimals = 0;
    }
    const std::string text = without_blanks(rt::number_text(n, width, decimals));
    if (text.find('*') == std::string::npos) return padded(text, width, '0');
    // Nines and comma must fill the width: 6 places with 2 decimals give 3 + 1 + 2, "999,99".
    // Without room for the comma the text is all nines, which also keeps width - decimals - 1 from
    // going below 0.
    if (decimals == 0 || decimals >= width) return std::string(size_t(width), '9');
    return std::string(size_t(width - decimals - 1), '9') + "," +
           std::string(size_t(decimals), '9');
}

std::string str_Space(const rt::Value& txin_ziff, const rt::Value& tnges_len) {
    if (omitted(txin_ziff)) return {};
    const int width = count_or(tnges_len, 1);
    if (is_text(txin_ziff)) return padded(txin_ziff.as_text(), width, ' ');
    if (!is_number(txin_ziff)) return {};
    std::string text = rt::number_text(txin_ziff.as_number(), width, 0);
    if (text.find('*') != std::string::npos) return std::string(size_t(width), '9');
    // For a text of blanks and zeros alone the search gives npos, which erases all of it.
    text.erase(0, text.find_first_not_of(" 0"));
    return padded(text, width, ' ');
}

std::string str_0Dez(const rt::Value& txin_ziff, const rt::Value& tnges_len,
                     const rt::Value& tndez_stell, const rt::Value& tnminddez) {
    if (!is_number(txin_ziff)) {
        rt::raise(rt::Fault(rt::kErrUserDefined, "Keine num. Variable an STR_0Dez übergeben"));
        return {};
    }
    const int width = count_or(tnges_len, 20);
    const int decimals = count_or(tndez_stell, 6);
    const size_t keep = size_t(count_or(tnminddez, 0));
    std::string text = without_blanks(rt::number_text(txin_ziff.as_number(), width, decimals));
    if (text.find('*') != std::string::npos) return {};
    // Only decimals are dropped: a text without the point keeps its zeros.
    const size_t point = text.find(rt::settings().point);
    if (point == std::string::npos) return text;
    // With one decimal kept, "12.500" stops at "12.5". With none kept, "3.000" shrinks to "3." and
    // the test for the point removes that too. The zero of "10" stays, because the text is by then
    // no longer than the point's position.
    while (!text.empty() && (text.back() == '0' || text.back() == rt::settings().point) &&
           (text.size() > point + 1 + keep || text.back() == rt::settings().point))
        text.pop_back();
    return text;
}

}  // namespace proclib
