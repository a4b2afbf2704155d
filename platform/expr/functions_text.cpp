// Text functions: case, trimming, cutting, padding, searching and replacing.
//
// Positions and lengths count characters (code points), 1-based as in the
// language. Searches count overlapping occurrences, as AT() with an
// occurrence number finds them.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/expr/picture.h"
#include "platform/runtime/codepage.h"

namespace expr {

namespace {

// Implements the text built-ins and lists them in a table that text_functions hands out. Most
// functions read arguments from the Call, work on bytes or code points, and return a new Value.
// Case-blind matching is done on upper-cased copies, while trimming and replacing take their
// output from the original text, so its spelling survives. Byte offsets from searches are turned
// into character positions only at the end. Functions whose result can grow check it against
// kMaxTextLength or hand it to text_result.
[[noreturn]] void bad_argument() {
    fail(rt::kErrInvalidArgument);
}

// A count argument: negative fails, large ones stop at the text limit.
size_t count_arg(const Call& c, size_t i) {
    const int64_t n = c.whole(i);
    if (n < 0) bad_argument();
    // The cap is one above the limit, so a caller such as SPACE can still tell that the count was
    // too large, while later sums cannot overflow.
    return static_cast<size_t>(std::min<int64_t>(n, kMaxTextLength + int64_t{1}));
}

// A length argument that may be negative, which counts as 0.
size_t length_arg(const Call& c, size_t i) {
    const int64_t n = c.whole(i);
    return n <= 0 ? 0 : static_cast<size_t>(std::min<int64_t>(n, kMaxTextLength + int64_t{1}));
}

// 1-based character position of a byte offset.
int64_t position_of(std::string_view text, size_t byte) {
    // Counts the characters before the offset, which must lie on a character boundary. Offset 0
    // gives 1.
    return static_cast<int64_t>(rt::char_length(text.substr(0, byte))) + 1;
}

rt::Value upper_fn(Call& c) {
    return rt::Value(rt::upper(c.text(0)));
}
rt::Value lower_fn(Call& c) {
    return rt::Value(rt::lower(c.text(0)));
}

rt::Value proper_fn(Call& c) {
    std::u32string chars = rt::to_code_points(c.text(0));
    bool word_start = true;
    for (char32_t& ch : chars) {
        ch = word_start ? rt::upper(ch) : rt::lower(ch);
        // Only a blank starts a new word, so "o'neil-smith" becomes "O'neil-smith".
        word_start = ch == U' ';
    }
    return rt::Value(rt::from_code_points(chars));
}

// The values are bits, so kBoth passes both side tests in trim.
enum Side { kLeft = 1, kRight = 2, kBoth = 3 };

// Trimming by blanks, or by the parse texts from argument `first` on (case-blind
// when the flags argument before them says 1).
rt::Value trim(Call& c, int side, size_t first) {
    const std::string& text = c.text(0);
    std::vector<std::string> cut;
    bool ignore_case = false;
    // With first = 2 the arguments are the text, the flags, then the parse texts. If flags are
    // given without parse texts, the flags go unread and blanks are trimmed.
    if (c.count() > first) {
        ignore_case = c.whole(first - 1) & 1;
        // Empty parse texts are left out: they would match at every step without moving begin or
        // end, and the loop below would not finish.
        for (size_t i = first; i < c.count(); ++i)
            if (!c.text(i).empty()) cut.push_back(ignore_case ? rt::upper(c.text(i)) : c.text(i));
    } else {
        cut.push_back(" ");
    }
    // Offsets found in key are applied to text, so this relies on upper-casing to keep byte
    // lengths.
    const std::string key = ignore_case ? rt::upper(text) : text;
    size_t begin = 0, end = key.size();
    // Repeats until a whole pass cuts nothing, because one cut can expose another. With cuts "x"
    // and "y", "xyxab" loses "xy" in the first pass and "x" in the second, leaving "ab".
    for (bool again = true; again;) {
        again = false;
        for (const std::string& s : cut) {
            // The length test keeps begin from passing end, so a text made only of blanks shrinks
            // to empty and stops there.
            if ((side & kLeft) && end - begin >= s.size() && key.compare(begin, s.size(), s) == 0) {
                begin += s.size();
                again = true;
            }
            if ((side & kRight) && end - begin >= s.size() &&
                key.compare(end - s.size(), s.size(), s) == 0) {
                end -= s.size();
                again = true;
            }
        }
    }
    return rt::Value(text.substr(begin, end - begin));
}

rt::Value alltrim_fn(Call& c) {
    return trim(c, kBoth, 2);
}
rt::Value ltrim_fn(Call& c) {
    return trim(c, kLeft, 2);
}
rt::Value rtrim_fn(Call& c) {
    return trim(c, kRight, 2);
}

rt::Value left_fn(Call& c) {
    return rt::Value(rt::substr(c.text(0), 1, length_arg(c, 1)));
}

rt::Value right_fn(Call& c) {
    const std::string& text = c.text(0);
    const size_t length = rt::char_length(text);
    // Limiting n to the length keeps the subtraction below from wrapping. Five characters and n =
    // 2 start at character 4.
    const size_t n = std::min(length_arg(c, 1), length);
    return rt::Value(rt::substr(text, length - n + 1));
}

rt::Value substr_fn(Call& c) {
    const int64_t start = c.whole(1);
    // A start of 0 counts as 1, but a negative one fails; STUFF, in contrast, raises any start
    // below 1 to 1.
    if (start < 0) bad_argument();
    const size_t from = static_cast<size_t>(std::max<int64_t>(start, 1));
    if (!c.has(2)) return rt::Value(rt::substr(c.text(0), from));
    return rt::Value(rt::substr(c.text(0), from, count_arg(c, 2)));
}

// STUFF("abcdef", 3, 2, "X") keeps characters 1 to 2, adds "X" and resumes at 3 + 2 = 5, giving
// "abXef". Removing 0 characters makes it a pure insertion.
rt::Value stuff_fn(Call& c) {
    const std::string& text = c.text(0);
    const int64_t start = std::max<int64_t>(c.whole(1), 1);
    const size_t removed = count_arg(c, 2);
    const size_t from = static_cast<size_t>(std::min<int64_t>(start, kMaxTextLength + int64_t{1}));
    std::string out(rt::substr(text, 1, from - 1));
    out += c.text(3);
    out += rt::substr(text, from + removed);
    return text_result(std::move(out));
}

enum class Pad { Left, Right, Centre };

rt::Value pad(Call& c, Pad how) {
    const rt::Value& v = c.arg(0);
    // Values that are not text are padded in their canonical text form.
    const std::string text = v.kind() == rt::Kind::Text ? v.as_text() : rt::canonical_text(v);
    const size_t width = length_arg(c, 1);
    std::string fill = " ";
    // Only the first character of the fill is used, so one fill adds one character to the width;
    // an empty fill falls back to a blank.
    if (c.has(2) && !c.text(2).empty()) fill = std::string(rt::substr(c.text(2), 1, 1));
    const size_t length = rt::char_length(text);
    if (width > kMaxTextLength) fail(rt::kErrStringTooLong, {}, "String is too long to fit.");
    // A text that is already wide enough is cut to its first characters, in PADL and PADC too.
    if (length >= width) return rt::Value(rt::substr(text, 1, width));
    const size_t missing = width - length;
    // PADC puts the odd character on the right: "ab" to width 5 misses 3, so 1 goes before and 2
    // after.
    const size_t before = how == Pad::Left ? missing : how == Pad::Centre ? missing / 2 : 0;
    std::string out;
    for (size_t i = 0; i < before; ++i) out += fill;
    out += text;
    for (size_t i = before; i < missing; ++i) out += fill;
    return rt::Value(std::move(out));
}

rt::Value padl_fn(Call& c) {
    return pad(c, Pad::Left);
}
rt::Value padr_fn(Call& c) {
    return pad(c, Pad::Right);
}
rt::Value padc_fn(Call& c) {
    return pad(c, Pad::Centre);
}

rt::Value space_fn(Call& c) {
    const size_t n = count_arg(c, 0);
    if (n > kMaxTextLength) fail(rt::kErrStringTooLong, {}, "String is too long to fit.");
    return rt::Value(std::string(n, ' '));
}

rt::Value replicate_fn(Call& c) {
    const std::string& unit = c.text(0);
    const size_t n = length_arg(c, 1);
    if (unit.empty() || n == 0) return rt::Value(std::string());
    // Dividing the limit avoids an overflow in n times the length. The empty unit was handled
    // above, so the divisor is not zero.
    if (n > kMaxTextLength / rt::char_length(unit))
        fail(rt::kErrStringTooLong, {}, "String is too long to fit.");
    std::string out;
    out.reserve(unit.size() * n);
    for (size_t i = 0; i < n; ++i) out += unit;
    return rt::Value(std::move(out));
}

rt::Value len_fn(Call& c) {
    const rt::Value& v = c.arg(0);
    // Binary values count bytes, while other values count characters.
    if (v.kind() == rt::Kind::Binary) return whole_number(static_cast<int64_t>(v.as_text().size()));
    return whole_number(static_cast<int64_t>(rt::char_length(c.text(0))));
}

// Byte offsets of the overlapping occurrences of needle in hay.
std::vector<size_t> occurrences(std::string_view needle, std::string_view hay) {
    std::vector<size_t> at;
    if (needle.empty()) return at;
    // The search resumes one byte after the start of the last match, so overlaps count: "aa" in
    // "aaaa" is found at 0, 1 and 2.
    for (size_t p = hay.find(needle); p != std::string_view::npos; p = hay.find(needle, p + 1))
        at.push_back(p);
    return at;
}

// Serves AT, ATC and RAT. The list of matches runs from left to right, and RAT indexes it from the
// end, so its occurrence 1 is the last match. Too few matches, or an empty needle, give 0.
rt::Value at(Call& c, bool ignore_case, bool from_right) {
    const std::string needle = ignore_case ? rt::upper(c.text(0)) : c.text(0);
    const std::string hay = ignore_case ? rt::upper(c.text(1)) : c.text(1);
    const int64_t occurrence = c.has(2) ? c.whole(2) : 1;
    if (occurrence < 1) bad_argument();
    const std::vector<size_t> found = occurrences(needle, hay);
    if (static_cast<size_t>(occurrence) > found.size()) return whole_number(0);
    const size_t i = static_cast<size_t>(occurrence - 1);
    return whole_number(position_of(hay, from_right ? found[found.size() - 1 - i] : found[i]));
}

rt::Value at_fn(Call& c) {
    return at(c, false, false);
}
rt::Value atc_fn(Call& c) {
    return at(c, true, false);
}
rt::Value rat_fn(Call& c) {
    return at(c, false, true);
}

rt::Value occurs_fn(Call& c) {
    return whole_number(static_cast<int64_t>(occurrences(c.text(0), c.text(1)).size()));
}

// Unlike AT, this counts occurrences that do not overlap, as the search goes on behind each match:
// "aa" occurs once in "aaa". A missing replacement deletes the matches, and a negative count means
// no upper bound.
rt::Value strtran_fn(Call& c) {
    const std::string& text = c.text(0);
    const std::string& search = c.text(1);
    const std::string replacement = c.has(2) ? c.text(2) : std::string();
    const int64_t first = c.has(3) ? c.whole(3) : 1;
    const int64_t count = c.has(4) ? c.whole(4) : -1;
    const bool ignore_case = c.has(5) && (c.whole(5) & 1);
    // Besides leaving the text unchanged, this return is needed because an empty needle would
    // never move p forward.
    if (search.empty()) return rt::Value(text);
    const std::string hay = ignore_case ? rt::upper(text) : text;
    const std::string needle = ignore_case ? rt::upper(search) : search;
    std::string out;
    size_t from = 0;
    int64_t n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p)) {
        ++n;
        // With first = 2 and count = 1 only the second occurrence is replaced; the others are
        // copied from text with their own case.
        const bool replace = n >= first && (count < 0 || n < first + count);
        out.append(text, from, p - from)
            .append(replace ? replacement : text.substr(p, needle.size()));
        p += needle.size();
        from = p;
        // Stops a growing result early. The size is in bytes, and a UTF-8 character takes at most
        // four.
        if (out.size() > kMaxTextLength * 4)
            fail(rt::kErrStringTooLong, {}, "String is too long to fit.");
    }
    out.append(text, from);
    return text_result(std::move(out));
}

