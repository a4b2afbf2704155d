// Pictures: TRANSFORM() of texts, numbers, logicals and dates.
#include "platform/expr/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/codepage.h"
#include "platform/runtime/date_text.h"

namespace expr {

namespace {

struct Picture {
    std::string codes;  // upper case, without the "@"
    std::string template_;
    bool has(char code) const { return codes.find(code) != std::string::npos; }
};

Picture split(std::string_view picture) {
    Picture p;
    if (!picture.empty() && picture[0] == '@') {
        const size_t blank = picture.find(' ');
        p.codes = rt::upper(picture.substr(1, blank == std::string_view::npos ? blank : blank - 1));
        if (blank != std::string_view::npos) p.template_ = std::string(picture.substr(blank + 1));
    } else {
        p.template_ = std::string(picture);
    }
    return p;
}

std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string plain_text(const rt::Value& v) {
    if (v.is_null()) return ".NULL.";
    switch (v.kind()) {
        case rt::Kind::Number: {
            const double n = v.as_number();
            const int decimals = std::trunc(n) == n && v.decimals() == 0 ? 0 : v.decimals();
            return trimmed(rt::number_text(n, 400, decimals));
        }
        case rt::Kind::Logical:
            return v.as_logical() ? ".T." : ".F.";
        case rt::Kind::Binary:
            return v.as_text();
        default:
            return rt::canonical_text(v);
    }
}

bool takes_character(char32_t t) {
    return t == U'X' || t == U'9' || t == U'#' || t == U'A' || t == U'N' || t == U'Y' ||
           t == U'L' || t == U'!' || t == U'x' || t == U'a' || t == U'n' || t == U'y' || t == U'l';
}

std::string text_picture(const std::string& text, const Picture& p) {
    const std::string source = p.has('!') ? rt::upper(text) : text;
    if (p.template_.empty()) return source;
    const std::u32string in = rt::to_code_points(source);
    std::u32string out;
    size_t next = 0;
    for (char32_t t : rt::to_code_points(p.template_)) {
        if (takes_character(t)) {
            const char32_t ch = next < in.size() ? in[next] : U' ';
            ++next;
            out += t == U'!' ? rt::upper(ch) : ch;
        } else {
            out += t;
            if (!p.has('R')) ++next;
        }
    }
    return rt::from_code_points(out);
}

std::string number_picture(double n, const Picture& p) {
    const std::string& t = p.template_;
    const size_t point = t.find('.');
    const auto is_place = [](char c) { return c == '9' || c == '#'; };
    const std::string_view whole_part = std::string_view(t).substr(0, point);
    const int places =
        static_cast<int>(std::count_if(whole_part.begin(), whole_part.end(), is_place));
    int decimals = 0;
    if (point != std::string::npos)
        decimals = static_cast<int>(
            std::count_if(t.begin() + static_cast<long>(point), t.end(), is_place));

    const std::string digits_text = trimmed(rt::number_text(std::fabs(n), 400, decimals, '.'));
    const size_t dot = digits_text.find('.');
    std::string whole = digits_text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits_text.substr(dot + 1);
    const bool negative = n < 0 && digits_text.find_first_not_of("0.") != std::string::npos;
    if (places == 0 && whole == "0") whole.clear();
    if (whole.size() + (negative ? 1 : 0) > static_cast<size_t>(places))
        return std::string(t.size(), '*');

    std::string out(t.size(), ' ');
    // the whole part from right to left
    int digit = static_cast<int>(whole.size()) - 1;
    bool sign_written = !negative;
    for (int i = static_cast<int>(point == std::string::npos ? t.size() : point) - 1; i >= 0; --i) {
        const char c = t[static_cast<size_t>(i)];
        if (is_place(c)) {
            if (digit >= 0) {
                out[static_cast<size_t>(i)] = whole[static_cast<size_t>(digit--)];
            } else if (p.has('L')) {
                out[static_cast<size_t>(i)] = '0';
            } else if (!sign_written) {
                out[static_cast<size_t>(i)] = '-';
                sign_written = true;
            }
        } else if (c == ',') {
            out[static_cast<size_t>(i)] = digit >= 0 || p.has('L') ? ',' : ' ';
        } else {
            out[static_cast<size_t>(i)] = c;
        }
    }
    if (!sign_written) out[0] = '-';  // with leading zeros the sign takes the first place
    if (point != std::string::npos) {
        out[point] = '.';
        size_t f = 0;
        for (size_t i = point + 1; i < t.size(); ++i)
            out[i] = is_place(t[i]) ? (f < fraction.size() ? fraction[f++] : '0') : t[i];
    }
    return out;
}

}  // namespace

std::string transform(const rt::Value& v, std::string_view picture) {
    const Picture p = split(picture);
    std::string out;
    if (v.is_numeric() && !v.is_null()) {
        const double n = v.as_number();
        if (p.has('Z') && n == 0) {
            out = std::string(p.template_.empty() ? 0 : p.template_.size(), ' ');
        } else if (p.template_.empty()) {
            out = plain_text(v);
        } else {
            out = number_picture(n, p);
        }
        if (p.has('B')) {
            const std::string t = trimmed(out);
            out = t + std::string(out.size() - t.size(), ' ');
        }
    } else if (v.kind() == rt::Kind::Text && !v.is_null()) {
        out = text_picture(v.as_text(), p);
    } else if (v.kind() == rt::Kind::Logical && !v.is_null() && !p.template_.empty() &&
               (p.template_[0] == 'Y' || p.template_[0] == 'y')) {
        out = v.as_logical() ? "Y" : "N";
    } else {
        out = plain_text(v);
    }
    return p.has('T') ? trimmed(out) : out;
}

}  // namespace expr
