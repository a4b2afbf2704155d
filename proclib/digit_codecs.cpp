// Digit texts over the framework's alphabets, in 128-bit integers.
#include "proclib/digit_codecs.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/runtime/codepage.h"
#include "proclib/arguments.h"
#include "proclib/byte_codecs.h"
#include "proclib/problem_log.h"
#include "proclib/whole_number.h"

namespace proclib {

namespace {

// The place of a code in these lists decides the value of its digit. Reordering, adding or
// removing one changes how texts already written are read.
constexpr uint8_t kDefaultHigh[] = {0x80, 0x91, 0x92, 0xA7, 0xB5, 0xC0, 0xC1, 0xC8,
                                    0xC9, 0xCC, 0xCD, 0xD2, 0xD3, 0xD9, 0xDA, 0xDF};
constexpr uint8_t kFirstHigh[] = {0x80, 0xA6, 0xA7, 0xB5, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};
constexpr uint8_t kNotInSecond[] = {0x81, 0x8D, 0x8F, 0x90, 0x96, 0x97, 0x9D, 0xA0};

bool is_quote_comma_or_semicolon(int code) {
    return code == '"' || code == ',' || code == ';';
}

// Codes go through the code page into code points, so each alphabet character is one element and
// its index is its digit, however many bytes it takes elsewhere.
void append(std::u32string& alphabet, uint8_t code) {
    alphabet += rt::to_code_points(rt::chr(code));
}

// Codes 33 to 126 without the double quote, comma and semicolon; without
// lower-case letters unless asked.
std::u32string printable(bool lower_case) {
    std::u32string out;
    for (int code = 33; code <= 126; ++code)
        if (!is_quote_comma_or_semicolon(code) && (lower_case || code < 'a' || code > 'z'))
            append(out, uint8_t(code));
    return out;
}

template <size_t N>
std::u32string with_codes(std::u32string alphabet, const uint8_t (&codes)[N]) {
    for (const uint8_t code : codes) append(alphabet, code);
    return alphabet;
}

std::u32string default_alphabet() {
    // The blank is put in front by hand because printable starts at code 33. It is digit 0 here,
    // so short numbers are padded with blanks.
    return U" " + with_codes(printable(false), kDefaultHigh);
}

// The alphabet by its number or text; nullopt for alphabet 3, the byte codecs.
std::optional<std::u32string> chosen(const rt::Value& txchrlist) {
    // A filled text is used as it stands. Its characters should be distinct: writing can use any
    // position, but reading finds the first, so a repeated character would not read back to the
    // same number.
    if (is_text(txchrlist) && !txchrlist.as_text().empty())
        return rt::to_code_points(txchrlist.as_text());
    if (!is_number(txchrlist) || txchrlist.is_empty()) return default_alphabet();
    const double n = txchrlist.as_number();
    if (n == 1) return with_codes(printable(true), kFirstHigh);
    if (n == 2) {
        std::u32string out = printable(true);
        for (int code = 0x80; code <= 0xFF; ++code)
            if (std::find(std::begin(kNotInSecond), std::end(kNotInSecond), code) ==
                std::end(kNotInSecond))
                append(out, uint8_t(code));
        return out;
    }
    if (n == 3) return std::nullopt;
    if (n == 4) return U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Dropping the blank shows only with tlnospace. Without it, alphabet() puts a blank back in
    // front and the result is the default alphabet again.
    return default_alphabet().substr(1);
}

// Applies the blank rule to the chosen alphabet, and with it settles the base. Alphabet 4 without
// tlnospace has base 37, with the blank as 0 and "0" as 1; with tlnospace it has base 36 and "0"
// is 0. Writer and reader must therefore pass the same flag. A text alphabet that already has a
// blank keeps it where it is.
std::optional<std::u32string> alphabet(const rt::Value& txchrlist, const rt::Value& tlnospace) {
    auto chars = chosen(txchrlist);
    if (!chars) return chars;
    if (is_true(tlnospace))
        std::erase(*chars, U' ');
    else if (chars->find(U' ') == std::u32string::npos)
        chars->insert(chars->begin(), U' ');
    return chars;
}

// Takes digits off by repeated division, least significant first, and reverses them at the end if
// asked. With alphabet 4, tlnospace and length 3, 75 is 2 * 36 + 3, so the digits are "320", or
// "023" with the most significant first.
rt::Value write_digits(const rt::Value& number, const rt::Value& length_arg,
                       const rt::Value& txchrlist, const rt::Value& tlnospace,
                       bool most_significant_first, const char* source) {
    const auto chars = alphabet(txchrlist, tlnospace);
    if (!chars)
        return most_significant_first ? idez2byte(number, length_arg)
                                      : dez2byte(number, length_arg);
    const auto length_number = whole_number_of(length_arg);
    // A missing or negative length counts as 0, and the limit of 4096 bounds the text that is
    // allocated below.
    const int length = length_number && !length_number->negative
                           ? int(std::min<Whole>(length_number->magnitude, 4096))
                           : 0;
    const Whole base = chars->size();
    const auto n = whole_number_of(number);
    // The largest number that fits is the base to the power of the length, less one: 46655 for
    // three digits in base 36. Base 0 arises when tlnospace empties an alphabet of blanks only,
    // and it must be refused here because the loop divides by the base.
    if (!n || n->negative || base == 0 || n->magnitude > saturated_power(base, length) - 1) {
        logproblem("Umwandlung Zahl in String mißlungen (außerhalb des Wertebereichs)", source);
        return rt::Value("");
    }
    // Every place starts as digit 0, so the loop can stop once nothing is left and the remaining
    // places are already padded.
    std::u32string digits(size_t(length), (*chars)[0]);
    Whole rest = n->magnitude;
    for (size_t i = 0; i < digits.size() && rest != 0; ++i, rest /= base)
        digits[i] = (*chars)[size_t(rest % base)];
    if (most_significant_first) std::reverse(digits.begin(), digits.end());
    return rt::Value(rt::from_code_points(digits));
}

// The reverse of write_digits; alphabet, flag and digit order must be those the text was written
// with.
rt::Value read_digits(const rt::Value& text, const rt::Value& txchrlist, const rt::Value& tlnospace,
                      bool most_significant_first, const char* source) {
    const auto chars = alphabet(txchrlist, tlnospace);
    if (!chars) return most_significant_first ? ibyte2dez(text) : byte2dez(text);
    if (!is_text(text)) return rt::Value(0.0, 0);
    std::u32string digits = rt::to_code_points(text.as_text());
    // The reader is fed from the most significant digit down, so a text with the least significant
    // first is turned round. "023" in base 36 then builds up as 0, 2 and 2 * 36 + 3 = 75.
    if (!most_significant_first) std::reverse(digits.begin(), digits.end());
    WholeReader reader;
    for (const char32_t c : digits) {
        const size_t digit = chars->find(c);
        // One unknown character discards the whole number, including the digits already read. The
        // 0 returned looks like a real 0 to the caller; only the logged problem tells them apart.
        if (digit == std::u32string::npos) {
            logproblem("Umwandlung String in Zahl mißlungen", source);
            return rt::Value(0.0, 0);
        }
        reader.push(unsigned(chars->size()), unsigned(digit));
    }
    return reader.value();
}

}  // namespace

rt::Value DEZ2STR(const rt::Value& tinvalue, const rt::Value& tstringlen,
                  const rt::Value& txchrlist, const rt::Value& tlnospace) {
    // The flag picks the digit order, and with alphabet 3 also which byte codec is called. The
    // name is passed along so that a logged problem shows the procedure the caller used.
    return write_digits(tinvalue, tstringlen, txchrlist, tlnospace, false, "DEZ2STR");
}

rt::Value iDEZ2STR(const rt::Value& tinvalue, const rt::Value& tstringlen,
                   const rt::Value& txchrlist, const rt::Value& tlnospace) {
    return write_digits(tinvalue, tstringlen, txchrlist, tlnospace, true, "iDEZ2STR");
}

rt::Value Str2Dez(const rt::Value& tinvalue, const rt::Value& txchrlist,
                  const rt::Value& tlnospace) {
    return read_digits(tinvalue, txchrlist, tlnospace, false, "Str2Dez");
}

rt::Value iStr2Dez(const rt::Value& tinvalue, const rt::Value& txchrlist,
                   const rt::Value& tlnospace) {
    return read_digits(tinvalue, txchrlist, tlnospace, true, "iStr2Dez");
}

}  // namespace proclib