// The first position of a character in the second argument picks its replacement; if the third
// argument is shorter, the character is dropped. CHRTRAN("abc", "abc", "x") gives "x".
rt::Value chrtran_fn(Call& c) {
    const std::u32string from = rt::to_code_points(c.text(1));
    const std::u32string to = rt::to_code_points(c.text(2));
    std::u32string out;
    for (char32_t ch : rt::to_code_points(c.text(0))) {
        const size_t i = from.find(ch);
        if (i == std::u32string::npos)
            out += ch;
        else if (i < to.size())
            out += to[i];
    }
    return rt::Value(rt::from_code_points(out));
}

rt::Value chr_fn(Call& c) {
    const int64_t n = c.whole(0);
    // Checked before the cast, which would otherwise wrap 256 to 0.
    if (n < 0 || n > 255) bad_argument();
    return rt::Value(rt::chr(static_cast<uint8_t>(n)));
}

rt::Value asc_fn(Call& c) {
    const auto code = rt::asc(c.text(0));
    // A text for which rt::asc finds no code answers with the code of a question mark.
    return whole_number(code ? *code : '?');
}

rt::Value transform_fn(Call& c) {
    return rt::Value(transform(c.arg(0), c.has(1) ? c.text(1) : std::string()));
}

// TRIM and RTRIM share one function. The trimming functions allow 32 arguments, which leaves room
// for 30 parse texts after the text and the flags.
constexpr std::array kText{
    Builtin{"UPPER", 1, 1, true, upper_fn},     Builtin{"LOWER", 1, 1, true, lower_fn},
    Builtin{"PROPER", 1, 1, true, proper_fn},   Builtin{"ALLTRIM", 1, 32, true, alltrim_fn},
    Builtin{"LTRIM", 1, 32, true, ltrim_fn},    Builtin{"RTRIM", 1, 32, true, rtrim_fn},
    Builtin{"TRIM", 1, 32, true, rtrim_fn},     Builtin{"LEFT", 2, 2, true, left_fn},
    Builtin{"RIGHT", 2, 2, true, right_fn},     Builtin{"SUBSTR", 2, 3, true, substr_fn},
    Builtin{"STUFF", 4, 4, true, stuff_fn},     Builtin{"PADL", 2, 3, true, padl_fn},
    Builtin{"PADR", 2, 3, true, padr_fn},       Builtin{"PADC", 2, 3, true, padc_fn},
    Builtin{"SPACE", 1, 1, true, space_fn},     Builtin{"REPLICATE", 2, 2, true, replicate_fn},
    Builtin{"LEN", 1, 1, true, len_fn},         Builtin{"AT", 2, 3, true, at_fn},
    Builtin{"ATC", 2, 3, true, atc_fn},         Builtin{"RAT", 2, 3, true, rat_fn},
    Builtin{"OCCURS", 2, 2, true, occurs_fn},   Builtin{"STRTRAN", 2, 6, true, strtran_fn},
    Builtin{"CHRTRAN", 3, 3, true, chrtran_fn}, Builtin{"CHR", 1, 1, true, chr_fn},
    Builtin{"ASC", 1, 1, true, asc_fn},         Builtin{"TRANSFORM", 1, 2, false, transform_fn},
};

}  // namespace

std::span<const Builtin> text_functions() {
    return kText;
}

}  // namespace expr
