// Text helpers.
#include "proclib/text_helpers.h"

#include <algorithm>

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/ui/metrics.h"
#include "proclib/arguments.h"
#include "proclib/text_pieces.h"

namespace proclib {

namespace {

// TextBreite divides the measured run by this number, so any rounding in the total shrinks to a
// thousandth of it per text.
constexpr int kMeasuredCopies = 1000;

// Padded on the right with blanks to the width, or cut to it.
std::string padded(const std::string& s, size_t width) {
    // Counts characters rather than bytes, so a character of several bytes still fills one place.
    const size_t length = rt::char_length(s);
    if (length >= width) return std::string(rt::substr(s, 1, width));
    return s + std::string(width - length, ' ');
}

// Rank of a character in the application page; those it cannot hold come last.
int rank(char32_t c) {
    // One-byte page codes stay below 256; adding the code point keeps the characters outside the
    // page in order among themselves.
    const auto code = rt::asc(rt::from_code_points(std::u32string(1, c)));
    return code ? int(*code) : 256 + int(c);
}

}  // namespace

std::string dgnform(const rt::Value& tdgnnr, const rt::Value& tlall, const rt::Value& tnlen) {
    const int64_t width = whole_or(tnlen, 0);
    const bool has_width = width > 0;
    std::string code = text_or_empty(tdgnnr);
    std::erase(code, '.');
    if (trimmed(code).empty()) return has_width ? std::string(size_t(width), ' ') : std::string();
    std::erase_if(
        code, [](char c) { return std::string_view(":,*!+").find(c) != std::string_view::npos; });
    code = rt::upper(trimmed(code));
    // "s72.011a" arrives here as "S72011A": the suffix is "1A", the first five "S7201" become
    // "S72.01", and tlall gives "S72.01 1A".
    const size_t length = rt::char_length(code);
    const std::string suffix = length > 5 ? std::string(rt::substr(code, length - 1)) : "";
    // The cut can end on an inner blank, which has to go before the length decides about the
    // point; a code of three or fewer characters gets none.
    code = trimmed(std::string(rt::substr(code, 1, 5)));
    if (rt::char_length(code) > 3)
        code = std::string(rt::substr(code, 1, 3)) + "." + std::string(rt::substr(code, 4));
    if (is_true(tlall)) {
        // A code with its point has at most six characters, so 7 leaves a blank before the suffix,
        // which starts in column 8. tnlen has no say here.
        if (!suffix.empty()) return padded(code, 7) + suffix;
        return padded(code, has_width ? size_t(width) : 9);
    }
    return has_width ? padded(code, size_t(width)) : code;
}

std::string RSTR_0(const rt::Value& tcstring, const rt::Value& tccharlist,
                   const rt::Value& tlcasesens) {
    const std::string text = text_or_empty(tcstring);
    const std::string list = text_or_empty(tccharlist);
    // Trailing blanks stay in this branch: "00 12 " gives "12 ". A text of zeros and blanks alone
    // finds npos, which min turns into the size, as substr throws beyond it.
    if (list.empty()) return text.substr(std::min(text.find_first_not_of("0 "), text.size()));
    const bool exact = is_true(tlcasesens);
    const std::u32string chars = rt::to_code_points(exact ? list : rt::upper(list));
    // Only the outer blanks go first. A blank behind a stripped character stays unless the list
    // holds one: "xx 12" with "x" gives " 12".
    const std::u32string rest = rt::to_code_points(trimmed(text));
    size_t i = 0;
    while (i < rest.size() &&
           chars.find(exact ? rest[i] : rt::upper(rest[i])) != std::u32string::npos)
        ++i;
    return rt::from_code_points(rest.substr(i));
}

std::string rev_STR(const rt::Value& tcstring) {
    // Reversed as code points, since turning the bytes round would tear characters of several
    // bytes apart.
    std::u32string chars = rt::to_code_points(text_or_empty(tcstring));
    std::reverse(chars.begin(), chars.end());
    return rt::from_code_points(chars);
}

std::string DropLastChar(const rt::Value& tcstring) {
    if (!is_text(tcstring)) {
        rt::raise(rt::Fault(rt::kErrInvalidArgument));
        return {};
    }
    const std::string& text = tcstring.as_text();
    const size_t length = rt::char_length(text);
    // An empty text comes back as it is; length - 1 would wrap round to a huge count.
    return length == 0 ? text : std::string(rt::substr(text, 1, length - 1));
}

std::string JMaxChr(const rt::Value& tcstr) {
    // Starting from the blank also gives an empty text, or one of control characters, a result of
    // one blank.
    char32_t greatest = U' ';
    for (const char32_t c : rt::to_code_points(text_or_empty(tcstr)))
        if (rank(c) > rank(greatest)) greatest = c;
    return rt::from_code_points(std::u32string(1, greatest));
}

std::string EnfLeer(const rt::Value& tcstring) {
    std::string out = text_or_empty(tcstring);
    // The test holds for two blanks only, so other doubled characters stay: "aa  b" becomes "aa
    // b".
    out.erase(
        std::unique(out.begin(), out.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        out.end());
    return out;
}

double TextBreite(const rt::Value& tctext, const rt::Value& tcfont, const rt::Value& tnfontsize) {
    const std::string text = text_or_empty(tctext);
    if (text.empty()) return 0;
    std::string copies;
    copies.reserve(text.size() * kMeasuredCopies);
    for (int i = 0; i < kMeasuredCopies; ++i) copies += text;
    const ui::FontDesc font{text_or_empty(tcfont),
                            is_number(tnfontsize) ? tnfontsize.as_number() : ui::FontDesc{}.size};
    return ui::text_width(copies, font) / kMeasuredCopies;
}

}  // namespace proclib
