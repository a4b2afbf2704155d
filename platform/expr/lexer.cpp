// Lexer: expression text to tokens, literals read into values.
#include "platform/expr/lexer.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/expr/failure.h"
#include "platform/runtime/case_blind.h"

namespace expr {

namespace {

// Turns expression text into a list of lexemes, each holding its token, its start offset and, for
// literals, the finished value. tokenize makes one pass from left to right, and each branch moves
// the index behind what it consumed. Helpers read dates, numbers and dotted words; the previous
// token settles characters that have two meanings, such as an opening bracket. Malformed input
// ends the pass through fail. Bytes from 0x80 up count as letters here, so names in other
// alphabets pass without being decoded.
bool is_name_start(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || u >= 0x80;
}

bool is_name_char(char c) {
    return is_name_start(c) || std::isdigit(static_cast<unsigned char>(c));
}

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

[[noreturn]] void syntax_error(const char* why) {
    fail(rt::kErrSyntax, {}, std::string("Syntax error: ") + why + ".");
}

// Reads digits at s[i..] as a number of at most max_digits; nullopt when none.
std::optional<int> read_int(std::string_view s, size_t& i, size_t max_digits) {
    const size_t start = i;
    // The digit limit also bounds the value; callers ask for at most 4 digits, so n cannot
    // overflow.
    int n = 0;
    while (i < s.size() && is_digit(s[i]) && i - start < max_digits) n = n * 10 + (s[i++] - '0');
    if (i == start) return std::nullopt;
    return n;
}

void skip_blanks(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// The inside of {…}: blank for the empty date, "/:" or ":" for the empty
// date-time, else ^yyyy-mm-dd with an optional time hh[:mm[:ss]] [AM|PM].
rt::Value date_literal(std::string_view body) {
    size_t i = 0;
    skip_blanks(body, i);
    std::string_view rest = body.substr(i);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.empty()) return rt::Date();
    if (rest == "/:" || rest == ":" || rest == "/ :") return rt::DateTime();
    if (rest[0] != '^') syntax_error("only strict date literals {^yyyy-mm-dd} are read");
    // From here on i indexes rest, not body, and starts behind the caret.
    i = 1;
    // Consumes exactly one allowed character. The two date separators are checked apart, so they
    // may differ, as in {^2024-01/15}.
    const auto separator = [&](std::string_view allowed) {
        if (i >= rest.size() || allowed.find(rest[i]) == std::string_view::npos)
            syntax_error("malformed date literal");
        ++i;
    };
    const auto year = read_int(rest, i, 4);
    if (!year) syntax_error("malformed date literal");
    separator("-/.");
    const auto month = read_int(rest, i, 2);
    if (!month) syntax_error("malformed date literal");
    separator("-/.");
    const auto day = read_int(rest, i, 2);
    if (!day) syntax_error("malformed date literal");
    const auto date = rt::Date::from_ymd(*year, *month, *day);
    if (!date) syntax_error("the date literal names no date");
    // A literal that ends after the day is a date; anything behind it makes a date-time.
    if (i == rest.size()) return *date;

    separator(" ,T");
    skip_blanks(rest, i);
    int parts[3] = {0, 0, 0};
    // Parts that are not written stay 0, so "10:30" gives 10, 30, 0. The digit test in the
    // condition means read_int has a value to return.
    for (int p = 0; p < 3 && i < rest.size() && is_digit(rest[i]); ++p) {
        parts[p] = *read_int(rest, i, 2);
        if (i < rest.size() && rest[i] == ':') ++i;
    }
    skip_blanks(rest, i);
    // The suffix is everything that remains, so stray characters after the time end in the error
    // below.
    const std::string suffix = rt::fold_case(rest.substr(i));
    if (suffix == "pm" || suffix == "p") {
        if (parts[0] > 12) syntax_error("malformed time in date literal");
        // 3 PM becomes 15, while 12 PM stays 12.
        if (parts[0] < 12) parts[0] += 12;
    } else if (suffix == "am" || suffix == "a") {
        if (parts[0] > 12) syntax_error("malformed time in date literal");
        // 12 AM is midnight, hour 0.
        if (parts[0] == 12) parts[0] = 0;
    } else if (!suffix.empty()) {
        syntax_error("malformed time in date literal");
    }
    // The range is tested after the AM or PM shift, on the 24-hour value.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        syntax_error("the date literal names no time");
    // The time is passed as seconds since midnight: 1:02:03 PM is 13 * 3600 + 2 * 60 + 3 = 46923.
    return rt::DateTime::from_date(*date, parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

// A number at s[i..]: digits, an optional fraction and exponent.
rt::Value number_literal(std::string_view s, size_t& i) {
    const size_t start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    int decimals = 0;
    // The point belongs to the number only if a digit follows. In "5.AND.x" it is left alone and
    // begins the dotted word.
    if (i < s.size() && s[i] == '.' && i + 1 < s.size() && is_digit(s[i + 1])) {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++decimals;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // j looks ahead so that i moves only when the exponent has digits; "2em" reads as the
        // number 2 followed by the name em.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && is_digit(s[j])) {
            i = j;
            while (i < s.size() && is_digit(s[i])) ++i;
        }
    }
    const std::string digits(s.substr(start, i - start));
    // The decimals count the written fraction digits and ignore the exponent: 1.50 carries 2, and
    // so does 1.25e3. A number too large for a double comes back infinite and fails below.
    const double n = std::strtod(digits.c_str(), nullptr);
    if (!std::isfinite(n)) fail(rt::kErrNumericOverflow);
    return rt::Value(n, decimals);
}

struct Dotted {
    std::string_view word;  // lower case, between the dots
    Token token;
    int logical;  // -1 for none
};

constexpr std::array<Dotted, 8> kDotted{{
    {"t", Token::Logical, 1},
    {"f", Token::Logical, 0},
    {"y", Token::Logical, 1},
    {"n", Token::Logical, 0},
    {"null", Token::Null, -1},
    {"and", Token::And, -1},
    {"or", Token::Or, -1},
    {"not", Token::Not, -1},
}};

// A dotted word at s[i] ('.'), or nullptr.
const Dotted* dotted_word(std::string_view s, size_t i) {
    const size_t close = s.find('.', i + 1);
    // The longest word, null, has four letters, which puts the closing dot 5 places after the
    // first; a wider gap cannot match.
    if (close == std::string_view::npos || close - i > 5) return nullptr;
    const std::string word = rt::fold_case(s.substr(i + 1, close - i - 1));
    for (const Dotted& d : kDotted)
        if (d.word == word) return &d;
    return nullptr;
}

// After one of these tokens a bracket is an index, a dollar sign is an operator and a point is a
// Dot rather than the start of a fraction.
bool ends_operand(Token t) {
    return t == Token::Name || t == Token::RightParen || t == Token::RightBracket;
}

}  // namespace

std::vector<Lexeme> tokenize(std::string_view s) {
    std::vector<Lexeme> out;
    size_t i = 0;
    // For tokens without name or value; it also moves i past them.
    const auto emit = [&](Token t, size_t at, size_t length) {
        out.push_back(Lexeme{t, {}, {}, at});
        i = at + length;
    };
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
        if (i >= s.size()) break;
        const size_t at = i;
        const char c = s[i];
        // The zero at the end of the text matches none of the two-character tests, so the branches
        // need no bounds check.
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        const bool after_operand = !out.empty() && ends_operand(out.back().token);

        if (c == '"' || c == '\'' || (c == '[' && !after_operand)) {
            const char close = c == '[' ? ']' : c;
            // There is no escape: the text ends at the first closing delimiter. To hold one kind
            // of quote, a text must be enclosed in another kind or in brackets.
            const size_t end = s.find(close, i + 1);
            if (end == std::string_view::npos) syntax_error("the text has no closing delimiter");
            out.push_back(Lexeme{Token::Text, {}, rt::Value(s.substr(i + 1, end - i - 1)), at});
            i = end + 1;
        } else if (c == '{') {
            const size_t end = s.find('}', i + 1);
            if (end == std::string_view::npos)
                syntax_error("the date literal has no closing brace");
            out.push_back(Lexeme{Token::Date, {}, date_literal(s.substr(i + 1, end - i - 1)), at});
            i = end + 1;
        } else if (is_digit(c) || (c == '.' && is_digit(next) && !after_operand)) {
            rt::Value n = number_literal(s, i);
            out.push_back(Lexeme{Token::Number, {}, std::move(n), at});
        } else if (c == '$' && !after_operand && (is_digit(next) || next == '.')) {
            ++i;
            const rt::Value n = number_literal(s, i);
            // Currency is held in ten-thousandths: $1.23456 gives 12345.6, which rounds to 12346.
            const double units = std::round(n.as_number() * 10000.0);
            // The bound lies just under the int64_t maximum, so the cast below stays in range.
            if (std::fabs(units) > 9.2e18) fail(rt::kErrNumericOverflow);
            out.push_back(Lexeme{
                Token::Currency, {}, rt::Value(rt::Currency{static_cast<int64_t>(units)}), at});
        } else if (is_name_start(c)) {
            while (i < s.size() && is_name_char(s[i])) ++i;
            std::string name(s.substr(at, i - at));
            const std::string folded = rt::fold_case(name);
            // The bare words and, or and not become operators in any case, so they cannot serve as
            // names. Other names keep their spelling as written.
            Token t = Token::Name;
            if (folded == "and") t = Token::And;
            if (folded == "or") t = Token::Or;
            if (folded == "not") t = Token::Not;
            out.push_back(Lexeme{t, std::move(name), {}, at});
        } else if (c == '.') {
            if (const Dotted* d = dotted_word(s, i)) {
                Lexeme lx{d->token, {}, {}, at};
                if (d->logical >= 0) lx.value = rt::Value(d->logical == 1);
                out.push_back(std::move(lx));
                // The 2 counts the dots on both sides of the word.
                i = at + d->word.size() + 2;
            } else {
                emit(Token::Dot, at, 1);
            }
        } else if (c == '*' && next == '*') {
            // The two-character operators are tried before the single ones; otherwise "<=" would
            // come out as Less and Equal. Different spellings may share a token, as ** and ^ both
            // give Power.
            emit(Token::Power, at, 2);
        } else if (c == '=' && next == '=') {
            emit(Token::Identical, at, 2);
        } else if ((c == '<' && next == '>') || (c == '!' && next == '=')) {
            emit(Token::NotEqual, at, 2);
        } else if (c == '<' && next == '=') {
            emit(Token::LessEqual, at, 2);
        } else if (c == '>' && next == '=') {
            emit(Token::GreaterEqual, at, 2);
        } else if (c == '-' && next == '>') {
            emit(Token::Arrow, at, 2);
        } else {
            static constexpr std::pair<char, Token> kSingle[] = {
                {'+', Token::Plus},       {'-', Token::Minus},       {'*', Token::Star},
                {'/', Token::Slash},      {'%', Token::Percent},     {'^', Token::Power},
                {'=', Token::Equal},      {'#', Token::NotEqual},    {'<', Token::Less},
                {'>', Token::Greater},    {'$', Token::Dollar},      {'(', Token::LeftParen},
                {')', Token::RightParen}, {'[', Token::LeftBracket}, {']', Token::RightBracket},
                {',', Token::Comma},      {'!', Token::Not},
            };
            bool found = false;
            for (const auto& [ch, t] : kSingle) {
                if (ch == c) {
                    emit(t, at, 1);
                    found = true;
                    break;
                }
            }
            if (!found) syntax_error("unexpected character");
        }
    }
    // The list ends with End even for blank input, so a reader has a last token to stop at, placed
    // just behind the text.
    out.push_back(Lexeme{Token::End, {}, {}, s.size()});
    return out;
}

}  // namespace expr
