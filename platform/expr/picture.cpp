// Pictures: TRANSFORM() of texts, numbers, logicals and dates.
#include "platform/expr/picture.h"

#include <cmath>

#include "platform/expr/number_picture.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/date_text.h"

namespace expr {

namespace {

Picture split(std::string_view picture) {
    Picture p;
    if (!picture.empty() && picture[0] == '@') {
        const size_t blank = picture.find(' ');
        // For "@R 999" blank is 2, so one character is taken as the codes and 999 is the template.
        // Without a blank the count is npos, which takes all that follows the "@".
        p.codes = rt::upper(picture.substr(1, blank == std::string_view::npos ? blank : blank - 1));
        if (blank != std::string_view::npos) p.template_ = std::string(picture.substr(blank + 1));
    } else {
        p.template_ = std::string(picture);
    }
    return p;
}

// Also the fallback of transform for values that no picture applies to, which is why it must cope
// with nulls of every kind.
std::string plain_text(const rt::Value& v) {
    if (v.is_null()) return ".NULL.";
    switch (v.kind()) {
        case rt::Kind::Number: {
            const double n = v.as_number();
            const int decimals = std::trunc(n) == n && v.decimals() == 0 ? 0 : v.decimals();
            return std::string(rt::trim_blanks(rt::number_text(n, 400, decimals)));
        }
        case rt::Kind::Logical:
            return v.as_logical() ? ".T." : ".F.";
        case rt::Kind::Binary:
            return v.as_text();
        default:
            return rt::canonical_text(v);
    }
}

// The template a number's plain text fills exactly, for codes written without
// one: a place for each digit and for a sign that is written, the point where
// it stands.
Picture fitted_to(const Picture& p, std::string_view plain) {
    // -12.5 gives 999.9, whose first place stays free for the sign; with the code X it gives 99.9.
    // The places match the digits exactly, so the number cannot overflow.
    Picture fitted = p;
    for (const char c : plain) {
        if (c == '-' && p.has('X')) continue;  // " DB" stands for the sign
        fitted.template_ += (c >= '0' && c <= '9') || c == '-' ? '9' : '.';
    }
    return fitted;
}

// Z, B and T are not listed because transform carries them out itself; without one of these codes
// the plain text stands as it is.
bool changes_numbers(const Picture& p) {
    return p.codes.find_first_of("()XCEL0") != std::string::npos;
}

bool takes_character(char32_t t) {
    return t == U'X' || t == U'9' || t == U'#' || t == U'A' || t == U'N' || t == U'Y' ||
           t == U'L' || t == U'!' || t == U'x' || t == U'a' || t == U'n' || t == U'y' || t == U'l';
}

std::string text_picture(const std::string& text, const Picture& p) {
    const std::string source = p.has('!') ? rt::upper(text) : text;
    if (p.template_.empty()) return source;
    // Working in code points makes a character of several bytes fill one place and not several.
    const std::u32string in = rt::to_code_points(source);
    std::u32string out;
    size_t next = 0;
    for (char32_t t : rt::to_code_points(p.template_)) {
        if (takes_character(t)) {
            // Places beyond the end of the text become blanks, so the result has one character for
            // each in the template.
            const char32_t ch = next < in.size() ? in[next] : U' ';
            ++next;
            out += t == U'!' ? rt::upper(ch) : ch;
        } else {
            out += t;
            // Without R a literal uses up a character of the text: abcd through X-X gives a-c, and
            // with R it gives a-b.
            if (!p.has('R')) ++next;
        }
    }
    return rt::from_code_points(out);
}

// Dates and date-times in the date setting; with E day before month, in the
// setting's mark.
std::string date_picture(const rt::Value& v, const Picture& p) {
    // A copy, so that the changes for E do not reach the settings themselves.
    rt::Settings s = rt::settings();
    if (p.has('E')) {
        // The mark is fetched before date_format changes, while s still describes the user's own
        // date setting.
        s.mark = s.date_mark();
        s.date_format = rt::DateFormat::British;
    }
    if (v.kind() == rt::Kind::Date) return rt::date_text(v.as_date(), s);
    return rt::datetime_text(v.as_datetime(), s);
}

}  // namespace

std::string transform(const rt::Value& v, std::string_view picture) {
    const Picture p = split(picture);
    std::string out;
    if (v.is_numeric() && !v.is_null()) {
        const double n = v.as_number();
        // The blanks are as wide as the template; without a template the result is empty.
        if (p.has('Z') && n == 0) {
            out = std::string(p.template_.empty() ? 0 : p.template_.size(), ' ');
        } else if (p.template_.empty()) {
            out = plain_text(v);
            // The plain text serves as the model of the template here and is then replaced by the
            // formatted number.
            if (changes_numbers(p)) out = number_picture(n, fitted_to(p, out));
        } else {
            out = number_picture(n, p);
        }
        // Blanks move from the front to the end and the width stays: "  12" becomes "12  ". Fill
        // characters are not blanks and stay in front.
        if (p.has('B')) {
            const std::string t(rt::trim_blanks(out));
            out = t + std::string(out.size() - t.size(), ' ');
        }
    } else if (v.is_date_kind() && !v.is_null()) {
        out = date_picture(v, p);
    } else if (v.kind() == rt::Kind::Text && !v.is_null()) {
        out = text_picture(v.as_text(), p);
    } else if (v.kind() == rt::Kind::Logical && !v.is_null() && !p.template_.empty() &&
               (p.template_[0] == 'Y' || p.template_[0] == 'y')) {
        out = v.as_logical() ? "Y" : "N";
    } else {
        // Nulls, binaries and logicals without a Y template end here, and their template is
        // ignored.
        out = plain_text(v);
    }
    // Trimming comes last, so it also removes the blanks that Z or B produced.
    return p.has('T') ? std::string(rt::trim_blanks(out)) : out;
}

}  // namespace expr
