// Case folding of names; ASCII folds in place, anything else through Qt's tables.
#include "platform/runtime/case_blind.h"

#include <QChar>
#include <algorithm>

#include "platform/runtime/codepage.h"

namespace rt {

namespace {

// A bad byte b becomes 0xDC00 + b, inside the surrogate range. The decoder refuses surrogates in
// its input, so a marked byte can never be mistaken for a decoded character.
constexpr char32_t kRawByte = 0xDC00;  // stand-in for one undecodable byte

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Decodes one code point at `i` and advances `i`; a raw byte when invalid.
char32_t next_code_point(std::string_view s, size_t& i) {
    // Indexed by sequence length: the smallest code point that needs that many bytes. It rejects
    // overlong forms, such as C0 80, which decodes to 0 and so lies below 0x80.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x06 ? 2
                          : (lead >> 4) == 0x0E ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // The length is checked against the end of the text here, because the loop below reads the
    // following bytes without a bounds check of its own.
    bool valid = length != 0 && i + length <= s.size();
    // The shifted mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        valid = (next >> 6) == 0x2;
        c = (c << 6) | (next & 0x3F);
    }
    valid = valid && c >= kMinimum[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    if (!valid) {
        // Only the lead byte is given up, so the byte after it gets its own chance to start a
        // character.
        ++i;
        return kRawByte + lead;
    }
    i += length;
    return c;
}

}  // namespace

std::u32string fold_case_code_points(std::string_view utf8) {
    std::u32string folded;
    folded.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        // Marked bytes skip the Qt tables and stay distinct from each other.
        folded.push_back(c >= kRawByte && c <= kRawByte + 0xFF ? c : QChar::toCaseFolded(c));
    }
    return folded;
}

std::string fold_case(std::string_view text) {
    std::string out(text);
    if (is_ascii(text)) {
        for (char& c : out) c = lower_ascii(c);
        return out;
    }
    out.clear();
    for (char32_t c : fold_case_code_points(text)) {
        // A marked byte goes back as the original single byte; append_utf8 would turn its
        // surrogate value into U+FFFD and make different names share one key.
        if (c >= kRawByte && c <= kRawByte + 0xFF)
            out.push_back(static_cast<char>(c - kRawByte));
        else
            append_utf8(out, c);
    }
    return out;
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool same_ascii_name(std::string_view a, std::string_view b) {
    // The sizes are compared first, since std::equal takes its length from a and would otherwise
    // read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return x == y || lower_ascii(x) == lower_ascii(y);
           });
}

bool same_name(std::string_view a, std::string_view b) {
    // Both sides must be ASCII for the short way. A character outside ASCII can fold to an ASCII
    // letter, as the Kelvin sign U+212A folds to k, so a mixed pair needs the full folding.
    if (is_ascii(a) && is_ascii(b)) return same_ascii_name(a, b);
    return fold_case_code_points(a) == fold_case_code_points(b);
}

}  // namespace rt
